// Reads what the terminal (or a pipe) sends, without waiting, and hands it to
// the key decoder; sleeps in the kernel until input may be there. Keys it
// cannot use (refused bytes) are counted for one bell. It is handed the
// descriptor it reads and polls, so any backend (or a test, with a pipe) can
// drive it. Not for the terminal's modes or for drawing: the session and the
// presenter do those; no curses.
#pragma once

#include <chrono>
#include <optional>

#include "console/key.h"
#include "key_decoder.h"

namespace console {

// Where keys come from: a descriptor open for reading, and whether it is a
// terminal (whose hang-up ends a sleep, and whose typed-ahead keys can be
// thrown away) or a pipe or a file.
struct KeySource {
  int descriptor = -1;
  bool terminal = false;
};

class InputReader {
 public:
  // The reader does not own the descriptor.
  InputReader(const KeyDecoderSetup& setup, KeySource source);

  // The next key decoded from what has come so far, reading more if need be
  // but never waiting. Sets refused when bytes were refused on the way (the
  // caller rings the bell once). Throws Shutdown once the input has ended and
  // every key before its end has been taken.
  std::optional<Key> poll(bool& refused);
  // Takes what has been decoded and drops it unseen (while the user cannot
  // see the screen, keys are not meant for it); says whether any was refused.
  bool drop_decoded();
  // Sleeps until input may be waiting, or an unfinished sequence's Esc delay
  // is over, or a signal comes. Returns at once when there is more to read.
  void wait();
  // Sleeps, leaving keys unread, until the time or a signal; false when the
  // time had already come. The terminal's hang-up ends it with Shutdown.
  bool sleep_until(KeyDecoder::Clock::time_point until);
  // Throws away every key typed so far.
  void discard();
  // Reads until the terminal has answered the questions it was asked (its
  // device attributes, asked last, have come), the time is up, the input
  // ends or a termination signal comes. Keys typed meanwhile stay decoded,
  // for the polls after it.
  void await_answers(KeyDecoder::Clock::time_point until);
  const TerminalAnswers& answers() const { return decoder_.answers(); }

 private:
  bool read_input();

  KeyDecoder decoder_;
  KeySource source_;
  bool more_waiting_ = false;  // the last poll stopped before it had read everything
  bool input_ended_ = false;
};

}  // namespace console
