// Helpers that the unit tests share: a screen row as text without its
// trailing blanks, and the number of the console error that an action
// raises. Only tests include this; nothing in it is meant for a program.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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

}  // namespace test_support
