/*
 * Turns an attribute's stored value into the form its type name asks for: a number, a flag, text,
 * a container, a resource or a scene. The result is kept in realValue, so later changes to value
 * have no effect once a conversion has given something.
 */
#include "zorbyne/behavior/Attribute.h"

#include "runtime/Convert.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptHost.h"

namespace zorbyne::behavior {

using runtime::Dynamic;

Attribute::Attribute(std::int32_t ID, std::string fieldName, std::string fullName, Dynamic value, std::string type,
                     const Dynamic& /*parent*/, bool hidden)
    : ID(ID), fieldName(std::move(fieldName)), fullName(std::move(fullName)), type(std::move(type)),
      value(std::move(value)), hidden(hidden) {}

namespace {

// Null stays null here instead of turning into text.
Dynamic textOf(const Dynamic& v) { return v.isNull() ? Dynamic() : Dynamic(runtime::toText(v)); }

// An id of -1 means no resource. A missing engine or a resource of another class also gives null,
// so a script never receives the wrong kind.
Dynamic resourceOf(const Dynamic& v, std::string_view className) {
  if (!v.isNull() && runtime::toInt(v) == -1) return Dynamic();
  ScriptHost* host = Script::engine;
  if (!host) return Dynamic();
  Dynamic r = host->getResource(runtime::toInt(v));
  return instanceOfName(r, className) ? r : Dynamic();
}

}  // namespace

Dynamic Attribute::getRealValue() {
  if (!realValue.isNull()) return realValue;
  const Dynamic& v = value;
  Dynamic r;
  if (type == "int" || type == "color" || type == "actorgroup") {
    r = runtime::toInt(v);
  } else if (type == "float" || type == "number") {
    r = runtime::toNumber(v);
  } else if (type == "bool" || type == "boolean") {
    r = runtime::toInt(v) != 0;
  } else if (type == "sound") {
    r = resourceOf(v, classnames::Sound);
  } else if (type == "actortype") {
    r = resourceOf(v, classnames::ActorType);
  } else if (type == "font") {
    r = resourceOf(v, classnames::Font);
  } else if (type == "control" || type == "animation" || type == "game-attribute" || type == "text") {
    r = textOf(v);
  } else if (type == "scene") {
    if (ScriptHost* host = Script::engine) r = host->getScene(runtime::toInt(v));
  } else if (type == "list") {
    // The stored array itself is returned, not a copy; Behavior::initAttributes makes the copy for
    // the script.
    r = v.isNull() ? Dynamic(runtime::makeArray()) : v.isArray() ? v : Dynamic();
  } else if (type == "map") {
    r = v.isNull() ? Dynamic(runtime::makeMap()) : v.isMap() ? v : Dynamic();
  } else if (type == "actor" || type == "joint" || type == "region") {
    if (!v.isNull()) r = runtime::toInt(v);
  }
  // A null result does not count as cached, so a look-up that failed for want of an engine is
  // tried again on the next call.
  realValue = r;
  return r;
}

}  // namespace zorbyne::behavior
