/*
 * Builds record types by packing fields without gaps, and creates instances and lists from them. A
 * type's size doubles as the offset of its next field, so inherit has to come before the first
 * createField.
 */
#include "vrk/core/VrkType.h"

#include "vrk/core/VrkObject.h"
#include "vrk/io/VrkError.h"
#include "vrk/io/VrkList.h"

namespace vrk::core {

const VrkType VrkTypes::BOOLEAN("boolean", VrkSizes::BOOLEAN);
const VrkType VrkTypes::INTEGER("integer", VrkSizes::INTEGER);
const VrkType VrkTypes::FLOAT("float", VrkSizes::FLOAT);
const VrkType VrkTypes::STRING("string", VrkSizes::STRING);
const VrkType VrkTypes::LIST("list", VrkSizes::LIST);
const VrkType VrkTypes::DYNAMIC("dynamic", VrkSizes::DYNAMIC);
const VrkType VrkTypes::NULL_("null", 0);

std::string VrkType::toString() const { return "VrkType [name=" + name + "]"; }

std::shared_ptr<VrkObject> VrkType::createInstance(io::VrkIO*) const {
  throw io::VrkError("Can't create an instance of type " + name);
}

std::string VrkField::toString() const {
  return "VrkField [name=" + name + ", address=" + std::to_string(address) + "]";
}

// Replaces size instead of adding to it; the parent must be complete, as fields it gains later are
// not counted.
void ComposedType::inherit(const ComposedType* parentType) {
  parent = parentType;
  size = parentType ? parentType->getSize() : 0;
}

// The descriptor lives on the heap under owned, so the returned pointer stays valid when the
// vectors grow.
VrkField* ComposedType::createField(const std::string& fieldName, const VrkType* type) {
  owned.push_back(std::make_unique<VrkField>(fieldName, type, size));
  VrkField* f = owned.back().get();
  fields.push_back(f);
  size += type ? type->getSize() : 0;
  return f;
}

// With 5 bytes packed, an expected address of 5 is accepted and 8 throws, before anything is
// added.
VrkField* ComposedType::createField(const std::string& fieldName, const VrkType* type, int expectedAddress) {
  if (size != expectedAddress)
    throw io::VrkError("Field " + name + "." + fieldName + " would lie at " + std::to_string(size) + ", laid out at " +
                       std::to_string(expectedAddress));
  return createField(fieldName, type);
}

std::shared_ptr<VrkObject> ComposedType::createInstance(io::VrkIO* vrk) const {
  if (!instantiator) return VrkType::createInstance(vrk);
  return instantiator(vrk);
}

// The list gets one fresh instance, so a type without an instantiator throws here.
std::unique_ptr<io::VrkList> ComposedType::createList(io::VrkIO* vrk) const {
  return std::make_unique<io::VrkList>(vrk, this, createInstance(vrk));
}

}  // namespace vrk::core
