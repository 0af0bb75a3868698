// Keys of the line editor and what each does to the line.
#include "line_editor.h"

#include <algorithm>

namespace console {
namespace {

// Words are runs of the ASCII letters and digits, whatever the locale says.
bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

// The extended flag picks the reading because the two sets of codes overlap: 16 as a character is
// Ctrl+P and enters its code, while 16 as a scan code is Alt+Q and sounds the bell.
LineEditor::Outcome LineEditor::handle(Key key) {
  return key.extended ? handle_extended(key.code) : handle_character(key.code);
}

LineEditor::Outcome LineEditor::handle_character(std::uint8_t code) {
  // Codes 32 to 255 go into the line here, so the switch below sees only 0 to 31.
  if (code >= 32) return type(code);
  switch (code) {
    case chr::enter:
      insert_mode_ = false;
      return Outcome::finished;
    case chr::ctrl_c:
      return Outcome::broken;
    case chr::backspace:
      backspace();
      return Outcome::editing;
    case chr::tab:
      return tab();
    case chr::escape:
    case chr::ctrl('U'):
      insert_mode_ = false;
      text_.clear();
      position_ = 0;
      return Outcome::editing;
    case chr::ctrl('K'):
      insert_mode_ = false;
      position_ = 0;
      return Outcome::editing;
    case chr::ctrl('N'):
      insert_mode_ = false;
      position_ = text_.size();
      return Outcome::editing;
    case chr::ctrl('B'):
      insert_mode_ = false;
      word_left();
      return Outcome::editing;
    case chr::ctrl('F'):
      insert_mode_ = false;
      word_right();
      return Outcome::editing;
    case chr::ctrl('E'):
      insert_mode_ = false;
      // The position may equal the length but must never pass it: at the end erase removes
      // nothing, while a larger index would throw std::out_of_range.
      text_.erase(position_);
      return Outcome::editing;
    case chr::ctrl('R'):
      insert_mode_ = !insert_mode_;
      return Outcome::editing;
    case 29:  // Ctrl+]
      insert_mode_ = false;
      if (position_ > 0) --position_;
      return Outcome::editing;
    case 28:  // Ctrl+Backslash
      insert_mode_ = false;
      // Past the last character there is nothing to step over, so the line grows by a blank, which
      // a line of 255 characters refuses with the bell.
      if (position_ == text_.size()) return type(' ');
      ++position_;
      return Outcome::editing;
    case chr::ctrl('J'):
    case chr::ctrl('T'):  // key labels: this system defines none
      return Outcome::editing;
    case chr::ctrl('A'):
    case chr::ctrl('D'):
    case chr::ctrl('O'):
    case chr::ctrl('P'):
    case chr::ctrl('Q'):
    case chr::ctrl('S'):
    case chr::ctrl('V'):
    case chr::ctrl('W'):
    case chr::ctrl('X'):
    case chr::ctrl('Y'):
    case chr::ctrl('Z'):
      return type(code);
    default:  // Ctrl+G, Ctrl+L, code 0, 30, 31
      return Outcome::bell;
  }
}

LineEditor::Outcome LineEditor::handle_extended(std::uint8_t scan_code) {
  switch (scan_code) {
    case scan::ctrl_break:
      return Outcome::broken;
    case scan::del:
      delete_at_position();
      return Outcome::editing;
    case scan::left:
      insert_mode_ = false;
      if (position_ > 0) --position_;
      return Outcome::editing;
    case scan::right:
      insert_mode_ = false;
      if (position_ == text_.size()) return type(' ');
      ++position_;
      return Outcome::editing;
    case scan::home:
      insert_mode_ = false;
      position_ = 0;
      return Outcome::editing;
    case scan::end:
      insert_mode_ = false;
      position_ = text_.size();
      return Outcome::editing;
    case scan::ctrl_left:
      insert_mode_ = false;
      word_left();
      return Outcome::editing;
    case scan::ctrl_right:
      insert_mode_ = false;
      word_right();
      return Outcome::editing;
    case scan::ctrl_end:
      insert_mode_ = false;
      text_.erase(position_);
      return Outcome::editing;
    case scan::insert:
      insert_mode_ = !insert_mode_;
      return Outcome::editing;
    default:
      // F1 to F10 form one run of scan codes, while F11 and F12 lie outside it and are tested
      // singly. These keys are taken silently; other scan codes without a case sound the bell.
      if ((scan_code >= scan::f1 && scan_code <= scan::f10) || scan_code == scan::f11 ||
          scan_code == scan::f12)
        return Outcome::editing;
      return Outcome::bell;
  }
}

// At the end of the line both modes append. The limit is tested only where the line would grow, so
// overwriting still works in a full line.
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
  // Gives 1 to 8 blanks, never 0: position 3 takes 5, and position 8 takes 8.
  const std::size_t blanks = 8 - position_ % 8;
  // Overwriting lengthens the line only where the blanks pass its end. With 10 characters and
  // position 1, 7 blanks end at 8 and the length stays 10; with 250 and position 249, they end at
  // 256 and are refused.
  const std::size_t length =
      insert_mode_ ? text_.size() + blanks : std::max(text_.size(), position_ + blanks);
  if (length > max_length) return Outcome::bell;
  // The length check above ensures that none of these calls is refused, so their outcomes can be
  // dropped.
  for (std::size_t i = 0; i < blanks; ++i) type(' ');
  return Outcome::editing;
}

void LineEditor::backspace() {
  // At position 0 there is nothing to the left, so the first character goes instead and the
  // position stays 0.
  if (position_ == 0) {
    if (!text_.empty()) text_.erase(0, 1);
    return;
  }
  --position_;
  text_.erase(position_, 1);
}

void LineEditor::delete_at_position() {
  if (position_ < text_.size()) text_.erase(position_, 1);
}

// Skips what separates words first, then the word itself: in "one two, three" position 14 goes to
// 9, then to 4. Testing p > 0 first keeps p - 1 from wrapping round.
void LineEditor::word_left() {
  std::size_t p = position_;
  while (p > 0 && !is_word_char(text_[p - 1])) --p;
  while (p > 0 && is_word_char(text_[p - 1])) --p;
  position_ = p;
}

// Leaves the current word first, then skips to the next: in "one two, three" position 0 goes to 4,
// then to 9. From the last word it stops at the end of the line.
void LineEditor::word_right() {
  std::size_t p = position_;
  while (p < text_.size() && is_word_char(text_[p])) ++p;
  while (p < text_.size() && !is_word_char(text_[p])) ++p;
  position_ = p;
}

}  // namespace console
