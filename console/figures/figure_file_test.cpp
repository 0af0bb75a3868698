// The file of a run's figures: each kind of cell as its field in both
// dialects, a number's digits as the report prints them, the whole text of
// a table of several analyses, and the file written whole or not at all.
#include "figure_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "console/number_format.h"
#include "testing/memory_backend.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// The field a cell becomes: the second line of a file of one row, without
// its analysis's number and its line end.
std::string field_of(const FigureCell& cell, CsvDialect dialect) {
  // A new table counts its analyses from 1, so the number before the field is one digit wide.
  FigureTable table;
  table.add_row({cell});
  const std::string text = figure_file_text(table, dialect);
  // The 4 covers CR, LF, the digit and the separator, which is one character in either dialect.
  // For 2.5 the text is "analysis", CR LF, "1,2.5", CR LF: the find gives 8, start is 12, and of
  // the 17 characters 17 - 2 - 12 = 3 are the field.
  const std::size_t start = text.find("\r\n") + 4;  // after "\r\n1,"
  return text.substr(start, text.size() - 2 - start);
}

TEST(FigureFile, EachCellIsItsFieldQuotedOnlyWhereItMustBe) {
  // The counterpart of the text "-x": both start with a minus, but only the text may get an
  // apostrophe.
  const FigureCell minus_five = FigureCell::money("$#######.##", -5);
  // Each cell is tried in both dialects because quoting depends on the separator: "Smith, J." is
  // quoted with commas only, "rent; water" with semicolons only. A leading tab calls for the
  // apostrophe but not for quotes, a leading carriage return for both. In the code page 437 row,
  // 0x82, 0xCD and 0x01 become é, ═ and ☺.
  static const struct {
    const char* name;
    FigureCell cell;
    const char* commas;
    const char* semicolons;
  } rows[] = {
      {"a plain text", FigureCell::text("Net Profit:"), "Net Profit:", "Net Profit:"},
      {"a comma", FigureCell::text("Smith, J."), "\"Smith, J.\"", "Smith, J."},
      {"a semicolon", FigureCell::text("rent; water"), "rent; water", "\"rent; water\""},
      {"a quote", FigureCell::text("say \"when\""), "\"say \"\"when\"\"\"", "\"say \"\"when\"\"\""},
      {"a line feed", FigureCell::text("two\nlines"), "\"two\nlines\"", "\"two\nlines\""},
      {"a carriage return", FigureCell::text("a\rb"), "\"a\rb\"", "\"a\rb\""},
      {"a formula", FigureCell::text("=SUM(A1:A9)"), "'=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"a text that starts with -", FigureCell::text("-x"), "'-x", "'-x"},
      {"a text that starts with +", FigureCell::text("+1"), "'+1", "'+1"},
      {"a text that starts with @", FigureCell::text("@home"), "'@home", "'@home"},
      {"a text that starts with a tab", FigureCell::text("\tx"), "'\tx", "'\tx"},
      {"a text that starts with a CR", FigureCell::text("\rx"), "\"'\rx\"", "\"'\rx\""},
      {"a - inside a text", FigureCell::text("Semi-weekly"), "Semi-weekly", "Semi-weekly"},
      {"a formula with a comma", FigureCell::text("=A1,B1"), "\"'=A1,B1\"", "'=A1,B1"},
      {"code page 437 glyphs", FigureCell::text("Caf\x82 \xCD\x01"), "Café ═☺", "Café ═☺"},
      {"a negative number", minus_five, "-5.00", "-5,00"},
      {"a figure", FigureCell::figure(2.5f), "2.5", "2,5"},
      {"a big figure", FigureCell::figure(15e6f), "1.5E+07", "1,5E+07"},
      {"an empty text", FigureCell::text(""), "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(field_of(row.cell, CsvDialect::commas), row.commas);
    EXPECT_EQ(field_of(row.cell, CsvDialect::semicolons), row.semicolons);
  }
}

// The report prints the amount, the file holds the same digits: no "$", no
// field blanks, no "%" for an amount too wide, the report's own rounding.
TEST(FigureFile, ANumberHasTheDigitsThatTheReportPrints) {
  // 0.125 is exact in binary, so its 0.13 shows a tie rounded up. 123456789 has no float of its
  // own; the nearest is 123456792, and the file must show that too. In free format a bare point
  // gains a zero, after the sign if there is one: "-.25" becomes "-0.25".
  static const struct {
    const char* picture;  // null: a figure in free format
    Amount value;
    const char* printed;
    const char* field;
  } rows[] = {
      {"$#######.##", 1234.5f, "$   1234.50", "1234.50"},
      {"$#######.##", -1234.5f, "$  -1234.50", "-1234.50"},
      {"$#######.##", 0.125f, "$      0.13", "0.13"},
      {"$#######.##", 0.004f, "$      0.00", "0.00"},
      {"$#######.##", -0.001f, "$     -0.00", "-0.00"},
      {"$#######.##", 48064.94f, "$  48064.94", "48064.94"},
      {"$#######.##", 123456789.0f, "$%123456792.00", "123456792.00"},
      {"$#######.##", 1e30f, "$% 100000.00E+25", "100000.00E+25"},
      {"$####.##", 0, "$   0.00", "0.00"},
      {nullptr, 0.5f, " .5", "0.5"},
      {nullptr, -0.25f, "-.25", "-0.25"},
      {nullptr, 2026, " 2026", "2026"},
      {nullptr, 1.0f / 3, " .3333333", "0.3333333"},
      {nullptr, 15e6f, " 1.5E+07", "1.5E+07"},
      {nullptr, -2e-9f, "-2E-09", "-2E-09"},
      {nullptr, 0, " 0", "0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.printed);
    const bool money = row.picture != nullptr;
    // The printed text is checked first, so that the field below is known to be compared with what
    // a report really shows.
    EXPECT_EQ(money ? format_picture(row.picture, row.value) : free_format(row.value), row.printed);
    const FigureCell cell =
        money ? FigureCell::money(row.picture, row.value) : FigureCell::figure(row.value);
    EXPECT_TRUE(cell.is_number());
    EXPECT_EQ(cell.content(), row.field);
  }
}

TEST(FigureFile, TheTextIsAHeaderThenEachAnalysisUnderItsNumber) {
  FigureTable table;
  table.set_columns({"item"});
  // Setting the columns again replaces the earlier ones: the header expected below has "item"
  // once.
  table.set_columns({"item", "1990", "1991"});
  table.add_row({FigureCell::text("Sales:"), FigureCell::money("$#######.##", 100000),
                 FigureCell::money("$#######.##", 110000)});
  table.end_analysis();
  // The first call closes analysis 1 and this one closes 2, so the next row is numbered 3.
  table.end_analysis();  // an analysis that gave no rows keeps its number
  table.add_row({FigureCell::text("Sales:"), FigureCell::money("$#######.##", 0.5f),
                 FigureCell::money("$#######.##", -7)});
  EXPECT_EQ(figure_file_text(table, CsvDialect::commas),
            "analysis,item,1990,1991\r\n"
            "1,Sales:,100000.00,110000.00\r\n"
            "3,Sales:,0.50,-7.00\r\n");
  // The decimal commas stay unquoted, since the semicolon is the separator here.
  EXPECT_EQ(figure_file_text(table, CsvDialect::semicolons),
            "analysis;item;1990;1991\r\n"
            "1;Sales:;100000,00;110000,00\r\n"
            "3;Sales:;0,50;-7,00\r\n");
  EXPECT_EQ(figure_file_text(FigureTable{}, CsvDialect::commas), "analysis\r\n")
      << "no rows yet: the header alone";
}

class FigureFileOnDisk : public ::testing::Test {
 protected:
  FigureFileOnDisk() {
    // mkdtemp writes the folder's real name over the six X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "figure_file.XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
  }
  ~FigureFileOnDisk() override { fs::remove_all(folder_); }

  static std::string read(const fs::path& path) {
    // Binary mode, so that the CR LF line ends are compared as they are on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static mode_t mode_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    // The mask keeps the permission bits and drops those that tell the kind of file.
    return status.st_mode & 07777;
  }

  fs::path folder_;
};

TEST_F(FigureFileOnDisk, ANewFileFollowsTheUmaskAndAnOldOneKeepsItsMode) {
  const fs::path fresh = folder_ / "fresh.csv";
  // The umask belongs to the whole process, so the old one is put back right after the write. A
  // new file's 0666 without the bits of 027 leaves 0640.
  const mode_t before = ::umask(027);
  EXPECT_EQ(write_figure_file(fresh, "analysis\r\n"), std::nullopt);
  ::umask(before);
  EXPECT_EQ(mode_of(fresh), 0640u);
  EXPECT_EQ(read(fresh), "analysis\r\n");

  const fs::path kept = folder_ / "kept.csv";
  // The unnamed stream closes at the end of this statement, so the old text is in the file before
  // its mode is changed and it is replaced.
  std::ofstream(kept) << "an older run's figures\n";
  ASSERT_EQ(::chmod(kept.c_str(), 0604), 0);
  EXPECT_EQ(write_figure_file(kept, "analysis,item\r\n"), std::nullopt);
  EXPECT_EQ(read(kept), "analysis,item\r\n") << "replaced whole";
  EXPECT_EQ(mode_of(kept), 0604u);
  // fresh.csv and kept.csv are the two; a temporary file left behind by either write would make it
  // three.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2)
      << "no copy left beside them";
}

TEST_F(FigureFileOnDisk, AFileThatCannotBeWrittenGivesItsReason) {
  // The folder "later" does not exist and is not made for the caller, as the check for an empty
  // folder confirms.
  EXPECT_EQ(write_figure_file(folder_ / "later" / "f.csv", "analysis\r\n"),
            "No such file or directory");
  EXPECT_TRUE(fs::is_empty(folder_));
}

// Without --csv nothing is kept and nothing written; with it the console
// numbers the rows by analysis and writes them all at each save.
TEST_F(FigureFileOnDisk, TheConsoleKeepsFiguresOnlyWithAFile) {
  MemoryBackend backend;
  Console plain(backend, "castrane");
  plain.set_figure_columns({"item"});
  plain.add_figures({FigureCell::text("Sales:")});
  plain.end_figures_analysis();
  EXPECT_FALSE(plain.keeps_figures());
  // No failure to report looks the same as a save that worked, so a caller need not ask first
  // whether figures are kept.
  EXPECT_EQ(plain.save_figures(), std::nullopt);

  const fs::path file = folder_ / "figures.csv";
  Console console(backend, "castrane");
  // The file is named before the columns and rows are given, the order in which program_main sets
  // a console up before it runs the program.
  console.keep_figures_in(file, CsvDialect::semicolons);
  EXPECT_TRUE(console.keeps_figures());
  console.set_figure_columns({"item", "value"});
  console.add_figures({FigureCell::text("Sales:"), FigureCell::figure(1.5f)});
  // Saved with analysis 1 still open: its rows are written without waiting for its end.
  EXPECT_EQ(console.save_figures(), std::nullopt);
  EXPECT_EQ(read(file), "analysis;item;value\r\n1;Sales:;1,5\r\n");
  console.end_figures_analysis();
  console.add_figures({FigureCell::text("Taxes:"), FigureCell::figure(2)});
  EXPECT_EQ(console.save_figures(), std::nullopt);
  // The second save writes the table again from the start, so the row of analysis 1 is there once
  // and not doubled. The 2 has no point and so no decimal comma.
  EXPECT_EQ(read(file), "analysis;item;value\r\n1;Sales:;1,5\r\n2;Taxes:;2\r\n");
}

}  // namespace
}  // namespace console
