// What LPT1 names, and the device made for it. A new kind of printer gets a
// prefix in the table of printer_setting and a case in open; the devices
// know nothing of each other or of LPT1.
#include "system_printer.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "console/error.h"
#include "cups_library.h"
#include "line_printer_device.h"
#include "pdf_document.h"
#include "spooler_printer.h"
#include "text_file_printer.h"

namespace console {
namespace {

constexpr const char* default_device = "/dev/lp0";

// The prefixes that name a kind of printer; any other text is a path.
struct KindPrefix {
  std::string_view prefix;
  PrinterSetting::Kind kind;
  bool raw;
};
constexpr KindPrefix kind_prefixes[] = {
    {"cups:", PrinterSetting::Kind::spooler, false},
    {"cups-raw:", PrinterSetting::Kind::spooler, true},
    {"file:", PrinterSetting::Kind::text_file, false},
    {"pdf:", PrinterSetting::Kind::pdf_file, false},
};

// Whether the user names a default queue the way libcups reads it: LPDEST,
// else PRINTER, whose value "lp" stands for no name.
bool default_named_by_user() {
  if (std::getenv("LPDEST") != nullptr) return true;
  const char* printer = std::getenv("PRINTER");
  return printer != nullptr && std::string_view(printer) != "lp";
}

}  // namespace

PrinterSetting printer_setting(const char* lpt1) {
  PrinterSetting setting;
  if (lpt1 == nullptr || *lpt1 == '\0') return setting;
  const std::string_view value = lpt1;
  for (const KindPrefix& kind : kind_prefixes) {
    if (!value.starts_with(kind.prefix)) continue;
    const std::string_view name = value.substr(kind.prefix.size());
    setting.kind = kind.kind;
    if (kind.kind == PrinterSetting::Kind::text_file ||
        kind.kind == PrinterSetting::Kind::pdf_file) {
      setting.path = name;
      return setting;
    }
    const auto slash = name.find('/');
    setting.queue = name.substr(0, slash);
    if (slash != std::string_view::npos) setting.instance = name.substr(slash + 1);
    setting.raw = kind.raw;
    return setting;
  }
  setting.kind = PrinterSetting::Kind::path;
  setting.path = value;
  return setting;
}

SystemPrinter::SystemPrinter(std::string job_title) : job_title_(std::move(job_title)) {
  if (const char* lpt1 = std::getenv("LPT1")) setting_ = lpt1;
}

SystemPrinter::~SystemPrinter() = default;

const CupsLibrary* SystemPrinter::cups() {
  if (!cups_tried_) {
    cups_tried_ = true;
    cups_ = CupsLibrary::load();
  }
  return cups_.get();
}

void SystemPrinter::open() {
  if (device_ && device_->is_open()) return;
  const PrinterSetting setting = printer_setting(setting_ ? setting_->c_str() : nullptr);
  switch (setting.kind) {
    case PrinterSetting::Kind::path:
      device_ = std::make_unique<LinePrinterDevice>(setting.path);
      device_->open();
      return;
    case PrinterSetting::Kind::spooler:
      open_spooler(setting);
      return;
    case PrinterSetting::Kind::unset:
      open_default();
      return;
    case PrinterSetting::Kind::text_file:
      open_run_file<TextFilePrinter>(setting.path);
      return;
    case PrinterSetting::Kind::pdf_file:
      // Titled with the program's name, as a spooler's job is.
      open_run_file<PdfDocument>(setting.path, job_title_);
      return;
  }
}

// A printer kind that keeps every report of the run in one file: one device
// for the whole run, opened again for each report.
template <typename Device, typename... Arguments>
void SystemPrinter::open_run_file(const std::string& path, const Arguments&... arguments) {
  if (path.empty()) throw Error(error::device_unavailable);
  if (!device_) device_ = std::make_unique<Device>(path, arguments...);
  device_->open();
}

void SystemPrinter::open_spooler(const PrinterSetting& setting) {
  const CupsLibrary* library = cups();
  if (library == nullptr) throw Error(error::device_unavailable);
  device_ = std::make_unique<SpoolerPrinter>(*library, setting.queue, setting.instance, setting.raw,
                                             job_title_);
  device_->open();
}

// Nothing in LPT1: the spooler's default queue, else the first parallel
// port. The default is the one that LPDEST or PRINTER names, else the one
// saved with lpoptions, else the spooler's own.
void SystemPrinter::open_default() {
  if (const CupsLibrary* library = cups()) {
    auto spooler = std::make_unique<SpoolerPrinter>(*library, "", "", false, job_title_);
    const bool named = default_named_by_user();
    switch (spooler->open_queue()) {
      case QueueLookup::found:
        device_ = std::move(spooler);
        return;
      case QueueLookup::silent:
        throw Error(error::device_timeout);
      case QueueLookup::missing:
        if (named) throw Error(error::device_unavailable);
        break;
      case QueueLookup::unreachable:
        if (named) throw Error(error::device_timeout);
        break;
    }
  }
  // Without a spooler queue and without the port there is no printer at
  // all, which is not the same as a printer that is switched off.
  if (access(default_device, F_OK) != 0) throw Error(error::device_unavailable);
  device_ = std::make_unique<LinePrinterDevice>(default_device);
  device_->open();
}

void SystemPrinter::write(std::string_view bytes, std::size_t& sent) {
  sent = 0;
  if (!device_) open();
  device_->write(bytes, sent);
}

void SystemPrinter::finish() {
  if (device_) device_->finish();
}

void SystemPrinter::close() {
  if (device_) device_->close();
}

bool SystemPrinter::is_open() const {
  return device_ && device_->is_open();
}

}  // namespace console
