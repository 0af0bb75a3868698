// The run's reports in one file: each report's end rewrites the file whole,
// a failed rewrite leaves the file as it was with no temporary file beside
// it, and the faults are the device errors a program recovers from.
#include "text_file_printer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "console/error.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// Gives each test a new folder under /tmp, removed afterwards together with a file system the test
// may have mounted in it.
class TextFilePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this must be a writable array.
    char pattern[] = "/tmp/text_file_printer_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The unmount comes first: a folder that is still a mount point cannot be removed.
    if (mounted_) umount(mounted_->c_str());
    fs::remove_all(folder_);
  }

  // A missing file reads as an empty string, so a test that must tell the two apart checks for
  // existence itself.
  static std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // One whole report, from open to close. A failed ASSERT_EQ returns from this helper only: finish
  // and close are skipped, and the calling test goes on.
  static void print(TextFilePrinter& printer, std::string_view report) {
    std::size_t sent = 0;
    printer.open();
    printer.write(report, sent);
    ASSERT_EQ(sent, report.size());
    printer.finish();
    printer.close();
  }
  // Returns 0 when the action throws nothing; an exception other than Error passes through and
  // fails the test.
  static int error_of(const std::function<void()>& action) {
    try {
      action();
    } catch (const Error& error) {
      return error.number();
    }
    return 0;
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }
  // A small file system of its own, where the machine allows it (as root).
  bool mount_tmpfs(const fs::path& at, const char* options) {
    fs::create_directory(at);
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) return false;
    // Set only after the mount succeeded, so that TearDown never unmounts a plain folder.
    mounted_ = at;
    return true;
  }

  fs::path folder_;
  std::optional<fs::path> mounted_;
};

TEST_F(TextFilePrinterTest, HoldsEveryFinishedReportOfTheRunAndNothingHalfDone) {
  const fs::path path = folder_ / "report.txt";
  std::ofstream(path) << "from an earlier run\n";
  // Mode 0640, compared again at the end: the rewrites must keep the permissions of the file they
  // replace.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TextFilePrinter printer(path);
  print(printer, "first\r\n\f");
  EXPECT_EQ(contents(path), "first\r\n\f") << "the earlier run's file is replaced";
  print(printer, "second\r\n\f");
  EXPECT_EQ(contents(path), "first\r\n\fsecond\r\n\f");
  std::size_t sent = 0;
  printer.open();
  printer.write("third, cut short", sent);
  printer.close();
  EXPECT_EQ(contents(path), "first\r\n\fsecond\r\n\f") << "a report never finished is not kept";
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

TEST_F(TextFilePrinterTest, AMissingFolderIsNotReadyAtTheOpenAndPrintsOnceItIsThere) {
  TextFilePrinter printer((folder_ / "later" / "report.txt").string());
  // The failed open leaves open_ false, so the same printer can be opened again below.
  EXPECT_EQ(error_of([&] { printer.open(); }), error::device_timeout);
  fs::create_directory(folder_ / "later");
  print(printer, "now\r\n");
  EXPECT_EQ(contents(folder_ / "later" / "report.txt"), "now\r\n");
}

TEST_F(TextFilePrinterTest, AFailedRewriteKeepsTheReportForARetryAndReplacesOnlyAFile) {
  // Something not a file takes the path while the report is printed: it is
  // never replaced (a rename would put the report in its place).
  const fs::path path = folder_ / "taken";
  TextFilePrinter printer(path.string());
  std::size_t sent = 0;
  printer.open();
  printer.write("kept\r\n", sent);
  // Made after open has checked the path, so only finish can run into it.
  fs::create_directory(path);
  EXPECT_EQ(error_of([&] { printer.finish(); }), error::device_fault);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(entries(), 1u) << "no temporary file is left";
  fs::remove(path);
  // No new open or write: the printer is still open and still holds the bytes from before the
  // failure.
  printer.finish();
  EXPECT_EQ(contents(path), "kept\r\n") << "the retry prints the whole report";
  EXPECT_EQ(error_of([] { TextFilePrinter("/dev/null").open(); }), error::device_fault)
      << "a device is no file to replace";
}

TEST_F(TextFilePrinterTest, AFullDiskIsOutOfPaperAndAReadOnlyOneAFault) {
  if (!mount_tmpfs(folder_ / "small", "size=8k"))
    GTEST_SKIP() << "cannot mount a small file system here (needs root)";
  TextFilePrinter full((folder_ / "small" / "report.txt").string());
  std::size_t sent = 0;
  full.open();
  // 64 KiB for a file system of 8 KiB. The write only fills memory and succeeds; the disk is first
  // short of space in finish.
  full.write(std::string(64 * 1024, 'x'), sent);
  EXPECT_EQ(error_of([&] { full.finish(); }), error::out_of_paper);
  EXPECT_FALSE(fs::exists(folder_ / "small" / "report.txt"));
  EXPECT_TRUE(fs::is_empty(folder_ / "small")) << "the temporary file is gone";
  // mounted_ holds a single path, so this mount is undone before the next one takes its place.
  umount((folder_ / "small").c_str());
  mounted_.reset();

  // An assertion rather than a skip, since the first mount has shown that mounting is allowed
  // here.
  ASSERT_TRUE(mount_tmpfs(folder_ / "locked", "size=8k"));
  // The remount changes the mount already there, so mounted_ still names it for TearDown.
  ASSERT_EQ(mount("tmpfs", (folder_ / "locked").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr),
            0);
  TextFilePrinter locked((folder_ / "locked" / "report.txt").string());
  EXPECT_EQ(error_of([&] { locked.open(); }), error::device_fault);
}

}  // namespace
}  // namespace console
