// The printer LPT1 names: its device, made by the row of its kind, and kept
// for the run where the kind keeps the run's reports.
#include "system_printer.h"

#include <cstdlib>
#include <utility>

#include "console/error.h"
#include "cups_library.h"

namespace console {

SystemPrinter::SystemPrinter(std::string job_title, const Waits& waits)
    : job_title_(std::move(job_title)), waits_(waits) {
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
  const PrinterKind& kind = printer_kind(setting.kind);
  // A kind that keeps the run's reports in one file is made once for the
  // run and opened again for each report; any other is made afresh.
  if (!device_ || !kind.keeps_run)
    device_ = kind.make(DeviceOrder{setting, job_title_, waits_, [this] { return cups(); }});
  if (!device_->is_open()) device_->open();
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
