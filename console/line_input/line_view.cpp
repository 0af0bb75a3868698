// The typed line's cells and the edit cursor on the screen.
#include "line_view.h"

#include <algorithm>
#include <cstdint>

namespace console {
namespace {

// The background has only the eight base colours, so a bright foreground
// gives its base colour; blinking stays as it was.
Attribute reverse_video(Attribute attribute) {
  return Attribute{attribute.background, static_cast<std::uint8_t>(attribute.foreground & 7),
                   attribute.blink};
}

}  // namespace

LineView::LineView(Screen& screen) : screen_(screen) {
  // Row 25 never keeps a pending wrap: the first character would end the
  // line there, scrolling, so the line starts on row 24 at once.
  if (screen_.cursor_column() > Screen::columns && screen_.cursor_row() == Screen::rows)
    screen_.end_line();
  row_ = screen_.cursor_row();
  column_ = screen_.cursor_column();
}

void LineView::draw(const std::string& text, bool selected) {
  const Attribute colours = screen_.attribute();
  const Attribute typed = selected ? reverse_video(colours) : colours;
  const std::size_t cells = std::max(text.size(), drawn_);
  for (std::size_t i = 0; i < cells; ++i) {
    const Cell cell =
        i < text.size() ? Cell{static_cast<std::uint8_t>(text[i]), typed} : Cell{' ', colours};
    if (const auto place = locate(i)) screen_.put(place->row, place->column, cell);
  }
  drawn_ = text.size();
}

void LineView::place_cursor(std::size_t position, std::size_t length) {
  const std::size_t offset = static_cast<std::size_t>(column_ - 1) + position;
  if (position == length && offset > 0 && offset % Screen::columns == 0) {
    if (position == 0) {
      screen_.move_cursor(row_, Screen::columns + 1);
    } else if (const auto last = locate(position - 1)) {
      screen_.move_cursor(last->row, Screen::columns + 1);
    }
    return;
  }
  if (const auto place = locate(position)) screen_.move_cursor(place->row, place->column);
}

std::optional<LineView::Place> LineView::locate(std::size_t i) {
  const std::size_t offset = static_cast<std::size_t>(column_ - 1) + i;
  const int row_offset = static_cast<int>(offset / Screen::columns);
  const int column = static_cast<int>(offset % Screen::columns) + 1;
  if (row_ == Screen::rows) {
    if (row_offset > 0) return std::nullopt;
    return Place{row_, column};
  }
  while (row_ + row_offset > Screen::scroll_rows && row_ > 1) {
    screen_.scroll();
    --row_;
  }
  if (row_ + row_offset > Screen::scroll_rows) return std::nullopt;
  return Place{row_ + row_offset, column};
}

}  // namespace console
