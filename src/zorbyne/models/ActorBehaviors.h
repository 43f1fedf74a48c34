// What an actor asks of its behaviours. The script framework's behaviour manager
// implements it; the engine the actor runs in makes the manager
// (ActorEngine::makeBehaviors), so the models need not know the script classes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "runtime/Dynamic.h"

namespace zorbyne::behavior {
class Behavior;
class BehaviorManager;
}  // namespace zorbyne::behavior

namespace zorbyne::models {

class ActorBehaviors {
 public:
  virtual ~ActorBehaviors() = default;

  // False once destroyed; the actor then leaves it alone.
  virtual bool isLive() const = 0;
  virtual void add(const std::shared_ptr<behavior::Behavior>& behavior) = 0;
  virtual bool hasBehavior(const std::string& name) = 0;
  virtual bool isBehaviorEnabled(const std::string& name) = 0;
  virtual void enableBehavior(const std::string& name) = 0;
  virtual void disableBehavior(const std::string& name) = 0;
  // Enables every behaviour without running any init.
  virtual void enableAll() = 0;
  virtual runtime::Dynamic getAttribute(const std::string& behaviorName, const std::string& attributeName) = 0;
  virtual void setAttribute(const std::string& behaviorName, const std::string& attributeName,
                            const runtime::Dynamic& value) = 0;
  virtual runtime::Dynamic call(const std::string& message, const runtime::ArrayRef& args) = 0;
  virtual runtime::Dynamic call2(const std::string& behaviorName, const std::string& message,
                                 const runtime::ArrayRef& args) = 0;
  virtual void initScripts() = 0;
  // Runs the method on every behaviour's script that has it, enabled or not.
  virtual void callScripts(const char* method) = 0;
  virtual void destroy() = 0;
};

// The actor's manager, held both as the framework's class, for the scripts and the
// engine (`->`, `*`, `get`), and as what the actor asks of it (`asked`). It is made
// from the manager's shared pointer where that class is complete.
class BehaviorsRef {
 public:
  // Implicit, as a shared pointer's own conversions are.
  BehaviorsRef() = default;
  BehaviorsRef(std::nullptr_t) {}
  template <class Manager>
  BehaviorsRef(std::shared_ptr<Manager> manager) : asked_(manager.get()), manager_(std::move(manager)) {}

  behavior::BehaviorManager* get() const { return manager_.get(); }
  behavior::BehaviorManager* operator->() const { return manager_.get(); }
  behavior::BehaviorManager& operator*() const { return *manager_.get(); }
  explicit operator bool() const { return manager_ != nullptr; }
  ActorBehaviors* asked() const { return asked_; }

  friend bool operator==(const BehaviorsRef& a, const BehaviorsRef& b) { return a.manager_ == b.manager_; }

 private:
  ActorBehaviors* asked_ = nullptr;
  std::shared_ptr<behavior::BehaviorManager> manager_;
};

}  // namespace zorbyne::models
