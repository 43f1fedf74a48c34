// The HUD, curtain and pause-menu actor types that the level scene manager and the
// menu scripts create by id: their groups, physics, pause flag, the animations the
// scripts switch to, and the attributes of their scripts.
#include <set>

#include "ContentFiles.h"

using namespace zorbyne::io::vrk;
using contenttest::RecordFile;
using contenttest::Resources;
using ::vrk::io::VrkList;

namespace {

using Names = std::set<std::string>;

Names animationNames(Resources& res, VrkActorType* t) {
  Names out;
  auto* sprite = res.get<VrkSprite>(t->getSprite());
  EXPECT_NE(sprite, nullptr) << "sprite of " << t->getId();
  if (!sprite) return out;
  auto& al = sprite->getAnimations();
  for (int i = 0, n = al.length(); i < n; ++i) out.insert(al.next<VrkAnimation>()->getName());
  return out;
}

// Shapes of the first animation: count and whether all are sensors.
std::pair<int, bool> firstShapes(Resources& res, VrkActorType* t) {
  auto& al = res.get<VrkSprite>(t->getSprite())->getAnimations();
  auto& sl = al.next<VrkAnimation>()->getShapes();
  bool sensors = true;
  int n = sl.length();
  for (int i = 0; i < n; ++i) sensors = sensors && sl.next<VrkAnimShape>()->getSensor();
  return {n, sensors};
}

struct Want {
  int id;
  int group;
  int physicsMode;
  bool pausable;
  Names animations;
};

const Names kThemed = {"A_Red", "A_Blue", "B"};
// A count of keys: five in the first part, ten in the second (names in text order).
const Names kCounts = {"0", "1", "2", "3", "4", "5"};
const Names kCounts2 = {"0", "1", "10", "2", "3", "4", "5", "6", "7", "8", "9"};
const Names kPanels = {"Wide_A", "Wide_B", "Wide_C"};

}  // namespace

TEST(ContentHud, ActorTypesTheSceneManagerAndMenusCreate) {
  Resources res;
  // Groups: 7 HUD, 9 menu buttons, 10 menu cursors, 4 doors. The HUD types run
  // their scripts, so they are of simple physics (minimal physics runs none). The pause menu acts
  // while the engine is paused, so its types do not pause; the curtain panels do
  // not either, so they slide over a paused level that is being left.
  const Want want[] = {
      {887, 7, 1, true, kCounts},
      {1121, 7, 1, true, kCounts2},
      {848, 7, 1, true, {"A", "B"}},
      {710, 7, 1, false, kPanels},
      {712, 7, 1, false, kPanels},
      {762, 7, 1, true, {"A", "B"}},
      {794, 7, 1, true, {"Default"}},
      {1067, 7, 1, false, kThemed},
      {1069, 7, 1, false, {"A", "B"}},
      {1071, 7, 1, false, {"Default"}},
      {1104, 7, 1, false, {"Default"}},
      {759, 9, 0, false, kThemed},
      {796, 9, 0, false, kThemed},
      {784, 9, 0, false, kThemed},
      {1108, 10, 0, false, {"Default"}},
      {933, 4, 0, true, {"Default", "Level_Complete"}},
      {1100, 4, 0, true, {"Default", "Level_Complete"}},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.id);
    auto* t = res.get<VrkActorType>(w.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getGroupID(), w.group);
    EXPECT_EQ(t->getPhysicsMode(), w.physicsMode);
    EXPECT_EQ(t->getPausable(), w.pausable);
    EXPECT_EQ(t->getEventSnippetID(), w.id);
    EXPECT_EQ(animationNames(res, t), w.animations);
    // The first animation is the one a counter or pip shows before its script acts.
    auto* sprite = res.get<VrkSprite>(t->getSprite());
    EXPECT_EQ(sprite->getDefaultAnimation(), 0);
  }
  // The hero walks through the part doors; the selector overlaps the buttons.
  for (int id : {933, 1100, 759, 796, 784, 1108}) {
    auto [n, sensors] = firstShapes(res, res.get<VrkActorType>(id));
    EXPECT_EQ(n, 1) << id;
    EXPECT_TRUE(sensors) << id;
  }
  // One of each touching pair must move for the physics to report the contact.
  EXPECT_EQ(res.get<VrkActorType>(1108)->getBodyType(), 2);
  EXPECT_TRUE(res.get<VrkActorType>(1108)->getIgnoreGravity());
}

TEST(ContentHud, MenuButtonsCarryTheSelectorsCursorManager) {
  Resources res;
  for (int id : {759, 796, 784}) {
    auto& sl = res.get<VrkActorType>(id)->getSnippets();
    ASSERT_EQ(sl.length(), 1) << id;
    auto* s = sl.next<VrkSnippet>();
    EXPECT_EQ(s->getId(), 711) << id;
    EXPECT_TRUE(s->getEnabled()) << id;
  }
  RecordFile f("assets/data/behaviors.vrk");
  auto* defs = f.as<VrkList>();
  ASSERT_NE(defs, nullptr);
  // Script class -> attribute display name -> field name.
  std::map<std::string, std::map<std::string, std::string>> fields;
  for (int i = 0, n = defs->length(); i < n; ++i) {
    auto* d = defs->next<VrkSnippetDef>();
    auto& al = d->getAttributes();
    auto& m = fields[d->getClassname()];
    for (int j = 0, k = al.length(); j < k; ++j) {
      auto* a = al.next<VrkAttributeDef>();
      m[a->getFullname()] = a->getName();
    }
  }
  using Fields = std::map<std::string, std::string>;
  EXPECT_EQ(fields["Design_711_711_CursorLevelsManager"],
            (Fields{{"In_Zone", "_InZone"}, {"Was_In_Zone", "_WasInZone"}}));
  EXPECT_EQ(fields["ActorEvents_887"], (Fields{{"Visible_On_Boss_Exit", "_VisibleOnBossExit"}}));
  EXPECT_EQ(fields["ActorEvents_848"], (Fields{{"Level", "_Level"}}));
  EXPECT_EQ(fields["ActorEvents_712"], (Fields{{"yPos", "_yPos"}, {"Started", "_Started"}, {"temp", "_temp"}}));
  EXPECT_EQ(fields["ActorEvents_1067"], (Fields{{"Red_Or_Blue", "_RedOrBlue"},
                                                {"Pause_Menu_Up", "_PauseMenuUp"},
                                                {"Showing_Text", "_ShowingText"},
                                                {"Activated", "_Activated"}}));
  EXPECT_EQ(fields["ActorEvents_1108"].at("Current_Button"), "_CurrentButton");
  EXPECT_EQ(fields["ActorEvents_1108"].at("Switching_Buttons"), "_SwitchingButtons");
  EXPECT_EQ(fields["ActorEvents_933"].at("2P_Already_Reached"), "_2PAlreadyReached");
  EXPECT_EQ(fields["ActorEvents_933"].at("Part_2_Loc"), "_Part2Loc");
  EXPECT_EQ(fields["ActorEvents_1100"].at("Part_3_Loc"), "_Part3Loc");
  EXPECT_FALSE(fields["ActorEvents_1100"].count("Already_Rose_Up"));
  EXPECT_EQ(fields["ActorEvents_796"].at("Click_Event_Occurred"), "_ClickEventOccurred");
  EXPECT_TRUE(fields.count("ActorEvents_794"));
  EXPECT_TRUE(fields["ActorEvents_794"].empty());
}
