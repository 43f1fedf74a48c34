// The heroes' effect actors: the pieces that seek a hero, the pieces that break apart
// and gather, and the two figures recoloured in the world colour.
#include <cmath>

#include "HeroFixtures.h"
#include "scripts/heroes/HeroEffects.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/utils/motion/Easing.h"

namespace {

using namespace herotest;
using scripts::ActorEvents_562;
using scripts::BreakApartPiece;
using scripts::HeroSeekingPiece;
using zorbyne::behavior::Script;
using zorbyne::behavior::ScriptImages;

// Where an exponential ease-in from `from` to `to` stands after `ms` of `duration`.
double expoIn(double from, double to, double ms, double duration) {
  return from + (to - from) * zorbyne::utils::motion::Easing::expoIn->apply(ms / duration);
}

// Heroes of the types given (no scripts), standing still without gravity, and the
// three piece types.
struct PieceScene {
  SceneBuilder s{1000, "Pits_1"};
  explicit PieceScene(std::vector<std::pair<std::int32_t, std::pair<int, int>>> heroes) {
    for (auto& [type, at] : heroes) {
      s.actorType(type).size(16, 16).group(0).ignoreGravity();
      s.place(type, at.first, at.second);
    }
    // Every hero type the pieces look up exists; only those given are placed.
    for (std::int32_t type : {590, 692, 800, 802}) s.actorType(type).size(16, 16).group(0).ignoreGravity();
    for (std::int32_t type : {714, 812, 814})
      s.actorType(type)
          .size(8, 8)
          .group(2)
          .ignoreGravity()
          .animations({"0", "1", "2", "3"})
          .behavior("scripts.ActorEvents_" + std::to_string(type));
  }
};

Actor& makePiece(std::int32_t type, double x, double y) {
  return *Script::createRecycledActor(Script::getActorType(type), x, y, Script::FRONT);
}

struct Seek {
  const char* assignment;
  std::int32_t pieceType;
  bool moves;
  double targetX, targetY;  // the chosen hero's centre
};

TEST(HeroSeekingPieces, FlyToTheAssignedHeroAndVanishAfter300ms) {
  // Heroes 590 at (200, 60), 692 at (300, 60), 800 at (100, 160); no 802.
  const Seek rows[] = {
      {"", 714, true, 308, 68},        {"Hero_P1", 812, true, 108, 168}, {"Hero_P2", 814, false, 0, 0},
      {"hero_p1", 812, true, 308, 68}, {"Hero_P1 ", 714, true, 308, 68}, {"anything", 814, true, 308, 68},
  };
  for (const Seek& r : rows) {
    PieceScene scene({{590, {200, 60}}, {692, {300, 60}}, {800, {100, 160}}});
    auto game = Game::build(scene.s);
    Actor& piece = makePiece(r.pieceType, 20, 20);
    auto& p = game->script<HeroSeekingPiece>(piece);
    EXPECT_EQ(p._xPos, 20);
    // Written by the creator right after making it, before the piece looks.
    p._HeroAssignment = r.assignment;
    // Pushed aside, it is put back where its attributes say.
    piece.setXVelocity(50);
    game->step();
    EXPECT_EQ(piece.getX(false), 20) << r.assignment;
    game->step(15);
    const std::string what = std::string("\"") + r.assignment + "\"";
    if (!r.moves) {
      EXPECT_EQ(piece.getX(false), 20) << what;
      EXPECT_EQ(piece.getY(false), 20) << what;
    } else {
      // 150 ms into the 300 ms ease toward the centre with its jitter.
      const double t = 150;
      EXPECT_NEAR(p._xPos, expoIn(20, r.targetX, t, 300), std::fabs(expoIn(0, 3, t, 300)) + 1e-9) << what;
      EXPECT_NEAR(p._yPos, expoIn(20, r.targetY, t, 300), std::fabs(expoIn(0, 5, t, 300)) + 1e-9) << what;
      EXPECT_NEAR(piece.getX(false), p._xPos, 1e-9) << what;
    }
    // The 300 ms count ends in the 30th step's task phase.
    game->step(13);
    EXPECT_TRUE(piece.isAlive()) << what;
    game->step();
    EXPECT_FALSE(piece.isAlive()) << what;
    expectNoErrors(*game);
  }
}

TEST(HeroSeekingPieces, ADisabledPieceIsNotHeldButStillFliesAndVanishes) {
  PieceScene scene({{590, {200, 60}}});
  auto game = Game::build(scene.s);
  Actor& piece = makePiece(714, 20, 20);
  piece.disableBehavior("ActorEvents_714");
  piece.setXVelocity(10);
  game->step(20);
  EXPECT_NEAR(piece.getX(false), 20 + 20 * 1.0, 1e-6);
  EXPECT_GT(game->script<HeroSeekingPiece>(piece)._xPos, 20);
  game->step(10);
  EXPECT_FALSE(piece.isAlive());
}

// ---- break-apart pieces ----

struct BreakScene {
  SceneBuilder s{1000, "Pits_1"};
  BreakScene() {
    s.actorType(590).size(16, 16).group(0).ignoreGravity();
    s.actorType(692).size(16, 16).group(0).ignoreGravity();
    s.actorType(598).size(16, 24).body("static").sensor().group(4);
    for (std::int32_t type : {716, 739})
      s.actorType(type)
          .size(4, 4)
          .group(2)
          .ignoreGravity()
          .sensor()
          .animations({"0", "1", "2", "3"})
          .behavior("scripts.ActorEvents_" + std::to_string(type));
  }
};

struct Gathering {
  std::int32_t type;
  double damping;
  std::int32_t tweenMs, fadeMs, vanishMs;
  double targetX, targetY, jitterX, jitterY;
};

TEST(BreakApartPieces, SpreadSlowingThenGatherOnTheirTargetAndVanish) {
  const Gathering rows[] = {{716, 0.95, 500, 0, 750, 308, 68, 3, 5},  // the 692 hero, found after 590
                            {739, 0.9, 250, 300, 500, 48, 172, 0, 0}};
  for (const Gathering& r : rows) {
    BreakScene scene;
    scene.s.place(590, 200, 60);
    scene.s.place(692, 300, 60);
    scene.s.place(598, 40, 160);
    auto game = Game::build(scene.s);
    Actor& piece = makePiece(r.type, 150, 120);
    auto& p = game->script<BreakApartPiece>(piece);
    EXPECT_TRUE(p._SpreadingPart);
    EXPECT_NEAR(std::hypot(piece.getXVelocity(), piece.getYVelocity()), 25, 1e-9);
    const std::string animation = piece.getAnimation();
    EXPECT_TRUE(animation == "0" || animation == "1" || animation == "2" || animation == "3");
    const double vx = piece.getXVelocity();
    game->step();
    EXPECT_NEAR(piece.getXVelocity(), vx * r.damping, 1e-9) << r.type;
    game->step(24);
    EXPECT_FALSE(p._SpreadingPart) << r.type;
    const double x0 = p._xPos, y0 = p._yPos;
    const int steps = r.tweenMs / 20;
    const double t = steps * 10;
    game->step(steps);
    EXPECT_NEAR(p._xPos, expoIn(x0, r.targetX, t, r.tweenMs), expoIn(0, r.jitterX, t, r.tweenMs) + 1e-6) << r.type;
    EXPECT_NEAR(p._yPos, expoIn(y0, r.targetY, t, r.tweenMs), expoIn(0, r.jitterY, t, r.tweenMs) + 1e-6) << r.type;
    EXPECT_NEAR(piece.getX(false), p._xPos, 1e-9);
    // The door's pieces are fading by now (from 300 ms over 250 ms).
    if (r.fadeMs) {
      EXPECT_LT(piece.alpha, 1) << r.type;
      EXPECT_GT(piece.alpha, 0) << r.type;
    } else {
      EXPECT_EQ(piece.alpha, 1) << r.type;
    }
    game->step(r.vanishMs / 10 - 1 - game->steps());
    EXPECT_TRUE(piece.isAlive()) << r.type;
    game->step();
    EXPECT_FALSE(piece.isAlive()) << r.type;
    expectNoErrors(*game);
  }
}

TEST(BreakApartPieces, WithoutATargetAPieceStaysWhereItFlewTo) {
  BreakScene scene;
  auto game = Game::build(scene.s);
  Actor& piece = makePiece(716, 150, 120);
  game->step(26);
  const double x = piece.getX(false), y = piece.getY(false);
  game->step(20);
  EXPECT_EQ(piece.getX(false), x);
  EXPECT_EQ(piece.getY(false), y);
}

// ---- recoloured figures ----

constexpr std::uint32_t GREY = 0xFF636363;
constexpr std::uint32_t WORLD = 0xFFC81E28;  // (200, 30, 40)

void setWorldColour() {
  Script::setGameAttribute("Color_R", 200.9);
  Script::setGameAttribute("Color_G", 30.2);
  Script::setGameAttribute("Color_B", 40.7);
}

TEST(HeroLinkedFigure, TintsBothLooksAndShowsBWhileATileBelowTheHero) {
  SceneBuilder s(1000, "Pits_1");
  for (std::int32_t type : {590, 800, 802}) s.actorType(type).size(16, 16).group(0).ignoreGravity();
  s.actorType(562).size(4, 4).group(3).body("static").animations({"A", "B", "C"}).behavior("scripts.ActorEvents_562");
  auto hero = s.place(590, 100, 100);
  auto figure = s.place(562, 160, 116);
  auto game = Game::build(s);
  setWorldColour();
  Actor& f = *game->actor(figure);
  auto& script = game->script<ActorEvents_562>(f);
  EXPECT_EQ(script._Hero.get(), game->actor(hero));
  EXPECT_EQ(script._Hero2.get(), nullptr);
  // The art: grey with one half-transparent grey pixel in each look.
  std::shared_ptr<platform::bitmap::BitmapData> looks[2];
  for (int i = 0; i < 2; ++i) {
    f.setAnimation(i ? "B" : "A");
    looks[i] = ScriptImages::getImageForActor(&f);
    ScriptImages::fillImage(looks[i], 0x636363);
    looks[i]->setPixel32(0, 0, 0x80636363);
  }
  f.setAnimation("A");
  game->step();
  for (const auto& look : looks) {
    EXPECT_EQ(look->getPixel32(2, 2), WORLD);
    EXPECT_EQ(look->getPixel32(0, 0), 0x80636363u);
  }
  // The figure's top 16 below the hero's: exactly one tile lower shows "B".
  EXPECT_EQ(f.getAnimation(), "B");
  game->actor(hero)->setY(101);
  game->step();
  EXPECT_EQ(f.getAnimation(), "A");
  // A third look is left alone.
  f.setAnimation("C");
  game->actor(hero)->setY(60);
  game->step();
  EXPECT_EQ(f.getAnimation(), "C");
  expectNoErrors(*game);
}

TEST(HeroLinkedFigure, AColourResetTintsAgain100msLater) {
  SceneBuilder s(1000, "Pits_1");
  s.actorType(562).size(4, 4).group(3).body("static").animations({"A", "B"}).behavior("scripts.ActorEvents_562");
  auto figure = s.place(562, 160, 116);
  auto game = Game::build(s);
  Actor& f = *game->actor(figure);
  game->step(2);
  // Without a hero the look never switches; missing colours give black.
  ScriptImages::fillImage(ScriptImages::getImageForActor(&f), 0x636363);
  f.shout("_customEvent_color_reset", nullptr);
  game->step(9);
  EXPECT_EQ(ScriptImages::getImageForActor(&f)->getPixel32(1, 1), GREY);
  game->step();
  EXPECT_EQ(ScriptImages::getImageForActor(&f)->getPixel32(1, 1), 0xFF000000u);
  EXPECT_EQ(f.getAnimation(), "A");
}

// The running figure's eleven pictures, on the shipped content where its animations
// have their frames.
std::vector<std::shared_ptr<platform::bitmap::BitmapData>> figurePictures(Actor& figure) {
  std::vector<std::shared_ptr<platform::bitmap::BitmapData>> out;
  for (const char* animation : {"Stand_Left", "Stand_Right", "Run_Left", "Run_Right"}) {
    figure.setAnimation(animation);
    const int frames = figure.getNumFrames();
    for (int k = 0; k < frames; ++k) {
      figure.setCurrentFrame(k);
      out.push_back(ScriptImages::getImageForActor(&figure));
    }
  }
  return out;
}

std::size_t pixelsOf(const std::shared_ptr<platform::bitmap::BitmapData>& picture, std::uint32_t colour) {
  std::size_t n = 0;
  for (std::int32_t y = 0; y < picture->height(); ++y)
    for (std::int32_t x = 0; x < picture->width(); ++x) n += picture->getPixel32(x, y) == colour;
  return n;
}

TEST(RunningFigure, RunsLeftInTheWorldColourAndTurnsGreyOnAReset) {
  auto game = Game::shipped(14);
  setWorldColour();
  Actor& figure = makePiece(1127, 300, 100);
  EXPECT_EQ(figure.getXVelocity(), -5);
  EXPECT_TRUE(figure.alwaysSimulates());
  game->step(9);
  EXPECT_GT(pixelsOf(ScriptImages::getImageForActor(&figure), GREY), 0u);
  game->step();
  EXPECT_EQ(figure.getAnimation(), "Run_Left");
  const std::size_t frame = figure.getCurrentFrame();
  auto pictures = figurePictures(figure);
  ASSERT_EQ(pictures.size(), 10u);  // one frame each for standing, four each for running
  for (const auto& p : pictures) {
    EXPECT_EQ(pixelsOf(p, GREY), 0u);
    EXPECT_GT(pixelsOf(p, WORLD), 0u);
  }
  figure.setAnimation("Run_Left");
  figure.setCurrentFrame(static_cast<std::int32_t>(frame));
  figure.shout("_customEvent_color_reset", nullptr);
  game->step();
  for (const auto& p : figurePictures(figure)) {
    EXPECT_EQ(pixelsOf(p, WORLD), 0u);
    EXPECT_GT(pixelsOf(p, GREY), 0u);
  }
  EXPECT_LT(figure.getXVelocity(), 0);
  gamekit::expectNoErrors(*game);
}

}  // namespace
