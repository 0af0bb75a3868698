// What the program must do differently in each terminal it may meet: one pure
// function from what the environment and the terminal's description
// (terminfo) say to a value that names each such need, over a table with one
// row per terminal family. The session, the presenter and the key decoder
// read that value; none of them looks at TERM or the environment. Not for
// reading terminfo (the session does that) or for sending anything.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "key_decoder.h"

namespace console {

// The environment's variables that say something of the terminal: TERM, the
// user's settings (NO_COLOR, ESCDELAY) and the marks some terminals and
// multiplexers leave. Only those that are set.
struct TerminalEnvironment {
  std::map<std::string, std::string, std::less<>> variables;

  // TERM, or empty.
  std::string_view term() const;
  // Set, and not empty.
  bool is_set(std::string_view name) const;
};

// Reads the variables that the table and the quirks need from this
// process's environment: the one place that looks at it.
TerminalEnvironment environment_of_process();

// A terminal that shows lines of text and nothing more (TERM=dumb: no cursor
// to place, no screen to draw on): the program talks to it in lines.
bool shows_lines_only(const TerminalEnvironment& environment);

// The DECSCUSR shapes the line editor uses: a steady underline for overwrite
// and (no terminal has a half-height one) a steady block for insert.
inline constexpr int underline_shape = 4;
inline constexpr int block_shape = 2;

// What the terminal's description says, as the session reads it.
struct TerminalDescription {
  // Ss with underline_shape and with block_shape, and Se; each empty where
  // the description lacks Ss or Se.
  std::string underline;
  std::string block;
  std::string shape_reset;
  // cnorm, civis and cvvis.
  std::string cursor_normal;
  std::string cursor_invisible;
  std::string cursor_very_visible;
  std::string meta_mode;  // smm
  // The colours it can set (colors, where it has the strings to set them);
  // 0 for none.
  int colours = 0;
  // Its key strings (key_capabilities()), in that order.
  std::vector<KeySequence> keys;
};

// A terminfo capability of a key that a PC keyboard has, and that key.
struct KeyCapability {
  const char* name;
  Key key;
};

// The capabilities whose strings the session reads from the terminal's
// description, standard and extended ones (kLFT5 and the like).
std::span<const KeyCapability> key_capabilities();

// The cursor shapes a terminal is sent: the line editor's underline and
// block, and what gives the terminal its own shape back at the end. All
// empty where the terminal shows visibility only.
struct CursorShapes {
  std::string underline;
  std::string block;
  std::string own;

  friend bool operator==(const CursorShapes&, const CursorShapes&) = default;
};

// How the cursor is shown and hidden, its blink left as the user set it:
// the description's strings without DECSET 12 (which xterm's cnorm holds, and
// which xterm.js takes as the user's "stop blinking"). very_visible is empty
// where it is no more than shown.
struct CursorVisibility {
  std::string show;
  std::string hide;
  std::string very_visible;

  friend bool operator==(const CursorVisibility&, const CursorVisibility&) = default;
};

// The text without DECSET and DECRST 12 (the cursor's blink): "\E[?12l\E[?25h"
// becomes "\E[?25h", "\E[?12;25h" becomes "\E[?25h".
std::string without_cursor_blink(std::string_view text);

// DECSCUSR with this style, as every terminal that takes it spells it.
std::string decscusr(int style);

// What this terminal needs.
struct TerminalQuirks {
  // The names of the families that matched, in the table's order.
  std::vector<std::string_view> families;
  CursorShapes cursor_shapes;
  CursorVisibility cursor_visibility;
  // The terminal is asked for the user's cursor style at the start
  // (DECRQSS), to give back exactly that instead of cursor_shapes.own.
  bool asks_cursor_style = false;
  // Alt is asked to arrive as an Esc prefix (xterm's metaSendsEscape, its
  // own setting saved first and given back at the end).
  bool alt_as_escape_prefix = false;
  // A line feed from the terminal is Enter: its keypad Enter sends one.
  bool line_feed_is_enter = false;
  // Every key string, in the order they are tried (the first of two equal
  // strings wins): the family's own, the description's, then those the
  // common terminals send.
  std::vector<KeySequence> keys;
  // 0 (none: attributes only), 8 (brights drawn bold) or 16.
  int colours = 0;
  // An Esc with nothing after it for this long is the Esc key.
  std::chrono::milliseconds escape_delay{25};
};

TerminalQuirks quirks_of(const TerminalEnvironment& environment,
                         const TerminalDescription& description);

// A key string as a terminal sends it, for the tables.
struct SentKey {
  std::string_view bytes;
  Key key;
};

// One terminal family: how it is recognised and what it needs beyond what
// its description says. Every row that matches counts (a terminal inside
// tmux matches both): for each need, the first matching row that names it
// decides; the keys of all matching rows are tried before the description's.
struct TerminalFamily {
  enum class Shapes {
    as_described,  // only where the description has Ss and Se
    decscusr,      // DECSCUSR even where the description lacks Ss
    // DECSCUSR's steady block in both modes, for a terminal whose underline
    // cannot be seen on the programs' black: a cursor that shows, if not
    // its mode.
    blocks,
  };
  // What gives the user's own cursor back where the terminal was not asked
  // for its style, or did not answer.
  enum class OwnShape {
    as_described,    // Se; undescribed, the terminal's reset
    terminal_reset,  // DECSCUSR 0, where it means the user's setting
    steady_block,    // DECSCUSR 2, where 0 is not the user's but the default is a steady block
  };

  std::string_view name{};
  // TERM is one of these, or one of them and a variant ("xterm-256color");
  // empty: any TERM.
  std::array<std::string_view, 2> terms{};
  // One of these variables is set; empty: none is needed.
  std::array<std::string_view, 2> variables{};

  std::optional<Shapes> shapes{};
  std::optional<OwnShape> own_shape{};
  // It can be asked for the cursor's style (DECRQSS for DECSCUSR).
  std::optional<bool> asks_cursor_style{};
  std::optional<bool> line_feed_is_enter{};
  // What it sends, with the keypad in its normal mode, where its
  // description says otherwise or nothing.
  std::span<const SentKey> keys{};
};

std::span<const TerminalFamily> terminal_families();

}  // namespace console
