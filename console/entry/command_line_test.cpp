// The options as GNU programs take them: what is printed where, and the
// exit status, for each kind of command line.
#include "console/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "package_info.h"

namespace console {
namespace {

// Runs answer_command_line on made-up command lines and compares the exit status, the options and
// both output streams with what is expected. Most tests are tables of rows passed through
// answer(), which builds an argv, makes the call and copies the outcome out. An unset status means
// that the program is to run; 0 is help or version given, 1 an answer that could not be written, 2
// a usage error. The full-disk test makes the call itself, since it needs an output stream that
// fails.
constexpr ProgramInfo castrane{"castrane", "1.2", "A five-year business projection.", Prints::yes};

// Holds its own copies of the options and of the text written, so a test can look at them after
// the argv and the streams of answer() are gone.
struct Answer {
  std::optional<int> status;
  std::optional<std::string> answers_file;
  std::optional<std::string> figure_file;
  CsvDialect figure_dialect = CsvDialect::commas;
  bool plain = false;
  std::string out, err;
};

// lpt1: the value of LPT1, null for unset.
Answer answer(std::vector<std::string> words,
              const ProgramInfo& program = castrane,
              const char* lpt1 = nullptr) {
  // The pointers lead into the strings of words, which is why words is taken by value: argv needs
  // writable characters, and the vector must not change until the call is over.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // As in main, argv ends with a null that argc does not count: {"castrane", "--plain"} gives argc
  // 2 and three pointers.
  argv.push_back(nullptr);
  std::ostringstream out, err;
  Answer result;
  const CommandLine line =
      answer_command_line(program, static_cast<int>(words.size()), argv.data(), lpt1, out, err);
  result.status = line.exit_status;
  result.answers_file = line.options.answers_file;
  result.figure_file = line.options.figure_file;
  result.figure_dialect = line.options.figure_dialect;
  result.plain = line.options.plain;
  result.out = out.str();
  result.err = err.str();
  return result;
}

// The text must match to the last line end, and it starts with castrane, so it fits only rows that
// are run with that program.
std::string usage_error(const std::string& problem) {
  return "castrane: " + problem + "\nTry 'castrane --help' for more information.\n";
}

TEST(CommandLine, NoArgumentsRunTheProgram) {
  const Answer none = answer({"build/bin/castrane"});
  EXPECT_EQ(none.status, std::nullopt);
  // Joined, the two streams are empty only if both are, so one check covers them.
  EXPECT_EQ(none.out + none.err, "");
  EXPECT_EQ(none.answers_file, std::nullopt);
  EXPECT_FALSE(none.plain);
  EXPECT_EQ(answer({"castrane", "--"}).status, std::nullopt) << "-- alone ends the options";
}

TEST(CommandLine, AnswersNameTheFileToRunWith) {
  // An option's argument may be the next word or follow "=", and an unfinished name will do. The
  // word after --answers is its argument whatever it looks like, so --help there is a file name
  // and prints no help. Given twice, the last one counts.
  static const struct {
    std::vector<std::string> words;
    const char* file;
  } rows[] = {
      {{"castrane", "--answers", "plan.txt"}, "plan.txt"},
      {{"castrane", "--answers=plan.txt"}, "plan.txt"},
      {{"castrane", "--ans", "plan.txt"}, "plan.txt"},
      {{"castrane", "--answers", "--help"}, "--help"},
      {{"castrane", "--answers=a.txt", "--answers", "b.txt"}, "b.txt"},
      {{"castrane", "--answers", "plan.txt", "--"}, "plan.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.words.back());
    const Answer given = answer(row.words);
    EXPECT_EQ(given.status, std::nullopt);
    // An unset optional equals no string, so this also fails if the option was missed altogether.
    EXPECT_EQ(given.answers_file, row.file);
    EXPECT_EQ(given.out + given.err, "");
  }
  EXPECT_NE(answer({"castrane", "--help"}).out.find("--answers=FILE"), std::string::npos);
}

TEST(CommandLine, CsvNamesTheFileOfFiguresAndSemicolonsItsDialect) {
  // --csv is itself the beginning of --csv-semicolons, yet as a whole name it is no abbreviation
  // and stays unambiguous; --csv-s can only be the longer one. The dialect may come before or
  // after the file, and another option between two --csv does not keep the later from winning.
  static const struct {
    std::vector<std::string> words;
    const char* file;
    CsvDialect dialect;
  } rows[] = {
      {{"castrane", "--csv", "plan.csv"}, "plan.csv", CsvDialect::commas},
      {{"castrane", "--csv=plan.csv"}, "plan.csv", CsvDialect::commas},
      {{"castrane", "--csv", "plan.csv", "--csv-semicolons"}, "plan.csv", CsvDialect::semicolons},
      {{"castrane", "--csv-s", "--csv=plan.csv"}, "plan.csv", CsvDialect::semicolons},
      {{"castrane", "--csv=a.csv", "--answers", "a.txt", "--csv", "b.csv"},
       "b.csv",
       CsvDialect::commas},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.words.back());
    const Answer given = answer(row.words);
    EXPECT_EQ(given.status, std::nullopt);
    EXPECT_EQ(given.figure_file, row.file);
    EXPECT_EQ(given.figure_dialect, row.dialect);
    EXPECT_EQ(given.out + given.err, "");
  }
  EXPECT_EQ(answer({"castrane", "--answers", "a.txt"}).figure_file, std::nullopt);
  const std::string help = answer({"castrane", "--help"}).out;
  EXPECT_NE(help.find("--csv=FILE"), std::string::npos) << help;
  EXPECT_NE(help.find("--csv-semicolons  a semicolon between fields and a decimal comma"),
            std::string::npos)
      << help;
}

TEST(CommandLine, PlainAsksForLinesOfText) {
  // A null file stands for a row that names no answers, so --plain is tried both alone and beside
  // another option.
  static const struct {
    std::vector<std::string> words;
    bool plain;
    const char* file;
  } rows[] = {
      {{"castrane", "--plain"}, true, nullptr},
      {{"castrane", "--pl"}, true, nullptr},
      {{"castrane", "--plain", "--answers", "plan.txt"}, true, "plan.txt"},
      {{"castrane", "--answers", "plan.txt"}, false, "plan.txt"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.words.back());
    const Answer given = answer(row.words);
    EXPECT_EQ(given.status, std::nullopt);
    EXPECT_EQ(given.plain, row.plain);
    // The null has to become an unset optional first, as a std::string cannot be made from a null
    // pointer.
    EXPECT_EQ(given.answers_file, row.file ? std::optional<std::string>(row.file) : std::nullopt);
    EXPECT_EQ(given.out + given.err, "");
  }
  EXPECT_NE(answer({"castrane", "--help"}).out.find("--plain"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
  for (const char* word : {"--help", "--hel", "--version", "--v"}) {
    SCOPED_TRACE(word);
    // The program is called as ./castrane, but the texts expected below say castrane.
    const Answer given = answer({"./castrane", word});
    EXPECT_EQ(given.status, 0);
    EXPECT_EQ(given.err, "");
    // Both --help and --hel take this branch; the two spellings of --version take the other.
    if (std::string(word).starts_with("--h")) {
      EXPECT_TRUE(given.out.starts_with("Usage: castrane [OPTION]...\n")) << given.out;
      EXPECT_NE(given.out.find("LPT1"), std::string::npos)
          << "a printing program names its printer";
    } else {
      // The package's version comes from the build, where project() keeps it.
      EXPECT_TRUE(given.out.starts_with("castrane (ledgerworks " + std::string(package_version) +
                                        ") 1.2\n"))
          << given.out;
    }
  }
  // The counterpart of the check above: a program that does not print has no LPT1 in its help.
  const ProgramInfo brevant{"brevant", "1.0", "Business ratios.", Prints::no};
  EXPECT_EQ(answer({"brevant", "--help"}, brevant).out.find("LPT1"), std::string::npos);
}

TEST(CommandLine, AnythingElseIsAUsageErrorWithStatusTwo) {
  // The words are judged from left to right and the first fault is the one told: budget.txt before
  // --help is an extra operand, and no help comes. After "--" even --help is an operand. An
  // abbreviation is reported under its full name, --ans as --answers, unless it fits several
  // options, as --cs does. An empty argument after "=" counts as none.
  static const struct {
    std::vector<std::string> words;
    const char* problem;
  } rows[] = {
      {{"castrane", "--colour"}, "unrecognized option '--colour'"},
      {{"castrane", "-x"}, "invalid option -- 'x'"},
      {{"castrane", "--help=yes"}, "option '--help' doesn't allow an argument"},
      {{"castrane", "--plain=yes"}, "option '--plain' doesn't allow an argument"},
      {{"castrane", "budget.txt"}, "extra operand 'budget.txt'"},
      {{"castrane", "budget.txt", "--help"}, "extra operand 'budget.txt'"},
      {{"castrane", "--", "--help"}, "extra operand '--help'"},
      {{"castrane", "--answers"}, "option '--answers' requires an argument"},
      {{"castrane", "--ans"}, "option '--answers' requires an argument"},
      {{"castrane", "--answers="}, "option '--answers' requires an argument"},
      {{"castrane", "--answers", "a.txt", "b.txt"}, "extra operand 'b.txt'"},
      {{"castrane", "--csv"}, "option '--csv' requires an argument"},
      {{"castrane", "--csv="}, "option '--csv' requires an argument"},
      {{"castrane", "--csv-semicolons"}, "option '--csv-semicolons' requires '--csv FILE'"},
      {{"castrane", "--csv-semicolons=yes", "--csv", "a.csv"},
       "option '--csv-semicolons' doesn't allow an argument"},
      {{"castrane", "--cs", "a.csv"},
       "option '--cs' is ambiguous; possibilities: '--csv' '--csv-semicolons'"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.problem);
    const Answer given = answer(row.words);
    EXPECT_EQ(given.status, 2);
    EXPECT_EQ(given.out, "");
    EXPECT_EQ(given.err, usage_error(row.problem));
  }
}

// Standard output on a full disk: what is written is held until the flush,
// which fails as write(2) fails there.
class FullDisk : public std::streambuf {
 public:
  // The whole array is the put area, so a text of up to 8192 characters seems to be written and
  // the failure shows only at the flush. held_ is set up before this body runs, so its address may
  // be used here.
  FullDisk() { setp(held_.data(), held_.data() + held_.size()); }

 protected:
  // Reached when a text outgrows the array. The -1 is the end-of-file value of a char stream,
  // which makes the stream go bad.
  int_type overflow(int_type) override { return fail(); }
  int sync() override { return fail(); }

 private:
  static int fail() {
    // A stream keeps no reason for its failure, so errno is set as a failed write would set it;
    // the message expected below ends with the system's text for ENOSPC.
    errno = ENOSPC;
    return -1;
  }
  std::array<char, 8192> held_{};
};

TEST(CommandLine, HelpOrVersionThatCannotBeWrittenSaysSoWithStatusOne) {
  for (const char* word : {"--help", "--version"}) {
    SCOPED_TRACE(word);
    std::string word_text = word;
    // argv takes pointers to writable characters, hence the copy of the word and the cast for the
    // name. The null in third place is not in the argc of 2.
    std::array<char*, 3> argv{const_cast<char*>("castrane"), word_text.data(), nullptr};
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    const CommandLine line = answer_command_line(castrane, 2, argv.data(), nullptr, out, err);
    EXPECT_EQ(line.exit_status, 1);
    EXPECT_EQ(err.str(), "castrane: write error: No space left on device\n");
  }
}

// file: and pdf: keep the run's reports in the file they name; without one
// nothing the user does while the program runs could let it print.
TEST(CommandLine, AnLpt1ThatNamesNoFileIsAUsageErrorOfAProgramThatPrints) {
  const ProgramInfo brevant{"brevant", "1.0", "Business ratios.", Prints::no};
  // A prefix with nothing after its colon is refused, but only once the options are found good and
  // ask for a run: --colour is reported instead of the printer, and --help ends with 0. Text after
  // the colon, another name, an empty value and an unset one all let the program run.
  static const struct {
    const char* name;
    std::vector<std::string> words;
    bool prints;
    const char* lpt1;
    std::optional<int> status;
    std::string err;
  } rows[] = {
      {"pdf: alone", {"castrane"}, true, "pdf:", 2, usage_error("LPT1=pdf: names no file")},
      {"file: alone", {"castrane"}, true, "file:", 2, usage_error("LPT1=file: names no file")},
      {"with options to run with",
       {"castrane", "--answers", "plan.txt"},
       true,
       "pdf:",
       2,
       usage_error("LPT1=pdf: names no file")},
      {"a bad option is told first",
       {"castrane", "--colour"},
       true,
       "file:",
       2,
       usage_error("unrecognized option '--colour'")},
      {"--help still helps", {"castrane", "--help"}, true, "pdf:", 0, ""},
      {"a program that does not print never looks", {"brevant"}, false, "pdf:", std::nullopt, ""},
      {"a file named", {"castrane"}, true, "pdf:report.pdf", std::nullopt, ""},
      {"a text file named", {"castrane"}, true, "file:r.txt", std::nullopt, ""},
      {"the default queue", {"castrane"}, true, "cups:", std::nullopt, ""},
      {"empty: the default printer", {"castrane"}, true, "", std::nullopt, ""},
      {"unset", {"castrane"}, true, nullptr, std::nullopt, ""},
      {"a path named pdf: is reached as ./pdf:", {"castrane"}, true, "./pdf:", std::nullopt, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Standard output is left unchecked here, because the --help row rightly fills it.
    const Answer given = answer(row.words, row.prints ? castrane : brevant, row.lpt1);
    EXPECT_EQ(given.status, row.status);
    EXPECT_EQ(given.err, row.err);
  }
}

}  // namespace
}  // namespace console
