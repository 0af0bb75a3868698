// The real terminal through ncursesw: its start and restore, and the
// presenter that draws the screen model in code page 437 glyphs and the PC
// colours with the cursor's shape. Keys are read with read(2) and handed to
// the KeyDecoder (key_decoder.h); the signals are TerminalSignals'
// (terminal_signals.h). The only file that includes <curses.h>, which is used
// for output only: no KEY_* code or ncurses type leaves it.
//
// Choices made here:
// - A terminal that cannot be used (TERM unset or unknown, or a type that
//   cannot place the cursor) makes the constructor throw TerminalUnusable,
//   before the program has run; a start that runs out of memory throws
//   std::bad_alloc. Either leaves the terminal as it was.
// - In a locale that is not UTF-8 the glyphs are shown as ASCII stand-ins
//   (lines as - = | +, accented letters as their base letter), and typed bytes
//   are taken as characters of the locale's own single-byte character set.
// - A terminal smaller than 80 x 25 shows a notice instead of the screen and
//   throws typed keys away; once it is large enough the last screen returns.
// - One NcursesBackend at a time: there is one terminal.
#include "console/ncurses_backend.h"

#include <errno.h>
#include <langinfo.h>
#include <poll.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "cp437.h"
#include "key_decoder.h"
#include "start_up_memory.h"
#include "terminal_signals.h"

// cchar_t, setcchar and the wide-character output belong to the
// wide-character interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

using Clock = KeyDecoder::Clock;

// A lone Esc counts as a key once this many milliseconds pass without the rest
// of a sequence; the user's ESCDELAY, when set, wins.
constexpr std::chrono::milliseconds default_escape_delay{25};

// Reads one poll_key may make before it gives up on bytes it cannot use and
// says "nothing yet" (remembering that more may be waiting).
constexpr int reads_per_poll = 64;
constexpr std::size_t read_size = 256;

// DECSCUSR shapes, for terminals whose description has Ss: the line
// editor's thin underline and (no terminal has a half-height one) block.
constexpr int underline_shape = 4;
constexpr int block_shape = 2;

bool is_utf8(const char* codeset) {
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

bool has_string(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
}

// Writes straight to the terminal, after ncurses has sent all it holds (every
// ncurses call used here flushes its output before it returns).
void send(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal gone: nothing more to show anyway
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string capability_text(const char* name) {
  const char* text = tigetstr(name);
  return has_string(text) ? std::string(text) : std::string();
}

// A terminfo string without its padding ("$<5>"), which only tputs understands.
std::string without_padding(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "$<") == 0) {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

std::chrono::milliseconds escape_delay() {
  const char* setting = std::getenv("ESCDELAY");
  if (setting == nullptr || *setting == '\0') return default_escape_delay;
  char* end = nullptr;
  const long milliseconds = std::strtol(setting, &end, 10);
  if (*end != '\0' || milliseconds < 0 || milliseconds > 10'000) return default_escape_delay;
  return std::chrono::milliseconds(milliseconds);
}

// How one attribute is drawn: video attributes and a colour pair (0: none).
struct Look {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

}  // namespace

struct NcursesBackend::State {
 public:
  void start();
  void stop();

  void present(const Screen& screen);
  std::optional<Key> poll_key();
  void wait_for_input();
  void pause(std::chrono::milliseconds duration);
  void discard_keys();
  bool interactive() const { return input_is_tty_ && output_is_tty_; }

 private:
  void take_over();
  void give_back();
  [[noreturn]] void refuse_terminal();
  void set_up_colors();
  void set_up_cursor_shapes();
  KeyDecoderSetup key_setup() const;
  void choose_glyphs();
  std::string crash_reset() const;

  bool take_signals();
  void resume();
  void update_size();
  void refresh_view();
  void draw();
  void show_notice();
  void show_cursor(CursorShape shape);
  Look look_of(Attribute attribute);
  short pair_for(int foreground, int background);

  void stop_if_terminated() const;
  bool read_input();
  std::optional<Key> next_key(bool& refused);

  SCREEN* terminal_ = nullptr;
  bool utf8_ = false;
  bool input_is_tty_ = false;
  bool output_is_tty_ = false;
  std::optional<TerminalSignals> signals_;

  std::array<wchar_t, 256> glyphs_{};
  int color_count_ = 0;  // 0 (none), 8 (brights drawn bold) or 16
  std::array<short, 16 * 8>
      pairs_{};  // by foreground * 8 + background; 0 not yet made, -1 none left
  short next_pair_ = 1;

  // Ss and Se, where the description has them: the shapes and the
  // terminal's own shape. Empty: visibility alone (cnorm and cvvis).
  std::string underline_cursor_;
  std::string block_cursor_;
  std::string own_cursor_;
  std::optional<CursorShape> shown_cursor_;  // nothing yet
  bool cursor_unknown_ = false;              // after a stop: send it all again

  Screen shown_;
  unsigned long bells_seen_ = 0;
  bool too_small_ = false;

  std::optional<KeyDecoder> decoder_;
  bool more_waiting_ = false;  // the last poll stopped before it had read everything
  bool input_ended_ = false;
};

void NcursesBackend::State::start() {
  if (!has_room_to_start()) throw std::bad_alloc();
  std::setlocale(LC_ALL, "");
  utf8_ = is_utf8(nl_langinfo(CODESET));
  input_is_tty_ = isatty(STDIN_FILENO) == 1;
  output_is_tty_ = isatty(STDOUT_FILENO) == 1;
  // Caught before newterm, so that ncurses leaves these signals to us: a
  // termination must unwind the program, and a resize is handled here.
  signals_.emplace();

  errno = 0;
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) {
    // ncurses says only "no"; what it ran out of, it says through errno.
    if (errno == ENOMEM) {
      signals_.reset();
      throw std::bad_alloc();
    }
    refuse_terminal();
  }
  try {
    take_over();
  } catch (...) {
    give_back();  // a start that runs out of memory leaves the terminal as it was
    throw;
  }
}

void NcursesBackend::State::take_over() {
  if (!has_string(tigetstr("cup"))) refuse_terminal();
  // raw: Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z arrive as keys; nonl: Enter is 13.
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  // Keypad transmit: the keys send the strings that the description lists.
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // ncurses reads no input here; without this it would still look for some
  // during a refresh, and stop halfway when a key is waiting.
  typeahead(-1);
  set_up_cursor_shapes();
  show_cursor(CursorShape::hidden);
  set_up_colors();
  decoder_.emplace(key_setup());
  choose_glyphs();
  signals_->catch_crashes(crash_reset());
  update_size();
  refresh_view();
}

void NcursesBackend::State::stop() {
  if (terminal_ == nullptr) return;
  curs_set(1);
  send(own_cursor_);
  give_back();
}

void NcursesBackend::State::give_back() {
  if (terminal_ != nullptr) {
    endwin();
    delscreen(terminal_);
    terminal_ = nullptr;
  }
  signals_.reset();
}

void NcursesBackend::State::refuse_terminal() {
  give_back();
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0')
    throw TerminalUnusable("cannot use this terminal: TERM is not set");
  throw TerminalUnusable(std::string("cannot use this terminal (TERM=") + type +
                         "): its type is unknown or it cannot place the cursor");
}

void NcursesBackend::State::set_up_colors() {
  if (!has_colors() || start_color() == ERR) return;
  color_count_ = COLORS >= 16 ? 16 : 8;
}

void NcursesBackend::State::set_up_cursor_shapes() {
  const char* shape = tigetstr("Ss");
  const char* own = tigetstr("Se");
  if (!has_string(shape) || !has_string(own)) return;
  underline_cursor_ = without_padding(tiparm(shape, underline_shape));
  block_cursor_ = without_padding(tiparm(shape, block_shape));
  own_cursor_ = without_padding(own);
}

// The key strings of the terminal's description, its character set and
// where the keys come from.
KeyDecoderSetup NcursesBackend::State::key_setup() const {
  KeyDecoderSetup setup;
  for (const KeyCapability& row : key_capabilities()) {
    std::string text = capability_text(row.name);
    if (!text.empty()) setup.sequences.push_back({std::move(text), row.key});
  }
  setup.utf8 = utf8_;
  if (!utf8_) {
    // Latin-1 bytes are their own Unicode values; other sets differ.
    for (int byte = 0x80; byte <= 0xff; ++byte) {
      const wint_t character = btowc(byte);
      setup.high_bytes[static_cast<std::size_t>(byte - 0x80)] =
          character == WEOF ? 0 : static_cast<char32_t>(character);
    }
  }
  setup.from_terminal = input_is_tty_;
  setup.escape_delay = escape_delay();
  return setup;
}

void NcursesBackend::State::choose_glyphs() {
  for (std::size_t code = 0; code < glyphs_.size(); ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    glyphs_[code] = static_cast<wchar_t>(cp437_to_ascii(c));
    // 0 and 255 are blanks: a plain space shows the same on every terminal.
    if (!utf8_ || c == 0 || c == 255) continue;
    const auto glyph = static_cast<wchar_t>(cp437_to_unicode(c));
    // A glyph that the C library counts wider than one cell would push the
    // rest of its row to the right.
    if (wcwidth(glyph) == 1) glyphs_[code] = glyph;
  }
}

// What the crash restore writes: the terminal's own sequences for normal
// colours, the normal cursor and its own shape, the cursor keys' normal mode
// and the screen that was there before us.
std::string NcursesBackend::State::crash_reset() const {
  std::string reset;
  for (const char* name : {"sgr0", "cnorm"}) reset += without_padding(capability_text(name));
  reset += own_cursor_;
  for (const char* name : {"rmkx", "rmcup"}) reset += without_padding(capability_text(name));
  return reset;
}

// Acts on a resize or a continue that was signalled; true when the screen
// must then be drawn again.
bool NcursesBackend::State::take_signals() {
  bool redraw = false;
  if (take_continued()) {
    resume();
    redraw = true;
  }
  if (resize_pending()) {
    update_size();
    redraw = true;
  }
  return redraw;
}

// After a stop (kill -STOP, then fg) the shell may have given the terminal
// its own cooked modes, and written over the screen.
void NcursesBackend::State::resume() {
  reset_prog_mode();  // the raw modes, and keypad transmit again
  shown_cursor_.reset();
  cursor_unknown_ = true;
  clearok(curscr, TRUE);
}

// Takes the terminal's size after a resize (or at the start). Output that is
// not a terminal has no size; it gets at least the 80 x 25 the screen needs.
void NcursesBackend::State::update_size() {
  take_resize();
  if (!output_is_tty_) {
    if (LINES < Screen::rows || COLS < Screen::columns)
      resize_term(std::max(LINES, Screen::rows), std::max(COLS, Screen::columns));
  } else if (winsize size{};
             ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
    // The terminal may have reflowed or dropped what it showed.
    clearok(curscr, TRUE);
  }
  too_small_ = LINES < Screen::rows || COLS < Screen::columns;
}

void NcursesBackend::State::refresh_view() {
  if (too_small_) {
    show_notice();
  } else {
    draw();
  }
}

void NcursesBackend::State::draw() {
  // Erased first for the part of a larger terminal that the screen does not
  // cover; ncurses sends only what differs from what the terminal shows.
  werase(stdscr);
  std::array<cchar_t, Screen::columns> row_cells{};
  for (int row = 1; row <= Screen::rows; ++row) {
    for (int column = 1; column <= Screen::columns; ++column) {
      const Cell& cell = shown_.cell(row, column);
      const Look look = look_of(cell.attribute);
      const wchar_t text[2] = {glyphs_[cell.code], L'\0'};
      setcchar(&row_cells[static_cast<std::size_t>(column - 1)], text, look.attributes, look.pair,
               nullptr);
    }
    mvwadd_wchnstr(stdscr, row - 1, 0, row_cells.data(), Screen::columns);
  }
  wmove(stdscr, shown_.cursor_row() - 1, shown_.visible_cursor_column() - 1);
  // Hidden before the cells change, shown once they have.
  const CursorShape shape = shown_.cursor_shape();
  if (shape == CursorShape::hidden) show_cursor(shape);
  wrefresh(stdscr);
  show_cursor(shape);
}

void NcursesBackend::State::show_notice() {
  werase(stdscr);
  const std::string notice = "Please make this terminal at least 80 columns by 25 rows (now " +
                             std::to_string(COLS) + "x" + std::to_string(LINES) + ").";
  mvwaddstr(stdscr, 0, 0, notice.c_str());
  show_cursor(CursorShape::hidden);
  wrefresh(stdscr);
}

void NcursesBackend::State::show_cursor(CursorShape shape) {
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
  if (!underline_cursor_.empty()) {
    // Shown in the terminal's normal way, then given its shape.
    curs_set(1);
    send(shape == CursorShape::block ? block_cursor_ : underline_cursor_);
    return;
  }
  // No shapes: the insert mode's block is the "very visible" cursor (a block
  // on the Linux console). Many terminals' "very visible" sequence only
  // changes a cursor already shown (screen and tmux: no \E[?25h in it), so
  // the cursor is shown first.
  curs_set(1);
  if (shape == CursorShape::block && curs_set(2) == ERR) curs_set(1);
}

Look NcursesBackend::State::look_of(Attribute attribute) {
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
  // No colours, or no pair left for this one: light on dark, and reversed
  // where the background is not black.
  if (attribute.background != 0) look.attributes |= A_REVERSE;
  if (attribute.foreground >= 8) look.attributes |= A_BOLD;
  return look;
}

short NcursesBackend::State::pair_for(int foreground, int background) {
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

void NcursesBackend::State::present(const Screen& screen) {
  shown_ = screen;
  take_signals();
  refresh_view();
  if (screen.bells() > bells_seen_) beep();
  bells_seen_ = screen.bells();
}

void NcursesBackend::State::stop_if_terminated() const {
  if (termination_requested()) throw Shutdown();
}

std::optional<Key> NcursesBackend::State::poll_key() {
  stop_if_terminated();
  if (take_signals()) refresh_view();
  bool refused = false;
  std::optional<Key> key = next_key(refused);
  for (int reads = 0; !key; ++reads) {
    if (reads == reads_per_poll) {
      more_waiting_ = true;
      break;
    }
    if (!read_input()) {
      // Nothing more has come: an Esc whose delay is over is a key now.
      more_waiting_ = false;
      decoder_->idle(Clock::now());
      key = next_key(refused);
      if (!key && input_ended_) throw Shutdown();
      break;
    }
    key = next_key(refused);
  }
  // One bell for all the bytes refused at once: a burst of mouse reports
  // would otherwise ring for each.
  if (refused) beep();
  return key;
}

// The next key decoded, passing over refusals (noted for the bell) and,
// while the terminal is too small for the user to see what they would do,
// keys too.
std::optional<Key> NcursesBackend::State::next_key(bool& refused) {
  while (const std::optional<Decoded> decoded = decoder_->next()) {
    if (too_small_) continue;
    if (decoded->refused) {
      refused = true;
      continue;
    }
    return decoded->key;
  }
  return std::nullopt;
}

// Hands what the terminal has sent to the decoder, without waiting; false
// when nothing came. The end of a pipe or a file, or a terminal gone away,
// ends the input: what is decoded still comes out, then the program ends.
bool NcursesBackend::State::read_input() {
  if (input_ended_) return false;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return false;  // nothing there, or a signal (seen next time)
  if ((input.revents & POLLNVAL) != 0) throw Shutdown();
  std::array<std::uint8_t, read_size> bytes{};
  const ssize_t count = ::read(STDIN_FILENO, bytes.data(), bytes.size());
  if (count > 0) {
    decoder_->feed(std::span(bytes.data(), static_cast<std::size_t>(count)), Clock::now());
    return true;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  input_ended_ = true;
  decoder_->finish();
  return true;
}

void NcursesBackend::State::wait_for_input() {
  stop_if_terminated();
  if (take_signals()) {
    refresh_view();
    return;
  }
  if (more_waiting_ || decoder_->has_output()) return;
  // An unfinished sequence is taken as it stands when its delay is over.
  timespec timeout{};
  const std::optional<Clock::time_point> deadline = decoder_->deadline();
  if (deadline) {
    const auto left =
        std::max(std::chrono::ceil<std::chrono::nanoseconds>(*deadline - Clock::now()),
                 std::chrono::nanoseconds(0));
    timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (sleep_in_poll(&input, 1, deadline ? &timeout : nullptr) < 0 && errno != EINTR)
    throw Shutdown();
  stop_if_terminated();
}

void NcursesBackend::State::pause(std::chrono::milliseconds duration) {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + duration;
  while (true) {
    stop_if_terminated();
    if (take_signals()) refresh_view();
    const auto left = std::chrono::ceil<std::chrono::nanoseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return;
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                           static_cast<long>(left.count() % 1'000'000'000)};
    // Keys stay unread; only a terminal's hang-up (reported even for no
    // events) ends the pause early. A pipe's end waits until its keys are read.
    pollfd input{STDIN_FILENO, 0, 0};
    const nfds_t watched = input_is_tty_ ? 1 : 0;
    if (sleep_in_poll(&input, watched, &timeout) > 0 &&
        (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      throw Shutdown();
  }
}

void NcursesBackend::State::discard_keys() {
  if (input_is_tty_) tcflush(STDIN_FILENO, TCIFLUSH);
  decoder_->reset();
  more_waiting_ = false;
}

NcursesBackend::NcursesBackend() : state_(std::make_unique<State>()) {
  state_->start();
}

NcursesBackend::~NcursesBackend() {
  state_->stop();
}

void NcursesBackend::present(const Screen& screen) {
  state_->present(screen);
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
  state_->discard_keys();
}

bool NcursesBackend::interactive() const {
  return state_->interactive();
}

}  // namespace console
