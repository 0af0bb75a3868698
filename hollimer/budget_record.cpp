// The label table and the list readers of the budget record.
#include "budget_record.h"

#include <algorithm>
#include <cmath>

namespace hollimer {
namespace {

// Stored as one list text: each label is quoted because it ends in a blank,
// and labels 7 and 14 carry commas of their own.
constexpr std::string_view fixed_expense_label_list =
    R"("Alimony: ","Auto insurance: ","Bank account charges: ","Bus/Taxi fares: ",)"
    R"("Child care: ","Child support: ","Cigarettes,Tobacco,Etc: ","Clothing: ",)"
    R"("Contributions/gifts: ","Dues: ","Electricity: ","Entertainment: ","Heating: ",)"
    R"("Gas,Oil,Auto repairs: ","Food: ","Health insurance/Medical costs: ",)"
    R"("Home maintenance: ","Laundry/Cleaning: ","Life insurance: ",)"
    R"("Newspapers/Magazines: ","Personal allowances: ","Rent/mortgage: ","Taxes: ",)"
    R"("Telephone: ","Water/Sewer/Garbage: ")";

}  // namespace

console::StoredItems make_fixed_expense_labels() {
  return console::StoredItems(fixed_expense_label_list);
}

std::span<const NamedAmount> entries_before_end(const NamedAmounts& list, std::size_t slots) {
  const auto first = list.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(std::min(slots, list.size()));
  const auto end =
      std::find_if(first, last, [](const NamedAmount& entry) { return entry.amount == 0; });
  return {first, end};
}

long long entries_asked(Amount count) {
  constexpr console::Extended most = 1e18L;
  if (!(count >= 1)) return 0;
  return static_cast<long long>(std::floor(std::min<console::Extended>(count, most)));
}

bool fits_loan_list(Amount count) {
  return count <= static_cast<Amount>(list_slots);
}

bool has_other_income(const BudgetRecord& record) {
  return record.other_income_answer == "Y" || record.other_income_answer == "y";
}

bool is_yes_or_no(std::string_view answer) {
  return answer == "Y" || answer == "y" || answer == "N" || answer == "n";
}

}  // namespace hollimer
