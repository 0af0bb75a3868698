// The answers of an interview that remembers (--answers FILE): those saved
// for each question, and those typed in the analysis under way. A question is
// the step it belongs to (a screen, a list, a calculator: whatever name the
// program gives it) and its prompt as shown, "? " included; the nth time it
// is asked in an analysis it is offered its nth saved answer. Texts are code
// page 437, as typed. Files are answer_file.h's job, the screen the line
// input's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

struct SavedQuestion {
  std::string step;
  std::string prompt;
  std::vector<std::string> answers;  // the lines accepted, in the order asked

  friend bool operator==(const SavedQuestion&, const SavedQuestion&) = default;
};

class AnswerMemory {
 public:
  explicit AnswerMemory(std::vector<SavedQuestion> saved = {});

  // The questions from here on belong to this step.
  void begin_step(std::string_view step) { step_ = step; }

  // The answer offered the next time this question is asked in this
  // analysis; the empty text when none is saved for that time.
  std::string_view offer(std::string_view prompt) const;
  // The line accepted for the question: it has been asked once more.
  void keep(std::string_view prompt, std::string line);

  // The analysis is over. A question asked k times in it keeps exactly
  // those k answers; a question not asked keeps what was saved. A question
  // new to the saved ones stands after the one asked before it, so that the
  // saved answers read in the order of the interview. The next analysis
  // counts its questions afresh. Doing it twice changes nothing.
  void end_analysis();

  const std::vector<SavedQuestion>& saved() const { return saved_; }

 private:
  std::vector<SavedQuestion> saved_;
  std::vector<SavedQuestion> given_;  // this analysis, in the order first asked
  std::string step_;
};

}  // namespace console
