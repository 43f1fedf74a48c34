// The engine's side of the hooks the floors below call up through: the config, the
// input and the drawing each declare what they need of the engine, and the engine
// fills it here. Each hook asks for the engine of the moment, so it answers as
// the floor did with no engine whenever there is none.
#include "zorbyne/engine/Engine.h"

#include "zorbyne/config/ConfigHooks.h"
#include "zorbyne/graphics/GraphicsHooks.h"
#include "zorbyne/input/InputHooks.h"

namespace zorbyne {

namespace {

void installConfigHooks() {
  ConfigHooks::showStats = [](bool visible) {
    if (Engine* e = Engine::engine) e->setStatsVisible(visible);
  };
  ConfigHooks::reloadScreen = [] {
    if (Engine* e = Engine::engine) e->reloadScreen();
  };
}

event::EventRef& engineList(Engine& e, InputHooks::Listeners which) {
  using L = InputHooks::Listeners;
  switch (which) {
    case L::AnyKeyPressed: return e.whenAnyKeyPressed;
    case L::AnyKeyReleased: return e.whenAnyKeyReleased;
    case L::AnyGamepadPressed: return e.whenAnyGamepadPressed;
    case L::AnyGamepadReleased: return e.whenAnyGamepadReleased;
    case L::TouchStarted: return e.whenMTStarted;
    case L::TouchDragged: return e.whenMTDragged;
    case L::TouchEnded: return e.whenMTEnded;
    case L::Swiped: return e.whenSwiped;
  }
  return e.whenSwiped;
}

void installInputHooks() {
  InputHooks::listeners = [](InputHooks::Listeners which) -> event::Event* {
    Engine* e = Engine::engine;
    return e ? engineList(*e, which).get() : nullptr;
  };
  InputHooks::controlListeners = []() -> event::EventMap_String_func_Bool_Bool_Void* {
    Engine* e = Engine::engine;
    return e ? e->whenKeyPressedEvents.get() : nullptr;
  };
  InputHooks::invoke = [](event::Event* list, const runtime::Args& args, const char* method) {
    Engine::invokeListeners(list, args, method);
  };
  InputHooks::root = []() -> std::shared_ptr<Universal> {
    Engine* e = Engine::engine;
    return e ? e->root : nullptr;
  };
  InputHooks::keyPollOccurred = [] { return Engine::engine && Engine::engine->keyPollOccurred; };
}

void installGraphicsHooks() {
  using graphics::GraphicsHooks;
  GraphicsHooks::shaderChain = []() -> GraphicsHooks::ShaderChain* {
    Engine* e = Engine::engine;
    return e ? &e->shaders : nullptr;
  };
  GraphicsHooks::shaderLayer = []() -> platform::display::Sprite* {
    Engine* e = Engine::engine;
    return e ? e->shaderLayer.get() : nullptr;
  };
  GraphicsHooks::transitionLayer = []() -> platform::display::Sprite* {
    Engine* e = Engine::engine;
    return e ? e->transitionLayer.get() : nullptr;
  };
  GraphicsHooks::sceneLayers = [] {
    std::vector<const platform::display::DisplayObject*> layers;
    if (Engine* e = Engine::engine) layers = {e->colorLayer.get(), e->master.get()};
    return layers;
  };
}

}  // namespace

void Engine::installFloorHooks() {
  installConfigHooks();
  installInputHooks();
  installGraphicsHooks();
}

void Engine::resetFloorHooks() {
  ConfigHooks::reset();
  InputHooks::reset();
  graphics::GraphicsHooks::reset();
}

}  // namespace zorbyne
