// Typing a scripted analysis.
#include "budget_script.h"

namespace hollimer {

// Lines go in the order in which the analysis asks, since a queued line answers whichever question
// comes next.
void BudgetScript::type_into(console::MemoryBackend& backend) const {
  const auto type_all = [&backend](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) backend.type_line(line);
  };
  type_all(income);
  type_all(check_amounts);
  type_all(other_income);
  // Each label from 1 to 25 needs a line, typed as 0 when the map lacks it.
  for (int label = 1; label <= 25; ++label) {
    const auto typed = fixed_expenses.find(label);
    backend.type_line(typed == fixed_expenses.end() ? "0" : typed->second);
  }
  type_all(other_expenses);
  type_all(loan_counts);
  type_all(loans);
}

}  // namespace hollimer
