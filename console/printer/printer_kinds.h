// The forms the variable LPT1 takes, one row each: how a value is known
// (its prefix), what follows the prefix, how the device is made, and the
// words --help gives it. A new kind of printer is one row here and the
// files of its device; the chooser (system_printer.h) only reads the rows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/printer_device.h"
#include "process/waits.h"

namespace console {

struct CupsLibrary;

struct PrinterSetting {
  enum class Kind { unset, path, spooler, text_file, pdf_file };
  Kind kind = Kind::unset;
  std::string path;
  std::string queue;  // empty for the spooler's default queue
  std::string instance;
  bool raw = false;  // the bytes go to the queue unchanged, not as text
};

// What a kind's device is made with.
struct DeviceOrder {
  const PrinterSetting& setting;
  std::string_view job_title;                // the program's name, for jobs and titles
  const Waits& waits;                        // how a device that waits learns of a termination
  std::function<const CupsLibrary*()> cups;  // loaded at its first call; null without it
};

struct PrinterKind {
  // What follows a prefix: a PATH (file:, pdf:), a queue [NAME[/INSTANCE]],
  // or nothing (the unset value, and a bare path, which has no prefix).
  enum class Rest { path, queue, none };

  PrinterSetting::Kind kind;
  std::string_view prefix;  // empty: the unset value, or any text no prefix names
  Rest rest;
  bool raw;
  // Made once and kept for the run (a file of the run's reports), rather
  // than made afresh at each open.
  bool keeps_run;
  std::string_view help;  // its entry in --help's list
  std::unique_ptr<PrinterDevice> (*make)(const DeviceOrder& order);
};

std::span<const PrinterKind> printer_kinds();
const PrinterKind& printer_kind(PrinterSetting::Kind kind);

// lpt1 is the variable's value, null when it is not set; empty counts as unset.
PrinterSetting printer_setting(const char* lpt1);

// Why lpt1 can never name a printer, whatever the user mends while the
// program runs: file: or pdf: without a path. One line for a usage error at
// start, "LPT1=pdf: names no file"; nothing for a value that may name one.
std::optional<std::string> printer_setting_fault(const char* lpt1);

// --help's paragraph on LPT1, made from the rows, one line of at most
// width characters after another.
std::string printer_help(std::size_t width);

}  // namespace console
