// The screens as lines: a row's text without its frame, which rows a wait
// prints and where the blank lines go, and what a one-key question's empty
// line stands for.
#include "plain_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

// One row of a sparse screen. The row number counts from 1, as on the screen, and the text must
// not be null because it is assigned to a std::string.
struct Line {
  int row;
  const char* text;
};

// Builds the full set of rows that at_wait takes from the few a case names. Rows not named stay
// empty strings, which at_wait reads as blank. Row numbers must lie within 1 to 25, since row - 1
// is used as an index without a check.
PlainTranscript::Rows rows_of(const std::vector<Line>& lines) {
  PlainTranscript::Rows rows;
  for (const Line& line : lines) rows[static_cast<std::size_t>(line.row - 1)] = line.text;
  return rows;
}

// Puts the text on the screen one byte per cell from the given position. The bytes are code page
// 437 codes, not UTF-8, so "\x82" is one accented letter.
void write(Screen& screen, int row, int column, std::string_view text) {
  screen.move_cursor(row, column);
  for (const char c : text) screen.write_char(static_cast<std::uint8_t>(c));
}

// A frame glyph becomes a blank instead of vanishing, so the text beside it keeps its column, and
// only blanks at the end of a row are cut.
TEST(PlainText, ARowKeepsItsTextAndColumnsWithoutItsFrame) {
  Screen screen;
  // ╔═╗ ║ text ║ ╚═╝ as the boxes draw them, a shade, and an accented letter.
  write(screen, 1, 3, "\xC9\xCD\xCD\xBB");
  // The literal is in two pieces because a hex escape takes every hex digit after it: in one
  // piece, the a and b would become part of \xBA.
  write(screen, 2, 3,
        "\xBA"
        "ab\xBA");
  // Three shades and a space give the four leading blanks expected below. The full block at the
  // end becomes a blank too and is cut with the space before it.
  write(screen, 3, 1, "\xB0\xB1\xB2 caf\x82 \xDB");
  write(screen, 4, 5, "x   ");
  // With nothing but frame on the row, no character other than a blank is found, and the cut then
  // starts at position 0 and leaves an empty string.
  EXPECT_EQ(plain_row(screen, 1), "");
  EXPECT_EQ(plain_row(screen, 2), "   ab");
  EXPECT_EQ(plain_row(screen, 3), "    caf\u00e9");
  EXPECT_EQ(plain_row(screen, 4), "    x");
  EXPECT_EQ(plain_row(screen, 5), "");
}

// One wait after another: what the second prints, given what the first did
// and the answer the reader saw typed after the first question.
TEST(PlainText, AWaitPrintsWhatChangedOnceInReadingOrderWithTheQuestionLast) {
  struct Wait {
    std::vector<Line> rows;
    PlainPrompt prompt;
    // Zero unless a case sets it, so most cases describe a screen that did not move.
    unsigned long scrolls = 0;
  };
  struct Case {
    const char* name;
    // Without a value, the wait under test is the transcript's first, where no blank line may open
    // the output.
    std::optional<Wait> before;
    std::optional<Line> typed;  // seen after the first question
    Wait now;
    const char* printed;
  };
  // The scroll case, traced: two scrolls take the known rows 22 and 23 to 20 and 21, and the row
  // printed last from 23 to 21. Rows 20 and 21 then match and stay silent. Row 23 is new, not next
  // to 21 and has blank row 22 above it, so a blank line precedes it; the question on row 24
  // follows directly.
  const Case cases[] = {
      {"the first screen: its rows, one blank line for a run of blank rows, the question "
       "without a line end",
       std::nullopt,
       std::nullopt,
       {{{5, "Title"}, {6, "Subtitle"}, {9, "Size:"}}, {9, "Size:"}},
       "Title\nSubtitle\n\nSize:"},
      {"a row seen and unchanged is not printed again, the next question follows its answer",
       Wait{{{3, "Heading"}, {5, "Size:"}}, {5, "Size:"}},
       Line{5, "Size: 12"},
       {{{3, "Heading"}, {5, "Size: 12"}, {6, "Rate:"}}, {6, "Rate:"}},
       "Rate:"},
      {"a row that changed is printed again whole",
       Wait{{{3, "Total: 10"}, {5, "More:"}}, {5, "More:"}},
       Line{5, "More: 5"},
       {{{3, "Total: 15"}, {5, "More: 5"}, {7, "Again Y/N"}}, {7, "Again Y/N "}},
       "\nTotal: 15\n\nAgain Y/N "},
      {"a refused answer: its message apart, the question again right below",
       Wait{{{5, "Size:"}}, {5, "Size:"}},
       Line{5, "Size: abc"},
       {{{5, "Size: abc"}, {7, "Redo from start"}, {8, "Size:"}}, {8, "Size:"}},
       "\nRedo from start\nSize:"},
      {"a question asked again on its own row, the old answer wiped, follows at once",
       Wait{{{12, "Amount # 1 ?"}}, {12, "Amount # 1 ?"}},
       Line{12, "Amount # 1 ? 2000"},
       {{{12, "Amount # 2 ?"}}, {12, "Amount # 2 ?"}},
       "Amount # 2 ?"},
      {"a row that turned blank prints nothing",
       Wait{{{2, "Notice"}, {4, "Go on:"}}, {4, "Go on:"}},
       Line{4, "Go on: 1"},
       {{{6, "Next:"}}, {6, "Next:"}},
       "\nNext:"},
      {"a changed row below the question comes before it",
       Wait{{{7, "Count:"}}, {7, "Count:"}},
       Line{7, "Count: 60"},
       {{{7, "Count:"}, {8, "At most 50."}}, {7, "Count:"}},
       "At most 50.\nCount:"},
      {"a new screen from row 1 stands apart from the answer before it",
       Wait{{{20, "Choice:"}}, {20, "Choice:"}},
       Line{20, "Choice: 1"},
       {{{1, "Report"}, {2, "line"}, {22, "Press ENTER"}}, {22, "Press ENTER "}},
       "\nReport\nline\n\nPress ENTER "},
      {"rows that moved up with a scroll are known at their new place",
       Wait{{{22, "Heading"}, {23, "Size:"}}, {23, "Size:"}},
       Line{23, "Size: abc"},
       {{{20, "Heading"}, {21, "Size: abc"}, {23, "Redo from start"}, {24, "Size:"}},
        {24, "Size:"},
        2},
       "\nRedo from start\nSize:"},
      {"a key the program did not take: the question again on a line of its own",
       Wait{{{21, "Do you want a printed analysis Y/N"}},
            {21, "Do you want a printed analysis Y/N "}},
       std::nullopt,
       {{{21, "Do you want a printed analysis Y/N"}}, {21, "Do you want a printed analysis Y/N "}},
       "Do you want a printed analysis Y/N "},
      {"at the end, without a question, each changed row ends its line",
       Wait{{{5, "Size:"}}, {5, "Size:"}},
       Line{5, "Size: 1e39"},
       {{{5, "Size: 1e39"}, {7, "Overflow in line 20"}}, {}},
       "\nOverflow in line 20\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A transcript remembers rows from wait to wait, so each case needs its own.
    PlainTranscript transcript;
    if (c.before) {
      // The text returned here is dropped: this call only sets what the reader already knows.
      transcript.at_wait(rows_of(c.before->rows), c.before->prompt, c.before->scrolls);
      // This must follow at_wait, which records the question's row as it stands on the screen and
      // would overwrite the typed answer.
      if (c.typed) transcript.seen(c.typed->row, c.typed->text);
    }
    EXPECT_EQ(transcript.at_wait(rows_of(c.now.rows), c.now.prompt, c.now.scrolls), c.printed);
  }
}

// Only single letters in brackets are named after the question. "Y/N" has no brackets and yields
// no keys, while "[S]creen or [P]rinter" yields S and P, joined as "(S/P)". The space bar is found
// in either spelling and whatever the case; otherwise an empty line means ENTER.
TEST(PlainText, AKeyQuestionsEmptyLineAndTheKeysItNamesFromItsText) {
  const struct {
    const char* question;
    Key empty_line;
    const char* keys;
  } rows[] = {
      {"   Press SpaceBar to continue", Key::character(chr::space), ""},
      {"Press the space bar", Key::character(chr::space), ""},
      {"Press ENTER to continue", Key::character(chr::enter), ""},
      {"Another Analysis Y/N:", Key::character(chr::enter), ""},
      {"Send output to [S]creen or [P]rinter", Key::character(chr::enter), "(S/P)"},
      {"Hit any key to return to system", Key::character(chr::enter), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.question);
    const KeyQuestion question = key_question(row.question);
    EXPECT_EQ(question.empty_line, row.empty_line);
    EXPECT_EQ(question.keys, row.keys);
  }
}

}  // namespace
}  // namespace console
