// The lock and the leftovers beside a file replaced by rename. Every writer
// of the file makes its temporary file while it holds the lock, so a
// temporary file found by the holder is one that no write is using.
#include "file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

namespace console {
namespace {

// As the kernel allows.
constexpr int most_links_followed = 40;

struct PathParts {
  std::string folder;  // never empty: "." for a bare name
  std::string name;
};

PathParts split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

std::string beside(const PathParts& parts, std::string_view name) {
  std::string path = parts.folder;
  if (!path.ends_with('/')) path += '/';
  path += name;
  return path;
}

}  // namespace

std::string final_target(const std::string& path) {
  std::string target = path;
  for (int followed = 0; followed < most_links_followed; ++followed) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
    std::vector<char> link(static_cast<std::size_t>(std::max<off_t>(status.st_size, 255)) + 1);
    const ssize_t size = ::readlink(target.c_str(), link.data(), link.size());
    if (size < 0 || static_cast<std::size_t>(size) >= link.size()) return target;
    const std::string next(link.data(), static_cast<std::size_t>(size));
    target = next.starts_with('/') ? next : beside(split(target), next);
  }
  return target;
}

FileLock::FileLock(const std::string& target) {
  const PathParts parts = split(target);
  const std::string lock = beside(parts, "." + parts.name + ".lock");
  // Read-only is enough for flock, and lets a file kept for several users be
  // locked by each. A link planted in its place is not followed.
  fd_ = ::open(lock.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
               0644);
  if (fd_ < 0) failure_ = errno;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileLock::try_take() {
  if (fd_ < 0) return false;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) failure_ = errno;
    return false;
  }
  return true;
}

}  // namespace console
