// A backend for tests: it keeps a copy of the last screen presented and hands
// out scripted keys. When the script runs out, a wait ends the program the way
// a closed input does, so a test can never hang on a missing key.
#pragma once

#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen.h"

namespace console {

class MemoryBackend final : public Backend {
 public:
  // Queues each character of the text as a character key; "\r" is Enter.
  void type(std::string_view text);
  void press(Key key);
  // Queues a line and Enter.
  void type_line(std::string_view line);

  const Screen& screen() const { return screen_; }
  // The 25 rows of the last presented screen, trailing blanks removed, one
  // per line: a picture that reads like the screen itself.
  std::string picture() const;
  int presents() const { return presents_; }
  unsigned long bells() const { return bells_; }
  std::chrono::milliseconds paused() const { return paused_; }
  std::size_t keys_left() const { return keys_.size(); }
  void set_interactive(bool interactive) { interactive_ = interactive; }

  void present(const Screen& screen) override;
  std::optional<Key> poll_key() override;
  void wait_for_input() override;
  void pause(std::chrono::milliseconds duration) override;
  void discard_keys() override { keys_.clear(); }
  bool interactive() const override { return interactive_; }

 private:
  std::deque<Key> keys_;
  Screen screen_;
  int presents_ = 0;
  unsigned long bells_ = 0;
  unsigned long screen_bells_seen_ = 0;
  std::chrono::milliseconds paused_{0};
  bool interactive_ = true;
};

}  // namespace console
