/*
 * Links an actor to its behaviors, its named values and its event listeners. Calls meant for
 * behaviors pass through liveBehaviors and do nothing, or return false or an empty value, when
 * there is no live manager. Listeners are filed by registerListener next to the list they belong
 * to, so that removeAllListeners can later take them off again. initScripts starts the behaviors
 * first and announces whenCreated after them.
 */
#include "zorbyne/models/Actor.h"

#include <algorithm>

#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

void Actor::dispatchGuarded(const event::EventRef& list, const runtime::Args& args, const char* event) {
  // The shared dispatch guards every listener and logs its failure with the list's name.
  if (list && list->length > 0) event::dispatch(list, args, event);
}

// The one gate to the behavior manager in this code: callers must test the result for null, as a
// manager that is not live counts as none.
ActorBehaviors* Actor::liveBehaviors() const {
  ActorBehaviors* b = behaviors.asked();
  return b && b->isLive() ? b : nullptr;
}

void Actor::addBehavior(const std::shared_ptr<behavior::Behavior>& b) {
  if (auto* m = liveBehaviors()) m->add(b);
}

bool Actor::hasBehavior(const std::string& n) {
  auto* m = liveBehaviors();
  return m && m->hasBehavior(n);
}

void Actor::enableBehavior(const std::string& n) {
  if (auto* m = liveBehaviors()) m->enableBehavior(n);
}

void Actor::disableBehavior(const std::string& n) {
  if (auto* m = liveBehaviors()) m->disableBehavior(n);
}

bool Actor::isBehaviorEnabled(const std::string& n) {
  auto* m = liveBehaviors();
  return m && m->isBehaviorEnabled(n);
}

void Actor::enableAllBehaviors() {
  if (auto* m = liveBehaviors()) m->enableAll();
}

runtime::Dynamic Actor::getValue(const std::string& behaviorName, const std::string& attributeName) {
  auto* m = liveBehaviors();
  return m ? m->getAttribute(behaviorName, attributeName) : runtime::Dynamic();
}

void Actor::setValue(const std::string& behaviorName, const std::string& attributeName, const runtime::Dynamic& v) {
  if (auto* m = liveBehaviors()) m->setAttribute(behaviorName, attributeName, v);
}

runtime::Dynamic Actor::shout(const std::string& message, const runtime::ArrayRef& args) {
  auto* m = liveBehaviors();
  return m ? m->call(message, args) : runtime::Dynamic();
}

runtime::Dynamic Actor::say(const std::string& behaviorName, const std::string& message,
                            const runtime::ArrayRef& args) {
  auto* m = liveBehaviors();
  return m ? m->call2(behaviorName, message, args) : runtime::Dynamic();
}

// Looks up with find, so asking for an unknown name does not add it to the registry.
runtime::Dynamic Actor::getActorValue(const std::string& n) const {
  if (!registry) return {};
  auto it = registry->find(n);
  return it == registry->end() ? runtime::Dynamic() : it->second;
}

void Actor::setActorValue(const std::string& n, const runtime::Dynamic& v) {
  if (registry) (*registry)[n] = v;
}

// A stored null counts as absent: after setActorValue(n, null) the entry exists, yet this returns
// false.
bool Actor::hasActorValue(const std::string& n) const {
  if (!registry) return false;
  auto it = registry->find(n);
  return it != registry->end() && !it->second.isNull();
}

// A list's position in allEventReferences is its key in allListeners: the third distinct list gets
// key 2. The two must therefore stay in step, and a reference must not be erased from the middle.
void Actor::registerListener(const event::EventRef& list, const runtime::Dynamic& listener) {
  if (!allEventReferences || !allListeners) return;
  auto it = std::find(allEventReferences->begin(), allEventReferences->end(), list);
  std::int32_t i;
  if (it == allEventReferences->end()) {
    allEventReferences->push_back(list);
    // The slot is emptied next because removeAllListeners clears the references but leaves
    // allListeners filled, so a reused index may still hold listeners of an earlier list.
    i = static_cast<std::int32_t>(allEventReferences->size()) - 1;
    (*allListeners)[i] = {};
  } else {
    i = static_cast<std::int32_t>(it - allEventReferences->begin());
  }
  (*allListeners)[i].push_back(listener);
}

void Actor::removeAllListeners() {
  if (!allEventReferences) return;
  // A removal may run listeners' owners' code; walk a copy of the lists.
  auto refs = *allEventReferences;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    if (!refs[i] || !allListeners) continue;
    auto it = allListeners->find(static_cast<std::int32_t>(i));
    if (it == allListeners->end()) continue;
    // Copied for the same reason as refs: remove may lead to code that changes the stored
    // listeners.
    auto fns = it->second;
    for (auto& f : fns) refs[i]->remove(f);
  }
  if (allEventReferences) allEventReferences->clear();
}

// Goes further than removeAllListeners: the lists named below are emptied whole, including
// listeners that were not filed through registerListener.
void Actor::resetListeners() {
  if (allListeners) allListeners->clear();
  if (allEventReferences) allEventReferences->clear();
  for (event::EventRef* list :
       {&whenUpdated, &whenDrawing, &whenKilled, &whenMousedOver, &whenPositionStateChanged, &whenCollided})
    if (*list && (*list)->length > 0) (*list)->removeAll();
}

void Actor::initScripts() {
  if (physicsMode == MINIMAL_PHYSICS) {
    // With minimal physics neither the behaviors nor whenCreated run, and the collision code skips
    // Box2D records in which either actor has this flag off.
    handlesCollisions = false;
    return;
  }
  handlesCollisions = true;
  if (auto* m = liveBehaviors()) m->initScripts();
  dispatchGuarded(whenCreated, {}, "whenCreated");
}

}  // namespace zorbyne::models
