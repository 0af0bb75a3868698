// The code page 437 glyphs, their ASCII stand-ins and the PC palette order.
#include "cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace console {
namespace {

TEST(Cp437, GlyphsOfTheFrameAndOtherCharacters) {
  static constexpr struct {
    int code;
    char32_t glyph;
  } cases[] = {
      {201, U'\u2554'},  // ╔
      {205, U'\u2550'},  // ═
      {187, U'\u2557'},  // ╗
      {186, U'\u2551'},  // ║
      {200, U'\u255A'},  // ╚
      {188, U'\u255D'},  // ╝
      {196, U'\u2500'},  // ─
      {179, U'\u2502'},  // │
      {1, U'\u263A'},    // ☺
      {7, U'\u2022'},    // •
      {13, U'\u266A'},   // ♪
      {24, U'\u2191'},   // ↑
      {27, U'\u2190'},   // ←
      {31, U'\u25BC'},   // ▼
      {127, U'\u2302'},  // ⌂
      {130, U'\u00E9'},  // é
      {154, U'\u00DC'},  // Ü
      {176, U'\u2591'},  // ░
      {219, U'\u2588'},  // █
      {225, U'\u00DF'},  // ß
      {227, U'\u03C0'},  // π
      {248, U'\u00B0'},  // °
      {255, U'\u00A0'},  // no-break space
      {0, U' '},        {'A', U'A'}, {'~', U'~'},
  };
  for (const auto& row : cases) {
    // The trace adds the code to a failure message, which would otherwise show only the two values
    // compared.
    SCOPED_TRACE("code " + std::to_string(row.code));
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(row.code)), row.glyph);
  }
}

// A control character reaching the terminal would be taken as a command.
TEST(Cp437, NoGlyphIsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(glyph, U' ');
    // 0x7F to 0x9F are DEL and the C1 controls, which the lower bound lets through. Code 127 has
    // to give its glyph U+2302 here, not U+007F.
    EXPECT_FALSE(glyph >= 0x7F && glyph <= 0x9F);
  }
}

// Two codes sharing a glyph, or a gap in the table, breaks the way back.
TEST(Cp437, EveryGlyphLeadsBackToItsCode) {
  // Starts at 1 because code 0 shares the space with code 32, so its way back ends at 32.
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto back = unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(code)));
    // ASSERT leaves the test here when there is no code, since reading an empty optional on the
    // next line is undefined.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, code);
  }
}

TEST(Cp437, CharactersWithoutAGlyphHaveNoCode) {
  // U+0080 shows that a code's number is not its character: code 128 is a letter. U+0000 must find
  // nothing although code 0 exists, because that code's glyph is a space.
  for (const char32_t character : {U'\u20AC', U'\u00C0', U'\u0080', U'\u2603', U'\0'}) {
    SCOPED_TRACE(static_cast<unsigned>(character));
    EXPECT_FALSE(unicode_to_cp437(character).has_value());
  }
  EXPECT_EQ(unicode_to_cp437(U' '), 32);
}

TEST(Cp437, AsciiStandInsArePrintableAndReadable) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const char stand_in = cp437_to_ascii(static_cast<std::uint8_t>(code));
    EXPECT_GE(stand_in, ' ');
    EXPECT_LE(stand_in, '~');
    if (code >= 32 && code < 127) {
      EXPECT_EQ(stand_in, code);
    }
  }
  static constexpr struct {
    int code;
    char stand_in;
  } cases[] = {
      {201, '+'}, {205, '='}, {187, '+'}, {186, '|'}, {200, '+'}, {188, '+'},
      {196, '-'}, {179, '|'}, {197, '+'}, {128, 'C'}, {130, 'e'}, {142, 'A'},
      {154, 'U'}, {164, 'n'}, {165, 'N'}, {0, ' '},   {255, ' '},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE("code " + std::to_string(row.code));
    EXPECT_EQ(cp437_to_ascii(static_cast<std::uint8_t>(row.code)), row.stand_in);
  }
}

// A glyph two cells wide would push the rest of its row to the right.
TEST(Cp437, EveryGlyphIsOneCellWide) {
  // Copied into a string because the pointer setlocale returns may be overwritten by the next
  // setlocale call.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  // wcwidth follows LC_CTYPE, and under the plain "C" locale it may report -1 for glyphs outside
  // ASCII. A failed setlocale changes nothing, so the skip has nothing to restore.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
    GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    // EXPECT rather than ASSERT: a wrong width must not leave the test before the locale is put
    // back.
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437_to_unicode(static_cast<std::uint8_t>(code)))), 1);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Cp437, PcColoursInAnsiOrder) {
  static constexpr struct {
    int pc;
    int ansi;
    const char* name;
  } cases[] = {
      {0, 0, "black"},          {1, 4, "blue"},       {2, 2, "green"},
      {3, 6, "cyan"},           {4, 1, "red"},        {5, 5, "magenta"},
      {6, 3, "brown"},          {7, 7, "white"},      {8, 8, "dark grey"},
      {9, 12, "light blue"},    {12, 9, "light red"}, {14, 11, "yellow"},
      {15, 15, "bright white"},
  };
  // The rows amount to swapping bits 0 and 2 and keeping the others: 3 (0011) becomes 6 (0110),
  // and 12 (1100) becomes 9 (1001).
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ansi_color(row.pc), row.ansi);
  }
}

}  // namespace
}  // namespace console
