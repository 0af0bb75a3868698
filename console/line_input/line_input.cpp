// Item splitting of typed lines and of stored lists.
#include "console/line_input.h"

#include "number_reading.h"

namespace console {
namespace {

// Carriage return is not a blank here, though read_number passes over it: "\r42" reads as an
// amount, while "42\r" is refused because the return is left over.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

void skip_blanks(std::string_view line, std::size_t& at) {
  while (at < line.size() && is_blank(line[at])) ++at;
}

// A text item from line[at]: quoted up to its closing quote (or the end), or
// unquoted up to the next comma with trailing spaces removed.
std::string read_text_item(std::string_view line, std::size_t& at) {
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    // An unclosed quote puts end at the line's size, so the text is all that follows the quote; a
    // lone quote gives an empty text.
    std::string text(line.substr(at + 1, end - at - 1));
    at = close == std::string_view::npos ? line.size() : close + 1;
    return text;
  }
  const std::size_t comma = line.find(',', at);
  const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
  std::string text(line.substr(at, end - at));
  // For text made only of spaces the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased. Tabs are kept.
  text.erase(text.find_last_not_of(' ') + 1);
  at = end;
  return text;
}

}  // namespace

SplitLine split_line(std::string_view line, std::span<const ItemKind> kinds) {
  SplitLine result;
  std::size_t at = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    skip_blanks(line, at);
    switch (kinds[i]) {
      case ItemKind::text_item:
        result.items.emplace_back(read_text_item(line, at));
        break;
      case ItemKind::amount_item: {
        // When no number begins here, value and length are both 0: ",5" yields 0 and then 5, while
        // "abc" leaves the position on 'a' and fails the check below.
        const NumberReading number = read_number(line, at);
        if (number.status == NumberReading::Status::overflow) {
          // Overflow returns before the rest of the line is looked at, so it wins over a malformed
          // tail.
          return SplitLine{SplitLine::Status::overflow, {}};
        }
        at += number.length;
        result.items.emplace_back(number.value);
        break;
      }
    }
    skip_blanks(line, at);
    const bool last = i + 1 == kinds.size();
    if (last) {
      if (at != line.size()) return SplitLine{};
    } else {
      if (at >= line.size() || line[at] != ',') return SplitLine{};
      ++at;
    }
  }
  result.status = SplitLine::Status::accepted;
  return result;
}

StoredItems::StoredItems(std::string_view list) {
  std::size_t at = 0;
  while (true) {
    while (at < list.size() && list[at] == ' ') ++at;
    // The item is stored before the end is tested, so an empty list holds one empty item, and a
    // trailing comma adds another.
    items_.push_back(read_text_item(list, at));
    while (at < list.size() && list[at] != ',') ++at;  // a malformed tail is passed over
    if (at >= list.size()) break;
    ++at;
  }
}

std::string_view StoredItems::item(std::size_t index) const {
  if (index >= items_.size()) return {};
  return items_[index];
}

std::string StoredItems::next_stored_item() {
  // The empty string past the end looks the same as a stored empty item; size() tells them apart.
  if (position_ >= items_.size()) return {};
  return items_[position_++];
}

}  // namespace console
