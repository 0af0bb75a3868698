// Keys of the line editor and what each does to the line. One table says
// which action a key stands for and whether it leaves insert mode first;
// each action is written once, and what it does to a selected offered line
// is said once per action.
#include "line_editor.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <span>
#include <utility>

namespace console {
namespace {

// Words are runs of the ASCII letters and digits, whatever the locale says.
bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

enum class Action {
  type,           // the key's own code goes into the line
  finish,         // Enter
  break_line,     // the break keys
  backspace,      // deletes before the position
  delete_here,    // deletes at the position
  left,           // one position left
  right,          // one position right; at the end a blank is typed
  home,           // to position 0
  end,            // to the end of the line
  word_left,      // to the start of the previous word
  word_right,     // to the start of the next word
  erase_to_end,   // deletes from the position to the end
  erase_line,     // deletes the whole line
  tab,            // blanks up to the next multiple of 8
  switch_insert,  // insert mode on or off
  nothing,        // taken, no effect
};

struct Binding {
  Key key;
  Action action;
  bool leaves_insert_mode;
};

constexpr Key ctrl(char letter) {
  return Key::character(chr::ctrl(letter));
}

// Character keys 32-255 type themselves; a key in no row sounds the bell
// (Ctrl+G, Ctrl+L, code 0, 30, 31, the cursor keys up and down, the page
// keys, Ctrl+Home, Ctrl+PgDn and the Alt keys among them).
constexpr Binding bindings[] = {
    {Key::character(chr::enter), Action::finish, true},
    {Key::character(chr::ctrl_c), Action::break_line, false},
    {Key::scan(scan::ctrl_break), Action::break_line, false},
    {Key::character(chr::backspace), Action::backspace, false},
    {Key::scan(scan::del), Action::delete_here, false},
    {Key::scan(scan::left), Action::left, true},
    {Key::character(29), Action::left, true},  // Ctrl+]
    {Key::scan(scan::right), Action::right, true},
    {Key::character(28), Action::right, true},  // Ctrl+Backslash
    {Key::scan(scan::home), Action::home, true},
    {ctrl('K'), Action::home, true},
    {Key::scan(scan::end), Action::end, true},
    {ctrl('N'), Action::end, true},
    {Key::scan(scan::ctrl_left), Action::word_left, true},
    {ctrl('B'), Action::word_left, true},
    {Key::scan(scan::ctrl_right), Action::word_right, true},
    {ctrl('F'), Action::word_right, true},
    {Key::scan(scan::ctrl_end), Action::erase_to_end, true},
    {ctrl('E'), Action::erase_to_end, true},
    {Key::character(chr::escape), Action::erase_line, true},
    {ctrl('U'), Action::erase_line, true},
    {Key::character(chr::tab), Action::tab, false},
    {Key::scan(scan::insert), Action::switch_insert, false},
    {ctrl('R'), Action::switch_insert, false},
    {ctrl('J'), Action::nothing, false},
    {ctrl('T'), Action::nothing, false},  // key labels: this system defines none
    {Key::scan(scan::f1), Action::nothing, false},
    {Key::scan(scan::f1 + 1), Action::nothing, false},
    {Key::scan(scan::f1 + 2), Action::nothing, false},
    {Key::scan(scan::f1 + 3), Action::nothing, false},
    {Key::scan(scan::f1 + 4), Action::nothing, false},
    {Key::scan(scan::f1 + 5), Action::nothing, false},
    {Key::scan(scan::f1 + 6), Action::nothing, false},
    {Key::scan(scan::f1 + 7), Action::nothing, false},
    {Key::scan(scan::f1 + 8), Action::nothing, false},
    {Key::scan(scan::f10), Action::nothing, false},
    {Key::scan(scan::f11), Action::nothing, false},
    {Key::scan(scan::f12), Action::nothing, false},
    // The Ctrl letters that enter their own codes.
    {ctrl('A'), Action::type, false},
    {ctrl('D'), Action::type, false},
    {ctrl('O'), Action::type, false},
    {ctrl('P'), Action::type, false},
    {ctrl('Q'), Action::type, false},
    {ctrl('S'), Action::type, false},
    {ctrl('V'), Action::type, false},
    {ctrl('W'), Action::type, false},
    {ctrl('X'), Action::type, false},
    {ctrl('Y'), Action::type, false},
    {ctrl('Z'), Action::type, false},
};

// What an action does to an offered line that still stands selected. Typing
// replaces the whole line, as typing into a selected cell of a spreadsheet
// does, so an offered answer is never mixed with what was typed; a user who
// wants to keep part of it moves into it first.
enum class OnSelection {
  replaced,  // the line is emptied, then the action types into it
  ended,     // the action works on the offered line in place
  kept,      // the action changes nothing, so the line stays selected
};

OnSelection on_selection(Action action) {
  switch (action) {
    case Action::type:
    case Action::tab:  // it types blanks
      return OnSelection::replaced;
    case Action::finish:
    case Action::break_line:
    case Action::backspace:
    case Action::delete_here:
    case Action::left:
    case Action::right:
    case Action::home:
    case Action::end:
    case Action::word_left:
    case Action::word_right:
    case Action::erase_to_end:
    case Action::erase_line:
    case Action::switch_insert:
      return OnSelection::ended;
    case Action::nothing:
      return OnSelection::kept;
  }
  return OnSelection::ended;  // not reached: every action is handled above
}

std::optional<Binding> binding_for(Key key) {
  if (!key.extended && key.code >= chr::space) return Binding{key, Action::type, false};
  const std::span<const Binding> table(bindings);
  const auto row =
      std::find_if(table.begin(), table.end(), [key](const Binding& b) { return b.key == key; });
  if (row == table.end()) return std::nullopt;
  return *row;
}

}  // namespace

LineEditor::LineEditor(std::string text)
    : text_(std::move(text)), position_(text_.size()), selected_(!text_.empty()) {
  assert(text_.size() <= max_length && "a saved answer is checked when it is read");
}

// A refused key leaves the selection as it was (Right at the end of a full
// line ends it, then rings the bell): the console does not redraw the line
// after a bell, so the screen would still show it selected.
LineEditor::Outcome LineEditor::handle(Key key) {
  const bool was_selected = selected_;
  const Outcome outcome = act(key);
  if (outcome == Outcome::bell) selected_ = was_selected;
  return outcome;
}

LineEditor::Outcome LineEditor::act(Key key) {
  const std::optional<Binding> binding = binding_for(key);
  if (!binding) return Outcome::bell;
  if (selected_) {
    switch (on_selection(binding->action)) {
      case OnSelection::replaced:
        text_.clear();
        position_ = 0;
        selected_ = false;
        break;
      case OnSelection::ended:
        selected_ = false;
        break;
      case OnSelection::kept:
        break;
    }
  }
  if (binding->leaves_insert_mode) insert_mode_ = false;
  switch (binding->action) {
    case Action::type:
      return type(key.code);
    case Action::finish:
      return Outcome::finished;
    case Action::break_line:
      return Outcome::broken;
    case Action::backspace:
      backspace();
      return Outcome::editing;
    case Action::delete_here:
      if (position_ < text_.size()) text_.erase(position_, 1);
      return Outcome::editing;
    case Action::left:
      if (position_ > 0) --position_;
      return Outcome::editing;
    case Action::right:
      if (position_ == text_.size()) return type(' ');
      ++position_;
      return Outcome::editing;
    case Action::home:
      position_ = 0;
      return Outcome::editing;
    case Action::end:
      position_ = text_.size();
      return Outcome::editing;
    case Action::word_left:
      word_left();
      return Outcome::editing;
    case Action::word_right:
      word_right();
      return Outcome::editing;
    case Action::erase_to_end:
      text_.erase(position_);
      return Outcome::editing;
    case Action::erase_line:
      text_.clear();
      position_ = 0;
      return Outcome::editing;
    case Action::tab:
      return tab();
    case Action::switch_insert:
      insert_mode_ = !insert_mode_;
      return Outcome::editing;
    case Action::nothing:
      return Outcome::editing;
  }
  return Outcome::bell;  // not reached: every action is handled above
}

LineEditor::Outcome LineEditor::type(std::uint8_t code) {
  const char c = static_cast<char>(code);
  if (insert_mode_ || position_ == text_.size()) {
    if (text_.size() >= max_length) return Outcome::bell;
    text_.insert(position_, 1, c);
  } else {
    text_[position_] = c;
  }
  ++position_;
  return Outcome::editing;
}

// All the blanks or none: a bell must leave the line as it was, since the
// console does not redraw the line after one.
LineEditor::Outcome LineEditor::tab() {
  const std::size_t blanks = 8 - position_ % 8;
  const std::size_t length =
      insert_mode_ ? text_.size() + blanks : std::max(text_.size(), position_ + blanks);
  if (length > max_length) return Outcome::bell;
  for (std::size_t i = 0; i < blanks; ++i) type(' ');
  return Outcome::editing;
}

void LineEditor::backspace() {
  if (position_ == 0) {
    if (!text_.empty()) text_.erase(0, 1);
    return;
  }
  --position_;
  text_.erase(position_, 1);
}

void LineEditor::word_left() {
  std::size_t p = position_;
  while (p > 0 && !is_word_char(text_[p - 1])) --p;
  while (p > 0 && is_word_char(text_[p - 1])) --p;
  position_ = p;
}

void LineEditor::word_right() {
  std::size_t p = position_;
  while (p < text_.size() && is_word_char(text_[p])) ++p;
  while (p < text_.size() && !is_word_char(text_[p])) ++p;
  position_ = p;
}

}  // namespace console
