// The run loop of the projection program and the steps it shares between
// the question screens and the report.
#include "castrane.h"

#include "frame/run_loop.h"
#include "frame/title_screen.h"
#include "projection_model.h"

namespace castrane {

using console::PrintEnding;

namespace {
// The question box stands in the middle of the screen, rows 11 to 13.
constexpr int question_row = 11;
}  // namespace

std::vector<frame::RecoveryRow> recovery_table() {
  return {
      {{console::error::device_timeout, console::error::device_fault, console::error::out_of_paper},
       "DEVICE NOT READY. FIX AND PRESS ENTER.",
       false},
  };
}

void Castrane::run() {
  frame::arm_device_recovery(console_, recovery_table());
  frame::show_title_screen(console_, "          CASTRANE          ", "   Version 1.2  ");
  while (true) {
    enter_assumptions();
    compute_projection();
    if (analysis_.fault) {
      show_projection_fault();
    } else {
      choose_output();
      write_projection_report();
    }
    continue_to_run_loop();
    // Cleared in the colours of the continue box: a red screen behind the question.
    console_.clear_screen();
    if (!frame::ask_another_analysis(console_, question_row)) frame::exit_program(console_);
    analysis_ = Analysis{};
  }
}

void Castrane::compute_projection() {
  analysis_.fault = castrane::compute_projection(analysis_.assumptions, analysis_.projection);
}

void Castrane::show_text(int row, int column, std::string_view text) {
  console_.move_cursor(row, column);
  console_.print_text(text, PrintEnding::new_line);
}

}  // namespace castrane
