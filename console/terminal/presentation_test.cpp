// The presenter's decisions without a terminal: glyphs, the looks of cells
// with and without colours, the size notices and the cursor.
#include "presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

// Lets every glyph pass the width check in glyphs_for, so that the result depends on the code and
// the locale alone.
int one_cell(wchar_t) {
  return 1;
}
// As the C library counts in a locale that takes the ring operator (U+2219,
// the glyph of code 249) for two cells, and knows nothing of U+263A (code 1).
int some_wide(wchar_t character) {
  // Both this 2 and the -1 below fail the test for exactly one cell, so glyphs_for keeps the ASCII
  // character it stored first.
  if (character == L'\u2219') return 2;
  if (character == L'\u263a') return -1;
  return 1;
}

// The ASCII character is written first and replaced only if the locale is UTF-8, the code is
// neither 0 nor 255, and the glyph is one cell wide. Code 249 under some_wide fails the last
// condition and stays a full stop.
TEST(Presentation, EachCodeBecomesItsGlyphOrAnAsciiStandIn) {
  const struct {
    const char* name;
    std::uint8_t code;
    bool utf8;
    int (*cell_width)(wchar_t);
    wchar_t glyph;
  } cases[] = {
      {"a frame corner", 201, true, one_cell, L'\u2554'},
      {"a frame corner outside UTF-8", 201, false, one_cell, L'+'},
      {"a double line outside UTF-8", 205, false, one_cell, L'='},
      {"an accented letter", 130, true, one_cell, L'\u00e9'},
      {"an accented letter outside UTF-8", 130, false, one_cell, L'e'},
      {"the glyph of Esc", 27, true, one_cell, L'\u2190'},
      {"a letter", 'A', true, one_cell, L'A'},
      {"code 0 is a plain space", 0, true, one_cell, L' '},
      {"code 255 is a plain space, not a no-break one", 255, true, one_cell, L' '},
      {"a glyph counted two cells wide", 249, true, some_wide, L'.'},
      {"a glyph the C library does not know", 1, true, some_wide, L'o'},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(glyphs_for(row.utf8, row.cell_width)[row.code], row.glyph);
  }
}

// PC and ANSI number the colours differently: PC blue 1 is ANSI 4 and PC red 4 is ANSI 1. Bright
// yellow, PC 14, is ANSI 11; a terminal of 16 colours takes it as it is, while on 8 colours 11 - 8
// gives 3 with bold.
TEST(Presentation, ACellsLookWithAndWithoutColours) {
  using Colours = CellLook::Colours;
  const struct {
    const char* name;
    // In order: foreground, background, blink, in PC colour numbers.
    Attribute attribute;
    int colours;
    // Matters only in the cases with 0 colours, where a cell is reversed if its background differs
    // from this one.
    std::uint8_t usual_background;
    // In order: blink, bold, reverse, then the ANSI colours, which stay empty when the terminal
    // has none.
    CellLook look;
  } cases[] = {
      {"PC blue on red is ANSI blue on red",
       {1, 4, false},
       16,
       0,
       {false, false, false, Colours{4, 1}}},
      {"bright yellow on 16 colours", {14, 0, false}, 16, 0, {false, false, false, Colours{11, 0}}},
      {"bright yellow on 8 colours is bold yellow",
       {14, 0, false},
       8,
       0,
       {false, true, false, Colours{3, 0}}},
      {"blinking keeps its colours", {7, 1, true}, 16, 0, {true, false, false, Colours{7, 4}}},
      {"without colours: the usual background is plain", {7, 0, false}, 0, 0, {}},
      {"without colours: another background is reversed",
       {1, 4, false},
       0,
       0,
       {false, false, true, std::nullopt}},
      {"without colours: a bright foreground is bold",
       {14, 0, true},
       0,
       0,
       {true, true, false, std::nullopt}},
      {"without colours on a blue screen: blue is plain",
       {15, 1, false},
       0,
       1,
       {false, true, false, std::nullopt}},
      {"without colours on a blue screen: black is reversed",
       {7, 0, false},
       0,
       1,
       {false, false, true, std::nullopt}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(look_of(row.attribute, row.colours, row.usual_background), row.look);
  }
}

// The screen is cleared to background 1, then a single cell gets background 7, so 1 wins by 1999
// cells to 1. This shows that the whole screen is counted, not just the first cell.
TEST(Presentation, TheUsualBackgroundIsTheOneMostCellsHave) {
  Screen screen;
  EXPECT_EQ(usual_background(screen), 0);
  screen.set_attribute(Attribute{15, 1, false});
  screen.clear();
  screen.set_attribute(Attribute{0, 7, false});
  screen.put(1, 1, 'X');
  EXPECT_EQ(usual_background(screen), 1);
}

// Size is checked before row 25: at 70x20 the screen with a character there still gets the
// too_small notice. At 50 rows the same screen gets none, as its last row is visible.
TEST(Presentation, TheNoticeFollowsTheTerminalsSizeAndTheLastRow) {
  Screen blank;
  Screen last_row_used;
  last_row_used.put(25, 1, 'Z');
  Screen cursor_on_last_row;
  // A hidden cursor does not count as something to see, so the shape has to be set for the
  // cursor's place on row 25 to matter.
  cursor_on_last_row.set_cursor_shape(CursorShape::underline);
  cursor_on_last_row.move_cursor(25, 1);
  const struct {
    const char* name;
    // A reference, so the screens above must outlive the table.
    const Screen& screen;
    // Rows come first here and in the calls, but the notice prints columns first: 25 and 79 read
    // "79x25".
    int rows, columns;
    Notice notice;
    std::vector<std::string> lines;
  } cases[] = {
      {"80x25", blank, 25, 80, Notice::none, {}},
      {"a larger terminal", last_row_used, 50, 132, Notice::none, {}},
      {"80x24 with row 25 blank", blank, 24, 80, Notice::none, {}},
      {"80x24 with a character on row 25",
       last_row_used,
       24,
       80,
       Notice::last_row,
       {"Please make this terminal at least 80 columns by 25 rows (now 80x24):",
        "the program shows something on its last row."}},
      {"80x24 with the cursor on row 25",
       cursor_on_last_row,
       24,
       80,
       Notice::last_row,
       {"Please make this terminal at least 80 columns by 25 rows (now 80x24):",
        "the program shows something on its last row."}},
      {"too few columns",
       blank,
       25,
       79,
       Notice::too_small,
       {"Please make this terminal at least 80 columns by 24 rows (now 79x25)."}},
      {"too few rows",
       last_row_used,
       20,
       70,
       Notice::too_small,
       {"Please make this terminal at least 80 columns by 24 rows (now 70x20)."}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Notice notice = notice_for(row.screen, row.rows, row.columns);
    EXPECT_EQ(notice, row.notice);
    // The notice just computed is passed on, so a wrong choice above shows up in the text as well.
    EXPECT_EQ(notice_lines(notice, row.rows, row.columns), row.lines);
  }
}

// Sets the two groups of sequences that cursor_sequence reads and leaves the other quirks at their
// defaults.
TerminalQuirks cursor_quirks(CursorShapes shapes, CursorVisibility visibility) {
  TerminalQuirks quirks;
  quirks.cursor_shapes = std::move(shapes);
  quirks.cursor_visibility = std::move(visibility);
  return quirks;
}

// A visible shape always starts with the sequence that shows the cursor. The shape's own sequence
// follows if there is one; for a block without one, the very visible sequence takes its place.
TEST(Presentation, WhatShowsTheCursorInEachShape) {
  // xterm (its blink taken out of cnorm), screen and the Linux console.
  const TerminalQuirks xterm =
      cursor_quirks({"\033[4 q", "\033[2 q", "\033[0 q"}, {"\033[?25h", "\033[?25l", ""});
  // Empty shapes select the fallback: underline sends the show sequence alone, and block adds the
  // third visibility string after it.
  const TerminalQuirks screen = cursor_quirks({}, {"\033[34h\033[?25h", "\033[?25l", "\033[34l"});
  const TerminalQuirks linux_console =
      cursor_quirks({}, {"\033[?25h\033[?0c", "\033[?25l\033[?1c", "\033[?25h\033[?8c"});
  // With neither a block shape nor a very visible sequence, block adds an empty string and looks
  // the same as underline.
  const TerminalQuirks visibility_only = cursor_quirks({}, {"\033[?25h", "\033[?25l", ""});
  const struct {
    const char* name;
    CursorShape shape;
    const TerminalQuirks& quirks;
    const char* sequence;
  } cases[] = {
      {"hidden", CursorShape::hidden, xterm, "\033[?25l"},
      {"overwrite: shown, an underline", CursorShape::underline, xterm, "\033[?25h\033[4 q"},
      {"insert: shown, a block", CursorShape::block, xterm, "\033[?25h\033[2 q"},
      {"overwrite without shapes: the normal cursor", CursorShape::underline, screen,
       "\033[34h\033[?25h"},
      {"insert without shapes: shown, then very visible", CursorShape::block, screen,
       "\033[34h\033[?25h\033[34l"},
      {"insert on the Linux console: its block", CursorShape::block, linux_console,
       "\033[?25h\033[?0c\033[?25h\033[?8c"},
      {"insert where nothing is very visible: the normal cursor", CursorShape::block,
       visibility_only, "\033[?25h"},
      {"hidden on the Linux console", CursorShape::hidden, linux_console, "\033[?25l\033[?1c"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Compares whole strings, so order and repeats count: the Linux console's block holds
    // \033[?25h twice, once from each part joined.
    EXPECT_EQ(cursor_sequence(row.shape, row.quirks), row.sequence);
  }
}

}  // namespace
}  // namespace console
