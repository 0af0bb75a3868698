// The start's memory check: a mapping made and given back at once (a malloc
// probe might be left out by the compiler, a mapping cannot).
#include "start_up_memory.h"

#include <sys/mman.h>

#include <cstddef>

namespace console {
namespace {
constexpr std::size_t start_headroom = std::size_t{1} << 20;
}  // namespace

bool has_room_to_start() {
  void* const room = mmap(nullptr, start_headroom, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) return false;
  munmap(room, start_headroom);
  return true;
}

}  // namespace console
