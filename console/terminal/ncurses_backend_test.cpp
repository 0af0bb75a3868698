// The NcursesBackend on a pseudo-terminal of its own. Each test starts the
// backend in a child process whose terminal is the pty, types bytes as a
// terminal would send them (its answers to the questions it is asked too)
// and reads back what the child reports (the keys it decoded, the end of the
// program) and what it drew. Needs /dev/ptmx and
// the xterm-256color, screen and rxvt-unicode-256color terminal descriptions.
#include "console/ncurses_backend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <initializer_list>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto deadline = 5s;

// What the child does once its backend has started.
enum class ChildRole {
  keys,   // reports each key it polls, and sleeps while none is waiting
  line,   // reads one line through the console's line editor, then ends
  flood,  // presents screen after screen, never waiting
};

struct ChildOptions {
  ChildRole role = ChildRole::keys;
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
  // An address space this much larger than the child's at the start, and
  // no more. A start that runs out reports M (the terminal's modes as they
  // were) or m (modes changed).
  std::optional<std::size_t> spare_memory;
  // The screen presented has a character on row 25.
  bool last_row_used = false;
  const char* escape_delay = nullptr;  // ESCDELAY, in milliseconds
  const char* no_color = nullptr;      // NO_COLOR
  // Run as a shell runs a job: in a process group of its own, the terminal's
  // foreground one, under a parent in the same session. Only there does a
  // job-control stop really stop it (the kernel drops SIGTSTP in a group
  // with no such parent, an orphaned one).
  bool as_job = false;
  // How long the child takes to end after its backend has gone, as a
  // program's exit takes a while (a sanitizer's leak check, say).
  std::chrono::milliseconds end_takes{0};
  // How the pty answers the questions a terminal is asked: its device
  // attributes always (as every terminal does), the cursor style (DECRQSS)
  // where one is given; with answers off, nothing at all.
  bool answers = true;
  const char* cursor_style = nullptr;
  // Typed as the questions come, before the answers.
  const char* typed_before_answers = "";
};

// What the child reports, three bytes each. Kinds: R ready, N no key waiting,
// K a key, P pause over, L the line editor's line ended, D done (the backend
// has restored the terminal), S shutdown, C its own crash handler ran, X any
// other end; T: nothing came in time.
struct Event {
  char kind = 'T';
  Key key;
};

// The screen the child presents: the frame corners, two colours, two glyphs.
Screen sample_screen(const ChildOptions& options) {
  Screen screen;
  const CursorShape cursor = options.cursor;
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
  if (options.last_row_used) screen.put(25, 1, 'Z');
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

// The roles end only by an exception, except the line editor's, which
// returns once its line has ended.
void play_role(NcursesBackend& backend, const ChildOptions& options, int report_fd) {
  switch (options.role) {
    case ChildRole::line: {
      Console console(backend, "test");
      console.read_text("");
      report(report_fd, 'L');
      return;
    }
    case ChildRole::flood: {
      // Two screens that differ in every cell, so that each present writes.
      Screen screens[2];
      screens[1].set_attribute(Attribute{15, 1, false});
      screens[1].clear();
      for (int i = 0;; ++i) {
        backend.present(screens[i % 2]);
        static_cast<void>(backend.poll_key());
      }
    }
    case ChildRole::keys:
      break;
  }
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
}

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void limit_memory(std::size_t spare) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  const rlim_t most = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + spare;
  const rlimit limit{most, most};
  if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(1);
}

[[noreturn]] void run_child(const ChildOptions& options, int report_fd) {
  if (options.own_crash_handler) catch_crash_first(report_fd);
  setenv("TERM", options.term, 1);
  setenv("LC_ALL", options.locale, 1);
  // The terminal the tests themselves run in must not show through.
  for (const char* name :
       {"ESCDELAY", "NO_COLOR", "TMUX", "STY", "ALACRITTY_WINDOW_ID", "ALACRITTY_SOCKET"})
    unsetenv(name);
  if (options.no_color != nullptr) setenv("NO_COLOR", options.no_color, 1);
  if (options.escape_delay != nullptr) setenv("ESCDELAY", options.escape_delay, 1);
  termios modes_before{};
  tcgetattr(STDIN_FILENO, &modes_before);
  if (options.spare_memory) limit_memory(*options.spare_memory);
  // Each outcome is reported once the backend has put the terminal back.
  char outcome = 'X';
  try {
    NcursesBackend backend;
    backend.present(sample_screen(options));
    report(report_fd, 'R');
    play_role(backend, options, report_fd);
    outcome = 'D';
  } catch (const Shutdown&) {
    outcome = 'S';
  } catch (const std::bad_alloc&) {
    termios modes_after{};
    tcgetattr(STDIN_FILENO, &modes_after);
    outcome = same_modes(modes_before, modes_after) ? 'M' : 'm';
  } catch (...) {
    // Left as X, which no test expects.
  }
  report(report_fd, outcome);
  if (options.end_takes.count() > 0)
    usleep(static_cast<useconds_t>(options.end_takes.count() * 1000));
  _exit(0);
}

// The child as a job: a shell's part is played by the session leader, which
// makes the job's group the terminal's foreground one and waits for it. The
// job tells the test its pid first.
[[noreturn]] void run_as_job(const ChildOptions& options, int report_fd) {
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    while (tcgetpgrp(STDIN_FILENO) != getpgrp()) usleep(1000);
    const pid_t self = getpid();
    if (write(report_fd, &self, sizeof self) != static_cast<ssize_t>(sizeof self)) _exit(1);
    run_child(options, report_fd);
  }
  if (job < 0) _exit(1);
  setpgid(job, job);
  // The shell's own SIGTTOU, as tcsetpgrp from the background sends one.
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, job);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

class Child {
 public:
  explicit Child(const ChildOptions& options = {})
      : answers_(options.answers),
        cursor_style_(options.cursor_style),
        typed_before_answers_(options.typed_before_answers) {
    int reports[2];
    int keys[2] = {-1, -1};
    if (pipe(reports) != 0 || (options.piped_input && pipe(keys) != 0)) return;
    winsize size{};
    size.ws_col = options.columns;
    size.ws_row = options.rows;
    std::fflush(nullptr);  // the child must not repeat our buffered output
    // The modes a new pty starts with, given to this one too, so that the
    // test knows them whatever the child does meanwhile.
    int probe_master = -1;
    int probe_slave = -1;
    if (openpty(&probe_master, &probe_slave, nullptr, nullptr, nullptr) != 0) return;
    tcgetattr(probe_slave, &initial_modes_);
    close(probe_master);
    close(probe_slave);
    pid_ = forkpty(&master_, nullptr, &initial_modes_, &size);
    if (pid_ == 0) {
      close(reports[0]);
      if (options.piped_input) {
        dup2(keys[0], STDIN_FILENO);
        close(keys[0]);
        close(keys[1]);
      }
      if (options.as_job) run_as_job(options, reports[1]);
      run_child(options, reports[1]);
    }
    close(reports[1]);
    reports_ = reports[0];
    if (options.as_job) read_job_pid();
    if (options.piped_input) {
      close(keys[0]);
      keys_ = keys[1];
    }
  }

  ~Child() {
    if (job_ > 0) kill(job_, SIGKILL);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {master_, reports_, keys_})
      if (fd >= 0) close(fd);
  }

  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0 && job_ != -1; }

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

  void signal(int number) { kill(job_ > 0 ? job_ : pid_, number); }

  // Waits until a SIGSTOP has taken effect.
  bool wait_until_stopped() {
    if (job_ > 0) return wait_for_state('T');
    int status = 0;
    return waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }

  // Waits until the job is in this state of /proc/PID/stat (T stopped, S
  // sleeping); true if it got there in time.
  bool wait_for_state(char wanted) {
    const auto until = Clock::now() + deadline;
    while (Clock::now() < until) {
      std::ifstream file("/proc/" + std::to_string(job_) + "/stat");
      std::string line;
      std::getline(file, line);
      const std::size_t name_end = line.rfind(')');
      if (name_end != std::string::npos && name_end + 2 < line.size() &&
          line[name_end + 2] == wanted)
        return true;
      // Read what it draws meanwhile, so that it never blocks on output.
      pump(Clock::now() + 1ms);
    }
    return false;
  }

  // The wait status once the child has ended, or nothing if it has not
  // within the time given.
  std::optional<int> wait_for_end(std::chrono::milliseconds limit) {
    const auto until = Clock::now() + limit;
    while (true) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return status;
      }
      if (Clock::now() >= until) return std::nullopt;
      usleep(1000);
    }
  }

  // True while the child sits in the system call of that number.
  bool in_system_call(long number) const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
    long current = -1;
    return static_cast<bool>(file >> current) && current == number;
  }

  // The terminal's modes, which the two ends of a pty share.
  termios modes() const {
    termios modes{};
    tcgetattr(master_, &modes);
    return modes;
  }
  void set_modes(const termios& modes) { ASSERT_EQ(tcsetattr(master_, TCSANOW, &modes), 0); }
  // The modes from before the child started.
  const termios& initial_modes() const { return initial_modes_; }

  // From now on what the child draws stays unread, as on a terminal that
  // has stopped reading.
  void stop_reading_terminal() { reading_terminal_ = false; }

  Event next_event() {
    const auto until = Clock::now() + deadline;
    while (events_.empty() && !reports_ended_ && Clock::now() < until) pump(until);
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

  // Waits for the text to be drawn, at or after the place given.
  bool output_contains(std::string_view text, std::size_t from = 0) {
    const auto until = Clock::now() + deadline;
    while (output_.find(text, from) == std::string::npos && Clock::now() < until) pump(until);
    return output_.find(text, from) != std::string::npos;
  }

  const std::string& output() const { return output_; }

 private:
  void read_job_pid() {
    pollfd reports{reports_, POLLIN, 0};
    if (poll(&reports, 1, 5000) == 1 && read(reports_, &job_, sizeof job_) == sizeof job_) return;
    job_ = -1;
  }

  // Answers each device attributes question (which ends what the child asks)
  // once it has been drawn, as a terminal does.
  void answer_questions() {
    static constexpr std::string_view question = "\033[c";
    for (std::size_t at = output_.find(question, questions_seen_); at != std::string::npos;
         at = output_.find(question, questions_seen_)) {
      questions_seen_ = at + question.size();
      if (!answers_) continue;
      std::string answer = typed_before_answers_;
      if (cursor_style_ != nullptr) answer += std::string("\033P1$r") + cursor_style_ + " q\033\\";
      answer += "\033[?62;22c";
      if (write(master_, answer.data(), answer.size()) != static_cast<ssize_t>(answer.size()))
        ADD_FAILURE() << "the answers could not be typed";
    }
  }

  // Reads what the child drew (so that it never blocks on a full terminal)
  // and what it reported.
  void pump(Clock::time_point until) {
    pollfd fds[2];
    nfds_t count = 0;
    pollfd* reports = nullptr;
    pollfd* drawing = nullptr;
    if (!reports_ended_) {
      fds[count] = {reports_, POLLIN, 0};
      reports = &fds[count++];
    }
    if (master_ >= 0 && !drawing_ended_ && reading_terminal_) {
      fds[count] = {master_, POLLIN, 0};
      drawing = &fds[count++];
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const int timeout = static_cast<int>(std::max<long long>(left.count(), 0));
    if (count == 0) {
      usleep(static_cast<useconds_t>(std::min(timeout, 10)) * 1000);
      return;
    }
    if (poll(fds, count, timeout) <= 0) return;
    char buffer[4096];
    if (drawing != nullptr && (drawing->revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        output_.append(buffer, static_cast<std::size_t>(n));
        answer_questions();
      } else {
        drawing_ended_ = true;  // the child has closed its terminal
      }
    }
    if (reports != nullptr && (reports->revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t n = read(reports_, buffer, sizeof buffer);
      if (n > 0) {
        report_bytes_.append(buffer, static_cast<std::size_t>(n));
      } else {
        reports_ended_ = true;  // the child has ended
      }
      while (report_bytes_.size() >= 3) {
        Event event;
        event.kind = report_bytes_[0];
        event.key = Key{report_bytes_[1] != 0, static_cast<std::uint8_t>(report_bytes_[2])};
        events_.push_back(event);
        report_bytes_.erase(0, 3);
      }
    }
  }

  bool answers_;
  const char* cursor_style_;
  std::string typed_before_answers_;
  std::size_t questions_seen_ = 0;
  pid_t pid_ = -1;
  termios initial_modes_{};
  pid_t job_ = 0;  // as a job: the child's child, which runs the backend (-1: none came)
  int master_ = -1;
  int reports_ = -1;
  int keys_ = -1;
  bool drawing_ended_ = false;
  bool reading_terminal_ = true;
  bool reaped_ = false;
  bool reports_ended_ = false;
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
                  {"Ctrl+Left as PuTTY sends it", "\033OD", Key::scan(scan::ctrl_left)},
                  {"Ctrl+Right as PuTTY sends it", "\033OC", Key::scan(scan::ctrl_right)},
                  {"End", "\033OF", Key::scan(scan::end)},
                  {"Down", "\033OB", Key::scan(scan::down)},
                  {"PgDn", "\033[6~", Key::scan(scan::page_down)},
                  {"Ins", "\033[2~", Key::scan(scan::insert)},
                  {"Del", "\033[3~", Key::scan(scan::del)},
                  {"Left in normal cursor mode", "\033[D", Key::scan(scan::left)},
                  {"Right in normal cursor mode", "\033[C", Key::scan(scan::right)},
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

// The colour parameters (30-49, 90-107) of the SGR sequences in the text.
std::vector<int> colour_parameters(std::string_view text) {
  std::vector<int> colours;
  for (std::size_t at = text.find("\033["); at != std::string_view::npos;
       at = text.find("\033[", at + 2)) {
    const std::size_t end = text.find_first_not_of("0123456789;", at + 2);
    if (end == std::string_view::npos || text[end] != 'm') continue;
    std::istringstream parameters(std::string(text.substr(at + 2, end - at - 2)));
    for (std::string number; std::getline(parameters, number, ';');) {
      const int value = number.empty() ? 0 : std::stoi(number);
      if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) colours.push_back(value);
    }
  }
  return colours;
}

TEST(NcursesBackend, ShowsGlyphsInUtf8AndThePcColours) {
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  EXPECT_TRUE(child.output_contains("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"));  // ╔═╗
  EXPECT_TRUE(child.output_contains("\xe2\x86\x90\xc3\xa9"));                  // ←é
  EXPECT_TRUE(child.output_contains("\033[34m")) << "PC blue is ANSI 4";
  EXPECT_TRUE(child.output_contains("\033[41m")) << "PC red background is ANSI 1";
  EXPECT_TRUE(child.output_contains("\033[93m")) << "PC yellow is bright ANSI 3";
  EXPECT_FALSE(colour_parameters(child.output()).empty());
}

// NO_COLOR: not one colour is sent, and what the colours meant shows by
// attributes: a background other than the screen's usual one in reverse
// video, a bright foreground in bold, blinking as it was.
TEST(NcursesBackend, NoColorSendsNoColourAndKeepsTheMeaningByAttributes) {
  ChildOptions options;
  options.no_color = "1";
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  ASSERT_TRUE(child.output_contains("\xe2\x86\x90\xc3\xa9"));  // ←é, drawn after the rest
  EXPECT_EQ(colour_parameters(child.output()), std::vector<int>{});
  EXPECT_TRUE(child.output_contains("\033[0;7mA")) << "blue on red: reverse video";
  EXPECT_TRUE(child.output_contains("\033[0;1;5mB")) << "blinking yellow: bold and blinking";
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
      "Please make this terminal at least 80 columns by 24 rows (now 70x20)."));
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

// Row 25 never scrolls and the programs leave it blank, so 24 rows (xterm's
// first size, or tmux's 25 less its status line) show the whole screen; but
// never with row 25 silently cut off.
TEST(NcursesBackend, TwentyFourRowsShowTheScreenWhileRowTwentyFiveHoldsNothing) {
  static constexpr std::string_view corners = "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97";  // ╔═╗
  {
    ChildOptions options;
    options.rows = 24;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    EXPECT_TRUE(child.output_contains(corners));
    child.wait_until_idle();
    EXPECT_EQ(child.output().find("Please make"), std::string::npos);
  }
  ChildOptions options;
  options.rows = 24;
  options.last_row_used = true;
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  EXPECT_TRUE(child.output_contains(
      "Please make this terminal at least 80 columns by 25 rows (now 80x24):"));
  EXPECT_TRUE(child.output_contains("the program shows something on its last row."));
  const std::size_t mark = child.output().size();
  child.resize(80, 25);
  EXPECT_TRUE(child.output_contains(corners, mark)) << "at 25 rows the screen is drawn";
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
    // The child's reports and its drawing come on two channels: a shown
    // cursor is waited for, since the report of the idle child may overtake it.
    if (row.shown) {
      EXPECT_TRUE(child.output_contains("\033[?25h"));
    } else {
      child.wait_until_idle();
      EXPECT_EQ(child.output().find("\033[?25h"), std::string::npos);
    }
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
    EXPECT_TRUE(child.output_contains("\033[0 q")) << "the terminal's own cursor shape is back";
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
    // The cursor with its own shape, the Alt key as it was, the cursor keys'
    // normal mode, normal colours and the terminal's own screen.
    EXPECT_TRUE(
        child.output_contains("\033[?25h\033[0 q\033[?1036r\033[?1l\033>\033(B\033[m\033[?1049l"));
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

// Bytes that arrive together, as from a paste or a terminal's reply: the
// keys decoded from them, up to the poll that finds no more (so the child
// is idle again).
std::vector<Key> keys_of_burst(Child& child, std::string_view bytes) {
  std::vector<Key> keys;
  child.type(bytes);
  for (Event event = child.next_key(); event.kind == 'K'; event = child.next_event())
    keys.push_back(event.key);
  return keys;
}

std::vector<Key> characters(std::string_view text) {
  std::vector<Key> keys;
  for (const char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
  return keys;
}

TEST(NcursesBackend, KeepsEveryKeyOfABurstAndTypesNoReport) {
  static const struct {
    const char* name;
    std::string bytes;
    std::string keys;
    bool bell;
  } cases[] = {
      {"a byte that is not UTF-8",
       "12\xe9"
       "34\r",
       "1234\r", true},
      {"an SGR mouse report and an OSC reply", "5\033[<0;10;5M\033]11;rgb:0000/0000/0000\a6", "56",
       true},
      {"an X10 mouse report", "5\033[M #!6", "56", true},
      {"a control sequence longer than 32 bytes", "7\033[" + std::string(40, '1') + "m8", "78",
       true},
      {"a bracketed paste of a number", "\033[200~1234.5\033[201~", "1234.5", false},
  };
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.wait_until_idle();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::size_t mark = child.output().size();
    EXPECT_EQ(keys_of_burst(child, row.bytes), characters(row.keys));
    if (row.bell) {
      EXPECT_TRUE(child.output_contains("\a", mark)) << "refused bytes ring the bell";
    } else {
      EXPECT_EQ(child.output().find('\a', mark), std::string::npos);
    }
  }
}

// Overwrite mode shows an underline and insert mode a block (DECSCUSR where
// the description has Ss or the terminal takes it anyway, the "very visible"
// cursor elsewhere); the end gives the terminal its own shape back: in
// xterm, which reported no style here, its reset to the user's setting; in
// urxvt, whose reset is a blinking block, its default steady block.
TEST(NcursesBackend, CursorShapeFollowsInsAndIsGivenBackAtTheEnd) {
  static constexpr struct {
    const char* term;
    const char* underline;
    const char* block;
    const char* own_shape;  // null: the description has no shapes
  } cases[] = {
      {"xterm-256color", "\033[4 q", "\033[2 q", "\033[0 q"},
      // urxvt takes DECSCUSR, though its description lacks Ss.
      {"rxvt-unicode-256color", "\033[4 q", "\033[2 q", "\033[2 q"},
      {"screen", "\033[34h\033[?25h", "\033[34l", nullptr},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.term);
    ChildOptions options;
    options.term = row.term;
    options.role = ChildRole::line;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    ASSERT_TRUE(child.output_contains(row.underline)) << "typing starts in overwrite mode";
    std::size_t mark = child.output().size();
    child.type("\033[2~");
    EXPECT_TRUE(child.output_contains(row.block, mark)) << "Ins: insert mode";
    mark = child.output().size();
    child.type("\033[2~");
    EXPECT_TRUE(child.output_contains(row.underline, mark)) << "Ins again: overwrite mode";
    mark = child.output().size();
    child.type("\r");
    ASSERT_EQ(child.next_event().kind, 'L');
    ASSERT_EQ(child.next_event().kind, 'D');
    ASSERT_TRUE(child.output_contains("\033[?1049l", mark));
    const std::string end = child.output().substr(mark);
    if (row.own_shape != nullptr) {
      EXPECT_LT(end.find(row.own_shape), end.find("\033[?1049l"))
          << "the own shape, before the terminal's screen comes back";
    } else {
      EXPECT_EQ(child.output().find(" q"), std::string::npos) << "no shape is ever sent";
    }
  }
}

// Where the terminal reports the user's cursor style (here a blinking bar),
// that style is what the end, a stop and the crash restore give back, and
// the cursor is shown and hidden without a word about its blink: DECRST 12,
// which xterm-256color's cnorm holds, would switch xterm.js's blink off.
TEST(NcursesBackend, TheUsersReportedCursorIsGivenBackAtTheEndAStopAndACrash) {
  static constexpr std::string_view users_cursor = "\033[?25h\033[5 q";
  static constexpr std::string_view blink_off = "\033[?12l";
  {
    SCOPED_TRACE("the end");
    ChildOptions options;
    options.role = ChildRole::line;
    options.cursor_style = "5";
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    ASSERT_TRUE(child.output_contains("\033[4 q")) << "the line editor's underline";
    const std::size_t mark = child.output().size();
    child.type("\r");
    ASSERT_EQ(child.next_event().kind, 'L');
    ASSERT_EQ(child.next_event().kind, 'D');
    ASSERT_TRUE(child.output_contains("\033[?1049l", mark));
    const std::string end = child.output().substr(mark);
    EXPECT_LT(end.find(users_cursor), end.find("\033[?1049l"));
    EXPECT_EQ(child.output().find(blink_off), std::string::npos);
  }
  {
    SCOPED_TRACE("a stop");
    ChildOptions options;
    options.as_job = true;
    options.cursor_style = "5";
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    const std::size_t mark = child.output().size();
    child.signal(SIGTSTP);
    ASSERT_TRUE(child.wait_for_state('T')) << "the job did not stop";
    EXPECT_TRUE(child.output_contains(users_cursor, mark));
    child.signal(SIGCONT);
    child.type("k");
    EXPECT_EQ(child.next_key().key, Key::character('k'));
    EXPECT_EQ(child.output().find(blink_off), std::string::npos);
  }
  {
    SCOPED_TRACE("a crash");
    ChildOptions options;
    options.own_crash_handler = true;
    options.cursor_style = "5";
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    child.type("!");
    EXPECT_EQ(child.next_key().kind, 'C');
    EXPECT_TRUE(child.output_contains(std::string(users_cursor) + "\033[?1036r"));
    EXPECT_EQ(child.output().find(blink_off), std::string::npos);
  }
}

// The question goes only to terminals that can answer it, and is asked
// once. Keys typed before the answers are kept, in order, and a terminal
// that never answers costs a quarter of a second and keeps its own shape.
TEST(NcursesBackend, AskingForTheCursorStyleKeepsTypedKeysAndWaitsLittle) {
  static constexpr std::string_view question = "\033P$q q\033\\\033[c";
  {
    SCOPED_TRACE("keys typed before the answers");
    ChildOptions options;
    options.cursor_style = "3";
    options.typed_before_answers = "7\033[D";
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    EXPECT_EQ(child.next_key().key, Key::character('7'));
    EXPECT_EQ(child.next_key().key, Key::scan(scan::left));
    child.wait_until_idle();
    const std::string& output = child.output();
    EXPECT_EQ(output.find(question), output.rfind(question)) << "asked once";
    EXPECT_EQ(output.find('\a'), std::string::npos) << "the answers ring no bell";
    child.signal(SIGTERM);
    EXPECT_EQ(child.next_key().kind, 'S');
    EXPECT_TRUE(child.output_contains("\033[?25h\033[3 q"));
  }
  {
    SCOPED_TRACE("a terminal that never answers");
    ChildOptions options;
    options.answers = false;
    const auto start = Clock::now();
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    EXPECT_LT(Clock::now() - start, 2s);
    child.signal(SIGTERM);
    EXPECT_EQ(child.next_key().kind, 'S');
    EXPECT_TRUE(child.output_contains("\033[?25h\033[0 q")) << "xterm's reset to the user's own";
  }
  for (const char* term : {"rxvt-unicode-256color", "screen"}) {
    SCOPED_TRACE(std::string("not asked: ") + term);
    ChildOptions options;
    options.term = term;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    EXPECT_EQ(child.output().find("\033P$q"), std::string::npos);
  }
}

// After kill -STOP the shell takes the terminal back and may leave it cooked
// (keys echoed, held for a line) when fg continues the program.
TEST(NcursesBackend, ContinuedAfterAStopTheProgramTakesItsModesAndScreenBack) {
  Child child;
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.wait_until_idle();
  const termios raw = child.modes();
  ASSERT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  child.signal(SIGSTOP);
  ASSERT_TRUE(child.wait_until_stopped());
  termios cooked = raw;
  cooked.c_lflag |= ICANON | ECHO | ISIG;
  cooked.c_iflag |= ICRNL;
  ASSERT_NO_FATAL_FAILURE(child.set_modes(cooked));

  const std::size_t mark = child.output().size();
  child.signal(SIGCONT);
  EXPECT_TRUE(child.output_contains("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97", mark))
      << "the whole screen is drawn again";
  const auto until = Clock::now() + deadline;
  while ((child.modes().c_lflag & (ICANON | ECHO | ISIG)) != 0 && Clock::now() < until)
    usleep(1000);
  EXPECT_EQ(child.modes().c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw again";
  child.type("k");
  EXPECT_EQ(child.next_key().key, Key::character('k')) << "a key comes at once, not a line";
}

// Output blocked in write(2) on a terminal that reads nothing: a termination
// signal must still end the program, and put the modes back.
TEST(NcursesBackend, TerminationEndsAProgramWhoseTerminalStoppedReading) {
  ChildOptions options;
  options.role = ChildRole::flood;
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.stop_reading_terminal();
  // Blocked, not just writing: in write(2) at every look for 50 ms.
  int looks_in_write = 0;
  const auto until = Clock::now() + deadline;
  while (looks_in_write < 50 && Clock::now() < until) {
    looks_in_write = child.in_system_call(SYS_write) ? looks_in_write + 1 : 0;
    usleep(1000);
  }
  ASSERT_EQ(looks_in_write, 50) << "the child's output never blocked";

  const auto sent = Clock::now();
  child.signal(SIGTERM);
  const std::optional<int> status = child.wait_for_end(2s);
  ASSERT_TRUE(status) << "still running 2 s after SIGTERM";
  EXPECT_LT(Clock::now() - sent, 1s);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  EXPECT_NE(child.modes().c_lflag & ICANON, 0u) << "the modes it found are back";
}

// With xterm's 8-bit meta mode (ncurses' meta()) Alt+A arrives as U+00E1, and
// in the keypad's application mode urxvt's keypad Home is xterm's keypad 7.
// So neither is ever asked for: terminals of xterm's kind are asked to send
// Alt as an Esc prefix, and give their own setting back at the end.
TEST(NcursesBackend, AsksForAltAsAnEscPrefixAndLeavesTheKeypadNormal) {
  static constexpr struct {
    const char* term;
    const char* keypad_normal;
    bool asks_for_alt;
  } cases[] = {
      {"xterm-256color", "\033[?1l\033>", true},
      {"rxvt-unicode-256color", "\033>", false},  // sends Esc with Alt anyway
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.term);
    ChildOptions options;
    options.term = row.term;
    options.role = ChildRole::line;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    ASSERT_TRUE(child.output_contains(row.keypad_normal));
    if (row.asks_for_alt) {
      EXPECT_TRUE(child.output_contains("\033[?1036s\033[?1036h"));
    }
    const std::size_t mark = child.output().size();
    child.type("\r");
    ASSERT_EQ(child.next_event().kind, 'L');
    ASSERT_EQ(child.next_event().kind, 'D');
    ASSERT_TRUE(child.output_contains("\033[?1049l", mark));
    const std::string& output = child.output();
    EXPECT_EQ(output.find("\033[?1034h"), std::string::npos) << "8-bit meta turned on";
    EXPECT_EQ(output.find("\033="), std::string::npos) << "keypad application mode turned on";
    if (row.asks_for_alt) {
      EXPECT_LT(output.find("\033[?1036r", mark), output.find("\033[?1049l", mark))
          << "the terminal's own Alt setting is given back";
    } else {
      EXPECT_EQ(output.find("1036"), std::string::npos);
    }
  }
}

// A stop (kill -TSTP, or a job-control SIGTTIN or SIGTTOU) is taken at the
// next safe point: the terminal goes back as at the end, the process stops,
// and the continue takes the terminal again and draws the screen.
TEST(NcursesBackend, AStopGivesTheTerminalBackAndTheContinueTakesItAgain) {
  ChildOptions options;
  options.as_job = true;
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.wait_until_idle();
  std::size_t mark = child.output().size();
  child.signal(SIGTSTP);
  ASSERT_TRUE(child.wait_for_state('T')) << "the job did not stop";
  EXPECT_TRUE(same_modes(child.modes(), child.initial_modes())) << "the modes it found are back";
  for (const char* sequence : {"\033[0 q", "\033[?1036r", "\033[?25h", "\033[?1049l"})
    EXPECT_TRUE(child.output_contains(sequence, mark)) << "not given back: " << sequence + 1;

  mark = child.output().size();
  child.signal(SIGCONT);
  EXPECT_TRUE(child.output_contains("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97", mark))
      << "the whole screen is drawn again";
  for (const char* sequence : {"\033[?1049h", "\033[?1036h", "\033[?1l\033>"})
    EXPECT_TRUE(child.output_contains(sequence, mark)) << "not taken again: " << sequence + 1;
  EXPECT_EQ(child.modes().c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw again";
  child.type("k");
  EXPECT_EQ(child.next_key().key, Key::character('k'));
}

// Stops and continues sent back to back, as a shell's job control or a
// script may, then the end: the terminal must be exactly as it was.
TEST(NcursesBackend, BurstsOfStopsAndContinuesLeaveTheModesAsTheyWere) {
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ChildOptions options;
    options.as_job = true;
    Child child(options);
    ASSERT_NO_FATAL_FAILURE(expect_ready(child));
    child.wait_until_idle();
    for (int i = 0; i < 5; ++i) {
      child.signal(SIGTSTP);
      child.signal(SIGCONT);
    }
    child.signal(SIGTERM);
    ASSERT_EQ(child.next_key().kind, 'S') << "terminal output:\n" << child.output();
    EXPECT_TRUE(same_modes(child.modes(), child.initial_modes()));
  }
}

// The end restores the terminal and ends with status 0, whatever signal
// comes while it ends.
TEST(NcursesBackend, ASecondTerminationSignalDuringTheEndStillEndsWithStatusZero) {
  static constexpr struct {
    const char* name;
    int first, second;
  } cases[] = {{"SIGTERM twice", SIGTERM, SIGTERM}, {"SIGTERM then SIGHUP", SIGTERM, SIGHUP}};
  for (const auto& row : cases) {
    for (const bool back_to_back : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (back_to_back ? ", back to back" : ", during the end"));
      ChildOptions options;
      options.end_takes = 200ms;
      Child child(options);
      ASSERT_NO_FATAL_FAILURE(expect_ready(child));
      child.wait_until_idle();
      child.signal(row.first);
      if (!back_to_back) {
        ASSERT_EQ(child.next_key().kind, 'S');
      }
      child.signal(row.second);
      const std::optional<int> status = child.wait_for_end(2s);
      ASSERT_TRUE(status);
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
          << (WIFSIGNALED(*status) ? "killed by signal " + std::to_string(WTERMSIG(*status))
                                   : "status " + std::to_string(WEXITSTATUS(*status)));
      EXPECT_TRUE(same_modes(child.modes(), child.initial_modes()));
    }
  }
}

// The Esc delay counts only time in which nothing was there to read: a
// program stopped (or busy) while the rest of a sequence arrived reads it as
// the rest, not as Esc (which erases a typed line) and two letters.
TEST(NcursesBackend, TheRestOfASequenceReadAfterAStopContinuesIt) {
  ChildOptions options;
  options.escape_delay = "300";
  Child child(options);
  ASSERT_NO_FATAL_FAILURE(expect_ready(child));
  child.wait_until_idle();
  child.type("\033");
  ASSERT_EQ(child.next_event().kind, 'N') << "the Esc was read, and is held";
  child.signal(SIGSTOP);
  ASSERT_TRUE(child.wait_until_stopped());
  child.type("OH");
  usleep(500'000);
  child.signal(SIGCONT);
  const Event event = child.next_key();
  EXPECT_EQ(event.key, Key::scan(scan::home)) << describe(event);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif

// Wherever memory runs out during the start, the backend says so with
// std::bad_alloc (not "cannot use this terminal", nor a crash) and leaves the
// terminal's modes as they were.
TEST(NcursesBackend, AStartWithoutMemoryThrowsBadAllocAndLeavesTheModes) {
  if (address_sanitizer) GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
  constexpr std::size_t step = 32 * 1024;
  int failed_starts = 0;
  for (std::size_t spare = 0; spare <= 16 * 1024 * 1024; spare += step) {
    SCOPED_TRACE("spare address space " + std::to_string(spare));
    ChildOptions options;
    options.spare_memory = spare;
    Child child(options);
    ASSERT_TRUE(child.started());
    const Event event = child.next_event();
    if (event.kind == 'R') break;
    ASSERT_EQ(event.kind, 'M') << describe(event) << "; terminal output:\n" << child.output();
    ++failed_starts;
  }
  EXPECT_GT(failed_starts, 0) << "no start ran out of memory";
}

}  // namespace
}  // namespace console
