// The rows of LPT1's forms, and how a device is made for each. The devices
// know nothing of each other or of LPT1; only this file names them all.
#include "printer_kinds.h"

#include <unistd.h>

#include <cassert>
#include <cstdlib>
#include <utility>
#include <vector>

#include "console/error.h"
#include "cups_library.h"
#include "line_printer_device.h"
#include "pdf_document.h"
#include "spooler_printer.h"
#include "text_file_printer.h"

namespace console {
namespace {

constexpr const char* default_device = "/dev/lp0";

std::unique_ptr<PrinterDevice> make_path_device(const DeviceOrder& order) {
  return std::make_unique<LinePrinterDevice>(order.waits, order.setting.path);
}

std::unique_ptr<PrinterDevice> make_spooler(const DeviceOrder& order) {
  const CupsLibrary* library = order.cups();
  if (library == nullptr) throw Error(error::device_unavailable);
  const PrinterSetting& setting = order.setting;
  return std::make_unique<SpoolerPrinter>(order.waits, *library, setting.queue, setting.instance,
                                          setting.raw, std::string(order.job_title));
}

// An empty PATH is no printer; the programs refuse it at start.
std::unique_ptr<PrinterDevice> make_text_file(const DeviceOrder& order) {
  if (order.setting.path.empty()) throw Error(error::device_unavailable);
  return std::make_unique<TextFilePrinter>(order.setting.path);
}

// Titled with the program's name, as a spooler's job is.
std::unique_ptr<PrinterDevice> make_pdf_file(const DeviceOrder& order) {
  if (order.setting.path.empty()) throw Error(error::device_unavailable);
  return std::make_unique<PdfDocument>(order.setting.path, std::string(order.job_title));
}

// Whether the user names a default queue the way libcups reads it: LPDEST,
// else PRINTER, whose value "lp" stands for no name.
bool default_named_by_user() {
  if (std::getenv("LPDEST") != nullptr) return true;
  const char* printer = std::getenv("PRINTER");
  return printer != nullptr && std::string_view(printer) != "lp";
}

// Nothing in LPT1: the spooler's default queue, else the first parallel
// port. The default is the one that LPDEST or PRINTER names, else the one
// saved with lpoptions, else the spooler's own. A default that is named and
// missing never falls through to /dev/lp0, where a typo would print on
// another printer.
std::unique_ptr<PrinterDevice> make_default(const DeviceOrder& order) {
  if (const CupsLibrary* library = order.cups()) {
    auto spooler = std::make_unique<SpoolerPrinter>(order.waits, *library, "", "", false,
                                                    std::string(order.job_title));
    const bool named = default_named_by_user();
    switch (spooler->open_queue()) {
      case QueueLookup::found:
        return spooler;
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
  return std::make_unique<LinePrinterDevice>(order.waits, default_device);
}

using Kind = PrinterSetting::Kind;
using Rest = PrinterKind::Rest;

// In the order --help names them; a value is tried against the prefixes in
// this order, and a value that no prefix names is a path.
constexpr PrinterKind kinds[] = {
    {Kind::path, "", Rest::none, false, false, "a device path", make_path_device},
    {Kind::spooler, "cups:", Rest::queue, false, false, "cups:, cups:NAME, cups:NAME/INSTANCE",
     make_spooler},
    {Kind::spooler, "cups-raw:", Rest::queue, true, false, "cups-raw:NAME", make_spooler},
    {Kind::text_file, "file:", Rest::path, false, true,
     "file:PATH (a plain file of the run's reports)", make_text_file},
    {Kind::pdf_file, "pdf:", Rest::path, false, true, "pdf:PATH (the same as a PDF)",
     make_pdf_file},
    {Kind::unset, "", Rest::none, false, false, "the CUPS default printer, else /dev/lp0",
     make_default},
};

// Appends the words of text to the lines, none longer than width.
void wrap(std::string& lines, std::size_t& line_length, std::string_view text, std::size_t width) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::string_view word =
        text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
    at = space == std::string_view::npos ? text.size() : space + 1;
    if (line_length > 0 && line_length + 1 + word.size() > width) {
      lines += '\n';
      line_length = 0;
    } else if (line_length > 0) {
      lines += ' ';
      ++line_length;
    }
    lines += word;
    line_length += word.size();
  }
}

}  // namespace

std::span<const PrinterKind> printer_kinds() {
  return kinds;
}

const PrinterKind& printer_kind(PrinterSetting::Kind kind) {
  for (const PrinterKind& row : kinds)
    if (row.kind == kind) return row;
  assert(false && "every kind has a row");
  return kinds[0];
}

PrinterSetting printer_setting(const char* lpt1) {
  PrinterSetting setting;
  if (lpt1 == nullptr || *lpt1 == '\0') return setting;
  const std::string_view value = lpt1;
  for (const PrinterKind& row : kinds) {
    if (row.prefix.empty() || !value.starts_with(row.prefix)) continue;
    const std::string_view rest = value.substr(row.prefix.size());
    setting.kind = row.kind;
    setting.raw = row.raw;
    switch (row.rest) {
      case Rest::path:
        setting.path = rest;
        break;
      case Rest::queue: {
        const auto slash = rest.find('/');
        setting.queue = rest.substr(0, slash);
        if (slash != std::string_view::npos) setting.instance = rest.substr(slash + 1);
        break;
      }
      case Rest::none:
        break;
    }
    return setting;
  }
  setting.kind = Kind::path;
  setting.path = value;
  return setting;
}

std::optional<std::string> printer_setting_fault(const char* lpt1) {
  const PrinterSetting setting = printer_setting(lpt1);
  const PrinterKind& row = printer_kind(setting.kind);
  if (row.rest != Rest::path || !setting.path.empty()) return std::nullopt;
  return "LPT1=" + std::string(lpt1) + " names no file";
}

std::string printer_help(std::size_t width) {
  // "...names: a, b, c or d; when LPT1 is unset, e."
  std::string text = "Reports go to the printer that LPT1 names:";
  std::vector<std::string_view> named;
  for (const PrinterKind& row : kinds)
    if (row.kind != Kind::unset) named.push_back(row.help);
  for (std::size_t i = 0; i < named.size(); ++i) {
    text += i == 0 ? " " : i + 1 == named.size() ? " or " : ", ";
    text += named[i];
  }
  text += "; when LPT1 is unset, ";
  text += printer_kind(Kind::unset).help;
  text += '.';
  std::string lines;
  std::size_t line_length = 0;
  wrap(lines, line_length, text, width);
  return lines + '\n';
}

}  // namespace console
