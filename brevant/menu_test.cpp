// The menu screen, the selection rule and the continue box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "brevant.h"
#include "calculators.h"
#include "testing/memory_backend.h"

namespace brevant {
namespace {

// The exit entry and the last calculator's, as the table of calculators numbers them.
const int exit_number = exit_entry();
// Built from the table's numbers, so the answers typed in these tests follow when a calculator is
// added. Both strings need exit_number to be initialized first, which its place above them in the
// same file ensures.
const std::string exit_typed = std::to_string(exit_number);
const std::string last_typed = std::to_string(exit_number - 1);

// Each test queues its keys, calls the program and then reads the screen left in the backend.
// show_menu only returns the chosen entry; run_entry runs that calculator through to its continue
// box.
class MenuTest : public ::testing::Test {
 protected:
  // Rows and columns count from 1, as on the screen, while substr counts from 0: row(7, 8, 19)
  // reads columns 8 to 26.
  std::string row(int r, int from = 1, std::size_t length = 80) {
    return backend_.screen().row_text(r).substr(static_cast<std::size_t>(from - 1), length);
  }

  console::MemoryBackend backend_;
  console::Console console_{backend_, "brevant"};
  Brevant program_{console_};
};

TEST_F(MenuTest, DrawsTheFramedMenuInWhiteOnRed) {
  backend_.type_line(exit_typed);
  EXPECT_EQ(program_.show_menu(), exit_number);
  // The frame spans columns 5 to 77, which makes 73 characters: 71 of the line and a corner at
  // each end.
  EXPECT_EQ(row(2, 5, 73), "\xc9" + std::string(71, '\xcd') + "\xbb");
  EXPECT_EQ(row(23, 5, 73), "\xc8" + std::string(71, '\xcd') + "\xbc");
  for (int r = 3; r <= 22; ++r) {
    EXPECT_EQ(row(r, 5, 1), "\xba") << r;
    EXPECT_EQ(row(r, 77, 1), "\xba") << r;
  }
  EXPECT_EQ(row(5, 28, 24), "********* Menu *********");
  EXPECT_EQ(row(7, 8, 19), "1- Break-Even Point");
  EXPECT_EQ(row(14, 8, 30), "8- Ratio of Assets/Liabilities");
  EXPECT_EQ(row(7, 45, 15), "9- Equity Ratio");
  EXPECT_EQ(row(13, 44, 31), "15- Rate Earned on Total Assets");
  EXPECT_EQ(row(14, 44, 23), "16- Labor Turnover Rate");
  const std::string exit_text = exit_typed + "- Exit Program";
  EXPECT_EQ(row(17, 32, exit_text.size()), exit_text);
  // Entries 9 to 16 stand in these rows. A one-digit number starts at column 45 and a two-digit
  // one at column 44, which puts both dashes in column 46.
  for (int r = 7; r <= 14; ++r) EXPECT_EQ(row(r, 46, 1), "-") << "dashes line up, row " << r;
  const std::string answered = "Enter selection:" + exit_typed;
  EXPECT_EQ(row(20, 32, answered.size()), answered);
  // A corner of the screen, a cell inside the frame, the opposite corner and the first cell of the
  // typed answer: the colours must cover the full screen and the echo, not just the menu's text.
  for (const auto& [r, c] : {std::pair{1, 1}, {12, 30}, {25, 80}, {20, 48}}) {
    EXPECT_EQ(backend_.screen().cell(r, c).attribute, (console::Attribute{7, 4, false}));
  }
}

// 1.5 and 2.5 both choose entry 2, and 16.5 goes down to 16, where rounding halves up would give
// 17.
TEST_F(MenuTest, SelectionsAreRoundedToTheNearestEntryHalvesToEven) {
  const struct {
    std::string typed;
    int entry;
  } cases[] = {{"1.4", 1},
               {"1.5", 2},
               {"2.5", 2},
               {"16.5", 16},
               {last_typed + ".6", exit_number},
               {exit_typed, exit_number},
               {"1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    backend_.type_line(c.typed);
    EXPECT_EQ(program_.show_menu(), c.entry);
  }
}

// The limit applies to the answer as typed, before rounding: the exit number with .01 added would
// round to the exit entry, yet it is refused.
TEST_F(MenuTest, OutOfRangeAnswersAreBlankedAndAskedAgainInPlace) {
  const std::vector<std::string> refused = {
      "0", "-3", exit_typed + ".01", std::to_string(exit_number + 1), "100", ""};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed);
    backend_.type_line(typed);
    backend_.type_line("5");
    EXPECT_EQ(program_.show_menu(), 5);
    // Covers the three columns from 48 to 50, where the refused answer is blanked before the new
    // one is typed.
    EXPECT_EQ(row(20, 32, 19), "Enter selection:5  ");
    EXPECT_EQ(row(21),
              std::string(4, ' ') + "\xba" + std::string(71, ' ') + "\xba" + std::string(3, ' '))
        << "no message below the prompt";
  }
}

// Blanking removes only 123, so 456 stays in columns 51 to 53 beside the new 3.
TEST_F(MenuTest, ALongRefusedAnswerLeavesItsTailVisible) {
  backend_.type_line("123456");
  backend_.type_line("3");
  EXPECT_EQ(program_.show_menu(), 3);
  EXPECT_EQ(row(20, 32, 22), "Enter selection:3  456");
}

// Unlike a number out of range, text that is no number is not asked again in place: the message
// goes to row 22 and the prompt is repeated below it, both from column 1.
TEST_F(MenuTest, AMalformedAnswerGetsRedoFromStart) {
  backend_.type_line("abc");
  backend_.type_line("4");
  EXPECT_EQ(program_.show_menu(), 4);
  EXPECT_EQ(row(22, 1, 15), "Redo from start");
  EXPECT_EQ(row(23, 1, 17), "Enter selection:4");
}

TEST_F(MenuTest, TheContinueBoxWaitsForEnterAndResetsEveryValue) {
  // Entry 12 asks three amounts; the box then ignores every key but ENTER.
  backend_.type_line("10000");
  backend_.type_line("5");
  backend_.type_line("4000");
  // These keys come ahead of the Enter. If the box accepted one of them, run_entry would return
  // early and leave keys in the queue.
  backend_.type(" x");
  backend_.press(console::Key::scan(console::scan::down));
  backend_.type("\r");
  program_.run_entry(12);
  EXPECT_EQ(backend_.keys_left(), 0u);
  EXPECT_EQ(row(21, 28, 27), "\xc9" + std::string(25, '\xcd') + "\xbb");
  EXPECT_EQ(row(22, 28, 27), "\xba Press ENTER to continue \xba");
  EXPECT_EQ(row(23, 28, 27), "\xc8" + std::string(25, '\xcd') + "\xbc");
  EXPECT_EQ(backend_.screen().cell(22, 30).attribute, (console::Attribute{7, 4, false}));
  EXPECT_EQ(backend_.screen().cell(22, 27).attribute.background, 0) << "only the box is red";
  EXPECT_TRUE(program_.values().money_picture.empty());
  EXPECT_EQ(program_.values().selection, 0);
}

// With saved answers, one calculator is one analysis: the answers are saved
// when its continue box is passed, and a calculator not run keeps its own.
TEST_F(MenuTest, EachCalculatorKeepsItsAnswersAndTheMenuItsLastChoice) {
  // mkdtemp writes the unique name over the six X characters, so it needs the string's own
  // writable buffer; the folder's name is then read from the same string.
  std::string folder = (std::filesystem::temp_directory_path() / "brevant.XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const std::string file = folder + "/ratios.txt";
  // From here on a question offers its saved answer, and a bare Enter accepts it.
  console_.remember_answers_in(file, {});
  // One string serves a whole pass: the first answer goes to the menu, the next ones to the
  // calculator's questions and the last Enter to the continue box.
  const auto run = [&](std::string_view keys) {
    backend_.type(keys);
    const int entry = program_.show_menu();
    program_.run_entry(entry);
    EXPECT_EQ(backend_.keys_left(), 0u);
  };
  run("1\r10000\r.45\r\r");
  // Escape drops the offered answer so that 3 replaces it. The literal is split because a hex
  // escape takes in every hex digit after it, and the 3 would otherwise become part of the escape.
  run("\x1b"
      "3\r500\r400\r\r");  // the menu offers the 1 chosen last
  std::ifstream saved(file);
  std::ostringstream text;
  text << saved.rdbuf();
  EXPECT_NE(text.str().find("[1- Break-Even Point] \"Enter estimated fixed costs & expenses $ \" "
                            "10000\n"),
            std::string::npos)
      << text.str();

  run("\r\r\r\r");  // the menu offers 3, and 3 its two answers
  // The reset empties the values but not the screen, so the accepted 500 can still be read from
  // its row afterwards.
  EXPECT_EQ(program_.values().margin_of_safety.sales, 0) << "reset by the continue box";
  EXPECT_EQ(row(10, 16, 29), "Enter sales in dollars: $ 500");
  run("\x1b"
      "1\r\r\r\r");
  EXPECT_EQ(row(5, 10, 46), "Enter estimated fixed costs & expenses $ 10000");
  // The answer comes back as it was typed, .45 without a leading zero, and running entry 3 in
  // between has not disturbed it.
  EXPECT_EQ(row(8, 10, 35), "as a percent of sales (Ex: .45) .45");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brevant
