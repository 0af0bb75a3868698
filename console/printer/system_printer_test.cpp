// How LPT1 names a printer.
#include "system_printer.h"

#include <gtest/gtest.h>

namespace console {
namespace {

// A prefix counts only at the very start of the value, so "./cups:office" stays a path. For a
// spooler queue the first slash splits the name: "cups:office/draft" gives queue "office" and
// instance "draft". File and PDF values keep their slashes, because printer_setting returns before
// that split.
TEST(PrinterSettings, Lpt1NamesAPathOrASpoolerQueue) {
  using Kind = PrinterSetting::Kind;
  const struct {
    const char* lpt1;
    Kind kind;
    const char* path;
    const char* queue;
    const char* instance;
    bool raw;
  } cases[] = {
      {nullptr, Kind::unset, "", "", "", false},
      {"", Kind::unset, "", "", "", false},
      {"/dev/usb/lp0", Kind::path, "/dev/usb/lp0", "", "", false},
      {"report.txt", Kind::path, "report.txt", "", "", false},
      {"./cups:office", Kind::path, "./cups:office", "", "", false},
      {"cups:", Kind::spooler, "", "", "", false},
      {"cups:office", Kind::spooler, "", "office", "", false},
      {"cups:office/draft", Kind::spooler, "", "office", "draft", false},
      {"cups-raw:epson", Kind::spooler, "", "epson", "", true},
      {"cups-raw:", Kind::spooler, "", "", "", true},
      {"file:/home/ann/reports/budget.txt", Kind::text_file, "/home/ann/reports/budget.txt", "", "",
       false},
      {"file:budget.txt", Kind::text_file, "budget.txt", "", "", false},
      {"pdf:/home/ann/castrane.pdf", Kind::pdf_file, "/home/ann/castrane.pdf", "", "", false},
  };
  // Fields that a kind does not use are compared too, so a path left in a spooler setting, or a
  // queue in a file's, fails its row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lpt1 ? c.lpt1 : "(unset)");
    const PrinterSetting setting = printer_setting(c.lpt1);
    EXPECT_EQ(setting.kind, c.kind);
    EXPECT_EQ(setting.path, c.path);
    EXPECT_EQ(setting.queue, c.queue);
    EXPECT_EQ(setting.instance, c.instance);
    EXPECT_EQ(setting.raw, c.raw);
  }
}

}  // namespace
}  // namespace console
