// Draws the screen model on the terminal through curses, as the decisions
// of presentation.h say: glyphs, colour pairs, the cursor with its shape,
// and a notice instead of the screen while the terminal is too small to show
// it. Keeps the last screen it was given, to draw it again after a resize or
// a stop. Not for keys or for the terminal's start and end: the input reader
// and the terminal session do those.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "console/screen.h"
#include "presentation.h"
#include "terminal_session.h"

namespace console {

class Presenter {
 public:
  // Draws on the terminal the session has taken.
  explicit Presenter(const TerminalSession& session);

  // Shows the screen and rings the bells rung since the last one.
  void present(const Screen& screen);
  // Takes the terminal's size (after a resize, or at the start) and draws
  // again what fits.
  void update_size();
  // The terminal has been given back and taken again, or written over:
  // everything is drawn afresh, the cursor too.
  void redraw_all();
  void ring_bell();

  // While true the user cannot see the screen, and keys are not for it.
  bool showing_notice() const { return notice_ != Notice::none; }

 private:
  void refresh_view();
  void draw();
  void show_notice();
  void show_cursor(CursorShape shape);
  short pair_for(int foreground, int background);

  const TerminalSession& session_;
  Glyphs glyphs_{};
  int colours_ = 0;                    // 0 (none), 8 (brights drawn bold) or 16
  std::uint8_t usual_background_ = 0;  // without colours: drawn as the terminal's own
  std::array<short, 16 * 8>
      pairs_{};  // by foreground * 8 + background; 0 not yet made, -1 none left
  short next_pair_ = 1;

  std::optional<CursorShape> shown_cursor_;  // nothing yet, or not known after a stop

  Screen shown_;
  unsigned long bells_seen_ = 0;
  int rows_ = Screen::rows;  // of the terminal
  int columns_ = Screen::columns;
  Notice notice_ = Notice::none;
};

}  // namespace console
