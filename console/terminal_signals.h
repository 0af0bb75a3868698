// The signals that concern a program on a terminal: termination and hang-up
// (which end it, within half a second even when its output is stuck), resizes
// and continuing after a stop (which redraw it) and crashes (which must not
// leave the terminal in raw mode). Handlers only set flags, except the crash
// handler and the watchdog; anything that waits or blocks asks
// termination_requested() and sleeps through sleep_in_poll(). Not for drawing
// or keys: the backend does those.
#pragma once

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <string_view>
#include <utility>
#include <vector>

namespace console {

// A termination signal (SIGHUP, SIGINT, SIGQUIT, SIGTERM) has arrived: the
// program should stop what it is doing and end.
bool termination_requested();

// The terminal's size may have changed since take_resize() last said so.
bool resize_pending();
bool take_resize();

// The program has been continued (SIGCONT, after a stop) since
// take_continued() last said so: whoever stopped it may have given the
// terminal other modes meanwhile, and drawn over the screen.
bool take_continued();

// poll(2) that cannot miss a flagged signal: one that arrives after the
// caller looked at the flags but before the sleep begins would otherwise let
// it sleep on (for good, without a timeout). Fails with EINTR, at once, when
// a termination, a resize or a continue is already pending. A null timeout
// sleeps without limit.
int sleep_in_poll(pollfd* fds, nfds_t count, const timespec* timeout);

// Owns the handlers while a terminal is in use; one at a time, as a process
// has one terminal. The destructor puts back what it replaced.
class TerminalSignals {
 public:
  // Catches the termination signals (those not ignored by whoever started
  // us), SIGWINCH and SIGCONT, and keeps the terminal modes of standard input
  // and output as they are now, for the crash restore. A termination also
  // arms a watchdog (SIGALRM): a program that has not ended half a second
  // later, its output blocked on a terminal that reads nothing, say, gets the
  // kept modes and the reset (written without blocking) and ends with status
  // 0. Throws std::bad_alloc, with nothing caught, when memory is short.
  TerminalSignals();
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // From now on a crash puts the kept modes back and writes reset (the
  // terminal's own sequences, at most 256 bytes; never blocking) before the
  // signal takes its course through the handler that was there before. The
  // watchdog writes the same reset.
  void catch_crashes(std::string_view reset);

 private:
  void catch_signal(int number, void (*handler)(int));

  std::vector<std::pair<int, struct sigaction>> previous_actions_;
};

}  // namespace console
