// Seeded damage for the tests that feed broken files to the readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

// What one damaged copy may get: run `i` of every `cutEvery` is cut short (0:
// never), the others get 1 to `maxChanges` changed bytes; the first `keep` bytes
// are left alone; with `largeBytes` a third of the changed bytes become 0xFF, the
// largest a length or a count can start with.
struct DamageRule {
  int cutEvery = 5;
  std::size_t keep = 0;
  int maxChanges = 1;
  bool largeBytes = false;
};

// The bytes with their damage for run `i`.
inline std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> bytes, std::mt19937& rng, int i,
                                         const DamageRule& rule) {
  if (bytes.size() <= rule.keep) return bytes;
  const std::size_t span = bytes.size() - rule.keep;
  if (rule.cutEvery > 0 && i % rule.cutEvery == 0) {
    bytes.resize(rule.keep + rng() % span);
    return bytes;
  }
  const int changes = rule.maxChanges > 1 ? 1 + static_cast<int>(rng() % rule.maxChanges) : 1;
  for (int k = 0; k < changes; ++k) {
    const std::size_t at = rule.keep + rng() % span;
    bytes[at] = static_cast<std::uint8_t>(rule.largeBytes && rng() % 3 == 0 ? 0xFF : rng());
  }
  return bytes;
}

// The bytes with one fault: run `i` of every `cutEvery` is cut short at a random
// place, the others get one random byte changed.
inline std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> bytes, std::mt19937& rng, int i, int cutEvery = 5) {
  DamageRule rule;
  rule.cutEvery = cutEvery;
  return damaged(std::move(bytes), rng, i, rule);
}

}  // namespace testsupport
