// The quiet end of a program: what anything that waits throws when the
// program must stop at once, whether it waits on the terminal or on a
// printer. Only the exception; who decides to stop is the signals module.
#pragma once

#include "console/export.h"

#include <exception>

namespace console {

// Thrown when the program must end at once and quietly: input ended, the
// terminal hung up, or a termination signal arrived. The program's run
// wrapper catches it; the terminal is restored on the way out.
class CONSOLE_EXPORT Shutdown : public std::exception {
 public:
  const char* what() const noexcept override { return "terminal gone or program terminated"; }
};

}  // namespace console
