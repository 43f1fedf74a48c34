#include <gtest/gtest.h>

#include <string>

#include "platform/display/DisplayTree.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform::display;
using platform::MouseEvent;
using platform::TouchEvent;

namespace {
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
  std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
  std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
  std::string log;
  Scene() {
    button->name = "button";
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(0, 0, 20, 20);
    button->x = 10;
    button->y = 10;
    panel->name = "panel";
    panel->x = 50;
    auto child = std::make_shared<Sprite>();
    child->name = "child";
    child->graphics().beginFill(0);
    child->graphics().drawRect(0, 0, 10, 10);
    panel->addChild(child);
    stage->addChild(button);
    stage->addChild(panel);
    for (const char* t : {"mouseDown", "mouseUp", "click", "mouseOver", "mouseOut", "mouseWheel", "rightMouseDown",
                          "rightMouseUp", "rightClick", "touchBegin"}) {
      // Listening on the stage: every event bubbles up to it.
      stage->addEventListener(
          t, [this](Event& e) { log += e.type + "@" + static_cast<DisplayObject*>(e.target)->name + " "; });
    }
  }
  void mouse(const char* type, double x, double y, int delta = 0) {
    MouseEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.delta = delta;
    stage->routeMouse(e);
  }
};
}  // namespace

// A press with no motion before it (a window that came under a pointer at rest) finds
// the pointer over what is under it all the same, and so does each event after it.
TEST(StageInput, PressReleaseClickAndBubbling) {
  Scene s;
  s.mouse("mouseDown", 15, 15);
  s.mouse("mouseUp", 16, 15);
  EXPECT_EQ(s.log, "mouseOver@button mouseDown@button mouseUp@button click@button ");
  s.log.clear();
  s.mouse("mouseDown", 15, 15);
  s.mouse("mouseUp", 80, 80);  // released elsewhere: no click
  EXPECT_EQ(s.log, "mouseDown@button mouseOut@button mouseOver@stage mouseUp@stage ");
  s.log.clear();
  s.mouse("rightMouseDown", 15, 15);
  s.mouse("rightMouseUp", 15, 15);
  s.mouse("mouseWheel", 15, 15, -3);
  EXPECT_EQ(s.log,
            "mouseOut@stage mouseOver@button rightMouseDown@button rightMouseUp@button rightClick@button "
            "mouseWheel@button ");
  EXPECT_DOUBLE_EQ(s.stage->mouseX(), 15);
}

TEST(StageInput, OverOutAndMouseFlags) {
  Scene s;
  s.mouse("mouseMove", 15, 15);
  s.mouse("mouseMove", 55, 5);
  EXPECT_EQ(s.log, "mouseOver@button mouseOut@button mouseOver@child ");
  s.log.clear();
  s.panel->mouseChildren = false;  // the panel answers for its children
  s.mouse("mouseDown", 55, 5);
  EXPECT_EQ(s.log, "mouseOut@child mouseOver@panel mouseDown@panel ");
  s.log.clear();
  demouse(*s.panel);
  s.mouse("mouseDown", 55, 5);
  EXPECT_EQ(s.log, "mouseOut@panel mouseOver@stage mouseDown@stage ");
  s.log.clear();
  s.button->visible = false;
  TouchEvent t("touchBegin");
  t.stageX = 15;
  t.stageY = 15;
  s.stage->routeTouch(t);
  EXPECT_EQ(s.log, "touchBegin@stage ");
}
