#include "runtime/PlaceIndex.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace runtime {

PlaceIndex::PlaceIndex(std::size_t room) {
  std::size_t slots = 16;
  while (slots < 2 * room) slots *= 2;
  slots_.resize(slots);
}

bool PlaceIndex::add(std::size_t place, std::size_t hash) {
  if (place >= std::numeric_limits<std::uint32_t>::max()) throw std::length_error("too many keys to index");
  if (used_ >= room()) return false;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].place != 0) i = (i + 1) & mask;
  slots_[i] = Slot{static_cast<std::uint32_t>(place + 1), static_cast<std::uint32_t>(hash >> 32)};
  ++used_;
  return true;
}

std::size_t PlaceIndex::longestRun() const {
  // From a free slot, which one at most half full always has, so no run is cut in two.
  std::size_t start = 0;
  while (slots_[start].place != 0) ++start;
  std::size_t longest = 0, run = 0;
  for (std::size_t n = 1; n <= slots_.size(); ++n) {
    if (slots_[(start + n) % slots_.size()].place == 0) {
      run = 0;
      continue;
    }
    longest = std::max(longest, ++run);
  }
  return longest;
}

}  // namespace runtime
