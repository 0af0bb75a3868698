// The key decoder on its own: bytes as terminals send them, and the keys or
// refusals they come to, with the key strings that every terminal gets.
// Time is handed in; nothing here waits.
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_quirks.h"

namespace console {
namespace {

using namespace std::chrono_literals;
using Clock = KeyDecoder::Clock;

// The clock's epoch, used as a fixed origin. The times handed to the decoder are offsets from it
// and no real clock is read, so a test may start its next part at this same time again.
const Clock::time_point start{};
// Equal to the default escape_delay of KeyDecoderSetup, which no setup here changes. The two must
// stay equal: with a longer default, the idle() calls at start + delay would come too early and
// leave a lone Esc undecoded.
constexpr auto delay = 25ms;

// The code is the program's own character code, from code page 437, and not Unicode: e acute is
// U+00E9 (233) in the input but c(130) in the expected keys.
constexpr Decoded c(std::uint8_t code) {
  return Decoded::of(Key::character(code));
}
constexpr Decoded s(std::uint8_t scan_code) {
  return Decoded::of(Key::scan(scan_code));
}
// Decoded compares both of its members, so a refusal equals this one only if its unused key is the
// default Key too.
constexpr Decoded bell = Decoded::refusal();
const Decoded esc = c(chr::escape);

// Each item brings its own leading space, so the text can follow "got" directly in a failure
// message: 'a' and then a refusal read " char 97 bell".
std::string describe(const std::vector<Decoded>& decoded) {
  std::string text;
  for (const Decoded& d : decoded) {
    if (d.refused) {
      text += " bell";
    } else {
      text += (d.key.extended ? " scan " : " char ") + std::to_string(d.key.code);
    }
  }
  return text.empty() ? " (nothing)" : text;
}

// A terminal that TERM and its description say nothing particular of: the
// key strings of the common terminals only.
KeyDecoderSetup any_terminal() {
  // The empty environment and description leave only the strings that quirks_of gives whatever the
  // terminal is. The other settings keep their defaults: UTF-8, from a terminal, and a line feed
  // that is Ctrl+J.
  KeyDecoderSetup setup;
  setup.sequences = quirks_of({}, {}).keys;
  return setup;
}

// Empties the decoder's queue, so a test that drains the same decoder again sees only what was
// decoded in between. An unfinished sequence is not in the queue and stays with the decoder.
std::vector<Decoded> drain(KeyDecoder& decoder) {
  std::vector<Decoded> decoded;
  while (const auto d = decoder.next()) decoded.push_back(*d);
  return decoded;
}

// What the bytes come to when they arrive together and then nothing follows.
std::vector<Decoded> decode(std::string_view bytes, const KeyDecoderSetup& setup = any_terminal()) {
  KeyDecoder decoder(setup);
  decoder.feed(bytes, start);
  // The last byte came at start, so this is the first moment at which the delay counts as passed.
  // Without the call, a lone Esc or half a sequence would still be waiting and drain() would miss
  // it.
  decoder.idle(start + delay);
  return drain(decoder);
}

// The same bytes one by one, each a millisecond after the last.
std::vector<Decoded> decode_byte_by_byte(std::string_view bytes,
                                         const KeyDecoderSetup& setup = any_terminal()) {
  KeyDecoder decoder(setup);
  auto now = start;
  for (const char byte : bytes) {
    // The explicit length of one passes a zero byte on like the others; a view made from a bare
    // pointer would look for a terminator.
    decoder.feed(std::string_view(&byte, 1), now);
    now += 1ms;
  }
  // By now the clock stands 1 ms past the last byte, so the decoder sees 26 ms of silence. No
  // idle() is called between the bytes, so none of the gaps can cut a sequence short.
  decoder.idle(now + delay);
  return drain(decoder);
}

// The bytes are only viewed, not owned: a literal lives long enough, but a std::string has to
// outlive the rows. A view made from a literal also ends at its first zero byte, so input
// containing one needs its length spelled out.
struct Row {
  const char* name;
  std::string_view bytes;
  std::vector<Decoded> expected;
};

// Runs each row twice, with a new decoder each time: once in a single read and once split after
// every byte. Both must give the same result, so a row also checks that the decoder keeps its
// state between feeds. A failed expectation does not stop the rows after it.
void expect_rows(const std::vector<Row>& rows, const KeyDecoderSetup& setup = any_terminal()) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto together = decode(row.bytes, setup);
    EXPECT_EQ(together, row.expected) << "got" << describe(together);
    const auto apart = decode_byte_by_byte(row.bytes, setup);
    EXPECT_EQ(apart, row.expected) << "byte by byte, got" << describe(apart);
  }
}

TEST(KeyDecoder, CharactersAndControlKeys) {
  // The UTF-8 rows go from bytes to Unicode to code page 437: E2 95 94 is U+2554, which has code
  // 201 there. The bullet, U+2022, is the glyph of code 7 in that set; it has to be refused, or a
  // typed or pasted bullet would act as Ctrl+G. A zero byte gives neither a key nor a bell.
  expect_rows({
      {"letters and digits", "a1Z", {c('a'), c('1'), c('Z')}},
      {"Enter", "\r", {c(chr::enter)}},
      {"Ctrl+J from a terminal", "\n", {c('\n')}},
      {"Backspace as DEL", "\x7f", {c(chr::backspace)}},
      {"Backspace as Ctrl+H", "\b", {c(chr::backspace)}},
      {"Tab", "\t", {c(chr::tab)}},
      {"Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z are keys",
       "\x03\x13\x11\x1a",
       {c(3), c(19), c(17), c(26)}},
      {"Ctrl+backslash", "\x1c", {c(28)}},
      {"Ctrl+Space gives nothing", std::string_view("a\0b", 3), {c('a'), c('b')}},
      {"e acute", "\xc3\xa9", {c(130)}},
      {"a frame corner", "\xe2\x95\x94", {c(201)}},
      {"no-break space", "\xc2\xa0", {c(255)}},
      {"a character with no code page 437 glyph", "\xe2\x82\xacz", {bell, c('z')}},
      {"a glyph of a control code is not that key", "\xe2\x80\xa2z", {bell, c('z')}},
      {"a four-byte character", "\xf0\x9f\x98\x80z", {bell, c('z')}},
  });
}

// One byte that is no UTF-8 costs a bell and nothing else.
TEST(KeyDecoder, InvalidUtf8IsDroppedAloneWithABell) {
  // The number of bells shows where decoding resumes. E2 82 is a good beginning, so the z that
  // breaks it costs one bell and is still typed. After E0 the next byte must be at least A0, so in
  // E0 80 80 the lead is refused alone and each 80 is then refused as a stray byte: three bells.
  // ED (next byte at most 9F) and F4 (at most 8F) work the same way. The literal is split after
  // \xe9 because a hex escape would swallow the digits 34.
  expect_rows({
      {"a Latin-1 byte in a burst",
       "12\xe9"
       "34\r",
       {c('1'), c('2'), bell, c('3'), c('4'), c(13)}},
      {"a continuation byte alone", "\x80z", {bell, c('z')}},
      {"a lead byte UTF-8 never uses",
       "\xc0\xff"
       "z",
       {bell, bell, c('z')}},
      {"a character cut short by a letter", "\xe2\x82z", {bell, c('z')}},
      {"a character cut short by Esc", "\xc3\033[A", {bell, s(scan::up)}},
      {"an overlong form", "\xe0\x80\x80z", {bell, bell, bell, c('z')}},
      {"a surrogate", "\xed\xa0\x80z", {bell, bell, bell, c('z')}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80z", {bell, bell, bell, bell, c('z')}},
      {"a lead byte at the end", "1\xc3", {c('1'), bell}},
  });
}

TEST(KeyDecoder, KeysOfTheCommonTerminals) {
  // Rows with several sequences in a row also check that each one ends exactly at its own last
  // byte. The Linux console's F1 has a second bracket, which must not be taken for the end of the
  // sequence: Esc [ [ A is F1, while Esc [ A is Up. Keypad keys in application mode come to plain
  // characters, not to scan codes.
  expect_rows({
      {"F1 (xterm)", "\033OP", {s(scan::f1)}},
      {"F1 (rxvt)", "\033[11~", {s(scan::f1)}},
      {"F1 (Linux console)", "\033[[A", {s(scan::f1)}},
      {"F5 (Linux console)", "\033[[E", {s(scan::f1 + 4)}},
      {"F10", "\033[21~", {s(scan::f10)}},
      {"F11", "\033[23~", {s(scan::f11)}},
      {"F12", "\033[24~", {s(scan::f12)}},
      {"Up in both cursor modes", "\033[A\033OA", {s(scan::up), s(scan::up)}},
      {"Home (xterm, screen, rxvt)",
       "\033[H\033[1~\033[7~",
       {s(scan::home), s(scan::home), s(scan::home)}},
      {"End (xterm, screen, rxvt)",
       "\033[F\033[4~\033[8~",
       {s(scan::end), s(scan::end), s(scan::end)}},
      {"Ins and Del", "\033[2~\033[3~", {s(scan::insert), s(scan::del)}},
      {"PgUp and PgDn", "\033[5~\033[6~", {s(scan::page_up), s(scan::page_down)}},
      {"Ctrl+Left and Ctrl+Right", "\033[1;5D\033[1;5C", {s(scan::ctrl_left), s(scan::ctrl_right)}},
      {"Ctrl+Left and Ctrl+Right (rxvt)",
       "\033Od\033Oc",
       {s(scan::ctrl_left), s(scan::ctrl_right)}},
      {"Ctrl+End and Ctrl+Home", "\033[1;5F\033[1;5H", {s(scan::ctrl_end), s(scan::ctrl_home)}},
      {"Ctrl+End (rxvt)", "\033[8^", {s(scan::ctrl_end)}},
      {"Ctrl+PgDn and Ctrl+PgUp",
       "\033[6;5~\033[5;5~",
       {s(scan::ctrl_page_down), s(scan::ctrl_page_up)}},
      {"keypad digits in application mode", "\033Ow\033Op", {c('7'), c('0')}},
      {"keypad operators",
       "\033Ok\033Om\033On\033Oo\033Oj",
       {c('+'), c('-'), c('.'), c('/'), c('*')}},
      {"keypad Enter", "\033OM", {c(chr::enter)}},
  });
}

// With the keypad in its normal mode st sends Del, Ins and Ctrl+End (its
// keypad's with Num Lock off too) as no description lists them, and PuTTY
// Ctrl+Left and Ctrl+Right as xterm's application-mode arrows. Their
// descriptions say what the session reads of them.
TEST(KeyDecoder, WhatStAndPuttySendWithTheKeypadInItsNormalMode) {
  // These tables stand in for what the terminal's description lists. Esc [ P, Esc [ 4 h and Esc [
  // J are not among st's strings, so the rows that expect keys for them depend on what quirks_of
  // adds for this TERM.
  TerminalDescription st;
  st.keys = {{"\033[3~", Key::scan(scan::del)},        {"\033[2~", Key::scan(scan::insert)},
             {"\033[1~", Key::scan(scan::home)},       {"\033[4~", Key::scan(scan::end)},
             {"\033OD", Key::scan(scan::left)},        {"\033OC", Key::scan(scan::right)},
             {"\033[1;5D", Key::scan(scan::ctrl_left)}};
  // Both this description and the next call Esc O D plain Left, yet the rows expect Ctrl+Left.
  // What quirks_of knows of the terminal must therefore come before the description, as the first
  // of two equal strings wins in the decoder.
  TerminalDescription xterm;
  xterm.keys = {{"\033OD", Key::scan(scan::left)},
                {"\033OC", Key::scan(scan::right)},
                {"\033[3~", Key::scan(scan::del)}};
  TerminalDescription putty;
  putty.keys = {{"\033OD", Key::scan(scan::left)}, {"\033OC", Key::scan(scan::right)}};
  // Only TERM is set in the environment, so the key strings depend on nothing but the name and the
  // description given.
  const auto setup_of = [](const char* term, const TerminalDescription& description) {
    TerminalEnvironment environment;
    environment.variables["TERM"] = term;
    KeyDecoderSetup setup;
    setup.sequences = quirks_of(environment, description).keys;
    return setup;
  };
  // The last st row has no z after it, unlike the row before: Esc [ M is also how an X10 mouse
  // report begins, and such a report takes three more bytes, so a z could be swallowed as the
  // first of them.
  const struct {
    const char* terminal;
    KeyDecoderSetup setup;
    std::vector<Row> rows;
  } terminals[] = {
      {"st",
       setup_of("st-256color", st),
       {{"Del and the keypad's Del", "\033[P", {s(scan::del)}},
        {"Ins and the keypad's Ins", "\033[4h", {s(scan::insert)}},
        {"Ctrl+End", "\033[J", {s(scan::ctrl_end)}},
        {"Home", "\033[H", {s(scan::home)}},
        {"End", "\033[4~", {s(scan::end)}},
        {"Left", "\033[D", {s(scan::left)}},
        {"Ctrl+Left", "\033[1;5D", {s(scan::ctrl_left)}},
        {"Shift+Ins (no PC key here)", "\033[4lz", {bell, c('z')}},
        {"Ctrl+Del (no PC key here)", "\033[M", {bell}}}},
      {"PuTTY, as TERM=xterm",
       setup_of("xterm", xterm),
       {{"Ctrl+Left", "\033OD", {s(scan::ctrl_left)}},
        {"Ctrl+Right", "\033OC", {s(scan::ctrl_right)}},
        {"Left", "\033[D", {s(scan::left)}},
        {"Right", "\033[C", {s(scan::right)}},
        {"Del", "\033[3~", {s(scan::del)}}}},
      {"PuTTY, as TERM=putty",
       setup_of("putty", putty),
       {{"Ctrl+Left", "\033OD", {s(scan::ctrl_left)}},
        {"Ctrl+Right", "\033OC", {s(scan::ctrl_right)}},
        {"Left", "\033[D", {s(scan::left)}}}},
  };
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(terminal.terminal);
    expect_rows(terminal.rows, terminal.setup);
  }
}

TEST(KeyDecoder, EscAndAlt) {
  // Alt with a letter ignores case, so Esc Q is the same key as Alt+q. Where Esc and the next byte
  // make no Alt key, they come out as two keys. A second Esc does not combine with the first: it
  // releases it and starts afresh, so Esc Esc [ A is Esc and then Up.
  expect_rows({
      {"Alt+x", "\033x", {s(scan::alt_letter('x'))}},
      {"Alt+Shift+Q", "\033Q", {s(scan::alt_letter('q'))}},
      {"Alt+1", "\0331", {s(scan::alt_digit('1'))}},
      {"Esc and a key that starts nothing", "\033;", {esc, c(';')}},
      {"Esc and Enter", "\033\r", {esc, c(chr::enter)}},
      {"Esc and a UTF-8 character", "\033\xc3\xa9", {esc, c(130)}},
      {"Esc Esc", "\033\033", {esc, esc}},
      {"Esc and a cursor key", "\033\033[A", {esc, s(scan::up)}},
      {"Esc alone", "\033", {esc}},
  });
}

// A report that another program left switched on, or a key with no PC
// equivalent: consumed to its last byte, with the bell, never typed.
TEST(KeyDecoder, EveryOtherSequenceIsConsumedWholeWithABell) {
  // With its introducer and final byte this sequence has 103 bytes, far more than longest_key. It
  // can no longer be a key, but it must still be followed to its ~ or the remaining digits would
  // be typed. Both strings are named locals because the rows only view their bytes.
  const std::string long_sequence = "\033[" + std::string(100, '1') + "~z";
  const std::string long_string = "\033]" + std::string(5000, 'x') + "\007z";
  // The z after a sequence marks where it must end: if the decoder stops too early, leftover bytes
  // show up as keys, and if too late, the z is missing. The three bytes of an X10 report are raw,
  // so FF FF FF must not ring as bad UTF-8. What interrupts a sequence is not lost: the CR in Esc
  // [ 1;5 CR is still Enter, and Esc [ A inside a string is still Up.
  expect_rows({
      {"Ctrl+Up", "\033[1;5Az", {bell, c('z')}},
      {"an unknown key", "\033[99;9~z", {bell, c('z')}},
      {"a control sequence of 100 bytes", long_sequence, {bell, c('z')}},
      {"an SGR mouse press", "\033[<0;10;5Mz", {bell, c('z')}},
      {"an SGR mouse release", "\033[<0;10;5mz", {bell, c('z')}},
      {"an X10 mouse report", "\033[M !!z", {bell, c('z')}},
      {"an X10 mouse report far out", "\033[M\xff\xff\xffz", {bell, c('z')}},
      {"an OSC reply ended by BEL", "\033]11;rgb:0000/0000/0000\007z", {bell, c('z')}},
      {"an OSC reply ended by ST", "\033]11;rgb:0000/0000/0000\033\\z", {bell, c('z')}},
      {"an OSC of 5000 bytes", long_string, {bell, c('z')}},
      {"a DCS reply", "\033P1$r0m\033\\z", {bell, c('z')}},
      {"an APC", "\033_Gi=1;OK\033\\z", {bell, c('z')}},
      {"a cursor position report", "\033[24;80Rz", {bell, c('z')}},
      {"a focus report", "\033[Iz", {bell, c('z')}},
      {"an unknown SS3", "\033O5Pz", {bell, c('z')}},
      {"a string cut by a new sequence", "\033]0;title\033[A", {bell, s(scan::up)}},
      {"a sequence cut by a key", "\033[1;5\rz", {bell, c(chr::enter), c('z')}},
      {"an X10 report cut by Esc", "\033[M \033[B", {bell, s(scan::down)}},
  });
}

// The answers to the questions asked at the start are taken aside without a
// bell, and the keys typed around them are kept.
TEST(KeyDecoder, TheTerminalsAnswersAreTakenAsideWithoutABell) {
  // The device attributes in the longer row take 44 bytes, more than the 32 that are kept, and
  // must still be recognised. A style has to fit 0-99 and its reply has to end in " q", so 123 and
  // 0m are refused with a bell. DECRQSS refused is a valid reply: it sets no style but rings no
  // bell.
  const struct {
    const char* name;
    std::string_view bytes;
    std::vector<Decoded> keys;
    std::optional<int> cursor_style;
    bool device_attributes;
  } cases[] = {
      {"the cursor's style, between keys", "a\033P1$r5 q\033\\b", {c('a'), c('b')}, 5, false},
      {"the style ended by BEL", "\033P1$r2 q\a", {}, 2, false},
      {"DECRQSS refused", "\033P0$r\033\\z", {c('z')}, std::nullopt, false},
      {"the device attributes", "\033[?62;22cz", {c('z')}, std::nullopt, true},
      {"device attributes longer than a key",
       "\033[?64;1;2;6;9;15;16;17;18;21;22;28;29;30;31c",
       {},
       std::nullopt,
       true},
      {"both, as the start asks them", "\033P1$r1 q\033\\\033[?1;2c", {}, 1, true},
      {"a style of three digits is no answer",
       "\033P1$r123 q\033\\z",
       {bell, c('z')},
       std::nullopt,
       false},
      {"a status that is not the cursor's is refused",
       "\033P1$r0m\033\\z",
       {bell, c('z')},
       std::nullopt,
       false},
      {"a report of other device attributes is refused",
       "\033[>0;95;0cz",
       {bell, c('z')},
       std::nullopt,
       false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A new decoder for each row, since answers are kept once they have come and would show up in
    // the next row.
    KeyDecoder decoder(any_terminal());
    decoder.feed(row.bytes, start);
    decoder.idle(start + delay);
    const auto decoded = drain(decoder);
    EXPECT_EQ(decoded, row.keys) << "got" << describe(decoded);
    EXPECT_EQ(decoder.answers().cursor_style, row.cursor_style);
    EXPECT_EQ(decoder.answers().device_attributes, row.device_attributes);
  }
}

TEST(KeyDecoder, BracketedPasteIsTypedWithoutItsMarkers) {
  // The two markers are the exception to the rule that a sequence with no key rings the bell: they
  // give nothing at all. The bytes between them are decoded as if typed, so a CR in the paste is
  // Enter.
  expect_rows({
      {"a number",
       "\033[200~1234.50\033[201~",
       {c('1'), c('2'), c('3'), c('4'), c('.'), c('5'), c('0')}},
      {"a line with its Enter", "\033[200~7\r\033[201~", {c('7'), c(chr::enter)}},
  });
}

TEST(KeyDecoder, UnfinishedSequencesWaitForTheEscDelay) {
  KeyDecoder decoder(any_terminal());
  decoder.feed("\033", start);
  EXPECT_EQ(decoder.deadline(), start + delay);
  // One millisecond short of the deadline, at 24 ms: idle() must leave the Esc alone. The call
  // after it, at exactly 25 ms, must take it, so the limit itself counts as passed.
  decoder.idle(start + delay - 1ms);
  EXPECT_FALSE(decoder.has_output()) << "Esc is taken only once the delay has passed";
  decoder.idle(start + delay);
  EXPECT_EQ(drain(decoder), std::vector<Decoded>{esc});
  EXPECT_EQ(decoder.deadline(), std::nullopt);

  // The rest of a sequence within the delay, in a later read, still counts.
  decoder.feed("\033[", start);
  // The D completes the sequence, so the key is ready at once, without an idle() call.
  decoder.feed("1;5D", start + 20ms);
  EXPECT_EQ(drain(decoder), std::vector<Decoded>{s(scan::ctrl_left)});

  // A key typed after the delay, once a look found nothing more, is Esc and
  // then that key, not Alt with it.
  decoder.feed("\033", start);
  // This call is what separates the two keys, not the 30 ms between them: without it the x would
  // continue the Esc and come out as Alt+x.
  decoder.idle(start + delay);
  decoder.feed("x", start + 30ms);
  EXPECT_EQ(drain(decoder), (std::vector<Decoded>{esc, c('x')}));
}

// A program that was busy or stopped reads the rest of a sequence long after
// its Esc; the bytes were there when it looked, so they continue it.
TEST(KeyDecoder, OnlyTimeWithNothingToReadCountsTowardsTheEscDelay) {
  static const struct {
    const char* name;
    std::string_view first, rest;
    std::vector<Decoded> expected;
  } rows[] = {
      {"Home after a stop of 0.1 s", "\033", "OH", {s(scan::home)}},
      {"a long line's last Home, split between two reads", "7\033", "[H", {c('7'), s(scan::home)}},
      {"Ctrl+Left split after its parameters", "\033[1;5", "D", {s(scan::ctrl_left)}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KeyDecoder decoder(any_terminal());
    decoder.feed(row.first, start);
    // Four times the delay has gone by, but no idle() was called in between, so the sequence is
    // still open and these bytes complete it.
    decoder.feed(row.rest, start + 100ms);
    // The delay runs from the last byte fed, so it is counted from the second read and not from
    // the first.
    decoder.idle(start + 100ms + delay);
    const auto decoded = drain(decoder);
    EXPECT_EQ(decoded, row.expected) << "got" << describe(decoded);
  }
}

// What is left when no byte follows within the delay: Esc and one byte are
// that key after Esc (or Alt with it), as Esc and any other byte would be.
TEST(KeyDecoder, WhatACutShortSequenceComesTo) {
  // Esc ] with nothing after it is two keys, but once the string has text, as in Esc ]0;title, it
  // comes to a single bell and none of the text is typed. Esc [ is different: it rings even with
  // no parameters. An Esc that ends an unfinished string is kept as a key of its own after the
  // bell.
  expect_rows({
      {"Alt+O", "\033O", {s(scan::alt_letter('o'))}},
      {"Alt+Shift+P", "\033P", {s(scan::alt_letter('p'))}},
      {"Alt+Shift+X", "\033X", {s(scan::alt_letter('x'))}},
      {"Alt+]", "\033]", {esc, c(']')}},
      {"Alt+_", "\033_", {esc, c('_')}},
      {"Alt+[ starts a control sequence that never ends", "\033[", {bell}},
      {"half a control sequence", "\033[1;5", {bell}},
      {"half an X10 report", "\033[M !", {bell}},
      {"a string without its end", "\033]0;title", {bell}},
      {"a string and Esc at the end", "\033]0;title\033", {bell, esc}},
  });
  KeyDecoder decoder(any_terminal());
  decoder.feed("\033[1;5", start);
  decoder.idle(start + delay);
  // Had the cut not brought the decoder back to its ground state, this z would be taken as the
  // final byte of Esc [ 1;5 and vanish.
  decoder.feed("z", start + 40ms);
  EXPECT_EQ(drain(decoder), (std::vector<Decoded>{bell, c('z')})) << "typing goes on after a bell";
}

TEST(KeyDecoder, TheFirstOfTwoEqualStringsWinsAndSingleBytesKeepTheirMeaning) {
  KeyDecoderSetup setup;
  // The list is built by hand, without quirks_of, so even Esc [ A is unknown and rings. The entry
  // for 7F has no effect, because only strings that start with Esc count; DEL stays Backspace and
  // does not become Del.
  setup.sequences = {
      {"\033OA", Key::scan(scan::down)},
      {"\033OA", Key::scan(scan::up)},
      {"\x7f", Key::scan(scan::del)},
      {"\033[25~", Key::scan(scan::f1)},
  };
  expect_rows({{"the first of two", "\033OA", {s(scan::down)}},
               {"a string it was given", "\033[25~", {s(scan::f1)}},
               {"a string it was not given", "\033[A", {bell}},
               {"DEL is still Backspace", "\x7f", {c(chr::backspace)}}},
              setup);
}

TEST(KeyDecoder, ASingleByteCharacterSet) {
  KeyDecoderSetup setup = any_terminal();
  setup.utf8 = false;
  // The table starts at byte 128, so E9 is entry 105. It holds Unicode, and the character still
  // goes through code page 437 afterwards: E9 becomes U+00E9 and then 130. Entries not set here
  // stay 0, which is why 81 is refused.
  setup.high_bytes[0xe9 - 0x80] = U'\u00e9';  // as in Latin-1
  setup.high_bytes[0xa0 - 0x80] = U'\u00a0';
  expect_rows({{"e acute", "\xe9", {c(130)}},
               {"no-break space", "\xa0", {c(255)}},
               {"a byte the set leaves undefined", "\x81z", {bell, c('z')}}},
              setup);
}

TEST(KeyDecoder, PipedInputEndsLinesWithEnter) {
  KeyDecoderSetup setup = any_terminal();
  setup.from_terminal = false;
  // A line feed is dropped only when it directly follows a CR. The x in the last row ends that
  // link, so the line feed after it is a second Enter. The pair must also be recognised when CR
  // and LF come in separate reads, as the byte-by-byte run feeds them.
  expect_rows({{"a line feed", "a\n", {c('a'), c(chr::enter)}},
               {"CR LF is one Enter", "b\r\nc", {c('b'), c(chr::enter), c('c')}},
               {"two line feeds are two", "\n\n", {c(chr::enter), c(chr::enter)}},
               {"CR, a key, LF", "\rx\n", {c(chr::enter), c('x'), c(chr::enter)}}},
              setup);
}

// alacritty's keypad Enter is a line feed.
TEST(KeyDecoder, ALineFeedIsEnterFromATerminalThatSendsItForKeypadEnter) {
  KeyDecoderSetup setup = any_terminal();
  setup.line_feed_is_enter = true;
  expect_rows(
      {{"keypad Enter", "12\n", {c('1'), c('2'), c(chr::enter)}}, {"Enter", "\r", {c(chr::enter)}}},
      setup);
  // This call uses the default setup, where the same byte stays Ctrl+J: the setting belongs to one
  // decoder's setup.
  expect_rows({{"elsewhere Ctrl+J", "\n", {c('\n')}}});
}

TEST(KeyDecoder, EndOfInputTakesWhatIsLeftAndResetForgetsIt) {
  KeyDecoder decoder(any_terminal());
  decoder.feed("a\033", start);
  // No time has passed since the Esc, so it is the end of the input, not the delay, that releases
  // it. The decoder stays usable and is fed again below.
  decoder.finish();
  EXPECT_EQ(drain(decoder), (std::vector<Decoded>{c('a'), esc}));

  decoder.feed("b\033[1;", start);
  // Two things have to go: the b, already decoded but not yet fetched, and the half sequence
  // behind it. If the latter survived, the c fed next would end it as its final byte and would not
  // be typed.
  decoder.reset();
  EXPECT_FALSE(decoder.has_output());
  decoder.feed("c", start);
  EXPECT_EQ(drain(decoder), std::vector<Decoded>{c('c')}) << "the half sequence is forgotten";
}

TEST(KeyDecoder, HoldsAFewBytesHoweverLongASequenceRuns) {
  KeyDecoder decoder(any_terminal());
  decoder.feed("\033[", start);
  // Adds 2000 parameter bytes, none of which can end the sequence, so it stays open while only a
  // limited part of it is held.
  for (int i = 0; i < 1000; ++i) decoder.feed("1;", start);
  EXPECT_LE(decoder.held_bytes(), KeyDecoder::longest_key);
  // The Esc breaks off the endless control sequence and opens a string, so the same limit is
  // checked in the string state, with 4000 bytes of text and no terminator.
  decoder.feed("\033]", start);
  for (int i = 0; i < 1000; ++i) decoder.feed("text", start);
  EXPECT_LE(decoder.held_bytes(), KeyDecoder::longest_key);
}

}  // namespace
}  // namespace console
