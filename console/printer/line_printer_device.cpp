// A printer path opened and written, with its errno values mapped to error
// numbers; a write that cannot go on waits where a termination signal and
// the stall limit can reach it.
#include "line_printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "console/error.h"
#include "console/shutdown.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

// A device that says it can take data and then refuses it (a parallel port
// has no poll of its own) is asked again after this pause, not at once.
constexpr auto refused_pause = std::chrono::milliseconds(20);

timespec timespec_of(Clock::duration duration) {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
  return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

// The terminal the program draws on. Its bytes would land in the middle of
// the screen, and control codes of the report would change the terminal.
bool is_own_terminal(int fd) {
  if (isatty(fd) != 1) return false;
  if (tcgetsid(fd) >= 0) return true;  // the controlling terminal, /dev/tty among its names
  struct stat printer {};
  if (fstat(fd, &printer) != 0) return false;
  for (const int own : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    struct stat terminal {};
    if (isatty(own) == 1 && fstat(own, &terminal) == 0 && terminal.st_rdev == printer.st_rdev)
      return true;
  }
  return false;
}

}  // namespace

int printer_error_for(int errno_value, std::optional<PrinterStatus> status) {
  switch (errno_value) {
    case ENOSPC:
      return error::out_of_paper;
    case ENODEV:
    case ENXIO:
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
    case EPIPE:  // the reader of a print pipe went away: a printer switched off
      return error::device_timeout;
    case EIO:
      if (!status) return error::device_io_error;
      if (status->out_of_paper) return error::out_of_paper;
      if (!status->selected) return error::device_timeout;
      if (status->fault) return error::device_fault;
      return error::device_io_error;
    default:
      return error::device_io_error;
  }
}

int printer_open_error_for(int errno_value) {
  switch (errno_value) {
    // Not there, or not answering: a printer switched off or unplugged has
    // no device node, a print pipe without its reader gives ENXIO. The user
    // can fix that and try again.
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EAGAIN:
      return error::device_timeout;
    case EACCES:
    case EPERM:
    case EROFS:
      return error::permission_denied;
    default:  // a directory, a path through a file, too long, a loop: never a printer
      return error::device_unavailable;
  }
}

LinePrinterDevice::LinePrinterDevice(const Waits& waits,
                                     std::string path,
                                     std::chrono::milliseconds stall_limit)
    : waits_(waits), path_(std::move(path)), stall_limit_(stall_limit) {}

LinePrinterDevice::~LinePrinterDevice() {
  close();
}

void LinePrinterDevice::open() {
  if (is_open()) return;
  // Non-blocking, so that a line printer that is off or out of paper is not
  // refused here (its first write reports that) and a print pipe without a
  // reader is refused at once instead of hanging the open.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw Error(printer_open_error_for(errno));
  struct stat file {};
  if (fstat(fd, &file) != 0 || S_ISDIR(file.st_mode) || is_own_terminal(fd)) {
    ::close(fd);
    throw Error(error::device_unavailable);
  }
  // The descriptor stays non-blocking: a write that cannot go on waits in
  // wait_until_writable, where a termination signal and the stall limit can
  // reach it, rather than inside write(2), where neither can.
  fd_ = fd;
}

std::optional<PrinterStatus> LinePrinterDevice::status() const {
  int bits = 0;
  if (ioctl(fd_, LPGETSTATUS, &bits) != 0) return std::nullopt;
  return PrinterStatus{(bits & LP_POUTPA) != 0, (bits & LP_PSELECD) != 0, (bits & LP_PERRORP) == 0};
}

void LinePrinterDevice::wait_until_writable(Clock::time_point deadline) const {
  const auto left = deadline - Clock::now();
  if (left <= Clock::duration::zero()) return;
  pollfd printer{fd_, POLLOUT, 0};
  const timespec timeout = timespec_of(left);
  if (waits_.sleep_in_poll(&printer, 1, &timeout) >= 0 || errno != EINTR) return;
  if (waits_.termination_requested()) throw Shutdown();
  // A resize or a continue that the screen has not taken yet keeps
  // sleep_in_poll from sleeping; it stays for the screen, and this wait is a
  // short plain one. A termination signal still cuts it short.
  const timespec pause = timespec_of(std::min<Clock::duration>(left, refused_pause));
  ppoll(&printer, 1, &pause, nullptr);
  if (waits_.termination_requested()) throw Shutdown();
}

void LinePrinterDevice::write(std::string_view bytes, std::size_t& sent) {
  sent = 0;
  if (!is_open()) open();
  auto deadline = Clock::now() + stall_limit_;
  bool refused_after_poll = false;
  while (sent < bytes.size()) {
    if (waits_.termination_requested()) throw Shutdown();
    const ssize_t written = ::write(fd_, bytes.data() + sent, bytes.size() - sent);
    if (written > 0) {
      // Progress, however slow, is waited for: the limit counts from here.
      sent += static_cast<std::size_t>(written);
      deadline = Clock::now() + stall_limit_;
      refused_after_poll = false;
      continue;
    }
    const int errno_value = written < 0 ? errno : EIO;
    if (errno_value == EINTR) continue;
    if (errno_value == EAGAIN && Clock::now() < deadline) {
      if (refused_after_poll) {
        const timespec pause = timespec_of(refused_pause);
        waits_.sleep_in_poll(nullptr, 0, &pause);
        if (waits_.termination_requested()) throw Shutdown();
      }
      wait_until_writable(deadline);
      refused_after_poll = true;
      continue;
    }
    const int number = printer_error_for(errno_value, errno_value == EIO ? status() : std::nullopt);
    close();
    throw Error(number);
  }
}

void LinePrinterDevice::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace console
