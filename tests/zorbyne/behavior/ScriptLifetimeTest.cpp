// Scripts outlive their behaviours' replacement and their actors' death until the
// scene ends, as in a collected runtime: a closure that still holds an old script
// runs on it harmlessly instead of on freed memory (the sanitizer build reports any
// such read).
#include <unistd.h>

#include <filesystem>

#include "ScriptServicesFixture.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "support/StoreFolder.h"
#include "zorbyne/behavior/ActorScript.h"

namespace scriptservices {

namespace {

namespace fs = std::filesystem;

// What the script does in `init`, chosen by the test.
enum class Plan { SceneTask, ParkThenListen, ReviveInSaveCompletion };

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
  testsupport::StoreFolder store;
  const fs::path& dir = store.path();
};

TEST_F(ScriptLifetime, ASceneTaskOfADeadActorsScriptRunsOnTheOldScript) {
  startGame();
  Actor* a = debrisWithScript(Plan::SceneTask);
  ASSERT_NE(a, nullptr);
  a->die();
  steps(2);  // removed for good at the end of the step: its behaviours are gone
  ASSERT_TRUE(a->destroyed);
  steps(6);
  EXPECT_EQ(ev, enginetest::Events{"script number 1"});
}

TEST_F(ScriptLifetime, AListenerAddedAfterParkingOutlivesTheRevival) {
  startGame();
  Actor* a = debrisWithScript(Plan::ParkThenListen);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->recycled);
  EXPECT_EQ(create(kDebris, 40, 40), a);  // revived: the behaviour makes a new script
  EXPECT_EQ(LingeringScript::inits, 2);
  steps(1);
  EXPECT_EQ(ev, enginetest::Events{"script number 1"});
}

TEST_F(ScriptLifetime, ASaveCompletionThatRevivesItsActorGoesOnOnTheOldScript) {
  startGame();
  ASSERT_NE(debrisWithScript(Plan::ReviveInSaveCompletion), nullptr);
  steps(1);
  EXPECT_EQ(LingeringScript::inits, 2);
  EXPECT_EQ(ev, enginetest::Events{"script number 1"});
}

}  // namespace

}  // namespace scriptservices
