// The console as a program sees it: checked arguments, print items on the
// screen, line input with its refusals, and the ends of a program.
#include "console/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace console {
namespace {

// Drives a Console against a backend held in memory: a test queues keys, calls the console, then
// compares the rows and the cursor with what a user would see. The keys must be queued before the
// call that reads them, since a read that runs out of keys ends with Shutdown; several tests use
// that to look at a line still being edited. The fixture shares one backend and one console within
// a test, while tests that need a fresh screen for each pass build their own pair. The later
// fixture adds a temporary file of saved answers, which a question offers for editing and the end
// of an analysis writes back.
class ConsoleTest : public ::testing::Test {
 protected:
  // The text of a row from a column on, trailing blanks removed.
  std::string row(int r, int from = 1) {
    // The rows are read from the backend, so the console has to present its latest changes first.
    console_.present();
    return test_support::trimmed_row(backend_.screen(), r, from);
  }
  // Asks the console's own screen, so it needs no present() before it, unlike row().
  void expect_cursor(int r, int c) {
    EXPECT_EQ(console_.screen().cursor_row(), r);
    EXPECT_EQ(console_.screen().cursor_column(), c);
  }

  // Must stay declared before console_, which is constructed from it: members are built in the
  // order of their declaration and destroyed in reverse.
  MemoryBackend backend_;
  Console console_{backend_, "brevant"};
};

using test_support::error_of;

TEST_F(ConsoleTest, ArgumentsOutOfRangeRaiseErrorsAndChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(Console&)> call;
    // The expected error number, with 0 for a call that must succeed; value_or(0) below maps
    // "nothing thrown" to the same 0.
    int error;
  };
  const Case cases[] = {
      {"row 25 column 1", [](Console& c) { c.move_cursor(25, 1); }, 0},
      {"row 0", [](Console& c) { c.move_cursor(0, 1); }, 5},
      {"row 26", [](Console& c) { c.move_cursor(26, 1); }, 5},
      {"column 0", [](Console& c) { c.move_cursor(1, 0); }, 5},
      {"column 81", [](Console& c) { c.move_cursor(1, 81); }, 5},
      {"row beyond a whole number", [](Console& c) { c.move_cursor(40000, 1); }, 6},
      {"blinking yellow", [](Console& c) { c.set_colors(30, 0); }, 0},
      {"foreground 32", [](Console& c) { c.set_colors(32, 0); }, 5},
      {"background 16", [](Console& c) { c.set_colors(14, 16); }, 5},
      {"code 256",
       [](Console& c) {
         // Called on the class, so the console handed in goes unused; the cast to void keeps the
         // compiler from warning about it.
         Console::char_text(256);
         (void)c;
       },
       5},
      {"code -1",
       [](Console& c) {
         Console::char_text(-1);
         (void)c;
       },
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Known colours and a known position before each call, so that a change made by one case can't
    // hide or cause a failure in the next.
    console_.set_colors(7, 0);
    console_.move_cursor(3, 3);
    EXPECT_EQ(error_of([&] { c.call(console_); }).value_or(0), c.error);
    // Accepted calls are left out here because they do move the cursor or change the colours.
    if (c.error != 0) {
      expect_cursor(3, 3);
      EXPECT_EQ(console_.screen().attribute(), (Attribute{7, 0, false}));
    }
  }
  // A foreground from 16 up means blinking: 30 is 16 + 14, hence colour 14 with the blink flag.
  // The background keeps its low three bits, so 12 becomes 4.
  console_.set_colors(30, 12);
  EXPECT_EQ(console_.screen().attribute(), (Attribute{14, 4, true}));
  // Halves go to the even neighbour: 2.5 becomes 2, but 3.5 becomes 4.
  console_.move_cursor(2.5f, 3.5f);
  expect_cursor(2, 4);
}

TEST_F(ConsoleTest, PrintItemsFollowTheFitRuleZonesAndTabs) {
  using Step = std::function<void(Console&)>;
  struct Case {
    const char* name;
    int column;
    Step step;
    int want_row, want_column;
  };
  // All cases start in row 10, so row 11 means that the line was ended or wrapped. Zones start
  // every 14 columns, the last at 57: eleven characters from 45 end at 55, and the cursor in 56
  // moves on to 57, but from 46 it already stands in 57 and goes to the next row. Tabs and spaces
  // beyond 80 count modulo 80: a tab to 90 goes to 10, and 85 spaces are 5.
  const Case cases[] = {
      {"ten characters at column 75 start the next row", 75,
       [](Console& c) { c.print_text("0123456789"); }, 11, 11},
      {"one by one they wrap instead", 75,
       [](Console& c) {
         // An item of one character fits wherever it stands, so the fit rule has nothing to move:
         // six digits fill columns 75 to 80 and four go to the next row, which leaves the cursor
         // in column 5.
         for (const char ch : std::string_view("0123456789")) c.print_text(std::string(1, ch));
       },
       11, 5},
      {"a four-character amount at column 78 starts the next row", 78,
       [](Console& c) { c.print_amount(12); }, 11, 5},
      {"an item longer than a row from column 1 just wraps", 1,
       [](Console& c) { c.print_text(std::string(85, 'x')); }, 11, 6},
      {"a picture ignores the fit rule", 75, [](Console& c) { c.print_picture("$#######.##", 1); },
       11, 6},
      {"zone from column 56", 45,
       [](Console& c) { c.print_text("12345678901", PrintEnding::next_zone); }, 10, 57},
      {"zone from column 57 ends the line", 46,
       [](Console& c) { c.print_text("12345678901", PrintEnding::next_zone); }, 11, 1},
      {"fifteen characters at 16 and a zone", 16,
       [](Console& c) { c.print_text(std::string(15, 'a'), PrintEnding::next_zone); }, 10, 43},
      {"thirty-four characters at 16 and a zone", 16,
       [](Console& c) { c.print_text(std::string(34, 'a'), PrintEnding::next_zone); }, 10, 57},
      {"tab back to 12 ends the line", 20, [](Console& c) { c.tab_to(12); }, 11, 12},
      {"tab to the column it stands in", 20, [](Console& c) { c.tab_to(20); }, 10, 20},
      {"tab beyond 80 wraps its column", 5, [](Console& c) { c.tab_to(90); }, 10, 10},
      {"tab to 0 goes to column 1 of the next row", 5, [](Console& c) { c.tab_to(0); }, 11, 1},
      {"eighty spaces are none", 5, [](Console& c) { c.print_spaces(80); }, 10, 5},
      {"eighty-five spaces are five", 5, [](Console& c) { c.print_spaces(85); }, 10, 10},
      {"negative spaces are none", 5, [](Console& c) { c.print_spaces(-3); }, 10, 5},
      {"new_line ending", 5, [](Console& c) { c.print_text("ab", PrintEnding::new_line); }, 11, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console_.clear_screen();
    console_.move_cursor(10, c.column);
    c.step(console_);
    expect_cursor(c.want_row, c.want_column);
  }
}

TEST_F(ConsoleTest, TabsAndSpacesWriteRealBlanksInTheCurrentColours) {
  // The screen is cleared on background 4 and the blanks are written on background 0, so a written
  // blank can be told from an untouched cell.
  console_.set_colors(7, 4);
  console_.clear_screen();
  console_.set_colors(7, 0);
  console_.move_cursor(1, 1);
  console_.tab_to(5);
  // The tab from column 1 to 5 blanks columns 1 to 4 and these two spaces blank 5 and 6. Column 6
  // is therefore the last one written, and 7 still has the background of the clearing.
  console_.print_spaces(2);
  EXPECT_EQ(console_.screen().cell(1, 6).attribute.background, 0);
  EXPECT_EQ(console_.screen().cell(1, 7).attribute.background, 4);
}

TEST_F(ConsoleTest, AnswerStartsRightAfterThePrompt) {
  console_.move_cursor(20, 32);
  backend_.type_line("5");
  EXPECT_EQ(console_.read_amount("Enter selection:"), 5);
  EXPECT_EQ(row(20, 32), "Enter selection:5");
  expect_cursor(21, 1);
}

TEST_F(ConsoleTest, QuestionMarkFollowsAnEmptyPrompt) {
  console_.move_cursor(4, 1);
  console_.print_text("Amount #");
  // The amount prints with a blank on either side, which gives the spaces around the 1 in the
  // expected row; the question mark and its own blank come after them.
  console_.print_amount(1);
  backend_.type_line("250");
  EXPECT_EQ(console_.read_amount("", true), 250);
  EXPECT_EQ(row(4), "Amount # 1 ? 250");
}

// Enter ends the answer's row, a blank row follows, then the message, and the question is repeated
// from column 1, not from the column it first stood in. The number 1e39 is well formed but larger
// than a single-precision value can hold, so "Overflow" takes a row of its own before "Redo from
// start".
TEST_F(ConsoleTest, RefusedLinesAreAskedAgainBelowTheirMessage) {
  console_.move_cursor(5, 10);
  backend_.type_line("abc");
  backend_.type_line("1e39");
  backend_.type_line("7");
  EXPECT_EQ(console_.read_amount("Sales: $"), 7);
  EXPECT_EQ(row(5, 10), "Sales: $abc");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), "Sales: $1e39");
  EXPECT_EQ(row(9), "");
  EXPECT_EQ(row(10), "Overflow");
  EXPECT_EQ(row(11), "Redo from start");
  EXPECT_EQ(row(12), "Sales: $7");
  expect_cursor(13, 1);
}

// Enter on row 23 only moves to row 24. The line ends after the blank row, after the message and
// after the second answer then scroll once each, so the first question goes from row 23 to row 20
// and the top line is lost.
TEST_F(ConsoleTest, RefusalsNearTheBottomScroll) {
  console_.move_cursor(1, 1);
  console_.print_text("top line");
  console_.move_cursor(23, 1);
  backend_.type_line("x");
  backend_.type_line("3");
  EXPECT_EQ(console_.read_amount("Q: "), 3);
  // Each line end on row 24 scrolls the rows above it up by one.
  EXPECT_EQ(row(20), "Q: x");
  EXPECT_EQ(row(21), "");
  EXPECT_EQ(row(22), "Redo from start");
  EXPECT_EQ(row(23), "Q: 3");
  expect_cursor(24, 1);
  EXPECT_NE(row(1), "top line");
}

TEST_F(ConsoleTest, EditingRedrawsTheLineAndBlanksWhatIsLeftOver) {
  console_.move_cursor(3, 1);
  backend_.type("123456");
  backend_.press(Key::scan(scan::home));
  backend_.press(Key::scan(scan::del));
  backend_.press(Key::scan(scan::del));
  backend_.type("\r");
  EXPECT_EQ(console_.read_amount("N: "), 3456);
  // Four digits are drawn where six stood; without blanking the last two cells the row would read
  // "N: 345656".
  EXPECT_EQ(row(3), "N: 3456");

  console_.move_cursor(5, 1);
  backend_.type("999");
  backend_.press(Key::character(chr::escape));
  backend_.type("8\r");
  EXPECT_EQ(console_.read_amount("N: "), 8);
  EXPECT_EQ(row(5), "N: 8");
}

TEST_F(ConsoleTest, TypedTextWrapsAndScrollsAtTheBottom) {
  console_.move_cursor(24, 70);
  backend_.type(std::string(15, '1'));
  backend_.type("\r");
  const Amount value = console_.read_amount("Long: ");
  // The literal is a float too, so it carries the same rounding as the fifteen digits that were
  // typed.
  EXPECT_EQ(value, 111111111111111.0f);
  // Wrapping below row 24 scrolled once, and Enter on row 24 once more.
  EXPECT_EQ(row(22, 70), "Long: 11111");
  EXPECT_EQ(row(23), "1111111111");
  EXPECT_EQ(row(24), "");
  expect_cursor(24, 1);
}

// An answer that ends exactly in column 80 leaves the cursor in the pending
// wrap: seen on column 80 of its row, and Enter ends the line from there, so
// "Redo from start" stands two rows below the answer, as for any other.
TEST_F(ConsoleTest, AnAnswerEndingInColumn80LeavesTheCursorInThePendingWrap) {
  const std::string answer(77, 'a');  // after "N: ", columns 4 to 80
  // Row 5 has room below it, while on row 24 a wrap made too early would scroll and push out the
  // top line.
  for (const int r : {5, 24}) {
    SCOPED_TRACE(r);
    MemoryBackend backend;
    Console console(backend, "brevant");
    console.move_cursor(1, 1);
    console.print_text("top line");
    console.move_cursor(r, 1);
    backend.type(answer);
    // No Enter is queued, so the read ends in Shutdown and the screen stays as it was in the
    // middle of the edit.
    EXPECT_THROW(console.read_amount("N: "), Shutdown);
    EXPECT_EQ(backend.screen().cursor_row(), r);
    EXPECT_EQ(backend.screen().visible_cursor_column(), 80);
    EXPECT_EQ(backend.screen().row_text(r), "N: " + answer);
    EXPECT_EQ(test_support::trimmed_row(backend.screen(), 1), "top line")
        << "nothing scrolls before Enter";

    MemoryBackend refused;
    Console asked(refused, "brevant");
    asked.move_cursor(r, 1);
    refused.type_line(answer);
    refused.type_line("5");
    EXPECT_EQ(asked.read_amount("N: "), 5);
    asked.present();
    // Near the bottom each line end scrolls; the rows keep their distances.
    const int answer_row = r == 5 ? 5 : 20;
    EXPECT_EQ(refused.screen().row_text(answer_row), "N: " + answer);
    EXPECT_EQ(test_support::trimmed_row(refused.screen(), answer_row + 1), "");
    EXPECT_EQ(test_support::trimmed_row(refused.screen(), answer_row + 2), "Redo from start");
    EXPECT_EQ(test_support::trimmed_row(refused.screen(), answer_row + 3), "N: 5");
  }
}

// A prompt that itself ends in column 80 works the same way: the cursor
// waits in its pending wrap, and the first character typed goes to the next row.
TEST_F(ConsoleTest, APromptEndingInColumn80LeavesTheCursorInThePendingWrap) {
  // 78 dots and two more characters make exactly 80, so the prompt fills its row from column 1.
  const std::string prompt = std::string(78, '.') + ": ";
  console_.move_cursor(5, 1);
  EXPECT_THROW(console_.read_amount(prompt), Shutdown);
  EXPECT_EQ(backend_.screen().cursor_row(), 5);
  EXPECT_EQ(backend_.screen().visible_cursor_column(), 80);
  EXPECT_EQ(row(6), "");

  console_.move_cursor(5, 1);
  backend_.type("7");
  EXPECT_THROW(console_.read_amount(prompt), Shutdown);
  EXPECT_EQ(row(6), "7");
  expect_cursor(6, 2);

  // Removes the 7 left in row 6 by the read before, which would otherwise spoil the check that
  // this row stays blank.
  console_.clear_screen();
  console_.move_cursor(5, 1);
  backend_.type_line("");  // too few items for a text and an amount
  backend_.type_line("a,1");
  console_.read_items(prompt, false, {ItemKind::text_item, ItemKind::amount_item});
  const std::string shown_prompt = std::string(78, '.') + ":";  // its last blank trimmed
  EXPECT_EQ(row(5), shown_prompt);
  // Enter ends the line from row 5, where the wrap is still pending, so row 6 is the usual blank
  // row above the message. Had the wrap been carried out first, everything below would stand one
  // row lower.
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), shown_prompt);
  EXPECT_EQ(row(9), "a,1");
}

TEST_F(ConsoleTest, CursorShowsTheModeWhileEditingAndHidesAfter) {
  console_.move_cursor(3, 1);
  backend_.type("12");
  EXPECT_THROW(console_.read_amount("N: "), Shutdown);
  EXPECT_EQ(backend_.screen().cursor_shape(), CursorShape::underline);
  EXPECT_EQ(backend_.screen().cursor_row(), 3);
  // The prompt takes columns 1 to 3 and the two digits 4 and 5, so the cursor waits in 6.
  EXPECT_EQ(backend_.screen().cursor_column(), 6);

  console_.move_cursor(4, 1);
  backend_.press(Key::scan(scan::insert));
  EXPECT_THROW(console_.read_amount("N: "), Shutdown);
  EXPECT_EQ(backend_.screen().cursor_shape(), CursorShape::block);

  backend_.type_line("1");
  console_.read_amount("N: ");
  // The cursor is hidden once the answer is taken; the backend is brought up to date before its
  // shape is checked.
  console_.present();
  EXPECT_EQ(backend_.screen().cursor_shape(), CursorShape::hidden);
}

TEST_F(ConsoleTest, RefusedKeysSoundTheBell) {
  // One character more than the line takes: the 256th is refused with a bell, and the Up key below
  // gives the second.
  backend_.type(std::string(256, '5'));
  backend_.press(Key::scan(scan::up));
  backend_.type("\r");
  console_.read_text("");
  EXPECT_EQ(backend_.bells(), 2u);
}

TEST_F(ConsoleTest, KeyPollGivesTextsAndNeverWaits) {
  EXPECT_EQ(console_.poll_key(), "");
  backend_.press(Key::scan(scan::up));
  backend_.type("a");
  // An extended key gives two characters, a zero and its scan code, here 72 or 'H'. The length has
  // to be passed, because a string built from the literal alone would end at the zero.
  EXPECT_EQ(console_.poll_key(), std::string("\0H", 2));
  EXPECT_EQ(console_.poll_key(), "a");
  EXPECT_EQ(console_.poll_key(), "");
}

TEST(Key, ALetterKeyIsItsCharacterInEitherCase) {
  EXPECT_TRUE(Key::character('Y').is_letter('Y'));
  EXPECT_TRUE(Key::character('y').is_letter('Y'));
  EXPECT_TRUE(Key::character('n').is_letter('n'));
  EXPECT_TRUE(Key::character('N').is_letter('n'));
  EXPECT_FALSE(Key::character('N').is_letter('Y'));
  EXPECT_FALSE(Key::character('\r').is_letter('Y'));
  EXPECT_FALSE(Key::scan('Y').is_letter('Y')) << "an extended key with the letter's code";
  EXPECT_FALSE(Key::scan('y').is_letter('Y'));
}

TEST_F(ConsoleTest, BreakWhileTypingEndsTheProgramWithItsReport) {
  console_.move_cursor(20, 32);
  backend_.type("12");
  backend_.press(Key::character(chr::ctrl_c));
  backend_.type("q");  // the key that ends the report
  bool ended = false;
  // run_program catches the break itself and returns 0; the flag set after the read shows that the
  // rest of the body was skipped.
  const int status = run_program(console_, [&] {
    console_.read_amount("Enter selection:");
    ended = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(ended);
  EXPECT_EQ(row(20, 32), "Enter selection:12*Break*");
  EXPECT_EQ(row(21), "Hit any key to return to system");
  EXPECT_EQ(backend_.keys_left(), 0u);
  // Asks only that the report paused at all, not for how long.
  EXPECT_GT(backend_.paused().count(), 0);
}

TEST_F(ConsoleTest, KeysTypedBeforeTheReportDoNotEndIt) {
  backend_.press(Key::character(chr::ctrl_c));
  backend_.type("xyz");  // typed ahead: thrown away, so the report waits for a new key
  run_program(console_, [&] { console_.read_text(""); });
  EXPECT_EQ(row(2), "Hit any key to return to system");
  EXPECT_EQ(backend_.keys_left(), 0u);
}

TEST_F(ConsoleTest, UnhandledErrorEndsWithTheFatalReport) {
  console_.move_cursor(3, 1);
  backend_.type("k");
  run_program(console_, [] { throw Error(error::device_io_error); });
  // The comparison stops before the line number, and the next one looks for the text between
  // number and address, so neither value is fixed by the test. The module name is the one the
  // console was constructed with.
  EXPECT_EQ(row(4).substr(0, 22), "Device I/O error in li");
  EXPECT_NE(row(4).find(" of module brevant  at address "), std::string::npos);
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "Hit any key to return to system");
}

TEST_F(ConsoleTest, WithoutATerminalTheReportWaitsForNothing) {
  backend_.set_interactive(false);
  backend_.press(Key::character(chr::ctrl_c));
  run_program(console_, [&] { console_.read_text(""); });
  EXPECT_EQ(row(1), "*Break*");
  EXPECT_EQ(row(2), "");
}

TEST_F(ConsoleTest, EndProgramBlanksRow25AndShowsTheCursor) {
  console_.set_colors(7, 4);
  console_.move_cursor(25, 1);
  console_.print_text("status");
  console_.move_cursor(1, 1);
  console_.print_text("kept");
  EXPECT_EQ(run_program(console_, [&] { console_.end_program(); }), 0);
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(row(1), "kept");
  // Any visible shape will do; what matters is that the user gets a cursor back.
  EXPECT_NE(backend_.screen().cursor_shape(), CursorShape::hidden);
}

// With a file of saved answers: a question starts with its saved answer in
// the line, which every editing key works on as on a typed line.
class SavedAnswersTest : public ConsoleTest {
 protected:
  void SetUp() override {
    std::string name = (std::filesystem::temp_directory_path() / "console.XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique ending, so it needs the string's
    // writable buffer, and the folder's name can be taken only after the call.
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    folder_ = name;
    file_ = (folder_ / "answers.txt").string();
    // What the file held at the start; a save merges into what it holds then.
    std::ofstream(file_) << "[Assumptions] \"Sales: $\" 1500\n"
                            "[Assumptions] \"Rate: \" abc\n"
                            "[Assumptions] \"READY? \" go\n";
    // The offered answers are handed over here and not taken from the file just written, so the
    // two lists have to be kept in agreement.
    console_.remember_answers_in(file_, {{"Assumptions", "Sales: $", {"1500"}},
                                         {"Assumptions", "Rate: ", {"abc"}},
                                         {"Assumptions", "READY? ", {"go"}}});
    // Saved answers belong to a step, and the three above are listed under this one. The tests
    // that build their own console start no step and list theirs under an empty name.
    console_.begin_step("Assumptions");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string file_text() const {
    std::ifstream in(file_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::string file_;
};

TEST_F(SavedAnswersTest, TheSavedAnswerStandsInTheLineWithTheCursorAtItsEnd) {
  MemoryBackend waiting;
  Console asked(waiting, "castrane");
  asked.remember_answers_in(file_, {{"", "Sales: $", {"1500"}}});
  asked.move_cursor(5, 10);
  run_program(asked, [&] { asked.read_amount("Sales: $"); });  // no key: the wait ends the run
  EXPECT_EQ(test_support::trimmed_row(waiting.screen(), 5, 10), "Sales: $1500");
  EXPECT_EQ(waiting.screen().cursor_row(), 5);
  // From column 10 the prompt takes 10 to 17 and the answer 18 to 21, which puts the cursor in 22.
  EXPECT_EQ(waiting.screen().cursor_column(), 22) << "after the saved answer";
}

TEST_F(SavedAnswersTest, EditingKeysWorkOnTheSavedAnswerAsOnATypedOne) {
  // The first key decides: a character typed at once replaces the whole offer, so 5 gives 5, while
  // a key that moves the cursor first turns it into ordinary text, so End and 5 give 15005. Enter
  // is not listed because the loop adds it to each row.
  const struct {
    const char* name;
    std::vector<Key> keys;
    Amount value;
    const char* shown;
  } rows[] = {
      {"ENTER keeps it", {}, 1500, "Sales: $1500"},
      {"Esc clears it", {Key::character(chr::escape), Key::character('7')}, 7, "Sales: $7"},
      {"Ctrl+U clears it", {Key::character(chr::ctrl('U')), Key::character('7')}, 7, "Sales: $7"},
      {"a key typed ahead replaces it", {Key::character('5')}, 5, "Sales: $5"},
      {"keys typed ahead replace it",
       {Key::character('2'), Key::character('5'), Key::character('0')},
       250,
       "Sales: $250"},
      {"Left, then overwrite in place",
       {Key::scan(scan::left), Key::character('9')},
       1509,
       "Sales: $1509"},
      {"End, then typed on", {Key::scan(scan::end), Key::character('5')}, 15005, "Sales: $15005"},
      {"Backspace", {Key::character(chr::backspace)}, 150, "Sales: $150"},
      {"Home then overwrite", {Key::scan(scan::home), Key::character('2')}, 2500, "Sales: $2500"},
      {"Home, Ins, insert",
       {Key::scan(scan::home), Key::scan(scan::insert), Key::character('9')},
       91500,
       "Sales: $91500"},
      {"Home, Del: the tail is blanked",
       {Key::scan(scan::home), Key::scan(scan::del)},
       500,
       "Sales: $500"},
      {"Home, Ctrl+End", {Key::scan(scan::home), Key::scan(scan::ctrl_end)}, 0, "Sales: $"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new backend and console for each row, so that neither the insert mode nor an answer
    // accepted before carries over.
    MemoryBackend keys;
    Console asked(keys, "castrane");
    asked.remember_answers_in(file_, {{"", "Sales: $", {"1500"}}});
    asked.move_cursor(5, 10);
    for (const Key key : r.keys) keys.press(key);
    keys.type("\r");
    EXPECT_EQ(asked.read_amount("Sales: $"), r.value);
    asked.present();
    EXPECT_EQ(test_support::trimmed_row(keys.screen(), 5, 10), r.shown);
  }
}

// The offered answer shows in reverse video of the question's colours until
// a key types over it or moves into it; the prompt keeps its colours, and an
// answer kept with ENTER stands in them too.
TEST_F(SavedAnswersTest, TheSavedAnswerShowsSelectedInReverseVideo) {
  const Attribute asked_in{14, 1, false};  // yellow on blue
  const Attribute selected{1, 6, false};   // blue on brown: a background has no bright colours
  const struct {
    const char* name;
    std::vector<Key> keys;
    const char* shown;
    bool selected;
  } rows[] = {
      {"offered", {}, "Sales: $1500", true},
      {"a key that does nothing", {Key::scan(scan::f1)}, "Sales: $1500", true},
      {"a refused key", {Key::scan(scan::up)}, "Sales: $1500", true},
      {"typed over", {Key::character('2')}, "Sales: $2", false},
      {"moved into", {Key::scan(scan::left)}, "Sales: $1500", false},
      {"kept with ENTER", {Key::character(chr::enter)}, "Sales: $1500", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    MemoryBackend keys;
    Console asked(keys, "castrane");
    asked.remember_answers_in(file_, {{"", "Sales: $", {"1500"}}});
    asked.set_colors(14, 1);
    asked.clear_screen();
    asked.move_cursor(5, 10);
    for (const Key key : r.keys) keys.press(key);
    // Except in the row with ENTER the answer is not finished, so the screen shows the line as the
    // last key left it.
    run_program(asked, [&] { asked.read_amount("Sales: $"); });  // out of keys: the run ends
    const Screen& screen = keys.screen();
    EXPECT_EQ(test_support::trimmed_row(screen, 5, 10), r.shown);
    EXPECT_EQ(screen.cell(5, 17).attribute, asked_in) << "the prompt's $";
    // The prompt's eight characters end in column 17, so a shown text of 12 characters ends in 21
    // and one of 9 in 18.
    const int end = 17 + static_cast<int>(std::string_view(r.shown).size()) - 8;
    for (int column = 18; column <= end; ++column) {
      SCOPED_TRACE(column);
      EXPECT_EQ(screen.cell(5, column).attribute, r.selected ? selected : asked_in);
    }
    EXPECT_EQ(screen.cell(5, 22).attribute, asked_in) << "after the answer";
    if (std::string_view(r.shown).size() < 12) {
      // Column 19 held the 5 of the offered 1500 in reverse video; typing 2 over the offer must
      // remove both the character and the reversed colours.
      EXPECT_EQ(screen.cell(5, 19), (Cell{' ', asked_in})) << "what is left over is blanked";
    }
  }
}

TEST_F(SavedAnswersTest, ARefusedAnswerIsAskedAgainOnAnEmptyLine) {
  console_.move_cursor(5, 10);
  // The first Enter accepts the offered "abc", which is not a number; the 5 and the second Enter
  // answer the repeated question.
  backend_.type("\r5\r");
  EXPECT_EQ(console_.read_amount("Rate: "), 5);
  EXPECT_EQ(row(5, 10), "Rate: abc");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), "Rate: 5");
}

TEST_F(SavedAnswersTest, TheLinesAcceptedAreSavedAtTheEndOfTheAnalysisNotTheRecoverysGoAhead) {
  // The trap answers retry, so the statement's body runs a second time; this flag lets that second
  // run succeed instead of failing forever.
  bool failed_once = false;
  console_.arm_error_trap([&](const Error&) {
    // With its question mark the prompt reads "READY? ", the same as a saved question of this
    // step. That makes it a real check that the trap's questions are kept apart from the saved
    // answers.
    console_.read_text("READY", true);  // the recovery's message: no saved answer offered
    return TrapAnswer::retry;
  });
  backend_.type("\r");  // the go-ahead, on an empty line
  // Two literals, because a hex escape takes in as many hex digits as follow: written as one, the
  // 4 and the 2 would become part of the escape.
  backend_.type(
      "\x1b"
      "42\r");  // the answer, edited
  console_.statement(1, [&] {
    if (!failed_once) {
      failed_once = true;
      throw Error(error::device_timeout);
    }
  });
  EXPECT_EQ(row(1), "READY?");
  EXPECT_EQ(console_.read_amount("Sales: $"), 42);
  EXPECT_EQ(console_.end_analysis(), std::nullopt);
  const std::string text = file_text();
  EXPECT_NE(text.find("[Assumptions] \"Sales: $\" 42\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Assumptions] \"Rate: \" abc\n"), std::string::npos) << "not asked: kept";
  EXPECT_NE(text.find("[Assumptions] \"READY? \" go\n"), std::string::npos)
      << "the go-ahead is no answer";

  // Without its folder the file can't be written, which makes the next save fail with the system's
  // message.
  std::filesystem::remove_all(folder_);
  backend_.type(
      "\x1b"
      "43\r");
  EXPECT_EQ(console_.read_amount("Sales: $"), 43);
  EXPECT_EQ(console_.end_analysis(), "No such file or directory");
  std::filesystem::create_directory(folder_);
  EXPECT_EQ(console_.end_analysis(), std::nullopt) << "a retry writes what is still held";
  EXPECT_NE(file_text().find("\"Sales: $\" 43\n"), std::string::npos);
}

TEST_F(ConsoleTest, WithoutAFileOfAnswersNothingIsOfferedOrWritten) {
  console_.begin_step("Assumptions");
  backend_.type_line("1500");
  console_.read_amount("Sales: $");
  // An empty result means that no failure occurred, not that something was written: here there is
  // no file at all.
  EXPECT_EQ(console_.end_analysis(), std::nullopt);
  console_.clear_screen();
  console_.move_cursor(5, 10);
  backend_.type_line("");
  // An empty line counts as 0, so the 1500 typed before has not been offered again.
  EXPECT_EQ(console_.read_amount("Sales: $"), 0);
  EXPECT_EQ(row(5, 10), "Sales: $");
}

}  // namespace
}  // namespace console
