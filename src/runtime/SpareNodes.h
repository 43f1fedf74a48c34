#pragma once
#include <utility>
#include <vector>

namespace runtime {

// Nodes taken out of a std::map and kept for later keys, so that a map emptied and
// refilled every frame takes no memory once it has held its largest fill. The map
// itself stays a plain std::map for its readers.
template <class Map>
class SpareNodes {
 public:
  using Mapped = typename Map::mapped_type;

  // The value under `key`; a missing key gets a default value first, as operator[] does.
  Mapped& at(Map& map, const typename Map::key_type& key) {
    auto it = map.lower_bound(key);
    if (it != map.end() && !map.key_comp()(key, it->first)) return it->second;
    if (spare_.empty()) return map.emplace_hint(it, key, Mapped{})->second;
    auto node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = Mapped{};
    return map.insert(it, std::move(node))->second;
  }

  // Empties the map into the spares; `each` sees every value before its node is kept
  // (to empty a nested map the same way).
  template <class Each>
  void keepAll(Map& map, Each&& each) {
    while (!map.empty()) {
      auto node = map.extract(map.begin());
      each(node.mapped());
      spare_.push_back(std::move(node));
    }
  }
  void keepAll(Map& map) {
    keepAll(map, [](Mapped&) {});
  }

  // Frees the kept nodes.
  void release() { spare_.clear(); }

 private:
  std::vector<typename Map::node_type> spare_;
};

}  // namespace runtime
