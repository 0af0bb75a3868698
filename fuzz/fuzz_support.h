// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then keeps the input as a crash), and the decoding of fuzz bytes
// into keys. Not for the unit tests, which have GoogleTest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "console/key.h"

namespace fuzz {

// A broken property is a finding: say which, and abort so that libFuzzer
// writes the input out.
inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

// Keys are read as the key poll writes them: a 0 byte and the scan code for
// an extended key, any other byte for the character key of that code. A 0 as
// the last byte is the character 0.
inline constexpr std::uint8_t scan_prefix = 0;

inline std::vector<console::Key> decode_keys(std::span<const std::uint8_t> bytes) {
  std::vector<console::Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == scan_prefix && i + 1 < bytes.size()) {
      keys.push_back(console::Key::scan(bytes[++i]));
    } else {
      keys.push_back(console::Key::character(bytes[i]));
    }
  }
  return keys;
}

}  // namespace fuzz
