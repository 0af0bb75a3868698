// Numbered errors of the console and their message texts. One exception type
// carries the number from the place a fault is found to the console's trap.
// It says nothing about how an error is handled; that is the trap's job.
#pragma once

#include "console/export.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace console {

namespace error {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int division_by_zero = 11;
inline constexpr int device_timeout = 24;
inline constexpr int device_fault = 25;
inline constexpr int out_of_paper = 27;
inline constexpr int bad_file_name_or_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int file_already_open = 55;
inline constexpr int device_io_error = 57;
inline constexpr int disk_full = 61;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int device_unavailable = 68;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int disk_media_error = 72;
}  // namespace error

// The message text of an error number, "Unprintable error" for a number
// that has no text of its own.
CONSOLE_EXPORT std::string_view message_text(int number);

class CONSOLE_EXPORT Error : public std::runtime_error {
 public:
  explicit Error(int number);
  // reason: why, in the user's words, for a fault that trying again cannot
  // mend (a report file that names a device, a missing library), which the
  // error's message alone would leave a mystery.
  Error(int number, std::string reason);
  int number() const { return number_; }
  // Empty when the message says all there is to say.
  const std::string& reason() const { return reason_; }

 private:
  int number_;
  std::string reason_;
};

}  // namespace console
