// Where keys stand in a sequence that its owner keeps (a map's entries, a list of
// fields): a table from the keys' hashes to their places, searched in place (open
// addressing with linear probing, a power of two slots, at most half of them taken),
// so that among half a million keys one is found without a walk through the heap.
// The keys are a save's or a data file's: hashed under this process's key (TextHash),
// so that no file can hold keys that all start in one run of slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/TextHash.h"

namespace runtime {

class PlaceIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static std::size_t hashOf(std::string_view key) { return TextHash{}(key); }

  // An index with room for that many places, none in it yet.
  explicit PlaceIndex(std::size_t room);

  std::size_t room() const { return slots_.size() / 2; }
  // The longest run of taken slots: the most that any find or add walks.
  std::size_t longestRun() const;
  // Adds the place of a key of that hash; false, adding nothing, when it has no room.
  // Throws std::length_error for a place past what a slot holds (more entries than
  // any machine's memory).
  bool add(std::size_t place, std::size_t hash);

  // The place of the key, where keyAt(place) gives the key at a place; npos when the
  // index has none.
  template <class KeyAt>
  std::size_t find(std::string_view key, const KeyAt& keyAt) const {
    return find(key, hashOf(key), keyAt);
  }
  // The same, with the key's hash.
  template <class KeyAt>
  std::size_t find(std::string_view key, std::size_t hash, const KeyAt& keyAt) const {
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.place == 0) return npos;
      if (slot.tag == tag && keyAt(slot.place - 1) == key) return slot.place - 1;
    }
  }

 private:
  // A place plus one (0: free), and the high half of its key's hash, which most keys
  // that share a slot's low bits do not share.
  struct Slot {
    std::uint32_t place = 0;
    std::uint32_t tag = 0;
  };
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace runtime
