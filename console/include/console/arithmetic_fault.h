// Running a formula of a program's own whose arithmetic may fault. An
// overflow (error 6) or a division by zero (error 11) from store, divide and
// the other numeric operations ends the formula and comes back as a value,
// which the program shows in place of the result. Device errors and the
// rest are not for this: they go on to the console's trap.
#pragma once

#include "console/export.h"

#include <functional>
#include <optional>

namespace console {

// Runs the formula. Gives nothing when it ran to its end, or the number of
// the arithmetic fault (6 or 11) that stopped it; what the formula did before
// the fault stays done. Any other error is raised on.
CONSOLE_EXPORT std::optional<int> arithmetic_fault(const std::function<void()>& formula);

}  // namespace console
