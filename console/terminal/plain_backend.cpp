// The plain backend: the screen model goes to the reader as lines of text
// (plain_text.h says which), and the answers come back as lines, read with
// the input reader and the key decoder as a pipe's keys are. It composes the
// terminal signals as the ncurses backend does, so that a termination, a
// hang-up and a stop act at the same safe points.
//
// Choices made here:
// - The wait decides what is asked: a shown cursor is the line editor at
//   work, so the line read is typed into it whole, key by key (the editor,
//   "Redo from start" and the 255 characters stay the console's); a hidden
//   cursor is a one-key question, which gets the line's first key.
// - Where no terminal shows the answer as it is typed (the input or the
//   output is not a terminal), the answer is written after its prompt, so
//   that the output reads as the dialogue it was.
// - A key the program did not take leaves the screen as it was: the question
//   is asked again, on a line of its own.
// - Output that cannot be written (a closed pipe: the entry point ignores
//   SIGPIPE) means the reader is gone: the program ends at its next wait, as
//   at a hang-up.
#include "plain_backend.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "input_reader.h"
#include "plain_text.h"
#include "process/terminal_signals.h"
#include "terminal_quirks.h"

namespace console {
namespace {

// Far more than the line editor takes (it refuses what passes 255
// characters); what a line holds beyond this is read and dropped.
constexpr std::size_t longest_line = 4096;

KeyDecoderSetup line_setup() {
  KeyDecoderSetup setup;
  // A line's bytes are text: a line feed ends it, and a key sequence that
  // got into it (an arrow the terminal's line editing passed on) is refused.
  setup.from_terminal = false;
  setup.utf8 = true;
  return setup;
}

bool is_terminal(int descriptor) {
  return isatty(descriptor) == 1;
}

// The terminal's own line editing (canonical mode), Enter ending a line;
// the rest as the user keeps it: the interrupt key, and the echo, which a
// shell inside an editor turns off because it shows the typed line itself.
termios line_modes(termios modes) {
  modes.c_lflag |= ICANON;
  modes.c_iflag |= ICRNL;
  return modes;
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag;
}

// The characters of a line as the line editor shows them typed; the keys
// that do something else (Tab, Esc, the Ctrl letters) show nothing.
std::string typed_codes(const std::vector<Key>& line) {
  std::string codes;
  for (const Key key : line)
    if (!key.extended && key.code >= chr::space) codes += static_cast<char>(key.code);
  return codes;
}

std::string without_end_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

PlainTranscript::Rows rows_of(const Screen& screen) {
  PlainTranscript::Rows rows;
  for (int row = 1; row <= Screen::rows; ++row)
    rows[static_cast<std::size_t>(row - 1)] = plain_row(screen, row);
  return rows;
}

// Cells counted from 0 at row 1, column 1, as a line that wraps runs on.
constexpr int cells = Screen::rows * Screen::columns;

// The place a line input's prompt ends: the line starts there, and what it
// offered stands between there and the cursor.
struct LineStart {
  int row;      // the prompt's row
  int columns;  // the prompt's cells on it, 0 to 80
  int cell;     // where the line's first character goes
};

LineStart line_start(const Screen& screen, std::size_t offered) {
  const int cursor = (screen.cursor_row() - 1) * Screen::columns + (screen.cursor_column() - 1);
  const int cell = std::max(cursor - static_cast<int>(offered), 0);
  // A prompt that fills its row to column 80 ends on that row, not at the
  // start of the next.
  if (cell == 0) return LineStart{1, 0, 0};
  const int row = (cell - 1) / Screen::columns + 1;
  return LineStart{row, cell - (row - 1) * Screen::columns, cell};
}

}  // namespace

struct PlainBackend::State {
  // Caught first, so that the crash restore keeps the modes as they were.
  TerminalSignals signals;
  PlainStreams streams;
  bool input_is_tty = is_terminal(streams.input);
  bool output_is_tty = is_terminal(streams.output);
  // The modes the input terminal had, when the run changed them.
  std::optional<termios> found_modes;
  termios run_modes{};
  InputReader input{line_setup(), KeySource{streams.input, input_is_tty}};

  PlainTranscript transcript;
  Screen screen;
  unsigned long scrolls_seen = 0;
  std::deque<Key> keys;      // of the line read, not yet handed over
  std::string offered;       // the next line input's saved answer
  std::string asked;         // the question printed last, while it waits
  bool mid_line = false;     // the output's last line has no line end yet
  bool output_lost = false;  // a write failed: nobody reads any more
  bool ask_again = false;    // continued after a stop: the question is out of sight

  explicit State(PlainStreams given) : streams(given) {
    signals.catch_crashes({});
    signals.on_stop([this] { give_back_modes(); },
                    [this] {
                      take_modes();
                      ask_again = true;
                    });
    if (!input_is_tty) return;
    termios now{};
    if (tcgetattr(streams.input, &now) != 0) return;
    run_modes = line_modes(now);
    if (same_modes(now, run_modes)) return;
    found_modes = now;
    take_modes();
  }

  ~State() {
    if (!termination_requested() && !output_lost) {
      // What the last screen added, a fatal report, say; the question's
      // line, if the input ended there, is ended first.
      if (mid_line) write_out("\n");
      write_out(transcript.at_wait(rows_of(screen), PlainPrompt{}, take_scrolls()));
    } else if (mid_line && !output_lost) {
      write_out("\n");
    }
    give_back_modes();
  }

  void take_modes() {
    if (found_modes) tcsetattr(streams.input, TCSANOW, &run_modes);
  }
  void give_back_modes() {
    if (found_modes) tcsetattr(streams.input, TCSANOW, &*found_modes);
  }

  void stop_if_terminated() const {
    if (termination_requested()) throw Shutdown();
  }

  // A stop is taken here; lines have no size to follow a resize.
  void take_signals() {
    take_stop();
    if (take_continued()) ask_again = true;
    take_resize();
  }

  unsigned long take_scrolls() {
    const unsigned long moved = screen.scrolls() - scrolls_seen;
    scrolls_seen = screen.scrolls();
    return moved;
  }

  void write_out(std::string_view text) {
    while (!text.empty() && !output_lost) {
      const ssize_t written = ::write(streams.output, text.data(), text.size());
      if (written > 0) {
        text.remove_prefix(static_cast<std::size_t>(written));
        continue;
      }
      if (written < 0 && errno == EINTR) {
        if (termination_requested()) return;
        continue;
      }
      if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        pollfd output{streams.output, POLLOUT, 0};
        sleep_in_poll(&output, 1, nullptr);
        if (termination_requested()) return;
        continue;
      }
      output_lost = true;
    }
  }

  // Prints the text and notes whether it left a line open.
  void print(const std::string& text) {
    if (text.empty()) return;
    write_out(text);
    mid_line = text.back() != '\n';
  }

  // The next line of input as keys, without its line end. A last line
  // that has none still counts; after it, Shutdown.
  std::vector<Key> read_line() {
    std::vector<Key> line;
    while (true) {
      stop_if_terminated();
      take_signals();
      if (std::exchange(ask_again, false) && output_is_tty) print("\n" + asked);
      bool refused = false;  // the bell of a refused byte: lines ring none
      std::optional<Key> key;
      try {
        key = input.poll(refused);
      } catch (const Shutdown&) {
        if (line.empty()) throw;
        return line;
      }
      if (!key) {
        input.wait();
        continue;
      }
      if (*key == Key::character(chr::enter)) return line;
      if (line.size() < longest_line) line.push_back(*key);
    }
  }

  // The answer, where nothing else shows it after its prompt.
  void echo(const std::vector<Key>& line) {
    if (input_is_tty && output_is_tty) {
      mid_line = false;  // the terminal (or what drives it) showed the line and its end
      return;
    }
    print(plain_text(typed_codes(line)) + "\n");
  }

  void ask(const PlainPrompt& prompt) {
    asked = prompt.text;
    print(transcript.at_wait(rows_of(screen), prompt, take_scrolls()));
  }

  void ask_line() {
    const std::string offer = std::exchange(offered, {});
    const LineStart start = line_start(screen, offer.size());
    const std::string prompt_codes =
        screen.row_text(start.row).substr(0, static_cast<std::size_t>(start.columns));
    PlainPrompt prompt{start.row, plain_text(prompt_codes)};
    if (!offer.empty()) {
      if (!prompt.text.empty() && prompt.text.back() != ' ') prompt.text += ' ';
      prompt.text += '[' + plain_text(offer) + "] ";
    }
    ask(prompt);
    std::vector<Key> line = read_line();
    echo(line);
    note_line_seen(start, line.empty() ? offer : typed_codes(line), offer.size());
    keys.assign(line.begin(), line.end());
    keys.push_back(Key::character(chr::enter));
  }

  // The rows of the line as the reader saw them typed after the prompt, so
  // that the screen that shows the same is not printed again: the line from
  // its start, wrapping on, over what it offered.
  void note_line_seen(const LineStart& start, const std::string& shown, std::size_t offer_length) {
    const std::size_t drawn = std::max(shown.size(), offer_length);
    const int last_cell = std::min(start.cell + static_cast<int>(drawn), cells) - 1;
    const int last_row = std::max(last_cell / Screen::columns + 1, start.row);
    std::string codes;
    for (int row = start.row; row <= last_row; ++row) codes += screen.row_text(row);
    const auto from = static_cast<std::size_t>(start.cell - (start.row - 1) * Screen::columns);
    for (std::size_t i = 0; i < drawn && from + i < codes.size(); ++i)
      codes[from + i] = i < shown.size() ? shown[i] : ' ';
    for (int row = start.row; row <= last_row; ++row) {
      const auto at = static_cast<std::size_t>((row - start.row) * Screen::columns);
      transcript.seen(row, without_end_blanks(plain_text(codes.substr(at, Screen::columns))));
    }
  }

  void ask_key() {
    const int row = screen.seen_cursor_row();
    const std::string question = plain_row(screen, row);
    const KeyQuestion takes = key_question(question);
    std::string text = question;
    if (!takes.keys.empty()) text += (text.empty() ? "" : " ") + takes.keys;
    if (!text.empty()) text += ' ';
    ask(PlainPrompt{row, text});
    const std::vector<Key> line = read_line();
    echo(line);
    keys.push_back(line.empty() ? takes.empty_line : line.front());
  }
};

bool terminal_shows_lines_only() {
  return shows_lines_only(environment_of_process());
}

PlainBackend::PlainBackend(PlainStreams streams) : state_(std::make_unique<State>(streams)) {}

PlainBackend::~PlainBackend() = default;

void PlainBackend::present(const Screen& screen) {
  state_->take_signals();
  state_->screen = screen;
}

std::optional<Key> PlainBackend::poll_key() {
  state_->stop_if_terminated();
  state_->take_signals();
  if (state_->keys.empty()) return std::nullopt;
  const Key key = state_->keys.front();
  state_->keys.pop_front();
  return key;
}

void PlainBackend::wait_for_input() {
  State& state = *state_;
  state.stop_if_terminated();
  state.take_signals();
  if (!state.keys.empty()) return;
  if (state.output_lost) throw Shutdown();
  if (state.screen.cursor_shape() == CursorShape::hidden) {
    state.ask_key();
  } else {
    state.ask_line();
  }
}

void PlainBackend::pause(std::chrono::milliseconds) {
  state_->stop_if_terminated();
  state_->take_signals();
}

// Lines typed ahead at a terminal are thrown away with the keys; those of a
// pipe or a file are the script's next answers and stay.
void PlainBackend::discard_keys() {
  state_->keys.clear();
  if (state_->input_is_tty) state_->input.discard();
}

bool PlainBackend::interactive() const {
  return state_->input_is_tty && state_->output_is_tty;
}

void PlainBackend::begin_line_input(std::string_view offered) {
  state_->offered = std::string(offered);
}

}  // namespace console
