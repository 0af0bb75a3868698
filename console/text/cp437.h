// What a terminal needs to show the PC text screen: the glyph of every code
// page 437 code in Unicode and back, a plain ASCII stand-in for terminals that
// cannot show the glyphs, and the PC colour numbers as ANSI colour numbers.
// Pure tables: nothing here knows about a terminal library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace console {

// The character of the code's glyph. Every code has one, the control codes
// 1-31 and 127 included; code 0 (which has no glyph) is a space and 255 the
// no-break space. The result is never a control character.
char32_t cp437_to_unicode(std::uint8_t code);

// Adds a character of the Basic Multilingual Plane (every code page 437
// glyph is one) to a UTF-8 text.
void append_utf8(std::string& text, char32_t character);

// The code whose glyph is this character, or nothing when code page 437 has
// no such glyph. A space gives 32, never 0.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// A printable ASCII character (32-126) that reads like the glyph: accented
// letters become their base letter, lines and corners become - = | +.
char cp437_to_ascii(std::uint8_t code);

// The ANSI colour number (0-15, 8-15 bright) of a PC colour number (0-15).
// The two orders differ: PC 1 is blue and 4 red, ANSI 1 is red and 4 blue.
int ansi_color(int pc_color);

}  // namespace console
