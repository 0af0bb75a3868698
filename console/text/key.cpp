// Key texts and the PC scan codes of the Alt keys.
#include "console/key.h"

#include <cctype>
#include <string_view>

namespace console {

std::string Key::text() const {
  if (!extended) return std::string(1, static_cast<char>(code));
  return std::string{'\0', static_cast<char>(code)};
}

bool Key::is_letter(char letter) const {
  if (extended) return false;
  const auto c = static_cast<unsigned char>(letter);
  return code == std::toupper(c) || code == std::tolower(c);
}

namespace scan {

std::uint8_t alt_letter(char letter) {
  // The three letter rows of the PC keyboard and the scan code of each row's first key.
  static constexpr struct {
    std::string_view keys;
    std::uint8_t first;
  } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (const auto& row : rows) {
    const auto at = row.keys.find(lower);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first + at);
  }
  return 0;
}

std::uint8_t alt_digit(char digit) {
  if (digit == '0') return 129;
  if (digit >= '1' && digit <= '9') return static_cast<std::uint8_t>(120 + (digit - '1'));
  return 0;
}

}  // namespace scan
}  // namespace console
