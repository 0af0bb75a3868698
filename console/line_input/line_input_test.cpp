// Splitting typed lines into items, and stored item lists.
#include "console/line_input.h"

#include <gtest/gtest.h>

namespace console {
namespace {

using Status = SplitLine::Status;
constexpr ItemKind amount = ItemKind::amount_item;
constexpr ItemKind text = ItemKind::text_item;

TEST(SplitLine, LinesAreAcceptedOrRefusedWhole) {
  struct Case {
    const char* line;
    std::vector<ItemKind> kinds;
    Status status;
    std::vector<Item> items;
  };
  // The rows pair near misses with accepted forms. "12E" is 12 because an exponent letter without
  // digits counts as exponent 0, while "12X" leaves the X unread. "1 000" is one number, but the
  // comma in "1,000" ends the only item expected and the line is refused.
  const Case cases[] = {
      {"5", {amount}, Status::accepted, {Amount{5}}},
      {"", {amount}, Status::accepted, {Amount{0}}},
      {"", {text}, Status::accepted, {std::string()}},
      {"", {text, amount}, Status::refused, {}},
      {"Rent, 500", {text, amount}, Status::accepted, {std::string("Rent"), Amount{500}}},
      {"\"Smith, J.\",12.50",
       {text, amount},
       Status::accepted,
       {std::string("Smith, J."), Amount{12.5f}}},
      {"  Y  ", {text}, Status::accepted, {std::string("Y")}},
      {"\"  spaced  \"", {text}, Status::accepted, {std::string("  spaced  ")}},
      {"\"unclosed, text", {text}, Status::accepted, {std::string("unclosed, text")}},
      {"1 000", {amount}, Status::accepted, {Amount{1000}}},
      {"1,000", {amount}, Status::refused, {}},
      {"Y,N", {text}, Status::refused, {}},
      {"12abc", {amount}, Status::refused, {}},
      {"$100", {amount}, Status::refused, {}},
      {"abc", {amount}, Status::refused, {}},
      {"12X", {amount}, Status::refused, {}},
      {"12E", {amount}, Status::accepted, {Amount{12}}},
      {"12 ", {amount}, Status::accepted, {Amount{12}}},
      {"-.5", {amount}, Status::accepted, {Amount{-0.5f}}},
      {"2.5E3", {amount}, Status::accepted, {Amount{2500}}},
      {",5", {amount, amount}, Status::accepted, {Amount{0}, Amount{5}}},
      {"Rent", {text, amount}, Status::refused, {}},
      {"Rent,5,6", {text, amount}, Status::refused, {}},
      {"1e39", {amount}, Status::overflow, {}},
      {"Car,1e39", {text, amount}, Status::overflow, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SplitLine split = split_line(c.line, c.kinds);
    EXPECT_EQ(split.status, c.status);
    // Items are compared for accepted rows only; the empty lists in the other rows are
    // placeholders that nothing checks.
    if (c.status == Status::accepted) {
      EXPECT_EQ(split.items, c.items);
    }
  }
}

TEST(StoredItems, ItemsAreReadInOrderAndRewound) {
  // Four items: the space after "Rent:" is trimmed, the quotes keep both the commas and the
  // trailing space of the second item, "Food:" loses two spaces, and the closing pair of quotes is
  // an empty item of its own.
  StoredItems labels("Rent: , \"Cigarettes,Tobacco,Etc: \",Food:  ,\"\"");
  EXPECT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels.next_stored_item(), "Rent:");
  EXPECT_EQ(labels.next_stored_item(), "Cigarettes,Tobacco,Etc: ");
  EXPECT_EQ(labels.next_stored_item(), "Food:");
  // This empty string is the stored fourth item; the next call returns the same value because the
  // list is used up.
  EXPECT_EQ(labels.next_stored_item(), "");
  EXPECT_EQ(labels.next_stored_item(), "") << "past the end";
  labels.rewind_stored_items();
  EXPECT_EQ(labels.next_stored_item(), "Rent:");
}

TEST(StoredItems, AnItemIsLookedUpByIndexWithoutMovingTheReadPosition) {
  // Three items, so index 3 is the first one past the end.
  StoredItems labels("Rent: , \"Cigarettes,Tobacco,Etc: \",Food:  ");
  EXPECT_EQ(labels.item(1), "Cigarettes,Tobacco,Etc: ");
  EXPECT_EQ(labels.item(2), "Food:");
  EXPECT_EQ(labels.item(3), "") << "past the end";
  // Three lookups have gone before, yet the first sequential read still gives item 0. The lookup
  // of item 0 after it must not step the position back either, so the last read gives item 1.
  EXPECT_EQ(labels.next_stored_item(), "Rent:");
  EXPECT_EQ(labels.item(0), "Rent:");
  EXPECT_EQ(labels.next_stored_item(), "Cigarettes,Tobacco,Etc: ");
}

}  // namespace
}  // namespace console
