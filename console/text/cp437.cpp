// The code page 437 glyph table, its ASCII stand-ins and the PC palette order.
#include "cp437.h"

#include <array>
#include <cassert>
#include <string_view>

namespace console {
namespace {

constexpr std::uint8_t first_high = 128;

// Glyphs of the codes below 32; code 0 has none and shows as a blank.
constexpr std::array<char16_t, 32> low_glyphs = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

constexpr char16_t delete_glyph = u'\u2302';  // code 127, the house

// Glyphs of the codes 128-255, sixteen to a row.
constexpr std::array<char16_t, 128> high_glyphs = {
    // 128: accented letters
    u'\u00C7',
    u'\u00FC',
    u'\u00E9',
    u'\u00E2',
    u'\u00E4',
    u'\u00E0',
    u'\u00E5',
    u'\u00E7',
    u'\u00EA',
    u'\u00EB',
    u'\u00E8',
    u'\u00EF',
    u'\u00EE',
    u'\u00EC',
    u'\u00C4',
    u'\u00C5',
    // 144
    u'\u00C9',
    u'\u00E6',
    u'\u00C6',
    u'\u00F4',
    u'\u00F6',
    u'\u00F2',
    u'\u00FB',
    u'\u00F9',
    u'\u00FF',
    u'\u00D6',
    u'\u00DC',
    u'\u00A2',
    u'\u00A3',
    u'\u00A5',
    u'\u20A7',
    u'\u0192',
    // 160
    u'\u00E1',
    u'\u00ED',
    u'\u00F3',
    u'\u00FA',
    u'\u00F1',
    u'\u00D1',
    u'\u00AA',
    u'\u00BA',
    u'\u00BF',
    u'\u2310',
    u'\u00AC',
    u'\u00BD',
    u'\u00BC',
    u'\u00A1',
    u'\u00AB',
    u'\u00BB',
    // 176: shades and lines
    u'\u2591',
    u'\u2592',
    u'\u2593',
    u'\u2502',
    u'\u2524',
    u'\u2561',
    u'\u2562',
    u'\u2556',
    u'\u2555',
    u'\u2563',
    u'\u2551',
    u'\u2557',
    u'\u255D',
    u'\u255C',
    u'\u255B',
    u'\u2510',
    // 192
    u'\u2514',
    u'\u2534',
    u'\u252C',
    u'\u251C',
    u'\u2500',
    u'\u253C',
    u'\u255E',
    u'\u255F',
    u'\u255A',
    u'\u2554',
    u'\u2569',
    u'\u2566',
    u'\u2560',
    u'\u2550',
    u'\u256C',
    u'\u2567',
    // 208: lines and blocks
    u'\u2568',
    u'\u2564',
    u'\u2565',
    u'\u2559',
    u'\u2558',
    u'\u2552',
    u'\u2553',
    u'\u256B',
    u'\u256A',
    u'\u2518',
    u'\u250C',
    u'\u2588',
    u'\u2584',
    u'\u258C',
    u'\u2590',
    u'\u2580',
    // 224: Greek letters and mathematics
    u'\u03B1',
    u'\u00DF',
    u'\u0393',
    u'\u03C0',
    u'\u03A3',
    u'\u03C3',
    u'\u00B5',
    u'\u03C4',
    u'\u03A6',
    u'\u0398',
    u'\u03A9',
    u'\u03B4',
    u'\u221E',
    u'\u03C6',
    u'\u03B5',
    u'\u2229',
    // 240
    u'\u2261',
    u'\u00B1',
    u'\u2265',
    u'\u2264',
    u'\u2320',
    u'\u2321',
    u'\u00F7',
    u'\u2248',
    u'\u00B0',
    u'\u2219',
    u'\u00B7',
    u'\u221A',
    u'\u207F',
    u'\u00B2',
    u'\u25A0',
    u'\u00A0',
};

// ASCII stand-ins, one character per code, in the same order as the glyphs.
constexpr std::string_view low_ascii = " oo*****#o#oodd*><|!PS_|^v><L-^v";
constexpr char delete_ascii = '^';
constexpr std::string_view high_ascii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    ":##|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "asGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";

static_assert(low_ascii.size() == low_glyphs.size());
static_assert(high_ascii.size() == high_glyphs.size());

// 127 is left out because this code page draws a glyph there, where ASCII has a control code.
bool is_plain_ascii(std::uint8_t code) {
  return code >= 32 && code < 127;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t code) {
  if (code < low_glyphs.size()) return low_glyphs[code];
  if (is_plain_ascii(code)) return code;
  if (code == 127) return delete_glyph;
  // The tests above leave only codes from 128 up, so the index runs from 0 to 127.
  return high_glyphs[code - first_high];
}

// Control characters find no match, since codes below 32 are known by their glyphs: U+000A gives
// nullopt, while U+25D9 gives 10.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character) {
  if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
  // Code 0 is skipped: its blank is the glyph of 32.
  for (int code = 1; code < 256; ++code) {
    // The loop counts in an int because a uint8_t would wrap from 255 to 0 and never reach 256.
    const auto candidate = static_cast<std::uint8_t>(code);
    if (!is_plain_ascii(candidate) && cp437_to_unicode(candidate) == character) return candidate;
  }
  return std::nullopt;
}

// Gives exactly one character for each code, so text keeps its width; code 0 becomes a space.
char cp437_to_ascii(std::uint8_t code) {
  if (code < low_ascii.size()) return low_ascii[code];
  if (is_plain_ascii(code)) return static_cast<char>(code);
  if (code == 127) return delete_ascii;
  return high_ascii[code - first_high];
}

int ansi_color(int pc_color) {
  assert(pc_color >= 0 && pc_color <= 15 && "PC colour outside 0-15");
  // The PC numbers the primaries blue 1, green 2, red 4; ANSI red 1, green 2, blue 4.
  static constexpr std::array<int, 8> base = {0, 4, 2, 6, 1, 5, 3, 7};
  // Swaps the blue and red bits through the table and carries the brightness bit over: 9, bright
  // blue, gives base[1] + 8 = 12. The mask keeps the index within the table even when asserts are
  // compiled out.
  return base[static_cast<std::size_t>(pc_color & 7)] + (pc_color & 8);
}

// Writes at most three bytes, so the character must be below U+10000; the glyphs of the tables
// are, being char16_t.
void append_utf8(std::string& text, char32_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    // Five bits, then six: U+00E9 becomes C3 A9.
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    // Four bits, then six and six: U+2588 becomes E2 96 88.
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace console
