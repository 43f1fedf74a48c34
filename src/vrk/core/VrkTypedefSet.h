#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vrk/core/VrkType.h"

namespace vrk::core {

// A schema: every type an image may use; a type's typecode is its index.
class VrkTypedefSet {
 public:
  VrkTypedefSet() { build(); }
  virtual ~VrkTypedefSet() = default;
  VrkTypedefSet(const VrkTypedefSet&) = delete;
  VrkTypedefSet& operator=(const VrkTypedefSet&) = delete;

  static const std::vector<const VrkType*>& basicTypes();

  const std::vector<const VrkType*>& getTypes() const { return types; }
  virtual void addTypes() {}
  virtual int32_t getHash() const { return 0; }
  // -1 when the set does not hold that very type object.
  int getTypecode(const VrkType* type) const;
  // Null outside 0 .. count - 1.
  const VrkType* getType(int typecode) const;

 protected:
  struct Deferred {};
  // Subclasses build in their own constructor, once their addTypes can run.
  explicit VrkTypedefSet(Deferred) {}
  void build();

  std::vector<const VrkType*> types;
  std::unordered_map<const VrkType*, int> typecodes;
};

}  // namespace vrk::core
