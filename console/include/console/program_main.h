// The start and the end of every program: the real terminal, the console
// over it, the printer for a program that prints, the program's run, and an
// end with exit status 0 whatever happened. Tests drive a Console over the
// memory backend instead; nothing here is for them.
#pragma once

#include "console/export.h"

#include <functional>
#include <string_view>

#include "console/command_line.h"
#include "console/console.h"

namespace console {

// The whole of a program's main, given main's arguments. Options are
// answered first, before the terminal is touched (--help and --version: 0, or
// 1 when their output cannot be written; a usage error, LPT1's file: or pdf:
// without a path among them: 2), and a file of saved answers is read then
// too (one that cannot be read or is not a text of answers: one line on
// stderr, 2).
// Numbered errors, the break and the end of the terminal end the program as
// run_program says. Any other exception (std::bad_alloc included) ends it
// too: the terminal is restored first, and only then one line goes to
// stderr, "<program>: <what happened>" ("not enough memory" for
// std::bad_alloc). A program that ran returns 0, the exit status.
CONSOLE_EXPORT int program_main(const ProgramInfo& info,
                                int argc,
                                char* const* argv,
                                const std::function<void(Console&)>& program) noexcept;

}  // namespace console
