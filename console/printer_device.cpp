// The real printer devices: a path opened and written with its errno values
// mapped to error numbers, and the choice that LPT1 makes between a path and
// a spooler queue.
#include "console/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/backend.h"
#include "console/error.h"
#include "cups_library.h"
#include "printer_setting.h"
#include "spooler_printer.h"
#include "terminal_signals.h"

namespace console {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* default_device = "/dev/lp0";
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

LinePrinterDevice::LinePrinterDevice(std::string path, std::chrono::milliseconds stall_limit)
    : path_(std::move(path)), stall_limit_(stall_limit) {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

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
  if (sleep_in_poll(&printer, 1, &timeout) >= 0 || errno != EINTR) return;
  if (termination_requested()) throw Shutdown();
  // A resize or a continue that the screen has not taken yet keeps
  // sleep_in_poll from sleeping; it stays for the screen, and this wait is a
  // short plain one. A termination signal still cuts it short.
  const timespec pause = timespec_of(std::min<Clock::duration>(left, refused_pause));
  ppoll(&printer, 1, &pause, nullptr);
  if (termination_requested()) throw Shutdown();
}

void LinePrinterDevice::write(std::string_view bytes, std::size_t& sent) {
  sent = 0;
  if (!is_open()) open();
  auto deadline = Clock::now() + stall_limit_;
  bool refused_after_poll = false;
  while (sent < bytes.size()) {
    if (termination_requested()) throw Shutdown();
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
        sleep_in_poll(nullptr, 0, &pause);
        if (termination_requested()) throw Shutdown();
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

PrinterSetting printer_setting(const char* lpt1) {
  PrinterSetting setting;
  if (lpt1 == nullptr || *lpt1 == '\0') return setting;
  const std::string_view value = lpt1;
  for (const auto& [prefix, raw] : {std::pair{std::string_view("cups:"), false},
                                    std::pair{std::string_view("cups-raw:"), true}}) {
    if (!value.starts_with(prefix)) continue;
    const std::string_view name = value.substr(prefix.size());
    const auto slash = name.find('/');
    setting.kind = PrinterSetting::Kind::spooler;
    setting.queue = name.substr(0, slash);
    if (slash != std::string_view::npos) setting.instance = name.substr(slash + 1);
    setting.raw = raw;
    return setting;
  }
  setting.kind = PrinterSetting::Kind::path;
  setting.path = value;
  return setting;
}

SystemPrinter::SystemPrinter(std::string job_title) : job_title_(std::move(job_title)) {
  if (const char* lpt1 = std::getenv("LPT1")) setting_ = lpt1;
  // Here rather than at the first print, so that the spooler's library never
  // finds SIGPIPE still set to end the program.
  std::signal(SIGPIPE, SIG_IGN);
}

SystemPrinter::~SystemPrinter() = default;

const CupsLibrary* SystemPrinter::cups() {
  if (!cups_tried_) {
    cups_tried_ = true;
    cups_ = CupsLibrary::load();
  }
  return cups_.get();
}

void SystemPrinter::open_spooler(std::string queue, std::string instance, bool raw) {
  const CupsLibrary* library = cups();
  if (library == nullptr) throw Error(error::device_unavailable);
  device_ = std::make_unique<SpoolerPrinter>(*library, std::move(queue), std::move(instance), raw,
                                             job_title_);
  device_->open();
}

void SystemPrinter::open() {
  if (device_ && device_->is_open()) return;
  const PrinterSetting setting = printer_setting(setting_ ? setting_->c_str() : nullptr);
  switch (setting.kind) {
    case PrinterSetting::Kind::path:
      device_ = std::make_unique<LinePrinterDevice>(setting.path);
      device_->open();
      return;
    case PrinterSetting::Kind::spooler:
      open_spooler(setting.queue, setting.instance, setting.raw);
      return;
    case PrinterSetting::Kind::unset:
      break;
  }
  // Nothing named: the spooler's default queue, else the first parallel port.
  if (const CupsLibrary* library = cups()) {
    auto spooler = std::make_unique<SpoolerPrinter>(*library, "", "", false, job_title_);
    if (spooler->find_queue()) {
      spooler->open();
      device_ = std::move(spooler);
      return;
    }
  }
  // Without a spooler queue and without the port there is no printer at
  // all, which is not the same as a printer that is switched off.
  if (access(default_device, F_OK) != 0) throw Error(error::device_unavailable);
  device_ = std::make_unique<LinePrinterDevice>(default_device);
  device_->open();
}

void SystemPrinter::write(std::string_view bytes, std::size_t& sent) {
  sent = 0;
  if (!device_) open();
  device_->write(bytes, sent);
}

void SystemPrinter::finish() {
  if (device_) device_->finish();
}

void SystemPrinter::close() {
  if (device_) device_->close();
}

bool SystemPrinter::is_open() const {
  return device_ && device_->is_open();
}

}  // namespace console
