// The prompted line input: the prompt (and "? ") at the cursor, one line
// typed and edited after it, split into the items the question expects. A
// refused line is answered with "Redo from start" ("Overflow" first for a
// number too large for an amount) and the prompt is asked again below it.
// A question may start with a line already typed (a saved answer), shown
// selected until a key types over it or moves into it. It writes on the
// screen model and is handed its keys; the break it hands back to the
// caller, which ends the program.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/line_input.h"
#include "console/screen.h"

namespace console {

// Waits for the next key, showing the screen first.
using KeyWait = std::function<Key()>;

struct AcceptedLine {
  std::string typed;  // the line as it stood at Enter
  std::vector<Item> items;
};

// The first line accepted; nothing when the break is typed (the cursor is
// hidden then, and the line is left as it stands). The first prompt starts
// with `offered` in its line (at most 255 characters); a prompt asked again
// after "Redo from start" starts empty, so that a refused offer cannot come
// back for ever.
std::optional<AcceptedLine> read_line_items(Screen& screen,
                                            const KeyWait& wait_key,
                                            std::string_view prompt,
                                            bool question_mark,
                                            std::span<const ItemKind> kinds,
                                            std::string_view offered = {});

}  // namespace console
