// The real terminal: the backend composes the terminal signals, the terminal
// session (start, end, stop and continue, and the terminal's quirks, from
// the environment read here), the presenter (drawing) and the input reader
// (keys, from standard input), and decides when each acts. It owns no
// terminal state of its own and includes no curses.
//
// The safe points, where a signal's flag is acted on, are the backend's
// operations and every sleep (sleep_in_poll): a termination ends the program
// by Shutdown, a stop gives the terminal back and takes it again after the
// continue, a resize or a continue draws the screen again.
#include "console/ncurses_backend.h"

#include <unistd.h>

#include <optional>

#include "input_reader.h"
#include "presenter.h"
#include "process/terminal_signals.h"
#include "terminal_quirks.h"
#include "terminal_session.h"

namespace console {

// How long the start waits for the terminal's answers: a round trip, over a
// slow link too, and short enough not to be felt where none comes.
constexpr std::chrono::milliseconds answer_time{250};

struct NcursesBackend::State {
  // Caught before the session starts ncurses, so that ncurses leaves these
  // signals to us: a termination must unwind the program, a stop must give
  // the terminal back outside any signal handler, and a resize is drawn here.
  TerminalSignals signals;
  TerminalSession session{environment_of_process()};
  Presenter presenter{session};
  InputReader input{session.key_setup(), KeySource{STDIN_FILENO, session.input_is_tty()}};

  State() {
    signals.on_stop([this] { session.give_back(); },
                    [this] {
                      session.take_again();
                      presenter.redraw_all();
                    });
    take_users_cursor();
    signals.catch_crashes(session.crash_reset());
  }

  // Where the terminal can tell, the user's cursor style is asked for once,
  // to be given back exactly. A terminal that does not answer in time keeps
  // the family's own shape; a late answer is taken without a bell, unused.
  void take_users_cursor() {
    if (!session.ask_cursor_style()) return;
    input.await_answers(KeyDecoder::Clock::now() + answer_time);
    if (const std::optional<int> style = input.answers().cursor_style)
      session.keep_users_cursor(*style);
  }

  void stop_if_terminated() const {
    if (termination_requested()) throw Shutdown();
  }

  // Acts on the signals that came since the last look: a stop is taken, a
  // continue or a resize draws the screen again.
  void take_signals() {
    take_stop();
    if (take_continued()) {
      session.take_again();
      presenter.redraw_all();
    }
    if (take_resize()) presenter.update_size();
  }

  std::optional<Key> poll_key() {
    stop_if_terminated();
    take_signals();
    bool refused = false;
    std::optional<Key> key = input.poll(refused);
    // While a notice hides the screen, keys are not for it: they are dropped,
    // and so are the refusals' bells.
    while (key && presenter.showing_notice()) key = input.poll(refused);
    if (presenter.showing_notice()) refused = false;
    if (refused) presenter.ring_bell();
    return key;
  }

  void wait_for_input() {
    stop_if_terminated();
    take_signals();
    input.wait();
    stop_if_terminated();
  }

  void pause(std::chrono::milliseconds duration) {
    const auto until = KeyDecoder::Clock::now() + duration;
    do {
      stop_if_terminated();
      take_signals();
    } while (input.sleep_until(until));
  }
};

NcursesBackend::NcursesBackend() : state_(std::make_unique<State>()) {}

NcursesBackend::~NcursesBackend() = default;

// A program told to end draws nothing more: after a stop the terminal may
// be the shell's, and the next wait ends the program.
void NcursesBackend::present(const Screen& screen) {
  state_->take_signals();
  if (termination_requested()) return;
  state_->presenter.present(screen);
}

std::optional<Key> NcursesBackend::poll_key() {
  return state_->poll_key();
}

void NcursesBackend::wait_for_input() {
  state_->wait_for_input();
}

void NcursesBackend::pause(std::chrono::milliseconds duration) {
  state_->pause(duration);
}

void NcursesBackend::discard_keys() {
  state_->input.discard();
}

bool NcursesBackend::interactive() const {
  return state_->session.input_is_tty() && state_->session.output_is_tty();
}

}  // namespace console
