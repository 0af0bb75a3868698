// The one place outside the console's trap where numbered errors are caught:
// only the arithmetic faults of a formula, which are its answer, not a failure.
#include "console/arithmetic_fault.h"

#include "console/error.h"

namespace console {

std::optional<int> arithmetic_fault(const std::function<void()>& formula) {
  try {
    formula();
  } catch (const Error& fault) {
    if (fault.number() != error::overflow && fault.number() != error::division_by_zero) throw;
    return fault.number();
  }
  return std::nullopt;
}

}  // namespace console
