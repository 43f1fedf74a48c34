/*
 * Tests objects by class name, gives a scene its fresh listener lists, and keeps replaced scripts
 * and behaviours alive until nothing can call them. Such objects enter through retire. At the end
 * of a frame releaseUncallable drops those that no listener, waiting task or kept script still
 * needs, and releaseRetired empties the rest once the scene's lists and tasks are gone. Both take
 * objects out of retired_ before freeing them, because freeing may call retire again.
 */
#include "zorbyne/behavior/ScriptHost.h"

#include <cstddef>
#include <memory>
#include <unordered_set>

#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ScriptHost)

using event::Event;
using event::EventTable;

// Walks from the object's own class up through its bases. Null and values that are not objects
// give false.
bool instanceOfName(const runtime::Dynamic& value, std::string_view className) {
  if (!value.isObject() || !value.getObject()) return false;
  for (const runtime::ClassInfo* c = &value.getObject()->getClass(); c; c = c->base()) {
    if (c->name() == className) return true;
  }
  return false;
}

// Makes new objects instead of clearing the old ones, so a dispatch still holding an old list is
// not disturbed.
void ScriptHost::makeListenerLists() {
  for (event::EventRef* list :
       {&whenUpdated, &whenDrawing, &whenAnyKeyPressed, &whenAnyKeyReleased, &whenAnyGamepadPressed,
        &whenAnyGamepadReleased, &whenMousePressed, &whenMouseReleased, &whenMouseMoved, &whenMouseDragged, &whenPaused,
        &whenFullscreenChanged, &whenScreenSizeChanged, &whenGameScaleChanged, &whenSwiped, &whenMTStarted,
        &whenMTDragged, &whenMTEnded, &whenFocusChanged}) {
    *list = std::make_shared<Event>();
  }
  whenKeyPressedEvents = std::make_shared<event::EventMap_String_func_Bool_Bool_Void>();
  whenTypeGroupCreatedEvents = std::make_shared<EventTable>();
  whenTypeGroupKilledEvents = std::make_shared<EventTable>();
  whenTypeGroupPositionStateChangedEvents = std::make_shared<EventTable>();
  whenCollidedEvents = std::make_shared<event::EventTable2>();
  whenSoundEndedEvents = std::make_shared<EventTable>();
  whenChannelEndedEvents = std::make_shared<EventTable>();
}

void ScriptHost::retire(runtime::ObjectRef object) {
  if (object) retired_.push_back(std::move(object));
}

void ScriptHost::releaseUncallable(const std::vector<std::shared_ptr<TimedTask>>& tasks) {
  if (retired_.empty()) return;
  std::unordered_set<const runtime::Object*> waiting;
  // A finished task no longer holds its maker.
  for (const auto& t : tasks)
    if (t && !t->done && t->madeBy) waiting.insert(t->madeBy);
  // Null for anything that is not a script, which then counts as not callable.
  auto callable = [&](Script* s) { return s && (waiting.count(s) || s->listening()); };
  // Scripts first: a behaviour stays while a kept script names it as its own.
  std::unordered_set<const Behavior*> wrappers;
  std::vector<bool> keep(retired_.size());
  for (std::size_t i = 0; i < retired_.size(); ++i) {
    auto* s = dynamic_cast<Script*>(retired_[i].get());
    if (!callable(s)) continue;
    keep[i] = true;
    wrappers.insert(s->wrapper);
  }
  for (std::size_t i = 0; i < retired_.size(); ++i) {
    auto* b = dynamic_cast<Behavior*>(retired_[i].get());
    if (b && (wrappers.count(b) || callable(b->script.get()))) keep[i] = true;
  }
  std::vector<runtime::ObjectRef> gone;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < retired_.size(); ++i) {
    // Moves the kept ones forward in their order; kept never passes i, so no unread entry is
    // overwritten.
    if (keep[i]) retired_[kept++] = std::move(retired_[i]);
    else gone.push_back(std::move(retired_[i]));
  }
  retired_.resize(kept);
  // Freeing may retire more: those wait for the next frame.
  gone.clear();
}

void ScriptHost::releaseRetired() {
  // Freeing may retire more (a script holding a behaviour list): repeat until none.
  while (!retired_.empty()) {
    std::vector<runtime::ObjectRef> gone;
    gone.swap(retired_);
  }
}

}  // namespace zorbyne::behavior
