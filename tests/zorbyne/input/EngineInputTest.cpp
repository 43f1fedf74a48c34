// Input driven by the real engine loop: events through the platform's input
// pump onto the stage, 10 ms steps, the key-state poll and the listener lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/input/InputDevices.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/gestures/RoxGestureAgent.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/InputServices.h"
#include "zorbyne/input/JoystickButton.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/window/Universal.h"

namespace {

using platform::InputDevices;
using platform::JoystickEvent;
using zorbyne::Engine;
using zorbyne::EngineStatics;
using zorbyne::Input;

// Runs a real engine over a headless window, with time moved by hand. The key, mouse and touch
// helpers only queue events. InputDevices::pump() delivers them to the stage, and frame() then
// lets the engine run its steps. Listeners write what they hear into ev, so the tests compare the
// exact order of calls.
class EngineInput : public ::testing::Test {
 protected:
  // The time in milliseconds that the engine reads through the closure given in SetUp. It moves
  // only when a test or frame() adds to it.
  std::int64_t now = 1000;
  std::unique_ptr<zorbyne::HeadlessWindow> window;
  std::shared_ptr<platform::display::Sprite> current;
  std::shared_ptr<zorbyne::Universal> root;
  std::unique_ptr<Engine> engine;
  std::vector<std::string> ev;
  std::vector<std::string> logged;

  // The order matters: the window must be known to Universal before the root is made, and the root
  // must be on the stage before the engine is built around it. The stage goes to InputDevices
  // last, so pumped events find an engine that already listens.
  void SetUp() override {
    runtime::setTraceOutput([this](const std::string& text, const runtime::CallSite&) { logged.push_back(text); });
    zorbyne::utils::Log::level = 3;
    testsupport::freshInputAndConfig([this] { return now; });
    window = std::make_unique<zorbyne::HeadlessWindow>(1281, 720);
    zorbyne::Universal::initWindow(window.get());
    current = std::make_shared<platform::display::Sprite>();
    window->stage().addChild(current);
    root = std::make_shared<zorbyne::Universal>();
    current->addChild(root);
    engine = std::make_unique<Engine>(root, std::vector<std::shared_ptr<zorbyne::Extension>>{});
    InputDevices::setStage(&window->stage());
  }
  // Closes the devices first, so no event can arrive while the statics are taken apart. The engine
  // statics are reset on both sides of the engine's destruction, so that nothing written there
  // while it is destroyed reaches the next test.
  void TearDown() override {
    InputDevices::close();
    Input::resetStatics();
    Engine::resetStatics();
    engine.reset();
    Engine::resetStatics();
    EngineStatics::am = nullptr;
    EngineStatics::inFocus = true;
    zorbyne::Universal::resetStatics();
    zorbyne::Universal::initWindow(nullptr);
    zorbyne::EngineClock::setSource(nullptr);
    zorbyne::utils::motion::TweenManager::resetStatics();
    zorbyne::Config::clear();
    // The trace closure holds this fixture's pointer and must be gone before the fixture is.
    runtime::setTraceOutput(nullptr);
  }

  // One enter-frame may run no step, one or several. Time short of a full 10 ms step is carried
  // over: frame(5) runs none, and a frame(20) after it has 25 ms to spend and runs two, leaving 5.
  void frame(std::int64_t ms) {
    now += ms;
    window->stage().dispatchEnterFrame();
  }
  // Queues the event only. Input sees nothing of it until the next pump().
  static void key(const char* type, int code) {
    platform::KeyboardEvent k(type);
    k.keyCode = code;
    InputDevices::inject(k);
  }
  static void mouse(const char* type, double x, double y, bool button) {
    platform::MouseEvent m(type);
    m.stageX = x;
    m.stageY = y;
    m.buttonDown = button;
    InputDevices::inject(m);
  }
  // A stage position in game pixels: before the screen set-up the scale is still 0.
  static std::pair<double, double> inGame(double x, double y) {
    // A scale of 0 is replaced by 1 to keep the division defined. With an offset of 10 and a scale
    // of 2, a stage x of 300 becomes 145.
    const double sx = EngineStatics::screenScaleX != 0 ? EngineStatics::screenScaleX : 1;
    const double sy = EngineStatics::screenScaleY != 0 ? EngineStatics::screenScaleY : 1;
    return {(x - EngineStatics::screenOffsetX) / sx, (y - EngineStatics::screenOffsetY) / sy};
  }
  // Makes a listener that adds one entry per call: its name, then each argument after a space. A
  // key event is written as its code, as in "any key38". A control's listener gets two flags,
  // pressed and released, as in "P1jump true false".
  runtime::FunctionRef recorder(const std::string& name) {
    return runtime::makeFunction([this, name](const runtime::Args& a) {
      std::string s = name;
      for (const auto& v : a) {
        // The cast gives null for an object of another type, which then falls through to the plain
        // text form.
        if (auto* k = v.isObject() ? dynamic_cast<zorbyne::InputKeyboardEvent*>(v.getObject()) : nullptr)
          s += " key" + std::to_string(k->keyCode);
        else s += " " + runtime::toText(v);
      }
      ev.push_back(s);
      return runtime::Dynamic();
    });
  }
  // Records, in every step, whether the control is pressed there.
  void watchPressed(const std::string& control) {
    // Pressed and down are noted apart because they can differ: a key pressed and let go before
    // the step gives "step pressed" without "down", and one held since an earlier step gives "step
    // - down".
    engine->whenUpdated->add(runtime::makeFunction([this, control](const runtime::Args&) {
      ev.push_back(std::string("step ") + (Input::pressed(control) ? "pressed" : "-") +
                   (Input::check(control) ? " down" : ""));
      return runtime::Dynamic();
    }));
  }
};

TEST_F(EngineInput, StartEnablesInputAndDefinesTheModifierControls) {
  EXPECT_TRUE(Input::_enabled);
  ASSERT_TRUE(Input::_roxAgent);
  EXPECT_EQ(Input::_roxAgent->owner.get(), root.get());
  EXPECT_EQ(*Input::getKeys("iSHIFT"), std::vector<std::int32_t>{16});
  EXPECT_EQ(*Input::getKeys("iCTRL"), std::vector<std::int32_t>{17});
  EXPECT_EQ(*Input::getKeys("iCOMMAND"), std::vector<std::int32_t>{15});
  EXPECT_EQ(Input::_controlMap.size(), 28u);
  key("keyDown", 16);
  InputDevices::pump();
  EXPECT_TRUE(Input::check("iSHIFT"));
  Input::enable();  // a second call subscribes nothing twice
  // Added after the key 16 press, so only key 40 can be recorded. A doubled subscription would
  // show it twice.
  engine->whenAnyKeyPressed->add(recorder("any"));
  key("keyDown", 40);
  InputDevices::pump();
  EXPECT_EQ(ev, std::vector<std::string>{"any key40"});
}

TEST_F(EngineInput, APressLastsUntilTheEndOfTheFirstStepAfterIt) {
  engine->whenKeyPressedEvents->getOrCreateEvent("P1jump")->add(recorder("P1jump"));
  watchPressed("P1jump");
  key("keyDown", 38);
  InputDevices::pump();
  EXPECT_TRUE(Input::pressed("P1jump"));
  frame(5);  // no step yet: a draw would still see the press
  EXPECT_TRUE(Input::pressed("P1jump"));
  frame(20);  // 25 ms: two steps
  // The control's listener is called by the poll, before the whenUpdated listeners of the same
  // step. The second step still finds the key down, but the press has ended with the first.
  EXPECT_EQ(ev, (std::vector<std::string>{"P1jump true false", "step pressed down", "step - down"}));
  ev.clear();
  // Three events between two steps reach the control's listener as one call with both flags set.
  // The last one leaves the key up, so the step sees a press without "down".
  key("keyUp", 38);
  key("keyDown", 38);
  key("keyUp", 38);
  InputDevices::pump();
  // The 5 ms left over from before and these 10 make 15 ms, which is one step.
  frame(10);
  EXPECT_EQ(ev, (std::vector<std::string>{"P1jump true true", "step pressed"}));
  EXPECT_FALSE(Input::released("P1jump"));
}

TEST_F(EngineInput, APressInsideAStepCallsListenersAtOnceAfterThePoll) {
  engine->whenKeyPressedEvents->getOrCreateEvent("Esc")->add(recorder("Esc"));
  // This runs after the step's poll, so the listener cannot be waiting for that poll: its entry
  // must come before the "after" entry of the same step.
  engine->whenUpdated->add(runtime::makeFunction([this](const runtime::Args&) {
    if (!Input::check("Esc")) Input::simulateKeyPress("Esc");
    else Input::simulateKeyRelease("Esc");
    ev.push_back(std::string("after ") + (Input::pressed("Esc") ? "pressed" : "-"));
    return runtime::Dynamic();
  }));
  // Two steps: the first finds Esc up and presses it, the second finds it down and releases it.
  // Each flag ends with its own step, so both are clear afterwards.
  frame(21);
  EXPECT_EQ(ev, (std::vector<std::string>{"Esc true false", "after pressed", "Esc false true", "after -"}));
  EXPECT_FALSE(Input::pressed("Esc") || Input::released("Esc"));
}

// A key or pad input pressed inside a step, once its poll is over (as a script gives a
// press back), is heard in the order of one between steps, whose controls the poll tells
// after its event: the any-key or pad listeners first, then the controls' listeners. A
// control's listener that arms a capture of the next key does not have this one taken
// as well.
TEST_F(EngineInput, APressInsideAStepIsHeardByTheAnyKeyListenersBeforeItsControls) {
  engine->whenKeyPressedEvents->getOrCreateEvent("P1jump")->add(recorder("P1jump"));
  engine->whenKeyPressedEvents->getOrCreateEvent("Nav_Select")->add(recorder("Nav_Select"));
  engine->whenAnyKeyPressed->add(recorder("any"));
  engine->whenAnyGamepadPressed->add(recorder("pad"));
  Input::mapJoystickButton("4", "Nav_Select");
  int steps = 0;
  engine->whenUpdated->add(runtime::makeFunction([&steps](const runtime::Args&) {
    // Only the first step presses, so the later frames can repeat the same inputs from outside a
    // step.
    if (++steps == 1) {
      platform::KeyboardEvent up(platform::KeyboardEvent::KEY_DOWN);
      up.keyCode = 38;
      // The handler is called directly, because a queued event would wait for the next pump and
      // arrive between steps. Despite the variable's name, the event is a key down.
      Input::onKeyDown(up);
      Input::joyPress("4", 1);
    }
    return runtime::Dynamic();
  }));
  frame(11);
  // A copy, as ev is cleared and filled again below.
  const std::vector<std::string> inside = ev;
  // Both inputs are let go and a step is run, so that the second round starts from released
  // controls. What the releases record is cleared with ev.
  key("keyUp", 38);
  Input::joyRelease("4");
  InputDevices::pump();
  frame(10);
  ev.clear();
  key("keyDown", 38);
  InputDevices::pump();
  Input::joyPress("4", 1);
  frame(10);
  // Inside a step each input is finished before the next: key listener, its control, pad listener,
  // its control. Between steps both raw listeners come first, and the controls wait for the poll.
  EXPECT_EQ(inside, (std::vector<std::string>{"any key38", "P1jump true false", "pad 4", "Nav_Select true false"}));
  EXPECT_EQ(ev, (std::vector<std::string>{"any key38", "pad 4", "P1jump true false", "Nav_Select true false"}));
}

TEST_F(EngineInput, AnyKeyListenersSeeRepeatsButNotUnknownCodes) {
  engine->whenAnyKeyPressed->add(recorder("down"));
  engine->whenAnyKeyReleased->add(recorder("up"));
  // Placed between two recorders to show that a throwing listener does not stop those after it.
  // The error goes to the log, once for each of the two known key downs.
  engine->whenAnyKeyPressed->add(runtime::makeFunction(
      [](const runtime::Args&) -> runtime::Dynamic { throw std::runtime_error("listener broke"); }));
  engine->whenAnyKeyPressed->add(recorder("after"));
  key("keyDown", 65);
  key("keyDown", 65);
  // A code outside the known range is dropped on both press and release, while the release of key
  // 66 is heard although it was never down.
  key("keyDown", 7001);
  key("keyUp", 7001);
  key("keyUp", 66);  // never down
  key("keyUp", 65);
  InputDevices::pump();
  EXPECT_EQ(
      ev, (std::vector<std::string>{"down key65", "after key65", "down key65", "after key65", "up key66", "up key65"}));
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& t) { return t.find("listener broke") != std::string::npos; }),
            2);
  // No step has run since the events, so the release flag is still up.
  EXPECT_TRUE(Input::released("P0left"));
}

TEST_F(EngineInput, GamepadListenersHearHatChangesInOrder) {
  // The binding names device 0, yet the listeners hear plain "left hat" and the control still
  // follows it.
  Input::mapJoystickButton("0, left hat", "Nav_Left");
  engine->whenAnyGamepadPressed->add(recorder("pressed"));
  engine->whenAnyGamepadReleased->add(recorder("released"));
  JoystickEvent connect(JoystickEvent::Kind::Connect);
  connect.id = 0;
  connect.name = "Pad";
  connect.numAxes = 2;
  InputDevices::inject(connect);
  JoystickEvent hat(JoystickEvent::Kind::Hat);
  hat.hat = platform::JoystickHatPosition::UP | platform::JoystickHatPosition::LEFT;
  InputDevices::inject(hat);
  // From up and left straight to right: the horizontal change is told in full, left released and
  // right pressed, before the vertical one releases up.
  hat.hat = platform::JoystickHatPosition::RIGHT;
  InputDevices::inject(hat);
  JoystickEvent button(JoystickEvent::Kind::ButtonDown);
  button.index = 4;
  InputDevices::inject(button);
  InputDevices::pump();
  EXPECT_EQ(ev, (std::vector<std::string>{"pressed left hat", "pressed up hat", "released left hat",
                                          "pressed right hat", "released up hat", "pressed 4"}));
  EXPECT_TRUE(Input::released("Nav_Left"));
  ev.clear();
  // A disconnect releases what the pad still holds, here button 4 and then the right hat. Left and
  // up were released earlier and are not told again.
  InputDevices::inject(JoystickEvent(JoystickEvent::Kind::Disconnect));
  InputDevices::pump();
  EXPECT_EQ(ev, (std::vector<std::string>{"released 4", "released right hat"}));
}

// A press held back is down but not pressed: neither the step's poll nor a listener
// hears of it, and a character typed is dropped. Its release is heard, and the press
// made again later is a press as any other.
TEST_F(EngineInput, APressHeldBackIsDownButNeitherPressedNorHeard) {
  engine->whenKeyPressedEvents->getOrCreateEvent("P1jump")->add(recorder("P1jump"));
  engine->whenAnyKeyPressed->add(recorder("any"));
  engine->whenAnyKeyReleased->add(recorder("up"));
  engine->whenAnyGamepadPressed->add(recorder("pad"));
  watchPressed("P1jump");
  std::vector<std::string> asked;
  // Returning true holds the press back. The hook is a static that refers to a local of this test,
  // so it must be null again before the test returns.
  zorbyne::InputHooks::holdBack = [&asked](const zorbyne::InputPress& press) {
    using Kind = zorbyne::InputPress::Kind;
    if (press.kind == Kind::Pad) asked.push_back("pad " + press.padInput);
    else
      asked.push_back((press.kind == Kind::Text ? "text " : "key ") + std::to_string(press.keyCode) + " " +
                      std::to_string(press.charCode));
    return true;
  };
  Input::mapJoystickButton("4", "Nav_Select");
  JoystickEvent connect(JoystickEvent::Kind::Connect);
  connect.name = "Pad";
  connect.numButtons = 8;
  InputDevices::inject(connect);
  JoystickEvent button(JoystickEvent::Kind::ButtonDown);
  button.index = 4;
  InputDevices::setTextInput(true);
  key("keyDown", 38);
  InputDevices::injectText("a");
  InputDevices::inject(button);
  InputDevices::pump();
  InputDevices::setTextInput(false);
  EXPECT_TRUE(Input::check("Nav_Select") && !Input::pressed("Nav_Select"));
  frame(15);
  // A key press carries its key code and no character. Typed text is the reverse: 97 is the
  // character "a".
  EXPECT_EQ(asked, (std::vector<std::string>{"key 38 0", "text 0 97", "pad 4"}));
  EXPECT_EQ(ev, std::vector<std::string>{"step - down"});
  EXPECT_TRUE(Input::keyHeld(38));
  zorbyne::InputHooks::holdBack = nullptr;
  ev.clear();
  // The held-back key still counts as held, so this release is heard. Release and new press fall
  // before one step, hence "true true", and the key ends down.
  key("keyUp", 38);
  key("keyDown", 38);
  InputDevices::pump();
  frame(10);
  EXPECT_EQ(ev, (std::vector<std::string>{"up key38", "any key38", "P1jump true true", "step pressed down"}));
}

TEST_F(EngineInput, ASwipeOnTheWindowRaisesTheFlagForTheStepAfterTheNext) {
  engine->whenSwiped->add(recorder("swiped"));
  engine->whenUpdated->add(runtime::makeFunction([this](const runtime::Args&) {
    ev.push_back(Input::swipedRight ? "step right" : "step -");
    return runtime::Dynamic();
  }));
  mouse("mouseDown", 100, 100, true);
  InputDevices::pump();
  // The clock moves without a frame, so the drag takes time while no step runs.
  now += 50;
  mouse("mouseMove", 160, 100, true);
  InputDevices::pump();
  now += 50;
  mouse("mouseMove", 220, 100, true);
  InputDevices::pump();
  now += 50;
  mouse("mouseUp", 225, 100, false);
  InputDevices::pump();
  EXPECT_EQ(Input::_swipeDirection, 1);
  EXPECT_TRUE(Input::mouseReleased);
  // The 150 ms are already on the clock, so a frame of 0 still runs steps.
  frame(0);  // the drag took 150 ms: many steps
  // Must stop the test on failure, since the next check reads four entries from the start of ev.
  ASSERT_GE(ev.size(), 4u);
  // The first step sees no flag. The listener is called ahead of the second step's update, the
  // flag is up for that step alone, and the third finds it down.
  EXPECT_EQ(std::vector<std::string>(ev.begin(), ev.begin() + 4),
            (std::vector<std::string>{"step -", "swiped", "step right", "step -"}));
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "swiped"), 1);
  EXPECT_FALSE(Input::swipedRight);
}

TEST_F(EngineInput, TouchesReachTheListenersAndTheRecogniser) {
  engine->whenMTStarted->add(runtime::makeFunction([this](const runtime::Args& a) {
    auto* t = dynamic_cast<zorbyne::InputTouchEvent*>(a.at(0).getObject());
    // Listeners see the state from before the event.
    ev.push_back("started " + std::to_string(t->touchPointID) + " of " + std::to_string(Input::numTouches));
    return runtime::Dynamic();
  }));
  root->addEventListener("rox_gesture_pinch", [this](platform::display::Event& e) {
    auto& g = dynamic_cast<zorbyne::gestures::RoxGestureEvent&>(e);
    ev.push_back("pinch " + runtime::formatNumber(g.number()));
  });
  auto touch = [](const char* type, int id, double x, double y) {
    platform::TouchEvent t(type);
    t.touchPointID = id;
    t.stageX = x;
    t.stageY = y;
    InputDevices::inject(t);
  };
  touch("touchBegin", 1, 100, 100);
  touch("touchBegin", 2, 200, 100);
  // The fingers go from 100 apart to 150 apart, which gives the pinch value 1.5.
  touch("touchMove", 2, 250, 100);
  touch("touchEnd", 1, 100, 100);
  // All four touches go out in one pump but are handled one by one, so the second start already
  // finds one touch counted.
  InputDevices::pump();
  EXPECT_EQ(ev, (std::vector<std::string>{"started 1 of 0", "started 2 of 1", "pinch 1.5"}));
  EXPECT_EQ(Input::numTouches, 1);
  EXPECT_EQ(Input::multiTouchPoints->keys(), std::vector<std::string>{"2"});
}

TEST_F(EngineInput, PointerPositionIsSampledAfterEachStep) {
  mouse("mouseMove", 300, 150, false);
  InputDevices::pump();
  // The pump alone does not move Input's pointer. Its position is taken over when a step ends.
  EXPECT_EQ(Input::mouseX, 0);
  frame(11);
  EXPECT_DOUBLE_EQ(Input::mouseX, inGame(300, 150).first);
  EXPECT_DOUBLE_EQ(Input::mouseY, inGame(300, 150).second);
}

// A press that comes in one frame with the motion that brought the pointer (a touch
// screen, a tablet, a quick flick) is seen by the step where it was pressed, not where
// the last step's end saw the pointer; its release there, or after a motion on, leaves
// it there for that step.
TEST_F(EngineInput, APressIsSeenWhereThePointerIsAtThatMoment) {
  std::vector<std::pair<double, double>> pressedAt;
  engine->whenUpdated->add(runtime::makeFunction([&](const runtime::Args&) {
    if (Input::mousePressed) pressedAt.emplace_back(Input::mouseX, Input::mouseY);
    return runtime::Dynamic();
  }));
  frame(11);
  mouse("mouseMove", 300, 150, false);
  mouse("mouseDown", 300, 150, true);
  mouse("mouseUp", 300, 150, false);
  InputDevices::pump();
  frame(11);
  // Pressed at 600, 300 and moved on before any step: the step sees the place of the press, and
  // only its end brings the pointer to 640, 320.
  mouse("mouseDown", 600, 300, true);
  mouse("mouseMove", 640, 320, true);
  mouse("mouseUp", 640, 320, false);
  InputDevices::pump();
  frame(11);
  // Doubles are compared exactly here, so inGame must compute the position just as the engine
  // does.
  EXPECT_EQ(pressedAt, (std::vector<std::pair<double, double>>{inGame(300, 150), inGame(600, 300)}));
  // The steps after it follow the pointer again.
  EXPECT_EQ(std::make_pair(Input::mouseX, Input::mouseY), inGame(640, 320));
}

// The pointer came to rest over the window before the engine listened, and has not
// moved since: the steps see it where the stage saw it.
TEST_F(EngineInput, APointerAtRestBeforeTheStartIsWhereTheStageSawIt) {
  // Takes Input off the stage, so the motion below reaches the stage alone. The controls are then
  // loaded again before enable().
  Input::resetStatics();
  mouse("mouseMove", 300, 150, false);
  InputDevices::pump();
  Input::loadInputConfig();
  Input::enable();
  frame(11);
  EXPECT_DOUBLE_EQ(Input::mouseX, inGame(300, 150).first);
  EXPECT_DOUBLE_EQ(Input::mouseY, inGame(300, 150).second);
}

TEST_F(EngineInput, ResetUnsubscribesUntilTheNextEnable) {
  engine->whenAnyKeyPressed->add(recorder("any"));
  Input::resetStatics();
  EXPECT_FALSE(Input::_enabled);
  EXPECT_EQ(Input::_roxAgent, nullptr);
  key("keyDown", 38);
  InputDevices::pump();
  EXPECT_TRUE(ev.empty());
  Input::loadInputConfig();
  Input::enable();
  key("keyDown", 32);
  InputDevices::pump();
  // The listener was not added again: the lists belong to the engine and outlive a reset of Input.
  // Key 38, pressed while nothing was subscribed, is not made up for.
  EXPECT_EQ(ev, std::vector<std::string>{"any key32"});
  EXPECT_TRUE(Input::check("Nav_Select"));
}

}  // namespace
