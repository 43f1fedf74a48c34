#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"

namespace platform::store {

// The fields of a store: a map, or the store text they are kept as in its place (once
// handed over to the game, or saved without copies), decoded when next used. So a save
// the game has taken is held once as values, not twice: a hostile save costs its decode
// and the text, not a second decode's worth of copies.
class StoreData {
 public:
  StoreData() : map_(runtime::makeMap()) {}
  StoreData(const StoreData&) = delete;
  StoreData& operator=(const StoreData&) = delete;
  // Takes the map as the fields; null stands for none.
  StoreData& operator=(runtime::MapRef map);

  // The fields as a map, decoded first when kept as text.
  const runtime::MapRef& decoded();
  runtime::Map* operator->() { return decoded().get(); }
  runtime::Map& operator*() { return *decoded(); }
  operator const runtime::MapRef&() { return decoded(); }
  bool operator==(std::nullptr_t) const { return !map_ && !kept_; }
  explicit operator bool() const { return map_ || kept_; }

  // Whether the fields are kept as text, not decoded.
  bool keptAsText() const { return kept_ != nullptr; }
  // The names of the fields, in their order, without decoding them.
  std::vector<std::string> keys() const;
  bool exists(const std::string& name) const;
  // A field set or removed without decoding the rest. Each walks the names: many
  // fields are removed at once by removeWhere, in one pass.
  void set(const std::string& name, runtime::Dynamic value);
  void remove(const std::string& name);
  // Removes every field whose name the test holds for; how many. The test sees each
  // name once, in order.
  std::size_t removeWhere(const std::function<bool(const std::string&)>& test);

 private:
  friend class SharedObject;
  // Keeps the fields as the text, which decodes to them with the edits applied.
  void keep(std::shared_ptr<const std::string> text, std::vector<std::string> keys);

  runtime::MapRef map_;
  std::shared_ptr<const std::string> kept_;  // when map_ is null
  std::vector<std::string> keptKeys_;
  // Fields set (a value) or removed (none) since the text was kept, in order; a run of
  // removals is applied in one pass.
  std::vector<std::pair<std::string, std::optional<runtime::Dynamic>>> edits_;
};

}  // namespace platform::store
