// The actor as the script framework reaches it: its listener lists and its
// behaviours. Declared beside the models because actors implement it and the models
// sit below the script framework; the framework's name and namespace are its own.
#pragma once

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/event/Event.h"

namespace zorbyne::behavior {

class ScriptActor : public runtime::Object {
  SKV_CLASS_EXTERN(ScriptActor, runtime::Object, "com.zorbyne.behavior.ScriptActor")

  ScriptActor();

  event::EventRef whenCreated;
  SKV_FIELD(whenCreated);
  event::EventRef whenUpdated;
  SKV_FIELD(whenUpdated);
  event::EventRef whenDrawing;
  SKV_FIELD(whenDrawing);
  event::EventRef whenKilled;
  SKV_FIELD(whenKilled);
  event::EventRef whenMousedOver;
  SKV_FIELD(whenMousedOver);
  event::EventRef whenPositionStateChanged;
  SKV_FIELD(whenPositionStateChanged);
  event::EventRef whenCollided;
  SKV_FIELD(whenCollided);

  // Remembers a listener one of this actor's scripts put into a list (the actor's
  // own or another's), to take it out again when the actor goes.
  virtual void registerListener(const event::EventRef& list, const runtime::Dynamic& listener) = 0;
  virtual runtime::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName) = 0;
  virtual void setValue(const std::string& behaviorName, const std::string& attributeName,
                        const runtime::Dynamic& value) = 0;
  virtual runtime::Dynamic shout(const std::string& msg, const runtime::ArrayRef& args) = 0;
  virtual void disableBehavior(const std::string& name) = 0;
  // Not dead, dying or recycled.
  virtual bool isAlive() = 0;
  virtual bool isPaused() = 0;
};

}  // namespace zorbyne::behavior
