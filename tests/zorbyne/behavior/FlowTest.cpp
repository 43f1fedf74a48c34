// Scripts meeting through the framework: a trigger on an actor tells the scene,
// the scene answers with a timed sequence and game attributes, keys reach a
// key-state listener, and the actor's listeners leave with it.
#include "BehaviorFixture.h"
#include "zorbyne/behavior/BehaviorClasses.h"

namespace behaviortest {
namespace {

class TriggerScript : public ActorScript {
  SKV_ACTOR_SCRIPT(TriggerScript, "scripts.ActorEvents_850")
  TriggerScript(std::int32_t, ScriptActor* a, ScriptHost*) : ActorScript(a) {}
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _Number, "Number", 0);

  void init() override { addCollisionListener(actor, getFieldByName("_event_Touched")); }
  void _event_Touched(runtime::Object* collision, Dynamic) {
    if (!collision || !wrapper->enabled) return;
    shoutToScene("_customEvent_trigger_" + std::to_string(_Number), nullptr);
  }
  SKV_METHOD(_event_Touched);
};

class TrapScene : public SceneScript {
  SKV_SCENE_SCRIPT(TrapScene, "scripts.SceneEvents_61")
  TrapScene(std::int32_t, ScriptHost*) {}
  SKV_SCRIPT_ATTRIBUTE(double, _TrapY, "Trap Y", 0);

  std::vector<std::string> keys;
  void init() override {
    addKeyStateListener("Jump", getFieldByName("_event_Jump"));
    setGameAttribute("Attempts", 0);
  }
  void _event_Jump(bool pressed, bool released, Dynamic) {
    keys.push_back(pressed ? "pressed" : released ? "released" : "?");
  }
  SKV_METHOD(_event_Jump);
  // Moves the trap down 10 pixels every 30 ms, three times.
  void _customEvent_trigger_3() {
    setGameAttribute("Attempts", asNumber(getGameAttribute("Attempts")) + 1);
    runPeriodically(30, getFieldByName("_customBlock_Step"));
  }
  SKV_METHOD(_customEvent_trigger_3);
  void _customBlock_Step(TimedTask* task) {
    _TrapY += 10;
    if (_TrapY >= 30) task->repeats = false;
  }
  SKV_METHOD(_customBlock_Step);
};

class FlowTest : public BehaviorTest {
 protected:
  void SetUp() override {
    BehaviorTest::SetUp();
    zorbyne::behavior::registerBehaviorClasses();
    runtime::Registry::global().addAll<TriggerScript, TrapScene>();
  }
};

TEST_F(FlowTest, TriggerSendsACustomEventAndTheSceneRunsATimedSequence) {
  auto scene =
      std::make_shared<Behavior>(Dynamic(engine.get()), engine.get(), 1, "Scene Events", "scripts.SceneEvents_61", true,
                                 false, attrs({attr(1, "Trap Y", "number", 5)}), "scene", true);
  engine->behaviors->add(scene);
  engine->behaviors->initScripts();
  FakeActor trigger;
  auto onTrigger =
      std::make_shared<Behavior>(Dynamic(&trigger), engine.get(), 2, "Actor Events", "scripts.ActorEvents_850", true,
                                 false, attrs({attr(1, "Number", "int", "3")}), "actor", true);
  trigger.behaviors.add(onTrigger);
  trigger.behaviors.initScripts();
  auto* trap = dynamic_cast<TrapScene*>(scene->script.get());
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->_TrapY, 5);

  // A collision record of the right class reaches the trigger, which tells the scene.
  FakeCollision collision;
  zorbyne::event::dispatch(trigger.whenCollided, {Dynamic(&collision)});
  EXPECT_EQ(Script::getGameAttribute("Attempts"), Dynamic(1.0));
  ASSERT_EQ(engine->tasks.size(), 1u);
  std::vector<double> ys;
  for (int step = 0; step < 12; ++step) {
    engine->step();
    ys.push_back(trap->_TrapY);
  }
  EXPECT_EQ(ys, (std::vector<double>{5, 5, 15, 15, 15, 25, 25, 25, 35, 35, 35, 35}));
  EXPECT_TRUE(engine->tasks.empty());

  // Keys reach the key-state listener with (pressed, released).
  engine->whenKeyPressedEvents->walkKeys([](const std::string& k) { return k == "Jump"; },
                                         [](const std::string&) { return false; });
  engine->whenKeyPressedEvents->walkKeys([](const std::string&) { return false; },
                                         [](const std::string& k) { return k == "Jump"; });
  EXPECT_EQ(trap->keys, (std::vector<std::string>{"pressed", "released"}));

  // A disabled trigger stays quiet; a gone one has left the list.
  trigger.behaviors.disableBehavior("Actor Events");
  zorbyne::event::dispatch(trigger.whenCollided, {Dynamic(&collision)});
  EXPECT_EQ(Script::getGameAttribute("Attempts"), Dynamic(1.0));
  trigger.removeRegisteredListeners();
  EXPECT_EQ(trigger.whenCollided->length, 0);
  EXPECT_TRUE(logs.empty());
}

TEST_F(FlowTest, FrameworkClassesAreKnownByName) {
  for (const char* name :
       {"com.zorbyne.behavior.Script", "com.zorbyne.behavior.ActorScript", "com.zorbyne.behavior.SceneScript",
        "com.zorbyne.behavior.Behavior", "com.zorbyne.behavior.TimedTask", "com.zorbyne.event.Event",
        "com.zorbyne.event.EventMap_String_func_Bool_Bool_Void", "com.zorbyne.event.EventDispatcher"}) {
    EXPECT_NE(runtime::Registry::global().find(name), nullptr) << name;
  }
  // A plain scene script can be made by name; the bases are no behaviour's class on
  // their own, but they are script classes.
  EXPECT_NE(Behavior::findScriptClass("com.zorbyne.behavior.SceneScript"), nullptr);
  EXPECT_EQ(Behavior::findScriptClass("com.zorbyne.event.Event"), nullptr);
}

}  // namespace
}  // namespace behaviortest
