// The keyed listener tables a script fills are the ones the engine walks: pairs of
// actor types that touch, actors of a group made and parked, and the screen state
// of a type.
#include <algorithm>

#include "ScriptServicesFixture.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace scriptservices {

namespace {

// Listens as a level script does: type pairs in both directions (through both
// registration calls), a group's creation and parking, and a type's screen state.
class PairScript : public zorbyne::behavior::SceneScript {
  SKV_SCENE_SCRIPT(PairScript, "scriptservices.PairScript")
  PairScript(std::int32_t, zorbyne::behavior::ScriptHost*) {}

  static inline enginetest::Events* out = nullptr;

  static Dynamic note(std::string name) {
    return Dynamic(runtime::makeFunction([name](const Args& a) {
      std::string s = name;
      if (auto* c = dynamic_cast<zorbyne::models::actor::Collision*>(runtime::argAt(a, 0).getObject()))
        s += " " + std::to_string(c->thisActor->typeID) + "-" + std::to_string(c->otherActor->typeID);
      else if (auto* actor = dynamic_cast<Actor*>(runtime::argAt(a, 0).getObject()))
        s += " " + std::to_string(actor->typeID);
      out->push_back(s);
      return Dynamic();
    }));
  }

  void init() override {
    addSceneCollisionListener(kDebris, kFakeFloor, note("touch"));
    addListenerWithKey2(runtime::notNull(Script::engine).whenCollidedEvents, kFakeFloor, kDebris, note("touched"));
    Dynamic group(static_cast<runtime::Object*>(getActorGroup(kDebrisGroup)));
    addWhenTypeGroupCreatedListener(group, note("created"));
    addWhenTypeGroupKilledListener(group, note("killed"));
    addActorTypeGroupPositionListener(Dynamic(kDebris), note("screen"));
  }
};

class ListenerTables : public ScriptServicesTest {
 protected:
  void SetUp() override {
    ScriptServicesTest::SetUp();
    runtime::Registry::global().addAll<PairScript>();
    PairScript::out = &ev;
  }
};

TEST_F(ListenerTables, AScriptsTypePairAndGroupListenersAreCalled) {
  startGame();
  addSceneScript("scriptservices.PairScript");
  Actor* floor = create(kFakeFloor, 80, 120);
  Actor* debris = create(kDebris, 90, 60);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(debris, nullptr);
  EXPECT_EQ(count("created 592"), 1u);  // the floor is of another group

  // The debris falls onto the floor: each direction of the pair once per step.
  for (int i = 0; i < 300 && count("touch 592-600") == 0; ++i) steps(1);
  EXPECT_GE(count("touch 592-600"), 1u);
  EXPECT_EQ(count("touch 592-600"), count("touched 600-592"));
  EXPECT_GE(count("screen 592"), 1u);

  Script::recycleActor(debris);
  EXPECT_EQ(count("killed 592"), 1u);
  // Revived from the pool: created again.
  EXPECT_EQ(create(kDebris, 90, 60), debris);
  EXPECT_EQ(count("created 592"), 2u);
}

}  // namespace

}  // namespace scriptservices
