// Moves by position key, the idiom most levels of 168-191 use: each live actor of a
// type, in list order, is tested against each key in turn (its rounded x and y read
// afresh, compared exactly; a key without x or y takes any), and every key that holds
// glides it. Where an actor can meet two keys, both moves run.
//
//   moveKeyed(609, {{304, 112, RIGHT, 16, 100}, {352, 112, LEFT, 16, 100}});
//   moveKeyed(609, {{{}, 32, DOWN, 16, 100}});          // every one at y 32
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

struct KeyedMove {
  std::optional<double> x, y;
  Step step;
  std::int32_t count;
  double rate;
};

void moveKeyed(ActorTypeId type, std::initializer_list<KeyedMove> keys);

// Whether the actor's rounded top-left corner is (x, y).
inline bool standsAt(Actor& actor, double x, double y) { return actor.getX() == x && actor.getY() == y; }

}  // namespace scripts
