// What the screen model looks like on a terminal with these quirks: the
// glyph each code becomes, each cell's look, the notice shown instead of the
// screen, what shows the cursor. Pure decisions, for any backend
// that shows the model on a text terminal; drawing them is the presenter's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "terminal_quirks.h"

namespace console {

// The character each code page 437 code is shown as: its glyph in a UTF-8
// locale (where the C library counts it one cell wide; cell_width is
// wcwidth), an ASCII stand-in elsewhere. 0 and 255 are plain spaces.
using Glyphs = std::array<wchar_t, 256>;
Glyphs glyphs_for(bool utf8, int (*cell_width)(wchar_t));

// How one attribute is shown. With colours: ANSI foreground and background
// (the foreground below the terminal's colour count, a bright one drawn
// bold on 8 colours). Without: reverse video where the background is not
// the screen's usual one, bold for a bright foreground. Blinking either way.
struct CellLook {
  bool blink = false;
  bool bold = false;
  bool reverse = false;
  struct Colours {
    int foreground = 7;
    int background = 0;
    friend bool operator==(const Colours&, const Colours&) = default;
  };
  std::optional<Colours> colours;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};
// colours: 0, 8 or 16 (TerminalQuirks::colours).
CellLook look_of(Attribute attribute, int colours, std::uint8_t usual_background);

// The background most of the screen's cells have.
std::uint8_t usual_background(const Screen& screen);

// The smallest terminal that shows the screen. Row 25 never scrolls, and the
// programs leave it blank, so 24 rows show all of it while row 25 holds
// nothing to see.
inline constexpr int least_columns = Screen::columns;
inline constexpr int least_rows = Screen::rows - 1;

enum class Notice {
  none,
  too_small,  // fewer than 80 columns or 24 rows
  last_row,   // 24 rows, and row 25 holds something to see
};
Notice notice_for(const Screen& screen, int rows, int columns);
// The notice's lines, from the top left; none for Notice::none.
std::vector<std::string> notice_lines(Notice notice, int rows, int columns);

// Whether a row of the screen shows anything: a glyph that is not a blank,
// or the cursor (hidden blanks in any colour carry nothing).
bool row_shows_something(const Screen& screen, int row);

// What shows the cursor in this shape: hidden, or shown and (where the
// terminal takes shapes) given its shape; without shapes the insert mode's
// block is the terminal's "very visible" cursor. Never a change of its blink.
std::string cursor_sequence(CursorShape shape, const TerminalQuirks& quirks);

}  // namespace console
