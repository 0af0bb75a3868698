// The whole-file write through descriptors. A path is looked at once, its
// links followed name by name from the folder each stands in; from then on
// every step goes through the descriptor of the target's folder and of the
// copy, so a name swapped in meanwhile can change which entry the rename
// replaces, never which file is written.
#include "whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "console/error.h"

namespace console {
namespace {

// Links followed before the path counts as a loop, as the kernel counts.
constexpr int link_limit = 40;

// mkstemp's six characters, so that the copies of every version look alike.
constexpr std::string_view copy_characters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t copy_suffix_length = 6;

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  // Closes it, giving close's errno or 0: a write may only be found to have
  // failed here (NFS, a full quota).
  int close() {
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  void reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
};

FileFault system_fault(int errno_value) {
  return {errno_value, false, std::strerror(errno_value)};
}

FileFault no_file(int errno_value, std::string reason) {
  return {errno_value, true, std::move(reason)};
}

FileFault not_regular(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return no_file(EISDIR, std::strerror(EISDIR));
  return no_file(EINVAL, "not a regular file");
}

// A path at its last '/': the folder ("." for a bare name, "/" at the root)
// and the name in it.
std::pair<std::string, std::string> split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {path.substr(0, slash == 0 ? 1 : slash), path.substr(slash + 1)};
}

// Whether the kernel would follow this link (fs.protected_symlinks): in a
// sticky folder that anyone may write, only our own link or the folder
// owner's, so that a stranger's link planted there cannot send our file
// elsewhere.
bool may_follow(int folder, const struct stat& link) {
  struct stat status {};
  if (fstat(folder, &status) != 0) return false;
  const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == status.st_uid;
}

std::optional<std::string> read_link(int folder, const std::string& name) {
  std::string text(256, '\0');
  while (true) {
    const ssize_t length = readlinkat(folder, name.c_str(), text.data(), text.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// Where a path's links end: the folder, opened, and the name in it, which
// is no link; and the status of what the name holds, if anything. Looked
// for with writing in mind, that status is the fstat of the file opened for
// writing, which also tells that we may write it.
struct Target {
  Descriptor folder;
  std::string name;
  std::optional<struct stat> file;
};

enum class Look {
  for_writing,  // the file must be a regular one we may write
  only,         // what stands there is only looked at
};

std::optional<FileFault> find_target(const std::string& path, Look look, Target& target) {
  if (path.empty()) return system_fault(ENOENT);
  std::string text = path;
  Descriptor folder;  // none yet: the current folder
  // Each turn looks at one name; a link sends the next turn to its target,
  // and a name that changed under the look is looked at again.
  for (int turn = 0; turn <= link_limit; ++turn) {
    if (text.ends_with('/'))
      return no_file(EISDIR, "the name ends in /, so it names a folder, not a file");
    auto [folder_text, name] = split_path(text);
    // O_PATH: a folder we may enter and write but not list (a drop box)
    // still takes the file.
    Descriptor next(openat(folder.valid() ? folder.get() : AT_FDCWD, folder_text.c_str(),
                           O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!next.valid()) return system_fault(errno);
    folder = std::move(next);
    struct stat status {};
    if (fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return system_fault(errno);
      target = {std::move(folder), std::move(name), std::nullopt};
      return std::nullopt;
    }
    if (S_ISLNK(status.st_mode)) {
      if (!may_follow(folder.get(), status)) return system_fault(EACCES);
      std::optional<std::string> link = read_link(folder.get(), name);
      if (!link && errno != EINVAL && errno != ENOENT) return system_fault(errno);
      // A link that is gone (ENOENT), or no link any more (EINVAL), is
      // looked at again.
      text = link ? *link : name;
      if (text.empty()) return system_fault(ENOENT);
      continue;
    }
    if (look == Look::only) {
      target = {std::move(folder), std::move(name), status};
      return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) return not_regular(status);
    // Without O_TRUNC: opening changes nothing, and it is refused where the
    // file may not be written, which the folder's leave to rename would
    // not tell.
    Descriptor opened(openat(folder.get(), name.c_str(),
                             O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened.valid()) {
      if (errno != ELOOP && errno != ENOENT) return system_fault(errno);
      text = name;  // a link or nothing took its place since the look
      continue;
    }
    if (fstat(opened.get(), &status) != 0) return system_fault(errno);
    if (!S_ISREG(status.st_mode)) return not_regular(status);
    target = {std::move(folder), std::move(name), status};
    return std::nullopt;
  }
  return system_fault(ELOOP);
}

std::string copy_suffix() {
  unsigned char bytes[copy_suffix_length];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No random bytes yet, so early in a boot: the clock still makes a
    // collision rare, and O_EXCL turns one into another try.
    auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(ticks);
      ticks = ticks * 6364136223846793005ULL + 1442695040888963407ULL;
      ticks ^= ticks >> 29;
    }
  }
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += copy_characters[byte % copy_characters.size()];
  return suffix;
}

// ".NAME.saving-" and six letters or digits: a name that says what it is,
// so that the removal of leftovers never takes a user's own hidden file
// (".budget.txt.backup" has the shape mkstemp gives).
std::string copy_prefix(const std::string& name) {
  return "." + name + ".saving-";
}

bool is_copy_name(std::string_view entry, std::string_view prefix) {
  if (entry.size() != prefix.size() + copy_suffix_length || !entry.starts_with(prefix))
    return false;
  return entry.substr(prefix.size()).find_first_not_of(copy_characters) == std::string_view::npos;
}

// A new hidden copy beside the file, its owner's alone until it is complete.
Descriptor create_copy(int folder, const std::string& name, std::string& copy_name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    copy_name = copy_prefix(name) + copy_suffix();
    Descriptor copy(openat(folder, copy_name.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (copy.valid() || errno != EEXIST) return copy;
  }
  return Descriptor();  // errno is EEXIST
}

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

// Gives the copy the file's owner and group as far as we may (all of it as
// root; a user may give a group of their own). Whether both are the file's.
bool give_owner(int copy, const struct stat& file) {
  struct stat mine {};
  if (fstat(copy, &mine) != 0) return false;
  if (mine.st_uid == file.st_uid && mine.st_gid == file.st_gid) return true;
  if (fchown(copy, file.st_uid, file.st_gid) == 0) return true;
  if (mine.st_gid != file.st_gid && fchown(copy, static_cast<uid_t>(-1), file.st_gid) != 0)
    return false;
  return mine.st_uid == file.st_uid;
}

// The copy written, given its owner and mode, flushed, and renamed over the
// target; 0 or the failed step's errno.
int write_copy(const Target& target, std::string_view contents, mode_t new_file_mode) {
  std::string copy_name;
  Descriptor copy = create_copy(target.folder.get(), target.name, copy_name);
  if (!copy.valid()) return errno;
  mode_t mode = new_file_mode & 0777;
  int failure = write_all(copy.get(), contents) ? 0 : errno;
  if (failure == 0 && target.file) {
    // Never the set-id or sticky bits: they would make our text a program
    // that runs as someone else. A file that becomes ours is no more open
    // than a new one would be.
    mode = target.file->st_mode & 0777;
    if (!give_owner(copy.get(), *target.file)) mode &= new_file_mode;
  }
  if (failure == 0 && fchmod(copy.get(), mode) != 0) failure = errno;
  if (failure == 0 && fsync(copy.get()) != 0) failure = errno;
  if (const int closed = copy.close(); failure == 0) failure = closed;
  if (failure == 0 && renameat(target.folder.get(), copy_name.c_str(), target.folder.get(),
                               target.name.c_str()) != 0)
    failure = errno;
  if (failure != 0) {
    unlinkat(target.folder.get(), copy_name.c_str(), 0);
    return failure;
  }
  // The new name on the disk too. Past the rename the file is replaced
  // whatever this says: a folder that may not be listed cannot be opened
  // to flush it, and some file systems cannot flush a folder.
  Descriptor folder(openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.valid()) fsync(folder.get());
  return 0;
}

[[noreturn]] void raise_report_fault(const FileFault& fault) {
  if (fault.lasting) throw Error(error::device_fault, fault.reason);
  throw Error(file_error_for(fault.errno_value));
}

}  // namespace

mode_t umask_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

std::optional<FileFault> check_whole_file(const std::string& path) {
  Target target;
  if (std::optional<FileFault> fault = find_target(path, Look::for_writing, target)) return fault;
  // The copy is made, and the rename done, in the folder.
  if (faccessat(target.folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0) return system_fault(errno);
  return std::nullopt;
}

std::optional<FileFault> replace_whole_file(const std::string& path,
                                            std::string_view contents,
                                            mode_t new_file_mode) {
  Target target;
  if (std::optional<FileFault> fault = find_target(path, Look::for_writing, target)) return fault;
  if (const int failure = write_copy(target, contents, new_file_mode)) return system_fault(failure);
  return std::nullopt;
}

int remove_leftover_copies(const std::string& path) {
  Target target;
  if (find_target(path, Look::only, target)) return 0;
  Descriptor listing(openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing.valid()) return 0;
  DIR* folder = fdopendir(listing.get());
  if (folder == nullptr) return 0;
  listing.release();
  const std::string prefix = copy_prefix(target.name);
  std::vector<std::string> copies;
  while (const dirent* entry = readdir(folder)) {
    if (is_copy_name(entry->d_name, prefix)) copies.emplace_back(entry->d_name);
  }
  closedir(folder);
  int removed = 0;
  for (const std::string& copy : copies) {
    struct stat status {};
    if (fstatat(target.folder.get(), copy.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // As root, a copy was already given the file's owner when the write
    // was cut short.
    const bool ours =
        status.st_uid == geteuid() || (target.file && status.st_uid == target.file->st_uid);
    if (!S_ISREG(status.st_mode) || !ours) continue;
    if (unlinkat(target.folder.get(), copy.c_str(), 0) == 0) ++removed;
  }
  return removed;
}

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

void check_report_file(const std::string& path) {
  if (const std::optional<FileFault> fault = check_whole_file(path)) raise_report_fault(*fault);
}

void write_report_file(const std::string& path, std::string_view contents) {
  if (const std::optional<FileFault> fault = replace_whole_file(path, contents, umask_file_mode()))
    raise_report_fault(*fault);
}

}  // namespace console
