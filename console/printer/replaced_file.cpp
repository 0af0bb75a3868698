#include "replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "console/error.h"

namespace console {
namespace {

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[noreturn]] void fail(int errno_value) {
  throw Error(file_error_for(errno_value));
}

// The mode a new file gets from open(2) with 0666: what the umask leaves.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

bool write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int file_error_for(int errno_value) {
  switch (errno_value) {
    case ENOENT:
    case ENOTDIR:
      return error::device_timeout;
    case ENOSPC:
    case EDQUOT:
      return error::out_of_paper;
    default:
      return error::device_fault;
  }
}

void check_replaceable(const std::string& path) {
  const std::string folder = folder_of(path);
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) fail(errno);
  if (!S_ISDIR(status.st_mode)) fail(ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) fail(errno);
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    fail(errno);
  }
  if (!S_ISREG(status.st_mode)) throw Error(error::device_fault);
  if (access(path.c_str(), W_OK) != 0) fail(errno);
}

void replace_file(const std::string& path, std::string_view contents) {
  check_replaceable(path);
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary = folder_of(path) + "/." + name + ".XXXXXX";
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) fail(errno);
  temporary = pattern.data();
  struct stat existing {};
  const mode_t mode = stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                          ? static_cast<mode_t>(existing.st_mode & 07777)
                          : new_file_mode();
  const bool written = write_all(fd, contents) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    const int failure = written ? errno : write_errno;
    unlink(temporary.c_str());
    fail(failure);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int failure = errno;
    unlink(temporary.c_str());
    fail(failure);
  }
}

}  // namespace console
