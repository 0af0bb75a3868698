// A report line's section comes from its statement number, which names its
// place in the layout; its item is its texts, and its value the amount or
// figure on it (none on the line that says no percentage can be given).
#include "budget_figures.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "statement_lines.h"

namespace hollimer {

using console::FigureCell;
using frame::ReportField;

namespace {

// The report's lines that hold the budget's figures, by the number of their
// first statement. The totals, the surplus and its percentage are the
// summary, as on the summary screen.
constexpr struct {
  Line line;
  std::string_view section;
} sections[] = {
    {Line::report_weekly_pay, "income"},      {Line::report_semi_weekly_pay, "income"},
    {Line::report_monthly_pay, "income"},     {Line::report_other_income, "income"},
    {Line::report_fixed_expense, "expenses"}, {Line::report_other_expense, "expenses"},
    {Line::report_weekly_loan, "loans"},      {Line::report_monthly_loan, "loans"},
    {Line::report_other_loans, "loans"},      {Line::report_income_total, "summary"},
    {Line::report_expense_total, "summary"},  {Line::report_result, "summary"},
    {Line::report_percentage, "summary"},
};

std::optional<std::string_view> section_of(console::StatementNumber line) {
  for (const auto& row : sections)
    if (console::StatementNumber(row.line).value() == line.value()) return row.section;
  return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

BudgetFigures::BudgetFigures(console::Console& console) : console_(console) {
  console_.set_figure_columns({"section", "item", "monthly"});
}

void BudgetFigures::report_line(console::StatementNumber line,
                                std::span<const ReportField> fields) {
  const std::optional<std::string_view> section = section_of(line);
  if (!section) return;
  std::string item;
  std::optional<FigureCell> value;
  for (const ReportField& field : fields) {
    switch (field.kind) {
      case ReportField::Kind::text:
        if (const std::string_view words = trimmed(field.text); !words.empty()) {
          if (!item.empty()) item += ' ';
          item += words;
        }
        break;
      case ReportField::Kind::money:
        if (!value) value = FigureCell::money(field.picture, field.value);
        break;
      case ReportField::Kind::figure:
        if (!value) value = FigureCell::figure(field.value);
        break;
      case ReportField::Kind::layout:
        break;
    }
  }
  console_.add_figures({FigureCell::text(*section), FigureCell::text(item),
                        value ? std::move(*value) : FigureCell::text("")});
}

}  // namespace hollimer
