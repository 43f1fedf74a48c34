// What a gamepad does and does not do, as the README says: the pads the start-up knows
// as a PS4 or a Switch Pro pad run the one-player hero with buttons 13 and 14 and play
// the red versus player; no pad runs the hero otherwise, plays the blue versus player,
// or holds Z for the trap display and the skip; a second pad works the controls of the
// first. And a desktop has no accelerometer: its values stay 0.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/input/InputDevices.h"
#include "scripts/flow/FlowTables.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/input/Input.h"

namespace {

using gamekit::Actor;
using gamekit::Game;

constexpr std::int32_t START_UP = 61, FIRST_LEVEL = 14, HERO = 590;

// The controls a pad of the layout presses, one entry for each.
std::set<std::string> controlsOf(char layout) {
  std::set<std::string> out;
  for (const auto& b : scripts::flow::padLayout(layout)) out.insert(b.control);
  return out;
}

TEST(Gamepad, OnlyThePS4AndSwitchProLayoutsRunTheHeroAndPlayTheRedVersusPlayer) {
  for (char layout : {'A', 'B', 'C', 'D'}) {
    SCOPED_TRACE(std::string("layout ") + layout);
    const auto controls = controlsOf(layout);
    const bool red = layout == 'A' || layout == 'C';
    // The hero runs with the red versus player's controls too (A and D on the keyboard).
    for (const char* c : {"P0left", "P0right", "P0jump"}) EXPECT_EQ(controls.count(c), red ? 1u : 0u) << c;
    // The hero's own and the blue versus player's controls, and Z.
    for (const char* c : {"P1left", "P1right", "P1jump", "Action1"}) EXPECT_EQ(controls.count(c), 0u) << c;
  }
  EXPECT_EQ(scripts::flow::padLayoutFor("PS4 Controller"), 'A');
  EXPECT_EQ(scripts::flow::padLayoutFor("Nintendo Switch Pro Controller"), 'C');
  EXPECT_EQ(scripts::flow::padLayoutFor("Microsoft Xbox Wireless Controller"), 'D');
}

void padEvent(platform::JoystickEvent e) {
  platform::InputDevices::inject(e);
  platform::InputDevices::pump();
}

void connect(int id, const char* name) {
  platform::JoystickEvent c(platform::JoystickEvent::Kind::Connect);
  c.id = id;
  c.name = name;
  c.numButtons = 16;
  c.numAxes = 2;
  c.numHats = 1;
  padEvent(c);
}

void button(int id, int index, bool down) {
  platform::JoystickEvent e(down ? platform::JoystickEvent::Kind::ButtonDown : platform::JoystickEvent::Kind::ButtonUp);
  e.id = id;
  e.index = index;
  padEvent(e);
}

// How far the hero of the first level runs in a second with button 14 held on the pad
// `pressed`, the start-up having seen the pads of these names.
double runWithButton14(const std::vector<const char*>& pads, int pressed) {
  auto game = Game::shipped(START_UP);
  for (std::size_t i = 0; i < pads.size(); ++i) connect(static_cast<int>(i), pads[i]);
  game->step(30);
  // To the first level, whichever way the start-up was going (a switch asked for while a
  // transition runs is not made).
  for (int i = 0; i < 400 && game->sceneID() != FIRST_LEVEL; ++i) {
    if (!zorbyne::behavior::Script::isTransitioning()) game->engine().switchScene(FIRST_LEVEL);
    game->step();
  }
  EXPECT_EQ(game->sceneID(), FIRST_LEVEL);
  game->run(1500);
  if (game->actorsOfType(HERO).empty()) {
    ADD_FAILURE() << "no hero";
    return 0;
  }
  const double from = game->first(HERO).getX();
  button(pressed, 14, true);
  game->run(1000);
  button(pressed, 14, false);
  const double to = game->first(HERO).getX();
  // Nothing a pad or anything else did moved the accelerometer.
  EXPECT_EQ(zorbyne::Input::accelX, 0);
  EXPECT_EQ(zorbyne::Input::accelY, 0);
  EXPECT_EQ(zorbyne::Input::accelZ, 0);
  gamekit::expectNoErrors(*game);
  return to - from;
}

TEST(Gamepad, APS4OrSwitchProPadRunsTheHeroWithButton14AndNoOtherPadDoes) {
  // About 120 px in the second at the hero's running speed, from a standing start.
  for (const char* pad : {"PS4 Controller", "Nintendo Switch Pro Controller"})
    EXPECT_GT(runWithButton14({pad}, 0), 80) << pad;
  for (const char* pad : {"Microsoft Xbox Wireless Controller", "DualSense Wireless Controller", "Any Pad"})
    EXPECT_NEAR(runWithButton14({pad}, 0), 0, 1) << pad;
}

// The bindings name a button, not a pad: the second pad's button 14 runs the hero as
// the first's does.
TEST(Gamepad, ASecondPadWorksTheControlsOfTheFirst) {
  EXPECT_GT(runWithButton14({"PS4 Controller", "PS4 Controller"}, 1), 80);
}

}  // namespace
