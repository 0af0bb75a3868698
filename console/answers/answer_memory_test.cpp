// Which saved answer each question is offered, and what is saved at the end
// of an analysis: the nth time a question is asked takes its nth answer, a
// question is its step and its prompt, and a question not asked keeps its
// answers.
#include "console/answer_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Asks a question in the memory's current step: what it was offered, and
// the line then accepted for it.
std::string ask(AnswerMemory& memory, std::string_view prompt, std::string typed) {
  std::string offered(memory.offer(prompt));
  memory.keep(prompt, std::move(typed));
  return offered;
}

const std::vector<SavedQuestion> budget = {
    {"Loan Payments", "Number of weekly loan payments (Max. 10): ", {"2"}},
    {"Weekly loan payments", "Source,Amount: ", {"Car,50", "Bike,10"}},
    {"Monthly loan payments", "Source,Amount: ", {"House,900"}},
    {"Rent/mortgage: ", "$", {"1500"}},
};

TEST(AnswerMemory, TheNthAskingOfAQuestionInItsStepTakesTheNthAnswer) {
  AnswerMemory memory(budget);
  memory.begin_step("Weekly loan payments");
  EXPECT_EQ(ask(memory, "Source,Amount: ", "Car,50"), "Car,50");
  EXPECT_EQ(ask(memory, "Source,Amount: ", "Bike,10"), "Bike,10");
  EXPECT_EQ(ask(memory, "Source,Amount: ", "Boat,5"), "") << "a third loan has no saved answer";
  memory.begin_step("Monthly loan payments");
  EXPECT_EQ(ask(memory, "Source,Amount: ", "House,900"), "House,900")
      << "the same prompt in another list has its own answers";
  memory.begin_step("Rent/mortgage: ");
  EXPECT_EQ(ask(memory, "$ ", ""), "") << "a prompt that differs is another question";
  memory.begin_step("Taxes: ");
  EXPECT_EQ(ask(memory, "$", ""), "") << "so is a step that differs";
}

TEST(AnswerMemory, AnAnalysisKeepsExactlyTheAnswersItGaveAndLeavesTheRest) {
  AnswerMemory memory(budget);
  memory.begin_step("Loan Payments");
  ask(memory, "Number of weekly loan payments (Max. 10): ", "1");
  memory.begin_step("Weekly loan payments");
  ask(memory, "Source,Amount: ", "Car,55");
  memory.begin_step("Other loan payments");
  ask(memory, "Enter total of other loan payments on a monthly basis: $", "70");
  memory.end_analysis();
  const std::vector<SavedQuestion> expected = {
      {"Loan Payments", "Number of weekly loan payments (Max. 10): ", {"1"}},
      {"Weekly loan payments", "Source,Amount: ", {"Car,55"}},
      // New: after the question asked before it, not at the end.
      {"Other loan payments", "Enter total of other loan payments on a monthly basis: $", {"70"}},
      {"Monthly loan payments", "Source,Amount: ", {"House,900"}},
      {"Rent/mortgage: ", "$", {"1500"}},
  };
  EXPECT_EQ(memory.saved(), expected);
  memory.end_analysis();
  EXPECT_EQ(memory.saved(), expected) << "an analysis that asked nothing changes nothing";
}

TEST(AnswerMemory, EachAnalysisCountsAfreshAndIsOfferedWhatTheLastOneSaved) {
  AnswerMemory memory;
  memory.begin_step("Menu");
  EXPECT_EQ(ask(memory, "Enter selection:", "0"), "");
  EXPECT_EQ(ask(memory, "Enter selection:", "5"), "");
  memory.end_analysis();
  memory.begin_step("Menu");
  EXPECT_EQ(ask(memory, "Enter selection:", "5"), "0");
  EXPECT_EQ(ask(memory, "Enter selection:", "12"), "5");
  memory.end_analysis();
  ASSERT_EQ(memory.saved().size(), 1u);
  EXPECT_EQ(memory.saved()[0].answers, (std::vector<std::string>{"5", "12"}));
}

}  // namespace
}  // namespace console
