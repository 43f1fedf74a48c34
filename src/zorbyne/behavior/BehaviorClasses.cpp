/*
 * Puts the script, behaviour, timed task and event classes into the given registry with one call.
 * Since none of them registers itself, this has to run before code looks one of them up by name in
 * that registry.
 */
#include "zorbyne/behavior/BehaviorClasses.h"

#include "zorbyne/behavior/ActorScript.h"
#include "zorbyne/behavior/Attribute.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventDispatcher.h"
#include "zorbyne/event/EventMap.h"

namespace zorbyne::behavior {

void registerBehaviorClasses(runtime::Registry& registry) {
  registry.addAll<Script, ActorScript, SceneScript, Behavior, BehaviorInstance, Attribute, BehaviorManager,
                  ReflectionHelper, TimedTask, event::Event, event::EventMap_String_func_Bool_Bool_Void,
                  event::EventTable, event::EventTable2, event::EventDispatcher>();
}

}  // namespace zorbyne::behavior
