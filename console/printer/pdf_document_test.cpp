// The reports as a PDF, read back with poppler: pages, title and paper size
// (pdfinfo), the lines (pdftotext -layout), every code page 437 glyph on a
// page image (pdftoppm), and the faults as device errors with the file left
// whole. Skipped where poppler's tools or cairo are not installed.
#include "pdf_document.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/error.h"
#include "pdf_libraries.h"
#include "text/cp437.h"

// fontconfig, which cairo loads, keeps what its first initialisation
// allocates to the end without a reference LeakSanitizer can see: once per
// process, the same for one report or a hundred.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer calls this hook by its name at run time and drops leaks whose allocation stack
  // passes through a module or function matching the pattern. Leaks from other places are still
  // reported. In a build without the sanitizer it is an ordinary function that has no effect.
  return "leak:libfontconfig.so\n";
}

namespace console {
namespace {

namespace fs = std::filesystem;

// ---- Reports ----

std::string utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    // One to three bytes are made, which reaches up to U+FFFF; there is no four-byte form. Two
    // bytes, for example: U+00E9 gives C0 | 3 = C3 and 80 | 29 = A9. Three bytes: U+2554 gives E2
    // 95 94.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string cp437(std::u32string_view text) {
  std::string out;
  // Each character becomes exactly one byte, so a position in the table is the same column on
  // paper. The tables must therefore hold nothing but characters that code page 437 has.
  for (const char32_t c : text) out += static_cast<char>(unicode_to_cp437(c).value());
  return out;
}

// castrane's worked example as the printer gets it: the heading runs to column
// 80, where the printer ends the line, and its last blank makes a line of its
// own; the form feed follows the blank after the last row.
const std::vector<std::string_view> castrane_lines = {
    "                      1990        1991        1992        1993        1994",
    "",
    "Sales:            $ 100000.00 $ 110000.00 $ 121000.00 $ 133100.00 $ 146410.00",
    "Cost of Goods:    $  48000.00 $  52800.00 $  58080.00 $  63888.00 $  70276.80",
    "Gross Profit:     $  52000.00 $  57200.00 $  62920.00 $  69212.00 $  76133.20",
    "Depreciation:     $   5000.00 $   5000.00 $   5000.00 $   5000.00 $   5000.00",
    "Gen/Admin. Cost:  $  33000.00 $  36300.00 $  39930.00 $  43923.00 $  48315.30",
    "Fixed Costs:      $  38000.00 $  41300.00 $  44930.00 $  48923.00 $  53315.30",
    "",
    "Interest on Debt: $   6729.09 $   6311.05 $   5715.71 $   4908.06 $   3847.53",
    "Before Tax Profit:$   7270.91 $   9588.95 $  12274.29 $  15380.94 $  18970.37",
    "Taxes:            $   2035.85 $   2684.91 $   3436.80 $   4306.66 $   5311.70",
    "Net Profit:       $   5235.06 $   6904.04 $   8837.49 $  11074.28 $  13658.67",
    "",
    "Operating Cash:   $  10235.06 $  11904.04 $  13837.49 $  16074.28 $  18658.67",
    "Change in Capital:$   3000.00 $   3300.00 $   3630.00 $   3993.00 $   4392.30",
    "Capital Expense:  $   5300.00 $   5618.00 $   5955.08 $   6312.38 $   6691.13",
    "Debt Reduction:   $   1935.06 $   2986.04 $   4252.41 $   5768.90 $   7575.24",
    "Remaining Debt:   $  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35",
};

std::string castrane_report() {
  // The heading is 74 characters long, so six blanks bring it to column 80. The lone blank on the
  // next line stands for the empty second entry of castrane_lines, which is why the loop starts at
  // 2.
  std::string bytes = std::string(castrane_lines[0]) + std::string(6, ' ') + "\r\n \r\n";
  for (std::size_t i = 2; i < castrane_lines.size(); ++i) {
    bytes += castrane_lines[i];
    // The blank after each row is part of what the printer gets, but page_lines cuts trailing
    // blanks, so the rows still compare equal to castrane_lines.
    if (!castrane_lines[i].empty()) bytes += ' ';
    // The last row is ended by a form feed in place of its own line end. The CR LF behind it
    // closes the form feed's line and does not move down the new page, so no second page comes of
    // it.
    bytes += i + 1 == castrane_lines.size() ? "\f\r\n" : "\r\n";
  }
  return bytes;
}

// A budget whose names hold frames, shades, accented letters and currency
// signs, laid out as hollimer prints it: amounts at columns 35 and 60.
const std::vector<std::u32string_view> budget_lines = {
    U"                                Hollimer",
    U"",
    U"                                   INCOME",
    U"",
    U"Total Monthly Pay Checks:         $   2000.00",
    U"Pensión Müller ½ ¼ £ ¥ ₧ ƒ ¢      $    400.00",
    U"                                                           -------------",
    U"Total monthly income:                                      $   2400.00",
    U"",
    U"",
    U"                                   EXPENSES",
    U"",
    U"Rent/mortgage:                    $   1500.00",
    U"╔═╗ Café Noël ░▒▓█ «ñ» ¿Ç?         $     30.00",
    U"╚═╝ │┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟          $     20.00",
    U"                                                           -------------",
    U"Total monthly expenses:                                    $   1550.00",
    U"",
    U"",
    U"                                                           -------------",
    U"Monthly Surplus:                                           $    850.00",
    U"                                                           -------------",
    U"",
    U"Surplus is approximately:  35 % of take home income. 10% is reasonable.",
};

std::string budget_report() {
  std::string bytes;
  for (const auto line : budget_lines) bytes += cp437(line) + "\r\n";
  return bytes + "\f\r\n";
}

// ---- Files and poppler ----

struct Output {
  // Stays -1 when the command could not be started at all, so a failed start cannot be taken for
  // success.
  int status = -1;
  std::string text;
};

Output run(const std::string& command) {
  Output output;
  // Error messages are joined to the normal output. They then show up in the text that a failing
  // comparison prints.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.text.append(buffer.data(), n);
  // This is the wait status and not the exit code: a command that exits with 1 gives 256 on Linux.
  // Compare it with 0 and nothing else.
  output.status = pclose(pipe);
  return output;
}

std::string quoted(const fs::path& path) {
  // The single quotes keep blanks and other shell signs in the path from being interpreted. This
  // holds for paths that have no single quote of their own.
  return "'" + path.string() + "'";
}

bool have_poppler() {
  // When a tool is missing, the shell that popen starts exits with 127, so the status is not 0 and
  // the tests are skipped.
  return run("pdfinfo -v").status == 0 && run("pdftoppm -v").status == 0;
}

std::string pdfinfo_field(const fs::path& pdf, std::string_view field) {
  std::istringstream lines(run("pdfinfo " + quoted(pdf)).text);
  std::string line;
  while (std::getline(lines, line)) {
    // The colon has to follow the field name directly, so asking for "Page" would not find the
    // line "Pages:". The length is compared first, so that the index stays inside the line.
    if (!line.starts_with(field) || line.size() <= field.size() || line[field.size()] != ':')
      continue;
    const auto value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  // A field that is not there gives a text such as "(no Pages)", which differs from the empty
  // string of a field without a value. page_count turns it into 0, so an unreadable PDF fails the
  // comparison of pages.
  return "(no " + std::string(field) + ")";
}

int page_count(const fs::path& pdf) {
  return std::atoi(pdfinfo_field(pdf, "Pages").c_str());
}

// The lines of one page as pdftotext -layout reads them in columns of the
// given width, 6 points on A4 (its own guess of the spacing merges runs of
// blanks), without the left margin, trailing blanks and the blank lines at
// the end.
std::vector<std::string> page_lines(const fs::path& pdf, int page, double column_width = 6) {
  const std::string n = std::to_string(page);
  std::istringstream text(run("pdftotext -layout -fixed " + std::to_string(column_width) + " -f " +
                              n + " -l " + n + " " + quoted(pdf) + " -")
                              .text);
  std::vector<std::string> lines;
  std::string line;
  std::size_t margin = std::string::npos;
  while (std::getline(text, line)) {
    if (!line.empty() && line.front() == '\f') line.erase(0, 1);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) margin = std::min(margin, line.find_first_not_of(' '));
    lines.push_back(line);
  }
  for (std::string& l : lines) l.erase(0, std::min(margin, l.size()));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, without an error. Callers that need the
  // file to exist have to check for that, as the full disk test does.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp writes the name it chose over the six X's, so it needs a buffer that can be changed,
    // and path_ is taken from it afterwards.
    std::string name = (fs::temp_directory_path() / "pdf_document_test.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = name;
  }
  ~TemporaryFolder() {
    // Errors are collected and dropped, because an exception leaving a destructor would end the
    // test program. The owner's rights are added back first: a folder that may not be written
    // cannot be emptied.
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  std::vector<std::string> names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    // The order in which a folder lists its entries is unspecified, so the names are sorted before
    // tests compare them.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

// An environment variable set, or unset, for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, since the pointer from getenv may no longer hold after the
    // setenv below. The name is kept as a bare pointer and must outlive this object; the callers
    // pass string literals.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Unset and empty are different states, and the optional tells them apart: a variable that was
    // set to an empty string is set to it again and not removed.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Takes one report through the whole order of calls. An error from open or finish goes straight to
// the caller and the steps after it are left out, so after a failed finish the document is still
// open with its report.
void print(PdfDocument& document, std::string_view report) {
  document.open();
  document.write(report);
  document.finish();
  document.close();
}

int error_of(const std::function<void()>& step) {
  // Gives the number of a console::Error, or 0 when the step went through. Other exceptions are
  // not caught here, so they are not mistaken for a device error.
  try {
    step();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

// The reason the step's error gives, empty for none.
std::string reason_of(const std::function<void()>& step) {
  try {
    step();
  } catch (const Error& e) {
    return e.reason();
  }
  return "no error";
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the body of the test from running. The check is repeated for each test,
  // as each gets a fixture of its own.
  void SetUp() override {
    if (!have_poppler())
      GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    if (!CairoLibrary::load()) GTEST_SKIP() << "libcairo2 not installed";
  }
  fs::path pdf() const { return folder_.path() / "report.pdf"; }

  TemporaryFolder folder_;
  // Fixes the paper, whatever the machine is set to. placed_words and the glyph tests compute
  // positions from paper_a4 and would look in the wrong places on another sheet.
  ScopedEnvironment paper_{"PAPERSIZE", "a4"};
};

// ---- Pages and text ----

TEST_F(PdfDocumentTest, EachFinishWritesEveryReportOfTheRunOverTheOldFile) {
  { std::ofstream(pdf()) << "a file from before the run"; }
  PdfDocument document(pdf().string(), "castrane");
  document.open();
  document.write(castrane_report());
  EXPECT_EQ(read_file(pdf()), "a file from before the run") << "replaced only when complete";
  document.finish();
  document.close();

  EXPECT_EQ(page_count(pdf()), 1);
  EXPECT_EQ(pdfinfo_field(pdf(), "Title"), "castrane");
  const std::vector<std::string> expected(castrane_lines.begin(), castrane_lines.end());
  EXPECT_EQ(page_lines(pdf(), 1), expected);

  print(document, budget_report());
  EXPECT_EQ(page_count(pdf()), 2);
  // The first page is read again because a finish does not append to the file: it renders the
  // reports kept in memory anew, the earlier ones first.
  EXPECT_EQ(page_lines(pdf(), 1), expected);
  std::vector<std::string> budget;
  for (const auto line : budget_lines) budget.push_back(utf8(line));
  EXPECT_EQ(page_lines(pdf(), 2), budget);
  EXPECT_EQ(folder_.names(), std::vector<std::string>{"report.pdf"});
  EXPECT_EQ(document.reports(), 2);

  // umask can only be read by setting it, so it is set to 0 and put back at once. The file must
  // get the rights an ordinary new file has, 0644 with a mask of 022; a temporary file renamed
  // into place with narrower rights would fail here.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(fs::status(pdf()).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST_F(PdfDocumentTest, AReportThatIsNotFinishedIsNotWritten) {
  PdfDocument document(pdf().string(), "hollimer");
  print(document, budget_report());
  const std::string one_report = read_file(pdf());
  document.open();
  document.write(castrane_report());
  document.close();  // the program ended in the middle of the report
  // close has dropped the bytes of the unfinished report. The print below therefore makes page 2;
  // if the dropped report had been kept, its text would be there as well.
  EXPECT_EQ(read_file(pdf()), one_report);
  print(document, castrane_report());
  EXPECT_EQ(page_count(pdf()), 2);
  EXPECT_EQ(page_lines(pdf(), 2).front(), castrane_lines.front());
}

TEST_F(PdfDocumentTest, PaperSizeFollowsLibpaper) {
  struct Case {
    const char* name;
    const char* papersize;
    // Three meanings: nullptr leaves PAPERCONF unset, an empty string points it at a file that
    // does not exist, and other text becomes the content of that file.
    const char* paperconf;
    const char* page_size;
  };
  const Case cases[] = {
      {"PAPERSIZE a4", "a4", nullptr, "595.276 x 841.89 pts (A4)"},
      {"PAPERSIZE letter", "letter", nullptr, "612 x 792 pts (letter)"},
      {"PAPERSIZE in capitals", "Letter", nullptr, "612 x 792 pts (letter)"},
      {"a paper size file", nullptr, "letter", "612 x 792 pts (letter)"},
      {"nothing set: A4, not libpaper's letter", nullptr, "", "595.276 x 841.89 pts (A4)"},
      {"a paper libpaper does not know", "napkin", nullptr, "595.276 x 841.89 pts (A4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path conf = folder_.path() / "papersize";
    if (c.paperconf != nullptr && *c.paperconf != '\0') {
      std::ofstream(conf) << "# the paper\n" << c.paperconf << "\n";
    } else {
      fs::remove(conf);
    }
    // This hides the fixture's a4 for one turn of the loop, and the destructor brings it back.
    // Both variables must be in place before the print, since the paper is read at the first open.
    ScopedEnvironment papersize("PAPERSIZE", c.papersize);
    ScopedEnvironment paperconf("PAPERCONF", c.paperconf != nullptr ? conf.c_str() : nullptr);
    // A new document for each case is needed: the renderer keeps the paper it found at its first
    // open, so a shared document would print the later cases on the first case's paper.
    PdfDocument document(pdf().string(), "castrane");
    print(document, castrane_report());
    EXPECT_EQ(pdfinfo_field(pdf(), "Page size"), c.page_size);
    const std::vector<std::string> expected(castrane_lines.begin(), castrane_lines.end());
    EXPECT_EQ(page_lines(pdf(), 1), expected) << "80 columns fit";
  }
}

// A word on a page as pdftotext -bbox finds it: its page (from 1), its box
// in points from the page's top left corner, and its text.
struct Word {
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
};

std::vector<Word> words_of(const fs::path& pdf) {
  std::istringstream xml(run("pdftotext -bbox " + quoted(pdf) + " -").text);
  std::vector<Word> words;
  int page = 0;
  std::string line;
  while (std::getline(xml, line)) {
    if (line.find("<page ") != std::string::npos) ++page;
    const auto word = line.find("<word ");
    if (word == std::string::npos) continue;
    const auto attribute = [&](std::string_view name) {
      const auto at = line.find(std::string(name) + "=\"", word) + name.size() + 2;
      return std::stod(line.substr(at, line.find('"', at) - at));
    };
    const auto text_start = line.find('>', word) + 1;
    words.push_back({page, attribute("xMin"), attribute("yMin"), attribute("xMax"),
                     attribute("yMax"),
                     line.substr(text_start, line.find("</word>") - text_start)});
  }
  return words;
}

// The words on the pages, each as "page line column text" (lines and
// columns from 0), placed by where pdftotext -bbox finds them on the A4 page.
std::vector<std::string> placed_words(const fs::path& pdf) {
  const PdfPageLayout layout = pdf_page_layout(paper_a4);
  std::vector<std::string> words;
  for (const Word& word : words_of(pdf)) {
    const long column = std::lround((word.left - layout.left) / layout.column_width);
    const long row = std::lround((word.top - layout.top) / layout.line_height);
    words.push_back(std::to_string(word.page) + " " + std::to_string(row) + " " +
                    std::to_string(column) + " " + word.text);
  }
  std::sort(words.begin(), words.end());
  return words;
}

// A report of the lines "line 1" to "line COUNT".
std::string numbered(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  return bytes + "\f\r\n";
}

TEST_F(PdfDocumentTest, ThePrintHeadMovesAsOnAPrinter) {
  const int lines = pdf_page_layout(paper_a4).lines;
  const auto numbered_words = [lines](int count) {
    std::vector<std::string> words;
    for (int i = 1; i <= count; ++i) {
      const std::string at =
          std::to_string(1 + (i - 1) / lines) + " " + std::to_string((i - 1) % lines) + " ";
      words.push_back(at + "0 line");
      words.push_back(at + "5 " + std::to_string(i));
    }
    std::sort(words.begin(), words.end());
    return words;
  };
  struct Case {
    const char* name;
    std::string report;
    int pages;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"the final form feed makes no blank page", "one\r\n\f\r\n", 1, {"1 0 0 one"}},
      {"after a form feed line, the top of the next page",
       "one\r\n\f\r\ntwo\r\n\f\r\n",
       2,
       {"1 0 0 one", "2 0 0 two"}},
      {"a form feed in the middle of a line keeps the column",
       "one\ftwo\r\n\f\r\n",
       2,
       {"1 0 0 one", "2 0 3 two"}},
      {"blank lines move down", "one\r\n\r\n \r\nfour\r\n\f\r\n", 1, {"1 0 0 one", "1 3 0 four"}},
      {"a full page, then the form feed", numbered(lines), 1, numbered_words(lines)},
      {"one line more than a page goes on to the next", numbered(lines + 1), 2,
       numbered_words(lines + 1)},
      {"a backspace prints over the character before",
       "ab\bc\r\n\f\r\n",
       1,
       {"1 0 0 ab", "1 0 1 c"}},
      {"a carriage return alone prints over the line",
       "xyz\rXY\r\n\f\r\n",
       1,
       {"1 0 0 XY", "1 0 0 xyz"}},
      {"other control codes print their glyph in a column of their own",
       "\x01\tA\x1b\r\n\f\r\n",
       1,
       {"1 0 0 \u263A\u25CBA\u2190"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfDocument document(pdf().string(), "castrane");
    print(document, c.report);
    EXPECT_EQ(page_count(pdf()), c.pages);
    EXPECT_EQ(placed_words(pdf()), c.words);
  }
}

// Paper too narrow for 80 columns at 12 characters an inch. pdfinfo gives
// the paper itself; on it every column of the widest line stands between two
// equal margins, and the lines stay two columns apart, as at 6 lines an
// inch. A page full of lines ends above the paper's edge, and the line after
// it starts the next page.
TEST_F(PdfDocumentTest, NarrowPaperHoldsThe80ColumnsOnAReducedPage) {
  struct Case {
    const char* papersize;
    const char* page_size;
  };
  const Case cases[] = {
      {"a5", "419.528 x 595.276 pts"},
      {"a6", "297.638 x 419.528 pts"},
  };
  std::string ruler;
  for (int i = 0; i < 8; ++i) ruler += "1234567890";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.papersize);
    ScopedEnvironment papersize("PAPERSIZE", c.papersize);
    const PaperSize paper = system_paper_size(PaperLibrary::load().get());
    {
      PdfDocument document(pdf().string(), "castrane");
      print(document, ruler + "\r\n" + castrane_report());
    }
    EXPECT_EQ(pdfinfo_field(pdf(), "Page size"), c.page_size);
    EXPECT_EQ(page_count(pdf()), 1);
    const std::vector<Word> words = words_of(pdf());
    ASSERT_GE(words.size(), 2u);
    const Word& widest = words[0];
    const Word& first_year = words[1];
    ASSERT_EQ(widest.text, ruler);
    ASSERT_EQ(first_year.text, "1990");
    EXPECT_GT(widest.left, 0);
    EXPECT_LT(widest.right, paper.width);
    EXPECT_NEAR(widest.left, paper.width - widest.right, 0.5) << "centred";
    const double column = (widest.right - widest.left) / 80;
    EXPECT_NEAR(first_year.top - widest.top, 2 * column, 0.05) << "a line is two columns high";
    std::vector<std::string> expected{ruler};
    expected.insert(expected.end(), castrane_lines.begin(), castrane_lines.end());
    EXPECT_EQ(page_lines(pdf(), 1, column), expected);

    const int lines = pdf_page_layout(paper).lines;
    {
      PdfDocument document(pdf().string(), "castrane");
      print(document, numbered(lines));
    }
    EXPECT_EQ(page_count(pdf()), 1);
    const std::vector<Word> full_page = words_of(pdf());
    ASSERT_EQ(full_page.size(), 2u * static_cast<std::size_t>(lines));
    EXPECT_EQ(full_page.back().text, std::to_string(lines));
    EXPECT_LT(full_page.back().bottom, paper.height);
    {
      PdfDocument document(pdf().string(), "castrane");
      print(document, numbered(lines + 1));
    }
    EXPECT_EQ(page_count(pdf()), 2);
  }
}

// ---- Glyphs on the page image ----

// A page image in grey levels (0 black, 255 white), 4 pixels a point.
struct Image {
  static constexpr int scale = 4;
  int width = 0;
  int height = 0;
  std::string pixels;
  bool inked(int x, int y) const {
    // Places beyond the edge count as paper without ink, so a caller may ask for an area that
    // reaches past the page. Inside it, the darker half of the grey levels is ink.
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 128;
  }
};

Image page_image(const fs::path& pdf, int page) {
  const fs::path prefix = pdf.parent_path() / "page";
  const std::string n = std::to_string(page);
  // With -singlefile, pdftoppm adds no page number and writes to the prefix plus ".pgm", the name
  // that is read and removed below.
  run("pdftoppm -gray -singlefile -r " + std::to_string(72 * Image::scale) + " -f " + n + " -l " +
      n + " " + quoted(pdf) + " " + quoted(prefix));
  std::istringstream pgm(read_file(prefix.string() + ".pgm"));
  fs::remove(prefix.string() + ".pgm");
  Image image;
  std::string magic;
  int depth = 0;
  pgm >> magic >> image.width >> image.height >> depth;
  // Exactly one whitespace byte divides the header from the pixels. The pixels are then taken
  // through the stream buffer, because >> would skip bytes that happen to have the value of a
  // blank or a line end.
  pgm.get();
  image.pixels.assign(std::istreambuf_iterator<char>(pgm), {});
  EXPECT_EQ(magic, "P5");
  EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
  return image;
}

// The ink of one character's place, cut to its bounding box: rows of '#'
// and '.'. The place reaches half a column into the blanks on either side.
std::vector<std::string> ink_at(const Image& image,
                                const PdfPageLayout& layout,
                                int line,
                                int column) {
  const int s = Image::scale;
  // The area is two columns wide, from half a column before the place to half a column after it.
  // For column 0 on A4 that is pixel 218 up to 266. Glyphs have to stand at least two columns
  // apart, or the neighbour's ink would be taken in.
  const int x0 = static_cast<int>((layout.left + (column - 0.5) * layout.column_width) * s);
  const int x1 = static_cast<int>((layout.left + (column + 1.5) * layout.column_width) * s);
  const int y0 = static_cast<int>((layout.top + line * layout.line_height) * s);
  const int y1 = static_cast<int>((layout.top + (line + 1) * layout.line_height) * s);
  // The box starts inside out, with its left edge beyond its right and its top below its bottom.
  // The first inked pixel sets all four sides; without ink the loop over the rows does not run and
  // the result is empty.
  int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (image.inked(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row += image.inked(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Whether two inks are the same shape: the same size to a pixel, and nine
// pixels in ten alike. Anti-aliasing differs a little with the position.
bool same_shape(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Two empty inks count as alike, an empty one and a drawn one do not. The return also protects
  // a[0] and b[0] below.
  if (a.empty() || b.empty()) return a.empty() == b.empty();
  const auto rows = std::min(a.size(), b.size());
  const auto columns = std::min(a[0].size(), b[0].size());
  if (std::max(a.size(), b.size()) - rows > 1 || std::max(a[0].size(), b[0].size()) - columns > 1)
    return false;
  // The part both have in common is compared from the top left corner, so a row or column that one
  // has more is left out. The limit is in whole numbers: of 20 by 36 pixels, 720 in all, at least
  // 648 must agree.
  std::size_t alike = 0;
  for (std::size_t y = 0; y < rows; ++y)
    for (std::size_t x = 0; x < columns; ++x) alike += a[y][x] == b[y][x];
  return alike * 10 >= rows * columns * 9;
}

// The font's missing-glyph box (glyph 0), drawn by cairo where a report's
// first character stands and where its tenth on the third line stands: what
// a glyph the font lacks would look like, in two places.
std::array<std::vector<std::string>, 2> missing_glyph_boxes(const fs::path& folder) {
  // cairo is called directly, since PdfDocument cannot be made to draw this box: its renderer
  // refuses a font that gives glyph 0 for a character.
  const auto cairo = CairoLibrary::load();
  const PdfPageLayout layout = pdf_page_layout(paper_a4);
  std::string bytes;
  const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return cairo::status_success;
  };
  cairo::Surface* surface =
      cairo->cairo_pdf_surface_create_for_stream(append, &bytes, paper_a4.width, paper_a4.height);
  cairo::Context* context = cairo->cairo_create(surface);
  cairo->cairo_select_font_face(context, "DejaVu Sans Mono", cairo::font_slant_normal,
                                cairo::font_weight_normal);
  // The size is the one the renderer starts from before it fits the font to the column of 6
  // points, so the box is close to the size that a report would show.
  cairo->cairo_set_font_size(context, 10);
  cairo::FontExtents extents{};
  cairo->cairo_font_extents(context, &extents);
  const cairo::Glyph boxes[] = {
      {0, layout.left, layout.top + extents.ascent},
      {0, layout.left + 9 * layout.column_width,
       layout.top + 2 * layout.line_height + extents.ascent},
  };
  cairo->cairo_show_glyphs(context, boxes, 2);
  cairo->cairo_show_page(context);
  // The order matters: the context goes first, then the finish makes cairo write the rest of the
  // document into bytes. The string is complete only after that and has to live until then.
  cairo->cairo_destroy(context);
  cairo->cairo_surface_finish(surface);
  cairo->cairo_surface_destroy(surface);
  const fs::path pdf = folder / "box.pdf";
  std::ofstream(pdf, std::ios::binary) << bytes;
  const Image image = page_image(pdf, 1);
  return {ink_at(image, layout, 0, 0), ink_at(image, layout, 2, 9)};
}

// pdftotext reads the right character even from a missing-glyph box, so the
// glyphs are checked on the page image: each code stands alone (a blank on
// either side, a blank line below), and its ink must be there and must not
// be the font's missing-glyph box. The detector is shown to see that box
// where another column and line put it on other pixels.
// Backspace, line feed, form feed and carriage return move the paper
// instead of printing their glyphs.
TEST_F(PdfDocumentTest, EveryCodePage437GlyphIsDrawn) {
  const auto [box, box_elsewhere] = missing_glyph_boxes(folder_.path());
  ASSERT_FALSE(box.empty());
  ASSERT_TRUE(same_shape(box, box_elsewhere)) << "the detector misses a box";

  // Each code is followed by a blank, so 40 codes fill the 80 columns.
  constexpr int per_line = 40;
  std::vector<std::uint8_t> codes;
  // 249 codes remain: 0 prints nothing, 255 and the blank leave no ink, and the other four move
  // the print position. They take seven rows, each with a blank line below, so they fit on one
  // page.
  for (int code = 1; code <= 254; ++code)
    if (code != '\b' && code != '\n' && code != '\f' && code != '\r' && code != ' ')
      codes.push_back(static_cast<std::uint8_t>(code));
  std::string report;
  std::u32string expected_text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    report += static_cast<char>(codes[i]);
    report += ' ';
    expected_text += cp437_to_unicode(codes[i]);
    if ((i + 1) % per_line == 0 || i + 1 == codes.size()) report += "\r\n\r\n";
  }
  report += "\f\r\n";
  PdfDocument document(pdf().string(), "castrane");
  print(document, report);
  ASSERT_EQ(page_count(pdf()), 1);

  const Image image = page_image(pdf(), 1);
  const PdfPageLayout layout = pdf_page_layout(paper_a4);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int line = static_cast<int>(i / per_line) * 2;
    const int column = static_cast<int>(i % per_line) * 2;
    const auto ink = ink_at(image, layout, line, column);
    SCOPED_TRACE("code " + std::to_string(codes[i]) + " " +
                 utf8(std::u32string(1, cp437_to_unicode(codes[i]))));
    EXPECT_FALSE(ink.empty()) << "no ink";
    EXPECT_FALSE(same_shape(ink, box)) << "a missing-glyph box";
  }

  // The text layer holds the very characters, in order.
  std::string text;
  for (const std::string& line : page_lines(pdf(), 1))
    for (const char c : line)
      if (c != ' ') text += c;
  std::string wanted;
  for (const char32_t c : expected_text)
    if (c != U'\u00A0') wanted += utf8(std::u32string(1, c));
  EXPECT_EQ(text, wanted);
}

// ---- Faults ----

TEST_F(PdfDocumentTest, FaultsAreDeviceErrorsThatLeaveNoFileBehind) {
  struct Case {
    const char* name;
    std::function<std::string(const fs::path&)> target;  // made in a fresh folder
    int open_error;
    bool skip_as_root;
    const char* reason;  // only where no retry mends it
  };
  const Case cases[] = {
      {"a missing folder", [](const fs::path& f) { return (f / "missing" / "r.pdf").string(); },
       error::device_timeout, false, ""},
      {"a path through a file",
       [](const fs::path& f) {
         std::ofstream(f / "plain");
         return (f / "plain" / "r.pdf").string();
       },
       error::device_timeout, false, ""},
      {"a read-only folder",
       [](const fs::path& f) {
         fs::create_directory(f / "locked");
         fs::permissions(f / "locked", fs::perms(0555));
         return (f / "locked" / "r.pdf").string();
       },
       error::device_fault, true, ""},
      {"a read-only file",
       [](const fs::path& f) {
         std::ofstream(f / "r.pdf") << "kept";
         fs::permissions(f / "r.pdf", fs::perms(0444));
         return (f / "r.pdf").string();
       },
       error::device_fault, true, ""},
      {"a folder where the file should be",
       [](const fs::path& f) {
         fs::create_directory(f / "r.pdf");
         return (f / "r.pdf").string();
       },
       error::device_fault, false, "Is a directory"},
      {"a name that ends in /", [](const fs::path& f) { return (f / "reports").string() + "/"; },
       error::device_fault, false, "the name ends in /, so it names a folder, not a file"},
      {"a device, never replaced", [](const fs::path&) { return std::string("/dev/full"); },
       error::device_fault, false, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.skip_as_root && geteuid() == 0) {
      std::cout << "[ SKIPPED  ] " << c.name << ": root may write it all the same\n";
      continue;
    }
    TemporaryFolder folder;
    const std::string target = c.target(folder.path());
    const auto before = folder.names();
    PdfDocument document(target, "castrane");
    EXPECT_EQ(error_of([&] { document.open(); }), c.open_error);
    EXPECT_EQ(reason_of([&] { document.open(); }), c.reason);
    EXPECT_FALSE(document.is_open());
    EXPECT_EQ(folder.names(), before);
  }
}

TEST_F(PdfDocumentTest, AFolderThatAppearsAfterTheErrorTakesTheReport) {
  const fs::path later = folder_.path() / "later";
  PdfDocument document((later / "r.pdf").string(), "castrane");
  EXPECT_EQ(error_of([&] { document.open(); }), error::device_timeout);
  fs::create_directory(later);
  // The same document is used again. Its renderer was loaded by the failed open and is kept, while
  // the check of the path is made anew at each open.
  print(document, castrane_report());
  EXPECT_EQ(page_count(later / "r.pdf"), 1);

  // Gone between the open and the finish: the finish fails, and is tried again.
  document.open();
  fs::remove_all(later);
  document.write(castrane_report());
  EXPECT_EQ(error_of([&] { document.finish(); }), error::device_timeout);
  fs::create_directory(later);
  // No second write is needed: the failed finish kept the report. The file has two pages although
  // the folder was deleted with the first one in it, since finished reports are held in memory
  // too.
  document.finish();
  document.close();
  EXPECT_EQ(page_count(later / "r.pdf"), 2);
}

TEST_F(PdfDocumentTest, WithoutTheLibraryEveryOpenIsError25AndSaysWhy) {
  PdfDocument document(pdf().string(), "castrane", {.cairo = "libcairo-not-there.so.2"});
  EXPECT_EQ(error_of([&] { document.open(); }), error::device_fault);
  EXPECT_EQ(reason_of([&] { document.open(); }),
            "PDF needs cairo, and libcairo-not-there.so.2 could not be loaded");
  EXPECT_FALSE(fs::exists(pdf()));
}

// Runs the check in a child with a mount namespace of its own (a user
// namespace too for a normal user) over a tmpfs of the given size, which the
// machine never sees. Returns the child's report, empty when all was well;
// nullopt when the namespace or the mount is refused here.
std::optional<std::string> in_private_tmpfs(const fs::path& mount_point,
                                            const char* options,
                                            const std::function<std::string()>& check) {
  int report[2];
  if (pipe(report) != 0) return std::nullopt;
  // The ids are read before the child enters its user namespace. Until the maps are written there,
  // the same calls would give the overflow id instead.
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    const auto say = [&](const std::string& text) {
      // _exit leaves without running exit handlers or flushing output buffers that the child
      // inherited from the test program. The exit codes are a small protocol with the parent: 0
      // for a delivered report, 2 for a refused namespace or mount, 3 for a report that could not
      // be written.
      if (!text.empty() && ::write(report[1], text.data(), text.size()) < 0) _exit(3);
      _exit(0);
    };
    const auto write_file = [](const char* path, const std::string& text) {
      std::ofstream(path) << text;
    };
    if (uid != 0) {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(2);
      // The kernel lets a process without privileges write gid_map only after setgroups is denied,
      // so this order is required. A map line is the id inside, the id outside and a count: "1000
      // 1000 1" keeps user 1000 as it is.
      write_file("/proc/self/setgroups", "deny");
      write_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
      write_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
    } else if (unshare(CLONE_NEWNS) != 0) {
      _exit(2);
    }
    // Mounts may be shared between namespaces. Making the whole tree private first keeps the tmpfs
    // below from showing up on the machine.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(2);
    if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options) != 0) _exit(2);
    say(check());
  }
  // The parent has to close its own copy of the writing end, or the read loop would not see the
  // end of the data after the child is gone.
  close(report[1]);
  std::string text;
  std::array<char, 1024> buffer{};
  ssize_t n = 0;
  while ((n = read(report[0], buffer.data(), buffer.size())) > 0) text.append(buffer.data(), n);
  close(report[0]);
  int status = 0;
  // The wait comes after reading to the end. A child with more to say than the pipe holds would
  // block in its write, and a parent already waiting would block with it.
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  // A child that died by a signal or left with another code gives a text, so the caller's
  // comparison with the empty string fails.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return text;
}

TEST_F(PdfDocumentTest, AFullDiskIsError27AndKeepsThePreviousFile) {
  const fs::path disk = folder_.path() / "disk";
  fs::create_directory(disk);
  // The check runs in another process, where a failed EXPECT would not reach the parent's results.
  // It therefore collects its findings as text, which goes back through the pipe.
  const auto result = in_private_tmpfs(disk, "size=256k", [&]() -> std::string {
    const fs::path target = disk / "r.pdf";
    PdfDocument document(target.string(), "castrane");
    print(document, castrane_report());
    const std::string first = read_file(target);
    if (first.empty()) return "no first file";
    // The disk filled up by someone else.
    {
      std::ofstream filler(disk / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      // Writes until the stream fails because the small disk has no room left. The braces around
      // it close the file before the report is tried.
      while (filler.write(block.data(), block.size())) {
      }
    }
    document.open();
    document.write(budget_report());
    const int number = error_of([&] { document.finish(); });
    std::string problems;
    if (number != error::out_of_paper) problems += "error " + std::to_string(number) + "; ";
    if (read_file(target) != first) problems += "the first file changed; ";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk))
      names.push_back(entry.path().filename().string());
    // The previous PDF and the filler are the two names expected; a third would be a temporary
    // file left by the failed finish.
    if (names.size() != 2) problems += "files left behind; ";
    fs::remove(disk / "filler");
    // With the filler gone, the same report is finished without a new open or write. The file must
    // then be larger than before, since it holds both reports.
    if (error_of([&] { document.finish(); }) != 0) problems += "the retry failed; ";
    document.close();
    if (read_file(target).size() <= first.size()) problems += "the retry wrote no second report; ";
    return problems;
  });
  if (!result) GTEST_SKIP() << "no private mount namespace here (unshare or mount refused)";
  EXPECT_EQ(*result, "");
}

TEST_F(PdfDocumentTest, AReadOnlyDiskIsError25) {
  const fs::path disk = folder_.path() / "disk";
  fs::create_directory(disk);
  const auto result = in_private_tmpfs(disk, "size=256k", [&]() -> std::string {
    const fs::path target = disk / "r.pdf";
    PdfDocument document(target.string(), "castrane");
    print(document, castrane_report());
    const std::string first = read_file(target);
    // The remount takes place in the child's own namespace, after one report has gone through. The
    // renderer is loaded by then, so the error that open gives below comes from the folder and not
    // from the library.
    if (mount("tmpfs", disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      return "remount refused";
    std::string problems;
    const int number = error_of([&] { document.open(); });
    if (number != error::device_fault) problems += "error " + std::to_string(number) + "; ";
    if (read_file(target) != first) problems += "the file changed; ";
    return problems;
  });
  if (!result) GTEST_SKIP() << "no private mount namespace here (unshare or mount refused)";
  EXPECT_EQ(*result, "");
}

}  // namespace
}  // namespace console
