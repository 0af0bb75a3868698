// Fuzzes the line editor with any sequence of keys (character keys and
// extended keys by scan code). After every key the line keeps its limits, and
// each outcome means what the console takes it to mean: after a bell the line
// is as it was, so the console need not redraw it. After Enter the next line
// starts with the line just finished, selected, as a saved answer is offered
// the next time its question is asked; after the break it starts empty.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "line_input/line_editor.h"

namespace {

using console::Key;
using console::LineEditor;
using fuzz::require;

struct Snapshot {
  std::string text;
  std::size_t position;
  bool insert_mode;
  bool selected;

  explicit Snapshot(const LineEditor& editor)
      : text(editor.text()),
        position(editor.position()),
        insert_mode(editor.insert_mode()),
        selected(editor.selected()) {}
  bool same_line(const LineEditor& editor) const {
    return text == editor.text() && position == editor.position();
  }
};

void check_key(const LineEditor& editor,
               const Snapshot& before,
               Key key,
               LineEditor::Outcome outcome) {
  require(editor.text().size() <= LineEditor::max_length, "a line holds at most 255 characters");
  require(editor.position() <= editor.text().size(), "the position stays inside the line");
  switch (outcome) {
    case LineEditor::Outcome::bell:
      // Right at the end of a full line still switches insert mode off first,
      // as every move does; the console shows the mode anew before each key.
      require(before.same_line(editor), "a refused key leaves the line as it was");
      require(editor.selected() == before.selected, "a refused key leaves the selection");
      require(editor.insert_mode() == before.insert_mode || !editor.insert_mode(),
              "a refused key never switches insert mode on");
      break;
    case LineEditor::Outcome::finished:
      require(before.same_line(editor), "Enter leaves the line as it is");
      require(!editor.selected(), "Enter ends the selection");
      require(!editor.insert_mode(), "Enter switches insert mode off");
      break;
    case LineEditor::Outcome::broken:
      require(before.same_line(editor), "the break leaves the line as it is");
      break;
    case LineEditor::Outcome::editing:
      require(!editor.selected() || before.same_line(editor),
              "a line that stays selected is the offered line, unchanged");
      // A printable character typed over a selection is the whole line.
      if (!key.extended && key.code >= 32 && before.selected) {
        require(
            editor.text() == std::string(1, static_cast<char>(key.code)) && editor.position() == 1,
            "a typed character replaces the selected line");
      } else if (!key.extended && key.code >= 32) {
        // A printable character that was taken stands just before the position.
        require(editor.position() == before.position + 1 &&
                    editor.text()[before.position] == static_cast<char>(key.code),
                "a typed character is taken at the position");
      }
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LineEditor editor;
  for (const Key key : fuzz::decode_keys(std::span(data, size))) {
    const Snapshot before(editor);
    const LineEditor::Outcome outcome = editor.handle(key);
    check_key(editor, before, key, outcome);
    if (outcome == LineEditor::Outcome::finished) {
      editor = LineEditor(editor.text());
      require(editor.position() == editor.text().size() && !editor.insert_mode(),
              "an offered line starts with the position at its end, in overwrite mode");
      require(editor.selected() == !editor.text().empty(), "an offered line starts selected");
    }
    if (outcome == LineEditor::Outcome::broken) editor = LineEditor();
  }
  return 0;
}
