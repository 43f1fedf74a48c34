// The frame loop, the update step and the drawing pass.
#include "zorbyne/engine/Engine.h"

#include <cmath>
#include <cstdint>

#include "box2D/collision/B2AABB.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "runtime/Convert.h"
#include "runtime/KeptArgs.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/shaders/PostProcess.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Tile.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne {

using runtime::Dynamic;
using utils::Log;

namespace {

constexpr double kFrameClamp = 200.0;

struct NothingAhead {
  void operator()(const models::ActorTable&, std::size_t, std::size_t) const {}
};

// Visits the actors live when the walk begins, in id order, each while it is still
// live; actors made during the walk wait for the next one. The walk ends when a
// listener ends the scene. `ahead` sees each index before its actor is visited.
template <class Visit, class Ahead = NothingAhead>
void walkActors(const std::shared_ptr<SceneContent>& content, Visit&& visit, Ahead ahead = {}) {
  SceneContent* c = content.get();
  if (!c || c->allActors.empty()) return;
  struct Walk {
    const std::shared_ptr<SceneContent>& content;
    SceneContent* c;
    ~Walk() {
      if (content.get() == c) c->allActors.endWalk();
    }
  } walk{content, c};
  const std::size_t n = c->allActors.beginWalk();
  for (std::size_t i = 0; i < n && content.get() == c; ++i) {
    ahead(c->allActors, i, n);
    if (models::Actor* a = c->allActors.at(i)) visit(a);
  }
}

// The step's reads of one actor lie on a dozen cache lines of the actor and of the
// objects it points to (body, listener lists, animation), and each step misses most
// of them. Walking the actors in order, the loads of the actors a few places ahead
// are started early, in the order the pointers become readable: the actor itself
// furthest ahead, then what it points to, then what those point to.
constexpr std::size_t kAheadActor = 12;
constexpr std::size_t kAheadPointees = 8;
constexpr std::size_t kAheadDurations = 4;
constexpr std::size_t kAheadDurationData = 2;

// Inlined before GCC's side-effect analysis, which would otherwise take a function
// of prefetches alone for one without effect and drop its calls.
[[gnu::always_inline]] inline void prefetch(const void* p) {
  if (p) __builtin_prefetch(p);
}

// The update step's `ahead`.
struct PrefetchStep {
  [[gnu::always_inline]] void operator()(const models::ActorTable& table, std::size_t i, std::size_t n) const {
    if (i + kAheadActor < n) {
      if (const models::Actor* a = table.at(i + kAheadActor)) {
        prefetch(&a->whenUpdated);
        prefetch(&a->whenCollided);
        prefetch(&a->engine);
        prefetch(&a->realScaleX);
        prefetch(&a->rSpeed);
        prefetch(&a->recycled);
        prefetch(&a->colX);
        prefetch(&a->cacheHeight);
        prefetch(&a->currAnimation);
      }
    }
    if (i + kAheadPointees < n) {
      if (const models::Actor* a = table.at(i + kAheadPointees)) {
        if (const box2D::dynamics::B2Body* body = a->body) {
          prefetch(body);
          prefetch(&body->m_xf);
          prefetch(&body->m_sweep.a);
        }
        prefetch(a->whenMousedOver.get());
        prefetch(a->whenCollided.get());
        prefetch(a->whenUpdated.get());
        prefetch(a->whenPositionStateChanged.get());
        if (const graphics::BitmapAnimation* anim = a->currAnimation.get()) {
          prefetch(&anim->model);
          prefetch(&anim->durations);
        }
      }
    }
    if (i + kAheadDurations < n) {
      if (const models::Actor* a = table.at(i + kAheadDurations))
        if (const graphics::BitmapAnimation* anim = a->currAnimation.get()) prefetch(anim->durations.get());
    }
    if (i + kAheadDurationData < n) {
      if (const models::Actor* a = table.at(i + kAheadDurationData))
        if (const graphics::BitmapAnimation* anim = a->currAnimation.get())
          if (anim->durations) prefetch(anim->durations->data());
    }
  }
};

}  // namespace

void Engine::invokeListeners(EngineEvent* list, const runtime::Args& args, const char* method, const char* event) {
  if (!list || list->length <= 0) return;
  list->_dispatchIndex = 0;
  while (list->_dispatchIndex < list->length) {
    Dynamic listener;
    const std::int32_t i = list->_dispatchIndex;
    if (list->listeners && i >= 0 && static_cast<std::size_t>(i) < list->listeners->size())
      listener = (*list->listeners)[static_cast<std::size_t>(i)];
    // Made only for a failure's log line: its texts would cost every call.
    auto site = [method] {
      return runtime::CallSite("com/zorbyne/event/EventDispatcher", 39, "com.zorbyne.Engine", method);
    };
    try {
      listener.call(args);
    } catch (const std::exception& e) {
      Log::fullError(Dynamic(event::listenerFailure(listener, event ? event : method, e)), e, site());
    } catch (...) {
      Log::error("Unknown error", site());
    }
    ++list->_dispatchIndex;
  }
}

// ---- frame loop ----

void Engine::onUpdate() {
  const double now = static_cast<double>(EngineClock::now());
  double d = now - lastTime;
  if (kFrameClamp < d) d = kFrameClamp;
  acc += d;
  elapsedTime = d;
  // The total wraps like any 32-bit counter; nothing waits on it.
  totalElapsedTime = static_cast<std::int32_t>(static_cast<std::uint32_t>(totalElapsedTime) +
                                               static_cast<std::uint32_t>(runtime::truncToInt32(d)));

  if (leave) {
    if (leave->isComplete()) {
      leave->deactivate();
      enterScene();
    }
  } else {
    if (enter && enter->isComplete()) {
      enter->deactivate();
      enter->cleanup();
      enter = nullptr;
    }
    if (!sceneInitialized) return;
  }
  postUpdate(now);
}

void Engine::postUpdate(double currentTime) {
  runSteps();
  lastTime = currentTime;
  actorPass();
  draw();
  // The frame's scripts have all returned.
  if (tasks) releaseUncallable(*tasks);
}

void Engine::runSteps() {
  while (acc > static_cast<double>(STEP_SIZE)) {
    update(STEP_SIZE);
    acc -= STEP_SIZE;
    Input::update();
  }
}

// Dead actors leave for good; moved ones get their drawing matrix.
void Engine::actorPass() {
  walkActors(content, [&](models::Actor* a) {
    if (a->physicsMode == models::Actor::NORMAL_PHYSICS && !a->body) return;
    if (a->dead || a->dying) {
      removeActor(a);
    } else if (a->updateMatrix || a->resetOrigin) {
      a->updateDrawingMatrix();
      a->updateMatrix = false;
      a->resetOrigin = false;
    } else if (a->smoothMove && (a->drawX != a->realX || a->drawY != a->realY)) {
      a->updateDrawingMatrix();
    }
  });
}

// ---- update step ----

bool Engine::isOnScreen(const models::Actor& a) {
  const bool active = a.physicsMode != models::Actor::NORMAL_PHYSICS || (a.body && a.body->isActive());
  if (!active) return false;
  const double vx = cameraX / SCALE;
  const double vy = cameraY / SCALE;
  return a.colX + a.cacheWidth * a.realScaleX >= vx - paddingLeft &&
         a.colY + a.cacheHeight * a.realScaleY >= vy - paddingTop && vx + screenWidth + paddingRight > a.colX &&
         vy + screenHeight + paddingBottom > a.colY;
}

void Engine::update(double elapsed) {
  if (!scene) return;
  utils::motion::TweenManager::update(runtime::truncToInt32(elapsed));
  placeActivationBox();
  dispatchMouse();
  walkTasks();
  pollKeys();
  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->preSceneUpdate();
  invokeListeners(whenUpdated.get(), runtime::KeptArgs{elapsed}, "update", "whenUpdated");
  stepPhysics();
  updateRegions(elapsed);
  models::actor::Animation::updateAll(elapsed);
  updateActors(elapsed);
  updateAnimatedTiles(elapsed);
  advanceTransition(elapsed);
  scrollLayers(elapsed);
  advanceShake();
}

// The world keeps bodies inside the view, widened by the margins, awake.
void Engine::placeActivationBox() {
  if (NO_PHYSICS || !world) return;
  box2D::collision::B2AABB* box = world->getScreenBounds();
  if (!box) return;
  box->lowerBound.x = (cameraX / SCALE - paddingLeft) / physicsScale;
  box->lowerBound.y = (cameraY / SCALE - paddingTop) / physicsScale;
  box->upperBound.x = box->lowerBound.x + static_cast<double>(paddingRight + screenWidth + paddingLeft) / physicsScale;
  box->upperBound.y = box->lowerBound.y + static_cast<double>(paddingBottom + screenHeight + paddingTop) / physicsScale;
}

void Engine::dispatchMouse() {
  const std::int32_t px = runtime::truncToInt32(Input::mouseX / SCALE);
  const std::int32_t py = runtime::truncToInt32(Input::mouseY / SCALE);
  if (Input::mousePressed) {
    behavior::Script::mpx = px;
    behavior::Script::mpy = py;
    invokeListeners(whenMousePressed.get(), {}, "update", "whenMousePressed");
  }
  if (Input::mouseReleased) {
    behavior::Script::mrx = px;
    behavior::Script::mry = py;
    invokeListeners(whenMouseReleased.get(), {}, "update", "whenMouseReleased");
  }
  if (mx != px || my != py) {
    mx = px;
    my = py;
    invokeListeners(whenMouseMoved.get(), {}, "update", "whenMouseMoved");
    if (Input::mouseDown && !Input::mousePressed)
      invokeListeners(whenMouseDragged.get(), {}, "update", "whenMouseDragged");
  }
}

void Engine::pollKeys() {
  auto keys = whenKeyPressedEvents;
  if (!keys) return;
  // Names added by a listener during the poll wait for the next step.
  const std::size_t n = keys->keys ? keys->keys->size() : 0;
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name = runtime::toText((*keys->keys)[i]);
    const bool pressed = Input::pressed(name);
    const bool released = Input::released(name);
    if (pressed || released)
      invokeListeners(keys->getEvent(name).get(), {pressed, released}, "update", "whenKeyPressed");
  }
  keyPollOccurred = true;
}

void Engine::stepPhysics() {
  if (NO_PHYSICS || !world) return;
  world->step(0.01, 3, 3);
  world->clearForces();
  if (DEBUG_DRAW) world->drawDebugData();
}

// Regions, then the collision bookkeeping of the step before.
void Engine::updateRegions(double elapsed) {
  // Held for the walk: a region listener may end the scene.
  if (auto held = content) held->updateRegions(elapsed);
  if (disableCollisionList) {
    while (!disableCollisionList->empty()) disableCollisionList->pop_back();
  }
  if (content) content->clearCollisionPairs();
}

// Off-screen actors that are to die are recycled, the others run their own update;
// the ones that died stop handling collisions at the end of the step.
void Engine::updateActors(double elapsed) {
  walkActors(
      content,
      [&](models::Actor* a) {
        if (a->dead || a->recycled) return;
        const bool onScreen = isOnScreen(*a);
        a->isOnScreenCache = onScreen || a->isHUD;
        if (a->physicsMode == models::Actor::NORMAL_PHYSICS) {
          if (a->body) {
            if (a->killLeaveScreen && !onScreen) {
              recycleActor(a);
            } else if (a->body->isActive() || a->alwaysSimulate || a->isHUD) {
              a->innerUpdate(elapsed, false);
            }
          }
        } else if (a->killLeaveScreen) {
          if (onScreen) a->innerUpdate(elapsed, false);
          else recycleActor(a);
        } else if (onScreen || a->alwaysSimulate || a->isHUD) {
          a->innerUpdate(elapsed, false);
        }
        if (a->dead && disableCollisionList) disableCollisionList->push_back(a);
      },
      PrefetchStep{});
  keyPollOccurred = false;
  if (disableCollisionList) {
    for (models::Actor* a : *disableCollisionList) a->handlesCollisions = false;
  }
}

void Engine::updateAnimatedTiles(double elapsed) {
  if (!scene || !scene->animatedTiles) return;
  auto tiles = scene->animatedTiles;
  const std::size_t n = tiles->size();
  for (std::size_t i = 0; i < n && i < tiles->size(); ++i) {
    auto t = (*tiles)[i];
    if (!t) continue;
    t->update(elapsed);
    tileUpdated = tileUpdated || t->updateSource;
  }
}

// At most one transition advances: the leaving one first.
void Engine::advanceTransition(double elapsed) {
  if (leave && leave->isActive()) {
    leave->update(elapsed);
  } else if (enter && enter->isActive()) {
    enter->update(elapsed);
  }
}

void Engine::scrollLayers(double elapsed) {
  // The content's table also holds layers that scripts added after the load.
  if (content) {
    content->scrollLayers(elapsed);
  } else if (scene && scene->layers) {
    auto table = scene->layers;
    for (auto& [id, layer] : *table)
      if (layer) layer->updatePosition(cameraX, cameraY, elapsed);
  }
  if (!NO_PHYSICS && DEBUG_DRAW && debugLayer) {
    debugLayer->x = -cameraX;
    debugLayer->y = -cameraY;
  }
}

// ---- actors ----

void Engine::removeActor(models::Actor* actor) {
  if (content && actor) content->removeActorForGood(actor);
}

void Engine::recycleActor(models::Actor* actor) {
  if (content && actor) content->recycleActor(actor);
}

// ---- drawing pass ----

void Engine::draw() {
  if (content) {
    for (models::scene::Layer* layer : content->interactiveLayers)
      if (layer && layer->overlay) layer->overlay->graphics().clear();
  }
  if (hudLayer && hudLayer->overlay) hudLayer->overlay->graphics().clear();
  if (coverLayer && coverLayer->overlay) coverLayer->overlay->graphics().clear();

  if (g && transitionLayer) {
    g->graphics = &transitionLayer->graphics();
    g->graphics->clear();
    g->resetGraphicsSettings();
  }

  if (g) {
    walkActors(content, [&](models::Actor* a) {
      if (!a->whenDrawing || a->whenDrawing->length <= 0 || !a->layer || !a->layer->overlay) return;
      g->graphics = &a->layer->overlay->graphics();
      g->translateToActor(a);
      g->resetGraphicsSettings();
      invokeListeners(a->whenDrawing.get(), runtime::KeptArgs{Dynamic(g), 0, 0}, "draw", "whenDrawing");
    });
  }

  if (content) {
    for (models::scene::Layer* layer : content->interactiveLayers) {
      if (!layer) continue;
      if (layer->cameraMoved || tileUpdated) {
        if (layer->tiles)
          layer->tiles->draw(runtime::truncToInt32(layer->scrollFactorX * cameraX),
                             runtime::truncToInt32(layer->scrollFactorY * cameraY));
        layer->cameraMoved = false;
      }
    }
  }
  tileUpdated = false;

  if (g && transitionLayer) {
    g->graphics = &transitionLayer->graphics();
    g->translateToScreen();
    g->resetGraphicsSettings();
    invokeListeners(whenDrawing.get(), runtime::KeptArgs{Dynamic(g), 0, 0}, "draw", "whenDrawing");
  }

  graphics::G::visitStringCache();

  if (leave && leave->isActive()) {
    leave->draw(nullptr);
  } else if (enter && enter->isActive()) {
    enter->draw(nullptr);
  }

  if (shaders && !shaders->empty() && (*shaders)[0]) (*shaders)[0]->capture();
}

// ---- timed tasks, shake, sleeping ----

void Engine::addTask(const std::shared_ptr<behavior::TimedTask>& task) {
  if (tasks) tasks->push_back(task);
}

void Engine::removeTask(const TaskRef& task) {
  if (tasks) behavior::removeFirst(*tasks, task);
}

void Engine::walkTasks() {
  if (!tasks) return;
  auto list = tasks;
  behavior::walkTasks(*list, STEP_SIZE);
}

void Engine::shakeScreen(double intensity, double duration) {
  shakeTimer = runtime::truncToInt32(MS_PER_SEC * duration);
  isShaking = true;
  shakeIntensity = intensity;
}

void Engine::stopShakingScreen() {
  shakeTimer = 0;
  isShaking = false;
  if (master) {
    master->x = 0;
    master->y = 0;
  }
}

void Engine::advanceShake() {
  if (!isShaking) return;
  shakeTimer -= STEP_SIZE;
  if (shakeTimer <= 0) {
    stopShakingScreen();
    return;
  }
  const double r1 = random();
  const double r2 = random();
  const double I = shakeIntensity;
  const double W = screenWidth;
  const double H = screenHeight;
  if (master) {
    master->x = (2 * I * W * r1 - I * W) * SCALE;
    master->y = (2 * I * H * r2 - I * H) * SCALE;
  }
}

void Engine::enableGlobalSleeping() {
  if (world) world->m_allowSleep = true;
}

void Engine::disableGlobalSleeping() {
  if (world) world->m_allowSleep = false;
}

}  // namespace zorbyne
