// The real terminal, through ncursesw: presents the screen model in code page
// 437 glyphs and the PC colours, decodes terminal keys into Keys, sleeps in the
// kernel while it waits, and restores the terminal on every way out.
#pragma once

#include "console/export.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "console/backend.h"

namespace console {

// The terminal cannot be driven: TERM is unset or unknown, or its type
// cannot place the cursor. The text says which, for the user.
class CONSOLE_EXPORT TerminalUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CONSOLE_EXPORT NcursesBackend final : public Backend {
 public:
  // Takes over the terminal: stdin and stdout, the user's locale and TERM.
  // Throws TerminalUnusable for a terminal it cannot drive and std::bad_alloc
  // when memory runs short, with the terminal's modes as they were.
  NcursesBackend();
  // Restores the terminal: modes, cursor and its shape, colours and the
  // screen it found.
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> poll_key() override;
  void wait_for_input() override;
  void pause(std::chrono::milliseconds duration) override;
  void discard_keys() override;
  bool interactive() const override;

 private:
  struct CONSOLE_NO_EXPORT State;
  std::unique_ptr<State> state_;
};

}  // namespace console
