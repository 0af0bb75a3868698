// The quirks of each terminal family, from its environment and description
// as the session would read them; no terminal is started. The descriptions
// here are what terminfo says of each terminal, written out.
#include "terminal_quirks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

using namespace std::chrono_literals;

// Feeds made-up environments and terminal descriptions to quirks_of and its neighbours and
// compares what comes back with written-out values. The helpers first build the two inputs:
// environment() fills in the variables, while with_shapes() and without_shapes() give base
// descriptions that the per-terminal helpers alter. Table tests open a trace for each row and use
// EXPECT, so a failure names its row and the rows after it still run. The key test goes one step
// further and decodes bytes with the resulting sequences, because precedence shows only in the
// keys that come out.
TerminalEnvironment environment(
    std::initializer_list<std::pair<const char*, const char*>> variables) {
  TerminalEnvironment result;
  for (const auto& [name, value] : variables) result.variables[name] = value;
  return result;
}

// TMUX's value: its server's socket, pid and session. Only whether it is set
// is read, and nothing is opened, so the socket named is no real file.
constexpr const char* tmux_variable = "tmux-test-socket,1,0";

// What terminfo says of the terminals in the table.
TerminalDescription with_shapes(const char* shape_reset) {
  // In DECSCUSR 4 is a steady underline and 2 a steady block. Only the reset is a parameter, as it
  // is what tells the users of this helper apart.
  TerminalDescription d;
  d.underline = "\033[4 q";
  d.block = "\033[2 q";
  d.shape_reset = shape_reset;
  d.cursor_normal = "\033[?25h";
  d.cursor_invisible = "\033[?25l";
  d.colours = 256;
  return d;
}
TerminalDescription xterm_256color() {
  TerminalDescription d = with_shapes("\033[2 q");
  // Private mode 12 is the cursor's blink and 25 its visibility, so this string stops the blink as
  // well as showing the cursor.
  d.cursor_normal = "\033[?12l\033[?25h";
  d.cursor_very_visible = "\033[?12;25h";
  // The rows whose description has this string (xterm, alacritty and mlterm) are exactly the rows
  // that expect alt_as_escape_prefix.
  d.meta_mode = "\033[?1034h";
  return d;
}
TerminalDescription alacritty() {
  // Starts from xterm's description, so a change there, to the meta string for example, changes
  // the alacritty row too.
  TerminalDescription d = xterm_256color();
  d.shape_reset = "\033[0 q";
  return d;
}
TerminalDescription tmux_256color() {
  TerminalDescription d = with_shapes("\033[2 q");
  // Mode 34 has no "?" and so is not a DEC private mode; the blink filter has nothing to take out
  // of this string.
  d.cursor_normal = "\033[34h\033[?25h";
  d.cursor_very_visible = "\033[34l";
  return d;
}
// rxvt-unicode-256color, xterm-kitty, mlterm, putty, screen and linux: no Ss.
TerminalDescription without_shapes(int colours = 8) {
  // The underline and block strings are left as constructed, which is also how the session leaves
  // them when the terminal describes no Ss.
  TerminalDescription d;
  d.cursor_normal = "\033[?25h";
  d.cursor_invisible = "\033[?25l";
  d.colours = colours;
  return d;
}
TerminalDescription mlterm() {
  TerminalDescription d = without_shapes();
  d.meta_mode = "\033[?1034h";
  return d;
}

// The order is underline, block, own. The mlterm row spells out all three instead, since its
// underline is replaced by the block.
CursorShapes shapes_with_own(const char* own) {
  return {"\033[4 q", "\033[2 q", own};
}
// With an empty own shape, the session's users_cursor() adds nothing after the string that shows
// the cursor.
const CursorShapes none{};

TEST(TerminalQuirks, EachFamilyIsRecognisedAndGetsWhatItNeeds) {
  const struct {
    const char* name;
    TerminalEnvironment environment;
    TerminalDescription description;
    // Compared as a vector, so order counts: kitty must come before xterm, GNU screen before tmux,
    // and tmux before alacritty.
    std::vector<std::string_view> families;
    // Its own part is what the session writes when it gives the cursor back, unless the terminal
    // has answered with the user's style; the other two are for use while the program runs.
    CursorShapes shapes;
    // Where this is false the session never sends its style question, so the family's own shape is
    // the one given back.
    bool asks_cursor_style;
    bool alt_as_escape_prefix;
    // Expected for alacritty both directly and through tmux, whereas the Alt prefix is expected
    // only when alacritty is the terminal spoken to.
    bool line_feed_is_enter;
  } cases[] = {
      {"xterm: its own shape is DECSCUSR 0, not its Se",
       environment({{"TERM", "xterm-256color"}}),
       xterm_256color(),
       {"xterm"},
       shapes_with_own("\033[0 q"),
       true,
       true,
       false},
      {"VTE under its own TERM: DECSCUSR 0, not its Se's blinking block",
       environment({{"TERM", "vte-256color"}}),
       with_shapes("\033[1 q"),
       {"VTE"},
       shapes_with_own("\033[0 q"),
       true,
       false,
       false},
      {"urxvt: DECSCUSR undescribed, and its own shape a steady block",
       environment({{"TERM", "rxvt-unicode-256color"}}),
       without_shapes(256),
       {"urxvt"},
       shapes_with_own("\033[2 q"),
       false,
       false,
       false},
      {"kitty, which is also of xterm's kind",
       environment({{"TERM", "xterm-kitty"}}),
       without_shapes(256),
       {"kitty", "xterm"},
       shapes_with_own("\033[0 q"),
       true,
       false,
       false},
      {"mlterm: DECSCUSR's block in both modes, as its underline cannot be seen on black",
       environment({{"TERM", "mlterm"}}),
       mlterm(),
       {"mlterm"},
       {"\033[2 q", "\033[2 q", "\033[2 q"},
       true,
       true,
       false},
      {"st: its shapes as described",
       environment({{"TERM", "st-256color"}}),
       with_shapes("\033[2 q"),
       {"st"},
       shapes_with_own("\033[2 q"),
       false,
       false,
       false},
      {"PuTTY under its own TERM: no shapes",
       environment({{"TERM", "putty-256color"}}),
       without_shapes(256),
       {"PuTTY"},
       none,
       false,
       false,
       false},
      {"a TERM that only starts like urxvt's",
       environment({{"TERM", "rxvt-unicodex"}}),
       without_shapes(256),
       {},
       none,
       false,
       false,
       false},
      {"tmux under TERM=screen",
       environment({{"TERM", "screen"}, {"TMUX", tmux_variable}}),
       without_shapes(),
       {"tmux"},
       shapes_with_own("\033[0 q"),
       false,
       false,
       false},
      {"tmux under its own TERM: its own default shape, not its Se",
       environment({{"TERM", "tmux-256color"}, {"TMUX", tmux_variable}}),
       tmux_256color(),
       {"tmux"},
       shapes_with_own("\033[0 q"),
       false,
       false,
       false},
      {"GNU screen inside tmux drops DECSCUSR",
       environment({{"TERM", "screen"}, {"TMUX", tmux_variable}, {"STY", "1.pts-0"}}),
       without_shapes(),
       {"GNU screen", "tmux"},
       none,
       false,
       false,
       false},
      {"an empty TMUX is no tmux",
       environment({{"TERM", "screen"}, {"TMUX", ""}}),
       without_shapes(),
       {},
       none,
       false,
       false,
       false},
      {"the Linux console",
       environment({{"TERM", "linux"}}),
       without_shapes(),
       {},
       none,
       false,
       false,
       false},
      {"alacritty, by its window id",
       environment({{"TERM", "alacritty"}, {"ALACRITTY_WINDOW_ID", "4194305"}}),
       alacritty(),
       {"alacritty"},
       shapes_with_own("\033[0 q"),
       false,
       true,
       true},
      {"tmux inside alacritty, found by its socket",
       environment({{"TERM", "tmux-256color"},
                    {"TMUX", tmux_variable},
                    {"ALACRITTY_SOCKET", "/run/user/0/Alacritty.sock"}}),
       tmux_256color(),
       {"tmux", "alacritty"},
       shapes_with_own("\033[0 q"),
       false,
       false,
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const TerminalQuirks quirks = quirks_of(row.environment, row.description);
    EXPECT_EQ(quirks.families, row.families);
    EXPECT_EQ(quirks.cursor_shapes, row.shapes);
    EXPECT_EQ(quirks.asks_cursor_style, row.asks_cursor_style);
    EXPECT_EQ(quirks.alt_as_escape_prefix, row.alt_as_escape_prefix);
    EXPECT_EQ(quirks.line_feed_is_enter, row.line_feed_is_enter);
  }
}

// So that adding a family is one row there and one in the test above.
TEST(TerminalQuirks, EveryFamilyOfTheTableIsRecognisedByATestCase) {
  // The environments of the test above that recognise each family.
  const TerminalEnvironment environments[] = {
      environment({{"TERM", "vte-256color"}}),
      environment({{"TERM", "rxvt-unicode-256color"}}),
      environment({{"TERM", "xterm-kitty"}}),
      environment({{"TERM", "mlterm"}}),
      environment({{"TERM", "st-256color"}}),
      environment({{"TERM", "putty-256color"}}),
      environment({{"TERM", "screen"}, {"TMUX", tmux_variable}, {"STY", "1.pts-0"}}),
      environment({{"TERM", "alacritty"}, {"ALACRITTY_WINDOW_ID", "4194305"}}),
  };
  // Holds views, not copies, that stay after each quirks object is gone, so family names must
  // point to storage that outlives the quirks.
  std::set<std::string_view> recognised;
  // xterm is recognised here through the kitty environment, and tmux through the GNU screen one,
  // so neither has an entry of its own. The empty description is enough, because recognition must
  // not depend on it.
  for (const TerminalEnvironment& e : environments)
    for (const std::string_view family : quirks_of(e, {}).families) recognised.insert(family);
  // Walks the real table rather than a list kept here, so a family added without a matching
  // environment above fails by its name.
  for (const TerminalFamily& family : terminal_families())
    EXPECT_TRUE(recognised.contains(family.name)) << family.name << " has no test case";
}

// curs_set(1) sends cnorm, and xterm's holds DECRST 12, which xterm.js takes
// as the user's own "stop blinking".
TEST(TerminalQuirks, TheCursorIsShownAndHiddenWithoutTouchingItsBlink) {
  const struct {
    const char* name;
    const char* normal;
    const char* very_visible;
    // The third string is expected empty when very visible, freed of mode 12, says no more than
    // the normal string: "\033[?12;25h" becomes "\033[?25h", the same as show. The strings of
    // screen and the Linux console still differ after that and are kept whole.
    CursorVisibility visibility;
  } cases[] = {
      {"xterm and urxvt", "\033[?12l\033[?25h", "\033[?12;25h", {"\033[?25h", "\033[?25l", ""}},
      {"kitty", "\033[?12h\033[?25h", "\033[?12;25h", {"\033[?25h", "\033[?25l", ""}},
      {"screen and tmux",
       "\033[34h\033[?25h",
       "\033[34l",
       {"\033[34h\033[?25h", "\033[?25l", "\033[34l"}},
      {"the Linux console",
       "\033[?25h\033[?0c",
       "\033[?25h\033[?8c",
       {"\033[?25h\033[?0c", "\033[?25l", "\033[?25h\033[?8c"}},
      {"st, VTE and PuTTY", "\033[?25h", "", {"\033[?25h", "\033[?25l", ""}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The base description supplies "\033[?25l", which is why each row expects the same string for
    // hiding.
    TerminalDescription description = without_shapes();
    description.cursor_normal = row.normal;
    description.cursor_very_visible = row.very_visible;
    // TERM is xterm in each row whatever terminal the row is named after: the visibility strings
    // must follow from the description alone.
    EXPECT_EQ(quirks_of(environment({{"TERM", "xterm"}}), description).cursor_visibility,
              row.visibility);
  }
}

// Parameters are compared whole, so 120 and 112 stay although they contain the digits 12. A
// sequence left with no parameter goes entirely, as a bare "\033[?l" would be meaningless, while
// one with others keeps them in order.
TEST(TerminalQuirks, DecsetTwelveIsTakenOutOfAnyPrivateModeSequence) {
  const struct {
    const char* text;
    const char* without;
  } cases[] = {
      {"\033[?12l", ""},
      {"\033[?12;25h", "\033[?25h"},
      {"\033[?25;12h", "\033[?25h"},
      {"\033[?1;12;25h", "\033[?1;25h"},
      {"\033[?120h\033[?112l", "\033[?120h\033[?112l"},
      {"\033[12l\033[?25h", "\033[12l\033[?25h"},  // ECMA mode 12 (SRM), not DEC's
      {"\033[34h\033[?12l\033[?25h", "\033[34h\033[?25h"},
      {"\033[?12", "\033[?12"},  // cut short: left as it is
  };
  for (const auto& row : cases) {
    // Skips the leading Esc, which each row has, so that the trace does not begin with a live
    // control sequence when a failure is printed.
    SCOPED_TRACE(row.text + 1);
    EXPECT_EQ(without_cursor_blink(row.text), row.without);
  }
}

TEST(TerminalQuirks, ColoursComeFromTheDescriptionUnlessNoColorIsSet) {
  const struct {
    const char* name;
    TerminalEnvironment environment;
    int described;
    // The described count is passed on up to 16, the size of the PC palette; NO_COLOR brings it to
    // 0 only when it has a value.
    int colours;
  } cases[] = {
      {"256 colours are used as 16", environment({{"TERM", "xterm-256color"}}), 256, 16},
      {"8 colours", environment({{"TERM", "xterm"}}), 8, 8},
      {"a terminal without colours", environment({{"TERM", "vt100"}}), 0, 0},
      {"NO_COLOR set", environment({{"TERM", "xterm-256color"}, {"NO_COLOR", "1"}}), 256, 0},
      {"NO_COLOR empty counts as unset",
       environment({{"TERM", "xterm-256color"}, {"NO_COLOR", ""}}), 256, 16},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(quirks_of(row.environment, without_shapes(row.described)).colours, row.colours);
  }
}

// The name must match whole: "dumb-emacs-ansi" begins with "dumb" and still gets the full screen.
TEST(TerminalQuirks, OnlyADumbTerminalIsSpokenToInLines) {
  const struct {
    const char* term;
    bool lines;
  } cases[] = {
      {"dumb", true},   {"xterm-256color", false}, {"vt100", false}, {"dumb-emacs-ansi", false},
      {nullptr, false},  // no TERM at all is refused, as before
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.term == nullptr ? "unset" : row.term);
    // An unset TERM is made by leaving the variable out, since a null pointer cannot stand for a
    // string value.
    const TerminalEnvironment e =
        row.term == nullptr ? environment({}) : environment({{"TERM", row.term}});
    EXPECT_EQ(shows_lines_only(e), row.lines);
  }
}

// Anything but a plain number in range falls back to 25 ms: unset, empty, trailing letters, a
// minus sign, or a value as large as 99999. Zero is a valid setting and must not be taken for
// "unset".
TEST(TerminalQuirks, TheUsersEscDelayIsKeptWhenItIsANumberOfMilliseconds) {
  const struct {
    const char* setting;
    std::chrono::milliseconds delay;
  } cases[] = {
      {nullptr, 25ms}, {"300", 300ms}, {"0", 0ms},      {"", 25ms},
      {"12x", 25ms},   {"-5", 25ms},   {"99999", 25ms},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.setting == nullptr ? "unset" : row.setting);
    TerminalEnvironment e = environment({{"TERM", "xterm"}});
    // Left out of the map for the null row, which tests the default; the empty string is a
    // separate row with the same result.
    if (row.setting != nullptr) e.variables["ESCDELAY"] = row.setting;
    EXPECT_EQ(quirks_of(e, {}).escape_delay, row.delay);
  }
}

// Runs the bytes through a decoder that has only the quirks' sequences set, the rest of its setup
// at the defaults, and collects keys until none is ready. The feed time is a fixed zero, so the
// result does not hang on the real clock.
std::vector<Key> keys_decoded(const TerminalQuirks& quirks, std::string_view bytes) {
  KeyDecoderSetup setup;
  setup.sequences = quirks.keys;
  KeyDecoder decoder(setup);
  decoder.feed(bytes, KeyDecoder::Clock::time_point{});
  std::vector<Key> keys;
  while (const auto decoded = decoder.next()) keys.push_back(decoded->key);
  return keys;
}

// A family's own strings come first (what it sends in the keypad's normal
// mode, where its description lists the application mode's), then the
// description's, then the common terminals'.
TEST(TerminalQuirks, TheFamilysKeysComeFirstThenTheDescriptionsThenTheCommonOnes) {
  // Two of these entries are chosen to compete: "\033OD" is also a string of the xterm family,
  // with another key, and "\033[1~" is given as End to show that the description's word is taken.
  TerminalDescription description;
  description.keys = {{"\033OD", Key::scan(scan::left)},
                      {"\033[1~", Key::scan(scan::end)},
                      {"\033[25~", Key::scan(scan::f1)}};
  const TerminalQuirks xterm = quirks_of(environment({{"TERM", "xterm"}}), description);
  // In order: the family's Ctrl+Left beats the description's Left, the next two come from the
  // description, and the last two, which it does not list, come from the common set.
  EXPECT_EQ(keys_decoded(xterm, "\033OD\033[1~\033[25~\033[7~\033[A"),
            (std::vector<Key>{Key::scan(scan::ctrl_left), Key::scan(scan::end), Key::scan(scan::f1),
                              Key::scan(scan::home), Key::scan(scan::up)}));
  const TerminalQuirks linux_console = quirks_of(environment({{"TERM", "linux"}}), description);
  EXPECT_EQ(keys_decoded(linux_console, "\033OD"), std::vector<Key>{Key::scan(scan::left)})
      << "no family's string where none matched";
}

}  // namespace
}  // namespace console
