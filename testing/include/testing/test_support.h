// Helpers that the unit tests share: a screen row as text without its
// trailing blanks, the number of the console error that an action raises,
// and a folder of a test's own with the files in it. Only tests include
// this; nothing in it is meant for a program.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/error.h"
#include "console/screen.h"

namespace test_support {

// Row r of the screen from column `from` to its end, trailing blanks removed.
inline std::string trimmed_row(const console::Screen& screen, int r, int from = 1) {
  std::string text = screen.row_text(r).substr(static_cast<std::size_t>(from - 1));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The number of the console::Error that the action raises, nothing when it
// raises none. Any other exception goes on to the test.
inline std::optional<int> error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::Error& error) {
    return error.number();
  }
  return std::nullopt;
}

// A new folder under the system's temporary one, removed with all it holds
// when the test is over; name says whose it is.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The bytes of a file; empty when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
