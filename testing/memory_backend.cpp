// Scripted keys in, the last presented screen out.
#include "testing/memory_backend.h"

namespace console {

void MemoryBackend::type(std::string_view text) {
  // The cast keeps bytes above 127 as codes 128 to 255 where char is signed.
  for (const char c : text) keys_.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

void MemoryBackend::press(Key key) {
  keys_.push_back(key);
}

void MemoryBackend::type_line(std::string_view line) {
  type(line);
  type("\r");
}

std::string MemoryBackend::picture() const {
  std::string text;
  for (int row = 1; row <= Screen::rows; ++row) {
    std::string line = screen_.row_text(row);
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

void MemoryBackend::present(const Screen& screen) {
  // Only a rise is added: totals of 2, then 5, add 3, while a lower total just resets the
  // baseline.
  if (screen.bells() > screen_bells_seen_) bells_ += screen.bells() - screen_bells_seen_;
  screen_bells_seen_ = screen.bells();
  screen_ = screen;
  ++presents_;
}

std::optional<Key> MemoryBackend::poll_key() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void MemoryBackend::wait_for_input() {
  // With the script used up, throwing ends a wait that no key would end.
  if (keys_.empty()) throw Shutdown();
}

void MemoryBackend::pause(std::chrono::milliseconds duration) {
  paused_ += duration;
}

}  // namespace console
