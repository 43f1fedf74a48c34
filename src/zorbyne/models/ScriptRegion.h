// The region as the script framework reaches it: its enter and exit lists. Beside
// the models for the reason ScriptActor is.
#pragma once

#include <memory>

#include "runtime/Object.h"
#include "zorbyne/event/Event.h"

namespace zorbyne::behavior {

class ScriptRegion : public runtime::Object {
  SKV_CLASS_EXTERN(ScriptRegion, runtime::Object, "com.zorbyne.behavior.ScriptRegion")

  event::EventRef whenActorEntered = std::make_shared<event::Event>();
  SKV_FIELD(whenActorEntered);
  event::EventRef whenActorExited = std::make_shared<event::Event>();
  SKV_FIELD(whenActorExited);
};

}  // namespace zorbyne::behavior
