#include <gtest/gtest.h>

#include <string>

#include "platform/display/DisplayTree.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform::display;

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
    for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_OVER,
                          MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_WHEEL, MouseEvent::RIGHT_MOUSE_DOWN}) {
      stage->addEventListener(t, [this](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        log += e.type + "@" + static_cast<DisplayObject*>(e.target)->name + "(" + std::to_string(static_cast<int>(m.localX)) +
               ")" + (m.delta ? std::to_string(m.delta) : "") + " ";
      });
    }
  }
};
}  // namespace

TEST(StageInput, PressReleaseClickAndBubbling) {
  Scene s;
  s.stage->mouseButton(15, 15, 0, true);
  s.stage->mouseButton(16, 15, 0, false);
  EXPECT_EQ(s.log, "mouseDown@button(5) mouseUp@button(6) click@button(6) ");
  s.log.clear();
  s.stage->mouseButton(15, 15, 0, true);
  s.stage->mouseButton(80, 80, 0, false);  // released elsewhere: no click
  EXPECT_EQ(s.log, "mouseDown@button(5) mouseUp@stage(80) ");
  s.log.clear();
  s.stage->mouseButton(15, 15, 2, true);
  s.stage->mouseWheel(15, 15, -3);
  EXPECT_EQ(s.log, "rightMouseDown@button(5) mouseWheel@button(5)-3 ");
}

TEST(StageInput, OverOutAndMouseFlags) {
  Scene s;
  s.stage->mouseMove(15, 15);
  s.stage->mouseMove(55, 5);
  EXPECT_EQ(s.log, "mouseOver@button(5) mouseOut@button(45) mouseOver@child(5) ");
  s.log.clear();
  s.panel->mouseChildren = false;  // the panel answers for its children
  s.stage->mouseButton(55, 5, 0, true);
  EXPECT_EQ(s.log, "mouseDown@panel(5) ");
  s.log.clear();
  demouse(*s.panel);
  s.stage->mouseButton(55, 5, 0, true);
  EXPECT_EQ(s.log, "mouseDown@stage(55) ");
}

TEST(StageInput, KeysGoToTheStage) {
  Scene s;
  uint32_t code = 0;
  std::string type;
  s.stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    code = static_cast<KeyboardEvent&>(e).keyCode;
    type = e.type;
  });
  s.stage->keyEvent(true, 37, 0);
  EXPECT_EQ(code, 37u);
  EXPECT_EQ(type, "keyDown");
}
