// The trap's handler and the retry of a failed statement.
#include "console/statement_trap.h"

#include <utility>

namespace console {

// Holds one handler and runs statements under it, repeating a statement for as long as the handler
// asks. Arming replaces the handler before, and disarming leaves it empty, which run takes as no
// trap.
void StatementTrap::arm(Handler handler) {
  handler_ = std::move(handler);
}

void StatementTrap::disarm() {
  handler_ = nullptr;
}

std::optional<Error> StatementTrap::run(const std::function<void()>& body,
                                        const std::function<void()>& end_statement) {
  while (true) {
    try {
      try {
        body();
      } catch (const Error&) {
        // The statement is ended on failure too, so a retry starts body afresh.
        end_statement();
        throw;
      }
      // An Error thrown here also reaches the outer catch, so a retry runs body again as well.
      end_statement();
      return std::nullopt;
    } catch (const Error& error) {
      // An error raised by a statement the handler itself runs is returned, not handled again,
      // which prevents endless nesting.
      if (!handler_ || handling_error_) return error;
      handling_error_ = true;
      const TrapAnswer answer = handler_(error);
      handling_error_ = false;
      if (answer == TrapAnswer::fatal) {
        disarm();
        return error;
      }
    }
  }
}

}  // namespace console
