#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/TextHash.h"
#include "vrk/core/VrkType.h"

namespace vrk::core::reflect {

// A field as an image's own stored type information describes it.
class SubstituteField : public VrkField {
 public:
  SubstituteField(std::string name, std::string typeName, int address)
      : VrkField(std::move(name), nullptr, address), typeName(std::move(typeName)) {}
  const std::string& getTypeName() const { return typeName; }
  void setType(const VrkType* t) { type = t; }
  std::string toString() const override;

 private:
  std::string typeName;
};

// The types an image describes, by the names it gives them.
using TypesByName = runtime::TextMap<const VrkType*>;

// A record type as an image describes it; it makes no views.
class SubstituteType : public ComposedType {
 public:
  SubstituteType(std::string name, std::string parentName, std::vector<SubstituteField> fieldList, int storedSize);
  void mapTypes(const TypesByName& map);
  const std::string& getParentName() const { return parentName; }
  const std::vector<SubstituteField>& getSubstituteFields() const { return subFields; }

 private:
  std::string parentName;
  std::vector<SubstituteField> subFields;
};

}  // namespace vrk::core::reflect
