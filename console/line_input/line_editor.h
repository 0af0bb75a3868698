// The editing of one typed line, key by key: overwrite and insert mode, word
// moves, deletions, the 255-character limit, and the selection of an offered
// line. It decides what a key does to the line; drawing the line on the
// screen is the line input's job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/key.h"
#include "console/line_input.h"

namespace console {

class LineEditor {
 public:
  static constexpr std::size_t max_length = longest_line;

  enum class Outcome {
    editing,   // the key was taken (or ignored); go on
    bell,      // the key was refused: sound the bell, nothing changed
    finished,  // Enter: the line is done
    broken,    // Ctrl+C or Ctrl+Break: the break
  };

  LineEditor() = default;
  // A line that starts with a text already in it (a saved answer), the
  // position at its end and insert mode off. A text that is not empty stands
  // selected: a key that types replaces it whole, an editing key ends the
  // selection and works on it in place, and a key that does nothing (or is
  // refused) leaves it selected. At most max_length characters.
  explicit LineEditor(std::string text);

  Outcome handle(Key key);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  bool insert_mode() const { return insert_mode_; }
  // Whether the offered text still stands whole, as offered.
  bool selected() const { return selected_; }

 private:
  Outcome act(Key key);
  Outcome type(std::uint8_t code);
  Outcome tab();
  void backspace();
  void word_left();
  void word_right();

  std::string text_;
  std::size_t position_ = 0;
  bool insert_mode_ = false;
  bool selected_ = false;
};

}  // namespace console
