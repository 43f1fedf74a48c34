// A small course for the pack's player behaviours, built in code: ground with an
// edge and a gap, a slope up to a ledge of ground on the right, and one-way
// platforms where a test places them.
//
//   column:  0        9    14        24 25 26
//   row 11:  ......................../##
//   row 12:  #########.....#############
//   row 13:  #########.....#############
//   row 14:  ###########################
//
// The ground's top is at y = 192; the edge at x = 144; the slope rises from
// (384, 192) to (400, 176).
#pragma once

#include <string>

#include "support/gamekit/GameKit.h"

namespace packtest {

using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;

inline constexpr int PLAYER = 700;
inline constexpr int LEDGE = 701;
inline constexpr const char* CONTROL = "scripts.Design_692_692_PlayerControl";
inline constexpr const char* NUMBER = "scripts.Design_698_698_PlayerNumber";
inline constexpr const char* DEATH = "scripts.Design_685_685_DieOverTime";
// The one-way platforms' group: "Actors", which players touch.
inline constexpr int PLATFORMS = 3;

// The player's controls and a few values that make the steps easy to count: mass 1
// and no friction, so an impulse of 1 adds exactly 1 to the speed.
inline Values controls(Values more = {}) {
  Values v{{"Right", "P1right"},
           {"Left", "P1left"},
           {"Jump", "P1jump"},
           {"Run", "Action1"},
           {"Held Key", "Nav_Down"},
           {"Pressed Key", "P1jump"},
           {"Sensor Platform Group", Value::typed("actorgroup", PLATFORMS)}};
  v.insert(v.end(), more.begin(), more.end());
  return v;
}

struct Course {
  SceneBuilder s{1000, "Course"};

  Course() {
    s.tiles({"......................../##", "#########.....#############", "#########.....#############",
             "###########################"},
            11);
    s.actorType(LEDGE).size(48, 16).group(PLATFORMS).body("static").sensor();
  }
  // A player with Player Control (and the behaviours given after it).
  Placement player(int x, int y, Values values = {}) {
    auto& t = s.actorType(PLAYER).size(16, 16).group(0).fixedRotation().friction(0).animations(
        {"Idle_Right", "Idle_Left", "Walk_Right", "Walk_Left", "Jump_Right", "Jump_Left", "Fall_Right", "Fall_Left"});
    t.behavior(CONTROL, controls(std::move(values)), "Player Control");
    return s.place(PLAYER, x, y);
  }
  Placement ledge(int x, int y) { return s.place(LEDGE, x, y); }
};

// The animation names of the course's player, by attribute.
inline Values animationNames() {
  return {{"Idle Right", "Idle_Right"}, {"Idle Left", "Idle_Left"},  {"Walk Right", "Walk_Right"},
          {"Walk Left", "Walk_Left"},   {"Run Right", "Walk_Right"}, {"Run Left", "Walk_Left"},
          {"Jump Right", "Jump_Right"}, {"Jump Left", "Jump_Left"},  {"Fall Right", "Fall_Right"},
          {"Fall Left", "Fall_Left"}};
}

// How many steps of 0.01 a pack counter of `seconds` runs while it stays above 0.
inline int stepsAbove(double seconds) {
  int n = 0;
  for (double t = seconds - 0.01; t > 0; t -= 0.01) ++n;
  return n;
}

// The step in which a clock adding 0.01 per step first reaches `seconds`.
inline int stepsToReach(double seconds) {
  int n = 0;
  for (double t = 0; !(t >= seconds); t += 0.01) ++n;
  return n;
}

// How many of the game's log lines report saved data that was logged and skipped.
inline std::size_t savedDataWarnings(const gamekit::Game& game) {
  std::size_t n = 0;
  for (const std::string& line : game.log()) n += line.find("Saved data:") != std::string::npos;
  return n;
}

}  // namespace packtest
