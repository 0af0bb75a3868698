// One key as the console sees it, in the terms of a PC keyboard: a character
// code, or an extended key named by its scan code. The backend decodes
// terminal sequences into these; nothing above the backend sees terminal keys.
#pragma once

#include "console/export.h"

#include <cstdint>
#include <string>

namespace console {

struct CONSOLE_EXPORT Key {
  bool extended = false;  // false: code is a character (0-255); true: code is a scan code
  std::uint8_t code = 0;

  static constexpr Key character(std::uint8_t c) { return Key{false, c}; }
  static constexpr Key scan(std::uint8_t s) { return Key{true, s}; }

  // The key as the key poll gives it: one character, or code 0 and the scan code.
  std::string text() const;
  // Whether this is the character key of the letter, upper or lower case:
  // how the one-key questions take "Y", "N" and the like.
  bool is_letter(char letter) const;

  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Character codes with a meaning of their own.
namespace chr {
inline constexpr std::uint8_t ctrl_c = 3;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t space = 32;
inline constexpr std::uint8_t ctrl(char letter) {
  return static_cast<std::uint8_t>(letter & 0x1f);
}
}  // namespace chr

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_page_down = 118;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t ctrl_page_up = 132;
inline constexpr std::uint8_t ctrl_break = 0;  // Ctrl+Break gives code 0 and scan code 0
// Alt with a letter gives the scan code of the letter's key (Q..P 16-25,
// A..L 30-38, Z..M 44-50); Alt with a digit 120-129 (1..9, 0).
CONSOLE_EXPORT std::uint8_t alt_letter(char letter);
CONSOLE_EXPORT std::uint8_t alt_digit(char digit);
}  // namespace scan

}  // namespace console
