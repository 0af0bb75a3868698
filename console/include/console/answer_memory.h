// The answers of an interview that remembers (--answers FILE): those saved
// for each question, and those typed in the analysis under way. A question is
// the step it belongs to (a screen, a list, a calculator: whatever name the
// program gives it) and its prompt as shown, "? " included; the nth time it
// is asked in an analysis it is offered its nth saved answer. Texts are code
// page 437, as typed. Files are answer_file.h's job, the screen the line
// input's. A file may hold a million questions: each is found by its key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace console {

struct SavedQuestion {
  std::string step;
  std::string prompt;
  std::vector<std::string> answers;  // the lines accepted, in the order asked

  friend bool operator==(const SavedQuestion&, const SavedQuestion&) = default;
};

// Where each question of a list stands, by its step and prompt. It keeps
// only a hash and a place for each, and looks in the list to tell apart two
// questions of the same hash: so each lookup is handed the list it was made
// for.
class QuestionIndex {
 public:
  QuestionIndex() = default;
  explicit QuestionIndex(const std::vector<SavedQuestion>& questions);

  std::optional<std::size_t> find(const std::vector<SavedQuestion>& questions,
                                  std::string_view step,
                                  std::string_view prompt) const;
  // The question that now stands at place in the list, not indexed before.
  void add(const SavedQuestion& question, std::size_t place);

 private:
  std::unordered_multimap<std::size_t, std::size_t> places_;
};

// Merges the answers of the questions asked into a list of questions: one
// asked k times keeps exactly those k answers, one not asked keeps its own. A
// question new to the list stands after the one asked before it (at the end
// when it was asked first), so that the list reads in the order of the
// interview. Each list holds a question once.
void merge_answers(std::vector<SavedQuestion>& into, std::vector<SavedQuestion> asked);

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

  // The analysis is over: its answers are merged into the saved ones, and
  // into those not yet written to the file. The next analysis counts its
  // questions afresh. Doing it twice changes nothing.
  void end_analysis();

  // What a file holds once the answers not yet written are merged into it:
  // the questions of the analyses since the last save, and only those.
  std::vector<SavedQuestion> merged_into(std::vector<SavedQuestion> held) const;
  // The file now holds these: the next analysis is offered them, and no
  // answer is waiting to be written.
  void saved_as(std::vector<SavedQuestion> held);

  const std::vector<SavedQuestion>& saved() const { return saved_; }

 private:
  std::vector<SavedQuestion> saved_;
  QuestionIndex saved_index_;
  std::vector<SavedQuestion> unsaved_;  // asked since the last save, merged
  std::vector<SavedQuestion> given_;    // this analysis, in the order first asked
  QuestionIndex given_index_;
  std::string step_;
};

}  // namespace console
