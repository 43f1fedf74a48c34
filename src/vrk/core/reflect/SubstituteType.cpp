/*
 * Builds record types from stored descriptions and links them in a second step. The constructor
 * keeps parent and field types as names; mapTypes later turns those names into type pointers, so
 * types can refer to each other in any order.
 */
#include "vrk/core/reflect/SubstituteType.h"

namespace vrk::core::reflect {

std::string SubstituteField::toString() const {
  return "VrkField [name=" + name + ", typeName=" + typeName + ", address=" + std::to_string(address) + "]";
}

SubstituteType::SubstituteType(std::string n, std::string parent, std::vector<SubstituteField> fieldList,
                               int storedSize)
    : ComposedType(std::move(n)), parentName(std::move(parent)), subFields(std::move(fieldList)) {
  size = storedSize;
  // The base's list points into subFields, so that vector must keep its elements in place from
  // here on.
  for (auto& f : subFields) fields.push_back(&f);
}

// A name the map lacks gives null, as does a parent that is not a ComposedType.
void SubstituteType::mapTypes(const TypesByName& map) {
  auto p = map.find(parentName);
  parent = p == map.end() ? nullptr : dynamic_cast<const ComposedType*>(p->second);
  for (auto& f : subFields) {
    auto t = map.find(f.getTypeName());
    f.setType(t == map.end() ? nullptr : t->second);
  }
}

}  // namespace vrk::core::reflect
