// What the script framework gives scripts: field writes by name with the scripts'
// conversion rules, the engine's own list of a type's actors, and an actor script's
// engine actor.
#include <gtest/gtest.h>

#include "platform/bitmap/BitmapData.h"
#include "runtime/Registry.h"
#include "scripts/Scripts.h"
#include "scripts/support/Recolour.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"

namespace scripts {

// Fields of every kind a script declares.
class KindsProbe : public SceneBase {
  // Each attribute has two names: the member's, such as _Count, for setFieldByName and
  // getFieldByName, and the quoted display name, such as "Count", for the values a scene's data
  // gives.
  GAME_SCENE_SCRIPT(KindsProbe)
  SKV_SCRIPT_ATTRIBUTE(double, _Number, "Number", 5.0);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _Count, "Count", 5);
  SKV_SCRIPT_ATTRIBUTE(bool, _Flag, "Flag", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _Control, "Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Piece, "Piece", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
};

// Walks the live actors of type 600 and notes each one visited; the first visit
// makes one more actor of the type.
class WalkProbe : public SceneBase {
  GAME_SCENE_SCRIPT(WalkProbe)
  std::vector<Actor*> visited;
  void _customEvent_walk() {
    // Taken by reference: a copy would not grow when an actor is made during the walk.
    const auto& list = getActorsOfType(getActorType(600));
    // The walk goes by index and asks for the size on every turn. Making an actor adds to this
    // very list, which could invalidate an iterator or a size read beforehand.
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Only the first visit makes an actor. If every visit did, the list would grow as fast as
      // the walk and the loop would not end.
      if (visited.empty()) create(600, 300, 100, FRONT);
      visited.push_back(list[i]);
    }
  }
  SKV_METHOD(_customEvent_walk);
};

// Has no members written out, so the test sees just what a plain actor script is given.
class SelfProbe : public ActorBase {
  GAME_ACTOR_SCRIPT(SelfProbe)
};

// One body under two class names, the second with an attribute of its own.
class FamilyProbe : public ActorBase {
  GAME_ACTOR_FAMILY(FamilyProbe)
  explicit FamilyProbe(::zorbyne::behavior::ScriptActor* a) : ActorBase(a) {}
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 1);
  // An ordinary member, not an attribute, so each script instance keeps its own count and scene
  // data does not set it.
  std::int32_t steps = 0;
  // The handler is asked for by its name as text, which must match the method registered below;
  // renaming one means renaming the other.
  void init() override { addListener(self().whenUpdated, handler("_event_Step")); }
  void _event_Step(double) { ++steps; }
  SKV_METHOD(_event_Step);
};
class FamilyProbeA : public FamilyProbe {
  GAME_ACTOR_SCRIPT_OF(FamilyProbeA, FamilyProbe)
};
// _Own is declared here and not in the shared base, so the sibling class does not have it.
class FamilyProbeB : public FamilyProbe {
  GAME_ACTOR_SCRIPT_OF(FamilyProbeB, FamilyProbe)
  SKV_SCRIPT_ATTRIBUTE(bool, _Own, "Own", false);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using runtime::Dynamic;

class ScriptApi : public ::testing::Test {
 protected:
  // Scenes name their behaviours as text, so the classes are registered before the first test
  // builds a game. FamilyProbe itself is left out: only its two named classes are used by scenes.
  static void SetUpTestSuite() {
    runtime::Registry::global()
        .addAll<scripts::KindsProbe, scripts::WalkProbe, scripts::SelfProbe, scripts::FamilyProbeA,
                scripts::FamilyProbeB>();
  }
};

struct Write {
  const char* field;
  Dynamic given;
  Dynamic expected;
};

TEST_F(ScriptApi, NumberFieldsTakeOnlyNumbersAndBoolFieldsNeverReadTexts) {
  // Made by hand, with no game built: writing and reading fields by name needs no running scene.
  scripts::KindsProbe probe(0, nullptr);
  runtime::Object dummy;
  // Number fields do not convert: true and "12" both give 0, not 1 and 12. A whole-number field
  // cuts toward zero, so -2.9 gives -2. A bool field cuts first and then tests for zero: 0.5
  // becomes 0 and false, -1.7 becomes -1 and true. Texts, null and objects give false.
  const Write writes[] = {
      {"_Number", 2.5, 2.5},
      {"_Number", 3, 3.0},
      {"_Number", true, 0.0},
      {"_Number", false, 0.0},
      {"_Number", "12", 0.0},
      {"_Number", nullptr, 0.0},
      {"_Count", 2.9, 2},
      {"_Count", -2.9, -2},
      {"_Count", "7", 0},
      {"_Count", true, 0},
      {"_Flag", true, true},
      {"_Flag", 2, true},
      {"_Flag", 0, false},
      {"_Flag", 0.5, false},
      {"_Flag", -1.7, true},
      {"_Flag", "true", false},
      {"_Flag", "1", false},
      {"_Flag", nullptr, false},
      {"_Flag", Dynamic(&dummy), false},
  };
  for (const Write& w : writes) {
    // Start each write from a value it must replace.
    probe._Number = 5;
    probe._Count = 5;
    probe._Flag = true;
    probe.setFieldByName(w.field, w.given);
    EXPECT_EQ(probe.getFieldByName(w.field), w.expected) << w.field << " given " << w.given;
    // The kind is checked besides the value: 3 written to _Number must read back as the
    // floating-point 3.0, and 2.9 written to _Count as the whole number 2.
    EXPECT_EQ(probe.getFieldByName(w.field).kind(), w.expected.kind()) << w.field << " given " << w.given;
  }
  // The framework's own flags follow the same rule.
  probe.setFieldByName("scriptInit", "yes");
  EXPECT_FALSE(probe.scriptInit);
  // 1.5 cuts to 1, which is not zero, so the flag is set again after the text cleared it.
  probe.setFieldByName("scriptInit", 1.5);
  EXPECT_TRUE(probe.scriptInit);
}

TEST_F(ScriptApi, ImageFieldsPassTheirPictureByName) {
  scripts::KindsProbe probe(0, nullptr);
  EXPECT_TRUE(probe.getFieldByName("_ImageOfSelf").isNull());
  auto picture = std::make_shared<platform::bitmap::BitmapData>(2, 2, true, 0xFF636363);
  probe._ImageOfSelf = picture;
  Dynamic read = probe.getFieldByName("_ImageOfSelf");
  ASSERT_TRUE(read.isObject());
  scripts::KindsProbe other(0, nullptr);
  other.setFieldByName("_ImageOfSelf", read);
  // Compares the pointers: both scripts share one picture, and no copy of its pixels is made on
  // the way through the Dynamic.
  EXPECT_EQ(other._ImageOfSelf.picture(), picture);
  // A value that is no picture empties the field rather than leaving the earlier picture in it.
  other.setFieldByName("_ImageOfSelf", 3);
  EXPECT_FALSE(other._ImageOfSelf);
}

TEST_F(ScriptApi, TextFieldsHoldNullAndHandlesOnlyTheirClass) {
  scripts::KindsProbe probe(0, nullptr);
  EXPECT_TRUE(probe.getFieldByName("_Control").isNull());
  probe.setFieldByName("_Control", "P0left");
  EXPECT_EQ(probe._Control, "P0left");
  EXPECT_EQ(probe.getFieldByName("_Control"), Dynamic("P0left"));
  probe.setFieldByName("_Control", nullptr);
  EXPECT_TRUE(probe._Control.isNull());
  EXPECT_TRUE(probe.getFieldByName("_Control").isNull());
  // A text field turns a number into its text, while a number field given a text does not parse it
  // and becomes 0.
  probe.setFieldByName("_Control", 7);
  EXPECT_EQ(probe._Control, "7");

  // An actor field keeps an actor and becomes empty for anything else.
  runtime::Object notAnActor;
  // An object of the wrong class gives an empty handle without an error, unlike scripts::behavior,
  // which raises an invalid cast for a behaviour of another class.
  probe.setFieldByName("_Piece", Dynamic(&notAnActor));
  EXPECT_EQ(probe._Piece.get(), nullptr);
  probe.setFieldByName("_Piece", "hero");
  EXPECT_EQ(probe._Piece.get(), nullptr);
}

TEST_F(ScriptApi, DataValuesReachTheFieldsByDisplayName) {
  SceneBuilder s;
  s.actorType(600).size(16, 16).body("kinematic").group(1);
  auto piece = s.place(600, 100, 100);
  // The keys are display names, without the underscore. The piece is given as the id that place
  // returned and arrives in the field as the actor itself.
  s.behavior("scripts.KindsProbe",
             {{"Number", 1.5}, {"Count", 3}, {"Flag", false}, {"Control", "P1jump"}, {"Piece", piece}});
  auto game = Game::build(s);
  auto& probe = game->sceneScript<scripts::KindsProbe>();
  EXPECT_EQ(probe._Number, 1.5);
  EXPECT_EQ(probe._Count, 3);
  EXPECT_FALSE(probe._Flag);
  EXPECT_EQ(probe._Control, "P1jump");
  EXPECT_EQ(probe._Piece.get(), game->actor(piece));
  gamekit::expectNoErrors(*game);
}

TEST_F(ScriptApi, AWalkOverATypeVisitsTheActorsMadeDuringIt) {
  SceneBuilder s;
  s.actorType(600).size(16, 16).body("kinematic").group(1);
  auto a = s.place(600, 100, 100);
  auto b = s.place(600, 200, 100);
  s.behavior("scripts.WalkProbe");
  auto game = Game::build(s);
  // The list the scripts get is the engine's own.
  EXPECT_EQ(&zorbyne::behavior::Script::getActorsOfType(zorbyne::behavior::Script::getActorType(600)),
            &game->scene().actorsOfType.at(600));
  game->sendToScene("walk");
  auto& probe = game->sceneScript<scripts::WalkProbe>();
  // Two placed actors and the one made on the first visit. The new one comes last, at the x of 300
  // that the walk gave it.
  ASSERT_EQ(probe.visited.size(), 3u);
  EXPECT_EQ(probe.visited[0], game->actor(a));
  EXPECT_EQ(probe.visited[1], game->actor(b));
  EXPECT_EQ(probe.visited[2]->getX(), 300);
}

TEST_F(ScriptApi, AnActorScriptGivesItsEngineActor) {
  SceneBuilder s;
  s.actorType(600).size(16, 16).body("kinematic").group(1).behavior("scripts.SelfProbe");
  auto p = s.place(600, 100, 100);
  auto game = Game::build(s);
  auto& probe = game->script<scripts::SelfProbe>(*game->actor(p));
  EXPECT_EQ(probe.engineActor(), game->actor(p));
  EXPECT_EQ(&probe.self(), game->actor(p));
  // A script made without an engine actor has none to give.
  scripts::SelfProbe loose(0, nullptr, nullptr);
  // Without an actor engineActor() gives null but self() throws, so code that may run without one
  // has to ask engineActor() first.
  EXPECT_EQ(loose.engineActor(), nullptr);
  EXPECT_THROW(loose.self(), runtime::NullObjectReference);
}

TEST_F(ScriptApi, AFamilySharesItsBaseAttributesAndHandlersUnderEachName) {
  SceneBuilder s;
  // Speed is declared in the shared base, yet each class takes its own value from the data, here 4
  // and 6 in place of the default 1.
  s.actorType(600).size(16, 16).body("kinematic").group(1).behavior("scripts.FamilyProbeA", {{"Speed", 4}});
  s.actorType(601)
      .size(16, 16)
      .body("kinematic")
      .group(1)
      .behavior("scripts.FamilyProbeB", {{"Speed", 6}, {"Own", true}});
  auto a = s.place(600, 100, 100);
  auto b = s.place(601, 200, 100);
  auto game = Game::build(s);
  auto& first = game->script<scripts::FamilyProbeA>(*game->actor(a));
  auto& second = game->script<scripts::FamilyProbeB>(*game->actor(b));
  EXPECT_EQ(first.getClass().name(), "scripts.FamilyProbeA");
  EXPECT_EQ(second.getClass().name(), "scripts.FamilyProbeB");
  EXPECT_EQ(first._Speed, 4);
  EXPECT_EQ(second._Speed, 6);
  EXPECT_TRUE(second._Own);
  // Reading a field the class does not have gives a null Dynamic and throws nothing, so a misspelt
  // name looks like an empty value.
  EXPECT_EQ(first.getFieldByName("_Own"), Dynamic());
  game->step(3);
  // One call a step for each script: the handler inherited from the base runs under both names,
  // and neither count includes the other's calls.
  EXPECT_EQ(first.steps, 3);
  EXPECT_EQ(second.steps, 3);
  gamekit::expectNoErrors(*game);
}

// The empty game-wide class is registered by name with the game's scripts.
TEST(GameScripts, TheGameWideClassIsFoundByName) {
  // A registry of its own, not the global one, so classes that other tests registered cannot make
  // the lookup succeed.
  runtime::Registry registry;
  scripts::registerScripts(registry);
  const runtime::ClassInfo* c = registry.find("scripts.MyScripts");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->fields().empty());
  EXPECT_TRUE(c->methods().empty());
  // Though it has no fields or methods, the class must still be one that can be created by name.
  EXPECT_NE(registry.create("scripts.MyScripts"), nullptr);
}

}  // namespace
