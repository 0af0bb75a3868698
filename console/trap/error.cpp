// Message texts of the numbered errors.
#include "console/error.h"

#include <string>
#include <utility>

namespace console {

// Turns an error number into its fixed text and builds the exception around it. The texts are
// string literals, so the returned view stays valid for the whole run. The number and the optional
// reason travel beside the text, so that a handler can choose by number and show the reason
// separately.
std::string_view message_text(int number) {
  switch (number) {
    case error::illegal_function_call:
      return "Illegal function call";
    case error::overflow:
      return "Overflow";
    case error::division_by_zero:
      return "Division by zero";
    case error::device_timeout:
      return "Device timeout";
    case error::device_fault:
      return "Device fault";
    case error::out_of_paper:
      return "Out of paper";
    case error::bad_file_name_or_number:
      return "Bad file name or number";
    case error::file_not_found:
      return "File not found";
    case error::file_already_open:
      return "File already open";
    case error::device_io_error:
      return "Device I/O error";
    case error::disk_full:
      return "Disk full";
    case error::bad_file_name:
      return "Bad file name";
    case error::too_many_files:
      return "Too many files";
    case error::device_unavailable:
      return "Device unavailable";
    case error::permission_denied:
      return "Permission denied";
    case error::disk_not_ready:
      return "Disk not ready";
    case error::disk_media_error:
      return "Disk-media error";
    // Any number without a case still gets a text, so building an Error never depends on the
    // number being known.
    default:
      return "Unprintable error";
  }
}

Error::Error(int number) : std::runtime_error(std::string(message_text(number))), number_(number) {}

// Delegating fixes what() to the numbered text alone; the reason is assigned in the body because a
// delegating constructor cannot initialise members as well.
Error::Error(int number, std::string reason) : Error(number) {
  reason_ = std::move(reason);
}

}  // namespace console
