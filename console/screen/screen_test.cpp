// The cell grid: control codes, the pending wrap and the scroll region.
#include "console/screen.h"

#include <gtest/gtest.h>

namespace console {
namespace {

void write(Screen& screen, std::string_view text) {
  // The cast keeps codes above 127 intact where char is signed.
  for (const char c : text) screen.write_char(static_cast<std::uint8_t>(c));
}

// Filling the row leaves the wrap pending at column 81; end_line() then uses it up, so the cursor
// goes down one row and not two.
TEST(Screen, EightyCharactersThenLineEndAdvanceOneRow) {
  Screen screen;
  write(screen, std::string(79, 'a') + "Z");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 81);
  EXPECT_EQ(screen.visible_cursor_column(), 80);
  EXPECT_EQ(screen.cell(1, 80).code, 'Z');
  screen.end_line();
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), 1);
}

// A question rests the hidden cursor after itself until the screen changes,
// and never where the next character goes; a shown cursor is its own place.
TEST(Screen, AQuestionRestsTheHiddenCursorUntilTheNextChange) {
  struct Change {
    const char* name;
    void (*apply)(Screen&);
  };
  // Each entry reaches changed() by its own route, and that is what ends the rest. The lambdas
  // capture nothing, so they convert to plain function pointers.
  const Change changes[] = {
      {"a character", [](Screen& s) { s.write_char('x'); }},
      {"a move", [](Screen& s) { s.move_cursor(2, 2); }},
      {"a clear", [](Screen& s) { s.clear(); }},
      {"a cell", [](Screen& s) { s.put(1, 1, 'x'); }},
      {"a scroll", [](Screen& s) { s.scroll(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    Screen screen;
    // The cursor is moved away from the place of the rest, so that the two positions can be told
    // apart below.
    screen.move_cursor(23, 1);
    const unsigned long before = screen.changes();
    screen.rest_hidden_cursor(22, 53);
    EXPECT_GT(screen.changes(), before) << "a rest must be presented";
    EXPECT_EQ(screen.seen_cursor_row(), 22);
    EXPECT_EQ(screen.seen_cursor_column(), 53);
    EXPECT_EQ(screen.cursor_row(), 23);
    EXPECT_EQ(screen.cursor_column(), 1);
    change.apply(screen);
    EXPECT_EQ(screen.seen_cursor_row(), screen.cursor_row());
    EXPECT_EQ(screen.seen_cursor_column(), screen.visible_cursor_column());
  }
  // A new screen has its cursor at row 1, column 1, and that is where it must be seen once it has
  // a shape, although a rest was set just before.
  Screen shown;
  shown.rest_hidden_cursor(22, 53);
  shown.set_cursor_shape(CursorShape::underline);
  EXPECT_EQ(shown.seen_cursor_row(), 1);
  EXPECT_EQ(shown.seen_cursor_column(), 1);
}

TEST(Screen, PendingWrapMovesOnlyWithTheNextCharacter) {
  Screen screen;
  screen.move_cursor(3, 75);
  // From column 75 six characters fit, up to column 80. The seventh finds the cursor at 81, ends
  // the line and lands in column 1 of row 4; after the four that remain the cursor is at column 5.
  write(screen, "0123456789");
  // Positions in the string count from 0, so 74 is column 75.
  EXPECT_EQ(screen.row_text(3).substr(74), "012345");
  EXPECT_EQ(screen.row_text(4).substr(0, 4), "6789");
  EXPECT_EQ(screen.cursor_row(), 4);
  EXPECT_EQ(screen.cursor_column(), 5);
}

TEST(Screen, LineEndOnRows24And25ScrollsOnlyTheScrollRegion) {
  // Both rows must end alike: row 24 is the last of the scroll region, and row 25 lies below it
  // but is sent back to 24.
  for (const int start_row : {24, 25}) {
    SCOPED_TRACE(start_row);
    Screen screen;
    screen.move_cursor(1, 1);
    write(screen, "first");
    screen.move_cursor(2, 1);
    write(screen, "second");
    screen.move_cursor(25, 1);
    // Six characters stay well short of column 80, so writing on row 25 causes no wrap and no
    // scroll of its own.
    write(screen, "status");
    // Set only after the text is written, so that background 4 on row 24 can come only from the
    // row the scroll filled in.
    screen.set_attribute(Attribute{7, 4, false});
    screen.move_cursor(start_row, 10);
    screen.end_line();
    // The text of row 2 has moved up over "first", while row 25 keeps its own.
    EXPECT_EQ(screen.row_text(1).substr(0, 6), "second");
    EXPECT_EQ(screen.row_text(25).substr(0, 6), "status");
    EXPECT_EQ(screen.cursor_row(), 24);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_EQ(screen.cell(24, 1).attribute.background, 4) << "new row takes the current colours";
    EXPECT_EQ(screen.scrolls(), 1U);
  }
}

TEST(Screen, ControlCodesActInsteadOfShowing) {
  struct Case {
    const char* name;
    int row, column;
    std::uint8_t code;
    int want_row, want_column;
  };
  // Start position, code, then the position wanted. The cases that stay mark the edges: right and
  // down do not leave row 24, left and up do not leave row 25, and left stops at row 1, column 1.
  const Case cases[] = {
      {"tab to the next column 8k+1", 5, 3, 9, 5, 9},
      {"tab from a column 8k+1 still moves", 5, 9, 9, 5, 17},
      {"line feed ends the line", 5, 30, 10, 6, 1},
      {"carriage return ends the line", 5, 30, 13, 6, 1},
      {"home", 9, 30, 11, 1, 1},
      {"right", 5, 30, 28, 5, 31},
      {"right from column 80 to the next row", 5, 80, 28, 6, 1},
      {"right from column 80 of row 24 stays", 24, 80, 28, 24, 80},
      {"left", 5, 30, 29, 5, 29},
      {"left from column 1 to the row above", 5, 1, 29, 4, 80},
      {"left from column 1 of row 1 stays", 1, 1, 29, 1, 1},
      {"left from column 1 of row 25 stays", 25, 1, 29, 25, 1},
      {"up", 5, 30, 30, 4, 30},
      {"up from row 25 stays", 25, 30, 30, 25, 30},
      {"down", 5, 30, 31, 6, 30},
      {"down from row 24 stays", 24, 30, 31, 24, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen for each case, so that no cursor position carries over to the next.
    Screen screen;
    screen.move_cursor(c.row, c.column);
    screen.write_char(c.code);
    EXPECT_EQ(screen.cursor_row(), c.want_row);
    EXPECT_EQ(screen.cursor_column(), c.want_column);
  }
}

TEST(Screen, BellAndFormFeedAndGlyphCodes) {
  Screen screen;
  write(screen, "ab");
  screen.write_char(7);
  EXPECT_EQ(screen.bells(), 1u);
  // The two letters left the cursor at column 3, and the bell neither shows a glyph nor moves it.
  EXPECT_EQ(screen.cursor_column(), 3);
  // None of these eight codes has a case of its own in write_char(), so each is shown as a glyph:
  // they fill columns 3 to 10, code 0 first and 255 last.
  for (const std::uint8_t code : {0, 1, 8, 14, 27, 127, 201, 255}) screen.write_char(code);
  EXPECT_EQ(screen.cell(1, 3).code, 0);
  EXPECT_EQ(screen.cell(1, 10).code, 255);
  // Set before the form feed, because clear() fills the blanks with the attribute in force at that
  // moment.
  screen.set_attribute(Attribute{14, 4, false});
  screen.write_char(12);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  // The far corner shows that the clear covers row 25 as well, unlike a scroll.
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', Attribute{14, 4, false}}));
}

}  // namespace
}  // namespace console
