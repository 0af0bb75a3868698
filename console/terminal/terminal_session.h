// The terminal as the program holds it: taken over at the start, given back at
// the end and around a job-control stop, and taken again after one. Each
// set-up step is kept with its undo, so that the end, a stop and the crash
// restore give back the same things, in the reverse order of the start. Also
// what the terminal's description says, which with the environment gives the
// terminal's quirks. Not for drawing or reading keys: the presenter and the
// input reader do those.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "key_decoder.h"
#include "terminal_quirks.h"

struct screen;  // ncurses' SCREEN, kept out of this header

namespace console {

// Writes straight to the terminal, after whatever ncurses has sent (every
// ncurses call used here flushes its output before it returns).
void write_to_terminal(std::string_view bytes);

class TerminalSession {
 public:
  // Takes over the terminal on stdin and stdout for the user's locale and
  // the environment's TERM. Throws TerminalUnusable for a terminal it cannot
  // drive and std::bad_alloc when memory runs short, with the terminal as it
  // was.
  explicit TerminalSession(const TerminalEnvironment& environment);
  // Gives the terminal back, as give_back() does, and lets go of it.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Puts the terminal as the program found it: modes, cursor and its shape,
  // the Alt key, the keypad and the screen that was there before.
  void give_back();
  // Takes the terminal again after a stop: everything give_back() undid, or,
  // when it was not given back (a stop that could not be caught), the modes
  // that whoever stopped the program may have changed. The caller redraws.
  void take_again();

  bool utf8() const { return utf8_; }
  bool input_is_tty() const { return input_is_tty_; }
  bool output_is_tty() const { return output_is_tty_; }
  const TerminalQuirks& quirks() const { return quirks_; }
  // Asks a terminal whose quirks say it can tell for the user's cursor style
  // (the answer is the input reader's to read); false when it was not asked.
  bool ask_cursor_style() const;
  // The cursor style the terminal answered (a DECSCUSR parameter): given
  // back from now on at the end, at a stop and in the crash restore, in
  // place of the family's own shape.
  void keep_users_cursor(int style);
  // How to decode what this terminal sends.
  KeyDecoderSetup key_setup() const;
  // What the crash restore and the watchdog write: every step's undo, as
  // the terminal's own sequences.
  std::string crash_reset() const;

 private:
  struct Step {
    std::function<void()> take;
    std::function<void()> give_back;
    std::string reset;  // the undo as bytes, for the crash restore
  };

  void start(const TerminalEnvironment& environment);
  [[noreturn]] void refuse_terminal(std::string_view type);
  void delete_screen();
  void add_steps();
  void take_steps();
  // What shows the user's cursor as it was: visible, with its shape.
  std::string users_cursor() const;

  ::screen* terminal_ = nullptr;
  bool utf8_ = false;
  bool input_is_tty_ = false;
  bool output_is_tty_ = false;
  bool given_back_ = false;
  TerminalQuirks quirks_;
  std::vector<Step> steps_;
  std::size_t cursor_step_ = 0;
};

}  // namespace console
