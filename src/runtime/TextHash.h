// The hash of every table whose keys come from outside the program (a save, the
// manifest, a data file, a runtime map built from one): SipHash-1-3 under a key drawn
// from the system's random source once per process. std::hash is the same in every
// run, so keys that all land in one place of a table can be found once, offline, and
// written into a file, and that table then costs the square of their count; under a
// key that no file can know they spread as any keys do. SipHash because a fast hash
// given a random seed (murmur, which std::hash is) still has collisions that hold
// for every seed; SipHash's cannot be found without its key. A keyed hash
// rather than a structure with a bounded worst case (a tree under a crowded slot): the
// tables stay flat and searched in place, and a hash costs some 13 ns, not 6.
//
// Nothing may depend on the order a table of this hash walks its keys in: it changes
// from run to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace runtime {

struct TextHash {
  using is_transparent = void;  // a table of std::string keys looked up by string_view

  struct Key {
    std::uint64_t k0 = 0, k1 = 0;
  };

  std::size_t operator()(std::string_view text) const noexcept { return sipHash13(text, processKey()); }

  // This process's key, drawn on first use.
  static const Key& processKey();
  static std::uint64_t sipHash13(std::string_view bytes, const Key& key) noexcept;
  // The same rounds in their reference numbers (2 and 4), which the published vectors
  // check.
  static std::uint64_t sipHash24(std::string_view bytes, const Key& key) noexcept;
};

// The tables of names read from outside, looked up by string_view too.
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

}  // namespace runtime
