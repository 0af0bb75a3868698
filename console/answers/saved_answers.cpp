// A save of the answers, in the order that keeps two windows from losing
// each other's: the lock, the leftovers of a killed save removed, the file
// read again, this run's answers merged in, the whole text written by rename.
// The text keeps the form it came in (a byte-order mark, CR LF line ends).
#include "console/saved_answers.h"

#include <cstring>
#include <utility>

#include "answer_file.h"
#include "files/file_lock.h"
#include "files/whole_file.h"

namespace console {

SavedAnswers::SavedAnswers(std::string file,
                           std::string_view program_name,
                           std::vector<SavedQuestion> saved,
                           Pause pause)
    : file_(std::move(file)),
      program_name_(program_name),
      memory_(std::move(saved)),
      pause_(std::move(pause)) {}

std::optional<std::string> SavedAnswers::end_analysis() {
  memory_.end_analysis();
  return save();
}

std::optional<std::string> SavedAnswers::save() {
  // The lock and the leftovers stand beside the file the link leads to,
  // where the new file is written.
  const std::string target = final_target(file_);
  FileLock lock(target);
  for (int retries = 0; !lock.try_take(); ++retries) {
    if (lock.failure() != 0) return std::strerror(lock.failure());
    if (retries == lock_retries) return "another window is saving";
    pause_(lock_retry);
  }
  remove_leftover_copies(file_);
  AnswerText held = read_answer_file(file_);
  if (held.fault) {
    // Short enough to stand under the box; the whole reason is given when
    // the program is started with the file.
    if (held.fault_line == 0) return *held.fault;
    return "line " + std::to_string(held.fault_line) + " is not an answer";
  }
  std::vector<SavedQuestion> merged = memory_.merged_into(std::move(held.questions));
  if (std::optional<std::string> failure =
          write_answer_file(file_, format_answer_text(program_name_, merged, held.form)))
    return failure;
  memory_.saved_as(std::move(merged));
  return std::nullopt;
}

}  // namespace console
