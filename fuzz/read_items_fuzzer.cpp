// Fuzzes the whole line input of the console: a question asked at any cursor
// place, answered by any keys and then Enter, through a memory backend and
// run_program as a program would be run. Refused lines are asked again, the
// break keys take the break path, and running out of keys ends the run the
// way closed input does. The console must end cleanly with the cursor on the
// screen and give the values that the editor and the splitter, replayed on
// their own over the same keys, say the first accepted line holds.
//
// Bytes: the question (form, "? ", terminal or not), the prompt, the cursor
// row and column to start from, then the keys.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/line_input.h"
#include "console/screen.h"
#include "fuzz_support.h"
#include "line_input/line_editor.h"
#include "testing/memory_backend.h"

namespace {

using console::Amount;
using console::Console;
using console::Item;
using console::ItemKind;
using console::Key;
using console::LineEditor;
using console::Screen;
using fuzz::require;

constexpr ItemKind amount = ItemKind::amount_item;
constexpr ItemKind text = ItemKind::text_item;

// read_items takes its kinds as a braced list, so each form is its own call.
struct Form {
  std::vector<ItemKind> kinds;
  std::vector<Item> (*ask)(Console&, std::string_view prompt, bool question_mark);
};

const Form forms[] = {
    {{amount},
     [](Console& c, std::string_view p, bool q) { return std::vector<Item>{c.read_amount(p, q)}; }},
    {{text},
     [](Console& c, std::string_view p, bool q) { return std::vector<Item>{c.read_text(p, q)}; }},
    {{text, amount},
     [](Console& c, std::string_view p, bool q) {
       return c.read_items(p, q, {text, amount});
     }},
    {{amount, amount, amount},
     [](Console& c, std::string_view p, bool q) {
       return c.read_items(p, q, {amount, amount, amount});
     }},
};

// An empty prompt, the usual ones, one that wraps, and one with control codes
// (tab, cursor right and up) that move the cursor before the answer.
constexpr std::string_view prompts[] = {
    "",
    "Enter selection:",
    "Source,Amount: ",
    "Enter the number of employees at the beginning of the period, and then the number at its "
    "end, separated by a comma: ",
    "\tAmount\x1c\x1e",
};

// The first accepted line, replaying the keys on an editor of their own; none
// when the break comes first or the keys run out.
std::optional<std::vector<Item>> expected_answer(const std::vector<Key>& keys,
                                                 const std::vector<ItemKind>& kinds) {
  LineEditor editor;
  for (const Key key : keys) {
    switch (editor.handle(key)) {
      case LineEditor::Outcome::editing:
      case LineEditor::Outcome::bell:
        break;
      case LineEditor::Outcome::broken:
        return std::nullopt;
      case LineEditor::Outcome::finished: {
        const console::SplitLine line = split_line(editor.text(), kinds);
        if (line.status == console::SplitLine::Status::accepted) return line.items;
        editor = LineEditor();
        break;
      }
    }
  }
  return std::nullopt;
}

void check_cursor(const Screen& screen, const char* property) {
  require(screen.cursor_row() >= 1 && screen.cursor_row() <= Screen::rows, property);
  require(screen.cursor_column() >= 1 && screen.cursor_column() <= Screen::columns + 1, property);
  require(screen.visible_cursor_column() <= Screen::columns, property);
}

std::uint8_t byte_at(std::span<const std::uint8_t> bytes, std::size_t i) {
  return i < bytes.size() ? bytes[i] : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::uint8_t question = byte_at(bytes, 0);
  const Form& form = forms[question % std::size(forms)];
  const bool question_mark = (question & 0x10) != 0;
  const bool interactive = (question & 0x20) == 0;
  const std::string_view prompt = prompts[byte_at(bytes, 1) % std::size(prompts)];
  const int row = byte_at(bytes, 2) % Screen::rows + 1;
  const int column = byte_at(bytes, 3) % Screen::columns + 1;
  std::vector<Key> keys = fuzz::decode_keys(bytes.subspan(std::min<std::size_t>(size, 4)));
  keys.push_back(Key::character(console::chr::enter));

  console::MemoryBackend backend;
  backend.set_interactive(interactive);
  for (const Key key : keys) backend.press(key);
  Console console(backend, "fuzz");
  std::optional<std::vector<Item>> answer;
  const int status = console::run_program(console, [&] {
    console.move_cursor(static_cast<Amount>(row), static_cast<Amount>(column));
    answer = form.ask(console, prompt, question_mark);
  });

  require(status == 0, "a program always ends with status 0");
  check_cursor(console.screen(), "the cursor stays on the screen");
  check_cursor(backend.screen(), "the presented cursor stays on the screen");
  require(answer == expected_answer(keys, form.kinds),
          "the answer is the first line the editor and the splitter accept");
  return 0;
}
