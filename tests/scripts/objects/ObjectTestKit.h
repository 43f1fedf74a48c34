// What the tests of the level objects and the scenery share: a scene with ground and a
// player type, the world colour, and the frame images whose pixels the recolouring
// passes change.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "runtime/Dynamic.h"
#include "scripts/support/Support.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/graphics/BitmapAnimation.h"

namespace objtest {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using zorbyne::behavior::Script;
using Picture = std::shared_ptr<platform::bitmap::BitmapData>;

// The world colour of the scenes below: "Color_R" 30, "Color_G" 144, "Color_B" 200.
constexpr std::uint32_t WORLD = 0xFF1E90C8;
constexpr std::uint32_t GREY = 0xFF636363;
constexpr std::uint32_t HALF_GREY = 0x80636363;

// Ground (top at y 192) over the whole width; a player type 590 without a script of
// its own, for touching the objects.
struct ObjectScene {
  SceneBuilder s;
  explicit ObjectScene(const std::string& name = "Kit_Level", std::int32_t id = 1000) : s(id, name) {
    s.tiles({"###########################", "===========================", "==========================="}, 12);
    s.actorType(590).size(16, 16).group(0).fixedRotation();
    s.gameAttribute("Color_R", 30).gameAttribute("Color_G", 144).gameAttribute("Color_B", 200);
  }
};

// The image of one frame of the actor type's animation: the one every actor of the
// type shows.
inline Picture frameImage(Actor& a, const std::string& animation, int frame = 0) {
  return a.animationMap.at(animation)->model->frames.at(static_cast<std::size_t>(frame));
}

// Pixel (0, 0) opaque grey, (1, 0) half-transparent grey, (2, 0) opaque in the world
// colour; the rest keeps the picture's own colour.
inline void paintGrey(const Picture& p) {
  p->setPixel32(0, 0, GREY);
  p->setPixel32(1, 0, HALF_GREY);
  p->setPixel32(2, 0, WORLD);
}
inline void paintGrey(Actor& a, const std::vector<std::string>& animations) {
  for (const auto& name : animations) paintGrey(frameImage(a, name));
}

// The first pixel, where paintGrey put the grey.
inline std::uint32_t marked(Actor& a, const std::string& animation, int frame = 0) {
  return frameImage(a, animation, frame)->getPixel32(0, 0);
}

// The script of the actor's behaviour of that name, by name as other folders reach it.
inline Script& behaviorOf(Actor& a, const std::string& name) {
  Script* s = a.behaviors ? a.behaviors->getBehavior(name) : nullptr;
  if (!s) throw std::runtime_error("no behaviour " + name);
  return *s;
}

inline std::size_t count(const std::vector<std::string>& all, const std::string& what) {
  return static_cast<std::size_t>(std::count(all.begin(), all.end(), what));
}

using gamekit::expectNoErrors;

}  // namespace objtest

namespace objtest {

// One recolouring class: its actor type, and which animation images each pass turns
// and where it leaves the actor.
struct Recolouring {
  std::int32_t type;
  std::vector<std::string> animations;  // every animation of the type, the first shown at creation
  std::int32_t colourAt;                // ms after creation
  std::vector<std::string> coloured;
  std::int32_t greyAt;  // ms after "color_reset"; 0 for a class without a handler
  std::vector<std::string> greyed;
  std::string restAfterColour, restAfterGrey;
  std::string body = "static";
  std::int32_t group = 3;
  std::int32_t physicsMode = 0;
};

inline bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Creation, the colouring pass to the step, a "color_reset", the greying pass to the
// step: the marked grey pixel of each image turns only where the class's lists say,
// the half-transparent grey never, and the pixel already in the world colour turns
// grey with its image.
inline void checkRecolouring(const Recolouring& r) {
  SCOPED_TRACE("actor type " + std::to_string(r.type));
  ObjectScene scene;
  scene.s.gravity(0, 0);
  scene.s.actorType(r.type)
      .size(16, 16)
      .body(r.body)
      .group(r.group)
      .physicsMode(r.physicsMode)
      .animations(r.animations)
      .behavior("scripts.ActorEvents_" + std::to_string(r.type));
  // What some classes create.
  scene.s.actorType(865).size(4, 4).group(2).ignoreGravity().sensor();
  scene.s.actorType(873).size(4, 4).group(2).ignoreGravity().sensor();
  Placement p = scene.s.place(r.type, 100, 40);
  auto game = Game::build(scene.s);
  Actor& a = *game->actor(p);
  paintGrey(a, r.animations);
  game->run(r.colourAt - 10);
  for (const auto& name : r.animations) EXPECT_EQ(marked(a, name), GREY) << name << " before its pass";
  game->step();
  for (const auto& name : r.animations) {
    EXPECT_EQ(marked(a, name), contains(r.coloured, name) ? WORLD : GREY) << name << " after colouring";
    EXPECT_EQ(frameImage(a, name)->getPixel32(1, 0), HALF_GREY) << name;
  }
  EXPECT_EQ(a.getAnimation(), r.restAfterColour);
  a.shout("_customEvent_color_reset", nullptr);
  if (r.greyAt == 0) {
    game->step(20);
    for (const auto& name : r.coloured) EXPECT_EQ(marked(a, name), WORLD) << name << " without a reset";
  } else {
    game->run(r.greyAt - 10);
    for (const auto& name : r.coloured) EXPECT_EQ(marked(a, name), WORLD) << name << " before greying";
    game->step();
    for (const auto& name : r.animations) {
      const bool grey = contains(r.greyed, name) || !contains(r.coloured, name);
      EXPECT_EQ(marked(a, name), grey ? GREY : WORLD) << name << " after greying";
      if (contains(r.greyed, name)) EXPECT_EQ(frameImage(a, name)->getPixel32(2, 0), GREY) << name;
    }
    EXPECT_EQ(a.getAnimation(), r.restAfterGrey);
  }
  expectNoErrors(*game);
}

}  // namespace objtest

namespace scripts {

// Stand-ins for the heroes' movement behaviours, which another folder owns: only the
// flag the objects write.
class MovementStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(MovementStandIn)
  SKV_SCRIPT_ATTRIBUTE(bool, _Jumping, "Jumping", false);
};

// A stand-in for the scene manager: the flags the objects read.
class SceneManagerStandIn : public SceneBase {
  GAME_SCENE_SCRIPT(SceneManagerStandIn)
  SKV_SCRIPT_ATTRIBUTE(bool, _TransitioningScenes, "Transitioning_Scenes", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LevelComplete, "Level_Complete", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GameStarted, "Game_Started", false);
};

}  // namespace scripts

namespace objtest {

inline void registerStandIns() {
  static bool done = false;
  if (!done) runtime::Registry::global().addAll<scripts::MovementStandIn, scripts::SceneManagerStandIn>();
  done = true;
}

const char* const MOVEMENT = "Jump and Run Movement modified";

}  // namespace objtest
