// The business projection program: eleven assumptions on two screens, the
// five-year model, and its report on the screen or the printer, in a loop
// that offers another analysis. Each step is a member function without
// arguments over the program's one record; the model itself lives apart.
#pragma once

#include <string_view>
#include <vector>

#include "analysis.h"
#include "console/console.h"
#include "frame/printing.h"
#include "frame/report_writer.h"
#include "projection_figures.h"

namespace castrane {

struct ReportRow;

// The printer messages of the device-error recovery: only a printer that is
// not ready is asked for; every other device error ends the program. Made
// when asked for, so that nothing is allocated before main.
std::vector<frame::RecoveryRow> recovery_table();

class Castrane {
 public:
  // The report's figures are heard for a file of them (--csv).
  explicit Castrane(console::Console& console) : console_(console) { report_.listen(figures_); }
  // The report writer holds on to this program's listener.
  Castrane(const Castrane&) = delete;
  Castrane& operator=(const Castrane&) = delete;

  // Arms the printer recovery, shows the title screen, then runs analyses
  // until the user declines another one.
  [[noreturn]] void run();

  // The two screens of questions, then the waiting notice. Starts a fresh
  // table; a turnover or a growth of 0 is refused and asked again in place.
  void enter_assumptions();
  // Works out the table, or records the fault that ends it.
  void compute_projection();
  // The choice box; returns with channel 1 open on the chosen device.
  void choose_output();
  // The report on channel 1, which it closes; the form feed on the printer only.
  void write_projection_report();
  // In place of the report when the model faulted: what went wrong and what
  // to check.
  void show_projection_fault();
  // The continue box; returns on ENTER with the colours 14 on 4 in force.
  void continue_to_run_loop();

  const Analysis& analysis() const { return analysis_; }

 private:
  Amount ask(int row, std::string_view prompt);
  // Asks until the answer passes; a refused answer is blanked, the refusal
  // is shown on the row below, and the question is asked again in place.
  Amount ask_until(int row,
                   std::string_view prompt,
                   bool (*acceptable)(Amount),
                   std::string_view (*refusal)(Amount));
  void show_text(int row, int column, std::string_view text);
  bool printer_chosen() const;
  void write_heading();
  void write_row(const ReportRow& row);
  // One line end on channel 1, as an output statement of its own.
  void end_report_line(console::StatementNumber statement_line);

  console::Console& console_;
  frame::ReportWriter report_{console_, 1};
  ProjectionFigures figures_{console_};
  Analysis analysis_;
};

}  // namespace castrane
