// Which saved answer each question is offered, and what is saved at the end
// of an analysis: the nth time a question is asked takes its nth answer, a
// question is its step and its prompt, and a question not asked keeps its
// answers, in memory and in the file another window may have saved to.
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

// What a save does to the file another window wrote meanwhile: the
// questions asked here take this run's answers, every other keeps its own,
// and a new one stands after the question asked before it.
TEST(AnswerMemory, AMergeReplacesTheQuestionsAskedAndKeepsTheRest) {
  const SavedQuestion sales{"Assumptions", "Sales: $", {"100000"}};
  const SavedQuestion rate{"Assumptions", "Rate: ", {".14"}};
  const SavedQuestion checks{"INCOME", "Number of weekly pay checks:", {"2"}};
  const SavedQuestion weekly{"Weekly loan payments", "Source,Amount: ", {"Car,50", "Bike,10"}};
  const SavedQuestion monthly{"Monthly loan payments", "Source,Amount: ", {"House,900"}};
  const auto answered = [](SavedQuestion question, std::vector<std::string> answers) {
    question.answers = std::move(answers);
    return question;
  };
  const struct {
    const char* name;
    std::vector<SavedQuestion> into, asked, merged;
  } rows[] = {
      {"another window's answers to the questions not asked here are kept",
       {checks, sales, rate},
       {answered(sales, {"250000"})},
       {checks, answered(sales, {"250000"}), rate}},
      {"a question asked here takes exactly its answers from here",
       {weekly, monthly},
       {answered(weekly, {"Boat,5"})},
       {answered(weekly, {"Boat,5"}), monthly}},
      {"the same prompt in another step is another question",
       {weekly},
       {monthly},
       {weekly, monthly}},
      {"a new question stands after the one asked before it",
       {sales, checks},
       {answered(sales, {"1"}), rate},
       {answered(sales, {"1"}), rate, checks}},
      {"one asked before any known question goes to the end",
       {sales, checks},
       {rate, answered(checks, {"3"})},
       {sales, answered(checks, {"3"}), rate}},
      {"asked out of the file's order: each new one after its own",
       {sales, checks, weekly},
       {weekly, monthly, sales, rate},
       {sales, rate, checks, weekly, monthly}},
      {"into a new file", {}, {checks, weekly}, {checks, weekly}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<SavedQuestion> into = row.into;
    merge_answers(into, row.asked);
    EXPECT_EQ(into, row.merged);
  }
}

// The answers of analyses whose save failed wait for the next one; a save
// that succeeded leaves nothing waiting, and the next analysis is offered
// what the file held, another window's answers included.
TEST(AnswerMemory, AnswersWaitUntilSavedAndTheFileThenHoldsIsOffered) {
  AnswerMemory memory;
  memory.begin_step("Assumptions");
  ask(memory, "Sales: $", "100000");
  memory.end_analysis();  // its save failed
  ask(memory, "Rate: ", ".14");
  memory.end_analysis();
  const std::vector<SavedQuestion> other_window = {{"Assumptions", "Sales: $", {"5"}},
                                                   {"Assumptions", "Years: ", {"5"}}};
  const std::vector<SavedQuestion> merged = memory.merged_into(other_window);
  EXPECT_EQ(merged, (std::vector<SavedQuestion>{{"Assumptions", "Sales: $", {"100000"}},
                                                {"Assumptions", "Rate: ", {".14"}},
                                                {"Assumptions", "Years: ", {"5"}}}));
  memory.saved_as(merged);
  EXPECT_EQ(memory.merged_into(other_window), other_window) << "nothing waits once saved";
  EXPECT_EQ(ask(memory, "Years: ", "6"), "5");
  EXPECT_EQ(ask(memory, "Sales: $", "7"), "100000");
}

}  // namespace
}  // namespace console
