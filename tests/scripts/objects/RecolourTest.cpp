// The world colour of the level objects: each class's colouring pass after its
// creation and its greying pass after "color_reset", on the shared frame images.
#include "scripts/objects/ObjectTestKit.h"

namespace {

using namespace objtest;

const std::vector<std::string> DEFAULT{"Default"};
const std::vector<std::string> AB{"A", "B"};
const std::vector<std::string> BLOCK{"Tiles_Only_Group", "Tiles_Only_Safe_Group", "Safe_Solid_Group", "Actors_Group",
                                     "Big"};

TEST(Recolour, EachObjectClassColoursAndGreysItsOwnImages) {
  const Recolouring rows[] = {
      // The door leaves its dummy picture alone.
      {598,
       {"Default", "Level_Complete", "Hero_Dummy"},
       10,
       {"Default", "Level_Complete"},
       10,
       {"Default", "Level_Complete"},
       "Default",
       "Default"},
      {613, DEFAULT, 10, DEFAULT, 10, DEFAULT, "Default", "Default", "kinematic"},
      {659, DEFAULT, 10, DEFAULT, 10, DEFAULT, "Default", "Default", "kinematic"},
      {619, DEFAULT, 100, DEFAULT, 100, DEFAULT, "Default", "Default", "kinematic", 8},
      {684, AB, 10, AB, 10, AB, "A", "A", "kinematic", 8},
      {937, AB, 10, AB, 10, AB, "A", "A", "kinematic", 8},
      {661, AB, 10, AB, 10, AB, "A", "A"},
      {850, BLOCK, 100, BLOCK, 10, BLOCK, "Tiles_Only_Group", "Tiles_Only_Group", "dynamic"},
      {852, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "dynamic"},
      {861, DEFAULT, 100, DEFAULT, 0, {}, "Default", "Default", "dynamic"},
      {698, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "dynamic", 8},
      // The spring greys "B" and the image it shows when the message comes.
      {621, AB, 100, AB, 100, AB, "A", "A"},
      // The falling hazard rests on "A" and greys only the image it shows.
      {863, {"A", "No_Collisions"}, 100, {"A", "No_Collisions"}, 10, {"A"}, "A", "A", "dynamic", 8},
      {869, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "dynamic", 8},
      {871, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "static", 8},
      {704, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "dynamic", 8},
      {702, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default"},
  };
  for (const Recolouring& r : rows) checkRecolouring(r);
}

// 0x959595 and white both take the world colour, and keep it.
TEST(Recolour, TheTwoToneHeldBlockTakesTheWorldColourForGood) {
  ObjectScene scene;
  scene.s.gravity(0, 0);
  scene.s.actorType(696).size(16, 16).group(8).behavior("scripts.ActorEvents_696");
  Placement p = scene.s.place(696, 100, 40);
  auto game = Game::build(scene.s);
  Actor& a = *game->actor(p);
  Picture img = frameImage(a, "Default");
  img->setPixel32(0, 0, 0xFF959595);
  img->setPixel32(1, 0, 0xFFFFFFFF);
  img->setPixel32(2, 0, GREY);
  game->step(10);
  EXPECT_EQ(img->getPixel32(0, 0), WORLD);
  EXPECT_EQ(img->getPixel32(1, 0), WORLD);
  EXPECT_EQ(img->getPixel32(2, 0), GREY);
  a.shout("_customEvent_color_reset", nullptr);
  game->step(20);
  EXPECT_EQ(img->getPixel32(0, 0), WORLD);
  expectNoErrors(*game);
}

// A coin: without colour attributes the grey turns black; a world colour equal to the
// grey changes nothing; a second coin finds no grey left.
TEST(Recolour, MissingAttributesGiveBlackAndAGreyWorldChangesNothing) {
  for (bool attributes : {false, true}) {
    SceneBuilder s(1000, "Kit_Level");
    if (attributes) s.gameAttribute("Color_R", 99).gameAttribute("Color_G", 99).gameAttribute("Color_B", 99);
    s.actorType(613).size(16, 16).body("kinematic").sensor().group(3).behavior("scripts.ActorEvents_613");
    Placement first = s.place(613, 100, 40);
    s.place(613, 140, 40);
    auto game = Game::build(s);
    paintGrey(*game->actor(first), DEFAULT);
    game->step();
    EXPECT_EQ(marked(*game->actor(first), "Default"), attributes ? GREY : 0xFF000000u);
    expectNoErrors(*game);
  }
}

// A reset that falls due before the colouring pass finds nothing to grey; the pass
// then colours the block, which stays coloured.
TEST(Recolour, AResetBeforeTheColouringPassLeavesTheObjectColoured) {
  ObjectScene scene;
  scene.s.gravity(0, 0);
  scene.s.actorType(850).size(16, 16).group(3).animations(BLOCK).behavior("scripts.ActorEvents_850");
  Placement p = scene.s.place(850, 100, 40);
  auto game = Game::build(scene.s);
  Actor& block = *game->actor(p);
  paintGrey(block, BLOCK);
  block.shout("_customEvent_color_reset", nullptr);
  game->step(10);
  for (const auto& name : BLOCK) EXPECT_EQ(marked(block, name), WORLD) << name;
  game->step(10);
  for (const auto& name : BLOCK) EXPECT_EQ(marked(block, name), WORLD) << name;
  expectNoErrors(*game);
}

// The shipped door: its five opening frames are coloured with "Default", and the
// greying follow-ups of 0 ms all run in the step of the first one.
TEST(Recolour, TheShippedDoorColoursAndGreysEveryFrameInOneStep) {
  auto game = Game::shipped(14);
  Script::setGameAttribute("Color_R", 30);
  Script::setGameAttribute("Color_G", 144);
  Script::setGameAttribute("Color_B", 200);
  Actor& door = game->first(598);
  auto countOf = [&](std::uint32_t colour) {
    int n = 0;
    for (const char* name : {"Default", "Level_Complete"}) {
      auto& model = *door.animationMap.at(name)->model;
      for (const Picture& f : model.frames)
        for (int y = 0; y < f->height(); ++y)
          for (int x = 0; x < f->width(); ++x) n += f->getPixel32(x, y) == colour;
    }
    return n;
  };
  const int grey = countOf(GREY);
  ASSERT_GT(grey, 0);
  ASSERT_EQ(door.animationMap.at("Level_Complete")->model->frames.size(), 5u);
  game->step();
  EXPECT_EQ(countOf(GREY), 0);
  EXPECT_EQ(countOf(WORLD), grey);
  EXPECT_EQ(door.getAnimation(), "Default");
  door.setAnimation("Level_Complete");
  door.shout("_customEvent_color_reset", nullptr);
  // Due 10 ms later: the first step.
  game->step();
  EXPECT_EQ(countOf(GREY), grey);
  EXPECT_EQ(countOf(WORLD), 0);
  EXPECT_EQ(door.getAnimation(), "Default");
}

}  // namespace
