// A listener that fails is logged with the script and the method it was read from and
// the list it sat on, in every build; wrapped listeners keep the name of what they
// wrap, without becoming equal to it. An anonymous function logs its error text.
#include "BehaviorFixture.h"
#include "zorbyne/engine/Engine.h"

namespace behaviortest {
namespace {

class FailingLevel : public SceneScript {
  SKV_SCENE_SCRIPT(FailingLevel, "scripts.SceneEvents_15")
  FailingLevel(std::int32_t, ScriptHost*) {}
  void _event_Updating(double) { throw runtime::NullObjectReference(); }
  SKV_METHOD(_event_Updating);
  void _event_HitsDoor(Dynamic) { throw runtime::InvalidCast(); }
  SKV_METHOD(_event_HitsDoor);
};

class ListenerFailure : public BehaviorTest {};

TEST_F(ListenerFailure, TheLogLineNamesTheScriptTheMethodAndTheList) {
  FailingLevel level(0, nullptr);
  FakeActor actor;
  Dynamic updating = level.getFieldByName("_event_Updating");
  // Registration wraps a collision listener in a converter.
  level.addCollisionListener(&actor, level.getFieldByName("_event_HitsDoor"));
  ASSERT_EQ(actor.whenCollided->length, 1);
  EXPECT_FALSE(actor.whenCollided->has(level.getFieldByName("_event_HitsDoor")));

  auto updates = std::make_shared<Event>();
  updates->add(updating);
  updates->add(Dynamic(runtime::makeFunction([](const Args&) -> Dynamic { throw runtime::InvalidCast(); })));

  struct Case {
    const char* name;
    std::function<void()> fire;
    std::vector<std::string> lines;
  } cases[] = {
      {"the engine's update list",
       [&] { zorbyne::Engine::invokeListeners(updates.get(), {10}, "update", "whenUpdated"); },
       {"Error in listener _event_Updating of SceneEvents_15 on whenUpdated: Null Object Reference", "Invalid Cast"}},
      {"an actor's collision list",
       [&] {
         zorbyne::event::dispatch(actor.whenCollided, {Dynamic(std::make_shared<FakeCollision>())}, "whenCollided");
       },
       {"Error in listener _event_HitsDoor of SceneEvents_15 on whenCollided: Invalid Cast"}},
      {"a list of no name",
       [&] { zorbyne::event::dispatch(updates, {10}); },
       {"Error in listener _event_Updating of SceneEvents_15: Null Object Reference", "Invalid Cast"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    c.fire();
    ASSERT_EQ(logs.size(), c.lines.size());
    // The line, then the error's details.
    for (std::size_t i = 0; i < logs.size(); ++i)
      EXPECT_EQ(logs[i].substr(0, logs[i].find('\n')).rfind(c.lines[i], 0), 0u) << logs[i];
  }
}

}  // namespace
}  // namespace behaviortest
