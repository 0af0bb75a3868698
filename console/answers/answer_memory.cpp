// Matching each time a question is asked with its saved answer, and the
// merge at the end of an analysis. The lists are short (a few dozen
// questions), so they are searched in order rather than indexed.
#include "console/answer_memory.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace console {
namespace {

// A list's question of this step and prompt, or its end; const or not, as the list.
template <typename Questions>
auto find_question(Questions& questions, std::string_view step, std::string_view prompt) {
  return std::find_if(questions.begin(), questions.end(),
                      [&](const SavedQuestion& q) { return q.step == step && q.prompt == prompt; });
}

}  // namespace

AnswerMemory::AnswerMemory(std::vector<SavedQuestion> saved) : saved_(std::move(saved)) {}

std::string_view AnswerMemory::offer(std::string_view prompt) const {
  const auto given = find_question(given_, step_, prompt);
  const std::size_t asked = given == given_.end() ? 0 : given->answers.size();
  const auto saved = find_question(saved_, step_, prompt);
  if (saved == saved_.end() || asked >= saved->answers.size()) return {};
  return saved->answers[asked];
}

void AnswerMemory::keep(std::string_view prompt, std::string line) {
  auto given = find_question(given_, step_, prompt);
  if (given == given_.end())
    given = given_.insert(given_.end(), SavedQuestion{step_, std::string(prompt), {}});
  given->answers.push_back(std::move(line));
}

void AnswerMemory::end_analysis() {
  auto place = saved_.end();  // where a new question goes: after the one asked before it
  for (SavedQuestion& asked : given_) {
    auto saved = find_question(saved_, asked.step, asked.prompt);
    if (saved == saved_.end()) {
      saved = saved_.insert(place, std::move(asked));
    } else {
      saved->answers = std::move(asked.answers);
    }
    place = std::next(saved);
  }
  given_.clear();
}

}  // namespace console
