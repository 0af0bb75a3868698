// The manual page is written by hand; these check it against the table of
// calculators: its list of menu entries, the number it gives the exit entry
// wherever it names it, and the count of calculators in its description. A
// new row then cannot leave the page behind unnoticed.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calculators.h"

namespace brevant {
namespace {

std::string manual_page() {
  std::ifstream file(BREVANT_MANUAL_PAGE);
  EXPECT_TRUE(file) << "cannot read " << BREVANT_MANUAL_PAGE;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The tags of the entries of the MENU section, in order: each ".TP" there is
// followed by ".B" and the entry as the menu shows it.
std::vector<std::string> menu_section_entries(const std::string& page) {
  std::vector<std::string> entries;
  std::istringstream lines(page);
  std::string line;
  bool in_menu = false;
  bool after_tp = false;
  while (std::getline(lines, line)) {
    if (line.starts_with(".SH ")) in_menu = line == ".SH MENU";
    if (in_menu && after_tp && line.starts_with(".B ")) entries.push_back(line.substr(3));
    after_tp = line == ".TP";
  }
  return entries;
}

TEST(ManualPage, ListsTheMenuEntriesInTheTablesOrder) {
  std::vector<std::string> expected;
  for (int entry = 1; entry <= exit_entry(); ++entry) expected.push_back(menu_entry(entry).text);
  EXPECT_EQ(menu_section_entries(manual_page()), expected);
}

TEST(ManualPage, GivesTheExitEntryItsNumberWhereverItNamesIt) {
  const std::string page = manual_page();
  for (const char* pattern : {R"(outside 1 to (\d+))", R"(menu entry (\d+))",
                              R"(picks entry (\d+))", R"(printf ' (\d+)\\er')"}) {
    SCOPED_TRACE(pattern);
    const std::regex phrase(pattern);
    int found = 0;
    for (auto match = std::sregex_iterator(page.begin(), page.end(), phrase);
         match != std::sregex_iterator(); ++match, ++found) {
      EXPECT_EQ(std::stoi((*match)[1]), exit_entry()) << match->str();
    }
    EXPECT_GT(found, 0) << "the page no longer says this";
  }
}

TEST(ManualPage, CountsTheCalculators) {
  std::string count(count_in_words());
  for (char& c : count) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(manual_page().find("is a menu of " + count + " small calculators"), std::string::npos)
      << count;
}

}  // namespace
}  // namespace brevant
