// Whether a terminal program has the memory to start. ncurses ends the
// process itself ("Out of memory", status 1, the terminal left raw) when some
// of its allocations fail while it reads the terminal's description and
// builds its screens, so a start asks first and can say plainly that it
// cannot. Not a general memory check: it guards the start only.
#pragma once

namespace console {

// Whether the address space has room now (under ulimit -v or -d, say) for
// several times the 200 KiB or so a start takes. Allocates nothing on the
// heap, so it can be asked when memory is already short.
bool has_room_to_start();

}  // namespace console
