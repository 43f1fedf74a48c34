// A behaviour: one use of a script class on an actor or on the scene. Templates come
// from the behaviour definitions; the engine makes a runtime behaviour per enabled
// instance, which finds its script class by name, makes the script, writes its
// attributes and runs its `init`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptHost.h"

namespace zorbyne::behavior {

// A class as a value.
class ClassRef : public runtime::Object {
  SKV_CLASS_EXTERN(ClassRef, runtime::Object, "com.zorbyne.behavior.ClassRef")
  const runtime::ClassInfo* info = nullptr;
  ClassRef() = default;
  explicit ClassRef(const runtime::ClassInfo* info) : info(info) {}
};

class Behavior : public runtime::Object {
  SKV_CLASS_EXTERN(Behavior, runtime::Object, "com.zorbyne.behavior.Behavior")

  // The actor, the engine, or null in a template.
  runtime::Dynamic parent;
  SKV_FIELD(parent);
  // Null in a template; then the class is never looked up.
  ScriptHost* engine = nullptr;
  SKV_FIELD(engine);
  bool enabled = true;
  SKV_FIELD(enabled);
  bool drawable = false;
  SKV_FIELD(drawable);
  // The event script of one scene or actor type.
  bool isEvent = false;
  SKV_FIELD(isEvent);
  std::int32_t ID = 0;
  SKV_FIELD(ID);
  // Display name; the managers key behaviours by it.
  std::string name;
  SKV_FIELD(name);
  // "actor" for an actor behaviour; anything else is a scene behaviour.
  std::string type;
  SKV_FIELD(type);
  // Full dotted name of the script class.
  std::string classname;
  SKV_FIELD(classname);
  // The registered script class of that name; null when there is none.
  std::shared_ptr<ClassRef> cls;
  SKV_FIELD(cls);
  std::shared_ptr<Script> script;
  SKV_FIELD(script);
  // Attribute id in decimal -> Attribute.
  runtime::MapRef attributes;
  SKV_FIELD(attributes);

  Behavior() = default;
  Behavior(runtime::Dynamic parent, ScriptHost* engine, std::int32_t ID, std::string name, std::string classname,
           bool enabled, bool drawable, runtime::MapRef attributes, std::string type, bool isEvent);

  // Makes the script, writes its attributes and, unless told not to, runs its init.
  void initScript(bool ignoreInit = false);
  SKV_METHOD_DEFAULTS(initScript, false);
  // Writes every attribute's value into the script's attribute field of that name.
  void initAttributes();
  SKV_METHOD(initAttributes);

  // Only registered classes derived from Script are script classes.
  static const runtime::ClassInfo* findScriptClass(const std::string& classname);
};

class BehaviorInstance : public runtime::Object {
  SKV_CLASS_EXTERN(BehaviorInstance, runtime::Object, "com.zorbyne.behavior.BehaviorInstance")

  std::int32_t behaviorID = 0;
  SKV_FIELD(behaviorID);
  // Attribute id in decimal -> stored value.
  runtime::MapRef values;
  SKV_FIELD(values);
  bool enabled = true;
  SKV_FIELD(enabled);

  BehaviorInstance() = default;
  BehaviorInstance(std::int32_t behaviorID, runtime::MapRef values)
      : behaviorID(behaviorID), values(std::move(values)) {}
};

}  // namespace zorbyne::behavior
