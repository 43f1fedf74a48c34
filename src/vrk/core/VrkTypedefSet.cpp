/*
 * Maps types to typecodes and back, a typecode being the type's index in types. The basic types
 * take 0 to 9, and build() numbers the list after addTypes() has run. Unknown types give -1,
 * unknown codes null.
 */
#include "vrk/core/VrkTypedefSet.h"

#include "vrk/core/header/VrkHeader.h"

namespace vrk::core {

const std::vector<const VrkType*>& VrkTypedefSet::basicTypes() {
  static const std::vector<const VrkType*> basics = [] {
    std::vector<const VrkType*> b{&VrkTypes::BOOLEAN, &VrkTypes::INTEGER, &VrkTypes::FLOAT, &VrkTypes::STRING,
                                  &VrkTypes::LIST,    &VrkTypes::DYNAMIC, &VrkTypes::NULL_};
    // These must run before the pushes below, as the type pointers are null until then.
    header::VrkHeader::initializeType();
    header::VrkTypeInfo::initializeType();
    header::VrkFieldInfo::initializeType();
    b.push_back(header::VrkHeader::VRK_HEADER);
    b.push_back(header::VrkTypeInfo::VRK_TYPE_INFO);
    b.push_back(header::VrkFieldInfo::VRK_FIELD_INFO);
    return b;
  }();
  return basics;
}

void VrkTypedefSet::build() {
  types = basicTypes();
  typecodes.clear();
  addTypes();
  // If a type is listed twice, its last index becomes its typecode.
  for (std::size_t i = 0; i < types.size(); ++i) typecodes[types[i]] = static_cast<int>(i);
}

int VrkTypedefSet::getTypecode(const VrkType* type) const {
  auto it = typecodes.find(type);
  return it == typecodes.end() ? -1 : it->second;
}

const VrkType* VrkTypedefSet::getType(int typecode) const {
  if (typecode < 0 || static_cast<std::size_t>(typecode) >= types.size()) return nullptr;
  return types[static_cast<std::size_t>(typecode)];
}

}  // namespace vrk::core
