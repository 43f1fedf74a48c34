/*
 * Sends mouse and touch events to a sprite and checks which gesture events its agent reports back.
 * The first fixture records those reports in a list, with their positions and extra values. Two
 * clocks are in play: the engine clock, set by hand for every event sent, gives touch points their
 * times, while the tween manager drives long presses and glides and moves only when a test updates
 * it. A second fixture skips recognition and hands finished gesture events to the handlers that
 * pan, scale, turn and glide the owner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "zorbyne/gestures/RoxGestureAgent.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace {

namespace pd = platform::display;
using platform::MouseEvent;
using platform::TouchEvent;
using platform::geom::Point;
using zorbyne::gestures::RoxGestureAgent;
using zorbyne::gestures::RoxGestureEvent;
using zorbyne::gestures::TouchPoint;
using zorbyne::utils::motion::TweenManager;

// A copy of one reported event. The event itself need not outlive its dispatch, so the listener
// saves the values the tests compare.
struct Seen {
  std::string type;
  double lx, ly, sx, sy;
  int id;
  RoxGestureEvent::Extra extra;
  pd::EventDispatcher* target;
};

// The owner sits at (10, 20) on an unscaled stage, so a local position is the stage position less
// 10 and 20. The agent is not made in SetUp, because each test picks its mode through make().
class GestureTest : public ::testing::Test {
 protected:
  std::int64_t now = 1000;
  std::shared_ptr<pd::Stage> stage = std::make_shared<pd::Stage>(1281, 720);
  std::shared_ptr<pd::Sprite> owner = std::make_shared<pd::Sprite>();
  std::shared_ptr<pd::Sprite> child = std::make_shared<pd::Sprite>();
  std::unique_ptr<RoxGestureAgent> agent;
  std::vector<Seen> seen;

  void SetUp() override {
    zorbyne::EngineClock::setSource([this] { return now; });
    TweenManager::resetStatics();
    // The tolerance is static and worked out once, by the first agent. Clearing the flag makes the
    // agent of each test work it out again from this stage.
    RoxGestureAgent::initialized = false;
    RoxGestureAgent::moveToleSqr = 1.0;
    stage->addChild(owner);
    owner->addChild(child);
    owner->x = 10;
    owner->y = 20;
    for (const char* type : {"rox_gesture_tap", "rox_gesture_long_press", "rox_gesture_pan", "rox_gesture_swipe",
                             "rox_gesture_begin", "rox_gesture_pinch", "rox_gesture_rotation", "rox_gesture_end",
                             "rox_touch_begin", "rox_touch_end", "rox_touch_move", "rox_touch_tap"})
      owner->addEventListener(type, [this](pd::Event& e) {
        // The cast to a reference throws if a listener is handed any other kind of event, so a
        // wrong event class cannot go unnoticed.
        auto& g = dynamic_cast<RoxGestureEvent&>(e);
        seen.push_back({g.type, g.localX, g.localY, g.stageX, g.stageY, g.touchPointID, g.extra, g.target});
      });
  }
  void TearDown() override {
    // The agent goes first, while its owner and the stage still exist. The clock source must be
    // dropped as well, since it reads a member of this fixture.
    agent.reset();
    TweenManager::resetStatics();
    zorbyne::EngineClock::setSource(nullptr);
    RoxGestureAgent::initialized = false;
    RoxGestureAgent::moveToleSqr = 1.0;
  }

  void make(int mode = RoxGestureAgent::GESTURE) { agent = std::make_unique<RoxGestureAgent>(owner, mode); }
  // Sends one mouse event at stage position (x, y). The clock is set before the dispatch because a
  // touch point takes its time when it is made. The event goes to the owner unless another object
  // is given.
  void mouse(const std::string& type, double x, double y, std::int64_t at, bool button = true,
             pd::DisplayObject* on = nullptr) {
    now = at;
    MouseEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.buttonDown = button;
    (on ? on : owner.get())->dispatchEvent(e);
  }
  void touch(const std::string& type, int id, double x, double y, std::int64_t at) {
    now = at;
    TouchEvent e(type);
    e.touchPointID = id;
    e.stageX = x;
    e.stageY = y;
    owner->dispatchEvent(e);
  }
  std::vector<std::string> types() const {
    std::vector<std::string> t;
    for (const auto& s : seen) t.push_back(s.type);
    return t;
  }
  // std::get throws when the extra holds another type, so this also checks that the event carries
  // a point.
  static Point pointOf(const Seen& s) { return std::get<Point>(s.extra); }
  static double numberOf(const Seen& s) { return std::get<double>(s.extra); }
};

TEST_F(GestureTest, ToleranceComesFromTheFirstStageOnce) {
  make();
  // 1281² + 720² is 2159361, which gives 138.199104 px², a radius of about 11.76 px. The
  // small-move test below relies on this limit.
  EXPECT_NEAR(RoxGestureAgent::moveToleSqr, 0.000064 * (1281.0 * 1281 + 720.0 * 720), 1e-9);
  EXPECT_TRUE(owner->mouseEnabled);
  EXPECT_EQ(RoxGestureAgent::typeMap.size(), 16u);
  EXPECT_EQ(RoxGestureAgent::typeMap.at("touchRollOut"), "rox_touch_roll_in");
  // The new stage size would give a much smaller limit, but the second agent finds the work done
  // and leaves the value alone.
  stage->resizeTo(100, 100);
  RoxGestureAgent second(owner);
  EXPECT_NEAR(RoxGestureAgent::moveToleSqr, 138.199104, 1e-9);
}

// The release is 5 px from the press, 25 px² and so inside the tolerance. The reported place is
// that of the release, 105, not that of the press.
TEST_F(GestureTest, TapIsReportedAtTheReleasePosition) {
  make();
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseUp", 105, 100, 1100);
  ASSERT_EQ(types(), std::vector<std::string>{"rox_gesture_tap"});
  EXPECT_EQ(seen[0].sx, 105);
  EXPECT_EQ(seen[0].lx, 95);
  EXPECT_EQ(seen[0].ly, 80);
  EXPECT_EQ(seen[0].id, 0);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[0].extra));
  EXPECT_EQ(agent->state, RoxGestureAgent::READY);
}

// The engine clock stays at 1000 while the long press ripens, so only tween updates drive it: 99
// of them make 990 and nothing happens, two more pass 1000. After it has fired, the same press
// yields neither a pan nor a tap.
TEST_F(GestureTest, LongPressFiresOnceInEngineTime) {
  make();
  mouse("mouseDown", 50, 60, 1000);
  for (int i = 0; i < 99; ++i) TweenManager::update(10);
  EXPECT_TRUE(seen.empty());
  for (int i = 0; i < 2; ++i) TweenManager::update(10);
  ASSERT_EQ(types(), std::vector<std::string>{"rox_gesture_long_press"});
  EXPECT_EQ(seen[0].sx, 50);
  EXPECT_EQ(seen[0].sy, 60);
  for (int i = 0; i < 200; ++i) TweenManager::update(10);
  mouse("mouseMove", 300, 300, 4000);
  mouse("mouseUp", 300, 300, 4100);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(GestureTest, SmallMovesAddUpUntilTheyLeaveTheTolerance) {
  make();
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseMove", 105, 105, 1010);         // 50 px² from the press
  mouse("mouseMove", 108, 108, 1020);         // 128
  mouse("mouseMove", 200, 100, 1030, false);  // no button: never seen
  EXPECT_TRUE(seen.empty());
  mouse("mouseMove", 109, 109, 1040);  // 162
  ASSERT_EQ(types(), std::vector<std::string>{"rox_gesture_pan"});
  // The first pan carries the whole way from the press, (9, 9), not just the last step of one
  // pixel. The moves held back below the tolerance are not lost.
  EXPECT_EQ(pointOf(seen[0]).x, 9);
  EXPECT_EQ(pointOf(seen[0]).y, 9);
  // A pan moves no long press: the timer was stopped.
  for (int i = 0; i < 150; ++i) TweenManager::update(10);
  mouse("mouseUp", 109, 109, 1045);  // one move only: no swipe
  EXPECT_EQ(types(), std::vector<std::string>{"rox_gesture_pan"});
}

// The velocity is taken from an older part of the drag: from the press to the first move, 40 px in
// 0.1 s. The faster second move, 40 px in 0.05 s, and the last 5 px up to the release do not enter
// into it.
TEST_F(GestureTest, SwipeVelocityComesFromTheDragHistory) {
  make();
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseMove", 140, 100, 1100);
  mouse("mouseMove", 180, 100, 1150);
  mouse("mouseUp", 185, 100, 1200);
  ASSERT_EQ(types(), (std::vector<std::string>{"rox_gesture_pan", "rox_gesture_pan", "rox_gesture_swipe"}));
  // 40 px in 0.1 s, times 0.25.
  EXPECT_NEAR(pointOf(seen[2]).x, 100, 1e-9);
  EXPECT_NEAR(pointOf(seen[2]).y, 0, 1e-9);
  EXPECT_EQ(seen[2].sx, 185);
}

// Two separate time limits each suppress the swipe while the pans are still reported. In the first
// drag the release is prompt but the sample is old; in the second the samples are fresh but the
// pointer rested before the release.
TEST_F(GestureTest, NoSwipeForOldSamplesOrALateRelease) {
  make();
  // The first move came more than 0.2 s after the press.
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseMove", 140, 100, 1250);
  mouse("mouseMove", 180, 100, 1300);
  mouse("mouseUp", 180, 100, 1350);
  // The release came 0.1 s after the last move.
  mouse("mouseDown", 100, 100, 2000);
  mouse("mouseMove", 140, 100, 2050);
  mouse("mouseMove", 180, 100, 2100);
  mouse("mouseUp", 180, 100, 2200);
  const auto all = types();
  EXPECT_EQ(std::count(all.begin(), all.end(), "rox_gesture_swipe"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), "rox_gesture_pan"), 4);
  // Without the time test the same drag swipes.
  agent->swipeTimeout = 0;
  seen.clear();
  mouse("mouseDown", 100, 100, 3000);
  mouse("mouseMove", 140, 100, 3050);
  mouse("mouseMove", 180, 100, 3100);
  mouse("mouseUp", 180, 100, 3500);
  ASSERT_EQ(seen.back().type, "rox_gesture_swipe");
  EXPECT_NEAR(pointOf(seen.back()).x, 200, 1e-6);
}

// A mouseOut from the child leaves the state at MOVE. One sent to the owner itself ends the drag
// as a release would, and coming 0.03 s after the last move it still counts as a swipe.
TEST_F(GestureTest, LeavingTheOwnerEndsADragButLeavingAChildDoesNot) {
  make();
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseMove", 140, 100, 1050);
  mouse("mouseMove", 180, 100, 1100);
  mouse("mouseOut", 180, 100, 1120, true, child.get());
  EXPECT_EQ(agent->state, RoxGestureAgent::MOVE);
  mouse("mouseOut", 190, 100, 1130);
  EXPECT_EQ(agent->state, RoxGestureAgent::READY);
  EXPECT_EQ(seen.back().type, "rox_gesture_swipe");
}

TEST_F(GestureTest, TwoFingersPinchAndRotateAboutTheirMidpoint) {
  make();
  touch("touchBegin", 5, 100, 100, 1000);
  touch("touchBegin", 6, 200, 100, 1010);  // during BEGIN: no begin event
  EXPECT_EQ(agent->state, RoxGestureAgent::TWO_FINGER_MOVE);
  touch("touchBegin", 7, 400, 400, 1015);  // a third finger is ignored
  touch("touchMove", 6, 300, 100, 1020);   // twice as far apart, same angle
  ASSERT_EQ(types(), std::vector<std::string>{"rox_gesture_pinch"});
  // The factor is the new distance over the one before this move, 200 / 100. The event's place,
  // too, is the midpoint from before the move: stage x is 150, not 200.
  EXPECT_DOUBLE_EQ(numberOf(seen[0]), 2);
  EXPECT_EQ(seen[0].lx, 140);  // midpoint of (100,100) and (200,100), owner-local
  EXPECT_EQ(seen[0].ly, 80);
  EXPECT_EQ(seen[0].sx, 150);
  touch("touchMove", 6, 100, 300, 1030);  // same distance, a quarter turn
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].type, "rox_gesture_rotation");
  EXPECT_DOUBLE_EQ(numberOf(seen[1]), M_PI / 2);
  // The line from finger 5 to finger 6 becomes (100, -100). Its length falls from 200 to about 141
  // and its angle changes as well, so one move reports a pinch and then a rotation.
  touch("touchMove", 5, 0, 400, 1040);  // both change
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2].type, "rox_gesture_pinch");
  EXPECT_EQ(seen[3].type, "rox_gesture_rotation");
  // Lifting either of the two fingers ends the gesture. The other one does not fall back to
  // dragging, so the move after it adds no event.
  touch("touchEnd", 6, 100, 300, 1050);
  EXPECT_EQ(seen.back().type, "rox_gesture_end");
  touch("touchMove", 5, 50, 50, 1060);  // the finger still down is ignored
  EXPECT_EQ(seen.size(), 5u);
  for (const auto& s : seen) EXPECT_EQ(s.id, 0);
}

// The first finger is already panning when the second lands, so a begin event is reported. It is
// absent when the second finger comes before any drag.
TEST_F(GestureTest, ASecondFingerDuringADragBeginsAGesture) {
  make();
  touch("touchBegin", 1, 100, 100, 1000);
  touch("touchMove", 1, 150, 100, 1010);
  touch("touchBegin", 2, 300, 100, 1020);
  EXPECT_EQ(types(), (std::vector<std::string>{"rox_gesture_pan", "rox_gesture_begin"}));
  // Crossing the line towards negative x turns by about 2 pi in one move.
  // The other finger is at (150,100): the angle goes from about -pi to about pi.
  touch("touchMove", 2, 40, 90, 1030);
  // The line turns from (-110, -10) to (-110, 10). The reported angle is the plain difference of
  // the two, about 6.10 rad, not the short way round of about 0.18. The length is the same, so no
  // pinch comes with it.
  touch("touchMove", 2, 40, 110, 1040);
  ASSERT_EQ(seen.back().type, "rox_gesture_rotation");
  EXPECT_NEAR(numberOf(seen.back()), 2 * (M_PI - std::atan2(10.0, 110.0)), 1e-12);
}

// During a gesture an overlay lies on top of the stage, so the pointer can leave the owner without
// ending the drag. The release takes it off the stage but the agent keeps the object for the next
// gesture, until a resize makes its size wrong.
TEST_F(GestureTest, CaptureModeCoversTheStageDuringAGesture) {
  make(RoxGestureAgent::GESTURE_CAPTURE);
  mouse("mouseDown", 100, 100, 1000);
  ASSERT_TRUE(agent->overlay);
  EXPECT_EQ(agent->overlay->name, "overlay");
  EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), agent->overlay);
  // Moves anywhere on the stage reach the agent through the overlay.
  mouse("mouseMove", 600, 100, 1010, true, agent->overlay.get());
  mouse("mouseOut", 600, 100, 1020);  // leaving the owner ends nothing here
  EXPECT_EQ(agent->state, RoxGestureAgent::MOVE);
  mouse("mouseUp", 600, 100, 1030, false, agent->overlay.get());
  EXPECT_EQ(agent->state, RoxGestureAgent::READY);
  EXPECT_EQ(agent->overlay->parent(), nullptr);
  EXPECT_EQ(types(), std::vector<std::string>{"rox_gesture_pan"});
  // A resize drops the overlay so the next one has the new size.
  stage->resizeTo(640, 360);
  EXPECT_EQ(agent->overlay, nullptr);
}

// The owner and the test's listeners are still in place. Only the agent's own listening has ended,
// so what would have been a tap reports nothing.
TEST_F(GestureTest, DetachedAgentHearsNothing) {
  make();
  agent->detach();
  EXPECT_EQ(agent->owner, nullptr);
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseUp", 100, 100, 1010);
  EXPECT_TRUE(seen.empty());
}

// This mode recognises nothing and applies no tolerance: a move of a single pixel is passed on at
// once. Moves without the button are still dropped.
TEST_F(GestureTest, TouchPointModeOnlyTranslates) {
  make(RoxGestureAgent::TOUCH_POINT);
  mouse("mouseMove", 100, 100, 1000, false);  // no button: dropped
  mouse("mouseDown", 100, 100, 1000);
  mouse("mouseMove", 101, 100, 1010);
  mouse("mouseUp", 101, 100, 1020);
  EXPECT_EQ(types(), (std::vector<std::string>{"rox_touch_begin", "rox_touch_move", "rox_touch_end"}));
  EXPECT_EQ(seen[0].lx, 90);
}

// Whole numbers print without decimals. An empty extra prints as null, a point with its
// coordinates and a number as it is.
TEST(GestureEvent, TextFormAndDefaults) {
  RoxGestureEvent pan("rox_gesture_pan", true, false, 1, 2.5, 3, 4, 0, nullptr, Point(5, -6));
  EXPECT_EQ(pan.toString(), "rox_gesture_pan(0): local=(1,2.5), stage=(3,4), extra=Point(5,-6)");
  RoxGestureEvent tap("rox_gesture_tap");
  EXPECT_TRUE(tap.bubbles);
  EXPECT_FALSE(tap.cancelable);
  EXPECT_EQ(tap.touchPointID, 0);
  EXPECT_EQ(tap.toString(), "rox_gesture_tap(0): local=(0,0), stage=(0,0), extra=null");
  RoxGestureEvent pinch("rox_gesture_pinch", true, false, 0, 0, 0, 0, 3, nullptr, 1.5);
  EXPECT_EQ(pinch.toString(), "rox_gesture_pinch(3): local=(0,0), stage=(0,0), extra=1.5");
  EXPECT_EQ(std::string(RoxGestureEvent::TOUCH_ROLL_OUT), "rox_touch_roll_in");
}

// The clock gives milliseconds and a touch point keeps seconds, 2500 becoming 2.5. Distance is
// measured in stage coordinates: p and q have different local positions but lie 0 apart, and
// moving by (3, 4) gives 9 + 16 = 25.
TEST(GestureTouchPoint, TimeAndDistance) {
  pd::Sprite a, b;
  b.x = 50;
  MouseEvent e;
  e.stageX = 7;
  e.stageY = 9;
  zorbyne::EngineClock::setSource([] { return std::int64_t{0}; });
  TouchPoint p(a, e, 3);
  zorbyne::EngineClock::setSource([] { return std::int64_t{2500}; });
  TouchPoint q(b, e, 4);
  zorbyne::EngineClock::setSource(nullptr);
  EXPECT_EQ(p.time, 0);
  EXPECT_EQ(q.time, 2.5);
  EXPECT_EQ(q.lx, -43);
  EXPECT_EQ(p.distSqr(q), 0);
  e.stageX = 10;
  e.stageY = 13;
  EXPECT_EQ(p.distSqr(TouchPoint(a, e, 1)), 25);
}

// ---- moving the owner ----

class GestureHandlerTest : public GestureTest {
 protected:
  std::shared_ptr<pd::Sprite> parent = std::make_shared<pd::Sprite>();
  std::shared_ptr<pd::Sprite> target = std::make_shared<pd::Sprite>();
  std::unique_ptr<RoxGestureAgent> mover;

  void SetUp() override {
    GestureTest::SetUp();
    stage->addChild(parent);
    parent->addChild(target);
    target->x = 100;
    target->y = 50;
    mover = std::make_unique<RoxGestureAgent>(target);
  }
  void TearDown() override {
    mover.reset();
    GestureTest::TearDown();
  }
  // Calls the handler for the given mode directly, without a dispatch. The event's target is
  // therefore set by hand, and it matters because the handler ignores events whose target is not
  // the agent's owner.
  void send(const char* type, RoxGestureEvent::Extra extra, double sx = 0, double sy = 0,
            std::int32_t mode = RoxGestureAgent::PAN_XY, pd::EventDispatcher* on = nullptr) {
    RoxGestureEvent e(type, true, false, 0, 0, sx, sy, 0, mover.get(), extra);
    e.target = on ? on : target.get();
    mover->getHandler(mode)(e);
  }
};

TEST_F(GestureHandlerTest, PanMovesAlongTheAllowedAxes) {
  send("rox_gesture_pan", Point(5, 7), 0, 0, RoxGestureAgent::PAN_X);
  EXPECT_EQ(target->x, 105);
  EXPECT_EQ(target->y, 50);
  parent->scaleX = parent->scaleY = 2;  // stage pixels are half a parent pixel
  // (6, 8) on the stage is (3, 4) in the parent at scale 2, which takes the target from (105, 50)
  // to (108, 54).
  send("rox_gesture_pan", Point(6, 8));
  EXPECT_DOUBLE_EQ(target->x, 108);
  EXPECT_DOUBLE_EQ(target->y, 54);
  send("rox_gesture_pan", Point(6, 8), 0, 0, RoxGestureAgent::PAN_XY, owner.get());
  EXPECT_DOUBLE_EQ(target->x, 108);  // not the agent's owner: ignored
}

TEST_F(GestureHandlerTest, PinchScalesAndRotationTurnsAboutTheCentre) {
  // The centre is the target's own origin, so the scale doubles and the position stays.
  send("rox_gesture_pinch", 2.0, 100, 50);
  EXPECT_EQ(target->scaleX, 2);
  EXPECT_EQ(target->scaleY, 2);
  EXPECT_NEAR(target->x, 100, 1e-12);
  EXPECT_NEAR(target->y, 50, 1e-12);
  // The angle comes in radians and the sprite's rotation is in degrees. Seen from the centre (80,
  // 50) the origin is at (20, 0); a quarter turn takes that to (0, 20), hence (80, 70).
  send("rox_gesture_rotation", M_PI / 2, 80, 50);
  EXPECT_NEAR(target->rotation, 90, 1e-12);
  EXPECT_NEAR(target->x, 80, 1e-12);
  EXPECT_NEAR(target->y, 70, 1e-12);
  // An event without an extra acts as a factor of 0, not as no change.
  send("rox_gesture_pinch", RoxGestureEvent::Extra{}, 0, 0);
  EXPECT_EQ(target->scaleX, 0);
}

// A velocity of 100 carries the target 200 px, from 100 to 300. After 1000 of the 2000 it is
// exactly half way. The extra step in the second loop takes the tween past its end.
TEST_F(GestureHandlerTest, SwipeGlidesTwiceTheVelocityOverTwoSeconds) {
  send("rox_gesture_swipe", Point(100, 0));
  for (int i = 0; i < 100; ++i) TweenManager::update(10);
  EXPECT_NEAR(target->x, 200, 1e-9);
  for (int i = 0; i < 101; ++i) TweenManager::update(10);
  EXPECT_NEAR(target->x, 300, 1e-9);
  EXPECT_EQ(target->y, 50);
  mover->startTweenXY(*target, 0.5, 0, 0);
  mover->stopTween();
  for (int i = 0; i < 60; ++i) TweenManager::update(10);
  EXPECT_NEAR(target->x, 300, 1e-9);
  EXPECT_EQ(RoxGestureAgent::localOffset(*target, Point(3, 4)).x, 3);
}

// The place is noted 500 into the glide. A press on the target must stop it there, so a further
// 500 of updates leaves x exactly as it was.
TEST_F(GestureHandlerTest, APressStopsAGlide) {
  send("rox_gesture_swipe", Point(100, 0));
  for (int i = 0; i < 50; ++i) TweenManager::update(10);
  const double x = target->x;
  MouseEvent down("mouseDown");
  down.stageX = down.stageY = 1;
  target->dispatchEvent(down);
  for (int i = 0; i < 50; ++i) TweenManager::update(10);
  EXPECT_EQ(target->x, x);
}

}  // namespace
