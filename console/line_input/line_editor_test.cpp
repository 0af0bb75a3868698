// The keys of the line editor and what they do to the line.
#include "line_editor.h"

#include <gtest/gtest.h>

#include <vector>

namespace console {
namespace {

// Drives LineEditor one key at a time and compares the line, the position, insert mode or the
// selection with expected values. Small helpers turn typed text into a vector of keys and join
// such vectors, so a table row can spell out a whole session in one expression. The table tests
// build a fresh editor per row, feed it the keys and look at its state afterwards, so no row
// depends on another. Nothing here draws on a screen: what is tested is the outcome of handle()
// and the state behind its accessors.
Key ch(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}

// Gives one key per byte, in order. A std::string converts to the parameter too, which the limit
// tests use to type 248 or 250 characters at once.
std::vector<Key> keys(std::string_view typed) {
  std::vector<Key> all;
  for (const char c : typed) all.push_back(ch(c));
  return all;
}

// One row of the first table. The keys go to an empty editor, and the fields after them are the
// state expected once the last key has been handled, not after each key.
struct Case {
  const char* name;
  std::vector<Key> keys;
  std::string text;
  std::size_t position;
  // A row that leaves this out still checks something: insert mode must be off at the end. The row
  // that types X after Ins and Left relies on it.
  bool insert_mode = false;
};

// Takes the left side by value so it can be extended and handed back without touching the caller's
// vector. The result is a vector of its own, so a range-for may loop directly over a joined
// expression; a returned reference to the parameter would dangle there.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Most rows type a word and then apply the key under test. For example, in "abcdefghij" Home and
// Right lead to position 1, and Tab then writes 7 blanks over b to h to reach position 8, leaving
// "ij" in place. In "one two, three" the words start at 0, 4 and 9, which are the positions the
// word moves must stop at.
TEST(LineEditor, KeysChangeTheLineAsTheyShould) {
  const Key left = Key::scan(scan::left), right = Key::scan(scan::right);
  const Key home = Key::scan(scan::home), end = Key::scan(scan::end);
  const Key ins = Key::scan(scan::insert), del = Key::scan(scan::del);
  // A bare braced list cannot be an operand of +, so the rows write std::vector{home, ins} and let
  // the element type be deduced as Key.
  const Case cases[] = {
      {"typing", keys("12.5"), "12.5", 4},
      {"overwrite replaces", keys("abc") + std::vector{home} + keys("X"), "Xbc", 1},
      {"insert moves the rest right", keys("abc") + std::vector{home, ins} + keys("X"), "Xabc", 1,
       true},
      {"ctrl+r toggles insert too", keys("abc") + std::vector{home, ch(chr::ctrl('R'))} + keys("X"),
       "Xabc", 1, true},
      {"left switches insert off", keys("abc") + std::vector{ins, left} + keys("X"), "abX", 3},
      {"backspace keeps insert mode", keys("abc") + std::vector{ins, ch(8)}, "ab", 2, true},
      {"backspace deletes before the position", keys("abc") + std::vector{left, ch(8)}, "ac", 1},
      {"backspace at position 0 deletes the first character",
       keys("abc") + std::vector{home, ch(8)}, "bc", 0},
      {"del deletes at the position", keys("abc") + std::vector{home, del}, "bc", 0},
      {"del at the end does nothing", keys("abc") + std::vector{del}, "abc", 3},
      {"left at 0 does nothing", std::vector{left}, "", 0},
      {"right inside the line moves", keys("ab") + std::vector{home, right}, "ab", 1},
      {"right at the end appends a blank", keys("12") + std::vector{right}, "12 ", 3},
      {"ctrl+backslash is right", keys("12") + std::vector{ch(28)}, "12 ", 3},
      {"ctrl+] is left", keys("12") + std::vector{ch(29)}, "12", 1},
      {"home and ctrl+k", keys("abc") + std::vector{ch(chr::ctrl('K'))}, "abc", 0},
      {"end and ctrl+n", keys("abc") + std::vector{home, ch(chr::ctrl('N'))}, "abc", 3},
      {"end", keys("abc") + std::vector{home, end}, "abc", 3},
      {"ctrl+end deletes to the end",
       keys("abcdef") + std::vector{home, right, right, Key::scan(scan::ctrl_end)}, "ab", 2},
      {"ctrl+e deletes to the end", keys("abcdef") + std::vector{left, left, ch(chr::ctrl('E'))},
       "abcd", 4},
      {"esc clears the line", keys("abc") + std::vector{ch(27)}, "", 0},
      {"ctrl+u clears the line", keys("abc") + std::vector{ch(chr::ctrl('U'))}, "", 0},
      {"word left", keys("one two, three") + std::vector{Key::scan(scan::ctrl_left)},
       "one two, three", 9},
      {"word left twice skips punctuation",
       keys("one two, three") + std::vector{Key::scan(scan::ctrl_left), ch(chr::ctrl('B'))},
       "one two, three", 4},
      {"word right", keys("one two, three") + std::vector{home, Key::scan(scan::ctrl_right)},
       "one two, three", 4},
      {"word right past punctuation",
       keys("one two, three") + std::vector{home, ch(chr::ctrl('F')), ch(chr::ctrl('F'))},
       "one two, three", 9},
      {"tab types blanks to a multiple of 8", keys("abc") + std::vector{ch(9)}, "abc     ", 8},
      {"tab in overwrite mode overwrites", keys("abcdefghij") + std::vector{home, right, ch(9)},
       "a       ij", 8},
      {"ctrl letters that type their codes", std::vector{ch(chr::ctrl('A')), ch(chr::ctrl('Z'))},
       "\x01\x1a", 2},
      {"function keys and ctrl+j do nothing",
       keys("ab") + std::vector{Key::scan(scan::f1), Key::scan(scan::f12), ch(10)}, "ab", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor;
    // Checked for each key because no row contains Enter. The outcome is held to nothing more than
    // that; the comparisons after the loop judge the effect.
    for (const Key& key : c.keys) EXPECT_NE(editor.handle(key), LineEditor::Outcome::finished);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.position(), c.position);
    EXPECT_EQ(editor.insert_mode(), c.insert_mode);
  }
}

TEST(LineEditor, RefusedKeysRingTheBellAndChangeNothing) {
  const Key refused[] = {Key::scan(scan::up),
                         Key::scan(scan::down),
                         Key::scan(scan::page_up),
                         Key::scan(scan::page_down),
                         Key::scan(scan::ctrl_home),
                         Key::scan(scan::ctrl_page_down),
                         ch(chr::ctrl('G')),
                         ch(chr::ctrl('L')),
                         Key::scan(scan::alt_letter('x')),
                         Key::scan(scan::alt_digit('5'))};
  for (const Key& key : refused) {
    // These rows have no names, so the trace carries the key's code, cast to int to print as a
    // number.
    SCOPED_TRACE(static_cast<int>(key.code));
    LineEditor editor;
    // One character is typed first so that a refused key which cleared the line or moved the
    // position would show; on an empty line at position 0 several such changes would go unseen.
    editor.handle(ch('7'));
    EXPECT_EQ(editor.handle(key), LineEditor::Outcome::bell);
    EXPECT_EQ(editor.text(), "7");
    EXPECT_EQ(editor.position(), 1u);
  }
}

TEST(LineEditor, The256thCharacterIsRefusedWithTheBell) {
  LineEditor editor;
  // ASSERT stops the test at the first refused character, since the checks below make sense only
  // for a line of exactly 255.
  for (int i = 0; i < 255; ++i) ASSERT_EQ(editor.handle(ch('9')), LineEditor::Outcome::editing);
  EXPECT_EQ(editor.handle(ch('9')), LineEditor::Outcome::bell);
  EXPECT_EQ(editor.text().size(), 255u);
  // Overwriting inside a full line is still allowed; inserting is not.
  editor.handle(Key::scan(scan::home));
  // Home put the position at 0, so the 1 replaces a 9 and the length stays 255.
  EXPECT_EQ(editor.handle(ch('1')), LineEditor::Outcome::editing);
  editor.handle(Key::scan(scan::insert));
  // The position is now 1, inside the line, but inserting would make a 256th character, so the
  // room to overwrite does not help.
  EXPECT_EQ(editor.handle(ch('2')), LineEditor::Outcome::bell);
  EXPECT_EQ(editor.text()[0], '1');
}

// The console redraws nothing after a bell, so a Tab whose blanks would pass
// the limit must take none of them, not as many as fit.
TEST(LineEditor, TabThatWouldPassTheLimitIsRefusedWhole) {
  const Key home = Key::scan(scan::home), ins = Key::scan(scan::insert);
  const std::string full(250, 'x');
  const struct {
    const char* name;
    std::vector<Key> keys;
  } cases[] = {
      {"at the end", keys(full)},
      {"inserting inside the line", keys(full) + std::vector{home, ins}},
      {"overwriting up to the end", keys(full) + std::vector{Key::scan(scan::left)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor;
    for (const Key& key : c.keys) editor.handle(key);
    // Must be a copy: text() returns a reference to the editor's own string, and a reference kept
    // here would be compared with itself after the Tab.
    const std::string text = editor.text();
    const std::size_t position = editor.position();
    EXPECT_EQ(editor.handle(ch(chr::tab)), LineEditor::Outcome::bell);
    EXPECT_EQ(editor.text(), text);
    EXPECT_EQ(editor.position(), position);
  }
  // Blanks that all fit are typed, up to the last place.
  LineEditor editor;
  // Left moves from 248 to 247, so Tab has a single blank to type, over the last x, and stops at
  // 248.
  for (const Key& key : keys(std::string(248, 'x')) + std::vector{Key::scan(scan::left)})
    editor.handle(key);
  EXPECT_EQ(editor.handle(ch(chr::tab)), LineEditor::Outcome::editing);
  EXPECT_EQ(editor.text(), std::string(247, 'x') + " ");
  EXPECT_EQ(editor.position(), 248u);
}

// The moves, the deletions to the end or of the whole line and Enter leave
// insert mode before they act; the other editing keys keep it.
TEST(LineEditor, OnlyTheMovesAndWholeDeletionsLeaveInsertMode) {
  const struct {
    const char* name;
    Key key;
    bool leaves;
  } cases[] = {
      {"enter", ch(chr::enter), true},
      {"home", Key::scan(scan::home), true},
      {"ctrl+k", ch(chr::ctrl('K')), true},
      {"end", Key::scan(scan::end), true},
      {"ctrl+n", ch(chr::ctrl('N')), true},
      {"left", Key::scan(scan::left), true},
      {"ctrl+]", ch(29), true},
      {"right", Key::scan(scan::right), true},
      {"ctrl+backslash", ch(28), true},
      {"ctrl+left", Key::scan(scan::ctrl_left), true},
      {"ctrl+b", ch(chr::ctrl('B')), true},
      {"ctrl+right", Key::scan(scan::ctrl_right), true},
      {"ctrl+f", ch(chr::ctrl('F')), true},
      {"ctrl+end", Key::scan(scan::ctrl_end), true},
      {"ctrl+e", ch(chr::ctrl('E')), true},
      {"esc", ch(chr::escape), true},
      {"ctrl+u", ch(chr::ctrl('U')), true},
      {"backspace", ch(chr::backspace), false},
      {"del", Key::scan(scan::del), false},
      {"tab", ch(chr::tab), false},
      {"a typed letter", ch('x'), false},
      {"ctrl+a types its code", ch(chr::ctrl('A')), false},
      {"ctrl+j", ch(chr::ctrl('J')), false},
      {"f1", Key::scan(scan::f1), false},
      {"up rings the bell", Key::scan(scan::up), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor;
    // Left stands before Ins because it would itself switch insert mode off. It also leaves the
    // position at 6, inside the line, so that Right has a character to move over.
    for (const Key& key : keys("one two") + std::vector{Key::scan(scan::left)}) editor.handle(key);
    editor.handle(Key::scan(scan::insert));
    // Without this the rows that expect insert mode to be left would pass even if Ins had never
    // switched it on.
    ASSERT_TRUE(editor.insert_mode());
    // The outcome is not compared, as it differs by row: Enter finishes the line and Up rings the
    // bell. Only the mode afterwards matters here.
    editor.handle(c.key);
    EXPECT_EQ(editor.insert_mode(), !c.leaves);
  }
}

// An offered line (a saved answer) stands selected: a key that types replaces
// it whole, an editing key ends the selection and works on it in place, and
// a key that changes nothing leaves it selected.
TEST(LineEditor, AnOfferedLineIsReplacedByTypingAndEditedOnlyAfterAMove) {
  const Key left = Key::scan(scan::left), right = Key::scan(scan::right);
  const Key home = Key::scan(scan::home), end = Key::scan(scan::end);
  const Key ins = Key::scan(scan::insert), del = Key::scan(scan::del);
  // An offer of the greatest length. Typing 7 over it must succeed because the whole selection
  // goes first, whereas Right at its end would have to append a 256th character and is refused.
  const std::string full(255, '9');
  const struct {
    const char* name;
    std::string offered;
    std::vector<Key> keys;
    std::string text;
    std::size_t position;
    // Expected after the last key. It is false even where the text is unchanged, as after Enter or
    // Del at the end: it tells whether a key has acted on the offer, not whether the text differs.
    bool selected;
  } cases[] = {
      {"offered: selected, the position at its end", "1500", {}, "1500", 4, true},
      {"enter keeps it", "1500", {ch(chr::enter)}, "1500", 4, false},
      {"a typed digit replaces it", "1500", keys("2"), "2", 1, false},
      {"keys typed ahead replace it and go on", "1500", keys("250000"), "250000", 6, false},
      {"a typed ctrl letter replaces it", "1500", {ch(chr::ctrl('A'))}, "\x01", 1, false},
      {"tab types blanks in its place", "1500", {ch(chr::tab)}, "        ", 8, false},
      {"left, then typing overwrites", "1500", std::vector{left} + keys("9"), "1509", 4, false},
      {"ctrl+] is left", "1500", std::vector{ch(29)} + keys("9"), "1509", 4, false},
      {"left, right, then typing goes on", "1500", std::vector{left, right} + keys("9"), "15009", 5,
       false},
      {"right at its end appends a blank", "1500", {right}, "1500 ", 5, false},
      {"ctrl+backslash is right", "1500", {ch(28)}, "1500 ", 5, false},
      {"home, then typing overwrites", "1500", std::vector{home} + keys("2"), "2500", 1, false},
      {"ctrl+k is home", "1500", std::vector{ch(chr::ctrl('K'))} + keys("2"), "2500", 1, false},
      {"end, then typing goes on", "1500", std::vector{end} + keys("5"), "15005", 5, false},
      {"ctrl+n is end", "1500", std::vector{ch(chr::ctrl('N'))} + keys("5"), "15005", 5, false},
      {"backspace deletes its last character", "1500", {ch(chr::backspace)}, "150", 3, false},
      {"del at its end deletes nothing", "1500", {del}, "1500", 4, false},
      {"ins, then typing goes on", "1500", std::vector{ins} + keys("9"), "15009", 5, false},
      {"ctrl+r is ins", "1500", std::vector{ch(chr::ctrl('R'))} + keys("9"), "15009", 5, false},
      {"home, ins, then typing inserts", "1500", std::vector{home, ins} + keys("9"), "91500", 1,
       false},
      {"ctrl+left moves in by words", "one two",
       std::vector{Key::scan(scan::ctrl_left)} + keys("X"), "one Xwo", 5, false},
      {"ctrl+b is ctrl+left", "one two", std::vector{ch(chr::ctrl('B'))} + keys("X"), "one Xwo", 5,
       false},
      {"ctrl+right at its end", "one two", {Key::scan(scan::ctrl_right)}, "one two", 7, false},
      {"ctrl+f is ctrl+right", "one two", {ch(chr::ctrl('F'))}, "one two", 7, false},
      {"ctrl+end at its end", "1500", {Key::scan(scan::ctrl_end)}, "1500", 4, false},
      {"ctrl+e is ctrl+end", "1500", {ch(chr::ctrl('E'))}, "1500", 4, false},
      {"esc clears it", "1500", {ch(chr::escape)}, "", 0, false},
      {"esc, then typing", "1500", std::vector{ch(chr::escape)} + keys("7"), "7", 1, false},
      {"ctrl+u clears it", "1500", {ch(chr::ctrl('U'))}, "", 0, false},
      {"keys that do nothing", "1500", {Key::scan(scan::f1), ch(chr::ctrl('J'))}, "1500", 4, true},
      {"a refused key", "1500", {Key::scan(scan::up)}, "1500", 4, true},
      {"an empty offer is no selection", "", keys("5"), "5", 1, false},
      {"a full offer is replaced too", full, keys("7"), "7", 1, false},
      {"right at the end of a full offer is refused", full, {right}, full, 255, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor(c.offered);
    for (const Key& key : c.keys) editor.handle(key);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(editor.position(), c.position);
    EXPECT_EQ(editor.selected(), c.selected);
  }
}

TEST(LineEditor, EnterFinishesAndTheBreakKeysBreak) {
  LineEditor editor;
  // Switched on first so that the check after Enter can see it go off; a new editor starts with it
  // off.
  editor.handle(Key::scan(scan::insert));
  EXPECT_EQ(editor.handle(ch(13)), LineEditor::Outcome::finished);
  EXPECT_FALSE(editor.insert_mode());
  // Each break key gets a new editor, so neither is handled by one that has already finished its
  // line.
  EXPECT_EQ(LineEditor().handle(ch(chr::ctrl_c)), LineEditor::Outcome::broken);
  EXPECT_EQ(LineEditor().handle(Key::scan(scan::ctrl_break)), LineEditor::Outcome::broken);
}

}  // namespace
}  // namespace console
