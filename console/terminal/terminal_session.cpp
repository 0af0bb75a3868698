// The terminal's start and its undo, step by step, and what its description
// (terminfo) says, read once at the start; what that and the environment
// mean for this terminal is the quirks' to say.
//
// Choices made here:
// - A terminal that cannot be used (TERM unset or unknown, or a type that
//   cannot place the cursor) makes the start throw TerminalUnusable; a start
//   that runs out of memory throws std::bad_alloc. Either leaves the terminal
//   as it was.
// - Input is 8-bit clean (for UTF-8) but 8-bit meta is never turned on: with
//   it, xterm sends Alt+A as the character U+00E1. Terminals of xterm's kind
//   are asked to send Alt as an Esc prefix instead, their own setting kept
//   and given back at the end.
// - The keypad stays in its normal mode. In application mode urxvt sends the
//   same bytes for keypad Home (Num Lock off) as xterm does for keypad 7.
// - One session at a time: there is one terminal.
#include "terminal_session.h"

#include <langinfo.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cwchar>
#include <new>
#include <string_view>

#include "console/ncurses_backend.h"
#include "process/start_up_memory.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

// DECRQSS for DECSCUSR (the cursor's style), then the primary device
// attributes, which every terminal answers: once that answer is in, any
// answer to the first has come before it.
constexpr std::string_view cursor_style_question = "\033P$q q\033\\\033[c";

// xterm's metaSendsEscape, saved first and restored at the end (XTSAVE,
// XTRESTORE), so that the user's own setting comes back.
constexpr std::string_view alt_sends_escape = "\033[?1036s\033[?1036h";
constexpr std::string_view alt_as_it_was = "\033[?1036r";

bool is_utf8(const char* codeset) {
  return codeset != nullptr &&
         (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

bool has_string(const char* capability) {
  return capability != nullptr && capability != reinterpret_cast<char*>(-1);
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

std::string capability_text(const char* name) {
  const char* text = tigetstr(name);
  return has_string(text) ? without_padding(text) : std::string();
}

// What the description of the terminal ncurses has set up says.
TerminalDescription description_of_terminal() {
  TerminalDescription description;
  const char* shape = tigetstr("Ss");
  if (has_string(shape)) {
    description.underline = without_padding(tiparm(shape, underline_shape));
    description.block = without_padding(tiparm(shape, block_shape));
  }
  description.shape_reset = capability_text("Se");
  description.cursor_normal = capability_text("cnorm");
  description.cursor_invisible = capability_text("civis");
  description.cursor_very_visible = capability_text("cvvis");
  description.meta_mode = capability_text("smm");
  description.colours = has_colors() ? tigetnum("colors") : 0;
  for (const KeyCapability& row : key_capabilities()) {
    std::string text = capability_text(row.name);
    if (!text.empty()) description.keys.push_back({std::move(text), row.key});
  }
  return description;
}

// Bytes that arrive with the eighth bit are characters (UTF-8 or the locale's
// set), whatever the line discipline was set to strip.
void take_eight_bit_input() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
  modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

}  // namespace

void write_to_terminal(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a terminal gone: nothing more to show anyway
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

TerminalSession::TerminalSession(const TerminalEnvironment& environment) {
  start(environment);
}

TerminalSession::~TerminalSession() {
  give_back();
  delete_screen();
}

void TerminalSession::start(const TerminalEnvironment& environment) {
  // The backend's own promise to whoever makes one (the entry point asks the
  // same first, so that it can answer without a throw): at such limits
  // ncurses would end the process itself, with the terminal left raw.
  if (!has_room_to_start()) throw std::bad_alloc();
  std::setlocale(LC_ALL, "");
  utf8_ = is_utf8(nl_langinfo(CODESET));
  input_is_tty_ = isatty(STDIN_FILENO) == 1;
  output_is_tty_ = isatty(STDOUT_FILENO) == 1;
  const std::string type(environment.term());
  errno = 0;
  terminal_ = newterm(type.empty() ? nullptr : type.c_str(), stdout, stdin);
  if (terminal_ == nullptr) {
    // ncurses says only "no"; what it ran out of, it says through errno.
    if (errno == ENOMEM) throw std::bad_alloc();
    refuse_terminal(type);
  }
  if (!has_string(tigetstr("cup"))) refuse_terminal(type);
  try {
    // raw: Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z arrive as keys; nonl: Enter is 13.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // ncurses reads no input here; without this it would still look for some
    // during a refresh, and stop halfway when a key is waiting.
    typeahead(-1);
    if (input_is_tty_) {
      take_eight_bit_input();
      def_prog_mode();
    }
    quirks_ = quirks_of(environment, description_of_terminal());
    add_steps();
    take_steps();
  } catch (...) {
    // A start that runs out of memory leaves the terminal as it was.
    endwin();
    delete_screen();
    throw;
  }
}

// The steps beyond ncurses' own screen and modes, which endwin gives back
// and the next refresh takes again.
void TerminalSession::add_steps() {
  steps_.push_back(Step{
      [] {
        reset_prog_mode();
        clearok(curscr, TRUE);
        doupdate();
      },
      [] { endwin(); },
      capability_text("sgr0") + capability_text("rmcup"),
  });
  const std::string keypad_normal = capability_text("rmkx");
  steps_.push_back(
      Step{[keypad_normal] { write_to_terminal(keypad_normal); }, [] {}, keypad_normal});
  if (quirks_.alt_as_escape_prefix)
    steps_.push_back(Step{[] { write_to_terminal(alt_sends_escape); },
                          [] { write_to_terminal(alt_as_it_was); }, std::string(alt_as_it_was)});
  // The cursor is shown and hidden here and by the presenter, never by
  // ncurses (curs_set), whose cnorm may change the user's blink.
  cursor_step_ = steps_.size();
  steps_.push_back(Step{[this] { write_to_terminal(quirks_.cursor_visibility.hide); },
                        [this] { write_to_terminal(users_cursor()); }, users_cursor()});
}

std::string TerminalSession::users_cursor() const {
  return quirks_.cursor_visibility.show + quirks_.cursor_shapes.own;
}

bool TerminalSession::ask_cursor_style() const {
  if (!quirks_.asks_cursor_style || !input_is_tty_ || !output_is_tty_) return false;
  write_to_terminal(cursor_style_question);
  return true;
}

void TerminalSession::keep_users_cursor(int style) {
  quirks_.cursor_shapes.own = decscusr(style);
  steps_[cursor_step_].reset = users_cursor();
}

// The first step, ncurses' screen, was taken by newterm.
void TerminalSession::take_steps() {
  for (std::size_t i = 1; i < steps_.size(); ++i) steps_[i].take();
}

void TerminalSession::give_back() {
  if (terminal_ == nullptr || given_back_) return;
  given_back_ = true;
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) step->give_back();
}

void TerminalSession::take_again() {
  if (terminal_ == nullptr) return;
  if (!given_back_) {
    // Stopped without a word (SIGSTOP): the shell may have given the
    // terminal its own cooked modes, and written over the screen.
    reset_prog_mode();
    clearok(curscr, TRUE);
    return;
  }
  given_back_ = false;
  for (const Step& step : steps_) step.take();
}

void TerminalSession::delete_screen() {
  if (terminal_ == nullptr) return;
  delscreen(terminal_);
  terminal_ = nullptr;
}

void TerminalSession::refuse_terminal(std::string_view type) {
  endwin();
  delete_screen();
  if (type.empty()) throw TerminalUnusable("cannot use this terminal: TERM is not set");
  throw TerminalUnusable("cannot use this terminal (TERM=" + std::string(type) +
                         "): its type is unknown or it cannot place the cursor");
}

// The key strings and needs of the terminal, its character set and where
// the keys come from.
KeyDecoderSetup TerminalSession::key_setup() const {
  KeyDecoderSetup setup;
  setup.sequences = quirks_.keys;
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
  setup.line_feed_is_enter = quirks_.line_feed_is_enter;
  setup.escape_delay = quirks_.escape_delay;
  return setup;
}

std::string TerminalSession::crash_reset() const {
  std::string reset;
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) reset += step->reset;
  return reset;
}

}  // namespace console
