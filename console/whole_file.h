// Writing a file whole or not at all: its new contents go to a temporary file
// in the same folder, flushed to the disk, then renamed over it, so that a
// reader sees the old file or the new one and never a part. For the files
// the programs keep (a run's reports, the saved answers); what a failure
// means to the user is each caller's to say.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace console {

// Makes path hold exactly contents. A file that was there keeps its
// permissions; a new one gets new_file_mode. Returns 0, or the errno of the
// step that failed, after which path is as it was and no temporary file is
// left.
int write_whole_file(const std::string& path, std::string_view contents, mode_t new_file_mode);

}  // namespace console
