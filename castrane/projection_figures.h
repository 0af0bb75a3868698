// The projection's figures for a spreadsheet (--csv FILE), heard from the
// report as it is written, whether to the screen or to the printer: a row
// for each row of the report, its label as printed and its five amounts.
// Not a layout of its own: what the report prints is what the file holds.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "console/console.h"
#include "console/figures.h"
#include "frame/report_writer.h"

namespace castrane {

// The header's years are those of the run's first report. A later report of
// other years starts with a row "Years" of its own five years, so that no
// amount stands under a year that is not its own.
class ProjectionFigures final : public frame::ReportListener {
 public:
  explicit ProjectionFigures(console::Console& console);

  void report_line(console::StatementNumber line,
                   std::span<const frame::ReportField> fields) override;
  void report_end() override {}

 private:
  void heading(std::vector<console::FigureCell> years);

  console::Console& console_;
  std::optional<std::vector<console::FigureCell>> header_years_;
};

}  // namespace castrane
