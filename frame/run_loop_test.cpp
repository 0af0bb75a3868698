// The another-analysis question and the exit.
#include "frame/run_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace frame {
namespace {

using console::Key;

// Each key gets a fresh console, so no case sees the screen or the keys of another.
TEST(RunLoop, OnlyYRestarts) {
  const struct {
    Key key;
    bool restart;
  } cases[] = {
      {Key::character('Y'), true},           {Key::character('y'), true},
      {Key::character('N'), false},          {Key::character('n'), false},
      {Key::character('\r'), false},         {Key::character(' '), false},
      {Key::scan(console::scan::f1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key.code));
    console::MemoryBackend backend;
    console::Console console(backend, "hollimer");
    backend.press(c.key);
    backend.type("Y");  // a second key is never asked for
    EXPECT_EQ(ask_another_analysis(console, 21), c.restart);
    // The Y is still there, so one key settled the question. Ending the analysis comes before the
    // box and would have taken a key too, had a save failed.
    EXPECT_EQ(backend.keys_left(), 1u);
    console.present();
    // The box starts at column 28, offset 27, and is 25 wide: 23 for the text with its blanks and
    // two for the sides.
    EXPECT_EQ(backend.screen().row_text(21).substr(27, 25),
              "\xc9" + std::string(23, '\xcd') + "\xbb");
    EXPECT_EQ(backend.screen().row_text(22).substr(27, 25), "\xba Another Analysis Y/N: \xba");
    EXPECT_EQ(backend.screen().row_text(23).substr(27, 25),
              "\xc8" + std::string(23, '\xcd') + "\xbc");
  }
}

// A file of saved answers whose folder is gone: the reason below the box,
// ENTER writing again, Esc going on; the next end writes what is still held.
TEST(RunLoop, AnswersThatCannotBeSavedAreToldAndKeptForTheNextTry) {
  // mkdtemp writes the folder's real name over the X's, so the string must not be const.
  std::string folder = (std::filesystem::temp_directory_path() / "run_loop.XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  // The folder "plan" is not made yet, which is what makes each save fail.
  const std::string file = folder + "/plan/answers.txt";
  console::MemoryBackend backend;
  console::Console console(backend, "hollimer");
  console.remember_answers_in(file, {});
  console.begin_step("INCOME");
  // One answer has to be given, so that there is something to save.
  backend.type_line("2");
  console.read_amount("Number of weekly pay checks:");
  // Row 24 is where the message will stand, three below the box's first row 21. The text there
  // shows that the whole row is blanked afterwards.
  console.move_cursor(24, 1);
  console.print_text("kept until the message");

  backend.type("x\r");
  backend.press(Key::character(console::chr::escape));
  // Meant for the question: the save message has taken the three keys before it.
  backend.type("n");
  EXPECT_FALSE(ask_another_analysis(console, 21));
  EXPECT_EQ(backend.keys_left(), 0u) << "x passed over, ENTER tried again, Esc went on";
  console.present();
  EXPECT_EQ(test_support::trimmed_row(backend.screen(), 24), "") << "the message is blanked";
  EXPECT_FALSE(std::filesystem::exists(file));

  // While it waits, the message tells why.
  backend.type("n");
  // The n is no answer to the message, so it is passed over and the script runs out. That ends the
  // wait inside run_program, before the row is blanked, and the message can be read.
  run_program(console, [&] { end_analysis(console, 24); });
  // 19 + 25 + 33 = 77 characters, within the 79 allowed, so the reason is not cut.
  EXPECT_EQ(test_support::trimmed_row(backend.screen(), 24),
            "Answers not saved: No such file or directory. ENTER tries again, Esc goes on.");

  std::filesystem::create_directory(folder + "/plan");
  // A single key is enough now: the save succeeds and asks for nothing.
  backend.type("n");
  EXPECT_FALSE(ask_another_analysis(console, 21));
  std::ifstream saved(file);
  std::ostringstream text;
  text << saved.rdbuf();
  // The answer was typed once, before the failed saves, so it was held through all of them.
  EXPECT_NE(text.str().find("[INCOME] \"Number of weekly pay checks:\" 2\n"), std::string::npos);
  std::filesystem::remove_all(folder);
}

// The same for the file of figures, in words of its own; a retry is not a
// new analysis, so the next one's rows carry the next number.
TEST(RunLoop, FiguresThatCannotBeSavedAreToldAndKeptForTheNextTry) {
  std::string folder = (std::filesystem::temp_directory_path() / "run_loop.XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string file = folder + "/plan/figures.csv";
  console::MemoryBackend backend;
  console::Console console(backend, "castrane");
  console.keep_figures_in(file, console::CsvDialect::commas);
  console.set_figure_columns({"item", "value"});
  // Belongs to analysis 1, which ends when Esc goes on, although its row is not written.
  console.add_figures({console::FigureCell::text("Sales:"), console::FigureCell::figure(1)});

  backend.type("x\r");
  backend.press(Key::character(console::chr::escape));
  run_program(console, [&] {
    end_analysis(console, 24);
    console.present();
    EXPECT_EQ(test_support::trimmed_row(backend.screen(), 24), "") << "the message is blanked";
    // Held on the next wait: the message that tells why.
    console.add_figures({console::FigureCell::text("Sales:"), console::FigureCell::figure(2)});
    // As with the answers, the n leaves the message standing. The wait is cut off before this
    // analysis is ended.
    backend.type("n");
    end_analysis(console, 24);
  });
  EXPECT_EQ(backend.keys_left(), 0u) << "x passed over, ENTER tried again, Esc went on";
  EXPECT_EQ(test_support::trimmed_row(backend.screen(), 24),
            "Figures not saved: No such file or directory. ENTER tries again, Esc goes on.");
  EXPECT_FALSE(std::filesystem::exists(file));

  std::filesystem::create_directory(folder + "/plan");
  end_analysis(console, 24);
  // Binary, so that the line ends are compared as they were written.
  std::ifstream saved(file, std::ios::binary);
  std::ostringstream text;
  text << saved.rdbuf();
  // Both held rows go out in one save. The ENTER retry did not count as an analysis, or the second
  // row would carry 3.
  EXPECT_EQ(text.str(), "analysis,item,value\r\n1,Sales:,1\r\n2,Sales:,2\r\n");
  std::filesystem::remove_all(folder);
}

TEST(RunLoop, ExitClearsToWhiteOnBlackAndEnds) {
  console::MemoryBackend backend;
  console::Console console(backend, "castrane");
  // Colours other than those of the exit, so the check below can tell that they were changed.
  console.set_colors(14, 4);
  console.print_text("report");
  EXPECT_EQ(console::run_program(console, [&] { exit_program(console); }), 0);
  EXPECT_EQ(backend.picture(), std::string(25, '\n'));
  // Nothing was printed at this cell, so its colours come from the clearing, which must follow the
  // change of colours.
  EXPECT_EQ(backend.screen().cell(10, 10).attribute, (console::Attribute{7, 0, false}));
}

}  // namespace
}  // namespace frame
