/*
 * Replaces a file's contents as a whole and reports failures as device errors. replace_file first
 * runs check_replaceable, so a missing folder or a target that is no regular file stops it before
 * anything is written. An errno from the checks or from the write then goes through fail and
 * file_error_for.
 */
#include "replaced_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/error.h"
#include "whole_file.h"

namespace console {
namespace {

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "a.txt" gives ".", "/a.txt" gives "/", and "/tmp/a.txt" gives "/tmp".
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[noreturn]] void fail(int errno_value) {
  throw Error(file_error_for(errno_value));
}

// The mode a new file gets from open(2) with 0666: what the umask leaves.
mode_t new_file_mode() {
  // umask can be read only by setting it, so the second call puts the old value back. A mask of
  // 022 gives 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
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
    // No file yet is fine, as the rename will create it.
    if (errno == ENOENT) return;
    fail(errno);
  }
  if (!S_ISREG(status.st_mode)) throw Error(error::device_fault);
  if (access(path.c_str(), W_OK) != 0) fail(errno);
}

void replace_file(const std::string& path, std::string_view contents) {
  check_replaceable(path);
  if (const int failure = write_whole_file(path, contents, new_file_mode())) fail(failure);
}

}  // namespace console
