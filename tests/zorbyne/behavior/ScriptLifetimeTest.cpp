// Scripts outlive their behaviours' replacement and their actors' death while
// something may still call them, as in a collected runtime: a closure that still holds
// an old script runs on it harmlessly instead of on freed memory (the sanitizer build
// reports any such read). Once nothing can call it, at the end of a frame, it goes.
#include <unistd.h>

#include <filesystem>

#include "ScriptServicesFixture.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "support/files/StoreFolder.h"
#include "zorbyne/behavior/ActorScript.h"

namespace scriptservices {

namespace {

namespace fs = std::filesystem;

// What the script does in `init`, chosen by the test.
enum class Plan { Nothing, SceneTask, ParkThenListen, ReviveInSaveCompletion };

class LingeringScript : public zorbyne::behavior::ActorScript {
  SKV_ACTOR_SCRIPT(LingeringScript, "scriptservices.LingeringScript")
  LingeringScript(std::int32_t, zorbyne::behavior::ScriptActor* a, zorbyne::behavior::ScriptHost*) : ActorScript(a) {}

  static inline Plan plan = Plan::SceneTask;
  static inline int inits = 0;
  static inline enginetest::Events* out = nullptr;
  // Kept on the heap, so reading a freed script is seen.
  std::string label = "script number " + std::to_string(inits + 1);

  Actor* own() { return dynamic_cast<Actor*>(actor); }
  // Reads the script's own state.
  Dynamic report() {
    return Dynamic(runtime::makeFunction([this](const Args&) {
      out->push_back(label);
      return Dynamic();
    }));
  }

  void init() override {
    ++inits;
    if (inits > 1) return;
    zorbyne::behavior::ScriptHost& host = runtime::notNull(Script::engine);
    switch (plan) {
      case Plan::Nothing: break;
      case Plan::SceneTask: runLater(50, report()); break;
      case Plan::ParkThenListen:
        // The parked actor's lists were emptied before this listener came.
        recycleActor(own());
        addListener(host.whenUpdated, report());
        break;
      case Plan::ReviveInSaveCompletion:
        addListener(host.whenUpdated, Dynamic(runtime::makeFunction([this](const Args&) {
                      saveGame("mySave", Dynamic(runtime::makeFunction([this](const Args&) {
                                 Actor* a = own();
                                 recycleActor(a);
                                 createRecycledActor(a->type, 10, 10, FRONT);  // a fresh script for the actor
                                 out->push_back(label);
                                 return Dynamic();
                               })));
                      return Dynamic();
                    })));
        break;
    }
  }
};

class ScriptLifetime : public ScriptServicesTest {
 protected:
  void SetUp() override {
    ScriptServicesTest::SetUp();
    runtime::Registry::global().addAll<LingeringScript>();
    LingeringScript::out = &ev;
    LingeringScript::inits = 0;
  }
  void TearDown() override { ScriptServicesTest::TearDown(); }
  Actor* debrisWithScript(Plan plan) {
    LingeringScript::plan = plan;
    Actor* a = create(kDebris, 40, 40);
    if (a) addActorScript(*a, "scriptservices.LingeringScript");
    return a;
  }
  // The actor's script of this test as it stands now.
  static std::weak_ptr<zorbyne::behavior::Script> scriptOf(Actor& a) {
    for (const auto& b : *a.behaviors->behaviors)
      if (b->classname == "scriptservices.LingeringScript") return b->script;
    return {};
  }
  testsupport::StoreFolder store;
  const fs::path& dir = store.path();
};

// An actor reused again and again keeps only its current script: the one it had goes
// at the end of the frame it was replaced in, not with the scene.
TEST_F(ScriptLifetime, AReusedActorsOldScriptGoesAtTheEndOfTheFrame) {
  startGame();
  Actor* a = debrisWithScript(Plan::Nothing);
  ASSERT_NE(a, nullptr);
  const auto first = scriptOf(*a);
  ASSERT_FALSE(first.expired());
  Script::recycleActor(a);
  ASSERT_EQ(create(kDebris, 40, 40), a);
  EXPECT_EQ(LingeringScript::inits, 2);
  EXPECT_FALSE(first.expired());  // the frame's scripts may still be running on it
  steps(1);
  EXPECT_TRUE(first.expired());
  for (int i = 0; i < 1000; ++i) {
    Script::recycleActor(a);
    ASSERT_EQ(create(kDebris, 40, 40), a);
    steps(1);
  }
  EXPECT_EQ(LingeringScript::inits, 1002);
  EXPECT_EQ(engine->retiredCount(), 0u);
}

TEST_F(ScriptLifetime, ASceneTaskOfADeadActorsScriptRunsOnTheOldScript) {
  startGame();
  Actor* a = debrisWithScript(Plan::SceneTask);
  ASSERT_NE(a, nullptr);
  const auto script = scriptOf(*a);
  a->die();
  steps(2);  // removed for good at the end of the step: its behaviours are gone
  ASSERT_TRUE(a->destroyed);
  EXPECT_FALSE(script.expired());  // its task waits
  steps(6);
  EXPECT_EQ(ev, enginetest::Events{"script number 1"});
  EXPECT_TRUE(script.expired());
}

TEST_F(ScriptLifetime, AListenerAddedAfterParkingOutlivesTheRevival) {
  startGame();
  Actor* a = debrisWithScript(Plan::ParkThenListen);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->recycled);
  const auto old = scriptOf(*a);
  EXPECT_EQ(create(kDebris, 40, 40), a);  // revived: the behaviour makes a new script
  EXPECT_EQ(LingeringScript::inits, 2);
  steps(1);
  EXPECT_EQ(ev, enginetest::Events{"script number 1"});
  steps(3);
  EXPECT_FALSE(old.expired());  // its listener is still held, and called
  EXPECT_EQ(ev.size(), 4u);
  // Parked again, the actor lets go of the listener, and the old script goes.
  Script::recycleActor(a);
  steps(1);
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(ev.size(), 4u);
}

TEST_F(ScriptLifetime, ASaveCompletionThatRevivesItsActorGoesOnOnTheOldScript) {
  startGame();
  Actor* a = debrisWithScript(Plan::ReviveInSaveCompletion);
  ASSERT_NE(a, nullptr);
  const auto old = scriptOf(*a);
  steps(1);
  EXPECT_EQ(LingeringScript::inits, 2);
  EXPECT_EQ(ev, enginetest::Events{"script number 1"});
  // Its listener went with the parking: nothing can call it once the frame is over.
  EXPECT_TRUE(old.expired());
}

}  // namespace

}  // namespace scriptservices
