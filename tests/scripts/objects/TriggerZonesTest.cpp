// The trigger zones: one message per zone until a level script re-arms it, only for
// players, only while enabled; every kind under its own class and message.
#include "scripts/objects/ObjectTestKit.h"
#include "scripts/objects/TriggerZones.h"

namespace {

using namespace objtest;

struct Kind {
  std::int32_t type;
  const char* message;
};
const Kind KINDS[] = {{602, "trigger_1"},      {604, "trigger_2"},     {615, "trigger_3"},  {617, "trigger_4"},
                      {665, "trigger_5"},      {667, "trigger_6"},     {673, "trigger_7"},  {675, "trigger_8"},
                      {939, "trigger_9"},      {941, "trigger_10"},    {943, "trigger_11"}, {945, "trigger_12"},
                      {947, "trigger_13"},     {949, "trigger_14"},    {951, "trigger_15"}, {953, "trigger_16"},
                      {881, "trigger_keys_1"}, {883, "trigger_keys_2"}};

std::string scriptName(std::int32_t type) { return "ActorEvents_" + std::to_string(type); }

// A zone on the ground at x 64 and one at x 200; a player standing on the first.
struct ZoneScene : ObjectScene {
  Placement zone, far, player;
  explicit ZoneScene(std::int32_t type = 602) {
    s.actorType(type).size(16, 16).body("static").sensor().group(5).behavior("scripts." + scriptName(type));
    zone = s.place(type, 64, 176);
    far = s.place(type, 200, 176);
    player = s.place(590, 64, 176);
  }
};

TEST(TriggerZones, EachKindSendsItsMessageOnceWhileAPlayerStaysOnIt) {
  for (const Kind& k : KINDS) {
    SCOPED_TRACE(k.message);
    ZoneScene scene(k.type);
    auto game = Game::build(scene.s);
    Actor& zone = *game->actor(scene.zone);
    EXPECT_EQ(zone.alpha, 0);
    EXPECT_TRUE(zone.alwaysSimulates());
    Script& script = behaviorOf(zone, scriptName(k.type));
    EXPECT_EQ(script.getClass().shortName(), scriptName(k.type));
    EXPECT_EQ(script.fieldNames().front(), "_Triggered");
    game->step(30);
    EXPECT_EQ(game->shouts(), std::vector<std::string>{k.message});
    EXPECT_TRUE(runtime::toBool(script.getFieldByName("_Triggered")));
    EXPECT_FALSE(runtime::toBool(behaviorOf(*game->actor(scene.far), scriptName(k.type)).getFieldByName("_Triggered")));
    expectNoErrors(*game);
  }
}

TEST(TriggerZones, ALevelScriptReArmsOrSpendsAZoneByName) {
  ZoneScene scene;
  auto game = Game::build(scene.s);
  Script& zone = behaviorOf(*game->actor(scene.zone), "ActorEvents_602");
  game->step(5);
  ASSERT_EQ(game->shouts().size(), 1u);
  // A number counts by its whole part: 0.5 re-arms, 1 spends again without a message.
  zone.setFieldByName("_Triggered", 0.5);
  EXPECT_FALSE(runtime::toBool(zone.getFieldByName("_Triggered")));
  game->step();
  EXPECT_EQ(game->shouts().size(), 2u);
  zone.setFieldByName("_Triggered", 0.0);
  zone.setFieldByName("_Triggered", 1);
  game->step(5);
  EXPECT_EQ(game->shouts().size(), 2u);
  // The far zone, spent before anyone reaches it, never sends.
  Actor& far = *game->actor(scene.far);
  behaviorOf(far, "ActorEvents_602").setFieldByName("_Triggered", true);
  game->actor(scene.player)->setX(200);
  game->step(5);
  EXPECT_EQ(game->shouts().size(), 2u);
  expectNoErrors(*game);
}

TEST(TriggerZones, OnlyPlayersAndOnlyWhileEnabled) {
  ZoneScene scene;
  // Ordinary actors touch the zones too here.
  scene.s.group(5, "Triggers").collide(0, 1).collide(0, 5).collide(3, 1).collide(3, 5);
  scene.s.actorType(700).size(16, 16).group(3);
  scene.s.place(700, 200, 176);
  auto game = Game::build(scene.s);
  Actor& zone = *game->actor(scene.zone);
  zone.disableBehavior("ActorEvents_602");
  game->step(10);
  EXPECT_TRUE(game->shouts().empty());
  EXPECT_FALSE(runtime::toBool(behaviorOf(zone, "ActorEvents_602").getFieldByName("_Triggered")));
  zone.enableBehavior("ActorEvents_602");
  game->step(2);
  EXPECT_EQ(game->shouts(), std::vector<std::string>{"trigger_1"});
  expectNoErrors(*game);
}

TEST(TriggerZones, TwoPlayersOnOneZoneSendOnceAndTwoZonesSendTwice) {
  ZoneScene scene;
  scene.s.place(590, 66, 176);
  scene.s.place(590, 200, 176);
  auto game = Game::build(scene.s);
  game->step(10);
  EXPECT_EQ(game->shouts(), (std::vector<std::string>{"trigger_1", "trigger_1"}));
}

// A level answering the message re-arms the zone while the message is being delivered.
class ReArmingLevel : public scripts::SceneBase {
  GAME_SCENE_SCRIPT(ReArmingLevel)
  void _customEvent_trigger_1() {
    ++answered;
    for (Actor& z : scripts::liveActorsOfType(602))
      scripts::behaviorScript(z, "ActorEvents_602")->setFieldByName("_Triggered", false);
  }
  SKV_METHOD(_customEvent_trigger_1);
  int answered = 0;
};

TEST(TriggerZones, AZoneReArmedDuringItsMessageStaysArmedAndARecreatedZoneStartsArmed) {
  runtime::Registry::global().addAll<ReArmingLevel>();
  ZoneScene scene;
  scene.s.behavior("scripts.ReArmingLevel");
  auto game = Game::build(scene.s);
  auto& level = game->sceneScript<ReArmingLevel>();
  game->step(3);
  EXPECT_EQ(level.answered, 3);
  // Without the re-arming level: a zone taken from the pool gets a new script.
  Actor& zone = *game->actor(scene.far);
  behaviorOf(zone, "ActorEvents_602").setFieldByName("_Triggered", true);
  Script::recycleActor(&zone);
  game->step();
  Actor* again = Script::createRecycledActor(Script::getActorType(602), 300, 176, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, &zone);
  EXPECT_FALSE(runtime::toBool(behaviorOf(*again, "ActorEvents_602").getFieldByName("_Triggered")));
  EXPECT_EQ(again->alpha, 0);
  expectNoErrors(*game);
}

}  // namespace
