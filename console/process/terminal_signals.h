// The signals that concern a program on a terminal: termination and hang-up
// (which end it, within half a second even when its output is stuck), job-
// control stops (taken at the next safe point, with the terminal given back
// first), resizes and continuing after a stop (which redraw it) and crashes
// (which must not leave the terminal in raw mode). Handlers only set flags,
// except the crash handler and the watchdog; anything that waits or blocks
// asks termination_requested() and sleeps through sleep_in_poll(). Not for
// drawing or keys: the backend does those.
#pragma once

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <functional>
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

// A job-control stop (SIGTSTP, or SIGTTIN or SIGTTOU sent while the program
// has the terminal) is waiting for take_stop(). A continue that comes before
// the stop was taken cancels it: the job was continued before it stopped.
bool stop_requested();

// Takes a waiting stop, at a safe point (never in a signal handler): gives the
// terminal back through the functions TerminalSignals::on_stop() was given,
// stops the process by the signal that asked, and once it is continued takes
// the terminal again; repeated while stops keep coming. A termination that
// came while stopped leaves the terminal given back, for the program to end
// without touching it (taken from the background, it would stop once more).
// False when no stop was waiting.
bool take_stop();

// poll(2) that cannot miss a flagged signal: one that arrives after the
// caller looked at the flags but before the sleep begins would otherwise let
// it sleep on (for good, without a timeout). A waiting stop is taken first
// (take_stop) and then counts as a continue. Fails with EINTR, at once, when a
// termination, a resize or a continue is already pending. A null timeout
// sleeps without limit.
int sleep_in_poll(pollfd* fds, nfds_t count, const timespec* timeout);

// Owns the handlers while a terminal is in use; one at a time, as a process
// has one terminal. The destructor puts back what it replaced, except the
// termination handlers: they stay (setting a flag that nothing reads any
// more) to the end of the process, so that a second termination signal that
// comes while the program ends cannot kill it half way, with a status that is
// not 0 and the end undone.
class TerminalSignals {
 public:
  // Catches the termination and stop signals (those not ignored by whoever
  // started us), SIGWINCH and SIGCONT, and keeps the terminal modes of standard input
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

  // What take_stop() does around the stop itself: give_back puts the
  // terminal as at the end, take_again takes it and redraws. Neither is
  // called from a signal handler.
  void on_stop(std::function<void()> give_back, std::function<void()> take_again);

 private:
  void catch_signal(int number, void (*handler)(int));

  std::vector<std::pair<int, struct sigaction>> previous_actions_;
};

}  // namespace console
