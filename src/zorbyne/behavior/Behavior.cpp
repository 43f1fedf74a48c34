/*
 * Turns a behaviour's description into a running script. The constructor finds the script class by
 * name; initScript then creates the script, links it to this behaviour, fills its fields from the
 * attributes and calls init, in that order, so init already sees the configured values. If the
 * class is unusable or the parent is of the wrong kind, a bare SceneScript takes its place, which
 * leaves callers with a script to call.
 */
#include "zorbyne/behavior/Behavior.h"

#include <exception>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "zorbyne/behavior/ActorScript.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ClassRef)
SKV_CLASS_DEFINE(Behavior)
SKV_CLASS_DEFINE(BehaviorInstance)

using runtime::Dynamic;
using utils::Log;

Behavior::Behavior(Dynamic parent, ScriptHost* engine, std::int32_t ID, std::string name, std::string classname,
                   bool enabled, bool drawable, runtime::MapRef attributes, std::string type, bool isEvent)
    : parent(std::move(parent)), engine(engine), enabled(enabled), drawable(drawable), isEvent(isEvent), ID(ID),
      name(std::move(name)), type(std::move(type)), classname(std::move(classname)), attributes(std::move(attributes)) {
  if (!engine) return;
  try {
    // The parameter was moved from in the initialiser list, so the member has to be read here.
    if (const runtime::ClassInfo* c = findScriptClass(this->classname)) {
      cls = std::make_shared<ClassRef>(c);
    }
  } catch (const std::exception& e) {
    Log::fullError("Could not load: " + this->classname, e);
  }
}

// A class that is registered but does not derive from Script is refused just like an unknown name.
const runtime::ClassInfo* Behavior::findScriptClass(const std::string& classname) {
  const runtime::ClassInfo* c = runtime::Registry::global().find(classname);
  return c && c->isSubclassOf(Script::staticClass()) ? c : nullptr;
}

namespace {

// Compares the object's own class name, so an instance of a subclass does not match.
bool exactClass(const Dynamic& v, std::string_view className) {
  return v.isObject() && v.getObject() && v.getObject()->getClass().name() == className;
}

}  // namespace

void Behavior::initScript(bool ignoreInit) {
  // A revived actor's behaviours make new scripts; the old ones may still be called.
  if (script && engine) engine->retire(script);
  const runtime::ClassInfo* c = cls ? cls->info : nullptr;
  if (!c) {
    Log::error("Could not init Behavior: " + name + " with " + classname);
    script = std::make_shared<SceneScript>();
    return;
  }
  runtime::ObjectRef made;
  if (type == "actor") {
    if (exactClass(parent, classnames::Engine)) {
      Log::error("Actor behavior " + name +
                 " failed to init because parent is scene.  Open and save the scene to resolve "
                 "this error.");
      script = std::make_shared<SceneScript>();
      return;
    }
    // An actor script is handed its parent at construction; a scene script, created below, is not.
    made = c->create({Dynamic(0), parent, Dynamic()});
  } else {
    if (exactClass(parent, classnames::Actor)) {
      Log::error("Scene behavior " + name +
                 " failed to init because parent is actor.  Open and save the actor to resolve "
                 "this error.");
      script = std::make_shared<SceneScript>();
      return;
    }
    made = c->create({Dynamic(0), Dynamic()});
  }
  script = std::dynamic_pointer_cast<Script>(made);
  if (!script) {
    // Registered but not constructible as a script.
    Log::error("Could not init Behavior: " + name + " with " + classname);
    script = std::make_shared<SceneScript>();
    return;
  }
  // Set before init runs, because calls such as disableThisBehavior read the behaviour's name
  // through it.
  script->wrapper = this;
  initAttributes();
  // The attributes are filled in by now, but scriptInit is left as it was.
  if (ignoreInit) return;
  try {
    runtime::RunningFor running(script.get());
    script->init();
    // Reached only when init returns normally; after an exception the script stays in place
    // without this mark.
    script->scriptInit = true;
  } catch (const std::exception& e) {
    Log::fullError("Error in when created for behavior: " + name, e);
  }
}

void Behavior::initAttributes() {
  if (!attributes || !script) return;
  // By index: an attribute write cannot change the map, but stay safe if it does.
  for (std::size_t i = 0; i < attributes->size(); ++i) {
    Dynamic entry = attributes->entries()[i].second;
    auto* attribute = entry.isObject() ? dynamic_cast<Attribute*>(entry.getObject()) : nullptr;
    if (!attribute || attribute->hidden) continue;
    const std::string& attrType = attribute->type;
    // The try sits inside the loop, so one bad attribute is logged and the others are still set.
    try {
      // An ActorScript got its actor when it was created, and the stored value must not overwrite
      // it.
      if (attrType == "actor" && attribute->fieldName == "actor" && dynamic_cast<ActorScript*>(script.get())) {
        continue;
      }
      if (attrType == "joint" || attrType == "terrainregion") continue;
      std::string field = script->toInternalName(Dynamic(attribute->fieldName));
      Dynamic real = attribute->getRealValue();
      Dynamic value;
      // getRealValue leaves these three types as ids. A region stored as 7, for example, becomes
      // whatever getRegion(7) returns.
      if (attrType == "actor") {
        value = runtime::notNull(engine).getActor(runtime::toInt(real));
      } else if (attrType == "region") {
        value = runtime::notNull(engine).getRegion(runtime::toInt(real));
      } else if (attrType == "actorgroup") {
        value = runtime::notNull(engine).getGroup(runtime::toInt(real));
      } else if (attrType == "list") {
        // Each script gets its own container. Otherwise adding an element would change the
        // attribute's cached value, which the next initScript starts from.
        value = real.isArray() ? runtime::makeArray(*real.getArray()) : runtime::makeArray();
      } else if (attrType == "map") {
        value = real.isMap() ? std::make_shared<runtime::Map>(*real.getMap()) : runtime::makeMap();
      } else {
        value = real;
      }
      // Data reaches declared attribute fields only. The data names a field after its
      // display name; a field named otherwise is found by that display name.
      const runtime::FieldInfo* f = script->getClass().findField(field);
      // A field that exists but is not a declared attribute counts as a miss too. If the display
      // name finds nothing either, the exception ends up in the catch below and only this
      // attribute is skipped.
      if (!f || !f->isAttribute()) {
        f = script->getClass().findFieldByDisplayName(attribute->fullName);
        if (!f) throw runtime::InvalidField(field);
        field = f->name;
      }
      script->setFieldByName(field, value);
    } catch (const std::exception& e) {
      Log::fullError("Could not init attribute: " + attribute->fieldName, e);
    }
  }
}

}  // namespace zorbyne::behavior
