// Stored behaviour and attribute records -> runtime values and behaviour instances.
// Only the type names "list" and "map" are interpreted; other values pass unchanged.
#pragma once

#include <string>

#include "runtime/Dynamic.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {
class VrkList;
class VrkDynamicList;
}  // namespace vrk::io
namespace zorbyne::io::vrk {
class VrkAttribute;
class VrkAttributeDef;
}  // namespace zorbyne::io::vrk

namespace zorbyne::io {

class AttributeValues {
 public:
  // Snippet id (decimal text) -> BehaviorInstance; disabled snippets make no entry.
  static runtime::MapRef readBehaviors(::vrk::io::VrkList& list);
  static runtime::MapRef readBehaviorProperties(::vrk::io::VrkList& list);
  static runtime::Dynamic readAttribute(const std::string& type, vrk::VrkAttribute& attribute);
  static runtime::Dynamic readAttributeDef(const std::string& type, vrk::VrkAttributeDef& definition);
  // Null for a null list.
  static runtime::Dynamic readList(::vrk::io::VrkDynamicList* list);
  static runtime::Dynamic readMap(::vrk::io::VrkList* list);

 private:
  static runtime::Dynamic interpret(const std::string& type, const ::vrk::io::VrkValue& value);
};

}  // namespace zorbyne::io
