// Matching each time a question is asked with its saved answer, and the
// merges at the end of an analysis and at a save. Every lookup goes through
// an index by step and prompt, and a merge rebuilds its list once, so that a
// file of many questions costs time in proportion to its size.
#include "console/answer_memory.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <utility>

namespace console {
namespace {

std::size_t question_hash(std::string_view step, std::string_view prompt) {
  const std::hash<std::string_view> hash;
  return hash(step) * 0x9E3779B97F4A7C15u ^ hash(prompt);
}

}  // namespace

QuestionIndex::QuestionIndex(const std::vector<SavedQuestion>& questions) {
  places_.reserve(questions.size());
  for (std::size_t place = 0; place < questions.size(); ++place) add(questions[place], place);
}

std::optional<std::size_t> QuestionIndex::find(const std::vector<SavedQuestion>& questions,
                                               std::string_view step,
                                               std::string_view prompt) const {
  const auto [first, last] = places_.equal_range(question_hash(step, prompt));
  for (auto place = first; place != last; ++place) {
    const SavedQuestion& question = questions[place->second];
    if (question.step == step && question.prompt == prompt) return place->second;
  }
  return std::nullopt;
}

void QuestionIndex::add(const SavedQuestion& question, std::size_t place) {
  places_.emplace(question_hash(question.step, question.prompt), place);
}

void merge_answers(std::vector<SavedQuestion>& into, std::vector<SavedQuestion> asked) {
  const QuestionIndex index(into);
  // A new question goes before into[before]; one past the end is the end.
  struct NewQuestion {
    std::size_t before;
    std::size_t asked;
  };
  std::vector<NewQuestion> added;
  std::size_t before = into.size();
  for (std::size_t a = 0; a < asked.size(); ++a) {
    if (const auto known = index.find(into, asked[a].step, asked[a].prompt)) {
      into[*known].answers = std::move(asked[a].answers);
      before = *known + 1;
    } else {
      added.push_back({before, a});
    }
  }
  if (added.empty()) return;
  // Those that go to the same place keep the order they were asked in.
  std::stable_sort(added.begin(), added.end(),
                   [](const NewQuestion& a, const NewQuestion& b) { return a.before < b.before; });
  std::vector<SavedQuestion> merged;
  merged.reserve(into.size() + added.size());
  auto next = added.begin();
  for (std::size_t place = 0; place <= into.size(); ++place) {
    for (; next != added.end() && next->before == place; ++next)
      merged.push_back(std::move(asked[next->asked]));
    if (place < into.size()) merged.push_back(std::move(into[place]));
  }
  assert(next == added.end() && "every new question has its place");
  into = std::move(merged);
}

AnswerMemory::AnswerMemory(std::vector<SavedQuestion> saved)
    : saved_(std::move(saved)), saved_index_(saved_) {}

std::string_view AnswerMemory::offer(std::string_view prompt) const {
  const auto given = given_index_.find(given_, step_, prompt);
  const std::size_t asked = given ? given_[*given].answers.size() : 0;
  const auto saved = saved_index_.find(saved_, step_, prompt);
  if (!saved || asked >= saved_[*saved].answers.size()) return {};
  return saved_[*saved].answers[asked];
}

void AnswerMemory::keep(std::string_view prompt, std::string line) {
  std::optional<std::size_t> place = given_index_.find(given_, step_, prompt);
  if (!place) {
    place = given_.size();
    given_.push_back({step_, std::string(prompt), {}});
    given_index_.add(given_.back(), *place);
  }
  given_[*place].answers.push_back(std::move(line));
}

void AnswerMemory::end_analysis() {
  if (given_.empty()) return;
  merge_answers(unsaved_, given_);
  merge_answers(saved_, std::move(given_));
  saved_index_ = QuestionIndex(saved_);
  given_.clear();
  given_index_ = QuestionIndex();
}

std::vector<SavedQuestion> AnswerMemory::merged_into(std::vector<SavedQuestion> held) const {
  merge_answers(held, unsaved_);
  return held;
}

void AnswerMemory::saved_as(std::vector<SavedQuestion> held) {
  saved_ = std::move(held);
  saved_index_ = QuestionIndex(saved_);
  unsaved_.clear();
}

}  // namespace console
