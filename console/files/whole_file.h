// Writing a file whole or not at all, for the files the programs keep (the
// saved answers, a run's reports): the new contents go to a hidden copy
// beside the file, flushed to the disk and renamed over it, so that a reader
// sees the old file or the new one and never a part. What a failure means
// to the user is each caller's to say; a report file's is said here too.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace console {

// Why a file was not written.
struct FileFault {
  int errno_value = 0;  // of the step that failed; EISDIR or EINVAL for what is no file
  // What stands at the path, or the path itself, is no file to write (a
  // folder, a device, a pipe, a name that ends in '/'), so no retry mends it.
  bool lasting = false;
  std::string reason;  // in the user's words: strerror's text, or what is wrong
};

// The mode a new file gets from the umask, as open(2) with 0666 gives it.
mode_t umask_file_mode();

// What can be told before anything is written: the folder is there and may
// be written into, and what stands at path, after its links, is a regular
// file that may be written, or nothing yet.
std::optional<FileFault> check_whole_file(const std::string& path);

// Makes path hold exactly contents. A link, and a chain of them, is followed
// to its final target, which is written beside itself and replaced: the links
// stay links, and a link to a missing file in a folder that exists creates
// that file. The file keeps its permission bits but never its setuid, setgid
// or sticky bit; it keeps its owner and group where the program may give
// them (as root), and where it may not, it becomes ours and no more open than
// a new file (new_file_mode). A file that may not be written is refused, even
// where its folder would allow the rename, and so is a target that is not a
// regular file. After a fault path is as it was and no copy is left.
//
// Safe against another user who swaps names in a folder they may write:
// every step after the folder is found works through its descriptor, the
// mode and owner are read from the opened file, a link is followed only as
// the kernel follows one (never a stranger's in a sticky folder that anyone
// may write), and the rename replaces a name without following it.
std::optional<FileFault> replace_whole_file(const std::string& path,
                                            std::string_view contents,
                                            mode_t new_file_mode);

// Removes the hidden copies that a write of path left when the program was
// killed during it (".NAME.saving-XXXXXX" beside the final target of path's links),
// those that are regular files of our effective user or of the file's owner.
// Returns how many went; a copy that cannot be removed is passed over.
//
// Only while holding a lock that every writer of path takes around its
// writes: a copy that another program is still writing would be taken from
// under it, and its rename would fail.
int remove_leftover_copies(const std::string& path);

// The same for a report file, which fails as a printer does, with the device
// errors a printing program recovers from: 24 when its folder is not there
// (the user can make it and try again), 27 when the disk is full, 25 when it
// may not be written and for the rest. A fault no retry mends is 25 with its
// reason (console::Error::reason). A new report file follows the umask.
int file_error_for(int errno_value);
void check_report_file(const std::string& path);
void write_report_file(const std::string& path, std::string_view contents);

}  // namespace console
