// One configurable value of a behaviour: its declaration and its stored value, and
// the conversion of that value by type name into what the script works with.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace zorbyne::behavior {

class Attribute : public runtime::Object {
  SKV_CLASS(Attribute, runtime::Object, "com.zorbyne.behavior.Attribute")

  std::int32_t ID = 0;
  SKV_FIELD(ID);
  std::string fieldName;
  SKV_FIELD(fieldName);
  std::string fullName;
  SKV_FIELD(fullName);
  std::string type;
  SKV_FIELD(type);
  std::string defaultValue;
  SKV_FIELD(defaultValue);
  runtime::Dynamic value;
  SKV_FIELD(value);
  // Null until a conversion has given something that is not null; then it sticks.
  runtime::Dynamic realValue;
  SKV_FIELD(realValue);
  bool hidden = false;
  SKV_FIELD(hidden);

  Attribute() = default;
  // `parent` is accepted for the callers' sake and not kept.
  Attribute(std::int32_t ID, std::string fieldName, std::string fullName, runtime::Dynamic value, std::string type,
            const runtime::Dynamic& parent = {}, bool hidden = false);

  // The value converted by type name (case counts); ids of actors, regions and
  // groups stay ids here. Resource and scene look-ups go through the engine.
  runtime::Dynamic getRealValue();
  SKV_METHOD(getRealValue);
};

}  // namespace zorbyne::behavior
