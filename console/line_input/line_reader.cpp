// The prompt, the editing of one line on the screen, and the refusal of a
// line of the wrong form.
#include "line_reader.h"

#include <cstdint>
#include <string>
#include <utility>

#include "console/error.h"
#include "line_editor.h"
#include "line_view.h"

namespace console {
namespace {

constexpr std::string_view redo_message = "Redo from start";

void write_text(Screen& screen, std::string_view text) {
  // Plain char may be signed, so the cast keeps character codes 128 to 255 from turning negative.
  for (const char c : text) screen.write_char(static_cast<std::uint8_t>(c));
}

// One line edited at the cursor up to Enter, which ends the line from the
// row on which the edit cursor stands; nothing for the break.
std::optional<std::string> edit_line(Screen& screen,
                                     const KeyWait& wait_key,
                                     std::string_view offered) {
  LineEditor editor{std::string(offered)};
  LineView view(screen);
  view.draw(editor.text(), editor.selected());
  while (true) {
    screen.set_cursor_shape(editor.insert_mode() ? CursorShape::block : CursorShape::underline);
    view.place_cursor(editor.position(), editor.text().size());
    const LineEditor::Outcome outcome = editor.handle(wait_key());
    switch (outcome) {
      case LineEditor::Outcome::editing:
        view.draw(editor.text(), editor.selected());
        break;
      case LineEditor::Outcome::bell:
        screen.ring_bell();
        break;
      case LineEditor::Outcome::finished:
        // A kept offer stays on the screen as a typed answer does.
        view.draw(editor.text(), editor.selected());
        screen.set_cursor_shape(CursorShape::hidden);
        screen.end_line();
        return editor.text();
      case LineEditor::Outcome::broken:
        view.draw(editor.text(), editor.selected());
        screen.set_cursor_shape(CursorShape::hidden);
        return std::nullopt;
    }
  }
}

}  // namespace

std::optional<AcceptedLine> read_line_items(Screen& screen,
                                            const KeyWait& wait_key,
                                            std::string_view prompt,
                                            bool question_mark,
                                            std::span<const ItemKind> kinds,
                                            std::string_view offered) {
  // Only an accepted line or the break leaves this loop; each other pass writes the prompt again.
  while (true) {
    write_text(screen, prompt);
    if (question_mark) write_text(screen, "? ");
    std::optional<std::string> typed = edit_line(screen, wait_key, offered);
    offered = {};
    if (!typed) return std::nullopt;
    SplitLine line = split_line(*typed, kinds);
    switch (line.status) {
      case SplitLine::Status::accepted:
        // The text items are strings of their own, not views into the typed line, so moving that
        // line out does not disturb them.
        return AcceptedLine{std::move(*typed), std::move(line.items)};
      case SplitLine::Status::overflow:
        // Overflow writes its message and then goes on to the shared refusal below, so "Redo from
        // start" follows it.
        screen.end_line();
        write_text(screen, message_text(error::overflow));
        break;
      case SplitLine::Status::refused:
        break;
    }
    // After an overflow this ends the message's line; the call after the redo text does the same
    // for that text, before the prompt is written again.
    screen.end_line();
    write_text(screen, redo_message);
    screen.end_line();
  }
}

}  // namespace console
