// The frame loop, the update step and the drawing pass.
#include <cmath>
#include <cstdint>

#include "runtime/Convert.h"
#include "zorbyne/Engine.h"
#include "zorbyne/EngineScenes.h"
#include "zorbyne/EngineClock.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using runtime::Dynamic;
using utils::Log;

namespace {

// Upper limit for the time one frame may add: a gap of 1500 counts as 200, which bounds the number
// of update steps that follow a stall.
constexpr double kFrameClamp = 200.0;

// Ids of a table before a walk; entries removed during the walk are skipped.
template <class Table>
std::vector<std::int32_t> idsOf(const Table& t) {
  // Callbacks may erase from the table during a walk, which would break a live iterator. Walking
  // copied ids avoids that, and entries added meanwhile wait for the next walk.
  std::vector<std::int32_t> ids;
  ids.reserve(t.size());
  for (const auto& [id, v] : t) ids.push_back(id);
  return ids;
}

template <class Table>
typename Table::mapped_type lookup(const Table& t, std::int32_t id) {
  // A null result means the entry went away since the ids were copied; callers must test for it.
  auto it = t.find(id);
  return it == t.end() ? nullptr : it->second;
}

}  // namespace

void Engine::invokeListeners(EngineEvent* list, const runtime::Args& args, const char* method) {
  if (!list || list->length <= 0) return;
  // The position is kept in the list, and the length is read again before each call, so a list
  // that changes length during dispatch is followed.
  list->_dispatchIndex = 0;
  while (list->_dispatchIndex < list->length) {
    Dynamic listener;
    const std::int32_t i = list->_dispatchIndex;
    if (list->listeners && i >= 0 && static_cast<std::size_t>(i) < list->listeners->size())
      listener = (*list->listeners)[static_cast<std::size_t>(i)];
    runtime::CallSite site("com/zorbyne/event/EventDispatcher", 39, "com.zorbyne.Engine", method);
    // An exception from one listener is logged and the loop goes on, so the remaining listeners
    // still run.
    try {
      listener.call(args);
    } catch (const std::exception& e) {
      Log::fullError(Dynamic(std::string(e.what())), e, site);
    } catch (...) {
      Log::error("Unknown error", site);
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
    // When the leaving transition ends, enterScene runs first and the same frame then continues
    // into postUpdate.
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
    // With no scene ready and none being left, the frame ends here: no update steps and no
    // drawing.
    if (!sceneInitialized) return;
  }
  postUpdate(now);
}

void Engine::postUpdate(double currentTime) {
  // Fixed steps are taken out of the gathered time and the rest is carried over. The comparison is
  // strict: if STEP_SIZE were 10, 35 would run three steps and leave 5, while 30 would run two and
  // leave 10.
  while (acc > static_cast<double>(STEP_SIZE)) {
    update(STEP_SIZE);
    acc -= STEP_SIZE;
    // Input advances once per step, not once per frame, so several steps in one frame do not all
    // read the same input state.
    EngineServices::get().inputUpdate();
  }
  lastTime = currentTime;

  if (allActors && !allActors->empty()) {
    auto table = allActors;
    // removeActor below erases from this table, hence the walk over copied ids.
    for (std::int32_t id : idsOf(*table)) {
      ActorRef a = lookup(*table, id);
      if (!a || (a->physicsMode == 0 && !a->hasBody())) continue;
      if (a->dead || a->dying) {
        removeActor(a);
      } else if (a->updateMatrix || a->resetOrigin) {
        a->updateDrawingMatrix();
        a->updateMatrix = false;
        a->resetOrigin = false;
      } else if (a->smoothMove && (a->drawX != a->realX || a->drawY != a->realY)) {
        // A smoothly moving actor needs a new matrix as long as its drawn position differs from
        // its real one, even if nothing flagged it.
        a->updateDrawingMatrix();
      }
    }
  }
  draw();
}

// ---- update step ----

bool Engine::isOnScreen(const EngineActor& a) {
  const bool active = a.physicsMode != 0 || (a.hasBody() && a.bodyActive());
  if (!active) return false;
  const double vx = cameraX / SCALE;
  const double vy = cameraY / SCALE;
  // The left and top tests include equality, the right and bottom ones do not. With the view at
  // 100, width 480 and no padding, an actor from 60 to 100 is on screen, but one starting at 580
  // is not.
  return a.colX + a.cacheWidth * a.realScaleX >= vx - paddingLeft &&
         a.colY + a.cacheHeight * a.realScaleY >= vy - paddingTop &&
         vx + screenWidth + paddingRight > a.colX && vy + screenHeight + paddingBottom > a.colY;
}

void Engine::update(double elapsed) {
  if (!scene) return;
  EngineServices& sv = EngineServices::get();

  sv.tweensUpdate(runtime::truncToInt32(elapsed));

  if (!NO_PHYSICS && world) {
    // Bounds are the padded view in physics units. For a view at 100, 640 wide, no padding and a
    // physicsScale of 10, they run from 10 to 74.
    world->boundsLowerX = (cameraX / SCALE - paddingLeft) / physicsScale;
    world->boundsLowerY = (cameraY / SCALE - paddingTop) / physicsScale;
    // The left padding is added again because the lower bound already had it taken off; the upper
    // bound thus ends paddingRight beyond the view.
    world->boundsUpperX =
        world->boundsLowerX + static_cast<double>(paddingRight + screenWidth + paddingLeft) / physicsScale;
    world->boundsUpperY =
        world->boundsLowerY + static_cast<double>(paddingBottom + screenHeight + paddingTop) / physicsScale;
  }

  {
    const std::int32_t px = runtime::truncToInt32(sv.mouseX() / SCALE);
    const std::int32_t py = runtime::truncToInt32(sv.mouseY() / SCALE);
    if (sv.mousePressed()) {
      // The press point is stored before the listeners run, so they can read it.
      sv.mpx = px;
      sv.mpy = py;
      invokeListeners(whenMousePressed.get(), {}, "update");
    }
    if (sv.mouseReleased()) {
      sv.mrx = px;
      sv.mry = py;
      invokeListeners(whenMouseReleased.get(), {}, "update");
    }
    if (mx != px || my != py) {
      mx = px;
      my = py;
      invokeListeners(whenMouseMoved.get(), {}, "update");
      // Movement in the very step of the press counts as a move only; dragging starts with a later
      // step.
      if (sv.mouseDown() && !sv.mousePressed()) invokeListeners(whenMouseDragged.get(), {}, "update");
    }
  }

  walkTasks();

  if (auto keys = whenKeyPressedEvents) {
    // Names added by a listener during the poll wait for the next step.
    const std::size_t n = keys->keys ? keys->keys->size() : 0;
    if (n > 0) {
      for (std::size_t i = 0; i < n; ++i) {
        const std::string name = runtime::toText((*keys->keys)[i]);
        const bool pressed = sv.inputPressed(name);
        const bool released = sv.inputReleased(name);
        // A key pressed and released within one step gives a single call with both values true.
        if (pressed || released) {
          invokeListeners(keys->getEvent(name).get(), {pressed, released}, "update");
        }
      }
      keyPollOccurred = true;
    }
  }

  for (std::size_t i = 0; i < extensions.size(); ++i) extensions[i]->preSceneUpdate();

  invokeListeners(whenUpdated.get(), {elapsed}, "update");

  if (!NO_PHYSICS && world) {
    // The physics step is a fixed 0.01 whatever elapsed holds, with 3 velocity and 3 position
    // iterations. Forces are cleared afterwards, so a lasting force must be applied again every
    // step.
    world->step(0.01, 3, 3);
    world->clearForces();
    if (DEBUG_DRAW) world->drawDebugData();
  }

  if (content) content->step(elapsed);

  if (regions && !regions->empty()) {
    auto table = regions;
    for (std::int32_t id : idsOf(*table)) {
      if (auto r = lookup(*table, id)) r->innerUpdate(elapsed, true);
    }
  }

  if (disableCollisionList) {
    while (!disableCollisionList->empty()) disableCollisionList->pop_back();
  }
  if (collisionPairs && !collisionPairs->empty()) collisionPairs->clear();

  sv.animationUpdateAll(elapsed);

  if (allActors && !allActors->empty()) {
    auto table = allActors;
    for (std::int32_t id : idsOf(*table)) {
      ActorRef a = lookup(*table, id);
      if (!a || a->dead || a->recycled) continue;
      const bool onScreen = isOnScreen(*a);
      // HUD actors count as visible in the cache, while the killLeaveScreen tests below use the
      // plain result.
      a->isOnScreenCache = onScreen || a->isHUD;
      if (a->physicsMode == 0) {
        if (a->hasBody()) {
          if (a->killLeaveScreen && !onScreen) {
            recycleActor(a);
          } else if (a->bodyActive() || a->alwaysSimulate || a->isHUD) {
            a->innerUpdate(elapsed, false);
          }
        }
      } else if (a->killLeaveScreen) {
        if (onScreen) a->innerUpdate(elapsed, false);
        else recycleActor(a);
      } else if (onScreen || a->alwaysSimulate || a->isHUD) {
        a->innerUpdate(elapsed, false);
      }
      // Actors that died in their own update are gathered here and lose handlesCollisions only
      // after the whole walk.
      if (a->dead && disableCollisionList) disableCollisionList->push_back(a);
    }
  }

  keyPollOccurred = false;
  if (disableCollisionList) {
    for (auto& a : *disableCollisionList) a->handlesCollisions = false;
  }

  if (animatedTiles) {
    auto tiles = animatedTiles;
    const std::size_t n = tiles->size();
    // The count is fixed beforehand, so tiles added by an update wait for the next step; the
    // second test guards against a list that shrank.
    for (std::size_t i = 0; i < n && i < tiles->size(); ++i) {
      auto t = (*tiles)[i];
      t->update(elapsed);
      // Stays set across all steps of a frame until draw() has used it, so a change in an early
      // step is not lost.
      tileUpdated = tileUpdated || t->updateSource;
    }
  }

  if (leave && leave->isActive()) {
    leave->update(elapsed);
  } else if (enter && enter->isActive()) {
    enter->update(elapsed);
  }

  if (layers) {
    auto table = layers;
    for (auto& [id, layer] : *table) layer->updatePosition(cameraX, cameraY, elapsed);
  }

  if (!NO_PHYSICS && DEBUG_DRAW && debugLayer) {
    debugLayer->x = -cameraX;
    debugLayer->y = -cameraY;
  }

  advanceShake();
}

// ---- actors: the least the loop needs until actor removal lands ----

void Engine::addActor(const ActorRef& actor) {
  if (allActors) (*allActors)[actor->ID] = actor;
}

void Engine::removeActor(const ActorRef& actor) {
  // The reference must not point at the table's own entry, because erasing would destroy it before
  // onRemoved is called. Callers pass their own copy.
  if (allActors) allActors->erase(actor->ID);
  actor->onRemoved();
}

void Engine::recycleActor(const ActorRef& actor) {
  // Marked before it leaves the table, so that the update walk skips the actor if it meets it
  // again.
  actor->recycled = true;
  if (allActors) allActors->erase(actor->ID);
  actor->onRecycled();
}

// ---- drawing pass ----

void Engine::draw() {
  EngineServices& sv = EngineServices::get();
  if (interactiveLayers) {
    // Overlays are emptied before any actor draws, since several actors can share the overlay of
    // one layer.
    for (auto& layer : *interactiveLayers) layer->overlayGraphics().clear();
  }
  if (hudLayer) hudLayer->overlayGraphics().clear();

  if (g && transitionLayer) {
    g->graphics = &transitionLayer->graphics();
    g->graphics->clear();
    g->resetGraphicsSettings();
  }

  if (g && allActors && !allActors->empty()) {
    auto table = allActors;
    for (std::int32_t id : idsOf(*table)) {
      ActorRef a = lookup(*table, id);
      if (!a || !a->whenDrawing || a->whenDrawing->length <= 0 || !a->layer) continue;
      g->graphics = &a->layer->overlayGraphics();
      g->translateToActor(*a);
      g->resetGraphicsSettings();
      invokeListeners(a->whenDrawing.get(), {Dynamic(g), 0, 0}, "draw");
    }
  }

  if (interactiveLayers) {
    for (auto& layer : *interactiveLayers) {
      // Tiles are redrawn only after camera movement or a changed animated tile. A scroll factor
      // of 0.5 at cameraX 301 gives 150, cut to a whole pixel.
      if (layer->cameraMoved || tileUpdated) {
        layer->drawTiles(runtime::truncToInt32(layer->scrollFactorX * cameraX),
                         runtime::truncToInt32(layer->scrollFactorY * cameraY));
        layer->cameraMoved = false;
      }
    }
  }
  // Reset only after the loop, because every interactive layer has to see the flag.
  tileUpdated = false;

  if (g && transitionLayer) {
    // Actor drawing has pointed g at other layers, so it is set back to the transition layer for
    // the scene's own drawing listeners. The transition draws after them.
    g->graphics = &transitionLayer->graphics();
    g->translateToScreen();
    g->resetGraphicsSettings();
    invokeListeners(whenDrawing.get(), {Dynamic(g), 0, 0}, "draw");
  }

  sv.visitStringCache();

  if (leave && leave->isActive()) {
    leave->draw(nullptr);
  } else if (enter && enter->isActive()) {
    enter->draw(nullptr);
  }

  if (shaders && !shaders->empty()) (*shaders)[0]->capture();
}

// ---- timed tasks, shake, sleeping ----

void Engine::addTask(const TaskRef& task) {
  if (tasks) tasks->push_back(task);
}

void Engine::removeTask(const TaskRef& task) {
  if (!tasks) return;
  for (auto it = tasks->begin(); it != tasks->end(); ++it) {
    if (*it == task) {
      tasks->erase(it);
      return;
    }
  }
}

void Engine::walkTasks() {
  if (!tasks) return;
  auto list = tasks;
  std::size_t i = 0;
  while (i < list->size()) {
    TaskRef t = (*list)[i];
    if (!t->done) t->update(STEP_SIZE);
    // The task is searched for again because its update may have changed the list, so index i may
    // no longer be its place. After an erase i stays put, as the next task moves into the gap.
    if (t->done) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        if (*it == t) {
          list->erase(it);
          break;
        }
      }
    } else {
      ++i;
    }
  }
}

void Engine::shakeScreen(double intensity, double duration) {
  // The duration is given in seconds and counted down in steps. A new call replaces a running
  // shake instead of adding to it.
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
  // Tested before an offset is chosen, so the last step puts master back at 0 rather than leaving
  // it displaced.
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
    // Maps r1 from 0..1 onto -I*W..I*W. An intensity of 0.05 on a 640-wide screen moves the
    // picture by at most 32 pixels to either side, before SCALE.
    master->x = (2 * I * W * r1 - I * W) * SCALE;
    master->y = (2 * I * H * r2 - I * H) * SCALE;
  }
}

void Engine::enableGlobalSleeping() {
  // Applies to the current world only; without one the call does nothing and is not remembered.
  if (world) world->m_allowSleep = true;
}

void Engine::disableGlobalSleeping() {
  if (world) world->m_allowSleep = false;
}

}  // namespace zorbyne
