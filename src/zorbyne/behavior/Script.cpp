/*
 * Gives scripts access by name to their own members, and hands their timed tasks to the engine.
 * Attribute display names become field names through a map filled on first use from the script's
 * class and its bases. Values written by name are first converted to suit the field's kind. A
 * write alone tells no listener: the writer calls propertyChanged afterwards, as
 * BehaviorManager::setAttribute does, and that does nothing until checkProperties is on.
 */
#include "zorbyne/behavior/Script.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/behavior/TimedTask.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ObjectMap)
SKV_CLASS_DEFINE(SceneScript)

using runtime::Dynamic;

SKV_CLASS_DEFINE(Script)

void Script::disableThisBehavior() {
  BehaviorManager& scene = runtime::notNull(host().sceneBehaviors());
  scene.disableBehavior(runtime::notNull(wrapper).name);
}

const runtime::MapRef& Script::getNameMap() {
  if (!nameMapFilled_) {
    nameMapFilled_ = true;
    if (nameMap) {
      for (const runtime::ClassInfo* c = &getClass(); c; c = c->base()) {
        for (const runtime::FieldInfo& f : c->fields()) {
          // The walk starts at the script's own class and keeps names already present, so when a
          // class and its base declare the same display name, it leads to the derived class's
          // field.
          if (f.isAttribute() && !nameMap->exists(f.displayName)) {
            nameMap->set(f.displayName, Dynamic(f.name));
          }
        }
      }
    }
  }
  return nameMap;
}

Dynamic Script::getFieldByName(std::string_view name) {
  if (name == "nameMap") getNameMap();
  // Read from a script, the collision helper is a member like the listener calls.
  if (name == "internalGetGroup") {
    Dynamic call = getClass().getStatic(name);
    // The function is copied before it is bound, so setting this script as the target leaves the
    // shared static unchanged for other scripts.
    auto bound = std::make_shared<runtime::Function>(*call.getFunction());
    bound->target = this;
    bound->ownerClass = &getClass();
    return Dynamic(runtime::FunctionRef(std::move(bound)));
  }
  return Object::getFieldByName(name);
}

namespace {

// A script's number fields take numbers only and its Bool fields Bools and numbers;
// anything else reads as 0 or false (a text is never parsed).
Dynamic scriptFieldValue(runtime::FieldKind kind, const Dynamic& value) {
  using runtime::FieldKind;
  switch (kind) {
    case FieldKind::Int:
    case FieldKind::Float: return value.isNumber() ? value : Dynamic(0);
    case FieldKind::Bool:
      if (value.isBool()) return value;
      if (value.isInt()) return value.getInt() != 0;
      if (value.isFloat()) {
        // Only the whole part counts: 0.9 truncates to 0 and gives false, -1.5 truncates to -1 and
        // gives true, and NaN gives false.
        const double whole = std::trunc(value.getFloat());
        return whole != 0 && !std::isnan(whole);
      }
      return false;
    default: return value;
  }
}

}  // namespace

void Script::setFieldByName(std::string_view name, const Dynamic& value) {
  // A replaced name map is taken as it stands.
  if (name == "nameMap") nameMapFilled_ = true;
  const runtime::FieldInfo* field = getClass().findField(name);
  // A name with no declared field has no kind to convert to, so its value is passed on unchanged.
  Object::setFieldByName(name, field ? scriptFieldValue(field->kind, value) : value);
}

std::string Script::toInternalName(const Dynamic& name) {
  std::string text = runtime::toText(name);
  const runtime::MapRef& names = getNameMap();
  if (names && names->exists(text)) return runtime::toText(names->get(text));
  return text;
}

void Script::propertyChanged(const std::string& name) {
  if (!checkProperties || !propertyChangeEvents) return;
  event::EventRef list = event::asEvent(propertyChangeEvents->get(name));
  if (list && list->length > 0) event::dispatch(list);
}

void Script::clearListeners() { propertyChangeEvents = runtime::makeMap(); }

std::string Script::scriptClassName() { return wrapper ? wrapper->classname : getClass().name(); }

ScriptHost& Script::host() { return runtime::notNull(engine); }

std::shared_ptr<TimedTask> Script::runLater(double delay, const Dynamic& toExecute, ScriptActor* actor) {
  // The fraction is dropped, so a delay of 16.9 becomes 16 milliseconds. The false here is the one
  // argument that differs in kind from runPeriodically, which passes true.
  auto task = std::make_shared<TimedTask>(toExecute, runtime::truncToInt32(delay), false, actor);
  runtime::notNull(engine).addTask(task);
  return task;
}

std::shared_ptr<TimedTask> Script::runPeriodically(double interval, const Dynamic& toExecute, ScriptActor* actor) {
  auto task = std::make_shared<TimedTask>(toExecute, runtime::truncToInt32(interval), true, actor);
  runtime::notNull(engine).addTask(task);
  return task;
}

}  // namespace zorbyne::behavior
