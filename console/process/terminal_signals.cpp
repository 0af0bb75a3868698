// The signal flags, the sleep that cannot miss them, job-control stops taken
// at safe points, the crash restore and the watchdog that ends a program stuck
// after a termination. Signal handlers can reach only static data, and a
// process has one terminal: this file holds the only file-scope state of the
// console.
#include "terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <functional>
#include <utility>

namespace console {
namespace {

volatile std::sig_atomic_t termination_flag = 0;
volatile std::sig_atomic_t resize_flag = 0;
volatile std::sig_atomic_t continue_flag = 0;
// The signal of a stop not yet taken, 0 for none.
volatile std::sig_atomic_t stop_flag = 0;
// From a stop's give-back to the end of its take-again: the terminal is the
// shell's again, with the modes we found, and nothing of it is ours to reset.
volatile std::sig_atomic_t given_back_for_stop = 0;

// How long a program may take to end after a termination signal before the
// watchdog ends it: well inside the second a user (or a service manager)
// waits, and far more than an orderly end takes.
constexpr long watchdog_nanoseconds = 500'000'000;

// Created before the handlers that arm it are in place.
timer_t watchdog_timer{};
volatile std::sig_atomic_t watchdog_ready = 0;

constexpr std::array termination_signals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr std::array stop_signals = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr std::array crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};

// The handlers we put in place (those signals, SIGWINCH, SIGCONT and SIGALRM)
// are recorded in room made before the first of them, so that a lack of
// memory can never leave one in place unrecorded.
constexpr std::size_t most_handlers = 16;
static_assert(termination_signals.size() + stop_signals.size() + crash_signals.size() + 3 <=
              most_handlers);

// Prepared while all is well for the crash handler, which may call only
// async-signal-safe functions.
struct CrashRestore {
  std::array<char, 256> reset{};
  std::size_t reset_length = 0;
  std::array<termios, 2> modes{};
  std::array<int, 2> fds{};
  std::size_t fd_count = 0;
  // What each of crash_signals did before we caught it.
  std::array<struct sigaction, crash_signals.size()> previous_actions{};
};
CrashRestore crash_restore;

// What a stop does before and after the process stops; set by the owner of
// the terminal, called only by take_stop(), never by a handler.
struct StopActions {
  std::function<void()> give_back;
  std::function<void()> take_again;
};
StopActions stop_actions;

bool is_termination_signal(int number) {
  return std::find(termination_signals.begin(), termination_signals.end(), number) !=
         termination_signals.end();
}

// The descriptor of the terminal: output first, as the screen is drawn there.
int terminal_fd() {
  return isatty(STDOUT_FILENO) == 1 ? STDOUT_FILENO : STDIN_FILENO;
}

// Whether the program's process group is the terminal's foreground one (or
// there is no terminal at all). Async-signal-safe.
bool in_foreground() {
  const pid_t foreground = tcgetpgrp(terminal_fd());
  return foreground < 0 || foreground == getpgrp();
}

void note_termination(int) {
  if (termination_flag == 0 && watchdog_ready != 0) {
    const int saved_errno = errno;  // the code this handler interrupted may look at it
    itimerspec once{};
    once.it_value.tv_nsec = watchdog_nanoseconds;
    timer_settime(watchdog_timer, 0, &once, nullptr);
    errno = saved_errno;
  }
  termination_flag = 1;
}
void note_resize(int) {
  resize_flag = 1;
}
void note_continue(int) {
  continue_flag = 1;
  stop_flag = 0;
}
// SIGTTIN and SIGTTOU come when a program in the background reads from the
// terminal or changes it. Then nothing of the terminal is the program's to
// give back, and the call that caused the signal repeats it until the job is
// in the foreground again (ncurses retries its writes and mode changes on
// EINTR): so the program stops at once, touching nothing. A program told to
// end meanwhile (kill %1 is a SIGTERM and a SIGCONT) would only be stopped
// again by the retry, so it ends here, with status 0: there is nothing of the
// terminal it could still put back. Sent while the program is in the
// foreground, they are a stop like SIGTSTP.
void note_stop(int number) {
  if (number == SIGTSTP || in_foreground()) {
    stop_flag = number;
    return;
  }
  if (termination_flag != 0) _exit(0);
  const int saved_errno = errno;
  raise(SIGSTOP);
  errno = saved_errno;
}

// The signals whose handlers set the flags above.
sigset_t flagged_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int number : termination_signals) sigaddset(&signals, number);
  for (const int number : stop_signals) sigaddset(&signals, number);
  sigaddset(&signals, SIGWINCH);
  sigaddset(&signals, SIGCONT);
  return signals;
}

// The kept modes, then the reset, written without blocking: a terminal that
// has stopped reading must not keep a dying program alive. O_NONBLOCK is set
// only for that one write, since the open file is shared with the shell.
void put_terminal_back() {
  if (given_back_for_stop != 0) return;
  for (std::size_t i = 0; i < crash_restore.fd_count; ++i)
    tcsetattr(crash_restore.fds[i], TCSANOW, &crash_restore.modes[i]);
  if (crash_restore.reset_length == 0) return;
  const int flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK);
  const ssize_t written =
      write(STDOUT_FILENO, crash_restore.reset.data(), crash_restore.reset_length);
  static_cast<void>(written);  // nothing more can be done about a failed write here
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags);
}

// The watchdog's alarm: the program was told to end and has not.
void end_stuck_program(int) {
  put_terminal_back();
  _exit(0);
}

// Puts the terminal back, then gives the signal to the handler that was there
// before us, so that a sanitizer still reports the crash (now on a usable
// terminal) and a plain run ends as it would have without us.
void restore_after_crash(int signal_number, siginfo_t* info, void*) {
  put_terminal_back();
  // SA_RESETHAND has put the default action back; the previous handler
  // replaces it. An ignored crash signal would leave the program running on a
  // terminal it no longer drives, so that one ends the process too.
  for (std::size_t i = 0; i < crash_signals.size(); ++i) {
    if (crash_signals[i] != signal_number) continue;
    struct sigaction previous = crash_restore.previous_actions[i];
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN)
      previous.sa_handler = SIG_DFL;
    sigaction(signal_number, &previous, nullptr);
  }
  // A fault of the program itself (a positive si_code) happens again when the
  // handler returns, with its own context, for the handler to see; a signal
  // that was sent (kill, raise, abort) has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

void save_terminal_modes() {
  crash_restore.fd_count = 0;
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO}) {
    const std::size_t at = crash_restore.fd_count;
    if (isatty(fd) == 1 && tcgetattr(fd, &crash_restore.modes[at]) == 0) {
      crash_restore.fds[at] = fd;
      ++crash_restore.fd_count;
    }
  }
}

}  // namespace

bool termination_requested() {
  return termination_flag != 0;
}

bool resize_pending() {
  return resize_flag != 0;
}

bool take_resize() {
  const bool pending = resize_flag != 0;
  resize_flag = 0;
  return pending;
}

bool take_continued() {
  const bool pending = continue_flag != 0;
  continue_flag = 0;
  return pending;
}

bool stop_requested() {
  return stop_flag != 0;
}

bool take_stop() {
  bool taken = false;
  while (const int number = stop_flag) {
    taken = true;
    stop_flag = 0;
    // A termination that came first wins: the program ends instead.
    if (termination_flag != 0) return taken;
    const bool ours = in_foreground();
    if (ours && stop_actions.give_back) stop_actions.give_back();
    given_back_for_stop = ours ? 1 : 0;
    // The stop itself is the signal's default action, for this signal only;
    // in an orphaned process group the kernel drops it, and the program
    // simply goes on.
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction caught {};
    sigaction(number, &stop, &caught);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    sigset_t mask;
    sigprocmask(SIG_UNBLOCK, &only, &mask);
    raise(number);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    sigaction(number, &caught, nullptr);
    // Continued: the continue is this function's to act on. A termination
    // that came while stopped (the shell's kill %1, a hang-up) ends the
    // program without taking the terminal again: from the background that
    // would only stop it once more, and the modes were given back at the stop.
    continue_flag = 0;
    if (termination_flag != 0) return taken;
    if (stop_actions.take_again) stop_actions.take_again();
    given_back_for_stop = 0;
  }
  return taken;
}

int sleep_in_poll(pollfd* fds, nfds_t count, const timespec* timeout) {
  if (take_stop()) {
    errno = EINTR;
    return -1;
  }
  // The signals stay blocked until ppoll unblocks them atomically as the
  // sleep begins.
  const sigset_t flagged = flagged_signals();
  sigset_t unblocked;
  sigprocmask(SIG_BLOCK, &flagged, &unblocked);
  int result = -1;
  int error = EINTR;
  if (!termination_flag && !resize_flag && !continue_flag && !stop_flag) {
    result = ppoll(fds, count, timeout, &unblocked);
    error = errno;
  }
  sigprocmask(SIG_SETMASK, &unblocked, nullptr);
  errno = error;
  return result;
}

TerminalSignals::TerminalSignals() {
  previous_actions_.reserve(most_handlers);
  // The modes as we found them; a later terminal starts afresh.
  save_terminal_modes();
  sigevent alarm{};
  alarm.sigev_notify = SIGEV_SIGNAL;
  alarm.sigev_signo = SIGALRM;
  if (timer_create(CLOCK_MONOTONIC, &alarm, &watchdog_timer) == 0) {
    catch_signal(SIGALRM, end_stuck_program);
    watchdog_ready = 1;
  }
  for (const int number : termination_signals) {
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    catch_signal(number, note_termination);
  }
  for (const int number : stop_signals) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    catch_signal(number, note_stop);
  }
  catch_signal(SIGWINCH, note_resize);
  catch_signal(SIGCONT, note_continue);
}

TerminalSignals::~TerminalSignals() {
  // The watchdog first: the program is ending in order.
  if (watchdog_ready != 0) {
    watchdog_ready = 0;
    timer_delete(watchdog_timer);
  }
  stop_actions = StopActions{};
  stop_flag = 0;
  given_back_for_stop = 0;
  crash_restore.reset_length = 0;
  for (const auto& [number, action] : previous_actions_)
    if (!is_termination_signal(number)) sigaction(number, &action, nullptr);
}

void TerminalSignals::on_stop(std::function<void()> give_back, std::function<void()> take_again) {
  stop_actions = StopActions{std::move(give_back), std::move(take_again)};
}

void TerminalSignals::catch_signal(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // never SA_RESTART: a signal must wake poll(2) and a blocked write
  struct sigaction previous {};
  if (previous_actions_.size() < most_handlers && sigaction(number, &action, &previous) == 0)
    previous_actions_.emplace_back(number, previous);
}

void TerminalSignals::catch_crashes(std::string_view reset) {
  crash_restore.reset_length = 0;
  if (reset.size() <= crash_restore.reset.size()) {
    std::copy(reset.begin(), reset.end(), crash_restore.reset.begin());
    crash_restore.reset_length = reset.size();
  }
  for (std::size_t i = 0; i < crash_signals.size(); ++i) {
    const int number = crash_signals[i];
    // Kept before the handler is in place, so that it never finds it unset.
    struct sigaction previous {};
    if (sigaction(number, nullptr, &previous) != 0) continue;
    crash_restore.previous_actions[i] = previous;
    struct sigaction action {};
    action.sa_sigaction = restore_after_crash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    if (previous_actions_.size() < most_handlers && sigaction(number, &action, nullptr) == 0)
      previous_actions_.emplace_back(number, previous);
  }
}

}  // namespace console
