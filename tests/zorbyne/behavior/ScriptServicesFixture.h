// The engine on the shipped content with scripts of the test's own: a scene script
// added as the game adds one, actors made through the script calls, and steps of
// exactly 10 ms.
#pragma once

#include <memory>
#include <string>

#include "runtime/Registry.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/EngineFixture.h"
#include "zorbyne/models/Actor.h"

namespace scriptservices {

using runtime::Args;
using runtime::Dynamic;
using zorbyne::EngineStatics;
using zorbyne::behavior::Behavior;
using zorbyne::behavior::Script;
using zorbyne::models::Actor;

// Actor types and groups of the shipped content.
inline constexpr std::int32_t kDebris = 592;     // dynamic body, group 2, no script of its own
inline constexpr std::int32_t kFakeFloor = 600;  // kinematic body, group 1
inline constexpr std::int32_t kDebrisGroup = 2;

class ScriptServicesTest : public enginetest::ShippedContentTest {
 protected:
  // Starts the engine on the start-up scene; a step runs on every later frame of
  // 10 ms (a step needs more than 10 ms to have gathered).
  void startGame() {
    start(false);
    ASSERT_NE(engine->content, nullptr);
    frame(1);
  }

  // A behaviour of a registered script class, added and started as the scene's own.
  Behavior& addSceneScript(const std::string& classname) {
    auto b = std::make_shared<Behavior>(Dynamic(static_cast<runtime::Object*>(engine.get())), engine.get(), 900000,
                                        classname, classname, true, false, runtime::makeMap(), "scene", false);
    engine->behaviors->add(b);
    b->initScript();
    return *b;
  }

  // A behaviour of a registered actor script class on the actor, started.
  Behavior& addActorScript(Actor& a, const std::string& classname) {
    auto b = std::make_shared<Behavior>(Dynamic(static_cast<runtime::Object*>(&a)), engine.get(), 900001, classname,
                                        classname, true, false, runtime::makeMap(), "actor", false);
    a.addBehavior(b);
    b->initScript();
    return *b;
  }

  static Actor* create(std::int32_t typeID, double x, double y) {
    return Script::createRecycledActor(Script::getActorType(typeID), x, y, Script::FRONT);
  }

  // Runs `n` update steps of 10 ms.
  void steps(int n) {
    for (int i = 0; i < n; ++i) frame(10);
  }
};

}  // namespace scriptservices
