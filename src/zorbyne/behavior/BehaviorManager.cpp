/*
 * Keeps behaviours in a list in add order and in an index by name, and through them starts
 * scripts, delivers messages and reads or writes attributes. Both call and call2 end in deliver,
 * which runs a handler method or forwards the message, and logs the exceptions it catches.
 * Attribute access goes to the script's fields, with ReflectionHelper's stored member names
 * telling whether a name exists. Scripts run from here may add behaviours or destroy the manager,
 * so the loops guard against both.
 */
#include "zorbyne/behavior/BehaviorManager.h"

#include <exception>

#include "runtime/Registry.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(BehaviorManager)
SKV_STATIC_CLASS_DEFINE(ReflectionHelper)

using runtime::Dynamic;
using utils::Log;

namespace {

std::string missing(const std::string& name) {
  return "Warning: Behavior does not exist - " + name + Log::kCallStackHint;
}

}  // namespace

void BehaviorManager::add(const BehaviorRef& behavior) {
  // Null behaviours are refused here, which lets initScripts and call use list entries without
  // testing them.
  if (!cache || !behavior) return;
  (*cache)[behavior->name] = behavior;
  behaviors->push_back(behavior);
}

BehaviorManager::BehaviorRef BehaviorManager::find(const std::string& name) const {
  if (!cache) return nullptr;
  auto it = cache->find(name);
  return it == cache->end() ? nullptr : it->second;
}

void BehaviorManager::initScripts() {
  if (!behaviors) return;
  std::size_t n = behaviors->size();
  // The count is taken once, so behaviours added by a running init are not started by this loop.
  // The list is tested on each pass because an init may destroy the manager.
  for (std::size_t i = 0; i < n && behaviors && i < behaviors->size(); ++i) {
    BehaviorRef b = (*behaviors)[i];
    // A disabled behaviour skips init here; enableBehavior runs it later, when it finds scriptInit
    // false.
    b->initScript(!b->enabled);
  }
}

Script* BehaviorManager::getBehavior(const std::string& name) {
  if (!cache) return nullptr;
  BehaviorRef b = find(name);
  if (!b || !b->script) {
    Log::warn(missing(name));
    return nullptr;
  }
  return b->script.get();
}

bool BehaviorManager::hasBehavior(const std::string& name) { return find(name) != nullptr; }

bool BehaviorManager::isBehaviorEnabled(const std::string& name) {
  BehaviorRef b = find(name);
  return b && b->enabled;
}

void BehaviorManager::enableBehavior(const std::string& name) {
  BehaviorRef b = find(name);
  if (!b) return;
  // The local copy keeps the script alive while its init runs. If init throws, scriptInit stays
  // false but the behaviour is still enabled, so the next enableBehavior tries init again.
  if (std::shared_ptr<Script> s = b->script; s && !s->scriptInit) {
    try {
      runtime::RunningFor running(s.get());
      s->init();
      s->scriptInit = true;
    } catch (const std::exception& e) {
      Log::fullError("Error in when created for behavior: " + b->name, e);
    }
  }
  b->enabled = true;
}

void BehaviorManager::disableBehavior(const std::string& name) {
  if (BehaviorRef b = find(name)) b->enabled = false;
}

bool BehaviorManager::isHandlerName(std::string_view message) {
  // The name must be longer than its prefix: "_event_Step" passes, while "_event_" alone does not.
  for (std::string_view prefix : {"_customEvent_", "_customBlock_", "_event_"}) {
    if (message.size() > prefix.size() && message.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

Dynamic BehaviorManager::deliver(Behavior& b, const std::string& message, const runtime::ArrayRef& args,
                                 bool& completed) {
  // Holding the script keeps it alive until delivery ends. completed turns true only after a
  // handler returns, so forwarding and a logged exception both leave it false.
  std::shared_ptr<Script> s = b.script;
  completed = false;
  runtime::RunningFor running(s.get());
  try {
    Dynamic result;
    // Only declared handler methods receive messages; never init, nor a field.
    if (isHandlerName(message) && s->hasMethod(message)) {
      static const runtime::Args none;
      const runtime::Args& values = args ? *args : none;
      // Called in place rather than through a bound copy made for the call, unless a
      // field of that name hides the method from a read by name.
      result =
          s->getClass().findField(message) ? s->getFieldByName(message).call(values) : s->callMethod(message, values);
      completed = true;
    } else {
      // Forwarding leaves the result as it was.
      s->forwardMessage(message);
    }
    return result;
  } catch (const std::exception& e) {
    Log::fullError("Error in " + message + " for behavior: " + b.name, e);
  }
  return Dynamic();
}

Dynamic BehaviorManager::call(const std::string& message, const runtime::ArrayRef& args) {
  if (observer) observer(*this, std::string(), message, args);
  if (!cache) return Dynamic();
  Dynamic last;
  // The count is fixed here, so behaviours added by a receiver wait for the next message.
  std::size_t n = behaviors->size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!cache) break;  // destroyed by a receiver
    BehaviorRef b = (*behaviors)[i];
    if (!b->enabled || !b->script) continue;
    bool completed = false;
    Dynamic result = deliver(*b, message, args, completed);
    // If three handlers in turn return 5, are missing, and throw, only the first completes and the
    // call gives 5.
    if (completed) last = result;
  }
  return last;
}

Dynamic BehaviorManager::call2(const std::string& behaviorName, const std::string& message,
                               const runtime::ArrayRef& args) {
  if (observer) observer(*this, behaviorName, message, args);
  if (!cache) return Dynamic();
  BehaviorRef b = find(behaviorName);
  if (!b || !b->script) {
    Log::warn(missing(behaviorName));
    return Dynamic();
  }
  if (!b->enabled) {
    Log::warn("Warning: Behavior is not enabled - " + behaviorName + Log::kCallStackHint);
    return Dynamic();
  }
  bool completed = false;
  return deliver(*b, message, args, completed);
}

Dynamic BehaviorManager::getAttribute(const std::string& behaviorName, const std::string& attributeName) {
  if (!cache) return Dynamic();
  BehaviorRef b = find(behaviorName);
  if (!b || !b->script) {
    Log::warn(missing(behaviorName));
    return Dynamic();
  }
  // For an attribute declared with display name "Jump Height" and field _JumpHeight, either name
  // leads to "_JumpHeight".
  std::string internalName = b->script->toInternalName(Dynamic(attributeName));
  Dynamic value = b->script->getFieldByName(internalName);
  // A null value may come from a field that holds null, so the class's names are checked before
  // warning.
  if (value.isNull() && !ReflectionHelper::hasField(b->classname, internalName)) {
    Log::warn("Get Warning: Attribute " + internalName + " does not exist for " + behaviorName + Log::kCallStackHint);
  }
  return value;
}

void BehaviorManager::setAttribute(const std::string& behaviorName, const std::string& attributeName,
                                   const Dynamic& value) {
  if (!cache) return;
  BehaviorRef b = find(behaviorName);
  if (!b || !b->script) {
    Log::warn(missing(behaviorName));
    return;
  }
  // hasField asks about the class the behaviour names, findField about the script object's own
  // class. The two differ when a plain SceneScript stands in for a script that could not be made.
  std::shared_ptr<Script> s = b->script;
  // Fields only: a method of that name is no attribute.
  if (!ReflectionHelper::hasField(b->classname, attributeName) || !s->getClass().findField(attributeName)) {
    Log::warn("Set Warning: Attribute " + attributeName + " does not exist for " + behaviorName + Log::kCallStackHint);
    return;
  }
  // The change is reported after the write, so listeners can read the new value; an exception from
  // propertyChanged is logged with the value already written.
  try {
    s->setFieldByName(attributeName, value);
    s->propertyChanged(attributeName);
  } catch (const std::exception& e) {
    Log::fullError("Error in setting " + attributeName + " for behavior: " + behaviorName, e);
  }
}

void BehaviorManager::destroy() {
  // Their scripts may still be called until the scene ends.
  if (behaviors) {
    for (const BehaviorRef& b : *behaviors)
      if (b && b->engine) b->engine->retire(b);
  }
  // Both go null together: call tests only cache before using the list, and isLive tests only the
  // list.
  behaviors = nullptr;
  cache = nullptr;
}

void BehaviorManager::enableAll() {
  if (!behaviors) return;
  for (auto& b : *behaviors)
    if (b) b->enabled = true;
}

void BehaviorManager::callScripts(const char* method) {
  if (!behaviors) return;
  // A script's call may change the manager: walk the list as it was.
  auto list = behaviors;
  // The shared pointer keeps the vector alive if a script destroys the manager. It is the same
  // vector, with its size read on each pass, so behaviours added meanwhile are called too, as are
  // disabled ones.
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto& b = (*list)[i];
    if (b && b->script && b->script->hasMethod(method)) b->script->callMethod(method);
  }
}

ReflectionHelper::FieldMap ReflectionHelper::getFieldMap(const std::string& className) {
  auto it = fieldMaps.find(className);
  if (it != fieldMaps.end()) return it->second;
  try {
    const runtime::ClassInfo& c = runtime::notNull(runtime::Registry::global().find(className));
    auto names = std::make_shared<std::unordered_map<std::string, bool>>();
    for (const runtime::ClassInfo* k = &c; k; k = k->base()) {
      for (const runtime::FieldInfo& f : k->fields()) (*names)[f.name] = true;
      for (const runtime::MethodInfo& m : k->methods()) (*names)[m.name] = true;
    }
    // Only successes are stored; an unknown class is looked up and logged again on each request.
    fieldMaps[className] = names;
    return names;
  } catch (const std::exception& e) {
    Log::fullError("Could not load: " + className, e);
  }
  return nullptr;
}

bool ReflectionHelper::hasField(const std::string& className, const std::string& fieldName) {
  FieldMap m = getFieldMap(className);
  return m && m->count(fieldName) != 0;
}

}  // namespace zorbyne::behavior
