// The title screen: its frame, the revealed lines, and the wait for the space bar.
#include "frame/title_screen.h"

#include <gtest/gtest.h>

#include "testing/memory_backend.h"

namespace frame {
namespace {

using console::Key;

// The fixture runs the whole title screen on an in-memory screen. The keys must be queued before
// show is called, since it returns only when a space has been read. The title has 28 characters
// and the version 16, both even as the reveal requires.
class TitleScreenTest : public ::testing::Test {
 protected:
  void show() { show_title_screen(console_, castrane_title, "   Version 1.2  "); }
  std::string row(int r) { return backend_.screen().row_text(r); }

  static constexpr std::string_view castrane_title = "          CASTRANE          ";
  console::MemoryBackend backend_;
  console::Console console_{backend_, "castrane"};
};

TEST_F(TitleScreenTest, DrawsTheFrameAndTheLinesInYellowOnRed) {
  backend_.type(" ");
  show();
  const std::string blank(80, ' ');
  // The edges are in columns 12 and 67, with 54 blanks between them and 13 after, 80 in all.
  const std::string inside =
      std::string(11, ' ') + "\xba" + std::string(54, ' ') + "\xba" + std::string(13, ' ');
  EXPECT_EQ(row(5), std::string(11, ' ') + "\xc9" + std::string(54, '\xcd') + "\xbb" +
                        std::string(13, ' '));
  EXPECT_EQ(row(19), std::string(11, ' ') + "\xc8" + std::string(54, '\xcd') + "\xbc" +
                         std::string(13, ' '));
  for (int r = 6; r <= 18; ++r) {
    // These two rows hold the title and the version, which are checked below.
    if (r == 11 || r == 13) continue;
    EXPECT_EQ(row(r), inside) << "row " << r;
  }
  // Half of 28 is 14, so the last step starts in column 40 - 14 = 26, index 25. In the same way
  // the version starts in column 32 and the prompt in column 24.
  EXPECT_EQ(row(11).substr(25, 28), castrane_title);
  EXPECT_EQ(row(11).substr(35, 8), "CASTRANE");
  EXPECT_EQ(row(13).substr(31, 16), "   Version 1.2  ");
  EXPECT_EQ(row(22).substr(23, 32), "   Press SpaceBar to continue   ");
  for (const int r : {1, 4, 20, 21, 23, 24, 25}) EXPECT_EQ(row(r), blank) << "row " << r;
  for (const int r : {1, 11, 22, 25}) {
    for (int c = 1; c <= 80; ++c) {
      const auto attribute = backend_.screen().cell(r, c).attribute;
      ASSERT_EQ(attribute, (console::Attribute{14, 4, false})) << r << "," << c;
    }
  }
  // The prompt on row 22 ends its line, and waiting for the key leaves the cursor where that put
  // it.
  EXPECT_EQ(console_.screen().cursor_row(), 23);
  EXPECT_EQ(console_.screen().cursor_column(), 1);
}

TEST_F(TitleScreenTest, RevealsEachLineFromTheMiddleOutAtAFixedPace) {
  // Each revealed line shows one pause per step: 14 + 8 + 16 for castrane.
  backend_.type(" ");
  show();
  // One step for each pair of characters makes 38 steps, or 950 milliseconds.
  EXPECT_EQ(backend_.paused(), std::chrono::milliseconds(25 * (14 + 8 + 16)));
  // A lower bound: every step must be seen on the screen, while further presents do no harm.
  EXPECT_GE(backend_.presents(), 14 + 8 + 16);
}

TEST_F(TitleScreenTest, OnlyTheSpaceBarLeavesAndTypedAheadKeysCount) {
  backend_.type("\rxY");
  backend_.press(Key::scan(console::scan::f1));
  backend_.press(Key::scan(console::scan::up));
  // The first blank ends the wait after five other keys were dropped. The 9 characters after it
  // stay queued, the second blank among them.
  backend_.type(" left over");
  show();
  EXPECT_EQ(backend_.keys_left(), 9u) << "the keys after the space stay for the next screen";

  console::MemoryBackend no_space;
  console::Console other(no_space, "castrane");
  // Without a space the wait never ends by itself: it reads all four keys, and the exhausted
  // script throws Shutdown out of the title screen.
  no_space.type("\rabc");
  EXPECT_THROW(show_title_screen(other, castrane_title, "   Version 1.2  "), console::Shutdown);
}

}  // namespace
}  // namespace frame
