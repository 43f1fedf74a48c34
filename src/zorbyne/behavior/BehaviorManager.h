// The behaviours of one actor or of the scene, in the order they were added and by
// name: the only road by which one script reaches another by name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/TextHash.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/models/ActorBehaviors.h"

namespace zorbyne::behavior {

class BehaviorManager : public runtime::Object, public models::ActorBehaviors {
  SKV_CLASS_EXTERN(BehaviorManager, runtime::Object, "com.zorbyne.behavior.BehaviorManager")

  using BehaviorRef = std::shared_ptr<Behavior>;
  // Both null after destroy.
  std::shared_ptr<std::vector<BehaviorRef>> behaviors = std::make_shared<std::vector<BehaviorRef>>();
  // By the names the scene's data gives.
  using ByName = runtime::TextMap<BehaviorRef>;
  std::shared_ptr<ByName> cache = std::make_shared<ByName>();

  // A later behaviour of a name already present takes the name; both stay listed.
  void add(const BehaviorRef& behavior) override;
  void initScripts() override;
  SKV_METHOD(initScripts);
  // The named behaviour's script; warns and gives null when there is none.
  Script* getBehavior(const std::string& name);
  SKV_METHOD(getBehavior);
  bool hasBehavior(const std::string& name) override;
  SKV_METHOD(hasBehavior);
  bool isBehaviorEnabled(const std::string& name) override;
  SKV_METHOD(isBehaviorEnabled);
  // Runs `init` first if it never ran (a failure is logged), then enables.
  void enableBehavior(const std::string& name) override;
  SKV_METHOD(enableBehavior);
  void disableBehavior(const std::string& name) override;
  SKV_METHOD(disableBehavior);
  // A message to every enabled behaviour in add order; the last completed result.
  runtime::Dynamic call(const std::string& message, const runtime::ArrayRef& args) override;
  SKV_METHOD(call);
  // A message to one enabled behaviour.
  runtime::Dynamic call2(const std::string& behaviorName, const std::string& message,
                         const runtime::ArrayRef& args) override;
  SKV_METHOD(call2);
  // Reads by display name or field name.
  runtime::Dynamic getAttribute(const std::string& behaviorName, const std::string& attributeName) override;
  SKV_METHOD(getAttribute);
  // Writes a field of exactly that name, then reports the change.
  void setAttribute(const std::string& behaviorName, const std::string& attributeName,
                    const runtime::Dynamic& value) override;
  SKV_METHOD(setAttribute);
  // Empties the manager; the behaviours go to their engine's keep until the scene
  // ends.
  void destroy() override;
  SKV_METHOD(destroy);
  bool isLive() const override { return behaviors != nullptr; }
  void enableAll() override;
  void callScripts(const char* method) override;

  // Whether a message name may be delivered: only handler methods receive messages.
  static bool isHandlerName(std::string_view message);

  // Told of every message before call (an empty behaviour name) or call2 delivers it:
  // tests and tools watch the game's messages through it.
  using Observer = std::function<void(const BehaviorManager& manager, const std::string& behaviorName,
                                      const std::string& message, const runtime::ArrayRef& args)>;
  static inline Observer observer;

 private:
  BehaviorRef find(const std::string& name) const;
  runtime::Dynamic deliver(Behavior& b, const std::string& message, const runtime::ArrayRef& args, bool& completed);
};

// Member names by class name, listed once per class for the run.
class ReflectionHelper {
  SKV_STATIC_CLASS_EXTERN(ReflectionHelper, "com.zorbyne.behavior.ReflectionHelper")

  using FieldMap = std::shared_ptr<std::unordered_map<std::string, bool>>;
  static inline std::unordered_map<std::string, FieldMap> fieldMaps;

  // Instance fields and methods of the class and its bases; null (and logged) when
  // no class has the name.
  static FieldMap getFieldMap(const std::string& className);
  static bool hasField(const std::string& className, const std::string& fieldName);
  SKV_STATIC(hasField);
};

}  // namespace zorbyne::behavior
