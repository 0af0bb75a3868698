/*
 * Replaces a file through a hidden sibling, carrying the errno of the first failed step to the
 * end, where it decides whether the sibling is renamed or removed.
 */
#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace console {
namespace {

// A write may take only part of the contents, so each pass drops what was taken and sends the
// rest; on false, errno holds the reason.
bool write_all(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;  // nothing taken and no reason: a full disk
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int write_whole_file(const std::string& path, std::string_view contents, mode_t new_file_mode) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // For "/x" this gives "/.x.XXXXXX", for "a/b" "a/.b.XXXXXX"; the same folder keeps the rename
  // within one file system.
  std::string temporary = folder + (folder.ends_with('/') ? "." : "/.") + name + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat existing {};
  const mode_t mode = stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                          ? static_cast<mode_t>(existing.st_mode & 07777)
                          : new_file_mode;
  const bool written = write_all(fd, contents) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  // Read before close and unlink, which may overwrite errno.
  int failure = written ? 0 : errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) unlink(temporary.c_str());
  return failure;
}

}  // namespace console
