// Seeded damage for the tests that feed broken files to the readers.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

// The bytes with one fault: run `i` of every `cutEvery` is cut short at a random
// place, the others get one random byte changed.
inline std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> bytes, std::mt19937& rng, int i,
                                         int cutEvery = 5) {
  if (bytes.empty()) return bytes;
  const auto at = rng() % bytes.size();
  if (i % cutEvery == 0)
    bytes.resize(at);
  else
    bytes[at] = static_cast<std::uint8_t>(rng());
  return bytes;
}

}  // namespace testsupport
