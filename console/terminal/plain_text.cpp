// Rows as text, the rule of which rows a wait prints, and the keys of a
// one-key question.
//
// Choices made here:
// - Every glyph of the box-drawing and block-element ranges (U+2500 to
//   U+259F: lines, corners, shades, half blocks) is a frame: a reader would
//   hear it on every line and a braille display shows it as noise.
// - A question's keys are read from its text, where the programs name them;
//   nothing else knows which keys a program compares a key with.
#include "plain_text.h"

#include <algorithm>
#include <cctype>

#include "presentation.h"
#include "text/cp437.h"

namespace console {
namespace {

bool is_frame(char32_t glyph) {
  return glyph >= 0x2500 && glyph <= 0x259F;
}

// The glyphs a UTF-8 terminal shows, each one cell wide, as they are in a
// text that has no cells.
const Glyphs& utf8_glyphs() {
  static const Glyphs glyphs = glyphs_for(true, [](wchar_t) { return 1; });
  return glyphs;
}

bool contains_ignoring_case(std::string_view text, std::string_view word) {
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  const auto found = std::search(text.begin(), text.end(), word.begin(), word.end(),
                                 [&](char a, char b) { return lower(a) == lower(b); });
  return found != text.end();
}

bool is_letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The letters a text shows in brackets, "[S]creen or [P]rinter": S and P.
std::string bracketed_letters(std::string_view text) {
  std::string letters;
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '[' && is_letter(text[i + 1]) && text[i + 2] == ']')
      letters += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  return letters;
}

// Each code's glyph as plain_row writes it, made once: a row is written at
// every wait.
const std::array<std::string, 256>& plain_texts() {
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> made;
    for (std::size_t code = 0; code < made.size(); ++code)
      append_utf8(made[code], plain_glyph(static_cast<std::uint8_t>(code)));
    return made;
  }();
  return texts;
}

}  // namespace

char32_t plain_glyph(std::uint8_t code) {
  const auto glyph = static_cast<char32_t>(utf8_glyphs()[code]);
  return is_frame(glyph) ? U' ' : glyph;
}

std::string plain_text(std::string_view codes) {
  const std::array<std::string, 256>& texts = plain_texts();
  std::string text;
  for (const char code : codes) text += texts[static_cast<std::uint8_t>(code)];
  return text;
}

std::string plain_row(const Screen& screen, int row) {
  std::string text = plain_text(screen.row_text(row));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PlainTranscript::at_wait(const Rows& rows,
                                     const PlainPrompt& prompt,
                                     unsigned long scrolls) {
  // The rows that moved up with the scroll region are what was seen of
  // their new places; the rows that came in at the bottom were blank.
  const int moved = static_cast<int>(std::min<unsigned long>(scrolls, Screen::scroll_rows));
  if (moved > 0) {
    std::move(seen_.begin() + moved, seen_.begin() + Screen::scroll_rows, seen_.begin());
    std::fill(seen_.begin() + (Screen::scroll_rows - moved), seen_.begin() + Screen::scroll_rows,
              std::string());
    if (last_row_ <= Screen::scroll_rows) last_row_ = std::max(last_row_ - moved, 0);
  }
  std::string out;
  const auto print_changed = [&](int first, int last) {
    for (int row = first; row <= last; ++row) {
      const std::string& text = rows[static_cast<std::size_t>(row - 1)];
      std::string& known = seen_[static_cast<std::size_t>(row - 1)];
      if (row == prompt.row || text == known) continue;
      known = text;
      if (text.empty()) continue;
      print(out, rows, row, text);
      out += '\n';
    }
  };
  if (prompt.row == 0) {
    print_changed(1, Screen::rows);
    return out;
  }
  print_changed(1, prompt.row - 1);
  print_changed(prompt.row + 1, Screen::rows);
  print(out, rows, prompt.row, prompt.text);
  seen_[static_cast<std::size_t>(prompt.row - 1)] = rows[static_cast<std::size_t>(prompt.row - 1)];
  return out;
}

void PlainTranscript::seen(int row, std::string text) {
  seen_[static_cast<std::size_t>(row - 1)] = std::move(text);
  last_row_ = row;
}

void PlainTranscript::print(std::string& out, const Rows& rows, int row, std::string_view text) {
  if (apart(rows, row)) {
    out += '\n';
    blank_line_last_ = true;
  }
  out += text;
  printed_ = true;
  blank_line_last_ = false;
  last_row_ = row;
}

// Whether a blank line goes before the row: not at the very start, never a
// second one, not where a question is asked again on the row printed last
// or the row is next to that one while it still stands, and otherwise where
// the screen has a blank row right above it.
bool PlainTranscript::apart(const Rows& rows, int row) const {
  if (!printed_ || blank_line_last_ || row == last_row_) return false;
  const auto blank = [&rows](int r) { return rows[static_cast<std::size_t>(r - 1)].empty(); };
  if (last_row_ != 0 && (row == last_row_ + 1 || row == last_row_ - 1) && !blank(last_row_))
    return false;
  return row == 1 || blank(row - 1);
}

KeyQuestion key_question(std::string_view text) {
  KeyQuestion question;
  const bool space_bar =
      contains_ignoring_case(text, "spacebar") || contains_ignoring_case(text, "space bar");
  question.empty_line = Key::character(space_bar ? chr::space : chr::enter);
  const std::string letters = bracketed_letters(text);
  for (const char letter : letters) {
    question.keys += question.keys.empty() ? "(" : "/";
    question.keys += letter;
  }
  if (!question.keys.empty()) question.keys += ')';
  return question;
}

}  // namespace console
