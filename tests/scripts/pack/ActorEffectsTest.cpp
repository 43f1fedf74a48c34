// The pack's effects on one actor: "Color Swap" recolouring the frames it shows and
// publishing them.
#include <gtest/gtest.h>

#include "GameKit.h"
#include "TraceCapture.h"
#include "platform/bitmap/BitmapData.h"
#include "scripts/pack/effects/ColorSwap.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace {

using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using zorbyne::behavior::ScriptImages;
using Swap = scripts::Design_683_683_ColorSwap;
namespace pack = scripts::pack;

constexpr const char* SWAP = "scripts.Design_683_683_ColorSwap";
constexpr int SPRITE = 9120;
constexpr std::uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, GREEN = 0xFF00FF00, HALF_RED = 0x80FF0000;

// An 8 x 8 actor with animations "A" and "B" and the behaviour given.
struct OneActor {
  OneActor(const char* className, Values values, const char* name, std::function<void(SceneBuilder&)> more = {}) {
    SceneBuilder s;
    s.actorType(SPRITE).size(8, 8).ignoreGravity().sensor().animations({"A", "B"}).behavior(className, values, name);
    if (more) more(s);
    placed = s.place(SPRITE, 100, 100);
    game = Game::build(s);
  }
  gamekit::Actor& actor() { return *game->actor(placed); }
  Placement placed;
  std::unique_ptr<Game> game;
};

// The frame of animation A all red but for a half-transparent red pixel at (1, 0) and
// a green one at (2, 0); that of B all green.
void paintFrames(gamekit::Actor& a) {
  a.setAnimation("B");
  auto b = ScriptImages::getImageForActor(&a);
  for (int y = 0; y < b->height(); ++y)
    for (int x = 0; x < b->width(); ++x) b->setPixel32(x, y, GREEN);
  a.setAnimation("A");
  auto f = ScriptImages::getImageForActor(&a);
  for (int y = 0; y < f->height(); ++y)
    for (int x = 0; x < f->width(); ++x) f->setPixel32(x, y, RED);
  f->setPixel32(1, 0, HALF_RED);
  f->setPixel32(2, 0, GREEN);
}

Value modes() {
  return Value::map({{"Normal", "[Remove]"}, {"Blue", "255,0,0,0,0,255"}, {"Swapped", "255,0,0,0,0,255/0,255,0,255,0,0"}});
}

// ---- Color Swap ----

TEST(ColorSwap, AModeReplacesExactlyTheOpaquePixelsOfItsColours) {
  struct Case {
    const char* mode;
    std::uint32_t at0, at1, at2;  // pixels (0,0), (1,0), (2,0) of the shown picture
    bool ownDrawn;
  };
  const Case cases[] = {
      {"Blue", BLUE, HALF_RED, GREEN, false},
      // Entries in turn: red to blue, then green to red.
      {"Swapped", BLUE, HALF_RED, RED, false},
      {"Normal", 0, 0, 0, true},
      {"Missing", 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    OneActor t(SWAP, {{"Colors Map", modes()}}, "Color Swap");
    paintFrames(t.actor());
    auto& swap = t.game->script<Swap>(t.actor());
    pack::sayBlock(t.actor(), "Color Swap", "SwapColorMode", runtime::makeArray({runtime::Dynamic(c.mode)}));
    t.game->step();
    auto shown = swap._ActorImage.picture();
    EXPECT_EQ(shown->getPixel32(0, 0), c.at0) << c.mode;
    EXPECT_EQ(shown->getPixel32(1, 0), c.at1) << c.mode;
    EXPECT_EQ(shown->getPixel32(2, 0), c.at2) << c.mode;
    EXPECT_EQ(t.actor().drawsImage(), c.ownDrawn) << c.mode;
    // The published picture is the recoloured one, or the plain source.
    auto published = pack::pictureOf(t.actor().getActorValue("ColorSwappedImage"));
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->getPixel32(0, 0), c.ownDrawn ? RED : BLUE) << c.mode;
    // The frame itself is left alone.
    EXPECT_EQ(ScriptImages::getImageForActor(&t.actor())->getPixel32(0, 0), RED);
  }
}

TEST(ColorSwap, EachFrameIsRecolouredOnceAndReturningDrawsItFromTheStore) {
  OneActor t(SWAP, {{"Colors Map", modes()}, {"Current Color Mode", "Swapped"}}, "Color Swap");
  paintFrames(t.actor());
  auto& swap = t.game->script<Swap>(t.actor());
  t.game->step();
  EXPECT_EQ(swap._StoredColors->size(), 1u);
  t.actor().setAnimation("B");
  t.game->step();
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), RED);
  EXPECT_EQ(swap._StoredColors->size(), 2u);
  // A changed frame is not seen again: A comes back from the store.
  ScriptImages::getImageForActor(&t.actor())->setPixel32(0, 0, GREEN);
  t.actor().setAnimation("A");
  ScriptImages::getImageForActor(&t.actor())->setPixel32(0, 0, GREEN);
  t.game->step();
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), BLUE);
  EXPECT_EQ(swap._StoredColors->size(), 2u);
  gamekit::expectNoErrors(*t.game);
}

TEST(ColorSwap, AnUnknownModeIsReportedAndStoredAndShowsTheActorPlain) {
  OneActor t(SWAP, {{"Colors Map", modes()}, {"Current Color Mode", "Blue"}}, "Color Swap");
  paintFrames(t.actor());
  t.game->step();
  EXPECT_FALSE(t.actor().drawsImage());
  testsupport::TraceCapture trace;
  pack::sayBlock(t.actor(), "Color Swap", "SwapColorMode", runtime::makeArray({runtime::Dynamic("Gold")}));
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.lines[0], "Invalid Color Mode Key: \"Gold\" for actor " + t.actor().toString());
  auto& swap = t.game->script<Swap>(t.actor());
  EXPECT_EQ(pack::textOf(swap._CurrentColorMode), "Gold");
  t.game->step();
  EXPECT_TRUE(t.actor().drawsImage());
  // The private picture stays attached, transparent.
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), 0u);
  EXPECT_NE(swap._ActorImageInstance->parent(), nullptr);
}

TEST(ColorSwap, TheStartingModeComesFromTheGameAttributeAndHideSpriteHidesOnlyThePrivatePicture) {
  OneActor t(SWAP, {{"Colors Map", modes()}}, "Color Swap", [](SceneBuilder& s) { s.gameAttribute("ColorMode", "Blue"); });
  paintFrames(t.actor());
  auto& swap = t.game->script<Swap>(t.actor());
  EXPECT_EQ(pack::textOf(swap._CurrentColorMode), "Blue");
  t.game->step();
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), BLUE);
  EXPECT_EQ(pack::alphaOf(swap._ActorImageInstance), 1);
  pack::sayEvent(t.actor(), "Color Swap", "HideSprite");
  t.game->step();
  EXPECT_EQ(pack::alphaOf(swap._ActorImageInstance), 0);
  EXPECT_FALSE(t.actor().drawsImage());
  pack::sayEvent(t.actor(), "Color Swap", "ShowSprite");
  t.actor().alpha = 0.5;
  t.game->step();
  EXPECT_EQ(pack::alphaOf(swap._ActorImageInstance), 0.5);
}

TEST(ColorSwap, TheActorsFiltersAreCarriedOntoThePrivatePicture) {
  OneActor t(SWAP, {{"Colors Map", modes()}, {"Current Color Mode", "Blue"}}, "Color Swap");
  paintFrames(t.actor());
  auto& swap = t.game->script<Swap>(t.actor());
  t.actor().setFilter({ScriptImages::createNegativeFilter()});
  t.game->step();
  // Blue turned negative: yellow; the filter stays on the actor.
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), 0xFFFFFF00u);
  ASSERT_NE(t.actor().bitmapFilters, nullptr);
  EXPECT_EQ(t.actor().bitmapFilters->size(), 1u);
  EXPECT_EQ(swap._OldEffectsNumber, 1);
  gamekit::expectNoErrors(*t.game);
}

}  // namespace
