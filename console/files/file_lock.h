// Taking turns at a file that several programs replace by rename: where it
// really is (a link followed to its final target) and the advisory lock its
// writers share. A lock on the file itself would not do: the rename puts a
// new file, with no lock on it, in its place. Nothing here waits; the caller
// polls.
#pragma once

#include <string>

namespace console {

// The path with every symbolic link followed, a relative link from the
// folder that holds it; the path itself when it is not a link or cannot be
// looked at (a new file, say), the last link's target when that is missing.
std::string final_target(const std::string& path);

// flock(2) on a hidden file beside the target, ".NAME.lock", made when
// missing (it holds nothing) and never removed: a lock file removed while
// another program waits on it would let two writers in at once. Released
// when destroyed. Other programs are kept out only if they take it too.
class FileLock {
 public:
  explicit FileLock(const std::string& target);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock if no one holds it, without waiting. False while another
  // holds it, and when it cannot be taken at all: then failure() says why.
  bool try_take();
  // 0, or the errno that keeps the lock from ever being taken (the lock
  // file cannot be made, or the file system has no locks).
  int failure() const { return failure_; }

 private:
  int fd_ = -1;
  int failure_ = 0;
};

}  // namespace console
