// The presenter's decisions as plain functions of the screen model and the
// terminal's quirks.
//
// Choices made here:
// - In a locale that is not UTF-8 the glyphs are shown as ASCII stand-ins
//   (lines as - = | +, accented letters as their base letter).
// - A terminal of 24 rows shows rows 1 to 24. Should row 25 ever show
//   something there, the terminal is too small for this screen: a notice asks
//   for 25 rows until the row is blank again or the terminal grows, so that
//   nothing is hidden without a word.
// - A terminal smaller than 80 x 24 shows a notice instead of the screen.
// - Without colours (NO_COLOR, or a terminal that has none) what colour
//   meant is kept by attributes: reverse video where a cell's background is
//   not the screen's usual one (the one most of its cells have), bold for a
//   bright foreground, and blinking as it is.
#include "presentation.h"

#include <algorithm>

#include "text/cp437.h"

namespace console {
namespace {

bool is_blank(std::uint8_t code) {
  return code == ' ' || code == 0 || code == 255;
}

}  // namespace

Glyphs glyphs_for(bool utf8, int (*cell_width)(wchar_t)) {
  Glyphs glyphs{};
  for (std::size_t code = 0; code < glyphs.size(); ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    glyphs[code] = static_cast<wchar_t>(cp437_to_ascii(c));
    // 0 and 255 are blanks: a plain space shows the same on every terminal.
    if (!utf8 || c == 0 || c == 255) continue;
    const auto glyph = static_cast<wchar_t>(cp437_to_unicode(c));
    // A glyph that the C library counts wider than one cell would push the
    // rest of its row to the right.
    if (cell_width(glyph) == 1) glyphs[code] = glyph;
  }
  return glyphs;
}

CellLook look_of(Attribute attribute, int colours, std::uint8_t usual_background) {
  CellLook look;
  look.blink = attribute.blink;
  if (colours > 0) {
    int foreground = ansi_color(attribute.foreground);
    // Eight colours: the bright ones are the base colours in bold, as on
    // terminals of that kind.
    if (foreground >= colours) {
      foreground -= 8;
      look.bold = true;
    }
    look.colours = CellLook::Colours{foreground, ansi_color(attribute.background & 7)};
    return look;
  }
  look.reverse = attribute.background != usual_background;
  look.bold = attribute.foreground >= 8;
  return look;
}

std::uint8_t usual_background(const Screen& screen) {
  std::array<int, 8> counts{};
  for (int row = 1; row <= Screen::rows; ++row)
    for (int column = 1; column <= Screen::columns; ++column)
      ++counts[screen.cell(row, column).attribute.background & 7];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

bool row_shows_something(const Screen& screen, int row) {
  if (screen.cursor_shape() != CursorShape::hidden && screen.cursor_row() == row) return true;
  for (int column = 1; column <= Screen::columns; ++column)
    if (!is_blank(screen.cell(row, column).code)) return true;
  return false;
}

Notice notice_for(const Screen& screen, int rows, int columns) {
  if (rows < least_rows || columns < least_columns) return Notice::too_small;
  if (rows < Screen::rows && row_shows_something(screen, Screen::rows)) return Notice::last_row;
  return Notice::none;
}

std::vector<std::string> notice_lines(Notice notice, int rows, int columns) {
  const std::string size = "(now " + std::to_string(columns) + "x" + std::to_string(rows) + ")";
  switch (notice) {
    case Notice::none:
      return {};
    case Notice::too_small:
      return {"Please make this terminal at least 80 columns by 24 rows " + size + "."};
    case Notice::last_row:
      return {"Please make this terminal at least 80 columns by 25 rows " + size + ":",
              "the program shows something on its last row."};
  }
  return {};
}

std::string cursor_sequence(CursorShape shape, const TerminalQuirks& quirks) {
  const CursorShapes& shapes = quirks.cursor_shapes;
  const CursorVisibility& visibility = quirks.cursor_visibility;
  switch (shape) {
    case CursorShape::hidden:
      return visibility.hide;
    case CursorShape::underline:
      return visibility.show + shapes.underline;
    case CursorShape::block:
      // Many terminals' "very visible" sequence only changes a cursor already
      // shown (screen and tmux: no \E[?25h in it), so it follows the one that
      // shows it.
      if (shapes.block.empty()) return visibility.show + visibility.very_visible;
      return visibility.show + shapes.block;
  }
  return {};
}

}  // namespace console
