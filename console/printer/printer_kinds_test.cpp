// The rows of LPT1's forms against what the user reads: each manual page's
// list of printers names exactly the prefixes of the table, and --help names
// each form in its words, within the width it was given.
#include "printer_kinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace console {
namespace {

// The prefixes that the tagged paragraphs (.TP, then the tag) of the page's
// PRINTER section begin with: ".BI file: PATH" names "file:".
std::set<std::string> listed_prefixes(const std::string& page) {
  std::ifstream file(page);
  EXPECT_TRUE(file) << "cannot read " << page;
  std::set<std::string> prefixes;
  std::string line;
  bool in_section = false;
  bool tag_next = false;
  while (std::getline(file, line)) {
    if (line.starts_with(".SH")) in_section = line.find("PRINTER") != std::string::npos;
    if (!in_section) continue;
    if (tag_next && line.starts_with(".B")) {
      std::istringstream words(line);
      std::string macro, tag;
      words >> macro >> tag;
      prefixes.insert(tag);
    }
    tag_next = line == ".TP";
  }
  return prefixes;
}

TEST(PrinterKinds, EachManualPageListsThePrefixesOfTheTable) {
  std::set<std::string> table;
  for (const PrinterKind& kind : printer_kinds())
    if (!kind.prefix.empty()) table.insert(std::string(kind.prefix));
  for (const char* page : {CASTRANE_MANUAL_PAGE, HOLLIMER_MANUAL_PAGE}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(listed_prefixes(page), table);
  }
}

TEST(PrinterKinds, HelpNamesEveryFormWithinItsWidth) {
  for (const std::size_t width : {40u, 75u}) {
    SCOPED_TRACE(width);
    const std::string help = printer_help(width);
    std::string flowed = help;
    for (char& c : flowed)
      if (c == '\n') c = ' ';
    for (const PrinterKind& kind : printer_kinds())
      EXPECT_NE(flowed.find(kind.help), std::string::npos) << kind.help;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), width) << line;
  }
}

// A form that takes a PATH and is given none can never print: it is
// refused at start. Every other value may name a printer.
TEST(PrinterKinds, OnlyAPathlessFileFormIsAFaultAtStart) {
  for (const PrinterKind& kind : printer_kinds()) {
    if (kind.prefix.empty()) continue;
    SCOPED_TRACE(kind.prefix);
    const std::string bare(kind.prefix);
    EXPECT_EQ(printer_setting_fault(bare.c_str()).has_value(),
              kind.rest == PrinterKind::Rest::path);
    EXPECT_FALSE(printer_setting_fault((bare + "x").c_str()));
  }
  EXPECT_FALSE(printer_setting_fault(nullptr));
  EXPECT_FALSE(printer_setting_fault(""));
}

}  // namespace
}  // namespace console
