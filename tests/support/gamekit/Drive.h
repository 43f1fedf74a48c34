// Drives a shipped level's hero by its controls, leg by leg: the controls of a leg are
// held (the others let go) until the leg's end holds, within a number of steps, and the
// hero must not die on the way.
//
//   auto game = gamekit::Game::shipped(183);
//   gamekit::Drive d(*game);
//   d.hold({}, 30);                                   // stand for 30 steps
//   ASSERT_TRUE(d.fired("trigger_1", {"P1right"}, 200));
//   ASSERT_TRUE(d.heroAtLeast(180, {"P1right"}, 100));
//   ASSERT_TRUE(d.completed({"P1right"}, 300));      // into the door
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "scripts/support/Ids.h"
#include "support/gamekit/GameKit.h"

namespace gamekit {

// The live actor of `type` whose rounded top-left corner is (x, y), or null.
inline Actor* at(Game& game, std::int32_t type, double x, double y) {
  for (Actor* a : game.actorsOfType(type))
    if (a->getX() == x && a->getY() == y) return a;
  return nullptr;
}

class Drive {
 public:
  // `heroType`: the actor type the controls move (the flyer of the Flappy levels is 692).
  explicit Drive(Game& game, std::int32_t heroType = scripts::HERO) : game_(game), heroType_(heroType) {}

  Actor& hero() { return game_.first(heroType_); }
  bool said(const std::string& message) const {
    const auto shouts = game_.shouts();
    return std::count(shouts.begin(), shouts.end(), message) > 0;
  }
  bool died() const { return said("game_over"); }

  // Holds `controls` until `done()` (false: not within `limit` steps, or the hero died).
  template <class Done>
  bool until(std::initializer_list<const char*> controls, Done done, std::int32_t limit) {
    press(controls);
    for (std::int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      game_.step();
      if (died()) return false;
    }
    return done();
  }
  // Holds `controls` for `steps` steps.
  bool hold(std::initializer_list<const char*> controls, std::int32_t steps) {
    until(
        controls, [] { return false; }, steps);
    return !died();
  }
  bool fired(const char* trigger, std::initializer_list<const char*> controls, std::int32_t limit) {
    return until(
        controls, [&] { return said(trigger); }, limit);
  }
  bool completed(std::initializer_list<const char*> controls, std::int32_t limit) {
    return until(
        controls, [&] { return said("level_complete"); }, limit);
  }
  bool heroAtLeast(double x, std::initializer_list<const char*> controls, std::int32_t limit) {
    return until(
        controls, [&] { return hero().getX() >= x; }, limit);
  }
  bool heroAtMost(double x, std::initializer_list<const char*> controls, std::int32_t limit) {
    return until(
        controls, [&] { return hero().getX() <= x; }, limit);
  }
  // Holds `controls` until the hero dies (false: it lives on for `limit` steps).
  bool killed(std::initializer_list<const char*> controls, std::int32_t limit) {
    press(controls);
    for (std::int32_t i = 0; i < limit && !died(); ++i) game_.step();
    return died();
  }

 private:
  void press(std::initializer_list<const char*> controls) {
    for (const std::string& c : held_)
      if (std::find_if(controls.begin(), controls.end(), [&](const char* k) { return c == k; }) == controls.end())
        game_.release(c);
    std::vector<std::string> now;
    for (const char* c : controls) {
      if (std::find(held_.begin(), held_.end(), c) == held_.end()) game_.press(c);
      now.emplace_back(c);
    }
    held_ = now;
  }
  Game& game_;
  std::int32_t heroType_;
  std::vector<std::string> held_;
};

}  // namespace gamekit
