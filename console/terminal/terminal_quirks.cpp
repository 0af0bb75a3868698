// The table of terminal families and the key strings of the common
// terminals, and the function that turns the environment and a description
// into quirks. Everything here is pure except environment_of_process().
//
// A row is added for what a family is measured to do and its description
// does not say: a terminal that takes DECSCUSR though its description lacks
// Ss, or sends a key in a way no description lists.
#include "terminal_quirks.h"

#include <cstdlib>
#include <iterator>

namespace console {
namespace {

// The VT220 Find and Select keys sit where Home and End sit on a PC. The
// numeric keypad in the application mode that keypad transmit switches on
// sends sequences of its own for its digits (with Num Lock off it sends the
// cursor keys' sequences instead).
constexpr KeyCapability capabilities[] = {
    {"khome", Key::scan(scan::home)},
    {"kfnd", Key::scan(scan::home)},
    {"kcuu1", Key::scan(scan::up)},
    {"kpp", Key::scan(scan::page_up)},
    {"kcub1", Key::scan(scan::left)},
    {"kcuf1", Key::scan(scan::right)},
    {"kend", Key::scan(scan::end)},
    {"kslt", Key::scan(scan::end)},
    {"kcud1", Key::scan(scan::down)},
    {"knp", Key::scan(scan::page_down)},
    {"kich1", Key::scan(scan::insert)},
    {"kdch1", Key::scan(scan::del)},
    {"kcbt", Key::scan(15)},  // Shift+Tab
    {"kent", Key::character(chr::enter)},
    {"ka1", Key::character('7')},
    {"ka3", Key::character('9')},
    {"kb2", Key::character('5')},
    {"kc1", Key::character('1')},
    {"kc3", Key::character('3')},
    // Extended capabilities that only some descriptions carry: Ctrl with the
    // cursor keys, and the rest of the numeric keypad.
    {"kLFT5", Key::scan(scan::ctrl_left)},
    {"kRIT5", Key::scan(scan::ctrl_right)},
    {"kEND5", Key::scan(scan::ctrl_end)},
    {"kHOM5", Key::scan(scan::ctrl_home)},
    {"kNXT5", Key::scan(scan::ctrl_page_down)},
    {"kPRV5", Key::scan(scan::ctrl_page_up)},
    {"ka2", Key::character('8')},
    {"kb1", Key::character('4')},
    {"kb3", Key::character('6')},
    {"kc2", Key::character('2')},
    {"kpZRO", Key::character('0')},
    {"kpDOT", Key::character('.')},
    {"kpADD", Key::character('+')},
    {"kpSUB", Key::character('-')},
    {"kpMUL", Key::character('*')},
    {"kpDIV", Key::character('/')},
    {"kpCMA", Key::character(',')},
};

// The function keys, once: the capability that names each in a terminal's
// description, and what the common terminals send for it (VT220's numbered
// sequence, xterm's SS3 form of F1 to F4, the Linux console's F1 to F5).
struct FunctionKey {
  const char* capability;
  Key key;
  std::string_view numbered, single_shift, linux_console;
};
constexpr FunctionKey function_keys[] = {
    {"kf1", Key::scan(scan::f1), "\033[11~", "\033OP", "\033[[A"},
    {"kf2", Key::scan(scan::f1 + 1), "\033[12~", "\033OQ", "\033[[B"},
    {"kf3", Key::scan(scan::f1 + 2), "\033[13~", "\033OR", "\033[[C"},
    {"kf4", Key::scan(scan::f1 + 3), "\033[14~", "\033OS", "\033[[D"},
    {"kf5", Key::scan(scan::f1 + 4), "\033[15~", "", "\033[[E"},
    {"kf6", Key::scan(scan::f1 + 5), "\033[17~", "", ""},
    {"kf7", Key::scan(scan::f1 + 6), "\033[18~", "", ""},
    {"kf8", Key::scan(scan::f1 + 7), "\033[19~", "", ""},
    {"kf9", Key::scan(scan::f1 + 8), "\033[20~", "", ""},
    {"kf10", Key::scan(scan::f10), "\033[21~", "", ""},
    {"kf11", Key::scan(scan::f11), "\033[23~", "", ""},
    {"kf12", Key::scan(scan::f12), "\033[24~", "", ""},
};

// What xterm, tmux, VT220, rxvt and Linux console terminals send, tried
// after the description's strings under any TERM, so that the keys work
// even under a TERM that describes the terminal only roughly (TERM=screen
// inside tmux has no Ctrl+cursor keys at all).
constexpr SentKey common_keys[] = {
    {"\033[1;5D", Key::scan(scan::ctrl_left)},
    {"\033[1;5C", Key::scan(scan::ctrl_right)},
    {"\033[1;5F", Key::scan(scan::ctrl_end)},
    {"\033[1;5H", Key::scan(scan::ctrl_home)},
    {"\033[6;5~", Key::scan(scan::ctrl_page_down)},
    {"\033[5;5~", Key::scan(scan::ctrl_page_up)},
    {"\033Od", Key::scan(scan::ctrl_left)},
    {"\033Oc", Key::scan(scan::ctrl_right)},
    {"\033[8^", Key::scan(scan::ctrl_end)},
    {"\033[7^", Key::scan(scan::ctrl_home)},
    {"\033[6^", Key::scan(scan::ctrl_page_down)},
    {"\033[5^", Key::scan(scan::ctrl_page_up)},
    {"\033[A", Key::scan(scan::up)},
    {"\033OA", Key::scan(scan::up)},
    {"\033[B", Key::scan(scan::down)},
    {"\033OB", Key::scan(scan::down)},
    {"\033[C", Key::scan(scan::right)},
    {"\033OC", Key::scan(scan::right)},
    {"\033[D", Key::scan(scan::left)},
    {"\033OD", Key::scan(scan::left)},
    {"\033[H", Key::scan(scan::home)},
    {"\033OH", Key::scan(scan::home)},
    {"\033[1~", Key::scan(scan::home)},
    {"\033[7~", Key::scan(scan::home)},
    {"\033[F", Key::scan(scan::end)},
    {"\033OF", Key::scan(scan::end)},
    {"\033[4~", Key::scan(scan::end)},
    {"\033[8~", Key::scan(scan::end)},
    {"\033[2~", Key::scan(scan::insert)},
    {"\033[3~", Key::scan(scan::del)},
    {"\033[5~", Key::scan(scan::page_up)},
    {"\033[6~", Key::scan(scan::page_down)},
};

// st, with the keypad in its normal mode (its description lists what it
// sends in application mode): Del, Ins and Ctrl+End.
constexpr SentKey st_keys[] = {
    {"\033[P", Key::scan(scan::del)},
    {"\033[4h", Key::scan(scan::insert)},
    {"\033[J", Key::scan(scan::ctrl_end)},
};

// PuTTY's Ctrl+Left and Ctrl+Right, in its default settings. They are xterm's
// application-mode Left and Right (which its description lists), but with
// the cursor keys kept in their normal mode no terminal sends those for the
// plain arrows.
constexpr SentKey putty_keys[] = {
    {"\033OD", Key::scan(scan::ctrl_left)},
    {"\033OC", Key::scan(scan::ctrl_right)},
};

using Shapes = TerminalFamily::Shapes;
using OwnShape = TerminalFamily::OwnShape;

// First match counts for each need, so a multiplexer's row stands before
// the terminals it may run in, and a terminal that says it is an xterm
// ("xterm-kitty") before xterm.
constexpr TerminalFamily families[] = {
    // GNU screen drops DECSCUSR, whatever runs it or inside it.
    {.name = "GNU screen", .variables = {"STY"}, .shapes = Shapes::as_described},
    // tmux takes DECSCUSR under any TERM, and hands it on; 0 is its own
    // default, whatever its description's Se says.
    {.name = "tmux",
     .variables = {"TMUX"},
     .shapes = Shapes::decscusr,
     .own_shape = OwnShape::terminal_reset},
    // Its keypad Enter is a line feed, which no key sequence tells apart from
    // Ctrl+J (a key that does nothing). It says who it is only through its
    // environment.
    {.name = "alacritty",
     .variables = {"ALACRITTY_WINDOW_ID", "ALACRITTY_SOCKET"},
     .line_feed_is_enter = true},
    {.name = "kitty",
     .terms = {"xterm-kitty"},
     .shapes = Shapes::decscusr,
     .own_shape = OwnShape::terminal_reset,
     .asks_cursor_style = true},
    // Its DECSCUSR 0 is a blinking block, not the user's shape; its own is a
    // steady block unless the user changed it.
    {.name = "urxvt",
     .terms = {"rxvt-unicode"},
     .shapes = Shapes::decscusr,
     .own_shape = OwnShape::steady_block},
    // Its description's Se is a blinking block; DECSCUSR 0 gives the
    // profile's own shape and blink back.
    {.name = "VTE",
     .terms = {"vte"},
     .own_shape = OwnShape::terminal_reset,
     .asks_cursor_style = true},
    {.name = "st", .terms = {"st", "stterm"}, .keys = st_keys},
    // It takes DECSCUSR, though its description lacks Ss, but draws an
    // underline or a bar in its own foreground, black unless the user chose
    // another, which cannot be seen on the programs' black: a steady block
    // in both modes, so that the cursor shows, and the user's own (a bar,
    // say) given back at the end. Its own is a steady block unless the user
    // changed it.
    {.name = "mlterm",
     .terms = {"mlterm"},
     .shapes = Shapes::blocks,
     .own_shape = OwnShape::steady_block,
     .asks_cursor_style = true},
    {.name = "PuTTY", .terms = {"putty"}, .keys = putty_keys},
    // xterm, and the many terminals that say they are one: VTE, xterm.js,
    // Konsole, zutty and PuTTY (TERM=xterm by default). Its Se is a steady
    // block, where DECSCUSR 0 is the user's setting.
    {.name = "xterm",
     .terms = {"xterm"},
     .own_shape = OwnShape::terminal_reset,
     .asks_cursor_style = true,
     .keys = putty_keys},
};

bool term_matches(std::string_view term, std::string_view name) {
  return term == name ||
         (term.starts_with(name) && term.size() > name.size() && term[name.size()] == '-');
}

// True when none is named (the empty ones), or one of those named is found.
bool one_found(std::span<const std::string_view> names, auto found) {
  bool named = false;
  for (const std::string_view name : names) {
    if (name.empty()) continue;
    if (found(name)) return true;
    named = true;
  }
  return !named;
}

bool recognises(const TerminalFamily& family, const TerminalEnvironment& environment) {
  const bool names_something = !family.terms[0].empty() || !family.variables[0].empty();
  return names_something &&
         one_found(family.terms,
                   [&](std::string_view name) { return term_matches(environment.term(), name); }) &&
         one_found(family.variables,
                   [&](std::string_view name) { return environment.is_set(name); });
}

// The first row that names the need, or nothing.
template <typename Need>
std::optional<Need> first_named(std::span<const TerminalFamily* const> rows,
                                std::optional<Need> TerminalFamily::*need) {
  for (const TerminalFamily* row : rows)
    if (row->*need) return row->*need;
  return std::nullopt;
}

CursorShapes cursor_shapes_of(std::optional<Shapes> shapes,
                              std::optional<OwnShape> own,
                              const TerminalDescription& description) {
  CursorShapes result;
  if (!description.underline.empty() && !description.block.empty() &&
      !description.shape_reset.empty()) {
    result = {description.underline, description.block, description.shape_reset};
  } else if (shapes == Shapes::decscusr) {
    result = {decscusr(underline_shape), decscusr(block_shape), decscusr(0)};
  } else if (shapes == Shapes::blocks) {
    result = {decscusr(block_shape), decscusr(block_shape), decscusr(0)};
  } else {
    return {};
  }
  switch (own.value_or(OwnShape::as_described)) {
    case OwnShape::as_described:
      break;
    case OwnShape::terminal_reset:
      result.own = decscusr(0);
      break;
    case OwnShape::steady_block:
      result.own = decscusr(2);
      break;
  }
  return result;
}

CursorVisibility cursor_visibility_of(const TerminalDescription& description) {
  CursorVisibility visibility{without_cursor_blink(description.cursor_normal),
                              description.cursor_invisible,
                              without_cursor_blink(description.cursor_very_visible)};
  if (visibility.very_visible == visibility.show) visibility.very_visible.clear();
  return visibility;
}

// A private mode sequence (Esc [ ? parameters h or l) at the start of text,
// or nothing.
struct PrivateModes {
  std::string_view parameters;
  char final;
  std::size_t length;
};
std::optional<PrivateModes> private_modes_at(std::string_view text) {
  if (!text.starts_with("\033[?")) return std::nullopt;
  const std::size_t end = text.find_first_not_of("0123456789;", 3);
  if (end == std::string_view::npos || (text[end] != 'h' && text[end] != 'l')) return std::nullopt;
  return PrivateModes{text.substr(3, end - 3), text[end], end + 1};
}

// The 8-bit meta mode that terminals of xterm's kind describe.
constexpr std::string_view xterm_meta_mode = "\033[?1034h";

// A lone Esc counts as a key once this many milliseconds pass without the rest
// of a sequence; the user's ESCDELAY, when it is a number of them, wins.
constexpr std::chrono::milliseconds default_escape_delay{25};

std::chrono::milliseconds escape_delay_of(const TerminalEnvironment& environment) {
  const auto setting = environment.variables.find("ESCDELAY");
  if (setting == environment.variables.end() || setting->second.empty())
    return default_escape_delay;
  char* end = nullptr;
  const long milliseconds = std::strtol(setting->second.c_str(), &end, 10);
  if (*end != '\0' || milliseconds < 0 || milliseconds > 10'000) return default_escape_delay;
  return std::chrono::milliseconds(milliseconds);
}

void add_keys(std::vector<KeySequence>& keys, std::span<const SentKey> rows) {
  for (const SentKey& row : rows) keys.push_back({std::string(row.bytes), row.key});
}

std::vector<KeySequence> keys_of(std::span<const TerminalFamily* const> rows,
                                 const TerminalDescription& description) {
  std::vector<KeySequence> keys;
  for (const TerminalFamily* row : rows) add_keys(keys, row->keys);
  keys.insert(keys.end(), description.keys.begin(), description.keys.end());
  add_keys(keys, common_keys);
  for (const FunctionKey& f : function_keys)
    for (const std::string_view bytes : {f.numbered, f.single_shift, f.linux_console})
      if (!bytes.empty()) keys.push_back({std::string(bytes), f.key});
  return keys;
}

}  // namespace

std::string_view TerminalEnvironment::term() const {
  const auto found = variables.find("TERM");
  return found == variables.end() ? std::string_view() : std::string_view(found->second);
}

bool TerminalEnvironment::is_set(std::string_view name) const {
  const auto found = variables.find(name);
  return found != variables.end() && !found->second.empty();
}

TerminalEnvironment environment_of_process() {
  TerminalEnvironment environment;
  const auto read = [&environment](std::string_view name) {
    const std::string key(name);
    if (const char* value = std::getenv(key.c_str())) environment.variables[key] = value;
  };
  for (const std::string_view name : {"TERM", "NO_COLOR", "ESCDELAY"}) read(name);
  for (const TerminalFamily& family : families)
    for (const std::string_view name : family.variables)
      if (!name.empty()) read(name);
  return environment;
}

bool shows_lines_only(const TerminalEnvironment& environment) {
  return environment.term() == "dumb";
}

std::span<const KeyCapability> key_capabilities() {
  static const std::vector<KeyCapability> all = [] {
    std::vector<KeyCapability> rows(std::begin(capabilities), std::end(capabilities));
    for (const FunctionKey& f : function_keys) rows.push_back({f.capability, f.key});
    return rows;
  }();
  return all;
}

std::span<const TerminalFamily> terminal_families() {
  return families;
}

std::string decscusr(int style) {
  return "\033[" + std::to_string(style) + " q";
}

std::string without_cursor_blink(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const std::optional<PrivateModes> modes = private_modes_at(text);
    if (!modes) {
      result += text.front();
      text.remove_prefix(1);
      continue;
    }
    std::string kept;
    std::string_view parameters = modes->parameters;
    while (true) {
      const std::size_t semicolon = parameters.find(';');
      const std::string_view parameter = parameters.substr(0, semicolon);
      if (parameter != "12") {
        if (!kept.empty()) kept += ';';
        kept += parameter;
      }
      if (semicolon == std::string_view::npos) break;
      parameters.remove_prefix(semicolon + 1);
    }
    if (!kept.empty()) result += "\033[?" + kept + modes->final;
    text.remove_prefix(modes->length);
  }
  return result;
}

TerminalQuirks quirks_of(const TerminalEnvironment& environment,
                         const TerminalDescription& description) {
  std::vector<const TerminalFamily*> rows;
  for (const TerminalFamily& family : families)
    if (recognises(family, environment)) rows.push_back(&family);

  TerminalQuirks quirks;
  for (const TerminalFamily* row : rows) quirks.families.push_back(row->name);
  quirks.cursor_shapes =
      cursor_shapes_of(first_named(rows, &TerminalFamily::shapes),
                       first_named(rows, &TerminalFamily::own_shape), description);
  quirks.cursor_visibility = cursor_visibility_of(description);
  quirks.asks_cursor_style = first_named(rows, &TerminalFamily::asks_cursor_style).value_or(false);
  quirks.alt_as_escape_prefix = description.meta_mode == xterm_meta_mode;
  quirks.line_feed_is_enter =
      first_named(rows, &TerminalFamily::line_feed_is_enter).value_or(false);
  quirks.keys = keys_of(rows, description);
  // NO_COLOR, set and not empty, asks for no colour at all (no-color.org).
  if (!environment.is_set("NO_COLOR") && description.colours > 0)
    quirks.colours = description.colours >= 16 ? 16 : 8;
  quirks.escape_delay = escape_delay_of(environment);
  return quirks;
}

}  // namespace console
