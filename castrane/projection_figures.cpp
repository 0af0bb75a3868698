// The report's lines as rows of figures: the heading is the line of figures
// (the years), a row is a line of amounts after its label; the blank lines
// between the groups and the form feed hold neither.
#include "projection_figures.h"

#include <string>
#include <string_view>

namespace castrane {

using console::FigureCell;
using frame::ReportField;

namespace {
constexpr std::string_view years_label = "Years";
}  // namespace

ProjectionFigures::ProjectionFigures(console::Console& console) : console_(console) {
  console_.set_figure_columns({"item"});
}

void ProjectionFigures::report_line(console::StatementNumber, std::span<const ReportField> fields) {
  std::string_view label;
  std::vector<FigureCell> amounts;
  std::vector<FigureCell> years;
  for (const ReportField& field : fields) {
    switch (field.kind) {
      case ReportField::Kind::text:
        if (label.empty()) label = field.text;
        break;
      case ReportField::Kind::money:
        amounts.push_back(FigureCell::money(field.picture, field.value));
        break;
      case ReportField::Kind::figure:
        years.push_back(FigureCell::figure(field.value));
        break;
      case ReportField::Kind::layout:
        break;
    }
  }
  if (!amounts.empty()) {
    amounts.insert(amounts.begin(), FigureCell::text(label));
    console_.add_figures(std::move(amounts));
  } else if (!years.empty()) {
    heading(std::move(years));
  }
}

void ProjectionFigures::heading(std::vector<FigureCell> years) {
  if (!header_years_) {
    std::vector<std::string> columns = {"item"};
    for (const FigureCell& year : years) columns.push_back(year.content());
    console_.set_figure_columns(std::move(columns));
    header_years_ = std::move(years);
    return;
  }
  if (years == *header_years_) return;
  years.insert(years.begin(), FigureCell::text(years_label));
  console_.add_figures(std::move(years));
}

}  // namespace castrane
