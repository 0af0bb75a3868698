// The byte-by-byte decoder of terminal input. Escape sequences are told
// apart by their syntax (ECMA-48: Esc [ parameters final, Esc O final,
// strings up to BEL or ST), then looked up whole in the key strings it was
// given; a byte that breaks a sequence ends it and is decoded afresh, so no
// typed key is lost. Which terminal sends which string is not known here.
#include "key_decoder.h"

#include <string_view>

#include "text/cp437.h"

namespace console {
namespace {

constexpr std::uint8_t escape_byte = 0x1b;
constexpr std::uint8_t bell_byte = 0x07;

// The numeric keypad in application mode sends Esc O and one of these, for
// terminal descriptions that do not list them; the keypad Enter is Esc O M.
constexpr std::string_view keypad_finals = "pqrstuvwxyklmnojXM";
constexpr std::string_view keypad_characters = "0123456789+,-./*=\r";
static_assert(keypad_finals.size() == keypad_characters.size());

// How the answers to the questions asked at the start begin: DECRQSS's
// (valid and refused) and the primary device attributes'.
constexpr std::string_view status_answer = "\033P1$r";
constexpr std::string_view status_refused = "\033P0$r";
constexpr std::string_view device_attributes_answer = "\033[?";

// Bracketed paste: what a paste is typed between. The text is typed as keys.
constexpr std::string_view paste_start = "\033[200~";
constexpr std::string_view paste_end = "\033[201~";

bool is_ascii_letter(std::uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_ascii_digit(std::uint8_t c) {
  return c >= '0' && c <= '9';
}
// One or two digits.
std::optional<int> small_number(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (!is_ascii_digit(static_cast<std::uint8_t>(c))) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}
// ECMA-48's byte classes within a control sequence.
bool is_parameter_or_intermediate(std::uint8_t c) {
  return c >= 0x20 && c <= 0x3f;
}
bool is_final(std::uint8_t c) {
  return c >= 0x40 && c <= 0x7e;
}
// What Esc and this byte start: an OSC, DCS, SOS, PM or APC string.
bool starts_string(std::uint8_t c) {
  return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_';
}

}  // namespace

KeyDecoder::KeyDecoder(const KeyDecoderSetup& setup)
    : utf8_(setup.utf8),
      high_bytes_(setup.high_bytes),
      from_terminal_(setup.from_terminal),
      line_feed_is_enter_(setup.line_feed_is_enter),
      escape_delay_(setup.escape_delay) {
  // Only sequences that start with Esc: single bytes (kbs as ^?, say) have
  // fixed meanings below, whatever the description says.
  const auto add = [this](std::string_view bytes, Key key) {
    if (bytes.size() < 2 || bytes.size() > longest_key || bytes[0] != '\033') return;
    keys_.try_emplace(std::string(bytes), key);
  };
  for (const auto& row : setup.sequences) add(row.bytes, row.key);
  held_.reserve(longest_key);
}

void KeyDecoder::feed(std::span<const std::uint8_t> bytes, Clock::time_point now) {
  for (const std::uint8_t byte : bytes) take(byte);
  if (!bytes.empty()) last_byte_ = now;
}

void KeyDecoder::feed(std::string_view bytes, Clock::time_point now) {
  feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), now);
}

void KeyDecoder::idle(Clock::time_point now) {
  if (state_ != State::ground && now - last_byte_ >= escape_delay_) cut_short();
}

void KeyDecoder::finish() {
  if (state_ != State::ground) cut_short();
}

void KeyDecoder::reset() {
  to_ground();
  output_.clear();
  answers_ = {};
  after_carriage_return_ = false;
}

std::optional<Decoded> KeyDecoder::next() {
  if (output_.empty()) return std::nullopt;
  const Decoded decoded = output_.front();
  output_.pop_front();
  return decoded;
}

std::optional<KeyDecoder::Clock::time_point> KeyDecoder::deadline() const {
  if (state_ == State::ground) return std::nullopt;
  return last_byte_ + escape_delay_;
}

void KeyDecoder::take(std::uint8_t byte) {
  switch (state_) {
    case State::ground:
      take_in_ground(byte);
      return;
    case State::escape:
      take_after_escape(byte);
      return;
    case State::control:
      take_in_control(byte);
      return;
    case State::linux_f_key:
      if (is_final(byte)) {
        hold(byte);
        end_sequence(held_whole_ ? lookup() : std::nullopt);
      } else {
        break_off(byte);
      }
      return;
    case State::single_shift:
      take_in_single_shift(byte);
      return;
    case State::mouse:
      // Its three bytes can be anything (they are 32 plus the button and
      // the position), except the Esc of something new.
      if (byte == escape_byte) {
        break_off(byte);
      } else if (--bytes_wanted_ == 0) {
        end_sequence(std::nullopt);
      }
      return;
    case State::text_string:
    case State::string_escape:
      take_in_string(byte);
      return;
    case State::utf8:
      take_in_utf8(byte);
      return;
  }
}

void KeyDecoder::take_in_ground(std::uint8_t byte) {
  if (byte == escape_byte) {
    after_carriage_return_ = false;
    state_ = State::escape;
    hold(byte);
    return;
  }
  if (byte < 0x80) {
    take_character(byte);
    return;
  }
  if (!utf8_) {
    const char32_t character = high_bytes_[byte - 0x80];
    if (character == 0) {
      emit(Decoded::refusal());
    } else {
      take_character(character);
    }
    return;
  }
  // The lead byte of a multi-byte character, with the range its next byte
  // must fall in: this rules out overlong forms, surrogates and code points
  // beyond U+10FFFF (RFC 3629).
  lowest_next_ = 0x80;
  highest_next_ = 0xbf;
  if (byte >= 0xc2 && byte <= 0xdf) {
    bytes_wanted_ = 1;
    character_ = byte & 0x1fu;
  } else if (byte >= 0xe0 && byte <= 0xef) {
    bytes_wanted_ = 2;
    character_ = byte & 0x0fu;
    if (byte == 0xe0) lowest_next_ = 0xa0;
    if (byte == 0xed) highest_next_ = 0x9f;
  } else if (byte >= 0xf0 && byte <= 0xf4) {
    bytes_wanted_ = 3;
    character_ = byte & 0x07u;
    if (byte == 0xf0) lowest_next_ = 0x90;
    if (byte == 0xf4) highest_next_ = 0x8f;
  } else {
    emit(Decoded::refusal());  // a continuation byte alone, or a lead byte UTF-8 never uses
    return;
  }
  state_ = State::utf8;
}

void KeyDecoder::take_in_utf8(std::uint8_t byte) {
  if (byte < lowest_next_ || byte > highest_next_) {
    // One bell for the broken start, and the byte that broke it counts on its own.
    break_off(byte);
    return;
  }
  character_ = (character_ << 6) | (byte & 0x3fu);
  lowest_next_ = 0x80;
  highest_next_ = 0xbf;
  if (--bytes_wanted_ > 0) return;
  to_ground();
  take_character(character_);
}

// Esc and the byte after it at once: the start of a sequence, Alt with a
// letter or digit, or Esc followed by an ordinary key.
void KeyDecoder::take_after_escape(std::uint8_t byte) {
  if (byte == '[') {
    state_ = State::control;
    hold(byte);
    return;
  }
  if (byte == 'O') {
    state_ = State::single_shift;
    hold(byte);
    return;
  }
  if (starts_string(byte)) {
    state_ = State::text_string;
    string_has_text_ = false;
    hold(byte);
    return;
  }
  if (byte == escape_byte) {
    emit(Decoded::of(Key::character(chr::escape)));  // the second Esc starts afresh
    return;
  }
  hold(byte);
  if (const auto key = lookup()) {
    end_sequence(key);
    return;
  }
  to_ground();
  if (is_ascii_letter(byte)) {
    emit(Decoded::of(Key::scan(scan::alt_letter(static_cast<char>(byte)))));
  } else if (is_ascii_digit(byte)) {
    emit(Decoded::of(Key::scan(scan::alt_digit(static_cast<char>(byte)))));
  } else {
    emit(Decoded::of(Key::character(chr::escape)));
    take(byte);
  }
}

void KeyDecoder::take_in_control(std::uint8_t byte) {
  const bool first = held_ == "\033[";
  if (first && byte == '[') {
    state_ = State::linux_f_key;
    hold(byte);
    return;
  }
  if (first && byte == 'M') {
    state_ = State::mouse;
    bytes_wanted_ = 3;
    return;
  }
  if (!takes_final(byte)) return;
  if (held_whole_ && (held_ == paste_start || held_ == paste_end)) {
    to_ground();
    return;
  }
  // The primary device attributes (Esc [ ? ... c), however long: the answer
  // that ends the questions asked at the start.
  if (byte == 'c' && held_.starts_with(device_attributes_answer)) {
    answers_.device_attributes = true;
    to_ground();
    return;
  }
  end_sequence(held_whole_ ? lookup() : std::nullopt);
}

// A byte of a control sequence's body (ECMA-48: parameters and
// intermediates, then one final byte): true once the final byte is held.
// A byte of neither kind is no part of the sequence after all, a key typed
// right after a cut one: the sequence breaks off there.
bool KeyDecoder::takes_final(std::uint8_t byte) {
  if (is_parameter_or_intermediate(byte)) {
    hold(byte);
    return false;
  }
  if (!is_final(byte)) {
    break_off(byte);
    return false;
  }
  hold(byte);
  return true;
}

void KeyDecoder::take_in_single_shift(std::uint8_t byte) {
  if (!takes_final(byte)) return;
  std::optional<Key> key = held_whole_ ? lookup() : std::nullopt;
  if (!key && held_.size() == 3) {
    const auto at = keypad_finals.find(static_cast<char>(byte));
    if (at != std::string_view::npos)
      key = Key::character(static_cast<std::uint8_t>(keypad_characters[at]));
  }
  end_sequence(key);
}

// A string's text is skipped, not kept: only its introducer and the start of
// its text are held, to tell an answer.
void KeyDecoder::take_in_string(std::uint8_t byte) {
  if (state_ == State::string_escape) {
    if (byte == '\\') {  // ST
      end_string();
      return;
    }
    // Esc and anything else cancels the string and starts a sequence anew.
    emit(Decoded::refusal());
    to_ground();
    state_ = State::escape;
    hold(escape_byte);
    take_after_escape(byte);
    return;
  }
  if (byte == bell_byte) {
    end_string();
  } else if (byte == escape_byte) {
    state_ = State::string_escape;
  } else {
    string_has_text_ = true;
    hold(byte);
  }
}

// An answer to DECRQSS is taken without a bell: the cursor style, from one
// about DECSCUSR (Esc P 1 $ r style SP q ST), or nothing, from a refusal
// (Esc P 0 $ r ST). Any other string is refused.
void KeyDecoder::end_string() {
  const std::string_view held(held_);
  if (held_whole_ && held.starts_with(status_answer) && held.ends_with(" q")) {
    if (const auto style = small_number(
            held.substr(status_answer.size(), held.size() - status_answer.size() - 2))) {
      answers_.cursor_style = *style;
      to_ground();
      return;
    }
  }
  if (held.starts_with(status_refused)) {
    to_ground();
    return;
  }
  end_sequence(std::nullopt);
}

void KeyDecoder::take_character(char32_t character) {
  const bool follows_carriage_return = after_carriage_return_;
  switch (character) {
    case '\r':
      emit(Decoded::of(Key::character(chr::enter)));
      after_carriage_return_ = true;
      return;
    case '\n':
      if (from_terminal_ && line_feed_is_enter_) {
        emit(Decoded::of(Key::character(chr::enter)));
      } else if (from_terminal_) {
        emit(Decoded::of(Key::character('\n')));
      } else if (follows_carriage_return) {
        after_carriage_return_ = false;
      } else {
        emit(Decoded::of(Key::character(chr::enter)));
      }
      return;
    case 0x7f:  // what most terminals send for Backspace
      emit(Decoded::of(Key::character(chr::backspace)));
      return;
    case 0:  // Ctrl+Space: no PC character key gives it
      after_carriage_return_ = false;
      return;
    default:
      break;
  }
  if (character < 0x7f) {
    emit(Decoded::of(Key::character(static_cast<std::uint8_t>(character))));
    return;
  }
  // As keys, codes below 32 and 127 are Ctrl combinations and Backspace, so
  // a typed glyph of one of them is not taken for it.
  const std::optional<std::uint8_t> code = unicode_to_cp437(character);
  if (!code || *code < 0x80) {
    emit(Decoded::refusal());
  } else {
    emit(Decoded::of(Key::character(*code)));
  }
}

std::optional<Key> KeyDecoder::lookup() const {
  const auto found = keys_.find(held_);
  if (found == keys_.end()) return std::nullopt;
  return found->second;
}

void KeyDecoder::end_sequence(std::optional<Key> key) {
  to_ground();
  emit(key ? Decoded::of(*key) : Decoded::refusal());
}

// No byte came for the delay: what is held is taken as it stands. Esc and
// one byte that could have begun a sequence are that key after Esc, as
// they would have been with any other byte.
void KeyDecoder::cut_short() {
  const State state = state_;
  const std::uint8_t second = held_.size() >= 2 ? static_cast<std::uint8_t>(held_[1]) : 0;
  const bool introducer_only = held_.size() == 2 && !string_has_text_;
  to_ground();
  switch (state) {
    case State::ground:
      return;
    case State::escape:
      emit(Decoded::of(Key::character(chr::escape)));
      return;
    case State::single_shift:
      if (introducer_only) {
        emit(Decoded::of(Key::scan(scan::alt_letter('O'))));
      } else {
        emit(Decoded::refusal());
      }
      return;
    case State::text_string:
    case State::string_escape:
      if (introducer_only && is_ascii_letter(second)) {
        emit(Decoded::of(Key::scan(scan::alt_letter(static_cast<char>(second)))));
      } else if (introducer_only) {
        emit(Decoded::of(Key::character(chr::escape)));
        take_character(second);
      } else {
        emit(Decoded::refusal());
      }
      // An Esc at the very end may be the start of an ST that never came,
      // or the Esc key: it is the Esc key.
      if (state == State::string_escape) emit(Decoded::of(Key::character(chr::escape)));
      return;
    case State::control:
    case State::linux_f_key:
    case State::mouse:
    case State::utf8:
      emit(Decoded::refusal());
      return;
  }
}

// A byte that cannot go on the sequence so far: that sequence is refused
// (one bell), and the byte is decoded afresh, so that no typed key is lost.
void KeyDecoder::break_off(std::uint8_t byte) {
  emit(Decoded::refusal());
  to_ground();
  take(byte);
}

void KeyDecoder::hold(std::uint8_t byte) {
  if (held_.size() < longest_key) {
    held_ += static_cast<char>(byte);
  } else {
    held_whole_ = false;
  }
}

void KeyDecoder::emit(Decoded decoded) {
  after_carriage_return_ = false;
  output_.push_back(decoded);
}

void KeyDecoder::to_ground() {
  state_ = State::ground;
  held_.clear();
  held_whole_ = true;
  string_has_text_ = false;
  bytes_wanted_ = 0;
}

}  // namespace console
