// The saved answers of a run with --answers FILE: the memory that offers each
// question its answer, and the file it is saved to when an analysis ends.
// Windows may share a file, so a save takes its lock, reads it again and
// merges this run's answers into what it holds by then. Inside the library
// only: a program reaches it through the Console.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/answer_memory.h"

namespace console {

class SavedAnswers {
 public:
  // Sleeps for the duration between two tries at the lock; it ends the
  // program (throws Shutdown) when a termination signal asks it to.
  using Pause = std::function<void(std::chrono::milliseconds)>;

  // A try at another window's lock every lock_retry, for about three seconds
  // in all: a save of thousands of answers takes milliseconds, and a user
  // waits no longer than a moment for a lock that is never given up.
  static constexpr std::chrono::milliseconds lock_retry{50};
  static constexpr int lock_retries = 60;

  // saved holds what the file held when the program started.
  SavedAnswers(std::string file,
               std::string_view program_name,
               std::vector<SavedQuestion> saved,
               Pause pause);

  void begin_step(std::string_view step) { memory_.begin_step(step); }
  std::string_view offer(std::string_view prompt) const { return memory_.offer(prompt); }
  void keep(std::string_view prompt, std::string line) { memory_.keep(prompt, std::move(line)); }

  // The analysis is over: its answers are saved to the file, merged into
  // what the file holds now, and the next analysis is offered what the file
  // then holds. Gives the reason, in a few words, when they could not be
  // saved (the lock held by another window too long, the file no longer a
  // text of answers, a failed write): the file is as it was, the answers are
  // still held, and calling it again tries again.
  std::optional<std::string> end_analysis();

 private:
  std::optional<std::string> save();

  std::string file_;
  std::string program_name_;
  AnswerMemory memory_;
  Pause pause_;
};

}  // namespace console
