#include "zorbyne/behavior/ScriptHost.h"

namespace zorbyne::behavior {

SKV_CLASS_DEFINE(ScriptHost)
SKV_CLASS_DEFINE(ScriptActor)
SKV_CLASS_DEFINE(ScriptRegion)

using event::Event;
using event::EventTable;

bool instanceOfName(const runtime::Dynamic& value, std::string_view className) {
  if (!value.isObject() || !value.getObject()) return false;
  for (const runtime::ClassInfo* c = &value.getObject()->getClass(); c; c = c->base()) {
    if (c->name() == className) return true;
  }
  return false;
}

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

void ScriptHost::releaseRetired() {
  // Freeing may retire more (a script holding a behaviour list): repeat until none.
  while (!retired_.empty()) {
    std::vector<runtime::ObjectRef> gone;
    gone.swap(retired_);
  }
}

ScriptActor::ScriptActor() {
  for (event::EventRef* list : {&whenCreated, &whenUpdated, &whenDrawing, &whenKilled, &whenMousedOver,
                                &whenPositionStateChanged, &whenCollided}) {
    *list = std::make_shared<Event>();
  }
}

}  // namespace zorbyne::behavior
