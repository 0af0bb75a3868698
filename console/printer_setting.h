// How the value of LPT1 names a printer: a path, a spooler queue (as text or
// raw), or nothing. Only the reading of the text; opening is the devices' job.
#pragma once

#include <string>

namespace console {

struct PrinterSetting {
  enum class Kind { unset, path, spooler };
  Kind kind = Kind::unset;
  std::string path;
  std::string queue;  // empty for the spooler's default queue
  std::string instance;
  bool raw = false;  // the bytes go to the queue unchanged, not as text
};

// lpt1 is the variable's value, null when it is not set; empty counts as unset.
PrinterSetting printer_setting(const char* lpt1);

}  // namespace console
