/*
 * Plays two joysticks by dispatching their axis, hat, button and disconnect events by hand, then
 * checks what the static Input state makes of them. The usual path is to map an id such as "+axis
 * 0" to a control name, dispatch an event, and read the control back through check, control or the
 * record in _joyState. The later tests store mappings through SharedObject under names starting
 * with "_jc-" and load them again. There the order matters: the mapping in memory is cleared and
 * the stores purged before the load, or the old data would answer.
 */
#include <filesystem>

#include "InputFixture.h"
#include "platform/input/Joystick.h"
#include "platform/store/SharedObject.h"
#include "runtime/Convert.h"
#include "support/files/BeforeRename.h"
#include "support/files/StoreFolder.h"

namespace inputtest {
namespace {

namespace fs = std::filesystem;
using platform::Joystick;
using platform::JoystickHatPosition;
using zorbyne::Input;

class JoystickTest : public InputTest {
 protected:
  // The first argument is the joystick's id, the key of its record: this pad's state is found
  // under _joyState[0].
  Joystick pad{0, "Pad Zero", 2, 12, 1, 0};
  Joystick other{1, "Pad One", 2, 12, 1, 0};
  testsupport::StoreFolder store;
  // A reference into store, so store must stay declared above it: members are initialised in the
  // order of their declaration.
  const fs::path& dir = store.path();

  void SetUp() override {
    InputTest::SetUp();
    // Connecting comes after the base set-up, so the body of a test starts with both pads attached
    // and their handlers in place.
    Input::onJoystickConnected(pad);
    Input::onJoystickConnected(other);
  }
  void TearDown() override { InputTest::TearDown(); }
  // Takes the direction bits or-ed together, so UP | LEFT makes one diagonal event.
  static JoystickHatPosition hat(std::uint8_t bits) { return JoystickHatPosition{bits}; }
};

TEST_F(JoystickTest, ConnectionMakesAStateRecordAndLogs) {
  ASSERT_EQ(Input::_joyState.count(0), 1u);
  auto& s = *Input::_joyState[0];
  EXPECT_EQ(s.joystick, &pad);
  EXPECT_EQ(s.axisState, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(s.hatState, (std::vector<std::int32_t>{0, 0}));
  // Buttons start without entries, while the two axes and the two directions of the hat start with
  // a 0 each.
  EXPECT_TRUE(s.buttonState.empty());
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Connected Joystick: Pad Zero"), logged.end());
}

TEST_F(JoystickTest, AxisDirectionsPressAndReleaseThroughTheDeadZone) {
  Input::mapJoystickButton("+axis 0", "P1right");
  Input::mapJoystickButton("-axis 0", "P1left");
  auto right = control("P1right"), left = control("P1left");
  // 0.12 is the default dead zone, and a value exactly on its edge does not press yet.
  pad.onAxisMove.dispatch(0, 0.12);
  EXPECT_FALSE(right->down);
  pad.onAxisMove.dispatch(0, 0.5);
  EXPECT_TRUE(right->down);
  EXPECT_EQ(right->pressure, 0.5);
  // The update ends the frame of the press. Pushing further to the same side afterwards changes
  // the pressure but must not count as a new press.
  Input::update();
  pad.onAxisMove.dispatch(0, 0.8);
  EXPECT_FALSE(right->pressed);
  EXPECT_EQ(right->pressure, 0.8);
  // One event jumps from 0.8 to -0.9, so it has to release the right side and press the left one.
  // Pressure is the distance from the centre, hence 0.9 without the sign.
  pad.onAxisMove.dispatch(0, -0.9);
  EXPECT_TRUE(right->released);
  EXPECT_TRUE(left->down);
  EXPECT_EQ(left->pressure, 0.9);
  pad.onAxisMove.dispatch(0, 0.05);
  EXPECT_FALSE(left->down);
  // Inside the dead zone the direction falls back to 0, yet axisPressure keeps the raw 0.05.
  EXPECT_EQ(Input::_joyState[0]->axisState[0], 0);
  EXPECT_EQ(Input::_joyState[0]->axisPressure[0], 0.05);
  // Past the axis count the lists grow; the entries between read 0.
  pad.onAxisMove.dispatch(4, -0.3);
  // The move of axis 4 by -0.3 lies beyond 0.12 and gives -1 at index 4.
  EXPECT_EQ(Input::_joyState[0]->axisState, (std::vector<std::int32_t>{0, 0, 0, 0, -1}));
  // With sensitivity 0 just the value 0 itself is at rest: 0.001 already gives direction 1.
  Input::setJoySensitivity(0);
  pad.onAxisMove.dispatch(1, 0.001);
  EXPECT_EQ(Input::_joyState[0]->axisState[1], 1);
  pad.onAxisMove.dispatch(1, 0);
  EXPECT_EQ(Input::_joyState[0]->axisState[1], 0);
}

TEST_F(JoystickTest, HatDirectionsAndButtons) {
  // While gamepads are not told apart the "0, " prefix is dropped, so this is stored as plain
  // "left hat" and the second pad can press it too.
  Input::mapJoystickButton("0, left hat", "Nav_Left");
  Input::mapJoystickButton("0, up hat", "Nav_Up");
  Input::mapJoystickButton("0, right hat", "Nav_Right");
  Input::mapJoystickButton("0, 3", "Nav_Select");
  pad.onHatMove.dispatch(0, hat(JoystickHatPosition::UP | JoystickHatPosition::LEFT));
  EXPECT_TRUE(Input::check("Nav_Left") && Input::check("Nav_Up"));
  // The new position replaces the diagonal: left and up are released and right is pressed by the
  // same event.
  pad.onHatMove.dispatch(0, hat(JoystickHatPosition::RIGHT));
  EXPECT_FALSE(Input::check("Nav_Left") || Input::check("Nav_Up"));
  EXPECT_TRUE(Input::check("Nav_Right"));
  EXPECT_EQ(Input::_joyState[0]->hatState, (std::vector<std::int32_t>{1, 0}));
  pad.onButtonDown.dispatch(3);
  // A second down event for a button already held must not queue the control again, which would
  // make the count below 7.
  pad.onButtonDown.dispatch(3);
  EXPECT_TRUE(Input::check("Nav_Select"));
  EXPECT_EQ(Input::_controlsToReset.size(), 6u);  // L, U press; L, U release; R; Select once
  pad.onButtonUp.dispatch(3);
  EXPECT_FALSE(Input::check("Nav_Select"));
  // Any joystick presses the unprefixed ids.
  other.onButtonDown.dispatch(3);
  EXPECT_TRUE(Input::check("Nav_Select"));
  // Nothing is checked after the trackball move; it just has to pass without an exception.
  other.onTrackballMove.dispatch(0, 1, 1);
}

TEST_F(JoystickTest, DevicePrefixesWhileGamepadsAreToldApart) {
  // Must be set before the mapping, since the id then keeps its "1, " prefix and belongs to
  // joystick 1 alone.
  Input::multipleGamepadsEnabled = true;
  Input::define("P2jump", {});
  Input::mapJoystickButton("1, 3", "P2jump");
  EXPECT_EQ(*Input::getJoystickButtons("P2jump"), std::vector<std::string>{"1, 3"});
  pad.onButtonDown.dispatch(3);
  EXPECT_FALSE(Input::check("P2jump"));
  other.onButtonDown.dispatch(3);
  EXPECT_TRUE(Input::check("P2jump"));
  // A button has no travel, so while held it counts as full pressure.
  EXPECT_EQ(Input::getButtonPressure("P2jump"), 1);
}

TEST_F(JoystickTest, StateUpdateCountsAxesKeysAndOnlyJoystickZeroWithoutPrefixes) {
  pad.onAxisMove.dispatch(1, -0.7);
  // The axis is already at -0.7 when the id is added, so adding it must recompute the control at
  // once and not wait for the next event.
  Input::addJoystickButtonToControl("-axis 1", "Action1");
  auto a = control("Action1");
  EXPECT_TRUE(a->down);
  EXPECT_EQ(a->pressure, 0.7);
  keyDown(90);
  // The recomputation counts the held key as 1, which wins over the axis; the result is neither
  // 0.7 nor the sum 1.7.
  Input::controlStateUpdated(a);
  EXPECT_EQ(a->pressure, 1);
  // Button 5 held on joystick 1 does not count for the unprefixed id.
  other.onButtonDown.dispatch(5);
  Input::addJoystickButtonToControl("5", "Action2");
  EXPECT_FALSE(Input::check("Action2"));
  Input::removeJoystickButtonFromControl("5", "Action2");
  // Once its last control is removed, the id has no controls left.
  EXPECT_TRUE(controlsOfId("5").empty());
}

// A joystick that goes away lets go of what it held.
TEST_F(JoystickTest, DisconnectReleasesTheControlsTheJoystickHeld) {
  // The ids carry no prefix, so either pad can hold them, which the end of this test relies on.
  Input::mapJoystickButton("0", "P0jump");
  Input::mapJoystickButton("+axis 1", "Nav_Down");
  Input::mapJoystickButton("left hat", "Nav_Left");
  pad.onButtonDown.dispatch(0);
  pad.onAxisMove.dispatch(1, 0.9);
  pad.onHatMove.dispatch(0, hat(JoystickHatPosition::LEFT));
  keyDown(65);  // A also holds Nav_Left
  ASSERT_TRUE(Input::check("P0jump") && Input::check("Nav_Down"));
  // The pad leaves with button, axis and hat still held. No up event follows, so the disconnect
  // itself has to release the controls.
  pad.onDisconnect.dispatch();
  EXPECT_EQ(Input::_joyState.count(0), 0u);
  EXPECT_FALSE(Input::check("P0jump"));
  EXPECT_FALSE(Input::check("Nav_Down"));
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Disconnected Joystick: Pad Zero"), logged.end());
  // Its handlers are gone: a late event changes nothing.
  pad.onButtonDown.dispatch(0);
  EXPECT_FALSE(Input::check("P0jump"));
  // Another pad holding the same id keeps it pressed when one goes.
  Input::onJoystickConnected(pad);
  pad.onButtonDown.dispatch(0);
  other.onButtonDown.dispatch(0);
  // Joystick 0 is the one that stays, and it is the one a recomputation counts for an unprefixed
  // id.
  other.onDisconnect.dispatch();
  EXPECT_TRUE(Input::check("P0jump"));
  pad.onDisconnect.dispatch();
  EXPECT_FALSE(Input::check("P0jump"));
  // A reconnection starts afresh.
  Input::onJoystickConnected(pad);
  // Button 0 had no up event before the pad left. Were it still marked as held, this press would
  // look like a repeat and change nothing.
  pad.onButtonDown.dispatch(0);
  EXPECT_TRUE(Input::check("P0jump"));
}

// Clearing the configuration lets go of controls held through it.
TEST_F(JoystickTest, ClearingTheConfigurationReleasesJoystickHeldControls) {
  Input::mapJoystickButton("0, 0", "P0jump");
  Input::mapJoystickButton("0, 1", "Nav_Up");
  // Keeps the list as it was before the clear. It still reads "0" afterwards while a fresh call
  // gives an empty list, so clearing replaces the lists and does not empty them in place.
  auto before = Input::getJoystickButtons("P0jump");
  pad.onButtonDown.dispatch(0);
  pad.onButtonDown.dispatch(1);
  keyDown(38);  // UP also holds Nav_Up
  Input::setJoySensitivity(0.4);
  Input::clearJoystickConfig();
  EXPECT_FALSE(Input::check("P0jump"));
  // Losing the button is not enough to release Nav_Up, because the key still holds it.
  EXPECT_TRUE(Input::check("Nav_Up"));
  EXPECT_TRUE(Input::_joyInput.inputControlMap->empty());
  // Clearing also takes the sensitivity from 0.4 back to its default.
  EXPECT_EQ(Input::_joySensitivity, 0.12);
  EXPECT_EQ(*before, std::vector<std::string>{"0"});
  EXPECT_TRUE(Input::getJoystickButtons("P0jump")->empty());
  pad.onButtonUp.dispatch(0);
  // Asking for a name that no control has answers false and does not fail.
  EXPECT_FALSE(Input::released("nope"));
}

TEST_F(JoystickTest, SavedMappingLoadsBack) {
  Input::mapJoystickButton("0, 3", "Nav_Select");
  Input::mapJoystickButton("0, 3", "P1jump");  // "3" now presses both
  Input::mapJoystickButton("0, left hat", "Nav_Left");
  // Ids and controls are many to many: "3" has two controls, and Nav_Left has two ids.
  Input::mapJoystickButton("-axis 0", "Nav_Left");
  Input::setJoySensitivity(0.3);
  Input::saveJoystickConfig("pad");

  // This local hides the fixture's member of the same name. The store is named "_jc-" followed by
  // the configuration's name.
  auto store = platform::store::SharedObject::getLocal("_jc-pad");
  EXPECT_EQ(runtime::toInt(store->data->get("_format")), 2);
  EXPECT_EQ(runtime::toNumber(store->data->get("_joySensitivity")), 0.3);
  auto saved = store->data->get("_joyControlMap").getMap();
  ASSERT_TRUE(saved);
  // In format 2 an id leads to an array of control names, kept in the order they were mapped.
  auto three = saved->get("3").getArray();
  ASSERT_TRUE(three);
  EXPECT_EQ(three->size(), 2u);
  EXPECT_EQ(runtime::toText((*three)[0]), "Nav_Select");
  EXPECT_EQ(runtime::toText((*three)[1]), "P1jump");

  // Empties the mapping in memory, so that what is found below can come from the load alone.
  Input::clearJoystickConfig();
  platform::store::SharedObject::purge();  // read back from the file
  Input::loadJoystickConfig("pad");
  EXPECT_EQ(controlsOfId("3"), (std::vector<std::string>{"Nav_Select", "P1jump"}));
  EXPECT_EQ(controlsOfId("left hat"), (std::vector<std::string>{"Nav_Left"}));
  EXPECT_EQ(controlsOfId("-axis 0"), (std::vector<std::string>{"Nav_Left"}));
  // The lists from control to ids must be filled again too, besides the map from id to controls.
  EXPECT_EQ(*Input::getJoystickButtons("Nav_Select"), std::vector<std::string>{"3"});
  EXPECT_EQ(*Input::getJoystickButtons("P1jump"), std::vector<std::string>{"3"});
  EXPECT_EQ(Input::_joySensitivity, 0.3);
  // Both now count the id when recomputed.
  pad.onButtonDown.dispatch(3);
  Input::controlStateUpdated(control("Nav_Select"));
  Input::controlStateUpdated(control("P1jump"));
  EXPECT_TRUE(Input::check("Nav_Select") && Input::check("P1jump"));
}

// The caller hears whether the configuration was written: a write that fails leaves
// the file as it was and says so.
TEST_F(JoystickTest, SavingSaysWhetherTheConfigurationWasWritten) {
  Input::mapJoystickButton("4", "Esc");
  EXPECT_TRUE(Input::saveJoystickConfig("pad"));
  const fs::path file = platform::store::SharedObject::getLocal(Input::joystickConfigStore("pad"))->file();
  const auto written = fs::last_write_time(file);
  const auto size = fs::file_size(file);
  // One more id makes the next file longer, which lets the size show whether a save went through.
  Input::mapJoystickButton("5", "Esc");
  {
    // Saves fail while this object lives; the end of the block lets them succeed again.
    const auto readOnly = testsupport::BeforeRename::savesFail("read-only folder");
    EXPECT_FALSE(Input::saveJoystickConfig("pad"));
  }
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_TRUE(Input::saveJoystickConfig("pad"));
  EXPECT_GT(fs::file_size(file), size);
}

TEST_F(JoystickTest, ConfigurationNamesStayInsideTheDataFolder) {
  Input::mapJoystickButton("5", "Esc");
  // The name tries to climb two folders up, so the two folders above dir are searched below.
  Input::saveJoystickConfig("../../outside");
  // Written somewhere below the data folder, nowhere above it.
  bool inside = false;
  for (const auto& e : fs::recursive_directory_iterator(dir)) inside = inside || e.is_regular_file();
  EXPECT_TRUE(inside);
  for (const fs::path& above : {dir.parent_path(), dir.parent_path().parent_path()}) {
    // With an error code a folder that can't be listed ends the loop and does not throw. Searching
    // with rfind from position 0 matches at the start of a name only.
    std::error_code ec;
    for (fs::directory_iterator it(above, ec), end; !ec && it != end; it.increment(ec))
      EXPECT_NE(it->path().filename().string().rfind("outside", 0), 0u)
          << it->path();  // other tests' folders may end so
  }
  Input::clearJoystickConfig();
  platform::store::SharedObject::purge();
  // The same odd name must lead to the same file when loading.
  Input::loadJoystickConfig("../../outside");
  EXPECT_EQ(controlsOfId("5"), std::vector<std::string>{"Esc"});
}

TEST_F(JoystickTest, LoadingOlderAndUnknownFormats) {
  Input::mapJoystickButton("7", "Esc");
  // Loading a name that was never saved still drops the present mapping and restores the default
  // sensitivity.
  Input::loadJoystickConfig("never");
  EXPECT_TRUE(Input::_joyInput.inputControlMap->empty());
  EXPECT_TRUE(Input::getJoystickButtons("Esc")->empty());
  EXPECT_EQ(Input::_joySensitivity, 0.12);

  auto v1 = platform::store::SharedObject::getLocal("_jc-v1");
  // Format 1 holds a single control name per id. The prefix is dropped on loading, so "0, 2"
  // becomes "2", and a name without a control is skipped.
  v1->data->set("_joyControlMap", runtime::makeMap({{"0, 2", "Esc"}, {"1", "no such control"}}));
  v1->data->set("_format", 1);
  Input::loadJoystickConfig("v1");
  EXPECT_EQ(controlsOfId("2"), std::vector<std::string>{"Esc"});
  EXPECT_TRUE(controlsOfId("1").empty());
  EXPECT_EQ(Input::_joySensitivity, 0);  // no dead zone stored

  auto v3 = platform::store::SharedObject::getLocal("_jc-v3");
  v3->data->set("_joyControlMap", runtime::makeMap({{"2", runtime::makeArray({"Esc"})}}));
  // The mapping of an unknown format is left out, though its sensitivity is still taken over.
  v3->data->set("_format", 3);
  v3->data->set("_joySensitivity", 0.25);
  Input::loadJoystickConfig("v3");
  EXPECT_TRUE(Input::_joyInput.inputControlMap->empty());
  EXPECT_EQ(Input::_joySensitivity, 0.25);

  auto bad = platform::store::SharedObject::getLocal("_jc-bad");
  // The format is a known one but the map is a text, which must give an empty mapping and not an
  // exception.
  bad->data->set("_joyControlMap", "not a map");
  bad->data->set("_format", 2);
  Input::loadJoystickConfig("bad");
  EXPECT_TRUE(Input::_joyInput.inputControlMap->empty());
}

}  // namespace
}  // namespace inputtest
