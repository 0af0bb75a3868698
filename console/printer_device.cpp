// The real printer device: opening by path, writing, and errno to error numbers.
#include "console/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/error.h"

namespace console {

int printer_error_for(int errno_value, std::optional<PrinterStatus> status) {
  switch (errno_value) {
    case ENOSPC:
      return error::out_of_paper;
    case ENODEV:
    case ENXIO:
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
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

LinePrinterDevice::LinePrinterDevice(std::string path) : path_(std::move(path)) {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

LinePrinterDevice::~LinePrinterDevice() {
  close();
}

std::string LinePrinterDevice::default_path() {
  const char* configured = std::getenv("LPT1");
  return configured && *configured ? configured : "/dev/lp0";
}

void LinePrinterDevice::open() {
  if (is_open()) return;
  // Non-blocking for the open only: a line printer that is off or out of
  // paper must not be refused here; its first write reports that.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw Error(error::device_unavailable);
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
}

std::optional<PrinterStatus> LinePrinterDevice::status() const {
  int bits = 0;
  if (ioctl(fd_, LPGETSTATUS, &bits) != 0) return std::nullopt;
  return PrinterStatus{(bits & LP_POUTPA) != 0, (bits & LP_PSELECD) != 0, (bits & LP_PERRORP) == 0};
}

void LinePrinterDevice::write(std::string_view bytes) {
  if (!is_open()) {
    try {
      open();
    } catch (const Error&) {
      throw Error(error::device_timeout);
    }
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int errno_value = written < 0 ? errno : EIO;
      const int number =
          printer_error_for(errno_value, errno_value == EIO ? status() : std::nullopt);
      close();
      throw Error(number);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void LinePrinterDevice::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace console
