// Fuzzes the key decoder. The first byte picks the character set, where the
// keys come from and the kind of run:
// - raw: the rest is fed as it is, in pieces at odd times. Nothing crashes,
//   the decoder holds a few bytes at most, and no byte gives more than one
//   key or refusal.
// - built: the rest describes a stream of plain printable text, well-formed
//   escape sequences (control sequences, SS3, strings, X10 and SGR mouse
//   reports) and bracketed pastes, fed in pieces. Every plain byte and every
//   pasted byte comes out as its own key, in order; a sequence comes out as
//   one key or one refusal (or, an answer of the terminal's, as nothing),
//   never as typed characters.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_quirks.h"

namespace {

using console::Decoded;
using console::Key;
using console::KeyDecoder;
using fuzz::require;
using namespace std::chrono_literals;

// Reads the fuzz bytes as a script; past the end it reads zeros.
class Script {
 public:
  explicit Script(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  std::uint8_t next() { return done() ? 0 : bytes_[at_++]; }
  std::uint8_t in(std::uint8_t low, std::uint8_t high) {
    return static_cast<std::uint8_t>(low + next() % (high - low + 1));
  }
  std::span<const std::uint8_t> rest() const {
    return bytes_.subspan(std::min(at_, bytes_.size()));
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::vector<Decoded> drain(KeyDecoder& decoder) {
  std::vector<Decoded> decoded;
  while (const auto d = decoder.next()) decoded.push_back(*d);
  return decoded;
}

// Feeds the bytes in pieces whose sizes and gaps (always within the Esc
// delay) the script gives.
void feed_in_pieces(KeyDecoder& decoder,
                    std::string_view bytes,
                    Script& script,
                    KeyDecoder::Clock::time_point& now) {
  while (!bytes.empty()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), script.in(1, 8));
    decoder.feed(bytes.substr(0, piece), now);
    require(decoder.held_bytes() <= KeyDecoder::longest_key, "a few bytes held at most");
    bytes.remove_prefix(piece);
    now += std::chrono::milliseconds(script.in(0, 20));
  }
}

void run_raw(KeyDecoder& decoder, Script& script) {
  auto now = KeyDecoder::Clock::time_point{};
  std::size_t fed = 0;
  std::size_t decoded = 0;
  const std::span<const std::uint8_t> bytes = script.rest();
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size() - at, 1 + bytes[at] % 16);
    decoder.feed(bytes.subspan(at, piece), now);
    at += piece;
    fed += piece;
    now += std::chrono::milliseconds(bytes[at - 1] % 40);
    require(decoder.held_bytes() <= KeyDecoder::longest_key, "a few bytes held at most");
    decoded += drain(decoder).size();
    require(decoded <= fed, "no byte gives more than one key or refusal");
  }
  decoder.finish();
  require(!decoder.deadline().has_value(), "nothing is left unfinished at the end");
  decoded += drain(decoder).size();
  require(decoded <= fed, "no byte gives more than one key or refusal");
}

enum class Piece { text, control, single_shift, string, x10_mouse, sgr_mouse, paste };

char printable(Script& script) {
  return static_cast<char>(script.in(0x20, 0x7e));
}

std::string digits(Script& script) {
  std::string text;
  for (int n = script.in(1, 4); n > 0; --n) text += static_cast<char>(script.in('0', '9'));
  return text;
}

// One well-formed sequence of the kind given.
std::string sequence(Piece kind, Script& script) {
  std::string bytes = "\033";
  switch (kind) {
    case Piece::control: {
      bytes += '[';
      for (int n = script.next() % 48; n > 0; --n)
        bytes += static_cast<char>(script.in(0x30, 0x3f));
      for (int n = script.next() % 3; n > 0; --n) bytes += static_cast<char>(script.in(0x20, 0x2f));
      const char final = static_cast<char>(script.in(0x40, 0x7e));
      bytes += final;
      // Esc [ M opens an X10 report, and Esc [ [ a Linux console F key.
      if (bytes == "\033[M") bytes += "   ";
      if (bytes == "\033[[") bytes += static_cast<char>(script.in(0x40, 0x7e));
      return bytes;
    }
    case Piece::single_shift:
      bytes += 'O';
      for (int n = script.next() % 3; n > 0; --n) bytes += static_cast<char>(script.in(0x30, 0x3f));
      bytes += static_cast<char>(script.in(0x40, 0x7e));
      return bytes;
    case Piece::string: {
      constexpr std::string_view introducers = "]PX^_";
      bytes += introducers[script.next() % introducers.size()];
      for (int n = script.next() % 64; n > 0; --n) {
        const auto byte = script.next();
        if (byte != 0x1b && byte != 0x07) bytes += static_cast<char>(byte);
      }
      bytes += script.next() % 2 == 0 ? "\a" : "\033\\";
      return bytes;
    }
    case Piece::x10_mouse:
      bytes += "[M";
      for (int i = 0; i < 3; ++i) {
        const auto byte = script.next();
        bytes += static_cast<char>(byte == 0x1b ? ' ' : byte);
      }
      return bytes;
    case Piece::sgr_mouse:
      bytes += "[<" + digits(script) + ";" + digits(script) + ";" + digits(script);
      bytes += script.next() % 2 == 0 ? 'M' : 'm';
      return bytes;
    case Piece::text:
    case Piece::paste:
      break;
  }
  return bytes;
}

bool is_keypad_character(Key key) {
  return !key.extended &&
         std::string_view("0123456789+,-./*=\r").find(static_cast<char>(key.code)) !=
             std::string_view::npos;
}

// The terminal's answers to the questions asked at the start, which give
// nothing: the primary device attributes, and DECRQSS's about DECSCUSR (one
// or two digits) or its refusal.
bool is_answer(std::string_view bytes) {
  if (bytes.starts_with("\033[?") && bytes.ends_with("c")) return true;
  std::string_view body = bytes;
  if (body.ends_with("\033\\")) {
    body.remove_suffix(2);
  } else if (body.ends_with("\a")) {
    body.remove_suffix(1);
  } else {
    return false;
  }
  if (body.starts_with("\033P0$r")) return true;
  if (!body.starts_with("\033P1$r") || !body.ends_with(" q")) return false;
  const std::string_view style = body.substr(5, body.size() - 7);
  return !style.empty() && style.size() <= 2 &&
         style.find_first_not_of("0123456789") == std::string_view::npos;
}

void expect_typed(const std::vector<Decoded>& decoded, std::string_view text, const char* what) {
  require(decoded.size() == text.size(), what);
  for (std::size_t i = 0; i < text.size(); ++i)
    require(decoded[i] == Decoded::of(Key::character(static_cast<std::uint8_t>(text[i]))), what);
}

void run_built(KeyDecoder& decoder, Script& script) {
  auto now = KeyDecoder::Clock::time_point{};
  while (!script.done()) {
    const auto kind = static_cast<Piece>(script.next() % 7);
    if (kind == Piece::text || kind == Piece::paste) {
      std::string text;
      for (int n = script.in(1, 16); n > 0; --n) text += printable(script);
      if (kind == Piece::text) {
        feed_in_pieces(decoder, text, script, now);
        expect_typed(drain(decoder), text, "a printable byte outside sequences is its key");
      } else {
        feed_in_pieces(decoder, "\033[200~" + text + "\033[201~", script, now);
        expect_typed(drain(decoder), text, "a pasted printable byte is its key");
      }
      continue;
    }
    const std::string bytes = sequence(kind, script);
    feed_in_pieces(decoder, bytes, script, now);
    require(!decoder.deadline().has_value(), "a well-formed sequence ends with its last byte");
    const std::vector<Decoded> decoded = drain(decoder);
    const bool taken_aside = bytes == "\033[200~" || bytes == "\033[201~" || is_answer(bytes);
    require(decoded.size() == (taken_aside ? 0u : 1u), "a sequence is one key or one refusal");
    if (decoded.empty() || decoded[0].refused || decoded[0].key.extended) continue;
    require(kind == Piece::single_shift && bytes.size() == 3 && is_keypad_character(decoded[0].key),
            "a sequence types no character, except the keypad's in application mode");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script(std::span(data, size));
  const std::uint8_t mode = script.next();
  console::KeyDecoderSetup setup;
  // The key strings every terminal gets.
  setup.sequences = console::quirks_of({}, {}).keys;
  setup.utf8 = (mode & 1) != 0;
  setup.from_terminal = (mode & 2) != 0;
  for (std::size_t i = 0; i < setup.high_bytes.size(); ++i)
    setup.high_bytes[i] = i % 3 == 0 ? 0 : static_cast<char32_t>(0x80 + i);  // Latin-1, with gaps
  KeyDecoder decoder(setup);
  if ((mode & 4) != 0) {
    run_built(decoder, script);
  } else {
    run_raw(decoder, script);
  }
  return 0;
}
