// Fields of another folder's behaviour, reached by name: a write that cannot happen is
// one logged error naming what is missing, and the caller goes on.
#include <gtest/gtest.h>

#include "runtime/Registry.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"

namespace scripts {

// Stands for a behaviour of another folder.
class FieldOwner : public ActorBase {
  GAME_ACTOR_SCRIPT(FieldOwner)
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftControl, "Left Control", "P1left");
  // A numeric field beside the text one, so the tests can check that a write by name converts to
  // the type of the field it reaches.
  SKV_SCRIPT_ATTRIBUTE(double, _JumpingForce, "Jumping Force", 25);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using scripts::ActorRef;

// Builds a new game for each test with two actors: owner carries a registered script with fields,
// bare one whose class is unknown. Both behaviours are named Movement, so only the script behind
// the name differs.
class BehaviorField : public ::testing::Test {
 protected:
  // Registration has to come before any game is built, since a behaviour whose class is not
  // registered gets a bare script without these fields.
  static void SetUpTestSuite() { runtime::Registry::global().addAll<scripts::FieldOwner>(); }

  std::unique_ptr<Game> game;
  gamekit::Placement owner, bare;
  void SetUp() override {
    SceneBuilder s;
    // The last argument is the name the helpers look the behaviour up by; the class name only
    // selects the script.
    s.actorType(590).size(16, 16).group(0).behavior("scripts.FieldOwner", {}, "Movement");
    // A behaviour whose class is not registered gets a bare script.
    s.actorType(600).size(16, 16).group(1).behavior("scripts.NotWrittenYet", {}, "Movement");
    owner = s.place(590, 24, 100);
    bare = s.place(600, 100, 100);
    game.reset();
    game = Game::build(s);
  }
};

TEST_F(BehaviorField, WritesAndReadsTheFieldByNameWithTheFieldsConversion) {
  gamekit::Actor* hero = game->actor(owner);
  // A typed reference to the same script, so that writes made by name can be checked on the real
  // members.
  auto& script = game->script<scripts::FieldOwner>(*hero);
  EXPECT_TRUE(scripts::setBehaviorField(hero, "Movement", "_LeftControl", runtime::Dynamic("P0left")));
  EXPECT_TRUE(scripts::setBehaviorField(hero, "Movement", "_JumpingForce", runtime::Dynamic(18)));
  EXPECT_EQ(script._LeftControl, "P0left");
  EXPECT_EQ(script._JumpingForce, 18);
  EXPECT_EQ(runtime::toText(scripts::behaviorField(hero, "Movement", "_LeftControl")), "P0left");
  EXPECT_TRUE(game->unexpectedErrors().empty());  // the movement class is missing on purpose
}

TEST_F(BehaviorField, EachMissingPieceIsOneLoggedErrorAndNothingIsRaised) {
  gamekit::Actor* hero = game->actor(owner);
  // Each case gets one stage further than the last: no actor, no such behaviour, no such field,
  // and finally a bare script that has none of the fields.
  struct Case {
    ActorRef actor;
    const char* behavior;
    const char* field;
    const char* error;
  } cases[] = {
      {nullptr, "Movement", "_LeftControl", "Cannot write _LeftControl of behavior Movement: no actor"},
      {hero, "Flying", "_LeftControl", "Cannot write _LeftControl of behavior Flying: the actor has no such behavior"},
      {hero, "Movement", "_RightControl",
       "Cannot write _RightControl of behavior Movement: its script scripts.FieldOwner has no such field"},
      {game->actor(bare), "Movement", "_LeftControl",
       "Cannot write _LeftControl of behavior Movement: its script com.zorbyne.behavior.SceneScript has no such "
       "field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Errors pile up in one game across the cases, so each case compares with the count just
    // before its own write.
    const std::size_t before = game->errors().size();
    EXPECT_FALSE(scripts::setBehaviorField(c.actor, c.behavior, c.field, runtime::Dynamic("P0left")));
    ASSERT_EQ(game->errors().size(), before + 1);
    EXPECT_EQ(game->errors().back(), c.error);
  }
  // The failed writes aimed at hero must have left the default untouched.
  EXPECT_EQ(game->script<scripts::FieldOwner>(*hero)._LeftControl, "P1left");
  // Reading without an actor follows the same rule as writing: a null result and one logged error,
  // worded "read" instead of "write".
  EXPECT_TRUE(scripts::behaviorField(nullptr, "Movement", "_LeftControl").isNull());
  EXPECT_EQ(game->errors().back(), "Cannot read _LeftControl of behavior Movement: no actor");
}

}  // namespace
