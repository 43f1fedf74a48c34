// What the script framework needs of the engine, of actors and of regions. The
// engine, the actor and the region classes derive from these and fill them in; tests
// use small fakes. The actor's and the region's part live beside the models
// (models/ScriptActor.h, models/ScriptRegion.h), which sit below the framework.
//
// The engine walks its lists with event::dispatch (holding an EventRef), the
// key-state map with walkKeys, and its TaskRef list with walkTasks once per step;
// scene clean-up calls makeListenerLists and empties the task list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Errors.h"
#include "runtime/Object.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"
#include "zorbyne/models/ScriptActor.h"
#include "zorbyne/models/ScriptRegion.h"

namespace zorbyne::behavior {

class BehaviorManager;
class TimedTask;

// A call through a function value that is null.
class NullFunctionPointer : public runtime::Error {
 public:
  NullFunctionPointer() : runtime::Error("Null Function Pointer") {}
};

// Whether the value is an object of the named class or of a class derived from it.
// Lets the framework check for classes of layers it cannot include.
bool instanceOfName(const runtime::Dynamic& value, std::string_view className);

// Full names of neighbouring classes that cross the script surface.
namespace classnames {
inline constexpr std::string_view Engine = "com.zorbyne.Engine";
inline constexpr std::string_view Actor = "com.zorbyne.models.Actor";
inline constexpr std::string_view Sound = "com.zorbyne.models.Sound";
inline constexpr std::string_view ActorType = "com.zorbyne.models.actor.ActorType";
inline constexpr std::string_view Font = "com.zorbyne.models.Font";
inline constexpr std::string_view Collision = "com.zorbyne.models.actor.Collision";
inline constexpr std::string_view G = "com.zorbyne.graphics.G";
}  // namespace classnames

// The engine as scripts reach it: the scene's listener lists (fields of their own
// names, remade for every scene) and a few services.
class ScriptHost : public runtime::Object {
  SKV_CLASS_EXTERN(ScriptHost, runtime::Object, "com.zorbyne.behavior.ScriptHost")

  ScriptHost() { makeListenerLists(); }

  event::EventRef whenUpdated;
  SKV_FIELD(whenUpdated);
  event::EventRef whenDrawing;
  SKV_FIELD(whenDrawing);
  event::EventRef whenAnyKeyPressed;
  SKV_FIELD(whenAnyKeyPressed);
  event::EventRef whenAnyKeyReleased;
  SKV_FIELD(whenAnyKeyReleased);
  event::EventRef whenAnyGamepadPressed;
  SKV_FIELD(whenAnyGamepadPressed);
  event::EventRef whenAnyGamepadReleased;
  SKV_FIELD(whenAnyGamepadReleased);
  event::EventRef whenMousePressed;
  SKV_FIELD(whenMousePressed);
  event::EventRef whenMouseReleased;
  SKV_FIELD(whenMouseReleased);
  event::EventRef whenMouseMoved;
  SKV_FIELD(whenMouseMoved);
  event::EventRef whenMouseDragged;
  SKV_FIELD(whenMouseDragged);
  event::EventRef whenPaused;
  SKV_FIELD(whenPaused);
  event::EventRef whenFullscreenChanged;
  SKV_FIELD(whenFullscreenChanged);
  event::EventRef whenScreenSizeChanged;
  SKV_FIELD(whenScreenSizeChanged);
  event::EventRef whenGameScaleChanged;
  SKV_FIELD(whenGameScaleChanged);
  event::EventRef whenSwiped;
  SKV_FIELD(whenSwiped);
  event::EventRef whenMTStarted;
  SKV_FIELD(whenMTStarted);
  event::EventRef whenMTDragged;
  SKV_FIELD(whenMTDragged);
  event::EventRef whenMTEnded;
  SKV_FIELD(whenMTEnded);
  event::EventRef whenFocusChanged;
  SKV_FIELD(whenFocusChanged);
  // Control name -> (pressed, released) listeners.
  std::shared_ptr<event::EventMap_String_func_Bool_Bool_Void> whenKeyPressedEvents;
  SKV_FIELD(whenKeyPressedEvents);
  // Keyed by actor type or group object.
  std::shared_ptr<event::EventTable> whenTypeGroupCreatedEvents;
  SKV_FIELD(whenTypeGroupCreatedEvents);
  std::shared_ptr<event::EventTable> whenTypeGroupKilledEvents;
  SKV_FIELD(whenTypeGroupKilledEvents);
  // Keyed by type id, or group id plus GROUP_OFFSET.
  std::shared_ptr<event::EventTable> whenTypeGroupPositionStateChangedEvents;
  SKV_FIELD(whenTypeGroupPositionStateChangedEvents);
  // Type or group keys (group id plus GROUP_OFFSET), two levels.
  std::shared_ptr<event::EventTable2> whenCollidedEvents;
  SKV_FIELD(whenCollidedEvents);
  // Keyed by the sound object, and by the channel number.
  std::shared_ptr<event::EventTable> whenSoundEndedEvents;
  SKV_FIELD(whenSoundEndedEvents);
  std::shared_ptr<event::EventTable> whenChannelEndedEvents;
  SKV_FIELD(whenChannelEndedEvents);

  static constexpr std::int32_t GROUP_OFFSET = 1000000;

  // New empty lists and tables, as a scene starts with.
  void makeListenerLists();

  // Keeps a script or behaviour that was replaced or destroyed during the scene
  // alive while something may still call it: listeners, tasks and closures may still
  // hold it by plain pointer, and run on it harmlessly, as in a collected runtime.
  void retire(runtime::ObjectRef object);
  // At the end of a frame, when no script runs: frees what was kept that nothing can
  // call any more. Kept are a script of which a listener is still held somewhere or
  // a task made by it still waits in `tasks`, and a behaviour whose script, old or
  // current, is kept.
  void releaseUncallable(const std::vector<std::shared_ptr<TimedTask>>& tasks);
  // Frees everything kept, once the scene's lists and tasks are gone.
  void releaseRetired();
  std::size_t retiredCount() const { return retired_.size(); }

  // The scene's behaviour manager; null between scenes.
  virtual BehaviorManager* sceneBehaviors() = 0;
  // Appends to the task list the engine walks each step.
  virtual void addTask(const std::shared_ptr<TimedTask>& task) = 0;
  // The engine's pause flag.
  virtual bool isPaused() = 0;
  // The full pause: actors, the flag and the pause listeners.
  virtual void pause() = 0;
  virtual void unpause() = 0;
  // The flag alone.
  virtual void setPausedFlag(bool paused) = 0;
  virtual void setTimeScale(double scale) = 0;
  virtual std::int32_t getStepSize() = 0;
  // The asset scale (1, 1.5, 2, 3 or 4): scene pixels to display pixels.
  virtual double getAssetScale() = 0;
  virtual runtime::Dynamic getGameAttribute(const std::string& name) = 0;
  virtual void setGameAttribute(const std::string& name, const runtime::Dynamic& value) = 0;
  // The game attributes (name -> value) and the savable flags (name -> Bool), both
  // living across scenes.
  virtual runtime::MapRef getGameAttributes() = 0;
  virtual runtime::MapRef getSavableAttributes() = 0;
  // Scene objects by id; null when there is none.
  virtual runtime::Dynamic getActor(std::int32_t id) = 0;
  virtual runtime::Dynamic getRegion(std::int32_t id) = 0;
  virtual runtime::Dynamic getGroup(std::int32_t id) = 0;
  // The game data's resource of that id (made on first use), and the game's scene.
  virtual runtime::Dynamic getResource(std::int32_t id) = 0;
  virtual runtime::Dynamic getScene(std::int32_t id) = 0;

 private:
  std::vector<runtime::ObjectRef> retired_;
};

}  // namespace zorbyne::behavior
