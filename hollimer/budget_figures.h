// The budget's figures for a spreadsheet (--csv FILE): every income,
// expense, loan and summary line of the budget report, its text and its
// monthly amount as the report has them, heard from the report writer
// whether the report was printed or written for them alone. The titles,
// rules and gaps of the layout are passed over.
#pragma once

#include <span>

#include "console/console.h"
#include "frame/report_writer.h"

namespace hollimer {

class BudgetFigures final : public frame::ReportListener {
 public:
  explicit BudgetFigures(console::Console& console);

  void report_line(console::StatementNumber line,
                   std::span<const frame::ReportField> fields) override;
  void report_end() override {}

 private:
  console::Console& console_;
};

}  // namespace hollimer
