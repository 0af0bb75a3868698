// The real terminal through ncursesw: the screen model drawn in code page 437
// glyphs and the PC colours, terminal keys decoded into Keys, waits that sleep
// in the kernel, and the terminal put back on every way out. This is the only
// file that includes <curses.h>; no KEY_* code or ncurses type leaves it.
//
// Choices made here:
// - A terminal that cannot be used (TERM unset or unknown, or a type that
//   cannot place the cursor) ends the process in the constructor, before the
//   program has run: one line on stderr, exit status 0.
// - In a locale that is not UTF-8 the glyphs are shown as ASCII stand-ins
//   (lines as - = | +, accented letters as their base letter), and typed bytes
//   are taken as characters of the locale's own single-byte character set.
// - A terminal smaller than 80 x 25 shows a notice instead of the screen and
//   throws typed keys away; once it is large enough the last screen returns.
// - The signals are TerminalSignals' (terminal_signals.h); this file gives
//   it the reset string for a crash. One NcursesBackend at a time: there is
//   one terminal.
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
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "cp437.h"
#include "terminal_signals.h"

// cchar_t, setcchar and get_wch belong to the wide-character interface.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace console {
namespace {

// A lone Esc counts as a key once this many milliseconds pass without the rest
// of a sequence; the user's ESCDELAY, when set, wins.
constexpr int escape_delay_ms = 25;

// Reads one poll_key may make before it gives up on keys it cannot use and
// says "nothing yet" (remembering that more may be waiting).
constexpr int reads_per_poll = 64;

// Key codes we give to sequences that we teach ncurses ourselves: above the
// codes ncurses hands out for extended capabilities, below its 16-bit limit.
constexpr int first_private_key_code = 0x4000;

struct KeyCodeKey {
  int code;
  Key key;
};

// Keys of the terminal description, by their ncurses codes. The VT220 Find
// and Select keys sit where Home and End sit on a PC.
constexpr KeyCodeKey described_keys[] = {
    {KEY_HOME, Key::scan(scan::home)},
    {KEY_FIND, Key::scan(scan::home)},
    {KEY_UP, Key::scan(scan::up)},
    {KEY_PPAGE, Key::scan(scan::page_up)},
    {KEY_LEFT, Key::scan(scan::left)},
    {KEY_RIGHT, Key::scan(scan::right)},
    {KEY_END, Key::scan(scan::end)},
    {KEY_SELECT, Key::scan(scan::end)},
    {KEY_DOWN, Key::scan(scan::down)},
    {KEY_NPAGE, Key::scan(scan::page_down)},
    {KEY_IC, Key::scan(scan::insert)},
    {KEY_DC, Key::scan(scan::del)},
    {KEY_F(11), Key::scan(scan::f11)},
    {KEY_F(12), Key::scan(scan::f12)},
    {KEY_BTAB, Key::scan(15)},  // Shift+Tab
    {KEY_BACKSPACE, Key::character(chr::backspace)},
    {KEY_ENTER, Key::character(chr::enter)},
    // The numeric keypad: in the application mode that keypad(TRUE) switches
    // on, its digit keys send sequences of their own (with Num Lock off they
    // send the cursor keys' sequences instead), so these are the digits.
    {KEY_A1, Key::character('7')},
    {KEY_A3, Key::character('9')},
    {KEY_B2, Key::character('5')},
    {KEY_C1, Key::character('1')},
    {KEY_C3, Key::character('3')},
};

struct CapabilityKey {
  const char* capability;
  Key key;
};

// Extended capabilities that only some terminal descriptions carry: Ctrl with
// the cursor keys, and the rest of the numeric keypad.
constexpr CapabilityKey extended_keys[] = {
    {"kLFT5", Key::scan(scan::ctrl_left)},
    {"kRIT5", Key::scan(scan::ctrl_right)},
    {"kEND5", Key::scan(scan::ctrl_end)},
    {"kHOM5", Key::scan(scan::ctrl_home)},
    {"kNXT5", Key::scan(scan::ctrl_page_down)},
    {"kPRV5", Key::scan(scan::ctrl_page_up)},
    {"ka2", Key::character('8')},
    {"kb1", Key::character('4')},
    {"kb3", Key::character('6')},
    {"kc2", Key::character('2')},
    {"kpZRO", Key::character('0')},
    {"kpDOT", Key::character('.')},
    {"kpADD", Key::character('+')},
    {"kpSUB", Key::character('-')},
    {"kpMUL", Key::character('*')},
    {"kpDIV", Key::character('/')},
    {"kpCMA", Key::character(',')},
};

struct SequenceKey {
  const char* sequence;
  Key key;
};

// What xterm, tmux, VT220, rxvt and Linux console terminals send. They are
// taught to ncurses only where the terminal description does not know them,
// so that the keys work even under a TERM that describes the terminal only
// roughly (TERM=screen inside tmux has no Ctrl+cursor keys at all).
constexpr SequenceKey common_sequences[] = {
    {"\033[1;5D", Key::scan(scan::ctrl_left)},
    {"\033[1;5C", Key::scan(scan::ctrl_right)},
    {"\033[1;5F", Key::scan(scan::ctrl_end)},
    {"\033[1;5H", Key::scan(scan::ctrl_home)},
    {"\033[6;5~", Key::scan(scan::ctrl_page_down)},
    {"\033[5;5~", Key::scan(scan::ctrl_page_up)},
    {"\033Od", Key::scan(scan::ctrl_left)},
    {"\033Oc", Key::scan(scan::ctrl_right)},
    {"\033[8^", Key::scan(scan::ctrl_end)},
    {"\033[7^", Key::scan(scan::ctrl_home)},
    {"\033[6^", Key::scan(scan::ctrl_page_down)},
    {"\033[5^", Key::scan(scan::ctrl_page_up)},
    {"\033[A", Key::scan(scan::up)},
    {"\033OA", Key::scan(scan::up)},
    {"\033[B", Key::scan(scan::down)},
    {"\033OB", Key::scan(scan::down)},
    {"\033[C", Key::scan(scan::right)},
    {"\033OC", Key::scan(scan::right)},
    {"\033[D", Key::scan(scan::left)},
    {"\033OD", Key::scan(scan::left)},
    {"\033[H", Key::scan(scan::home)},
    {"\033OH", Key::scan(scan::home)},
    {"\033[1~", Key::scan(scan::home)},
    {"\033[7~", Key::scan(scan::home)},
    {"\033[F", Key::scan(scan::end)},
    {"\033OF", Key::scan(scan::end)},
    {"\033[4~", Key::scan(scan::end)},
    {"\033[8~", Key::scan(scan::end)},
    {"\033[2~", Key::scan(scan::insert)},
    {"\033[3~", Key::scan(scan::del)},
    {"\033[5~", Key::scan(scan::page_up)},
    {"\033[6~", Key::scan(scan::page_down)},
    {"\033OP", Key::scan(scan::f1)},
    {"\033[11~", Key::scan(scan::f1)},
    {"\033OQ", Key::scan(scan::f1 + 1)},
    {"\033[12~", Key::scan(scan::f1 + 1)},
    {"\033OR", Key::scan(scan::f1 + 2)},
    {"\033[13~", Key::scan(scan::f1 + 2)},
    {"\033OS", Key::scan(scan::f1 + 3)},
    {"\033[14~", Key::scan(scan::f1 + 3)},
    {"\033[[A", Key::scan(scan::f1)},
    {"\033[[B", Key::scan(scan::f1 + 1)},
    {"\033[[C", Key::scan(scan::f1 + 2)},
    {"\033[[D", Key::scan(scan::f1 + 3)},
    {"\033[[E", Key::scan(scan::f1 + 4)},
    {"\033[15~", Key::scan(scan::f1 + 4)},
    {"\033[17~", Key::scan(scan::f1 + 5)},
    {"\033[18~", Key::scan(scan::f1 + 6)},
    {"\033[19~", Key::scan(scan::f1 + 7)},
    {"\033[20~", Key::scan(scan::f1 + 8)},
    {"\033[21~", Key::scan(scan::f10)},
    {"\033[23~", Key::scan(scan::f11)},
    {"\033[24~", Key::scan(scan::f12)},
};

// The numeric keypad in application mode sends Esc O and one of these, for
// terminal descriptions that do not list them; the keypad Enter is Esc O M.
constexpr std::string_view keypad_finals = "pqrstuvwxyklmnojXM";
constexpr std::string_view keypad_characters = "0123456789+,-./*=\r";
static_assert(keypad_finals.size() == keypad_characters.size());

bool is_ascii_letter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(int c) {
  return c >= '0' && c <= '9';
}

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

// One read from ncurses: a key code of the terminal description, or a character.
struct Input {
  bool key_code = false;
  int value = 0;  // the key code, or the character in Unicode
};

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
  [[noreturn]] void refuse_terminal();
  void set_up_colors();
  void bind_keys();
  void choose_glyphs();
  std::string crash_reset() const;

  void update_size();
  void refresh_view();
  void draw();
  void show_notice();
  void show_cursor(CursorShape shape);
  Look look_of(Attribute attribute);
  short pair_for(int foreground, int background);

  void stop_if_terminated() const;
  std::optional<Input> read_input();
  std::optional<Key> decode(Input input);
  std::optional<Key> decode_key_code(int code);
  std::optional<Key> decode_character(int character);
  std::optional<Key> after_escape();
  void skip_control_sequence();
  void check_end_of_input();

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
  int cursor_visibility_ = -1;

  Screen shown_;
  unsigned long bells_seen_ = 0;
  bool too_small_ = false;

  std::unordered_map<int, Key> key_codes_;
  std::deque<Key> pending_;    // keys decoded ahead, handed out first
  bool more_waiting_ = false;  // ncurses may hold input that poll(2) cannot see
  bool after_carriage_return_ = false;
};

void NcursesBackend::State::start() {
  std::setlocale(LC_ALL, "");
  utf8_ = is_utf8(nl_langinfo(CODESET));
  input_is_tty_ = isatty(STDIN_FILENO) == 1;
  output_is_tty_ = isatty(STDOUT_FILENO) == 1;
  // Caught before newterm, so that ncurses leaves these signals to us: a
  // termination must unwind the program, and a resize is handled here.
  signals_.emplace();

  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr || !has_string(tigetstr("cup"))) refuse_terminal();
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escape_delay_ms);
  // raw: Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z arrive as keys; nonl: Enter is 13.
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // Without this, a refresh stops halfway when a key is waiting, and the rest
  // would only be drawn by a later refresh that may never come.
  typeahead(-1);
  show_cursor(CursorShape::hidden);
  set_up_colors();
  bind_keys();
  choose_glyphs();
  signals_->catch_crashes(crash_reset());
  update_size();
  refresh_view();
}

void NcursesBackend::State::stop() {
  if (terminal_ == nullptr) return;
  curs_set(1);
  endwin();
  delscreen(terminal_);
  terminal_ = nullptr;
  signals_.reset();
}

void NcursesBackend::State::refuse_terminal() {
  if (terminal_ != nullptr) {
    endwin();
    delscreen(terminal_);
    terminal_ = nullptr;
  }
  signals_.reset();
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    std::fprintf(stderr, "%s: cannot use this terminal: TERM is not set\n",
                 program_invocation_short_name);
  } else {
    std::fprintf(stderr,
                 "%s: cannot use this terminal (TERM=%s): its type is unknown or it cannot "
                 "place the cursor\n",
                 program_invocation_short_name, type);
  }
  std::exit(0);
}

void NcursesBackend::State::set_up_colors() {
  if (!has_colors() || start_color() == ERR) return;
  color_count_ = COLORS >= 16 ? 16 : 8;
}

void NcursesBackend::State::bind_keys() {
  for (int n = 0; n < 10; ++n) key_codes_[KEY_F(n + 1)] = Key::scan(scan::f1 + n);
  for (const auto& row : described_keys) key_codes_[row.code] = row.key;
  for (const auto& row : extended_keys) {
    const char* sequence = tigetstr(row.capability);
    if (!has_string(sequence)) continue;
    if (const int code = key_defined(sequence); code > 0) key_codes_[code] = row.key;
  }
  int next_code = first_private_key_code;
  for (const auto& row : common_sequences) {
    const int code = key_defined(row.sequence);
    if (code > 0) {
      key_codes_.try_emplace(code, row.key);  // what the description says comes first
    } else if (code == 0 && define_key(row.sequence, next_code) == OK) {
      key_codes_[next_code++] = row.key;
    }
    // code < 0: a prefix of a longer known sequence, or the other way round; leave it.
  }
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
// colours, the normal cursor, the cursor keys' normal mode and the screen
// that was there before us.
std::string NcursesBackend::State::crash_reset() const {
  std::string reset;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(name);
    if (has_string(text)) reset += without_padding(text);
  }
  return reset;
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
  show_cursor(shown_.cursor_shape());
  wrefresh(stdscr);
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
  int visibility = 0;
  switch (shape) {
    case CursorShape::hidden:
      visibility = 0;
      break;
    case CursorShape::underline:
      visibility = 1;
      break;
    case CursorShape::block:
      visibility = 2;  // "very visible": a block where the terminal has one
      break;
  }
  if (visibility == cursor_visibility_) return;
  // Many terminals' "very visible" sequence only changes a cursor already
  // shown (screen and tmux: no \E[?25h in it), so the cursor is shown first.
  if (visibility == 2 && cursor_visibility_ != 1) curs_set(1);
  if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
  cursor_visibility_ = visibility;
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
  if (resize_pending()) update_size();
  refresh_view();
  if (screen.bells() > bells_seen_) beep();
  bells_seen_ = screen.bells();
}

void NcursesBackend::State::stop_if_terminated() const {
  if (termination_requested()) throw Shutdown();
}

std::optional<Key> NcursesBackend::State::poll_key() {
  stop_if_terminated();
  if (resize_pending()) {
    update_size();
    refresh_view();
  }
  if (!pending_.empty()) {
    const Key key = pending_.front();
    pending_.pop_front();
    more_waiting_ = true;
    return key;
  }
  for (int reads = 0; reads < reads_per_poll; ++reads) {
    const std::optional<Input> input = read_input();
    if (!input) {
      more_waiting_ = false;
      check_end_of_input();
      return std::nullopt;
    }
    const std::optional<Key> key = decode(*input);
    if (too_small_) {  // the user cannot see what the keys would do
      pending_.clear();
      continue;
    }
    if (key) {
      // ncurses may already hold the next key, where poll(2) cannot see it.
      more_waiting_ = true;
      return key;
    }
  }
  more_waiting_ = true;
  return std::nullopt;
}

std::optional<Input> NcursesBackend::State::read_input() {
  if (utf8_) {
    wint_t character = 0;
    const int status = wget_wch(stdscr, &character);
    if (status == ERR) return std::nullopt;
    return Input{status == KEY_CODE_YES, static_cast<int>(character)};
  }
  const int code = wgetch(stdscr);
  if (code == ERR) return std::nullopt;
  if (code >= KEY_MIN) return Input{true, code};
  // A byte of the locale's single-byte character set (Latin-1 bytes are their
  // own Unicode values); one that the locale does not define is dropped later.
  const wint_t character = btowc(code);
  return Input{false, character == WEOF ? 0xFFFD : static_cast<int>(character)};
}

std::optional<Key> NcursesBackend::State::decode(Input input) {
  if (input.key_code) {
    after_carriage_return_ = false;
    return decode_key_code(input.value);
  }
  return decode_character(input.value);
}

std::optional<Key> NcursesBackend::State::decode_key_code(int code) {
  if (code == KEY_RESIZE) {
    update_size();
    refresh_view();
    return std::nullopt;
  }
  const auto found = key_codes_.find(code);
  if (found == key_codes_.end()) return std::nullopt;  // KEY_MOUSE and keys a PC lacks
  return found->second;
}

std::optional<Key> NcursesBackend::State::decode_character(int character) {
  const bool follows_carriage_return = after_carriage_return_;
  after_carriage_return_ = character == '\r';
  switch (character) {
    case chr::escape:
      return after_escape();
    case '\n':
      // From a terminal this is Ctrl+J. From a pipe or a file it ends a line
      // of typed input; the line feed of a CR LF pair is dropped.
      if (input_is_tty_) return Key::character('\n');
      if (follows_carriage_return) return std::nullopt;
      return Key::character(chr::enter);
    case 127:  // what most terminals send for Backspace
      return Key::character(chr::backspace);
    case 0:  // Ctrl+Space: no PC character key gives it
      return std::nullopt;
    default:
      break;
  }
  if (character < 127) return Key::character(static_cast<std::uint8_t>(character));
  // As keys, codes below 32 and 127 are Ctrl combinations and Backspace, so a
  // typed glyph of one of them is not taken for it.
  const std::optional<std::uint8_t> code = unicode_to_cp437(static_cast<char32_t>(character));
  if (!code || *code < 128) return std::nullopt;
  return Key::character(*code);
}

// Esc and what follows it at once: Alt with a letter or digit, the rest of a
// sequence that the terminal description does not know, or the next key.
std::optional<Key> NcursesBackend::State::after_escape() {
  const std::optional<Input> next = read_input();
  if (!next) return Key::character(chr::escape);
  after_carriage_return_ = false;
  if (next->key_code) {
    if (const auto key = decode_key_code(next->value)) pending_.push_back(*key);
    return Key::character(chr::escape);
  }
  const int c = next->value;
  if (c == '[') {
    skip_control_sequence();
    return std::nullopt;
  }
  if (c == 'O') {
    const std::optional<Input> final = read_input();
    if (!final) return Key::scan(scan::alt_letter('O'));
    if (final->key_code) return std::nullopt;
    const auto at = keypad_finals.find(static_cast<char>(final->value));
    if (at == std::string_view::npos) return std::nullopt;
    return Key::character(static_cast<std::uint8_t>(keypad_characters[at]));
  }
  if (is_ascii_letter(c)) return Key::scan(scan::alt_letter(static_cast<char>(c)));
  if (is_ascii_digit(c)) return Key::scan(scan::alt_digit(static_cast<char>(c)));
  if (c == chr::escape) {
    pending_.push_back(Key::character(chr::escape));
  } else if (const auto key = decode_character(c)) {
    pending_.push_back(*key);
  }
  return Key::character(chr::escape);
}

// Drops an unknown control sequence after its Esc [: parameter and
// intermediate bytes up to the final byte.
void NcursesBackend::State::skip_control_sequence() {
  constexpr int longest_sequence = 32;
  for (int i = 0; i < longest_sequence; ++i) {
    const std::optional<Input> input = read_input();
    if (!input || input->key_code) return;
    if (input->value < 0x20 || input->value > 0x7E) {
      // Not part of a sequence after all: an ordinary key typed right after.
      if (const auto key = decode_character(input->value)) pending_.push_back(*key);
      return;
    }
    if (input->value >= 0x40) return;  // the final byte
  }
}

// Called when ncurses has no input to give. Input that poll(2) reports as
// readable (or hung up) with no bytes in it has ended: a closed pipe, the end
// of a file, /dev/null, a terminal gone away.
void NcursesBackend::State::check_end_of_input() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return;  // nothing there, or a signal (seen next time)
  if ((input.revents & POLLNVAL) != 0) throw Shutdown();
  int waiting = 0;
  if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0) {
    more_waiting_ = true;  // it came in just now
    return;
  }
  throw Shutdown();
}

void NcursesBackend::State::wait_for_input() {
  stop_if_terminated();
  if (resize_pending() || more_waiting_ || !pending_.empty()) return;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (sleep_in_poll(&input, 1, nullptr) < 0 && errno != EINTR) throw Shutdown();
  stop_if_terminated();
}

void NcursesBackend::State::pause(std::chrono::milliseconds duration) {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + duration;
  while (true) {
    stop_if_terminated();
    if (resize_pending()) {
      update_size();
      refresh_view();
    }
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
  flushinp();
  pending_.clear();
  more_waiting_ = false;
  after_carriage_return_ = false;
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
