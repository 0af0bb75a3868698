// Saving the answers when another window runs on the same file: each keeps
// the other's answers, the lock is waited for a few seconds and no longer
// (and a termination still ends the wait), the leftovers of a killed save
// go, a file edited on Windows keeps its form, and one broken since the
// start is not written over.
#include "console/saved_answers.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "answer_file.h"
#include "console/shutdown.h"
#include "files/file_lock.h"

namespace console {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Plays several windows within one process, as SavedAnswers objects on one answer file in a
// temporary folder. A window reads the file when it is made, so what it should start from must be
// written before. ask then records an answer in memory, and end_analysis merges it into what the
// file holds by then and saves the result. Results are checked on the disk, as questions through
// saved() or as exact text through bytes(). No real time is spent waiting for a lock: the pause
// given to a window adds to waited_.
class SharedAnswerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "saved_answers.XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    folder_ = name;
    // Only the name is set. Until a test writes or saves the file it does not exist, which reads
    // as no answers.
    file_ = (folder_ / "answers.txt").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A window started on the file as it is now.
  SavedAnswers window(std::string_view program) {
    // Another window's later changes reach this one only through a save of its own that succeeds.
    const AnswerText read = read_answer_file(file_);
    EXPECT_EQ(read.fault, std::nullopt);
    // The pause holds a pointer to the fixture, which outlives the windows, as they are locals of
    // a test body.
    return SavedAnswers(file_, program, read.questions, [this](milliseconds d) { waited_ += d; });
  }
  static void ask(SavedAnswers& answers,
                  std::string_view step,
                  std::string_view prompt,
                  std::string typed) {
    // begin_step has to come first: keep is given no step and files the line under the current
    // one. The window stays in that step afterwards.
    answers.begin_step(step);
    answers.keep(prompt, std::move(typed));
  }
  // Reads the file afresh, not a window's memory. The fault is not looked at here.
  std::vector<SavedQuestion> saved() const { return read_answer_file(file_).questions; }
  std::string bytes() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Opening the stream empties the file, so the text replaces what was there, and the stream is
  // closed before the call returns.
  void write(std::string_view text) const { std::ofstream(file_, std::ios::binary) << text; }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
  std::string file_;
  milliseconds waited_{0};
};

TEST_F(SharedAnswerFile, TwoWindowsOnOneFileEachKeepTheOthersAnswers) {
  write(
      "[INCOME] \"Number of weekly pay checks:\" 1\n"
      "[Assumptions] \"Estimated starting sales: $\" 100000\n"
      "[Assumptions] \"Tax on profit: \" .28\n");
  // Both windows start from the same text, so both remember 1 pay check, 100000 and .28.
  SavedAnswers budget = window("hollimer");
  SavedAnswers projection = window("castrane");

  ask(budget, "INCOME", "Number of weekly pay checks:", "2");
  EXPECT_EQ(budget.end_analysis(), std::nullopt);
  // The projection still remembers 1 pay check but did not ask about it, so the 2 saved by the
  // budget stays: a save merges the answers given, not those remembered.
  ask(projection, "Assumptions", "Estimated starting sales: $", "250000");
  EXPECT_EQ(projection.end_analysis(), std::nullopt);
  EXPECT_EQ(saved(), (std::vector<SavedQuestion>{
                         {"INCOME", "Number of weekly pay checks:", {"2"}},
                         {"Assumptions", "Estimated starting sales: $", {"250000"}},
                         {"Assumptions", "Tax on profit: ", {".28"}},
                     }))
      << bytes();

  // The budget's next analysis: the projection's answer is kept, and offered.
  budget.begin_step("Assumptions");
  EXPECT_EQ(budget.offer("Estimated starting sales: $"), "100000") << "until the next save";
  ask(budget, "INCOME", "Number of weekly pay checks:", "3");
  // A new question: it goes after the weekly one, asked just before it, and so ahead of the
  // Assumptions.
  ask(budget, "INCOME", "Number of monthly pay checks:", "1");
  ask(projection, "Assumptions", "Tax on profit: ", ".30");  // not saved yet
  EXPECT_EQ(budget.end_analysis(), std::nullopt);
  // The 250000 comes from the file, read again under the lock. The tax stays .28, as .30 is still
  // in the projection's memory alone.
  EXPECT_EQ(saved(), (std::vector<SavedQuestion>{
                         {"INCOME", "Number of weekly pay checks:", {"3"}},
                         {"INCOME", "Number of monthly pay checks:", {"1"}},
                         {"Assumptions", "Estimated starting sales: $", {"250000"}},
                         {"Assumptions", "Tax on profit: ", {".28"}},
                     }))
      << bytes();
  // ask left the window in INCOME, and an offer looks in the current step. The save replaced what
  // the budget remembers with what it wrote, hence 250000.
  budget.begin_step("Assumptions");
  EXPECT_EQ(budget.offer("Estimated starting sales: $"), "250000");
  // The explanation is written anew at a save, with the name of the program that saves; after the
  // projection's save it named castrane.
  EXPECT_TRUE(bytes().starts_with("# hollimer: ")) << bytes();
  EXPECT_EQ(waited_, milliseconds(0)) << "no lock was held";
}

TEST_F(SharedAnswerFile, ALockHeldTooLongIsToldAndATerminationEndsTheWait) {
  write("[A] \"B\" 1\n");
  SavedAnswers answers = window("brevant");
  ask(answers, "A", "B", "2");
  {
    // This lock shuts out the window's although both belong to one process, so no second process
    // is needed.
    FileLock other(file_);
    ASSERT_TRUE(other.try_take());
    EXPECT_EQ(answers.end_analysis(), "another window is saving");
    // The sum is lock_retries pauses of lock_retry; the range leaves room to change either.
    EXPECT_GE(waited_, milliseconds(2000)) << "a few seconds";
    EXPECT_LE(waited_, milliseconds(5000));
    EXPECT_EQ(bytes(), "[A] \"B\" 1\n");

    // The pause throws at the first retry. save does not catch it, so it leaves end_analysis
    // before the answer file is read or written.
    SavedAnswers stopped(file_, "brevant", {}, [](milliseconds) { throw Shutdown(); });
    ask(stopped, "A", "B", "3");
    EXPECT_THROW(stopped.end_analysis(), Shutdown);
    EXPECT_EQ(bytes(), "[A] \"B\" 1\n");
  }
  // The other lock went with its block. Nothing was asked since, so the 2 saved now is the one
  // that the failed save left waiting.
  EXPECT_EQ(answers.end_analysis(), std::nullopt) << "ENTER tries again, once it is free";
  EXPECT_EQ(saved(), (std::vector<SavedQuestion>{{"A", "B", {"2"}}}));
  // Taken while the window still exists: the lock lasts as long as the call to save, not as long
  // as the window.
  FileLock after(file_);
  EXPECT_TRUE(after.try_take()) << "the save let go of the lock";
}

// Through a link, the lock and the leftovers are those beside its target:
// a window that names the link and one that names the target take turns.
TEST_F(SharedAnswerFile, ThroughALinkTheLockAndTheLeftoversAreTheTargets) {
  fs::create_directory(folder_ / "kept");
  const std::string target = (folder_ / "kept" / "answers.txt").string();
  std::ofstream(target) << "[A] \"B\" 1\n";
  // A relative target is resolved from the link's own folder, not from the current one.
  fs::create_symlink("kept/answers.txt", file_);
  // Plays the half-written copy of a killed save. It lies in kept, where a save through the link
  // writes its new file too.
  std::ofstream(folder_ / "kept" / ".answers.txt.saving-Xy12Z9") << "[A] \"B\" half";
  SavedAnswers answers = window("brevant");
  ask(answers, "A", "B", "2");
  {
    FileLock beside_target(target);
    ASSERT_TRUE(beside_target.try_take());
    EXPECT_EQ(answers.end_analysis(), "another window is saving");
  }
  EXPECT_TRUE(fs::exists(folder_ / "kept" / ".answers.txt.saving-Xy12Z9")) << "not without the lock";
  // Stays held during the save below. It is made from the link's own name, while save locks what
  // final_target gives, so the two do not meet.
  FileLock beside_link(file_);
  ASSERT_TRUE(beside_link.try_take());
  EXPECT_EQ(answers.end_analysis(), std::nullopt) << "a lock beside the link is no one's";
  EXPECT_FALSE(fs::exists(folder_ / "kept" / ".answers.txt.saving-Xy12Z9"));
}

TEST_F(SharedAnswerFile, ASaveRemovesOnlyTheLeftoversOfAKilledSave) {
  // A leftover is a dot, the file's name, .saving- and exactly six letters or digits. The rows
  // that stay miss this by one thing: five or seven characters, a hyphen among them, another
  // file's name, no dot in front, or another ending.
  const struct {
    const char* name;
    bool removed;
  } rows[] = {
      {".answers.txt.saving-Ab12Cd", true},  {".answers.txt.saving-zzzzzz", true},
      {".answers.txt.saving-Ab12C", false},  {".answers.txt.saving-Ab12Cde", false},
      {".answers.txt.saving-Ab-2Cd", false}, {".budget.txt.saving-Ab12Cd", false},
      {"answers.txt.saving-Ab12Cd", false},  {".answers.txt.backup", false},
  };
  for (const auto& row : rows) std::ofstream(folder_ / row.name) << "[A] \"B\"";
  // Its name fits a leftover, but it is a link, and for now it leads to a file that does not
  // exist.
  fs::create_symlink("answers.txt", folder_ / ".answers.txt.saving-Zz99Zz");
  SavedAnswers answers = window("brevant");
  ask(answers, "A", "B", "1");
  EXPECT_EQ(answers.end_analysis(), std::nullopt);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fs::exists(folder_ / row.name), !row.removed);
  }
  // is_symlink looks at the link itself, where exists would report on the file it leads to.
  EXPECT_TRUE(fs::is_symlink(folder_ / ".answers.txt.saving-Zz99Zz")) << "ours are never links";
}

TEST_F(SharedAnswerFile, AFileEditedOnWindowsKeepsItsFormAndANewOneIsPlain) {
  const struct {
    const char* name;
    const char* text;
    const char* first_line;
  } rows[] = {
      {"byte-order mark and CR LF", "\xEF\xBB\xBF[A] \"B\" 1\r\n", "\xEF\xBB\xBF# brevant: "},
      {"byte-order mark", "\xEF\xBB\xBF[A] \"B\" 1\n", "\xEF\xBB\xBF# brevant: "},
      {"CR LF", "[A] \"B\" 1\r\n", "# brevant: "},
      {"none", "", "# brevant: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A file left by the row before would pass its form on to the last row, which writes none.
    fs::remove(file_);
    if (*row.text != '\0') write(row.text);
    const bool crlf = std::string_view(row.text).find('\r') != std::string_view::npos;
    SavedAnswers answers = window("brevant");
    ask(answers, "A", "B", "2");
    // B is in the file, if there is one, and C is new; both must get the file's line end.
    ask(answers, "A", "C", "3");
    ASSERT_EQ(answers.end_analysis(), std::nullopt);
    const std::string text = bytes();
    EXPECT_TRUE(text.starts_with(row.first_line)) << text;
    EXPECT_EQ(text.find("\"B\" 2\r\n") != std::string::npos, crlf) << text;
    // With CR LF a \r stands between the 3 and the \n, so this search must then find nothing.
    EXPECT_EQ(text.find("\"C\" 3\n") != std::string::npos, !crlf) << text;
    EXPECT_EQ(saved(), (std::vector<SavedQuestion>{{"A", "B", {"2"}}, {"A", "C", {"3"}}}));
  }
}

TEST_F(SharedAnswerFile, AFileBrokenSinceTheStartIsNotWrittenOver) {
  // Started while there is no file, so the window meets the broken text only when save reads the
  // file again.
  SavedAnswers answers = window("castrane");
  ask(answers, "A", "B", "2");
  write("[A] \"B\" 1\nedited by hand\n");
  EXPECT_EQ(answers.end_analysis(), "line 2 is not an answer");
  EXPECT_EQ(bytes(), "[A] \"B\" 1\nedited by hand\n");
  // The # turns the second line into a comment, which is accepted but not written back.
  write("[A] \"B\" 1\n# edited by hand\n");
  EXPECT_EQ(answers.end_analysis(), std::nullopt) << "mended, it is saved";
  EXPECT_EQ(saved(), (std::vector<SavedQuestion>{{"A", "B", {"2"}}}));
  // The lock's own file stays after a save, while the new copy is gone from its temporary name,
  // having been renamed into place.
  EXPECT_EQ(names(), (std::vector<std::string>{".answers.txt.lock", "answers.txt"}));
}

}  // namespace
}  // namespace console
