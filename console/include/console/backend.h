// What the console needs from a terminal: present a finished screen, hand over
// keys (without waiting, or by sleeping until one may be there) and pause.
// Implementations: NcursesBackend (the real terminal), PlainBackend (the same
// screens as lines of text) and MemoryBackend (tests).
#pragma once

#include "console/export.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/shutdown.h"

namespace console {

class Screen;

class CONSOLE_EXPORT Backend {
 public:
  virtual ~Backend() = default;

  // Shows the screen: cells, cursor place and shape, and any bells rung since
  // the last present.
  virtual void present(const Screen& screen) = 0;
  // The next key typed, or nothing when none is waiting. Never waits.
  virtual std::optional<Key> poll_key() = 0;
  // Sleeps until a key may be waiting (woken by input, a resize or a signal).
  virtual void wait_for_input() = 0;
  // Sleeps for the duration; keys typed meanwhile stay waiting.
  virtual void pause(std::chrono::milliseconds duration) = 0;
  // Throws away every key typed so far.
  virtual void discard_keys() = 0;
  // False when input or output is not a terminal.
  virtual bool interactive() const = 0;
  // A line input begins: its prompt goes at the cursor, and its line starts
  // with `offered` typed (a saved answer, empty for none), the edit cursor at
  // its end. A backend that shows the screen has nothing to do with it; one
  // that reads whole lines has to tell the offered answer from the prompt.
  virtual void begin_line_input(std::string_view offered) { static_cast<void>(offered); }
};

}  // namespace console
