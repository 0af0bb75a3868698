// The screen model to curses cells, through ncursesw, which sends only what
// differs from what the terminal shows. What each cell, notice and cursor
// looks like is decided in presentation.cpp; this file only carries it out.
#include "presenter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

int wide_character_width(wchar_t character) {
  return wcwidth(character);
}

attr_t attributes_of(const CellLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.blink) attributes |= A_BLINK;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  return attributes;
}

}  // namespace

Presenter::Presenter(const TerminalSession& session)
    : session_(session), glyphs_(glyphs_for(session.utf8(), wide_character_width)) {
  const int colours = session_.quirks().colours;
  if (colours > 0 && start_color() != ERR) colours_ = colours;
  show_cursor(CursorShape::hidden);
  update_size();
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
  notice_ = notice_for(shown_, rows_, columns_);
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
  if (colours_ == 0) usual_background_ = usual_background(shown_);
  std::array<cchar_t, Screen::columns> row_cells{};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const Cell& cell = shown_.cell(row, column);
      CellLook look = look_of(cell.attribute, colours_, usual_background_);
      short pair = 0;
      if (look.colours) {
        pair = pair_for(look.colours->foreground, look.colours->background);
        // No pair left for this one: shown as without colours.
        if (pair <= 0) {
          look = look_of(cell.attribute, 0, usual_background_);
          pair = 0;
        }
      }
      const wchar_t text[2] = {glyphs_[cell.code], L'\0'};
      setcchar(&row_cells[static_cast<std::size_t>(column - 1)], text, attributes_of(look), pair,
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
  int row = 0;
  for (const std::string& line : notice_lines(notice_, rows_, columns_))
    mvwaddstr(stdscr, row++, 0, line.c_str());
  show_cursor(CursorShape::hidden);
  wrefresh(stdscr);
}

// Written after whatever ncurses has sent, which it flushes before each
// call here returns; ncurses itself never shows or hides the cursor.
void Presenter::show_cursor(CursorShape shape) {
  if (shown_cursor_ == shape) return;
  shown_cursor_ = shape;
  write_to_terminal(cursor_sequence(shape, session_.quirks()));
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
