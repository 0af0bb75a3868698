// The NcursesBackend on a pseudo-terminal of its own. Each test starts the
// backend in a child process whose terminal is the pty, types bytes as a
// terminal would send them and reads back what the child reports (the keys
// it decoded, the end of the program) and what it drew. Needs /dev/ptmx and
// the xterm-256color and screen terminal descriptions.
#include "console/ncurses_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto deadline = 5s;

struct ChildOptions {
  const char* term = "xterm-256color";
  const char* locale = "C.UTF-8";
  unsigned short columns = 80;
  unsigned short rows = 25;
  bool piped_input = false;                  // keys from a pipe instead of the terminal
  std::chrono::milliseconds pause_first{0};  // a pause before the first key is read
  CursorShape cursor = CursorShape::hidden;  // the cursor of the screen presented
  // A SIGSEGV handler of the child's own before the backend starts, as a
  // sanitizer has; the key '!' then makes the child fault.
  bool own_crash_handler = false;
};

// What the child reports, three bytes each. Kinds: R ready, N no key waiting,
// K a key, P pause over, S shutdown, C its own crash handler ran, X any other
// end; T: nothing came in time.
struct Event {
  char kind = 'T';
  Key key;
};

// The screen the child presents: the frame corners, two colours, two glyphs.
Screen sample_screen(CursorShape cursor) {
  Screen screen;
  screen.set_cursor_shape(cursor);
  screen.put(1, 1, 201);
  screen.put(1, 2, 205);
  screen.put(1, 3, 187);
  screen.set_attribute(Attribute{1, 4, false});  // blue on red
  screen.put(2, 1, 'A');
  screen.set_attribute(Attribute{14, 0, true});  // yellow blinking
  screen.put(2, 2, 'B');
  screen.set_attribute(Attribute{});
  screen.put(3, 1, 27);   // the arrow glyph of Esc
  screen.put(3, 2, 130);  // é
  return screen;
}

void report(int fd, char kind, Key key = {}) {
  const char bytes[3] = {kind, static_cast<char>(key.extended), static_cast<char>(key.code)};
  if (write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes)) _exit(1);
}

// The child's own crash handler can reach only static data.
int crash_report_fd = -1;

void report_crash(int) {
  const char bytes[3] = {'C', 0, 0};
  const ssize_t written = write(crash_report_fd, bytes, sizeof bytes);
  _exit(written == static_cast<ssize_t>(sizeof bytes) ? 0 : 1);
}

void catch_crash_first(int report_fd) {
  crash_report_fd = report_fd;
  struct sigaction action {};
  action.sa_handler = report_crash;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, nullptr);
}

// A write to a page that may not be written: a real fault, not a sent signal.
void fault() {
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  static_cast<volatile char*>(page)[0] = 1;
}

[[noreturn]] void run_child(const ChildOptions& options, int report_fd) {
  if (options.own_crash_handler) catch_crash_first(report_fd);
  setenv("TERM", options.term, 1);
  setenv("LC_ALL", options.locale, 1);
  unsetenv("ESCDELAY");
  char outcome = 'X';
  try {
    NcursesBackend backend;
    backend.present(sample_screen(options.cursor));
    report(report_fd, 'R');
    if (options.pause_first.count() > 0) {
      backend.pause(options.pause_first);
      report(report_fd, 'P');
    }
    while (true) {
      if (const auto key = backend.poll_key()) {
        if (options.own_crash_handler && *key == Key::character('!')) fault();
        report(report_fd, 'K', *key);
      } else {
        report(report_fd, 'N');
        backend.wait_for_input();
      }
    }
  } catch (const Shutdown&) {
    outcome = 'S';  // reported once the backend has put the terminal back
  } catch (...) {
    // Left as X, which no test expects.
  }
  report(report_fd, outcome);
  _exit(0);
}

class Child {
 public:
  explicit Child(const ChildOptions& options = {}) {
    int reports[2];
    int keys[2] = {-1, -1};
    if (pipe(reports) != 0 || (options.piped_input && pipe(keys) != 0)) return;
    winsize size{};
    size.ws_col = options.columns;
    size.ws_row = options.rows;
    std::fflush(nullptr);  // the child must not repeat our buffered output
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(reports[0]);
      if (options.piped_input) {
        dup2(keys[0], STDIN_FILENO);
        close(keys[0]);
        close(keys[1]);
      }
      run_child(options, reports[1]);
    }
    close(reports[1]);
    reports_ = reports[0];
    if (options.piped_input) {
      close(keys[0]);
      keys_ = keys[1];
    }
  }

  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {master_, reports_, keys_})
      if (fd >= 0) close(fd);
  }

  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }

  void type(std::string_view bytes) {
    const int fd = keys_ >= 0 ? keys_ : master_;
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Ends the input: the pipe's writer goes away, or the terminal hangs up.
  void close_input() {
    int& fd = keys_ >= 0 ? keys_ : master_;
    close(fd);
    fd = -1;
  }

  void resize(unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  }

  void signal(int number) { kill(pid_, number); }

  Event next_event() {
    const auto until = Clock::now() + deadline;
    while (events_.empty() && Clock::now() < until) pump(until);
    if (events_.empty()) return Event{};
    const Event event = events_.front();
    events_.pop_front();
    return event;
  }

  // The next key, skipping the reports of an empty poll. Any other event
  // comes back with its kind.
  Event next_key() {
    Event event = next_event();
    while (event.kind == 'N') event = next_event();
    return event;
  }

  // Waits until the child has polled and found nothing, that is, until it
  // has read everything typed so far.
  void wait_until_idle() {
    Event event = next_event();
    while (event.kind == 'K') event = next_event();
    ASSERT_EQ(event.kind, 'N') << "terminal output:\n" << output_;
  }

  bool output_contains(std::string_view text) {
    const auto until = Clock::now() + deadline;
    while (output_.find(text) == std::string::npos && Clock::now() < until) pump(until);
    return output_.find(text) != std::string::npos;
  }

  const std::string& output() const { return output_; }

 private:
  // Reads what the child drew (so that it never blocks on a full terminal)
  // and what it reported.
  void pump(Clock::time_point until) {
    pollfd fds[2] = {{reports_, POLLIN, 0}, {master_, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const nfds_t count = master_ >= 0 && !drawing_ended_ ? 2 : 1;
    if (poll(fds, count, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return;
    char buffer[4096];
    if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        output_.append(buffer, static_cast<std::size_t>(n));
      } else {
        drawing_ended_ = true;  // the child has closed its terminal
      }
    }
    if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t n = read(reports_, buffer, sizeof buffer);
      if (n > 0) report_bytes_.append(buffer, static_cast<std::size_t>(n));
      while (report_bytes_.size() >= 3) {
        Event event;
        event.kind = report_bytes_[0];
        event.key = Key{report_bytes_[1] != 0, static_cast<std::uint8_t>(report_bytes_[2])};
        events_.push_back(event);
        report_bytes_.erase(0, 3);
      }
    }
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int reports_ = -1;
  int keys_ = -1;
  bool drawing_ended_ = false;
  std::string output_;
  std::string report_bytes_;
  std::deque<Event> events_;
};

std::string describe(const Event& event) {
  std::string text(1, event.kind);
  if (event.kind == 'K')
    text += (event.key.extended ? " scan " : " char ") + std::to_string(event.key.code);
  return text;
}

// Checks that the child's backend has taken over its terminal; use it with
// ASSERT_NO_FATAL_FAILURE.
void expect_ready(Child& child) {
  ASSERT_TRUE(child.started()) << "no pseudo-terminal could be opened";
  ASSERT_EQ(child.next_event().kind, 'R') << "terminal output:\n" << child.output();
}

struct TypedKey {
  const char* name;
  std::string_view bytes;
  Key key;
};

void expect_keys(Child& child, std::initializer_list<TypedKey> cases) {
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    child.type(row.bytes);
    const Event event = child.next_key();
    ASSERT_EQ(event.kind, 'K') << describe(event);
    EXPECT_EQ(event.key, row.key) << describe(event);
  }
}

TEST(NcursesBackend, DecodesWhatAnXtermSends) {
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  expect_keys(child,
              {
                  {"letter", "a", Key::character('a')},
                  {"Enter", "\r", Key::character(chr::enter)},
                  {"Ctrl+J from a terminal", "\n", Key::character('\n')},
                  {"Backspace as DEL", "\x7f", Key::character(chr::backspace)},
                  {"Backspace as Ctrl+H", "\b", Key::character(chr::backspace)},
                  {"Tab", "\t", Key::character(chr::tab)},
                  {"Ctrl+C is a key, not an interrupt", "\x03", Key::character(chr::ctrl_c)},
                  {"Ctrl+S is a key, not flow control", "\x13", Key::character(chr::ctrl('S'))},
                  {"Ctrl+Q", "\x11", Key::character(chr::ctrl('Q'))},
                  {"Ctrl+Z is a key, not a suspend", "\x1a", Key::character(chr::ctrl('Z'))},
                  {"Ctrl+backslash is a key, not a quit", "\x1c", Key::character(28)},
                  {"Esc alone", "\033", Key::character(chr::escape)},
                  {"F1", "\033OP", Key::scan(scan::f1)},
                  {"F10", "\033[21~", Key::scan(scan::f10)},
                  {"F11", "\033[23~", Key::scan(scan::f11)},
                  {"F12", "\033[24~", Key::scan(scan::f12)},
                  {"Home", "\033OH", Key::scan(scan::home)},
                  {"Up", "\033OA", Key::scan(scan::up)},
                  {"PgUp", "\033[5~", Key::scan(scan::page_up)},
                  {"Left", "\033OD", Key::scan(scan::left)},
                  {"Right", "\033OC", Key::scan(scan::right)},
                  {"End", "\033OF", Key::scan(scan::end)},
                  {"Down", "\033OB", Key::scan(scan::down)},
                  {"PgDn", "\033[6~", Key::scan(scan::page_down)},
                  {"Ins", "\033[2~", Key::scan(scan::insert)},
                  {"Del", "\033[3~", Key::scan(scan::del)},
                  {"Left in normal cursor mode", "\033[D", Key::scan(scan::left)},
                  {"Ctrl+Left", "\033[1;5D", Key::scan(scan::ctrl_left)},
                  {"Ctrl+Right", "\033[1;5C", Key::scan(scan::ctrl_right)},
                  {"Ctrl+End", "\033[1;5F", Key::scan(scan::ctrl_end)},
                  {"Ctrl+PgDn", "\033[6;5~", Key::scan(scan::ctrl_page_down)},
                  {"Ctrl+Home", "\033[1;5H", Key::scan(scan::ctrl_home)},
                  {"Ctrl+PgUp", "\033[5;5~", Key::scan(scan::ctrl_page_up)},
                  {"Alt+X", "\033x", Key::scan(scan::alt_letter('x'))},
                  {"Alt+Shift+Q", "\033Q", Key::scan(scan::alt_letter('q'))},
                  {"Alt+1", "\0331", Key::scan(scan::alt_digit('1'))},
                  {"keypad 7 in application mode", "\033Ow", Key::character('7')},
                  {"keypad 0 in application mode", "\033Op", Key::character('0')},
                  {"keypad Enter", "\033OM", Key::character(chr::enter)},
                  {"e acute in UTF-8", "\xc3\xa9", Key::character(130)},
                  {"a frame corner pasted", "\xe2\x95\x94", Key::character(201)},
                  {"no-break space", "\xc2\xa0", Key::character(255)},
                  {"euro sign (no code) dropped", "\xe2\x82\xacz", Key::character('z')},
                  {"bullet glyph is not Ctrl+G", "\xe2\x80\xa2z", Key::character('z')},
                  {"Ctrl+Up (no PC key here) dropped", "\033[1;5Az", Key::character('z')},
                  {"unknown sequence dropped whole", "\033[99;9~z", Key::character('z')},
              });
}

// ncurses on its own waits a whole second for the rest of a sequence.
TEST(NcursesBackend, LoneEscArrivesQuickly) {
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.wait_until_idle();
  const auto start = Clock::now();
  child.type("\033");
  EXPECT_EQ(child.next_key().key, Key::character(chr::escape));
  EXPECT_LT(Clock::now() - start, 300ms);
}

TEST(NcursesBackend, CtrlCursorKeysWorkUnderATerminalTypeWithoutThem) {
  ChildOptions options;
  options.term = "screen";  // tmux's usual TERM, which lists no Ctrl+cursor keys
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  expect_keys(child, {
                         {"Ctrl+Left", "\033[1;5D", Key::scan(scan::ctrl_left)},
                         {"Ctrl+Right", "\033[1;5C", Key::scan(scan::ctrl_right)},
                         {"Ctrl+End", "\033[1;5F", Key::scan(scan::ctrl_end)},
                         {"Ctrl+Home", "\033[1;5H", Key::scan(scan::ctrl_home)},
                         {"Ctrl+PgDn", "\033[6;5~", Key::scan(scan::ctrl_page_down)},
                         {"Ctrl+PgUp", "\033[5;5~", Key::scan(scan::ctrl_page_up)},
                         {"Home as screen sends it", "\033[1~", Key::scan(scan::home)},
                         {"F1", "\033OP", Key::scan(scan::f1)},
                         {"keypad 0 in application mode", "\033Op", Key::character('0')},
                     });
}

TEST(NcursesBackend, ShowsGlyphsInUtf8AndThePcColours) {
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  EXPECT_TRUE(child.output_contains("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"));  // ╔═╗
  EXPECT_TRUE(child.output_contains("\xe2\x86\x90\xc3\xa9"));                  // ←é
  EXPECT_TRUE(child.output_contains("\033[34m")) << "PC blue is ANSI 4";
  EXPECT_TRUE(child.output_contains("\033[41m")) << "PC red background is ANSI 1";
  EXPECT_TRUE(child.output_contains("\033[93m")) << "PC yellow is bright ANSI 3";
}

TEST(NcursesBackend, ShowsAsciiStandInsOutsideUtf8) {
  ChildOptions options;
  options.locale = "C";
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  EXPECT_TRUE(child.output_contains("+=+"));
  EXPECT_TRUE(child.output_contains("<e"));
  const auto non_ascii = std::count_if(child.output().begin(), child.output().end(),
                                       [](char byte) { return (byte & 0x80) != 0; });
  EXPECT_EQ(non_ascii, 0) << "bytes outside ASCII in what was drawn";
}

TEST(NcursesBackend, SmallTerminalShowsANoticeDropsKeysAndComesBack) {
  ChildOptions options;
  options.columns = 70;
  options.rows = 20;
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  EXPECT_TRUE(child.output_contains(
      "Please make this terminal at least 80 columns by 25 rows (now 70x20)."));
  child.wait_until_idle();
  child.type("q");
  child.wait_until_idle();
  child.resize(80, 25);
  EXPECT_TRUE(child.output_contains("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"))
      << "the saved screen is drawn again";
  child.type("z");
  const Event event = child.next_key();
  EXPECT_EQ(event.key, Key::character('z'))
      << "the key typed under the notice was dropped, got " << describe(event);
}

// Under TERM=screen (and tmux) the "very visible" sequence does not show a
// hidden cursor by itself: \E[34l only, where showing it is \E[?25h.
TEST(NcursesBackend, CursorIsShownForTheLineEditorsShapes) {
  static constexpr struct {
    const char* name;
    CursorShape shape;
    bool shown;
  } cases[] = {
      {"hidden", CursorShape::hidden, false},
      {"underline", CursorShape::underline, true},
      {"block", CursorShape::block, true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ChildOptions options;
    options.term = "screen";
    options.cursor = row.shape;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    EXPECT_EQ(child.output().find("\033[?25h") != std::string::npos, row.shown);
  }
}

TEST(NcursesBackend, PipedInputEndsItsLinesWithEnterAndEndsTheProgram) {
  ChildOptions options;
  options.piped_input = true;
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  expect_keys(child, {
                         {"letter", "a", Key::character('a')},
                         {"line feed", "\n", Key::character(chr::enter)},
                         {"carriage return", "b\r", Key::character('b')},
                     });
  ASSERT_EQ(child.next_key().key, Key::character(chr::enter));
  child.type("\nc");
  EXPECT_EQ(child.next_key().key, Key::character('c')) << "the LF of CR LF is no second Enter";
  child.close_input();
  EXPECT_EQ(child.next_key().kind, 'S');
}

TEST(NcursesBackend, HangUpEndsTheProgram) {
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.wait_until_idle();
  child.close_input();
  EXPECT_EQ(child.next_key().kind, 'S');
}

TEST(NcursesBackend, TerminationSignalsEndTheProgramAndRestoreTheTerminal) {
  static constexpr struct {
    const char* name;
    int number;
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGQUIT", SIGQUIT}, {"SIGHUP", SIGHUP}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Child child;
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    child.signal(row.number);
    EXPECT_EQ(child.next_key().kind, 'S');
    EXPECT_TRUE(child.output_contains("\033[?1049l")) << "the terminal's own screen is back";
  }
}

// A sanitizer's crash report needs its own handler to run, and the reader
// needs the terminal back to see it: first the restore, then that handler.
TEST(NcursesBackend, CrashesRestoreTheTerminalAndReachTheHandlerThatWasThere) {
  static constexpr struct {
    const char* name;
    bool sent;
  } cases[] = {{"a fault of the program", false}, {"a SIGSEGV sent to it", true}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ChildOptions options;
    options.own_crash_handler = true;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    if (row.sent) {
      child.signal(SIGSEGV);
    } else {
      child.type("!");
    }
    EXPECT_EQ(child.next_key().kind, 'C');
    EXPECT_TRUE(child.output_contains("\033[?1049l")) << "the terminal's own screen is back";
  }
}

TEST(NcursesBackend, KeysTypedDuringAPauseStayWaiting) {
  ChildOptions options;
  options.pause_first = 300ms;
  Child child(options);
  const auto start = Clock::now();
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.type("k");
  ASSERT_EQ(child.next_event().kind, 'P');
  EXPECT_GE(Clock::now() - start, 300ms) << "a typed key does not cut the pause short";
  EXPECT_EQ(child.next_key().key, Key::character('k'));
}

TEST(NcursesBackend, SignalEndsAPause) {
  ChildOptions options;
  options.pause_first = 60s;
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  const auto start = Clock::now();
  child.signal(SIGTERM);
  EXPECT_EQ(child.next_event().kind, 'S');
  EXPECT_LT(Clock::now() - start, 2s);
}

}  // namespace
}  // namespace console
