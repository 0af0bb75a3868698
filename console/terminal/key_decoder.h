// Turns the bytes a terminal sends into Keys: characters in UTF-8 or in the
// locale's single-byte set, the terminal's key sequences, the terminal's
// answers to the program's questions taken aside, and every other escape
// sequence (control sequences, strings, mouse reports) consumed whole and
// refused. Pure: no curses and no I/O, and time is handed in, so tests
// never wait. Not for reading the terminal; the backend does that.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "console/key.h"

namespace console {

struct KeySequence {
  std::string bytes;
  Key key;
};

struct KeyDecoderSetup {
  // The key strings, in the order they are tried: the first of two equal
  // strings wins. Only strings that start with Esc count.
  std::vector<KeySequence> sequences;
  bool utf8 = true;
  // Outside UTF-8: the character (Unicode) of each byte 128-255 in the
  // locale's set, 0 for a byte that the set leaves undefined.
  std::array<char32_t, 128> high_bytes{};
  // From a terminal a line feed is Ctrl+J; from a pipe or a file it ends a
  // line, and the line feed of a CR LF pair is dropped.
  bool from_terminal = true;
  // From a terminal that sends its keypad Enter as a line feed, a line feed
  // is Enter (and Ctrl+J, which does nothing, cannot be told from it).
  bool line_feed_is_enter = false;
  // An Esc (or a sequence cut short) with no byte after it for this long is
  // taken as it stands.
  std::chrono::milliseconds escape_delay{25};
};

// What some bytes came to: a key, or bytes refused (a byte that is no
// character here, a sequence with no key), for which the bell sounds.
struct Decoded {
  bool refused = false;
  Key key;  // when not refused

  static constexpr Decoded of(Key k) { return Decoded{false, k}; }
  static constexpr Decoded refusal() { return Decoded{true, Key{}}; }
  friend constexpr bool operator==(const Decoded&, const Decoded&) = default;
};

// What the terminal answered to the questions asked of it at the start.
// Answers are taken whenever they come, and never ring the bell.
struct TerminalAnswers {
  // DECRQSS about DECSCUSR: the cursor's style (0-99) as the user has it.
  std::optional<int> cursor_style;
  // The primary device attributes, asked last: every answer before it is in.
  bool device_attributes = false;
};

class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;

  explicit KeyDecoder(const KeyDecoderSetup& setup);

  // Decodes bytes read at the time given. They continue a sequence left
  // unfinished by an earlier feed however long ago that was: bytes that were
  // there to read when the program looked belong to what came before them (a
  // busy or stopped program reads them late). Only idle() cuts a sequence short.
  void feed(std::span<const std::uint8_t> bytes, Clock::time_point now);
  void feed(std::string_view bytes, Clock::time_point now);
  // There was nothing to read at this time: an unfinished sequence is taken
  // as it stands once the delay since its last byte has passed.
  void idle(Clock::time_point now);
  // The input has ended: what is unfinished is taken as it stands.
  void finish();
  // Forgets everything decoded or half decoded.
  void reset();

  // The next thing decoded, in the order of the bytes.
  std::optional<Decoded> next();
  bool has_output() const { return !output_.empty(); }
  const TerminalAnswers& answers() const { return answers_; }
  // When idle() will take the unfinished sequence, if there is one.
  std::optional<Clock::time_point> deadline() const;
  // Bytes kept for an unfinished sequence: a few, however long it runs.
  std::size_t held_bytes() const { return held_.size(); }

  // The longest sequence that can be a key; longer ones are skipped unkept.
  static constexpr std::size_t longest_key = 32;

 private:
  enum class State {
    ground,
    escape,         // after Esc
    control,        // Esc [ and parameters
    linux_f_key,    // Esc [ [, the Linux console's F1 to F5
    single_shift,   // Esc O and parameters
    mouse,          // the three bytes of an X10 mouse report
    text_string,    // OSC, DCS, SOS, PM or APC up to BEL or ST
    string_escape,  // Esc inside such a string: ST, or the start of something new
    utf8,           // within a multi-byte character
  };

  void take(std::uint8_t byte);
  void take_in_ground(std::uint8_t byte);
  void take_after_escape(std::uint8_t byte);
  void take_in_control(std::uint8_t byte);
  void take_in_single_shift(std::uint8_t byte);
  void take_in_utf8(std::uint8_t byte);
  void take_in_string(std::uint8_t byte);
  void end_string();
  void take_character(char32_t character);
  std::optional<Key> lookup() const;
  void end_sequence(std::optional<Key> key);
  void cut_short();
  void break_off(std::uint8_t byte);
  bool takes_final(std::uint8_t byte);
  void hold(std::uint8_t byte);
  void emit(Decoded decoded);
  void to_ground();

  std::unordered_map<std::string, Key> keys_;
  bool utf8_;
  std::array<char32_t, 128> high_bytes_;
  bool from_terminal_;
  bool line_feed_is_enter_;
  std::chrono::milliseconds escape_delay_;

  State state_ = State::ground;
  std::string held_;              // the sequence so far, up to longest_key bytes
  bool held_whole_ = true;        // false once a sequence ran past longest_key
  bool string_has_text_ = false;  // a string with any byte after its introducer
  int bytes_wanted_ = 0;          // mouse and UTF-8: bytes still to come
  char32_t character_ = 0;        // UTF-8: the character so far
  std::uint8_t lowest_next_ = 0x80, highest_next_ = 0xBF;  // UTF-8: the next byte's range
  bool after_carriage_return_ = false;
  Clock::time_point last_byte_{};
  std::deque<Decoded> output_;
  TerminalAnswers answers_;
};

}  // namespace console
