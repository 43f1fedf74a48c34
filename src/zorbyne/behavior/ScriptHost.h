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
#include <map>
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

namespace box2D::dynamics {
class B2World;
}
namespace platform::display {
class DisplayObject;
class Shape;
class Sprite;
}  // namespace platform::display
namespace zorbyne::graphics {
class G;
namespace transitions {
class Transition;
}
}  // namespace zorbyne::graphics
namespace zorbyne::models {
class Actor;
class ActorEngine;
class Region;
class Scene;
namespace actor {
class ActorType;
class Group;
}  // namespace actor
namespace scene {
class DeferredActor;
class Layer;
namespace layers {
class RegularLayer;
}
}  // namespace scene
}  // namespace zorbyne::models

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

  // ---- what the block calls reach of the engine and of the scene's content ----
  // The engine fills these; each default answers as the calls do with no engine
  // (nothing done, null, false, 0), so a fake host needs none of them.
  using TransitionPtr = std::shared_ptr<graphics::transitions::Transition>;

  // Scenes: the switch, the scene read ahead, the scene model being played (null
  // between scenes), atlases and actors queued for the next switch.
  virtual void goToScene(std::int32_t /*sceneID*/, const TransitionPtr& /*leave*/, const TransitionPtr& /*enter*/) {}
  virtual void prepareNextScene(std::int32_t /*sceneID*/) {}
  virtual models::Scene* playingScene() { return nullptr; }
  virtual bool inTransition() { return false; }
  virtual void queueAtlas(std::int32_t /*atlasID*/, bool /*load*/) {}
  virtual void createInNextScene(const std::shared_ptr<models::scene::DeferredActor>& /*actor*/) {}

  // The display: the root, the master sprite the scene sits in, the colour layer
  // behind it, the HUD layer, and the drawing with the scene-wide layer it draws on.
  virtual std::shared_ptr<platform::display::DisplayObject> displayRoot() { return nullptr; }
  virtual std::shared_ptr<platform::display::Sprite> displayMaster() { return nullptr; }
  virtual std::shared_ptr<platform::display::Shape> displayColorLayer() { return nullptr; }
  virtual models::scene::Layer* displayHUD() { return nullptr; }
  virtual platform::display::Sprite* displayTransitionLayer() { return nullptr; }
  // What covers the screen for a scene change (the actors made to cover it), in front of
  // the scene and its HUD.
  virtual models::scene::Layer* displayCoverLayer() { return nullptr; }
  virtual graphics::G* drawing() { return nullptr; }
  // A plain colour (0xRRGGBB) on the colour layer.
  virtual void fillColorBackground(std::int32_t /*color*/) {}

  // Physics, camera and screen.
  virtual box2D::dynamics::B2World* physicsWorld() { return nullptr; }
  virtual void changeGravity(double /*x*/, double /*y*/) {}
  virtual models::Actor* cameraActor() { return nullptr; }
  virtual void shake(double /*intensity*/, double /*seconds*/) {}
  virtual void stopShake() {}
  virtual void flipFullScreen() {}

  // The scene's live content, null between scenes: as the models see it (actors,
  // groups, gravity, layers by id), the scene model it was built from, and what
  // only the content itself holds.
  virtual models::ActorEngine* sceneContent() { return nullptr; }
  virtual std::shared_ptr<models::Scene> contentScene() { return nullptr; }
  virtual models::Actor* createActorOf(const std::shared_ptr<models::actor::ActorType>& /*type*/, double /*x*/,
                                       double /*y*/, std::int32_t /*layerID*/) {
    return nullptr;
  }
  virtual models::Actor* recycledActorOf(const std::shared_ptr<models::actor::ActorType>& /*type*/, double /*x*/,
                                         double /*y*/, std::int32_t /*layerOrder*/) {
    return nullptr;
  }
  virtual models::Actor* recycledActorOnLayer(const std::shared_ptr<models::actor::ActorType>& /*type*/, double /*x*/,
                                              double /*y*/, std::int32_t /*layerID*/) {
    return nullptr;
  }
  virtual void recycle(models::Actor* /*actor*/) {}
  virtual void removeForGood(models::Actor* /*actor*/) {}
  virtual std::vector<models::Actor*>* actorsOfType(const models::actor::ActorType* /*type*/) { return nullptr; }
  virtual models::actor::Group* groupNamed(const std::string& /*name*/) { return nullptr; }
  // The front, middle or back actor layer (0, 1, 2); another code is logged.
  virtual models::scene::Layer* layerOfOrder(std::int32_t /*code*/) { return nullptr; }
  virtual std::int32_t nextLayerID() { return 0; }
  virtual void addLayer(const std::shared_ptr<models::scene::layers::RegularLayer>& /*layer*/, std::int32_t /*order*/) {
  }
  virtual std::vector<models::scene::Layer*>* interactiveLayers() { return nullptr; }
  // Terrain actors made for tiles placed by scripts, by position and layer.
  virtual std::map<std::string, models::Actor*>* dynamicTiles() { return nullptr; }
  virtual models::Region* addBoxRegion(double /*x*/, double /*y*/, double /*width*/, double /*height*/) {
    return nullptr;
  }
  virtual models::Region* addCircularRegion(double /*x*/, double /*y*/, double /*radius*/) { return nullptr; }
  virtual void dropRegion(std::int32_t /*id*/) {}
  virtual std::map<std::int32_t, models::Region*>* sceneRegions() { return nullptr; }
  virtual bool regionHolds(models::Actor* /*actor*/, models::Region* /*region*/) { return false; }

 private:
  std::vector<runtime::ObjectRef> retired_;
};

}  // namespace zorbyne::behavior
