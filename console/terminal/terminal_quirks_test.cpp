// The quirks of each terminal family, from its environment and description
// as the session would read them; no terminal is started. The descriptions
// here are what terminfo says of each terminal, written out.
#include "terminal_quirks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

using namespace std::chrono_literals;

TerminalEnvironment environment(
    std::initializer_list<std::pair<const char*, const char*>> variables) {
  TerminalEnvironment result;
  for (const auto& [name, value] : variables) result.variables[name] = value;
  return result;
}

// What terminfo says of the terminals in the table.
TerminalDescription xterm_256color() {
  TerminalDescription d;
  d.underline = "\033[4 q";
  d.block = "\033[2 q";
  d.shape_reset = "\033[2 q";
  d.meta_mode = "\033[?1034h";
  d.colours = 256;
  return d;
}
TerminalDescription alacritty() {
  TerminalDescription d = xterm_256color();
  d.shape_reset = "\033[0 q";
  return d;
}
// rxvt-unicode-256color and xterm-kitty: no Ss, no smm.
TerminalDescription without_shapes(int colours) {
  TerminalDescription d;
  d.colours = colours;
  return d;
}

const CursorShapes described{"\033[4 q", "\033[2 q", "\033[2 q"};
const CursorShapes decscusr{"\033[4 q", "\033[2 q", "\033[0 q"};
const CursorShapes none{};

TEST(TerminalQuirks, EachFamilyIsRecognisedAndGetsWhatItNeeds) {
  const struct {
    const char* name;
    TerminalEnvironment environment;
    TerminalDescription description;
    std::vector<std::string_view> families;
    CursorShapes shapes;
    bool alt_as_escape_prefix;
    bool line_feed_is_enter;
  } cases[] = {
      {"xterm",
       environment({{"TERM", "xterm-256color"}}),
       xterm_256color(),
       {},
       described,
       true,
       false},
      {"urxvt takes DECSCUSR undescribed",
       environment({{"TERM", "rxvt-unicode-256color"}}),
       without_shapes(256),
       {"urxvt"},
       decscusr,
       false,
       false},
      {"kitty takes DECSCUSR undescribed",
       environment({{"TERM", "xterm-kitty"}}),
       without_shapes(256),
       {"kitty"},
       decscusr,
       false,
       false},
      {"a TERM that only starts like urxvt's",
       environment({{"TERM", "rxvt-unicodex"}}),
       without_shapes(256),
       {},
       none,
       false,
       false},
      {"tmux under TERM=screen",
       environment({{"TERM", "screen"}, {"TMUX", "/tmp/tmux-0/default,1,0"}}),
       without_shapes(8),
       {"tmux"},
       decscusr,
       false,
       false},
      {"GNU screen inside tmux drops DECSCUSR",
       environment({{"TERM", "screen"}, {"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", "1.pts-0"}}),
       without_shapes(8),
       {"GNU screen", "tmux"},
       none,
       false,
       false},
      {"an empty TMUX is no tmux",
       environment({{"TERM", "screen"}, {"TMUX", ""}}),
       without_shapes(8),
       {},
       none,
       false,
       false},
      {"the Linux console",
       environment({{"TERM", "linux"}}),
       without_shapes(8),
       {},
       none,
       false,
       false},
      {"alacritty, by its window id",
       environment({{"TERM", "alacritty"}, {"ALACRITTY_WINDOW_ID", "4194305"}}),
       alacritty(),
       {"alacritty"},
       {"\033[4 q", "\033[2 q", "\033[0 q"},
       true,
       true},
      {"tmux inside alacritty, found by its socket",
       environment({{"TERM", "tmux-256color"},
                    {"TMUX", "/tmp/tmux-0/default,1,0"},
                    {"ALACRITTY_SOCKET", "/run/user/0/Alacritty.sock"}}),
       xterm_256color(),
       {"tmux", "alacritty"},
       described,
       true,
       true},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const TerminalQuirks quirks = quirks_of(row.environment, row.description);
    EXPECT_EQ(quirks.families, row.families);
    EXPECT_EQ(quirks.cursor_shapes, row.shapes);
    EXPECT_EQ(quirks.alt_as_escape_prefix, row.alt_as_escape_prefix);
    EXPECT_EQ(quirks.line_feed_is_enter, row.line_feed_is_enter);
  }
}

// So that adding a family is one row there and one in the test above.
TEST(TerminalQuirks, EveryFamilyOfTheTableIsRecognisedByATestCase) {
  // The environments of the test above that recognise each family.
  const TerminalEnvironment environments[] = {
      environment({{"TERM", "rxvt-unicode-256color"}}),
      environment({{"TERM", "xterm-kitty"}}),
      environment({{"TERM", "screen"}, {"TMUX", "/tmp/tmux-0/default,1,0"}, {"STY", "1.pts-0"}}),
      environment({{"TERM", "alacritty"}, {"ALACRITTY_WINDOW_ID", "4194305"}}),
  };
  std::set<std::string_view> recognised;
  for (const TerminalEnvironment& e : environments)
    for (const std::string_view family : quirks_of(e, {}).families) recognised.insert(family);
  for (const TerminalFamily& family : terminal_families())
    EXPECT_TRUE(recognised.contains(family.name)) << family.name << " has no test case";
}

TEST(TerminalQuirks, ColoursComeFromTheDescriptionUnlessNoColorIsSet) {
  const struct {
    const char* name;
    TerminalEnvironment environment;
    int described;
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
    const TerminalEnvironment e =
        row.term == nullptr ? environment({}) : environment({{"TERM", row.term}});
    EXPECT_EQ(shows_lines_only(e), row.lines);
  }
}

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
    if (row.setting != nullptr) e.variables["ESCDELAY"] = row.setting;
    EXPECT_EQ(quirks_of(e, {}).escape_delay, row.delay);
  }
}

// The description's key strings are tried before the common terminals', so
// a terminal that sends a common string for another key has its way.
TEST(TerminalQuirks, TheDescriptionsKeysComeBeforeTheCommonOnes) {
  TerminalDescription description;
  description.keys = {{"\033[1~", Key::scan(scan::end)}, {"\033[25~", Key::scan(scan::f1)}};
  const TerminalQuirks quirks = quirks_of(environment({{"TERM", "xterm"}}), description);
  KeyDecoderSetup setup;
  setup.sequences = quirks.keys;
  KeyDecoder decoder(setup);
  decoder.feed("\033[1~\033[25~\033[7~\033[A", KeyDecoder::Clock::time_point{});
  std::vector<Key> keys;
  while (const auto decoded = decoder.next()) keys.push_back(decoded->key);
  EXPECT_EQ(keys, (std::vector<Key>{Key::scan(scan::end), Key::scan(scan::f1),
                                    Key::scan(scan::home), Key::scan(scan::up)}));
}

}  // namespace
}  // namespace console
