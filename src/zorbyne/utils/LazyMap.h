#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorbyne::utils {

namespace detail {
// A stored value counts as missing when it is null: a null pointer, or a value
// whose isNull() is true (runtime::Dynamic).
template <class V>
bool lazyIsNull(const V& v) {
  if constexpr (requires { v.isNull(); }) {
    return v.isNull();
  } else if constexpr (requires { v == nullptr; }) {
    return v == nullptr;
  } else {
    return false;
  }
}
}  // namespace detail

// A map that builds a missing value with its initializer on the first get.
// The creator supplies the underlying map, which keeps the values built so far.
template <class K, class V>
class LazyMap {
 public:
  using Map = std::unordered_map<K, V>;
  using Initializer = std::function<V(const K&)>;

  LazyMap(std::shared_ptr<Map> map, Initializer initializer)
      : map(map ? std::move(map) : std::make_shared<Map>()), initializer(std::move(initializer)) {}

  std::shared_ptr<Map> map;
  Initializer initializer;

  // A null value (never built, set to null, or built as null) is built again.
  // An error from the initializer reaches the caller and nothing is stored.
  V get(const K& key) {
    auto it = map->find(key);
    if (it != map->end() && !detail::lazyIsNull(it->second)) return it->second;
    V v = initializer(key);
    (*map)[key] = v;
    return v;
  }

  void set(const K& key, V value) { (*map)[key] = std::move(value); }
  bool exists(const K& key) const { return map->find(key) != map->end(); }
  bool remove(const K& key) { return map->erase(key) > 0; }

  // Snapshots, so a walk may build or remove entries safely.
  std::vector<K> keys() const {
    std::vector<K> out;
    out.reserve(map->size());
    for (const auto& [k, v] : *map) out.push_back(k);
    return out;
  }
  std::vector<V> iterator() const {
    std::vector<V> out;
    out.reserve(map->size());
    for (const auto& [k, v] : *map) out.push_back(v);
    return out;
  }
};

}  // namespace zorbyne::utils
