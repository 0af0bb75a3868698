// A file that is always whole: its new contents are written to a temporary
// file in the same folder and renamed over it, so a reader sees the old file
// or the new one, never a part. For the printer kinds that keep a run's
// reports in one file. Not for appending, and not for devices.
#pragma once

#include <string>
#include <string_view>

namespace console {

// The device error for a file that could not be written with this errno:
// 24 when its folder is not there (the user can make it and try again), 27
// when the disk is full, 25 when it may not be written and for the rest (a
// read-only disk, an I/O error, a file-size limit).
int file_error_for(int errno_value);

// What can be told before anything is written: the folder is there and may
// be written into, and what stands at path, if anything, is a regular file
// that may be written (a rename over a device node or a pipe would take its
// place: error 25). Throws Error with file_error_for.
void check_replaceable(const std::string& path);

// Makes path hold exactly contents: checked as check_replaceable does,
// written to a temporary file beside it, flushed to the disk and renamed
// over it. A file that was there keeps its permissions; a new one gets those
// the umask leaves. Throws Error; then path is as it was and no temporary
// file is left.
void replace_file(const std::string& path, std::string_view contents);

}  // namespace console
