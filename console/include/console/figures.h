// The run's table of figures (--csv FILE): its cells, as the frame and the
// programs hand them to the console (a text as shown, or a number with the
// digits the screen or the report shows for it), and the table that collects
// them under the number of the analysis they came from. How the table becomes
// a file is figure_file.h's; which rows there are is each program's to say.
#pragma once

#include "console/export.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/amount.h"

namespace console {

// How the file separates its fields and writes a decimal mark: commas and a
// point, or, for spreadsheets set to a locale with a decimal comma,
// semicolons and a comma.
enum class CsvDialect { commas, semicolons };

class CONSOLE_EXPORT FigureCell {
 public:
  // A text as the program shows it (code page 437).
  static FigureCell text(std::string_view text);
  // An amount as the picture prints it ("$  -1234.50" gives -1234.50): the
  // same rounding, without the "$", the blanks, or the "%" of an amount too
  // wide for its picture.
  static FigureCell money(std::string_view picture, Amount value);
  // A number as the free format prints it, with a 0 before a bare point
  // (" .5" gives 0.5, "-.25" -0.25, " 1.5E+07" 1.5E+07).
  static FigureCell figure(Amount value);

  bool is_number() const { return number_; }
  // A text's characters, or a number's sign, digits, "." as its decimal
  // mark and any exponent.
  const std::string& content() const { return content_; }

  friend bool operator==(const FigureCell&, const FigureCell&) = default;

 private:
  FigureCell(bool number, std::string content) : number_(number), content_(std::move(content)) {}

  bool number_ = false;
  std::string content_;
};

// Held by the console, which hands it on to the file; the programs reach it
// through the console's face.
class FigureTable {
 public:
  struct Row {
    int analysis;  // 1 for the run's first
    std::vector<FigureCell> cells;

    friend bool operator==(const Row&, const Row&) = default;
  };

  // The columns after the first, "analysis": texts. A later call replaces
  // them (for a program that learns its columns from its first report).
  void set_columns(std::vector<std::string> columns) { columns_ = std::move(columns); }
  // A row of the analysis under way.
  void add_row(std::vector<FigureCell> cells) { rows_.push_back({analysis_, std::move(cells)}); }
  // The analysis under way is over: the rows from here on are the next one's.
  void end_analysis() { ++analysis_; }

  const std::vector<std::string>& columns() const { return columns_; }
  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<std::string> columns_;
  std::vector<Row> rows_;
  int analysis_ = 1;
};

}  // namespace console
