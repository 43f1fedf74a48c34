#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform::display;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {
std::shared_ptr<Sprite> named(const std::string& n) {
  auto s = std::make_shared<Sprite>();
  s->name = n;
  return s;
}
std::string order(const DisplayObjectContainer& c) {
  std::string s;
  for (auto& ch : c.children()) s += ch->name;
  return s;
}
}  // namespace

TEST(DisplayObjectContainer, ChildListOperations) {
  auto p = named("p");
  auto a = named("a"), b = named("b"), c = named("c");
  p->addChild(a);
  p->addChild(b);
  p->addChildAt(c, 0);
  EXPECT_EQ(order(*p), "cab");
  EXPECT_EQ(p->numChildren(), 3);
  EXPECT_EQ(p->getChildIndex(b.get()), 2);
  p->setChildIndex(c, 2);
  EXPECT_EQ(order(*p), "abc");
  p->swapChildren(a, c);
  EXPECT_EQ(order(*p), "cba");
  p->swapChildrenAt(0, 1);
  EXPECT_EQ(order(*p), "bca");
  p->addChild(b);  // re-adding moves it to the top
  EXPECT_EQ(order(*p), "cab");
  EXPECT_EQ(p->getChildByName("a"), a);
  p->removeChild(a);
  EXPECT_EQ(order(*p), "cb");
  EXPECT_EQ(a->parent(), nullptr);
  p->removeChildAt(0);
  EXPECT_EQ(order(*p), "b");
  EXPECT_EQ(p->getChildAt(5), nullptr);
}

TEST(DisplayObjectContainer, MovingContainsAndErrors) {
  auto p = named("p"), q = named("q"), a = named("a"), g = named("g");
  p->addChild(a);
  a->addChild(g);
  EXPECT_TRUE(p->contains(g.get()));
  EXPECT_TRUE(p->contains(p.get()));
  EXPECT_FALSE(g->contains(p.get()));
  q->addChild(a);  // moves from p to q
  EXPECT_EQ(p->numChildren(), 0);
  EXPECT_EQ(a->parent(), q.get());
  EXPECT_THROW(a->addChild(q), std::invalid_argument);     // own ancestor
  EXPECT_THROW(p->removeChild(g), std::invalid_argument);  // not a child
  EXPECT_THROW(p->addChildAt(named("x"), 1), std::out_of_range);
  EXPECT_THROW(p->removeChildAt(0), std::out_of_range);
}

TEST(EventDispatcher, PriorityThenInsertionOrderAndRemovalDuringDispatch) {
  Sprite s;
  std::string log;
  ListenerId second = 0;
  s.addEventListener("x", [&](Event&) { log += "a"; });
  s.addEventListener(
      "x",
      [&](Event&) {
        log += "b";
        s.removeEventListener("x", second);
      },
      false, 5);
  second = s.addEventListener("x", [&](Event&) { log += "c"; });
  s.addEventListener(
      "x", [&](Event&) { log += "d"; }, false, 5);
  Event e("x");
  s.dispatchEvent(e);
  EXPECT_EQ(log, "bda");  // c was removed by b before its turn
  log.clear();
  s.dispatchEvent(e);
  EXPECT_EQ(log, "bda");
}

TEST(EventDispatcher, ListenersAddedAgainFireOnceAndLetGoOfWhatTheyHeld) {
  Sprite s;
  int first = 0, second = 0;
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> heldWatch = held;
  ListenerId id = s.addEventListener("x", [&first, held](Event&) { ++first; });
  held.reset();
  s.removeEventListener("x", id);
  EXPECT_TRUE(heldWatch.expired());  // the callable goes with its removal
  EXPECT_FALSE(s.hasEventListener("x"));
  EXPECT_FALSE(s.hasAnyEventListener());
  s.addEventListener("x", [&second](Event&) { ++second; });
  Event x("x");
  s.dispatchEvent(x);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // A listener that removes itself and adds a successor, as a looping sound does.
  int runs = 0, successorRuns = 0;
  bool heldWhileRunning = false;
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> tokenWatch = token;
  ListenerId self = 0;
  self = s.addEventListener("y", [&, token](Event&) {
    ++runs;
    s.removeEventListener("y", self);
    heldWhileRunning = !tokenWatch.expired();
    self = s.addEventListener("y", [&](Event&) { ++successorRuns; });
  });
  token.reset();
  Event y("y");
  s.dispatchEvent(y);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(successorRuns, 0);  // added during the dispatch: waits for the next
  EXPECT_TRUE(heldWhileRunning);
  EXPECT_TRUE(tokenWatch.expired());  // let go once the walk ended
  for (int i = 0; i < 3; ++i) s.dispatchEvent(y);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(successorRuns, 3);

  s.removeAllEventListeners("y");
  s.dispatchEvent(y);
  EXPECT_EQ(successorRuns, 3);
  EXPECT_FALSE(s.hasEventListener("y"));
  s.addEventListener("y", [&](Event&) { ++runs; });
  s.dispatchEvent(y);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(successorRuns, 3);
}

TEST(EventDispatcher, CaptureTargetBubbleAndStopping) {
  auto root = named("r"), mid = named("m"), leaf = named("l");
  root->addChild(mid);
  mid->addChild(leaf);
  std::string log;
  root->addEventListener(
      "e", [&](Event& e) { log += "R" + std::to_string(static_cast<int>(e.eventPhase)); }, true);
  root->addEventListener("e", [&](Event& e) { log += "r" + std::to_string(static_cast<int>(e.eventPhase)); });
  mid->addEventListener("e", [&](Event&) { log += "m"; });
  leaf->addEventListener("e", [&](Event& e) {
    log += "l";
    EXPECT_EQ(e.target, leaf.get());
  });
  Event bubbling("e", true);
  leaf->dispatchEvent(bubbling);
  EXPECT_EQ(log, "R1lmr3");
  log.clear();
  Event flat("e", false);
  leaf->dispatchEvent(flat);
  EXPECT_EQ(log, "R1l");
  log.clear();
  mid->addEventListener(
      "e", [&](Event& e) { e.stopPropagation(); }, false, -1);
  Event again("e", true);
  leaf->dispatchEvent(again);
  EXPECT_EQ(log, "R1lm");
}

TEST(EventDispatcher, AStageHeldByValueTakesPartInCaptureAndBubble) {
  Stage stage(100, 100);
  auto child = named("c");
  stage.addChild(child);
  std::string log;
  stage.addEventListener(
      "e", [&](Event&) { log += "S"; }, true);
  stage.addEventListener("e", [&](Event&) { log += "s"; });
  Event bubbling("e", true);
  child->dispatchEvent(bubbling);
  EXPECT_EQ(log, "Ss");
}

TEST(Stage, AddedToStageReachesTheWholeSubtreeAndRemovalTheSame) {
  auto stage = std::make_shared<Stage>(427, 240);
  auto a = named("a"), b = named("b");
  a->addChild(b);
  std::string log;
  a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log += "A"; });
  b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) {
    log += "B";
    EXPECT_EQ(b->stage(), stage.get());
  });
  b->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log += "b"; });
  stage->addChild(a);
  EXPECT_EQ(log, "AB");
  stage->removeChild(a);
  EXPECT_EQ(log, "ABb");
  EXPECT_EQ(b->stage(), nullptr);
}

TEST(Stage, BroadcastsResizeFocusAndFrameEvents) {
  auto stage = std::make_shared<Stage>(427, 240);
  auto a = named("a"), off = named("off");
  stage->addChild(a);
  std::string log;
  stage->addEventListener(Event::RESIZE, [&](Event&) { log += "R"; });
  stage->addEventListener(Event::ACTIVATE, [&](Event&) { log += "+"; });
  stage->addEventListener(Event::DEACTIVATE, [&](Event&) { log += "-"; });
  stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "s"; });
  a->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "a"; });
  off->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "o"; });
  stage->resizeTo(427, 240);  // same size: nothing
  stage->resizeTo(800, 600);
  stage->setFocus(false);
  stage->setFocus(false);
  stage->setFocus(true);
  stage->dispatchEnterFrame();
  EXPECT_EQ(log, "R-+sa");
  EXPECT_EQ(stage->stageWidth(), 800);
}

// The frame event reaches the listening objects of the stage's own tree in tree
// order, whatever order they started listening in.
TEST(Stage, FrameEventGoesToListenersInTreeOrder) {
  auto stage = std::make_shared<Stage>(427, 240);
  auto other = std::make_shared<Stage>(427, 240);
  auto a = named("a"), a1 = named("a1"), b = named("b"), gone = named("gone"), elsewhere = named("x");
  stage->addChild(a);
  stage->addChild(b);
  stage->addChild(gone);
  a->addChild(a1);
  other->addChild(elsewhere);
  std::string log;
  for (auto& [o, tag] : std::vector<std::pair<std::shared_ptr<Sprite>, std::string>>{
           {b, "b"}, {gone, "g"}, {a1, "1"}, {elsewhere, "x"}, {a, "a"}})
    o->addEventListener(Event::ENTER_FRAME, [&log, tag](Event&) { log += tag; });
  stage->dispatchEnterFrame();
  EXPECT_EQ(log, "a1bg");
  log.clear();
  stage->removeChild(gone);
  a->removeAllEventListeners(Event::ENTER_FRAME);
  stage->setChildIndex(b, 0);
  stage->dispatchEnterFrame();
  EXPECT_EQ(log, "b1");
}

// A frame listener that changes the focus starts a broadcast inside the frame's
// walk: both walks reach all their listeners, and an object taken out during the
// walk is let go when the walk ends.
TEST(Stage, BroadcastStartedByAListenerLeavesTheOuterWalkWhole) {
  auto stage = std::make_shared<Stage>(427, 240);
  auto a = named("a"), b = named("b"), c = named("c");
  for (auto& o : {a, b, c}) stage->addChild(o);
  std::string log;
  std::weak_ptr<Sprite> cWatch = c;
  a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    log += "a";
    stage->setFocus(false);
  });
  bool dropC = false;
  b->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    log += "b";
    if (!dropC || !c) return;
    stage->removeChild(c.get());
    c.reset();
  });
  c->addEventListener(Event::ENTER_FRAME, [&](Event&) { log += "c"; });
  for (auto& [o, tag] : std::vector<std::pair<std::shared_ptr<Sprite>, std::string>>{{c, "C"}, {a, "A"}, {b, "B"}})
    o->addEventListener(Event::DEACTIVATE, [&log, tag, &o = *o](Event& e) {
      log += tag;
      // A nested dispatch on the object itself.
      Event inner("inner");
      o.dispatchEvent(inner);
      EXPECT_EQ(e.target, &o);
    });
  for (auto& [o, tag] : std::vector<std::pair<std::shared_ptr<Sprite>, std::string>>{{a, "1"}, {b, "2"}, {c, "3"}})
    o->addEventListener("inner", [&log, tag](Event&) { log += tag; });
  stage->dispatchEnterFrame();
  EXPECT_EQ(log, "aA1B2C3bc");
  // The walk holds c until it ends, so c still hears this frame.
  log.clear();
  stage->setFocus(true);
  dropC = true;
  stage->dispatchEnterFrame();
  EXPECT_EQ(log, "aA1B2C3bc");
  EXPECT_TRUE(cWatch.expired());
  log.clear();
  stage->setFocus(true);
  stage->dispatchEnterFrame();
  EXPECT_EQ(log, "aA1B2b");
}

TEST(DisplayObject, TransformBoundsAndCoordinateConversion) {
  auto root = named("root");
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, 10, 4);
  auto holder = named("h");
  holder->x = 10;
  holder->y = 20;
  holder->rotation = 90;
  holder->scaleX = 2;
  root->addChild(holder);
  holder->addChild(s);
  // Rotation 90 and scale 2 in x: (x, y) -> (10 - y, 20 + 2 x).
  Point g = s->localToGlobal({1, 0});
  EXPECT_NEAR(g.x, 10, 1e-9);
  EXPECT_NEAR(g.y, 22, 1e-9);
  Point l = s->globalToLocal({9, 20});
  EXPECT_NEAR(l.x, 0, 1e-9);
  EXPECT_NEAR(l.y, 1, 1e-9);
  Rectangle b = s->getBounds(root.get());
  EXPECT_NEAR(b.x, 6, 1e-9);
  EXPECT_NEAR(b.y, 20, 1e-9);
  EXPECT_NEAR(b.width, 4, 1e-9);
  EXPECT_NEAR(b.height, 20, 1e-9);
  EXPECT_NEAR(holder->getWidth(), 4, 1e-9);
  EXPECT_NEAR(holder->getHeight(), 20, 1e-9);
  holder->rotation = 0;
  holder->setWidth(30);
  EXPECT_DOUBLE_EQ(holder->scaleX, 3);
  EXPECT_TRUE(s->hitTestPoint(11, 21));
  EXPECT_FALSE(s->hitTestPoint(50, 21));
}

TEST(DisplayObject, StrokesWidenBoundsButNotRect) {
  Shape s;
  s.graphics().lineStyle(4, 0);
  s.graphics().drawRect(0, 0, 10, 10);
  EXPECT_EQ(s.getBounds(&s), Rectangle(-2, -2, 14, 14));
  EXPECT_EQ(s.getRect(&s), Rectangle(0, 0, 10, 10));
}

TEST(DisplayObject, ScrollRectClipsBoundsAndOffsetsContent) {
  auto parent = named("p");
  auto s = named("s");
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 0, 100, 100);
  s->scrollRect = Rectangle(20, 30, 50, 40);
  s->x = 5;
  parent->addChild(s);
  EXPECT_EQ(s->getBounds(parent.get()), Rectangle(5, 0, 50, 40));
  Point g = s->localToGlobal({20, 30});  // the scroll origin shows at the object's position
  EXPECT_DOUBLE_EQ(g.x, 5);
  EXPECT_DOUBLE_EQ(g.y, 0);
}

TEST(Stage, BroadcastWorksOnAStageNotOwnedBySharedPointer) {
  Stage stage(10, 10);
  int frames = 0;
  stage.addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
  stage.dispatchEnterFrame();
  EXPECT_EQ(frames, 1);
}

// A drawing cleared and drawn again records into the paths and point lists of the last
// one: what it records is what a fresh drawing records, and no picture of the last
// drawing is held.
TEST(Graphics, ADrawingClearedAndDrawnAgainRecordsAsAFreshOne) {
  auto picture = std::make_shared<platform::bitmap::BitmapData>(2, 2, true, 0xFF00FF00);
  std::weak_ptr<platform::bitmap::BitmapData> held = picture;
  platform::geom::Matrix box;
  box.createGradientBox(40, 10);
  auto busy = [&](Graphics& g) {  // few paths, long contours, a picture and a gradient
    g.beginBitmapFill(picture, std::nullopt, false, true);
    g.drawEllipse(0, 0, 90, 60);
    g.beginGradientFill(GradientType::RADIAL, {0xFF0000, 0x00FF00, 0x0000FF}, {1, 0.5, 1}, {0, 128, 255}, box);
    g.drawRoundRect(5, 5, 80, 40, 20);
    g.lineStyle(2, 0x123456, 0.5);
    g.moveTo(1, 1);
    g.curveTo(50, 90, 100, 1);
  };
  auto plain = [](Graphics& g) {  // more paths, short contours
    g.beginFill(0xABCDEF, 0.25);
    g.drawPolygon({{0, 0}, {4, 0}, {2, 3}});
    g.drawRect(10, 10, 5, 5);
    g.endFill();
    g.lineStyle(1, 0xFF);
    g.moveTo(0, 20);
    g.lineTo(8, 20);
    g.lineTo(8, 28);
    g.beginGradientFill(GradientType::LINEAR, {0x111111, 0x222222}, {1, 1}, {0, 255});
    g.drawCircle(30, 30, 3);
    g.lineStyle();
    g.beginFill(0x00FF00);
    g.drawRect(1, 2, 3, 4);
  };
  auto same = [](const Graphics& a, const Graphics& b) {
    ASSERT_EQ(a.paths().size(), b.paths().size());
    for (std::size_t i = 0; i < a.paths().size(); ++i) {
      SCOPED_TRACE(i);
      const GraphicsPath &p = a.paths()[i], &q = b.paths()[i];
      EXPECT_EQ(p.fill.kind, q.fill.kind);
      EXPECT_EQ(p.fill.color, q.fill.color);
      EXPECT_EQ(p.fill.alpha, q.fill.alpha);
      EXPECT_EQ(p.fill.bitmap, q.fill.bitmap);
      EXPECT_TRUE(p.fill.matrix == q.fill.matrix);
      EXPECT_EQ(p.fill.repeat, q.fill.repeat);
      EXPECT_EQ(p.fill.smooth, q.fill.smooth);
      EXPECT_EQ(p.fill.gradientType, q.fill.gradientType);
      EXPECT_EQ(p.fill.colors, q.fill.colors);
      EXPECT_EQ(p.fill.alphas, q.fill.alphas);
      EXPECT_EQ(p.fill.ratios, q.fill.ratios);
      EXPECT_EQ(p.line.enabled, q.line.enabled);
      EXPECT_EQ(p.line.thickness, q.line.thickness);
      EXPECT_EQ(p.line.color, q.line.color);
      EXPECT_EQ(p.line.alpha, q.line.alpha);
      EXPECT_EQ(p.closed, q.closed);
      EXPECT_EQ(p.contours, q.contours);
    }
    EXPECT_EQ(a.getBounds(true), b.getBounds(true));
  };
  Graphics redrawn, freshPlain;
  busy(redrawn);
  plain(freshPlain);
  redrawn.clear();
  picture.reset();
  EXPECT_TRUE(held.expired());
  plain(redrawn);
  same(redrawn, freshPlain);
  redrawn.clear();
  plain(redrawn);
  same(redrawn, freshPlain);
  picture = std::make_shared<platform::bitmap::BitmapData>(2, 2, true, 0xFF00FF00);
  Graphics freshAgain;
  busy(freshAgain);
  redrawn.clear();
  busy(redrawn);
  same(redrawn, freshAgain);
}
