// "Position by Time of Day" (the place of an actor by the clock's minute, a window of
// no length included) and "Slide Camera" (slides, auto-scroll paths, pause and
// resume).
#include <gtest/gtest.h>

#include "runtime/Convert.h"
#include "scripts/pack/player/DieOverTime.h"
#include "scripts/pack/scenes/SlideCamera.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "scripts/pack/time/PositionbyTimeofDay.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;

constexpr int VISITOR = 730;

// Each row builds its own game with one clock and one actor, so no row can inherit a position from
// the one before it.
TEST(PositionByTimeOfDay, TheActorGoesWhereTheClockSays) {
  // The key reads day, first minute, last minute, counted from midnight, with "-" for a day that
  // does not matter. In the first row 11:00 is minute 660, halfway through 600 to 720, so x is 100
  // + 0.5 * 200 = 200. In the second, minute 25 of 100 is a quarter of the path's two segments,
  // 0.5, which rounds up to the middle point.
  struct Case {
    const char* what;
    double hour, minute, day;
    const char* key;
    const char* value;
    double x, y;
  };
  const Case cases[] = {
      {"along a line", 11, 0, 0, "-,600,720", "Line,100,50,300,50", 200, 50},
      {"a path's nearest point, halves up", 0, 25, 0, "-,0,100", "0,0/10,0/20,0", 10, 0},
      {"the window's end is in it", 12, 0, 0, "-,600,720", "Line,100,50,300,50", 300, 50},
      {"a key for day 3 on day 4", 0, 10, 4, "3,0,100", "7,7", 5, 5},
      {"a key for day 3 on day 3", 0, 10, 3, "3,0,100", "7,7", 7, 7},
      {"a window of no length: its start", 0, 10, 0, "-,10,10", "Line,40,41,300,50", 40, 41},
      {"a path in a window of no length", 0, 10, 0, "-,10,10", "1,2/3,4", 1, 2},
      {"outside every window", 0, 10, 0, "-,20,30", "7,7", 5, 5},
  };
  for (const Case& c : cases) {
    SceneBuilder s;
    // With the flow of time off, the clock still shows the row's minute after the five steps
    // below.
    s.behavior("scripts.Design_677_677_DayandNightCycle",
               {{"Day Effects", Value::list({})},
                {"Flow Time", false},
                {"Current Hour", c.hour},
                {"Current Minute", c.minute},
                {"Day Number", c.day}},
               "Day and Night Cycle");
    s.actorType(VISITOR).size(8, 8).ignoreGravity().behavior("scripts.Design_668_668_PositionbyTimeofDay",
                                                             {{"Position Map", Value::map({{c.key, c.value}})}},
                                                             "Position by Time of Day");
    // The start at 5, 5 is also what the rows outside their window or on the wrong day expect: the
    // actor is left alone.
    auto p = s.place(VISITOR, 5, 5);
    auto game = Game::build(s);
    game->step(5);
    EXPECT_EQ(game->actor(p)->getX(), c.x) << c.what;
    EXPECT_EQ(game->actor(p)->getY(), c.y) << c.what;
    gamekit::expectNoErrors(*game, c.what);
  }
}

TEST(PositionByTimeOfDay, AHidingEntryHidesTheActorAndDisablesItsBehaviours) {
  SceneBuilder s;
  s.behavior("scripts.Design_677_677_DayandNightCycle", {{"Day Effects", Value::list({})}}, "Day and Night Cycle");
  // Gravity stays on for this actor, unlike in the other scenes here, so that the later check of
  // ignoreGravity shows the entry's doing.
  s.actorType(VISITOR)
      .size(8, 8)
      .behavior("scripts.Design_685_685_DieOverTime", {}, "Die Over Time")
      .behavior("scripts.Design_668_668_PositionbyTimeofDay",
                {{"Position Map", Value::map({{"-,0,100", "Disable,60,70"}})},
                 {"Behaviors to Disable", Value::list({"Die Over Time"})}},
                "Position by Time of Day");
  auto p = s.place(VISITOR, 5, 5);
  auto game = Game::build(s);
  game->step(5);
  scripts::Actor& a = *game->actor(p);
  EXPECT_EQ(a.getX(), 60);
  EXPECT_NEAR(a.getY(), 70, 2);  // it fell a little before gravity was switched off
  EXPECT_TRUE(a.ignoreGravity);
  EXPECT_EQ(a.alpha, 0);
  EXPECT_FALSE(a.isBehaviorEnabled("Die Over Time"));
  // The first game ends before the second is built; the reference to its actor must not be used
  // from here on.
  game.reset();
  // Without a clock in the scene nothing moves.
  SceneBuilder t;
  t.actorType(VISITOR).size(8, 8).ignoreGravity().behavior("scripts.Design_668_668_PositionbyTimeofDay",
                                                           {{"Position Map", Value::map({{"-,0,100", "9,9"}})}},
                                                           "Position by Time of Day");
  auto q = t.place(VISITOR, 5, 5);
  auto other = Game::build(t);
  other->step(5);
  EXPECT_EQ(other->actor(q)->getX(), 5);
}

// ---- camera slides ----

using Slide = scripts::Design_659_659_SlideCamera;

std::unique_ptr<Game> slider(Values values = {}) {
  SceneBuilder s;
  s.tiles(std::vector<std::string>(40, std::string(60, '.')));  // room to move in
  s.behavior("scripts.Design_659_659_SlideCamera", std::move(values), "Slide Camera");
  return Game::build(s);
}

// Neither helper takes a game: they ask the engine through static script calls, so a game has to
// be built and running first.
double centreX() { return scripts::Script::getScreenXCenter(); }
double centreY() { return scripts::Script::getScreenYCenter(); }

TEST(SlideCamera, ASlideEasesTheCameraToItsTargetInItsTime) {
  auto game = slider();
  game->step();
  auto& k = game->sceneScript<Slide>();
  // The start is read after the first step and the targets are relative to it, so the test does
  // not depend on where the camera begins.
  const double x0 = centreX(), y0 = centreY();
  scripts::Script::sayToScene(
      "Slide Camera", "_customBlock_SlideCamera",
      runtime::makeArray({Dynamic(x0 + 200), Dynamic(y0 + 100), Dynamic(1.0), Dynamic("None")}));
  // A step is 0.01 s, so 50 steps are half of the one-second slide, and without easing half of the
  // way: 100 of 200 pixels across, 50 of 100 down. The 60 after that run ten steps past its end.
  game->step(50);
  EXPECT_NEAR(centreX(), x0 + 100, 5);
  EXPECT_NEAR(centreY(), y0 + 50, 3);
  game->step(60);
  EXPECT_FALSE(k._Moving);
  // The slide ends with its time, at the tween's last reading; the centre reads whole pixels.
  EXPECT_NEAR(centreX(), x0 + 200, 1);
  EXPECT_NEAR(centreY(), y0 + 100, 1);
  // An easing the table lacks holds the camera for the slide's time.
  k._customBlock_SlideCamera(x0, y0, 0.5, "Wobbly");
  const double at = centreX();
  // This is 0.2 s of a 0.5 s slide back over 200 pixels; an even slide would already have covered
  // about 80.
  game->step(20);
  EXPECT_NEAR(centreX(), at, 0.5);
  gamekit::expectNoErrors(*game);
}

TEST(SlideCamera, APathGoesFromPointToPointWithItsPausesAndLoops) {
  // A point reads x, y, easing, seconds to slide and seconds to rest; points are parted by "|",
  // and a closing "Loop" starts the path over.
  auto game = slider({{"Auto-Scroll Points", Value::map({{"P", "300,200,None,0.5,0.5|400,250,Normal In,0.5,0|Loop"},
                                                         {"Once", "250,150,None,0.2,0"}})}});
  game->step();
  auto& k = game->sceneScript<Slide>();
  k._customBlock_SetAutoScroll("P");
  // 0.6 s in: the slide took 0.5 s and the rest has 0.4 s to go.
  game->step(60);
  EXPECT_NEAR(centreX(), 300, 2);
  EXPECT_NEAR(centreY(), 200, 2);
  EXPECT_FALSE(k._Moving);
  EXPECT_EQ(k._CurrentPoint, 0);  // still resting
  // Now 1.05 s in, just past the first point's slide and rest, so the second slide has begun.
  game->step(45);
  EXPECT_EQ(k._CurrentPoint, 1);
  game->step(50);
  EXPECT_NEAR(centreX(), 400, 10);
  game->step(10);
  EXPECT_EQ(k._CurrentPoint, 0);  // looped
  EXPECT_EQ(k._AutoScrollMode, "P");
  // Paused mid-slide the camera stays; resumed, the point is taken again.
  game->step(20);
  k._customEvent_PauseAutoScroll();
  const double held = centreX();
  game->step(30);
  EXPECT_EQ(centreX(), held);
  k._customEvent_ResumeAutoScroll();
  EXPECT_TRUE(k._AutoScrollOn);
  // The resumed point gets its full 0.5 s again; 60 steps cover that and end within its rest,
  // before the camera heads for 400.
  game->step(60);
  EXPECT_NEAR(centreX(), 300, 2);
  // A path without a loop ends after its last wait.
  k._customBlock_SetAutoScroll("Once");
  // The slide lasts 0.2 s with no rest, so 25 steps outlast it, and the emptied mode shows that no
  // path is running.
  game->step(25);
  EXPECT_EQ(k._AutoScrollMode, "");
  EXPECT_NEAR(centreX(), 250, 4);
  gamekit::expectNoErrors(*game);
}

}  // namespace
