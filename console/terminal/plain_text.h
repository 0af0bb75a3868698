// The screen model as lines of text for a reader that cannot see a screen (a
// screen reader, a script, a dumb terminal): each row's text without its
// frame, which rows a wait prints, and what a one-key question's line takes.
// Pure decisions over UTF-8 texts; reading and writing are the plain
// backend's.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

namespace console {

// Code page 437 codes as a reader gets them, in UTF-8: the glyph of each,
// frames and shades as blanks, so that the text around them stays where it
// stood.
std::string plain_text(std::string_view codes);
// A row as plain_text gives it, blanks at its end cut.
std::string plain_row(const Screen& screen, int row);
// The glyph of one code as plain_text shows it.
char32_t plain_glyph(std::uint8_t code);

// Where a wait asks its question: the row, and the text printed for it with
// no line end (a line's prompt, a question with the keys it takes).
struct PlainPrompt {
  int row = 0;  // 0: the wait asks nothing (the program's end)
  std::string text;
};

// What the reader has seen of each row, and what a wait prints on top of it:
// the rows that changed since the last wait, once, in reading order, the
// question last. A row that turned blank prints nothing; one blank line
// stands where the rows printed are apart on the screen with a blank row
// above the next, so that runs of blank rows read as one. Rows that moved up
// with a scroll are known at their new place.
class PlainTranscript {
 public:
  using Rows = std::array<std::string, Screen::rows>;  // rows 1 to 25, as plain_row gives them

  // The text to print now. scrolls: how often rows 1 to 24 moved up since the
  // last wait. Changed rows below the question come before it, so that the
  // question stays last and nothing is lost. The question's row counts as
  // seen as it stands.
  std::string at_wait(const Rows& rows, const PlainPrompt& prompt, unsigned long scrolls);
  // After the answer: the row reads `text` as the reader saw it typed.
  void seen(int row, std::string text);

 private:
  void print(std::string& out, const Rows& rows, int row, std::string_view text);
  bool apart(const Rows& rows, int row) const;

  Rows seen_{};
  int last_row_ = 0;  // the row printed last; 0 when it scrolled away or none was
  bool printed_ = false;
  bool blank_line_last_ = false;
};

// What a line typed at a one-key question means, read from the question's
// text: the key an empty line stands for (ENTER, or the space bar where the
// question asks for it), and the keys to name after the question where its
// text shows them only inside words ("[S]creen or [P]rinter" reads "(S/P)").
struct KeyQuestion {
  Key empty_line;
  std::string keys;  // empty: the text says it well enough
};
KeyQuestion key_question(std::string_view text);

}  // namespace console
