// The whole-file writer on a real file system: links kept and their targets
// replaced, modes without the set-id bits, owners kept as root, files that
// may not be written or are no files refused with their reasons, the
// leftover copies of a killed write removed, and the device errors of a
// report file.
#include "whole_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/error.h"

namespace console {
namespace {

namespace fs = std::filesystem;

// Owners that no one on the test machine is, for files made as root.
constexpr uid_t stranger = 12345;
// The group differs from the owner's number, so a uid and a gid swapped in a chown would show.
constexpr gid_t strangers_group = 23456;
// The user a root test turns into to see what a user may not do.
constexpr uid_t nobody = 65534;

// Gives a test a folder of its own to write in and the helpers that look at it afterwards. SetUp
// and TearDown hold no state but folder_, so a test may also call them itself to begin again with
// an empty folder.
class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the six X's in place, so the pattern has to be a
    // string of our own that can be changed.
    std::string pattern = (fs::temp_directory_path() / "whole_file_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // Errors go to a code that nobody reads, since the overloads without one throw. The folder's
    // own permissions are opened up first because a test may have narrowed them, and a folder that
    // cannot be listed cannot be emptied.
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::all, ignored);
    fs::remove_all(folder_, ignored);
  }

  fs::path at(const std::string& name) const { return folder_ / name; }
  // A file that cannot be opened reads as the empty string, the same as an empty file, so a
  // comparison with some expected text fails for both.
  static std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static void make_file(const fs::path& path, const std::string& text, mode_t mode = 0644) {
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before chmod. The order matters: the umask narrows the mode at creation, and a later write
    // could clear a set-id bit.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  // Looks at the name itself without following a link. The mask 07777 keeps the set-id and sticky
  // bits along with the permissions, so a bit that should have gone is seen. A failed lstat is
  // reported and gives 0.
  static mode_t mode_of(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
  }
  // Every name under the folder, links and hidden copies included.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    // The iterator lists a link to a folder but does not go into it, so a file reached through
    // such a link is listed once, under its real folder.
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      found.push_back(entry.path().lexically_relative(folder_).string());
    // The order of a folder's entries is not specified; sorted, two lists can be compared
    // directly.
    std::sort(found.begin(), found.end());
    return found;
  }

  fs::path folder_;
};

// Runs check as a user who is not root: in a child that becomes nobody when
// the tests run as root, else right here. Gives what check found wrong.
std::string as_a_user(const std::function<std::string()>& check) {
  // The check gives its problems as text because a gtest failure recorded in the forked child
  // would stay in the child's memory. An empty string means that nothing was wrong.
  if (geteuid() != 0) return check();
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // The groups go first and the user last: once the uid is given up, the process may no longer
    // change its groups. _exit leaves without running the exit handlers and stream flushes
    // inherited from the test program.
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
    const std::string problems = check();
    if (!problems.empty() && write(report[1], problems.data(), problems.size()) < 0) _exit(3);
    _exit(0);
  }
  // With the parent's own write end still open, the read below would never come to the end of the
  // pipe.
  close(report[1]);
  std::string text;
  std::array<char, 512> buffer{};
  ssize_t n = 0;
  // Reads to the end before waiting for the child. The other way round, a child with more text
  // than the pipe holds would block in write while the parent waited for it to exit.
  while ((n = read(report[0], buffer.data(), buffer.size())) > 0)
    text.append(buffer.data(), static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that failed before it could report must not pass for one that found nothing, so text
  // is added here. The number is the raw wait status: _exit(2) shows as 512 on Linux.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return text + " (the child failed: " + std::to_string(status) + ")";
  return text;
}

TEST_F(WholeFileTest, ALinkStaysALinkAndTheFileItEndsAtIsReplaced) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points at
    const char* written;                                     // the name handed to the writer
    const char* file;                                        // where the text must land
    bool file_there_before;
  };
  // In a link's text a leading @ stands for the test's folder, whose name is not known until the
  // case runs.
  const Case cases[] = {
      {"a link to a file in its own folder",
       {{"report.txt", "kept/report.txt"}},
       "report.txt",
       "kept/report.txt",
       true},
      {"a chain of links across folders",
       {{"plan.txt", "links/plan.txt"}, {"links/plan.txt", "../kept/plan.txt"}},
       "plan.txt",
       "kept/plan.txt",
       true},
      {"an absolute link", {{"abs.txt", "@/kept/abs.txt"}}, "abs.txt", "kept/abs.txt", true},
      {"a link to a file not made yet",
       {{"new.txt", "kept/new.txt"}},
       "new.txt",
       "kept/new.txt",
       false},
      {"a link whose folder is reached through a link",
       {{"shelf", "kept"}, {"via.txt", "shelf/via.txt"}},
       "via.txt",
       "kept/via.txt",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh folder, so links and files of the case before cannot collide with its
    // names or turn up in the lists compared below. The framework's own SetUp and TearDown pair
    // with the first and last of these calls.
    TearDown();
    SetUp();
    fs::create_directories(at("kept"));
    fs::create_directories(at("links"));
    // 0640 differs from the 0600 handed to the writer below, so the final mode tells whether it
    // came from the old file or from the argument.
    if (c.file_there_before) make_file(at(c.file), "before\n", 0640);
    for (const auto& [name, points_at] : c.links) {
      // "@/kept/abs.txt" loses two characters and becomes "kept/abs.txt" under folder_. With its
      // slash left on it would be an absolute path, and joining would drop folder_ altogether.
      const std::string text =
          points_at.starts_with('@') ? (folder_ / points_at.substr(2)).string() : points_at;
      fs::create_symlink(text, at(name));
    }
    const std::vector<std::string> before = names();

    EXPECT_EQ(check_whole_file(at(c.written)), std::nullopt);
    const std::optional<FileFault> fault = replace_whole_file(at(c.written), "after\n", 0600);
    // The message is evaluated only when the assertion fails, which is when there is a fault to
    // read a reason from.
    ASSERT_EQ(fault, std::nullopt) << fault->reason;
    EXPECT_EQ(contents(at(c.file)), "after\n");
    EXPECT_FALSE(fs::is_symlink(at(c.file)));
    for (const auto& [name, points_at] : c.links) {
      EXPECT_TRUE(fs::is_symlink(at(name))) << name << " is still a link";
    }
    // The copy takes the bits of the file it replaces, 0640; with no file there, it takes the
    // argument, 0600.
    EXPECT_EQ(mode_of(at(c.file)), c.file_there_before ? 0640u : 0600u);
    std::vector<std::string> expected = before;
    // The one name a write may add is the target itself, as with kept/new.txt. A copy left behind,
    // or a file made beside the link, would be one name too many.
    if (!c.file_there_before) expected.push_back(c.file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected) << "no copy is left, and no link replaced";
  }
}

TEST_F(WholeFileTest, AFileKeepsItsModeButNeverASetIdOrStickyBit) {
  const struct {
    mode_t before;
    mode_t after;
  } cases[] = {
      {0640, 0640},  {0604, 0604},  {0755, 0755},  {04755, 0755},
      {02750, 0750}, {01644, 0644}, {06777, 0777},
  };
  for (const auto& c : cases) {
    // The trace shows the mode in decimal: 0640 appears as 416.
    SCOPED_TRACE(std::to_string(c.before));
    make_file(at("program"), "#!/bin/sh\n", c.before);
    // chmod may succeed and still drop the setgid bit when the file's group is not one of ours.
    // The case would then pass without having tested anything, so the starting mode is checked
    // first.
    ASSERT_EQ(mode_of(at("program")), c.before) << "the machine would not set the mode";
    // Through a link too: the mode is the file's, not the link's.
    fs::remove(at("link"));
    // create_symlink throws when the name is taken, hence the removal before it; on the first turn
    // there is nothing to remove, which is no error.
    fs::create_symlink("program", at("link"));
    ASSERT_EQ(replace_whole_file(at("link"), "report\n", 0600), std::nullopt);
    EXPECT_EQ(mode_of(at("program")), c.after);
    EXPECT_EQ(contents(at("program")), "report\n");
  }
}

TEST_F(WholeFileTest, ANewFileTakesTheModeItIsGiven) {
  // The umask belongs to the whole process and is put back below. The checks in between are
  // EXPECTs, which do not return early, so a failure cannot leave 027 in force for later tests.
  const mode_t mask = umask(027);
  // 0666 without the bits of 027 is 0640: the group loses write, others lose everything.
  EXPECT_EQ(umask_file_mode(), 0640u);
  // The mode is set with fchmod, which takes no notice of the umask, so a given mode arrives
  // exactly as it was given.
  EXPECT_EQ(replace_whole_file(at("answers.txt"), "a\n", 0600), std::nullopt);
  EXPECT_EQ(replace_whole_file(at("report.txt"), "r\n", umask_file_mode()), std::nullopt);
  umask(mask);
  EXPECT_EQ(mode_of(at("answers.txt")), 0600u);
  EXPECT_EQ(mode_of(at("report.txt")), 0640u);
}

TEST_F(WholeFileTest, AsRootAFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  make_file(at("kept.txt"), "before\n", 0640);
  ASSERT_EQ(chown(at("kept.txt").c_str(), stranger, strangers_group), 0);
  fs::create_symlink("kept.txt", at("link.txt"));
  // The second write meets the file that the first one put in place, so it also shows that the
  // owner given to the new file carries on to the next. The text differs by name, so a write that
  // did nothing would be noticed.
  for (const char* name : {"kept.txt", "link.txt"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(replace_whole_file(at(name), std::string("through ") + name, 0600), std::nullopt);
    struct stat status {};
    ASSERT_EQ(stat(at("kept.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, stranger);
    EXPECT_EQ(status.st_gid, strangers_group);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(at("kept.txt")), std::string("through ") + name);
  }
}

TEST_F(WholeFileTest, AUsersWriteOfAnotherUsersFileMakesItTheirsAndNoMoreOpenThanANewOne) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user, which only root can make";
  // A shared folder, and in it a file anyone may write, of someone else.
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  // 0666 lets the other user open the file for writing, which the writer requires before it
  // replaces anything.
  make_file(at("shared.txt"), "theirs\n", 0666);
  ASSERT_EQ(chown(at("shared.txt").c_str(), stranger, strangers_group), 0);
  EXPECT_EQ(as_a_user([&]() -> std::string {
              if (replace_whole_file(at("shared.txt"), "ours\n", 0644)) return "refused; ";
              struct stat status {};
              if (stat(at("shared.txt").c_str(), &status) != 0) return "gone; ";
              std::string problems;
              if (status.st_uid != getuid()) problems += "not ours; ";
              // The user can give the copy neither the stranger's uid nor a group they are not in,
              // so give_owner fails and the old mode is cut by the new one: 0666 & 0644 is 0644.
              if ((status.st_mode & 07777) != 0644)
                problems += "mode " + std::to_string(status.st_mode & 07777) + "; ";
              return problems;
            }),
            "");
  EXPECT_EQ(contents(at("shared.txt")), "ours\n");
}

TEST_F(WholeFileTest, AFileTheUserMayNotWriteIsRefusedThoughTheFolderWouldAllowTheRename) {
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  EXPECT_EQ(as_a_user([&]() -> std::string {
              const fs::path file = at("read-only.txt");
              // Made inside the check, so the file belongs to the user who then tries to write it.
              // Root would be let through whatever the mode, which is why this runs as a user.
              make_file(file, "kept\n", 0444);
              fs::create_symlink("read-only.txt", at("link.txt"));
              std::string problems;
              for (const fs::path& path : {file, at("link.txt")}) {
                // Both calls are made, in this order, before the loop body looks at either result.
                for (const std::optional<FileFault>& fault :
                     {check_whole_file(path), replace_whole_file(path, "new\n", 0600)}) {
                  if (!fault) {
                    problems += path.filename().string() + " written; ";
                    continue;
                  }
                  if (fault->errno_value != EACCES || fault->lasting ||
                      fault->reason != "Permission denied")
                    problems += path.filename().string() + ": " + fault->reason + "; ";
                }
              }
              const std::optional<FileFault> fault = replace_whole_file(file, "new\n", 0600);
              if (!fault || fault->errno_value != EACCES) problems += "not EACCES; ";
              if (contents(file) != "kept\n") problems += "the file changed; ";
              return problems;
            }),
            "");
  EXPECT_EQ(names(), (std::vector<std::string>{"link.txt", "read-only.txt"})) << "no copy is left";
}

// A drop box: anyone may put a file in, no one but its owner may list it.
TEST_F(WholeFileTest, AFolderThatMayNotBeListedStillTakesTheFile) {
  // mkdtemp makes the folder 0700; the other user needs the execute bit to pass through it to the
  // drop box.
  ASSERT_EQ(chmod(folder_.c_str(), 0711), 0);
  fs::create_directories(at("drop"));
  // Write and enter without read, for the owner too, so the test means the same when it is not run
  // as root and the user owns the box.
  ASSERT_EQ(chmod(at("drop").c_str(), 0333), 0);
  EXPECT_EQ(as_a_user([&]() -> std::string {
              std::string problems;
              if (check_whole_file(at("drop/r.txt"))) problems += "refused at the check; ";
              if (replace_whole_file(at("drop/r.txt"), "one\n", 0644)) problems += "refused; ";
              // The first write made a new file; this one has to open and replace an existing one.
              // In both, the folder cannot be opened for the flush after the rename, and the write
              // must count as done all the same.
              if (replace_whole_file(at("drop/r.txt"), "two\n", 0644)) problems += "not again; ";
              return problems;
            }),
            "");
  EXPECT_EQ(contents(at("drop/r.txt")), "two\n");
}

TEST_F(WholeFileTest, WhatIsNoFileIsRefusedForGoodAndWhatTheUserCanMendIsNot) {
  fs::create_directories(at("folder/inside"));
  // Opening a pipe for writing can wait for a reader. The writer looks at the type before it
  // opens, so a mistake there could show as a test that hangs.
  ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", at("link-to-pipe"));
  fs::create_symlink("folder/", at("link-to-folder"));
  make_file(at("plain"), "x", 0644);
  struct Case {
    const char* name;
    std::string path;
    int errno_value;
    bool lasting;
    const char* reason;
  };
  // The cases keep only a pointer to this text, so it has to be a named string that outlives them.
  const std::string ends_in_slash = "the name ends in /, so it names a folder, not a file";
  const Case cases[] = {
      {"a folder", at("folder"), EISDIR, true, "Is a directory"},
      {"a device", "/dev/null", EINVAL, true, "not a regular file"},
      {"a pipe, without waiting for a reader", at("pipe"), EINVAL, true, "not a regular file"},
      {"a link to a pipe", at("link-to-pipe"), EINVAL, true, "not a regular file"},
      {"a name that ends in /", at("folder") / "", EISDIR, true, ends_in_slash.c_str()},
      {"a missing folder's name that ends in /", at("later") / "", EISDIR, true,
       ends_in_slash.c_str()},
      {"a link to a name that ends in /", at("link-to-folder"), EISDIR, true,
       ends_in_slash.c_str()},
      {"a folder that is not there yet", at("later/r.txt"), ENOENT, false,
       "No such file or directory"},
      {"a path through a file", at("plain/r.txt"), ENOTDIR, false, "Not a directory"},
      {"no name at all", "", ENOENT, false, "No such file or directory"},
  };
  const std::vector<std::string> before = names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check and the write find the target in the same way, so they must refuse with the same
    // fault.
    for (const std::optional<FileFault>& fault :
         {check_whole_file(c.path), replace_whole_file(c.path, "report\n", 0644)}) {
      ASSERT_TRUE(fault.has_value());
      EXPECT_EQ(fault->errno_value, c.errno_value);
      EXPECT_EQ(fault->lasting, c.lasting);
      EXPECT_EQ(fault->reason, c.reason);
    }
  }
  EXPECT_EQ(names(), before) << "nothing was made or replaced";
  EXPECT_EQ(contents(at("plain")), "x");
}

// The kernel would not follow such a link either (fs.protected_symlinks): a
// stranger's link in /tmp must not send our report over one of our files.
TEST_F(WholeFileTest, AStrangersLinkInASharedStickyFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a link of another user";
  fs::create_directories(at("shared"));
  ASSERT_EQ(chmod(at("shared").c_str(), 01777), 0);
  make_file(at("mine.txt"), "mine\n", 0600);
  fs::create_symlink(at("mine.txt"), at("shared/planted"));
  // lchown changes the link itself; chown would follow it and give mine.txt away.
  ASSERT_EQ(lchown(at("shared/planted").c_str(), stranger, strangers_group), 0);
  const std::optional<FileFault> fault = replace_whole_file(at("shared/planted"), "report\n", 0644);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->errno_value, EACCES);
  EXPECT_EQ(contents(at("mine.txt")), "mine\n");
  EXPECT_TRUE(fs::is_symlink(at("shared/planted")));

  // The folder's owner may put a link there, as may we.
  ASSERT_EQ(chown(at("shared").c_str(), stranger, strangers_group), 0);
  // The link's owner and the folder's are now the same, which is the condition under which
  // may_follow accepts a link in a sticky, world-writable folder.
  EXPECT_EQ(replace_whole_file(at("shared/planted"), "report\n", 0644), std::nullopt);
  EXPECT_EQ(contents(at("mine.txt")), "report\n");
}

TEST_F(WholeFileTest, TheCopiesAKilledWriteLeftAreRemovedAndNothingElse) {
  fs::create_directories(at("kept"));
  make_file(at("kept/plan.txt"), "plan\n");
  fs::create_symlink("kept/plan.txt", at("plan.txt"));
  const std::vector<std::string> copies = {".plan.txt.saving-AbC123", ".plan.txt.saving-zzzzzz"};
  const std::vector<std::string> others = {
      ".plan.txt.saving-AbC12",    // too short for a copy
      ".plan.txt.saving-AbC1234",  // too long
      ".plan.txt.saving-AbC-12",   // not the copies' letters
      "plan.txt.saving-AbC123",    // not hidden
      ".other.txt.saving-AbC123",  // another file's
      ".plan.txt.backup",          // the user's own, of mkstemp's shape
  };
  for (const std::string& name : copies) make_file(at("kept/" + name), "half a plan");
  for (const std::string& name : others) make_file(at("kept/" + name), "something else");
  make_file(at(".plan.txt.saving-Link12"), "beside the link, not the file");
  // This folder and the link after it have names of exactly the right shape, six characters after
  // the prefix, so only the check for a regular file spares them.
  fs::create_directories(at("kept/.plan.txt.saving-Dir123"));
  fs::create_symlink("plan.txt", at("kept/.plan.txt.saving-Lnk123"));
  std::string strangers_copy;
  if (geteuid() == 0) {
    // The right shape and a regular file, so its owner alone decides. While plan.txt is still
    // root's, the copy belongs neither to us nor to the file's owner and must stay.
    strangers_copy = ".plan.txt.saving-Strng1";
    make_file(at("kept/" + strangers_copy), "someone else's");
    ASSERT_EQ(chown(at("kept/" + strangers_copy).c_str(), stranger, strangers_group), 0);
  }

  EXPECT_EQ(remove_leftover_copies(at("plan.txt")), static_cast<int>(copies.size()));
  for (const std::string& name : copies) EXPECT_FALSE(fs::exists(at("kept/" + name))) << name;
  for (const std::string& name : others) EXPECT_TRUE(fs::exists(at("kept/" + name))) << name;
  EXPECT_TRUE(fs::exists(at(".plan.txt.saving-Link12")));
  EXPECT_TRUE(fs::is_directory(at("kept/.plan.txt.saving-Dir123")));
  EXPECT_TRUE(fs::is_symlink(at("kept/.plan.txt.saving-Lnk123")));
  if (!strangers_copy.empty()) {
    EXPECT_TRUE(fs::exists(at("kept/" + strangers_copy)));
  }
  EXPECT_EQ(contents(at("kept/plan.txt")), "plan\n");

  // As root, a copy already given to the file's owner is ours too.
  if (geteuid() == 0) {
    ASSERT_EQ(chown(at("kept/plan.txt").c_str(), stranger, strangers_group), 0);
    // Only plan.txt changed hands, yet the stranger's copy now matches the file's owner and goes.
    // The count of 1 also shows that the other names are still passed over.
    EXPECT_EQ(remove_leftover_copies(at("plan.txt")), 1);
    EXPECT_FALSE(fs::exists(at("kept/" + strangers_copy)));
  }
  EXPECT_EQ(remove_leftover_copies(at("none/plan.txt")), 0) << "a missing folder holds none";
}

TEST_F(WholeFileTest, AReportFileFailsWithTheDeviceErrorsAndItsReason) {
  // An empty reason is expected where the fault is not lasting: raise_report_fault then passes on
  // the number alone and leaves strerror's text out.
  const struct {
    const char* name;
    std::string path;
    int number;
    const char* reason;
  } cases[] = {
      {"a folder that is not there yet", at("later/r.txt"), error::device_timeout, ""},
      {"a device", "/dev/null", error::device_fault, "not a regular file"},
      {"a name that ends in /", at("later") / "", error::device_fault,
       "the name ends in /, so it names a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { check_report_file(c.path); }, [&] { write_report_file(c.path, "r\n"); }}) {
      try {
        action();
        // Reached only when the action returns without throwing; without it, a missing error would
        // pass unnoticed.
        ADD_FAILURE() << "no error";
      } catch (const Error& error) {
        EXPECT_EQ(error.number(), c.number);
        EXPECT_EQ(error.reason(), c.reason);
      }
    }
  }
  // The mapping is tested directly because a full disk or quota is hard to bring about in a test.
  // The last four have no case of their own and fall to the default.
  const std::pair<int, int> errors[] = {
      {ENOENT, error::device_timeout}, {ENOTDIR, error::device_timeout},
      {ENOSPC, error::out_of_paper},   {EDQUOT, error::out_of_paper},
      {EACCES, error::device_fault},   {EROFS, error::device_fault},
      {EFBIG, error::device_fault},    {EIO, error::device_fault},
  };
  for (const auto& [errno_value, number] : errors)
    EXPECT_EQ(file_error_for(errno_value), number) << std::strerror(errno_value);
}

}  // namespace
}  // namespace console
