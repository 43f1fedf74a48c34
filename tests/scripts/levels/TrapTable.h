// A table of traps that only move pieces: a level's layout built in the kit, one
// message fired, and where each piece stands once the last step of its move has run
// (and that it did not stand there one step earlier), with the sounds on the trap
// channel. Levels 37-65 share it; what does more (speeds, sizes, creations, the hero)
// has tests of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LevelKit.h"

namespace traptable {

// A piece placed at (x, y) that must stand at (toX, toY) after `at` steps. A piece that
// does not move gives its own place.
struct Piece {
  std::int32_t type, x, y, toX, toY;
};

struct Trap {
  std::int32_t scene;
  const char* message;
  std::vector<Piece> pieces;
  // Steps after the message until the last one-pixel step has run.
  std::int32_t at;
  std::vector<std::int32_t> sounds;
};

inline void PrintTo(const Trap& t, std::ostream* os) { *os << "scene " << t.scene << " " << t.message; }

// A row's test name: "scene_<id>_<message>" (rows of Trap, Move and Speed).
inline constexpr auto trapName = [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message;
};

// Steps the game to `step` steps after the clock was made.
struct Clock {
  gamekit::Game& game;
  std::int32_t now = 0;
  void to(std::int32_t step) {
    game.step(step - now);
    now = step;
  }
};

inline void run(const Trap& t) {
  levelkit::Level level(t.scene);
  std::vector<gamekit::Placement> placed;
  for (const Piece& p : t.pieces) placed.push_back(level.place(p.type, p.x, p.y));
  auto game = level.start();
  game->step(2);
  game->sendToScene(t.message);
  game->step(t.at - 1);
  bool allThere = true;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Piece& p = t.pieces[i];
    gamekit::Actor& a = *game->actor(placed[i]);
    allThere = allThere && a.getX() == p.toX && a.getY() == p.toY;
  }
  EXPECT_FALSE(allThere) << "every piece had arrived a step early";
  game->step();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Piece& p = t.pieces[i];
    gamekit::Actor& a = *game->actor(placed[i]);
    EXPECT_EQ(a.getX(), p.toX) << "piece " << i << " of type " << p.type;
    EXPECT_EQ(a.getY(), p.toY) << "piece " << i << " of type " << p.type;
  }
  // Nothing moves further.
  game->step(20);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    gamekit::Actor& a = *game->actor(placed[i]);
    EXPECT_EQ(a.getX(), t.pieces[i].toX);
    EXPECT_EQ(a.getY(), t.pieces[i].toY);
  }
  EXPECT_EQ(game->soundsOn(7), t.sounds);
  gamekit::expectNoErrors(*game);
}

// ---- stretches, timed moves and speeds ----

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;

struct Put {
  std::int32_t type, x, y;
};

// Builds the level with the actors placed in order and starts it; the placements
// come back in the same order.
struct Started {
  Level level;
  std::unique_ptr<Game> game;
  std::vector<Actor*> actors;
  Started(std::int32_t scene, const std::vector<Put>& puts, const std::function<void(Level&)>& setup = {})
      : level(scene) {
    std::vector<gamekit::Placement> placed;
    for (const Put& p : puts) placed.push_back(level.place(p.type, p.x, p.y));
    if (setup) setup(level);
    game = level.start();
    for (const auto& p : placed) actors.push_back(game->actor(p));
  }
};

struct Stretch {
  std::int32_t scene;
  std::vector<Put> actors;
  // Per placement: the scale reached and whether it is still drawn.
  std::vector<std::pair<double, double>> scales;
  std::vector<bool> drawn;
};
inline void PrintTo(const Stretch& r, std::ostream* os) { *os << "scene " << r.scene; }

struct At {
  std::int32_t step;
  std::size_t actor;
  std::int32_t x, y;
};
struct Move {
  std::int32_t scene;
  const char* message;
  std::vector<Put> actors;
  std::vector<std::int32_t> soundsAtOnce;
  std::vector<At> checks;  // in step order
  std::vector<std::int32_t> soundsAtEnd;
};
inline void PrintTo(const Move& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message; }

struct Speed {
  std::int32_t scene;
  const char* message;
  std::vector<Put> actors;
  std::size_t actor;
  bool horizontal;
  double speed;
};
inline void PrintTo(const Speed& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message; }

}  // namespace traptable

class LevelTrap : public ::testing::TestWithParam<traptable::Trap> {};
class LevelStretch : public ::testing::TestWithParam<traptable::Stretch> {};
class LevelMove : public ::testing::TestWithParam<traptable::Move> {};
class LevelSpeed : public ::testing::TestWithParam<traptable::Speed> {};
