// The program's screens as lines of text and its answers read as lines: for
// screen readers and braille displays, for scripts (answers from a pipe or a
// file) and for terminals that cannot place a cursor. It writes text and line
// ends only, never a terminal sequence, and draws no screen.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "console/backend.h"

namespace console {

// The descriptors the lines come from and go to; not owned.
struct PlainStreams {
  int input = 0;   // standard input
  int output = 1;  // standard output
};

// Whether the terminal TERM names shows lines of text and nothing more
// (TERM=dumb): a program talks to it through a PlainBackend.
bool terminal_shows_lines_only();

class PlainBackend final : public Backend {
 public:
  // Catches the signals a program on a terminal must hear. An input that is
  // a terminal gets its own line editing (canonical mode) for the run, if it
  // did not have it; a pipe or a file is read as it is.
  explicit PlainBackend(PlainStreams streams = {});
  // Prints what the last screen added (a fatal report, say), ends the last
  // line, and gives the terminal its modes back.
  ~PlainBackend() override;
  PlainBackend(const PlainBackend&) = delete;
  PlainBackend& operator=(const PlainBackend&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> poll_key() override;
  // Prints what changed since the last wait and the question, then reads one
  // line: all of it for a line input, its first key for a one-key question.
  // The end of the input ends the program (Shutdown), as a hang-up does.
  void wait_for_input() override;
  // Lines are not animated: returns at once.
  void pause(std::chrono::milliseconds duration) override;
  void discard_keys() override;
  bool interactive() const override;
  void begin_line_input(std::string_view offered) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace console
