#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {

class VrkIO;

// One reusable record view per record type (by identity); lists are never pooled.
// A pool holds a few record types: a short list searched in turn beats a hash.
class VrkObjectPool {
 public:
  std::vector<std::pair<const core::VrkType*, std::shared_ptr<core::VrkObject>>> views;
  std::size_t size() const { return views.size(); }
  // The slot of a type, made empty on its first use.
  std::shared_ptr<core::VrkObject>& slot(const core::VrkType* type) {
    for (auto& [t, v] : views)
      if (t == type) return v;
    return views.emplace_back(type, nullptr).second;
  }
};

// Turns an 8-byte dynamic slot (typecode, payload) into a value and back.
class VrkDynamicHelper {
 public:
  static void writeDynamic(VrkIO* vrk, int address, const VrkValue& value);
  static VrkValue readDynamic(VrkIO* vrk, int address) { return read(vrk, address, nullptr); }
  static VrkObjectPool createObjectPool() { return {}; }
  static VrkValue readDynamicUsingPool(VrkIO* vrk, int address, VrkObjectPool& pool) {
    return read(vrk, address, &pool);
  }

  // The same value as the engine's untyped value: views become object references.
  static runtime::Dynamic toDynamic(const VrkValue& value);
  // Back again: an object must be a view; anything else is refused.
  static VrkValue fromDynamic(const runtime::Dynamic& value);

 private:
  static VrkValue read(VrkIO* vrk, int address, VrkObjectPool* pool);
};

}  // namespace vrk::io
