// The screen model to curses cells, through ncursesw, which sends only what
// differs from what the terminal shows.
//
// Choices made here:
// - In a locale that is not UTF-8 the glyphs are shown as ASCII stand-ins
//   (lines as - = | +, accented letters as their base letter).
// - A terminal of 24 rows shows rows 1 to 24. Should row 25 ever show
//   something there, the terminal is too small for this screen: a notice asks
//   for 25 rows until the row is blank again or the terminal grows, so that
//   nothing is hidden without a word.
// - A terminal smaller than 80 x 24 shows a notice instead of the screen;
//   once it is large enough the last screen returns.
// - With NO_COLOR set (and not empty), or on a terminal without colours, no
//   colour is sent; what colour meant is kept by attributes: reverse video
//   where a cell's background is not the screen's usual one (the one most of
//   its cells have), bold for a bright foreground, and blinking as it is.
#include "presenter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "cp437.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {

// How one attribute is drawn: video attributes and a colour pair (0: none).
struct Presenter::Look {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

namespace {

bool is_blank(std::uint8_t code) {
  return code == ' ' || code == 0 || code == 255;
}

bool colour_refused() {
  const char* setting = std::getenv("NO_COLOR");
  return setting != nullptr && *setting != '\0';
}

// The background most of the screen's cells have.
std::uint8_t usual_background(const Screen& screen) {
  std::array<int, 8> counts{};
  for (int row = 1; row <= Screen::rows; ++row)
    for (int column = 1; column <= Screen::columns; ++column)
      ++counts[screen.cell(row, column).attribute.background & 7];
  return static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace

bool row_shows_something(const Screen& screen, int row) {
  if (screen.cursor_shape() != CursorShape::hidden && screen.cursor_row() == row) return true;
  for (int column = 1; column <= Screen::columns; ++column)
    if (!is_blank(screen.cell(row, column).code)) return true;
  return false;
}

Presenter::Presenter(const TerminalSession& session) : session_(session) {
  if (!colour_refused() && has_colors() && start_color() != ERR)
    color_count_ = COLORS >= 16 ? 16 : 8;
  choose_glyphs();
  show_cursor(CursorShape::hidden);
  update_size();
}

void Presenter::choose_glyphs() {
  for (std::size_t code = 0; code < glyphs_.size(); ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    glyphs_[code] = static_cast<wchar_t>(cp437_to_ascii(c));
    // 0 and 255 are blanks: a plain space shows the same on every terminal.
    if (!session_.utf8() || c == 0 || c == 255) continue;
    const auto glyph = static_cast<wchar_t>(cp437_to_unicode(c));
    // A glyph that the C library counts wider than one cell would push the
    // rest of its row to the right.
    if (wcwidth(glyph) == 1) glyphs_[code] = glyph;
  }
}

// Output that is not a terminal has no size; it gets the 80 x 25 of the
// screen at least.
void Presenter::update_size() {
  if (!session_.output_is_tty()) {
    if (LINES < Screen::rows || COLS < Screen::columns)
      resize_term(std::max(LINES, Screen::rows), std::max(COLS, Screen::columns));
  } else if (winsize size{};
             ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
    // The terminal may have reflowed or dropped what it showed.
    clearok(curscr, TRUE);
  }
  rows_ = LINES;
  columns_ = COLS;
  refresh_view();
}

void Presenter::redraw_all() {
  shown_cursor_.reset();
  cursor_unknown_ = true;
  clearok(curscr, TRUE);
  refresh_view();
}

void Presenter::present(const Screen& screen) {
  shown_ = screen;
  refresh_view();
  if (screen.bells() > bells_seen_) beep();
  bells_seen_ = screen.bells();
}

void Presenter::ring_bell() {
  beep();
}

void Presenter::refresh_view() {
  if (rows_ < least_rows || columns_ < least_columns) {
    notice_ = Notice::too_small;
  } else if (rows_ < Screen::rows && row_shows_something(shown_, Screen::rows)) {
    notice_ = Notice::last_row;
  } else {
    notice_ = Notice::none;
  }
  if (notice_ == Notice::none) {
    draw();
  } else {
    show_notice();
  }
}

void Presenter::draw() {
  // Erased first for the part of a larger terminal that the screen does not
  // cover; ncurses sends only what differs from what the terminal shows.
  werase(stdscr);
  const int rows = std::min(rows_, Screen::rows);
  if (color_count_ == 0) usual_background_ = usual_background(shown_);
  std::array<cchar_t, Screen::columns> row_cells{};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const Cell& cell = shown_.cell(row, column);
      const Look look = look_of(cell.attribute);
      const wchar_t text[2] = {glyphs_[cell.code], L'\0'};
      setcchar(&row_cells[static_cast<std::size_t>(column - 1)], text, look.attributes, look.pair,
               nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, row_cells.data(), Screen::columns);
  }
  // On 24 rows a hidden cursor on row 25 waits on row 24, where it cannot
  // scroll the terminal; a shown one there has turned on the notice.
  wmove(stdscr, std::min(shown_.seen_cursor_row(), rows) - 1, shown_.seen_cursor_column() - 1);
  // Hidden before the cells change, shown once they have.
  const CursorShape shape = shown_.cursor_shape();
  if (shape == CursorShape::hidden) show_cursor(shape);
  wrefresh(stdscr);
  show_cursor(shape);
}

void Presenter::show_notice() {
  werase(stdscr);
  const bool last_row = notice_ == Notice::last_row;
  const std::string notice = std::string("Please make this terminal at least 80 columns by ") +
                             (last_row ? "25" : "24") + " rows (now " + std::to_string(columns_) +
                             "x" + std::to_string(rows_) + ")" + (last_row ? ":" : ".");
  mvwaddstr(stdscr, 0, 0, notice.c_str());
  if (last_row) mvwaddstr(stdscr, 1, 0, "the program shows something on its last row.");
  show_cursor(CursorShape::hidden);
  wrefresh(stdscr);
}

void Presenter::show_cursor(CursorShape shape) {
  if (shown_cursor_ == shape) return;
  // ncurses sends a visibility only when it changes; after a stop what the
  // terminal shows is not known, so the other one goes first.
  const bool unknown = cursor_unknown_;
  cursor_unknown_ = false;
  shown_cursor_ = shape;
  if (shape == CursorShape::hidden) {
    if (unknown) curs_set(1);
    curs_set(0);
    return;
  }
  if (unknown) curs_set(0);
  const CursorShapes& shapes = session_.cursor_shapes();
  if (!shapes.underline.empty()) {
    // Shown in the terminal's normal way, then given its shape.
    curs_set(1);
    write_to_terminal(shape == CursorShape::block ? shapes.block : shapes.underline);
    return;
  }
  // No shapes: the insert mode's block is the "very visible" cursor (a block
  // on the Linux console). Many terminals' "very visible" sequence only
  // changes a cursor already shown (screen and tmux: no \E[?25h in it), so
  // the cursor is shown first.
  curs_set(1);
  if (shape == CursorShape::block && curs_set(2) == ERR) curs_set(1);
}

Presenter::Look Presenter::look_of(Attribute attribute) {
  Look look;
  if (attribute.blink) look.attributes |= A_BLINK;
  if (color_count_ > 0) {
    int foreground = ansi_color(attribute.foreground);
    const int background = ansi_color(attribute.background & 7);
    // Eight colours: the bright ones are the base colours in bold, as on
    // terminals of that kind.
    if (foreground >= color_count_) {
      foreground -= 8;
      look.attributes |= A_BOLD;
    }
    if (const short pair = pair_for(foreground, background); pair > 0) {
      look.pair = pair;
      return look;
    }
  }
  // No colours, or no pair left for this one: reversed where the background
  // is not the screen's usual one.
  if (attribute.background != usual_background_) look.attributes |= A_REVERSE;
  if (attribute.foreground >= 8) look.attributes |= A_BOLD;
  return look;
}

short Presenter::pair_for(int foreground, int background) {
  short& pair = pairs_[static_cast<std::size_t>(foreground * 8 + background)];
  if (pair != 0) return pair;
  if (next_pair_ < COLOR_PAIRS &&
      init_pair(next_pair_, static_cast<short>(foreground), static_cast<short>(background)) == OK) {
    pair = next_pair_++;
  } else {
    pair = -1;
  }
  return pair;
}

}  // namespace console
