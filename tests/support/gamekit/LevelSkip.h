// The skip a player makes in a level (Z held, Enter pressed), and the scene a game
// switches to next, for the tests of the game test kit.
#pragma once

#include <cstdint>

#include "support/gamekit/GameKit.h"

namespace testsupport {

// "Action1" (Z) held, "enter" pressed in the next step, both let go.
inline void pressSkipKeys(gamekit::Game& g) {
  g.press("Action1");
  g.step();
  g.press("enter");
  g.step();
  g.release("enter");
  g.release("Action1");
}

// The scene the game switches to within `ms`, once its fade-in is over; 0 for none.
inline std::int32_t nextSwitch(gamekit::Game& g, std::int32_t ms) {
  const std::size_t before = g.switches().size();
  for (std::int32_t t = 0; t < ms && g.switches().size() == before; t += 10) g.step();
  if (g.switches().size() == before) return 0;
  g.run(600);
  return g.switches().back().scene;
}

}  // namespace testsupport
