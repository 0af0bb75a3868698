// The error trap and the statement, the unit it runs again. A statement is a
// body of console operations; a numbered error raised in it goes to the
// handler the program armed, which answers whether to run the statement again
// from its start. What the trap cannot handle it gives back to the console,
// which ends the program with the fatal report. It knows nothing of channels
// or the screen beyond the statement's end it is handed.
#pragma once

#include <functional>
#include <optional>

#include "console/error.h"

namespace console {

// What the program's error handler decides for an error it was handed.
enum class TrapAnswer {
  retry,  // run the failed statement again from its first item
  fatal,  // disarm the trap: the error ends the program with the fatal report
};

// Inside the library only: a program arms and runs statements through the
// Console.
class StatementTrap {
 public:
  // Handed the whole error: its number chooses what to do, and its reason,
  // when it has one, is for the user to read.
  using Handler = std::function<TrapAnswer(const Error& error)>;

  void arm(Handler handler);
  void disarm();

  // Runs body as one statement, and end_statement after it, when it is done
  // and when it failed (what it printed before its fault is sent, as it
  // would have been had each item gone out at once; a failure there is the
  // error that counts, since it would have come first). Gives nothing once
  // the statement is done, else the error that ends the program: one raised
  // with no trap armed or while the handler runs, or one the handler gave up
  // on (which disarms the trap). There is no limit to the retries.
  std::optional<Error> run(const std::function<void()>& body,
                           const std::function<void()>& end_statement);

  // Whether the handler is running, recovering from a fault.
  bool handling_error() const { return handling_error_; }

 private:
  Handler handler_;
  bool handling_error_ = false;
};

}  // namespace console
