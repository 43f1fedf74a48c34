/*
 * Drives the static Input state through its own handlers and checks bindings, flags and script
 * access. Keys and controls are linked in two lists, one per control (keysOf) and one per key
 * (controlsOfKey); a key event walks the key's list, so many tests check both sides. A press or
 * release changes a control at once, while its pressed and released flags last until
 * Input::update() clears the controls noted in _controlsToReset. The tests start from the shipped
 * configuration, and some replace Config::keys and load it again.
 */
#include <set>

#include "InputFixture.h"
#include "zorbyne/gestures/RoxGestureEvent.h"

namespace inputtest {
namespace {

using zorbyne::Control;
using zorbyne::Input;

TEST_F(InputTest, ShippedConfigurationDefinesTwentyFiveControls) {
  // Names are case-sensitive: Action1 and action1 are separate controls on the same key, 90.
  // Several other keys are shared as well, such as 65 by P0left and Nav_Left.
  const std::pair<const char*, std::vector<std::int32_t>> table[] = {
      {"P1left", {37}},
      {"Action2", {88}},
      {"P1right", {39}},
      {"P1jump", {38, 32}},
      {"Action1", {90}},
      {"r", {82}},
      {"enter", {13}},
      {"2", {50}},
      {"3", {51}},
      {"4", {52}},
      {"Esc", {27}},
      {"P0jump", {87}},
      {"P0left", {65}},
      {"P0right", {68}},
      {"Nav_Left", {65, 37}},
      {"Nav_Right", {68, 39}},
      {"Nav_Up", {87, 38}},
      {"Nav_Down", {83, 40}},
      {"Nav_Select", {32}},
      // The controls the pack's controls menu rebinds.
      {"up", {38}},
      {"down", {40}},
      {"left", {37}},
      {"right", {39}},
      {"action1", {90}},
      {"action2", {88}},
  };
  // The count catches a control too many, the loop below one that is missing or bound differently.
  EXPECT_EQ(Input::_controlMap.size(), 25u);
  for (const auto& [name, codes] : table) {
    EXPECT_EQ(keysOf(name), codes) << name;
    auto c = control(name);
    ASSERT_TRUE(c) << name;
    EXPECT_EQ(c->name, name);
    EXPECT_FALSE(c->down || c->pressed || c->released);
    EXPECT_EQ(c->buttons->size(), 0u);
  }
}

TEST_F(InputTest, UnknownNamesAreNeverPressed) {
  Input::simulateKeyPress("nope");
  EXPECT_FALSE(Input::pressed("nope"));
  EXPECT_FALSE(Input::released("nope"));
  EXPECT_FALSE(Input::check("nope"));
  EXPECT_EQ(Input::getKeys("nope"), nullptr);
  EXPECT_EQ(Input::getButtonPressure("nope"), 0);
  // A press of an unknown name must not leave an entry for the next update to clear.
  EXPECT_TRUE(Input::_controlsToReset.empty());
}

TEST_F(InputTest, KeyDownPressesEveryControlOfTheKey) {
  // Key 65 is bound to P0left and Nav_Left, so one event presses both.
  keyDown(65);
  for (const char* name : {"P0left", "Nav_Left"}) {
    EXPECT_TRUE(Input::check(name));
    EXPECT_TRUE(Input::pressed(name));
    EXPECT_EQ(control(name)->pressure, 1);
  }
  // One entry for each of the two controls; a repeat that pressed again would add more.
  EXPECT_EQ(Input::_controlsToReset.size(), 2u);
  // Repeats press nothing again.
  keyDown(65);
  EXPECT_EQ(Input::_controlsToReset.size(), 2u);
  // The update ends the pressed flag but leaves the control down, because the key is still held.
  Input::update();
  EXPECT_FALSE(Input::pressed("P0left"));
  EXPECT_TRUE(Input::check("P0left"));
  keyUp(65);
  EXPECT_TRUE(Input::released("Nav_Left"));
  EXPECT_FALSE(Input::check("Nav_Left"));
  EXPECT_EQ(control("Nav_Left")->pressure, 0);
}

TEST_F(InputTest, PressAndReleaseBeforeAStepShowBothFlagsForOneStep) {
  Input::simulateKeyPress("Esc");
  Input::simulateKeyRelease("Esc");
  EXPECT_TRUE(Input::pressed("Esc"));
  EXPECT_TRUE(Input::released("Esc"));
  // check tells the present state, while the two flags remember what happened since the last
  // update, so a tap shorter than a step is not lost.
  EXPECT_FALSE(Input::check("Esc"));
  // A second press within the same step puts the control down again, and the update must not undo
  // that.
  Input::simulateKeyPress("Esc");
  EXPECT_TRUE(Input::check("Esc"));
  Input::update();
  EXPECT_FALSE(Input::pressed("Esc"));
  EXPECT_FALSE(Input::released("Esc"));
  EXPECT_TRUE(Input::check("Esc"));
  EXPECT_TRUE(Input::_controlsToReset.empty());
}

TEST_F(InputTest, PressingAHeldControlOnlyChangesItsPressure) {
  auto c = control("Action1");
  Input::controlPressed(c, 0.4);
  Input::update();
  Input::controlPressed(c, 0.9);
  EXPECT_FALSE(c->pressed);
  EXPECT_EQ(c->pressure, 0.9);
  // Already down, the control takes the new pressure but is not noted for a reset, since no flag
  // was set.
  EXPECT_TRUE(Input::_controlsToReset.empty());
  // A null list of controls is accepted and does nothing.
  Input::controlsPressed(nullptr, 1);
  Input::controlsReleased(nullptr);
}

// A control with two keys stays down while either is held.
TEST_F(InputTest, ControlStaysDownWhileAnotherOfItsKeysIsHeld) {
  keyDown(38);  // UP
  keyDown(32);  // SPACE
  Input::update();
  // Key 38 belongs to both P1jump and Nav_Up, but only P1jump has another key, 32, to hold it
  // down.
  keyUp(38);
  EXPECT_TRUE(Input::check("P1jump"));
  EXPECT_FALSE(Input::released("P1jump"));
  EXPECT_EQ(control("P1jump")->pressure, 1);
  // Nav_Up has no other key held: released.
  EXPECT_TRUE(Input::released("Nav_Up"));
  keyUp(32);
  EXPECT_FALSE(Input::check("P1jump"));
  EXPECT_TRUE(Input::released("P1jump"));
}

TEST_F(InputTest, KeyCodesAboveSevenThousandAreDropped) {
  // 7000 is the highest code accepted. Both are offered to the same control, so the checks below
  // tell the limit apart from the binding.
  Input::addKeyToControl(7000, "r");
  Input::addKeyToControl(7001, "r");
  keyDown(7001);
  EXPECT_FALSE(Input::check("r"));
  // Storing code 7001 would need a table of at least 7002 entries, so the size shows that the
  // dropped key did not grow it.
  EXPECT_LT(Input::_key.size(), 7001u);
  keyDown(7000);
  EXPECT_TRUE(Input::check("r"));
  // A key-up for a key never seen down releases nothing.
  Input::update();
  // Key 82 is bound to r but was never down, so its key-up must not release the control that 7000
  // holds.
  keyUp(82);
  EXPECT_TRUE(Input::check("r"));
}

// A key without a code is taken by nothing, but counted once a press, so that a menu
// waiting for a key can tell the player it cannot take that one.
TEST_F(InputTest, KeysWithoutACodeAreCountedOncePerPress) {
  // The counter is read first and only differences are compared, so counts from earlier tests do
  // not matter.
  const std::int64_t before = Input::keysWithoutCode;
  platform::KeyboardEvent down(platform::KeyboardEvent::KEY_DOWN);
  // 7048 lies above the limit of 7000, which makes it a key without a code.
  down.keyCode = 7001 + 47;
  Input::onKeyDown(down);
  down.repeat = true;
  Input::onKeyDown(down);
  Input::onKeyDown(down);
  keyUp(7001 + 47);
  keyDown(65);
  // The first event counts. The two repeats, the key-up and the ordinary key 65 do not.
  EXPECT_EQ(Input::keysWithoutCode, before + 1);
  keyDown(8000);
  EXPECT_EQ(Input::keysWithoutCode, before + 2);
}

TEST_F(InputTest, DefineRebindsTheSameRecord) {
  // Kept to show that define changes the existing control and does not replace it, so code holding
  // the pointer still sees the right one.
  auto before = control("Action2");
  keyDown(88);
  ASSERT_TRUE(before->down);
  Input::define("Action2", {90});
  EXPECT_EQ(control("Action2"), before);
  EXPECT_FALSE(before->down);  // released with its old key
  EXPECT_EQ(keysOf("Action2"), (std::vector<std::int32_t>{90}));
  keyDown(90);
  Input::define("Action2", {90, 88});
  // Key 90 is held while the list is replaced, and as the new list contains it too, the control
  // stays down.
  EXPECT_TRUE(before->down);
  // The modifier controls as the engine defines them.
  Input::define("iSHIFT", {16});
  keyDown(16);
  EXPECT_TRUE(Input::check("iSHIFT"));
  keyUp(16);
  EXPECT_FALSE(Input::check("iSHIFT"));
}

TEST_F(InputTest, MappingAKeyLeavesEarlierControlsInItsList) {
  Input::define("One", {});
  Input::define("Two", {});
  Input::mapKey(70, "One");
  // Takes 70 out of One's own list but leaves One in the key's list. Key events follow the key's
  // list, so 70 still presses both.
  Input::mapKey(70, "Two");
  EXPECT_EQ(keysOf("One"), std::vector<std::int32_t>{});
  EXPECT_EQ(keysOf("Two"), (std::vector<std::int32_t>{70}));
  EXPECT_EQ(controlsOfKey(70), (std::vector<std::string>{"One", "Two"}));
  keyDown(70);
  EXPECT_TRUE(Input::check("One"));
  EXPECT_TRUE(Input::check("Two"));
  keyUp(70);
  // Bound once more: the key's list names One twice, One's own list once.
  Input::addKeyToControl(70, "One");
  Input::addKeyToControl(70, "One");
  // The first call adds to both lists; the second finds 70 already in One's own list and adds
  // nothing.
  EXPECT_EQ(controlsOfKey(70), (std::vector<std::string>{"One", "Two", "One"}));
  EXPECT_EQ(keysOf("One"), (std::vector<std::int32_t>{70}));
  // Mapping to the control that has it: only the others lose it.
  Input::mapKey(70, "Two");
  EXPECT_EQ(keysOf("One"), std::vector<std::int32_t>{});
  EXPECT_EQ(controlsOfKey(70), (std::vector<std::string>{"One", "Two", "One"}));
  // Clears both sides: the key's whole list, and the key in the list of the control that had it.
  Input::unmapKey(70);
  EXPECT_TRUE(controlsOfKey(70).empty());
  EXPECT_EQ(keysOf("Two"), std::vector<std::int32_t>{});
  Input::unmapKey(71);  // no entry: nothing
}

TEST_F(InputTest, RemovingBindingsDropsEmptiedEntriesAndReleases) {
  // Three keys on one control, with 9 shared with Esc below, so that a removal can be seen to
  // touch only the named control.
  Input::define("Multi", {3, 7, 9});
  Input::addKeyToControl(9, "Esc");
  keyDown(7);
  ASSERT_TRUE(Input::check("Multi"));
  // The key is still physically held, but losing its binding releases the control at once.
  Input::removeKeyFromControl(7, "Multi");
  EXPECT_FALSE(Input::check("Multi"));
  EXPECT_TRUE(controlsOfKey(7).empty());
  Input::addKeyToControl(7, "Multi");
  EXPECT_TRUE(Input::check("Multi"));  // binding a held key presses at once
  Input::unmapKeyboardFromControl("Multi");
  EXPECT_FALSE(Input::check("Multi"));
  EXPECT_TRUE(controlsOfKey(3).empty());
  // Key 9 keeps its entry because Esc still uses it, whereas the emptied entry of key 3 is gone.
  EXPECT_EQ(controlsOfKey(9), (std::vector<std::string>{"Esc"}));
  // A list obtained earlier is the control's own.
  auto list = Input::getKeys("Multi");
  Input::addKeyToControl(5, "Multi");
  // The list fetched before the change shows the new key: getKeys hands out the live list, so a
  // caller that alters it alters the control.
  EXPECT_EQ(*list, (std::vector<std::int32_t>{5}));
  Input::removeKeyFromControl(4, "Multi");  // not bound: nothing
  Input::mapKey(1, "nope");
  // Mapping to an unknown control leaves no entry for the key either.
  EXPECT_TRUE(controlsOfKey(1).empty());
}

TEST_F(InputTest, MouseButtonsKeepTheirFlagsForOneStep) {
  platform::MouseEvent e;
  // Down and up within one step: the button is up again, yet both flags stay set until the update.
  Input::onMouseDown(e);
  Input::onMouseUp(e);
  EXPECT_FALSE(Input::mouseDown);
  EXPECT_TRUE(Input::mousePressed);
  EXPECT_TRUE(Input::mouseReleased);
  Input::update();
  EXPECT_FALSE(Input::mousePressed || Input::mouseReleased);
  Input::onMouseDown(e);
  Input::update();
  Input::onMouseDown(e);  // already down: nothing
  EXPECT_FALSE(Input::mousePressed);
  Input::onRightMouseDown(e);
  Input::onMiddleMouseDown(e);
  Input::onMiddleMouseUp(e);
  // The wheel's delta is kept with its sign until the next update sets it back to 0.
  e.delta = -3;
  Input::onMouseWheel(e);
  EXPECT_TRUE(Input::rightMouseDown && Input::rightMousePressed);
  EXPECT_TRUE(Input::middleMousePressed && Input::middleMouseReleased);
  EXPECT_EQ(Input::mouseWheelDelta, -3);
  Input::update();
  // Only the flags of the step are cleared. The right button was never let go, so it stays down.
  EXPECT_TRUE(Input::rightMouseDown);
  EXPECT_FALSE(Input::rightMousePressed || Input::middleMousePressed || Input::middleMouseReleased);
  EXPECT_EQ(Input::mouseWheelDelta, 0);
  EXPECT_TRUE(Input::mouseWheel);  // only a reset clears it
}

TEST_F(InputTest, SwipeDirectionFromVelocity) {
  // A negative x that outweighs y gives 0, a positive one 1, and a positive y that outweighs x
  // gives 3. The rest falls to 2: the tie (3, -3) and the zero velocity as well as (2, -2.5).
  const std::tuple<double, double, int> cases[] = {{3, -3, 2}, {3, 2, 1},  {-3, 2, 0},  {0, 0, 2},
                                                   {1, 5, 3},  {-5, 1, 0}, {2, -2.5, 2}};
  for (const auto& [x, y, dir] : cases) {
    // Set back to the value update leaves, so that a result can only come from this event.
    Input::_swipeDirection = -1;
    zorbyne::gestures::RoxGestureEvent e("rox_gesture_swipe", true, false, 0, 0, 0, 0, 0, nullptr,
                                         platform::geom::Point(x, y));
    Input::onSwipe(e);
    EXPECT_EQ(Input::_swipeDirection, dir) << x << "," << y;
  }
  // With x not a number no comparison holds, so the direction falls to 2 although y is positive.
  zorbyne::gestures::RoxGestureEvent nan("rox_gesture_swipe", true, false, 0, 0, 0, 0, 0, nullptr,
                                         platform::geom::Point(std::nan(""), 1));
  Input::onSwipe(nan);
  EXPECT_EQ(Input::_swipeDirection, 2);
  // The update turns the stored direction into the flag and sets it back to -1; the next update
  // drops the flag.
  Input::update();
  EXPECT_TRUE(Input::swipedUp);
  EXPECT_EQ(Input::_swipeDirection, -1);
  Input::update();
  EXPECT_FALSE(Input::swipedUp);
}

TEST_F(InputTest, TouchPointsFollowBeginsAndEnds) {
  // Made by hand because no test here has enabled the input; without a stage, enable leaves this
  // map null.
  Input::multiTouchPoints = runtime::makeMap();
  platform::TouchEvent a("touchBegin"), b("touchBegin");
  a.touchPointID = 4;
  b.touchPointID = 9;
  Input::onTouchBegin(a);
  Input::onTouchBegin(b);
  b.type = "touchMove";
  b.stageX = 12;
  Input::onTouchMove(b);
  a.type = "touchEnd";
  Input::onTouchEnd(a);
  EXPECT_EQ(Input::numTouches, 1);
  // Points are stored under their id as text, and only the ended one, 4, is removed.
  EXPECT_EQ(Input::multiTouchPoints->keys(), std::vector<std::string>{"9"});
  auto* stored = dynamic_cast<zorbyne::InputTouchEvent*>(Input::multiTouchPoints->get("9").getObject());
  ASSERT_TRUE(stored);
  // The move has to reach the stored touch: x is 12, not the value at the begin.
  EXPECT_EQ(stored->stageX, 12);
}

// ---- the configuration ----

TEST_F(InputTest, ConfigurationKeyListsBindOnceAndByExactName) {
  // The names test a key listed twice, a key in the wrong case and an empty list.
  zorbyne::Config::keys = runtime::makeMap({{"Twice", runtime::makeArray({"UP", "UP"})},
                                            {"Cased", runtime::makeArray({"Up"})},
                                            {"None", runtime::makeArray()}});
  Input::loadInputConfig();
  EXPECT_EQ(keysOf("Twice"), (std::vector<std::int32_t>{38}));
  // "Up" is not "UP", and an unknown key name gives code 0, which is bound all the same.
  EXPECT_EQ(keysOf("Cased"), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(keysOf("None"), std::vector<std::int32_t>{});
  keyDown(38);
  EXPECT_FALSE(Input::check("None"));
  // The controls of the previous section lost their keys.
  EXPECT_EQ(controlsOfKey(38), (std::vector<std::string>{"Twice"}));
  // P1jump had key 38 before, but the new section does not list it, so the press must not reach
  // it.
  EXPECT_FALSE(Input::check("P1jump"));
}

TEST_F(InputTest, ResetStaticsForgetsEveryControlUntilTheNextLoad) {
  // Held across the reset, to show that neither the control nor the key survives it.
  keyDown(38);
  Input::resetStatics();
  EXPECT_FALSE(Input::pressed("P1jump"));
  EXPECT_EQ(Input::getKeys("P1jump"), nullptr);
  EXPECT_TRUE(Input::_key.empty());
  EXPECT_EQ(Input::_joySensitivity, 0.12);
  EXPECT_EQ(Input::_swipeDirection, 0);
  Input::loadInputConfig();
  EXPECT_EQ(keysOf("P1jump"), (std::vector<std::int32_t>{38, 32}));
  // After the reload P1jump is bound to 38 again but not down, because the key table was emptied
  // too.
  EXPECT_FALSE(Input::check("P1jump") || Input::pressed("P1jump") || Input::released("P1jump"));
}

// A reload of a changed section leaves no binding of the old one behind.
TEST_F(InputTest, ReloadingTheConfigurationLeavesNoStaleBindings) {
  auto jump = control("P1jump");
  // A joystick binding, made to show that a reload replaces only the keys. The text names two
  // numbers, and the control's list keeps the second, "1".
  Input::mapJoystickButton("0, 1", "P1jump");
  zorbyne::Config::keys =
      runtime::makeMap({{"P1jump", runtime::makeArray({"Z"})}, {"Nav_Up", runtime::makeArray({"W", "UP"})}});
  Input::loadInputConfig();
  // The reload fills the same control again, so pointers to it stay good.
  EXPECT_EQ(control("P1jump"), jump);
  EXPECT_EQ(keysOf("P1jump"), (std::vector<std::int32_t>{90}));
  // Key 38 was shared by P1jump and Nav_Up; only the control that still lists it keeps it.
  EXPECT_EQ(controlsOfKey(38), (std::vector<std::string>{"Nav_Up"}));
  EXPECT_EQ(controlsOfKey(32), std::vector<std::string>{});  // Nav_Select left the section
  EXPECT_EQ(*Input::getJoystickButtons("P1jump"), std::vector<std::string>{"1"});
  keyDown(38);
  keyDown(32);
  EXPECT_FALSE(Input::check("P1jump"));
  EXPECT_FALSE(Input::check("Nav_Select"));
  EXPECT_TRUE(Input::check("Nav_Up"));
  keyDown(90);
  EXPECT_TRUE(Input::check("P1jump"));
  // Controls defined outside the configuration keep their keys.
  Input::define("iSHIFT", {16});
  // iSHIFT is in no section, so the reload has nothing to take from it.
  Input::loadInputConfig();
  EXPECT_EQ(keysOf("iSHIFT"), (std::vector<std::int32_t>{16}));
}

}  // namespace
}  // namespace inputtest

#include "runtime/Registry.h"
#include "zorbyne/input/InputServices.h"
#include "zorbyne/input/Key.h"

namespace inputtest {
namespace {

TEST_F(InputTest, InputClassesAnswerByName) {
  // A registry of its own keeps the classes out of the global one; the static Input state behind
  // them is still shared.
  runtime::Registry registry;
  zorbyne::registerInputClasses(registry);
  const runtime::ClassInfo* input = registry.find("com.zorbyne.Input");
  ASSERT_TRUE(input);
  // Arguments and results travel as Dynamic values, and the press shows up in the same control
  // that control() returns.
  input->callStatic("simulateKeyPress", {"P1jump"});
  EXPECT_TRUE(runtime::toBool(input->callStatic("check", {"P1jump"})));
  // Nothing has enabled the input, yet the simulated press works, so it does not depend on that
  // flag.
  EXPECT_TRUE(runtime::toBool(input->getStatic("_enabled")) == false);
  input->callStatic("setJoySensitivity", {0.5});
  EXPECT_EQ(Input::_joySensitivity, 0.5);
  auto c = control("P1jump");
  EXPECT_EQ(runtime::toText(c->getFieldByName("name")), "P1jump");
  EXPECT_TRUE(runtime::toBool(c->getFieldByName("down")));
  EXPECT_EQ(runtime::toNumber(c->getFieldByName("pressure")), 1);
  const runtime::ClassInfo* key = registry.find("com.zorbyne.Key");
  ASSERT_TRUE(key);
  EXPECT_EQ(runtime::toText(key->callStatic("nameOfKey", {33})), "PAGE UP");
  EXPECT_EQ(runtime::toInt(key->callStatic("keyFromName", {"SPACE"})), 32);
  auto keys = input->callStatic("getKeys", {"Nav_Down"});
  ASSERT_TRUE(keys.isArray());
  // Nav_Down has keys 83 and 40, so index 1 must be 40: the order of the list is kept.
  EXPECT_EQ(runtime::toInt((*keys.getArray())[1]), 40);
  // An unknown control gives a null value, not an empty array.
  EXPECT_TRUE(input->callStatic("getKeys", {"nope"}).isNull());
  input->callStatic("mapJoystickButton", {"0, 2", "Esc"});
  EXPECT_EQ(runtime::toText((*input->callStatic("getJoystickButtons", {"Esc"}).getArray())[0]), "2");
  // The control itself is passed as an object, not by its name.
  input->callStatic("controlReleased", {runtime::Dynamic(control("P1jump"))});
  EXPECT_FALSE(Input::check("P1jump"));
  EXPECT_TRUE(registry.find("com.zorbyne.JoystickButton"));
  EXPECT_TRUE(registry.find("com.zorbyne.Control"));
}

}  // namespace
}  // namespace inputtest

#include "zorbyne/engine/Engine.h"

namespace inputtest {
namespace {

TEST_F(InputTest, EnableWaitsForTheStage) {
  ASSERT_EQ(zorbyne::EngineStatics::stage, nullptr);
  // Without a stage there is nothing to listen to, so the call must return before it sets the flag
  // or creates the touch map and the gesture agent.
  Input::enable();
  EXPECT_FALSE(Input::_enabled);
  EXPECT_EQ(Input::multiTouchPoints, nullptr);
  EXPECT_EQ(Input::_roxAgent, nullptr);
}

}  // namespace
}  // namespace inputtest
