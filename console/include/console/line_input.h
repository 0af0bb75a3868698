// Splitting a typed line into the items a question expects (texts and
// amounts), and StoredItems, a constant list of text items read in order or
// looked up by index. A line of the wrong form is refused as a whole.
#pragma once

#include "console/export.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/amount.h"

namespace console {

// The most characters a typed line holds, and so a saved answer.
inline constexpr std::size_t longest_line = 255;

enum class ItemKind { text_item, amount_item };

// One value of an accepted line: a text for a text_item, an amount for an amount_item.
using Item = std::variant<std::string, Amount>;

struct SplitLine {
  enum class Status {
    accepted,  // items holds one value per expected item
    refused,   // wrong form: "Redo from start"
    overflow,  // a number too large for an amount: "Overflow", then "Redo from start"
  };
  Status status = Status::refused;
  std::vector<Item> items;
};

CONSOLE_EXPORT SplitLine split_line(std::string_view line, std::span<const ItemKind> kinds);

class CONSOLE_EXPORT StoredItems {
 public:
  // The list as one stored text: comma-separated items, quotes keeping
  // commas and blanks inside an item.
  explicit StoredItems(std::string_view list);

  // The item at the read position, then the position moves on. Past the
  // last item it gives the empty text.
  std::string next_stored_item();
  void rewind_stored_items() { position_ = 0; }
  std::size_t size() const { return items_.size(); }
  // Item `index`, 0 the first, whatever the read position; the empty text
  // past the last item.
  std::string_view item(std::size_t index) const;

 private:
  std::vector<std::string> items_;
  std::size_t position_ = 0;
};

}  // namespace console
