// The file of saved answers: its text read back as it was written, texts
// that are refused with the line at fault, and a file that is read whole
// before anything runs and written whole or not at all.
#include "answer_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace console {
namespace {

namespace fs = std::filesystem;

// Checks the text of saved answers and the file that holds it. The first tests work on strings
// alone: they pass text through parse_answer_text and format_answer_text and compare the
// questions, the form, or the fault and its line. The fixture's tests then use read_answer_file
// and write_answer_file on real paths, mostly in a temporary folder made for the test, and look at
// contents, permissions and the names left behind. A failure is expected as a text, not as an
// exception.
TEST(AnswerText, ReadsBackWhatItWrote) {
  // Only the quotes in a prompt are doubled: the answer "Smith, J.",12.50 keeps its single ones,
  // since an answer runs to the end of its line. The three answers to the loans question become
  // three lines with the same step and prompt.
  const std::vector<SavedQuestion> questions = {
      {"Assumptions", "Estimated starting sales: $", {"100000"}},
      {"Weekly loan payments", "Source,Amount: ", {"\"Smith, J.\",12.50", "Car,50", ""}},
      {"Names", "Say \"when\": ", {"Caf\x82 \xCD\x01  "}},  // é, ═, ☺ and trailing blanks
      {"", "? ", {"7"}},
  };
  const std::string text = format_answer_text("hollimer", questions);
  const AnswerText read = parse_answer_text(text);
  EXPECT_EQ(read.fault, std::nullopt);
  EXPECT_EQ(read.questions, questions);
  // What a person reads: one line per answer, the glyphs in UTF-8.
  for (const char* line : {
           "[Assumptions] \"Estimated starting sales: $\" 100000\n",
           "[Weekly loan payments] \"Source,Amount: \" Car,50\n",
           "[Weekly loan payments] \"Source,Amount: \"\n",
           "[Names] \"Say \"\"when\"\": \" Café ═☺  \n",
       }) {
    // The samples end in their line feed, so finding one also proves that nothing follows the
    // answer: the empty answer has no blank after the closing quote, and the two blanks typed
    // after ☺ are kept.
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  EXPECT_TRUE(text.starts_with("# hollimer: ")) << text;
}

TEST(AnswerText, PassesOverCommentsAndCollectsAQuestionsLinesInOrder) {
  // The blank between ] and the prompt may be left out, as in the rent line, and the last line may
  // end without a line feed. An indented # still starts a comment.
  const AnswerText read = parse_answer_text(
      "# my budget\n"
      "\n"
      "[Weekly loan payments] \"Source,Amount: \" Car,50\n"
      "   # edited by hand\n"
      "[Rent/mortgage: ]\"$\" 1400\n"
      "[Weekly loan payments] \"Source,Amount: \" Bike,10");
  EXPECT_EQ(read.fault, std::nullopt);
  // Car comes before the rent line and Bike after it, yet both go to one question, which stands
  // where its first line stood.
  const std::vector<SavedQuestion> expected = {
      {"Weekly loan payments", "Source,Amount: ", {"Car,50", "Bike,10"}},
      {"Rent/mortgage: ", "$", {"1400"}},
  };
  EXPECT_EQ(read.questions, expected);
}

// Files edited on Windows: the byte-order mark and the CR LF line ends are
// read, and written back as they came.
TEST(AnswerText, ReadsAByteOrderMarkAndCrLfLineEndsAndWritesThemBack) {
  const std::vector<SavedQuestion> questions = {
      {"Assumptions", "Sales: $", {"100000"}},
      {"Assumptions", "Rate: ", {".14", ""}},
  };
  // The last line has nothing after its closing quote, not even a blank, and is read as the empty
  // second answer to Rate.
  const char* lines[] = {"# edited by hand", "[Assumptions] \"Sales: $\" 100000", "",
                         "[Assumptions] \"Rate: \" .14", "[Assumptions] \"Rate: \""};
  for (const TextForm form : {TextForm{false, false}, TextForm{true, false}, TextForm{false, true},
                              TextForm{true, true}}) {
    SCOPED_TRACE(testing::Message() << "mark " << form.byte_order_mark << ", CR LF " << form.crlf);
    // The mark stands once, before the first line, and has to be taken off first: otherwise that
    // line would no longer start with #.
    std::string text = form.byte_order_mark ? "\xEF\xBB\xBF" : "";
    for (const char* line : lines) text += std::string(line) + (form.crlf ? "\r\n" : "\n");
    const AnswerText read = parse_answer_text(text);
    EXPECT_EQ(read.fault, std::nullopt);
    EXPECT_EQ(read.questions, questions);
    EXPECT_EQ(read.form, form);

    const std::string written = format_answer_text("castrane", read.questions, read.form);
    // Without a mark the text starts with # itself and starts_with gives false, so the comparison
    // also fails if a mark is added that was not there.
    EXPECT_EQ(written.starts_with("\xEF\xBB\xBF# castrane: "), form.byte_order_mark) << written;
    // The search goes on one character after the last find. Neither "\n" nor "\r\n" can overlap
    // itself, so nothing is counted twice.
    const auto count = [&](std::string_view part) {
      std::size_t found = 0;
      for (auto at = written.find(part); at != std::string::npos; at = written.find(part, at + 1))
        ++found;
      return found;
    };
    // As many CR LF pairs as line feeds means that no line ends in a bare LF; in the other form
    // there may be no pair at all.
    EXPECT_EQ(count("\r\n"), form.crlf ? count("\n") : 0) << "every line ends alike";
    // Rules out a stray carriage return: one left on an answer would give \r\r\n, two returns but
    // one pair.
    EXPECT_EQ(count("\r"), count("\r\n"));
    EXPECT_EQ(parse_answer_text(written).questions, questions);
    EXPECT_EQ(parse_answer_text(written).form, form);
  }
  // The first line's end decides; a later line may end either way.
  const AnswerText mixed = parse_answer_text("[A] \"B\" 1\r\n[A] \"B\" 2\n[A] \"B\" 3");
  EXPECT_EQ(mixed.fault, std::nullopt);
  EXPECT_EQ(mixed.questions, (std::vector<SavedQuestion>{{"A", "B", {"1", "2", "3"}}}));
  EXPECT_TRUE(mixed.form.crlf);
}

// Each refusal names what is wrong with the line, for the person who edited it.
TEST(AnswerText, RefusesALineThatIsNotAnAnswerSayingWhyAndWhichLine) {
  // In the row with when, the quote before that word closes the prompt, and a w follows instead of
  // a blank. The bytes C0 B1 would spell the digit 1 in an overlong form that UTF-8 forbids, and
  // E9 alone is an unfinished sequence. The byte-order mark's literal is split because a 1 right
  // after \xBF would be taken as one more hex digit.
  static const struct {
    const char* line;
    const char* fault;
  } rows[] = {
      {"Estimated starting sales: $ 100000",
       "not an answer: each line reads [step] \"prompt\" answer, or starts with #"},
      {"[Assumptions \"Sales: $\" 1", "the step has no closing ]"},
      {"[Assumptions] Sales: $ 1", "no prompt in double quotes after the step"},
      {"[Assumptions] \"Sales: $ 1", "the prompt has no closing double quote"},
      {"[Assumptions] \"Say \"when\": \" 1",
       "no blank after the prompt's closing quote (a quote inside a prompt is written twice)"},
      {"[Assumptions] \"Sales: $\"1",
       "no blank after the prompt's closing quote (a quote inside a prompt is written twice)"},
      {"[Assumptions] \"Sales: $\" 1\t2", "a tab, which cannot be typed at a question"},
      {"[Assumptions] \"Sales: $\" 1\r2",
       "a carriage return not followed by a line feed, which cannot be typed at a question"},
      {"[Assumptions] \"Sales: $\" 1\a",
       "the control character U+0007, which cannot be typed at a question"},
      {"[Assumptions] \"Sales: $\" \xEF\xBB\xBF"
       "1",
       "a byte-order mark, which cannot be typed at a question"},
      {"[Assumptions] \"Sales: $\" \xE2\x82\xAC 5",
       "the character \"\xE2\x82\xAC\" (U+20AC), which cannot be typed at a question"},
      {"[Assumptions] \"Sales: $\" caf\xE9", "the text is not UTF-8: save the file as UTF-8"},
      {"[Assumptions] \"Sales: $\" \xC0\xB1", "the text is not UTF-8: save the file as UTF-8"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    const AnswerText read = parse_answer_text(std::string("# first\r\n\r\n") + row.line + "\r\n");
    EXPECT_EQ(read.fault, row.fault);
    EXPECT_EQ(read.fault_line, 3u);
    EXPECT_TRUE(read.questions.empty());
  }
  // 256 nines are one over the limit, so the first line is at fault; the 255 on the second are
  // just within it.
  const AnswerText long_answer = parse_answer_text("[A] \"B\" " + std::string(256, '9') +
                                                   "\n[A] \"B\" " + std::string(255, '9'));
  EXPECT_EQ(long_answer.fault, "the answer is longer than the 255 characters a question takes");
  EXPECT_EQ(long_answer.fault_line, 1u);
}

// Gives a test an empty folder of its own, removed with its contents afterwards, so that names()
// can be compared with an exact list.
class AnswerFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the name must be a writable string that ends in
    // them.
    std::string name = (fs::temp_directory_path() / "answers.XXXXXX").string();
    // A fatal failure here keeps the test body from running with folder_ empty, when path() would
    // give names in the current folder.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    folder_ = name;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  // Nothing is checked here: a missing file gives an empty string, just as an empty file does.
  static std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The names in the folder: no temporary file may be left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    // A directory_iterator gives the names in no set order.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

TEST_F(AnswerFileTest, AMissingFileHoldsNoAnswersAndOneThatCannotBeReadIsRefused) {
  const AnswerText missing = read_answer_file(path("none.txt"));
  EXPECT_EQ(missing.fault, std::nullopt);
  EXPECT_TRUE(missing.questions.empty());

  EXPECT_EQ(read_answer_file(folder_.string()).fault, "Is a directory");
  // No one has the pipe open for writing, so a plain blocking open for reading would hang here
  // rather than fail.
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
  EXPECT_EQ(read_answer_file(path("pipe")).fault, "a named pipe, not a file")
      << "and it did not wait";
  // The device reads as empty, so without a look at the kind of file it would pass for one with no
  // answers.
  EXPECT_EQ(read_answer_file("/dev/null").fault, "a device, not a file");

  // The temporary stream is closed at the end of the statement, so the text is on file before it
  // is read.
  std::ofstream(path("bad.txt")) << "[A] \"B\" 1\nA B 2\n";
  const AnswerText bad = read_answer_file(path("bad.txt"));
  EXPECT_EQ(bad.fault, "not an answer: each line reads [step] \"prompt\" answer, or starts with #");
  EXPECT_EQ(bad.fault_line, 2u);

  std::ofstream(path("good.txt")) << "[A] \"B\" 1\n";
  EXPECT_EQ(read_answer_file(path("good.txt")).questions,
            (std::vector<SavedQuestion>{{"A", "B", {"1"}}}));
}

TEST_F(AnswerFileTest, IsWrittenWholeKeepingItsPermissionsAndLeavesNothingElse) {
  const std::string file = path("plan.txt");
  ASSERT_EQ(write_answer_file(file, "first\n"), std::nullopt);
  EXPECT_EQ(contents(file), "first\n");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask drops the file type, which st_mode holds as well.
  EXPECT_EQ(status.st_mode & 07777, 0600u) << "a new file is its owner's only";

  // This mode differs from the 0600 of a new file. Since a write renames a new file into place,
  // 0640 lasts only if it is carried over.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(write_answer_file(file, "second\n"), std::nullopt);
  EXPECT_EQ(contents(file), "second\n");
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(names(), (std::vector<std::string>{"plan.txt"}));

  // A bare name is written in the current folder.
  const fs::path here = fs::current_path();
  // The current folder belongs to the whole process. The write below is checked with EXPECT, not
  // ASSERT, so that a failure still reaches the line that sets it back.
  fs::current_path(folder_);
  EXPECT_EQ(write_answer_file("bare.txt", "third\n"), std::nullopt);
  fs::current_path(here);
  EXPECT_EQ(contents(path("bare.txt")), "third\n");
}

TEST_F(AnswerFileTest, AWriteThatFailsLeavesTheFileAsItWasAndSaysWhy) {
  // The rename cannot replace a folder that holds something.
  fs::create_directories(folder_ / "plan.txt" / "inside");
  const std::optional<std::string> failure = write_answer_file(path("plan.txt"), "answers\n");
  // Must be fatal, since the next line looks into the optional.
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->empty());
  EXPECT_TRUE(fs::is_directory(folder_ / "plan.txt" / "inside"));
  EXPECT_EQ(names(), (std::vector<std::string>{"plan.txt"})) << "no temporary file is left";

  // The folder gone is not created for the file: the write fails instead.
  EXPECT_EQ(write_answer_file(path("gone/plan.txt"), "answers\n"), "No such file or directory");
}

}  // namespace
}  // namespace console
