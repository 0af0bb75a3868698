// The path device on real files and pipes: opening and its errors, a print
// pipe whose reader is missing, leaves or is slow, a printer that stalls.
#include "line_printer_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "console/error.h"
#include "testing/test_support.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using test_support::error_of;

// For tests that look only at the error or at what arrived: the count that write reports is
// dropped.
void send(PrinterDevice& device, std::string_view bytes) {
  std::size_t sent = 0;
  device.write(bytes, sent);
}

class LinePrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program's start does for every device and file.
    std::signal(SIGPIPE, SIG_IGN);
    // With the default action of these two signals, a write to a pipe without a reader or past the
    // file size limit would end the test process, where the tests expect EPIPE and EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("printer-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  static std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Made on the first call and only named after that, so a test can call this once for the reading
  // end and again for the device and reach the same pipe.
  std::filesystem::path fifo() const {
    const auto path = folder_ / "fifo";
    if (!std::filesystem::exists(path)) mkfifo(path.c_str(), 0600);
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(LinePrinterDeviceTest, AppendsToAnExistingFileAndNeverCreatesOne) {
  const auto file = folder_ / "paper";
  std::ofstream(file) << "before|";
  LinePrinterDevice device(signal_waits(), file.string());
  device.open();
  // A lone 0xc9 is not valid UTF-8, so this also shows that bytes and control codes reach the file
  // unconverted.
  send(device, "\xc9 report\r\n\f");
  device.close();
  EXPECT_EQ(contents(file), "before|\xc9 report\r\n\f");
}

TEST_F(LinePrinterDeviceTest, OpeningTellsAMissingPrinterFromOneThatCanNeverBe) {
  const auto file = folder_ / "paper";
  std::ofstream(file).close();
  const auto loop = folder_ / "loop";
  std::filesystem::create_symlink(loop, loop);
  // The errno values behind the rows are ENOENT, ENXIO, EACCES, EISDIR, ENOTDIR, ELOOP and
  // ENAMETOOLONG; the last four take the default branch. The read-only file lies under /proc/sys
  // because its mode holds for root too, who could open a read-only file in folder_.
  const struct {
    const char* name;
    std::string path;
    int error_number;
  } cases[] = {
      {"a missing node: a printer switched off", (folder_ / "missing").string(),
       error::device_timeout},
      {"a print pipe without a reader", fifo().string(), error::device_timeout},
      {"a read-only file", "/proc/sys/kernel/ostype", error::permission_denied},
      {"a directory", folder_.string(), error::device_unavailable},
      {"a path through a file", (file / "x").string(), error::device_unavailable},
      {"a symbolic link loop", loop.string(), error::device_unavailable},
      {"a name too long", "/tmp/" + std::string(300, 'n'), error::device_unavailable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinePrinterDevice device(signal_waits(), c.path);
    EXPECT_EQ(error_of([&] { device.open(); }), c.error_number);
    EXPECT_FALSE(device.is_open());
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing")) << "never created";
}

// /dev/full opens normally and fails each write with ENOSPC. The device is given a symbolic link,
// so the test can change what its path leads to between two opens.
TEST_F(LinePrinterDeviceTest, AFullDeviceIsOutOfPaperAndTheNextWriteReopens) {
  const auto link = folder_ / "lpt";
  std::filesystem::create_symlink("/dev/full", link);
  LinePrinterDevice device(signal_waits(), link.string());
  device.open();
  EXPECT_EQ(error_of([&] { send(device, "x"); }), error::out_of_paper);
  EXPECT_FALSE(device.is_open());
  const auto file = folder_ / "paper";
  std::ofstream(file).close();
  std::filesystem::remove(link);
  std::filesystem::create_symlink(file, link);
  // The failed write closed the descriptor, so this one opens the path again and finds the
  // ordinary file.
  send(device, "after");
  EXPECT_EQ(contents(file), "after");
  std::filesystem::remove(link);
  // Without this close the write would go on into the file through the open descriptor and never
  // notice that the link is gone.
  device.close();
  EXPECT_EQ(error_of([&] { send(device, "again"); }), error::device_timeout)
      << "a reopen that finds no printer";
}

TEST_F(LinePrinterDeviceTest, AFileSizeLimitIsADeviceIOErrorAfterWhatFitted) {
  const auto file = folder_ / "paper";
  std::ofstream(file).close();
  LinePrinterDevice device(signal_waits(), file.string());
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again. Of the ten bytes the first write(2) takes four; the second fails with EFBIG, and sent
  // stays at 4.
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  device.open();
  std::size_t sent = 0;
  const auto number = error_of([&] { device.write("0123456789", sent); });
  // Restored before the checks, because the limit holds for every file the process writes.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(number, error::device_io_error);
  EXPECT_EQ(sent, 4u);
  EXPECT_EQ(contents(file), "0123");
}

TEST_F(LinePrinterDeviceTest, APrintPipeWhoseReaderLeavesIsNotReady) {
  const auto path = fifo();
  // The reading end comes first: without it the device's non-blocking open would fail with ENXIO.
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  LinePrinterDevice device(signal_waits(), path.string());
  device.open();
  send(device, "first");
  ::close(reader);
  EXPECT_EQ(error_of([&] { send(device, "second"); }), error::device_timeout);
  EXPECT_FALSE(device.is_open());
}

// A print pipe filled to the brim, so that the next write has to wait.
class FullPipe {
 public:
  // Non-blocking, so that opening the reading end does not wait for a writer and drain can stop at
  // an empty pipe.
  explicit FullPipe(const std::filesystem::path& path)
      : reader_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)) {
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    const std::string block(4096, 'j');
    // Ends when the full pipe refuses a block with EAGAIN. The bytes stay in the pipe after the
    // writer closes, because reader_ is still open.
    while (::write(writer, block.data(), block.size()) > 0) {
    }
    ::close(writer);
  }
  ~FullPipe() { ::close(reader_); }
  // Reads everything that is there now.
  std::string drain() const {
    std::string bytes;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(reader_, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    return bytes;
  }
  int reader() const { return reader_; }

 private:
  int reader_;
};

TEST_F(LinePrinterDeviceTest, APrinterThatTakesNothingForTheStallLimitIsNotReady) {
  const FullPipe pipe(fifo());
  LinePrinterDevice device(signal_waits(), fifo().string(), 200ms);
  device.open();
  const auto started = std::chrono::steady_clock::now();
  std::size_t sent = 0;
  // The first write gets EAGAIN and waits; once the 200 ms are over, the next EAGAIN becomes the
  // error.
  EXPECT_EQ(error_of([&] { device.write("report", sent); }), error::device_timeout);
  EXPECT_GE(std::chrono::steady_clock::now() - started, 200ms);
  EXPECT_EQ(sent, 0u);
  EXPECT_FALSE(device.is_open());
}

TEST_F(LinePrinterDeviceTest, ASlowPrinterIsWaitedForAsLongAsItTakesSomething) {
  const FullPipe pipe(fifo());
  LinePrinterDevice device(signal_waits(), fifo().string(), 300ms);
  device.open();
  // The reader takes one block every 100 ms: no stall ever lasts 300 ms, but
  // the whole write takes much longer than that.
  std::atomic<bool> done = false;
  std::string read_back;
  std::thread reader([&] {
    char buffer[4096];
    while (!done) {
      std::this_thread::sleep_for(100ms);
      const ssize_t n = ::read(pipe.reader(), buffer, sizeof buffer);
      if (n > 0) read_back.append(buffer, n);
    }
  });
  // The pipe starts full, so all 16 blocks of 4096 bytes must be read out before the last of the
  // report fits: about 1.6 s at one block per 100 ms, well over the 600 ms checked below.
  const std::string report(64 * 1024, 'r');
  const auto started = std::chrono::steady_clock::now();
  send(device, report);
  const auto took = std::chrono::steady_clock::now() - started;
  done = true;
  // Joined before drain, so that only one thread at a time reads the pipe and appends to
  // read_back, and the bytes stay in order.
  reader.join();
  read_back += pipe.drain();
  EXPECT_GT(took, 600ms);
  // The filler of FullPipe comes out first, so the report is the tail of what was read.
  EXPECT_EQ(read_back.substr(read_back.size() - report.size()), report);
}

}  // namespace
}  // namespace console
