// "Tint Screen" and its mask sources, "Light Source", and the day clock's tint: the
// fades counted in steps, the layers made, refreshed, moved and removed, the mask
// arithmetic on the layer pictures, and the light's rectangle as it fades in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Convert.h"
#include "scripts/pack/effects/LightSource.h"
#include "scripts/pack/effects/TintScreen.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/scene/Layer.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using platform::display::BlendMode;
using runtime::Dynamic;
using Tint = scripts::Design_682_682_TintScreen;
using Light = scripts::Design_661_661_LightSource;
namespace pack = scripts::pack;

constexpr const char* TINT = "scripts.Design_682_682_TintScreen";
constexpr const char* LIGHT = "scripts.Design_661_661_LightSource";
constexpr int HALF_TILE = 8;  // the kit's tiles are 16 pixels

// A scene with "Tint Screen" of these attributes (no layers at start unless given).
SceneBuilder tintScene(Values values = {}) {
  SceneBuilder s;
  // Without this entry the script would make its own default layer, as the first test below shows,
  // and the indexes and list sizes the other tests check would be off by that layer.
  if (std::none_of(values.begin(), values.end(), [](const auto& v) { return v.first == "Tint Layers"; }))
    values.push_back({"Tint Layers", Value::list({})});
  s.behavior(TINT, values, "Tint Screen");
  return s;
}

runtime::ArrayRef args(std::vector<Dynamic> values) { return runtime::makeArray(std::move(values)); }

// Sends the block by name, so the arguments count by position: opacity is in percent, layer is
// "Screen" or a scene layer's number as text, and fade is in seconds of 100 steps, with 0 meaning
// at once.
void tintFull(std::int32_t colour, double opacity, const char* blend, const char* layer, double index, double fade) {
  pack::saySceneBlock(
      "Tint Screen", "TintFullScreen",
      args({Dynamic(colour), Dynamic(opacity), Dynamic(blend), Dynamic(layer), Dynamic(index), Dynamic(fade)}));
}

// The index is a text because "-" stands for every layer; any other text is used as the key of the
// removal's fade entry.
void removeTint(double fade, const char* index) {
  pack::saySceneBlock("Tint Screen", "RemoveTint", args({Dynamic(fade), Dynamic(index)}));
}

// Gives null for a place whose layer was removed or never made, so the tests check a removal by
// comparing with nullptr.
pack::Instance layerOf(const Tint& t, std::size_t i) {
  return pack::instanceOf(pack::elementAt(t._ImageInstancesList, i));
}
std::shared_ptr<platform::bitmap::BitmapData> canvasOf(const Tint& t, std::size_t i) {
  return pack::pictureOf(pack::elementAt(t._CanvasesList, i));
}
// Pixels are 32-bit ARGB, so the alpha is the top byte.
std::uint32_t alphaAt(const platform::bitmap::BitmapData& p, int x, int y) { return p.getPixel32(x, y) >> 24; }

// A picture under assets/data/, for masks of known pixels.
void addDataImage(const std::string& name, const platform::bitmap::BitmapData& picture) {
  // Goes through PNG so that the picture is read back the way a real asset is. It must be added
  // before the frame that draws the mask naming it.
  platform::Assets::getLibrary("default")->addFile("assets/data/" + name, platform::bitmap::encodePNG(picture));
}

// ---- Tint Screen ----

TEST(TintScreen, TheDefaultLayerFadesInToHalfOverThreeSecondsCountedInSteps) {
  // Builds its scene without tintScene, which would empty the layer list and so take away the
  // default layer this test is about.
  auto game = Game::build([] {
    SceneBuilder s;
    s.behavior(TINT, {}, "Tint Screen");
    return s;
  }());
  auto& t = game->sceneScript<Tint>();
  // 50 / 300 added per step; 300 additions stay just below 50.
  int steps = 0;
  // Repeats the fade's own additions in percent to find the number of steps. The rounding of 50 /
  // 300 makes it 301 instead of 300, so a fixed 300 would end the checks below one step early.
  for (double p = 0; !(p >= 50); p += (50.0 - 0) / (3 * 100)) ++steps;
  EXPECT_EQ(steps, 301);
  pack::Instance layer = layerOf(t, 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->blendMode, BlendMode::MULTIPLY);
  EXPECT_EQ(layer->parent(), game->engine().getLayerById(0));
  auto canvas = canvasOf(t, 0);
  // The picture reaches half a tile past the screen on every side, and its place of -8 centres
  // that margin. Every mask position below is therefore shifted by HALF_TILE.
  EXPECT_EQ(canvas->width(), scripts::Script::getScreenWidth() + 2 * HALF_TILE);
  EXPECT_EQ(canvas->height(), scripts::Script::getScreenHeight() + 2 * HALF_TILE);
  EXPECT_EQ(canvas->getPixel32(5, 5), 0xFF000000u);
  EXPECT_EQ(layer->get_imgX(), -HALF_TILE);
  game->step(steps - 1);
  EXPECT_LT(layer->alpha, 0.5);
  EXPECT_TRUE(pack::hasKey(t._TintIndexSettings, "0"));
  game->step();
  // The last step sets the target opacity itself, so an exact comparison holds in spite of the
  // rounded additions. The same step drops the layer's fade entry.
  EXPECT_EQ(layer->alpha, 0.5);
  EXPECT_FALSE(pack::hasKey(t._TintIndexSettings, "0"));
  gamekit::expectNoErrors(*game);
}

TEST(TintScreen, TintFullScreenMakesChangesAndFadesLayers) {
  struct Case {
    const char* what;
    // These functions take no game: the block calls reach the scene that is running, so they may
    // only be called once the case's own game has been built.
    std::function<void()> before;  // layers made first, a frame run after
    std::function<void()> call;
    int steps;  // then run
    std::function<void(const Tint&)> expect;
  };
  const Case cases[] = {
      {"a new index with fade time 0 shows at once", [] {}, [] { tintFull(0x102030, 40, "Screen", "Screen", 1, 0); }, 0,
       [](const Tint& t) {
         // Asking for index 1 with no layers yet makes two places, since an index is a position in
         // the lists. Place 0 stays null.
         EXPECT_EQ(pack::sizeOf(t._ImageInstancesList), 2u);
         EXPECT_TRUE(pack::elementAt(t._ScreenColors, 0).isNull());
         EXPECT_EQ(layerOf(t, 1)->alpha, 0.4);
         EXPECT_EQ(layerOf(t, 1)->blendMode, BlendMode::SCREEN);
         EXPECT_EQ(layerOf(t, 1)->parent(), zorbyne::Engine::engine->hudLayer.get());
         EXPECT_EQ(canvasOf(t, 1)->getPixel32(0, 0), 0xFF102030u);
       }},
      {"an existing index changes its opacity at once and its colour in the next frame",
       [] { tintFull(0x000000, 50, "Multiply", "0", 0, 0); }, [] { tintFull(0xFF0000, 20, "Add", "1", 0, 0); }, 0,
       [](const Tint& t) {
         // Opacity and blend mode belong to the layer object and change with the call, while the
         // colour lies in the canvas pixels, which are still black until a frame repaints them.
         EXPECT_EQ(layerOf(t, 0)->alpha, 0.2);
         EXPECT_EQ(layerOf(t, 0)->blendMode, BlendMode::ADD);
         EXPECT_EQ(canvasOf(t, 0)->getPixel32(0, 0), 0xFF000000u);
         // The layer keeps its place: the layer argument is not used.
         EXPECT_EQ(layerOf(t, 0)->parent(), zorbyne::Engine::engine->getLayerById(0));
       }},
      {"... and the colour comes with the next frame", [] { tintFull(0x000000, 50, "Multiply", "0", 0, 0); },
       [] { tintFull(0xFF0000, 20, "Add", "1", 0, 0); }, 1,
       [](const Tint& t) { EXPECT_EQ(canvasOf(t, 0)->getPixel32(0, 0), 0xFFFF0000u); }},
      {"a fade to 0 of a visible layer removes it when it ends (1 a step for 50 steps)",
       [] { tintFull(0x000000, 50, "Multiply", "0", 0, 0); }, [] { tintFull(0x000000, 0, "Multiply", "0", 0, 0.5); },
       49, [](const Tint& t) { EXPECT_NEAR(layerOf(t, 0)->alpha, 0.01, 1e-12); }},
      {"... gone in the 50th", [] { tintFull(0x000000, 50, "Multiply", "0", 0, 0); },
       [] { tintFull(0x000000, 0, "Multiply", "0", 0, 0.5); }, 50,
       [](const Tint& t) {
         // A single removal leaves a null in its place instead of shortening the lists, so the
         // layers behind it keep their indexes.
         EXPECT_EQ(layerOf(t, 0), nullptr);
         EXPECT_TRUE(pack::elementAt(t._ScreenColors, 0).isNull());
         EXPECT_TRUE(t._TintIndexSettings->empty());
       }},
      {"a new layer faded to 0 ends in its first frame", [] {}, [] { tintFull(0x000000, 0, "Multiply", "0", 3, 2); }, 1,
       [](const Tint& t) { EXPECT_EQ(layerOf(t, 3), nullptr); }},
      {"an opacity above 100 shows the layer opaque and its fade never ends", [] {},
       [] { tintFull(0x000000, 150, "Normal", "Screen", 0, 1); }, 300,
       [](const Tint& t) {
         // 300 steps are three times the fade time of one second, far past the step at which the
         // alpha reached 1, and the fade entry is still there.
         EXPECT_EQ(layerOf(t, 0)->alpha, 1);
         EXPECT_TRUE(pack::hasKey(t._TintIndexSettings, "0"));
       }},
  };
  for (const Case& c : cases) {
    auto game = Game::build(tintScene());
    c.before();
    // Runs before the call so that layers made by the case's first function have been painted;
    // otherwise the check for the old colour would have nothing to see.
    game->step();
    c.call();
    game->step(c.steps);
    c.expect(game->sceneScript<Tint>());
    gamekit::expectNoErrors(*game, c.what);
  }
}

TEST(TintScreen, RemovingEveryLayerThenTintingIndexTwoLeavesTwoEmptyPlaces) {
  // A layer text holds three colour numbers, the opacity in percent, the layer, the blend mode and
  // the fade time in seconds. Both layers here have fade time 0 and are there in full at once.
  auto game =
      Game::build(tintScene({{"Tint Layers", Value::list({"0,0,0,50,0,Multiply,0", "9,9,9,50,Screen,Add,0"})}}));
  auto& t = game->sceneScript<Tint>();
  // Keeps the layer object alive past its removal, so that its parent can still be asked for
  // below.
  pack::Instance first = layerOf(t, 0);
  removeTint(0, "-");
  EXPECT_FALSE(t._Activate);
  // Removing all layers empties the lists themselves, unlike the removal of one index, and
  // switches the script off until the next tint.
  EXPECT_EQ(pack::sizeOf(t._ImageInstancesList), 0u);
  EXPECT_EQ(first->parent(), nullptr);
  tintFull(0x00FF00, 30, "Normal", "Screen", 2, 0);
  EXPECT_TRUE(t._Activate);
  // The lists were empty, so index 2 fills places 0 and 1 with nulls first. The frames that follow
  // must pass over those nulls without an error.
  ASSERT_EQ(pack::sizeOf(t._ScreenColors), 3u);
  EXPECT_TRUE(pack::elementAt(t._ScreenColors, 0).isNull());
  EXPECT_TRUE(pack::elementAt(t._CanvasesList, 1).isNull());
  game->step(5);
  EXPECT_EQ(layerOf(t, 2)->alpha, 0.3);
  gamekit::expectNoErrors(*game);
}

TEST(TintScreen, ARemovalUnderAnIndexTextNoFrameReadsLeavesTheLayer) {
  auto game = Game::build(tintScene());
  auto& t = game->sceneScript<Tint>();
  tintFull(0, 50, "Multiply", "0", 2, 0);
  removeTint(0.5, "2.0");
  // The entry is stored under the text as given. Frames look a layer up by its whole number, here
  // "2", so they never come upon "2.0".
  EXPECT_TRUE(pack::hasKey(t._TintIndexSettings, "2.0"));
  game->step(100);
  // 100 steps are twice the half second asked for, so the fade would have ended had a frame read
  // it.
  EXPECT_EQ(layerOf(t, 2)->alpha, 0.5);
  // Every layer at once, over half a second.
  removeTint(0.5, "-");
  // 50 steps are exactly the half second. Places 0 and 1 are empty here, and removing everything
  // has to skip them.
  game->step(50);
  EXPECT_EQ(layerOf(t, 2), nullptr);
}

TEST(TintScreen, WhileThePauseLastsOnlyUnpausableIndexesGoOn) {
  auto game =
      Game::build(tintScene({{"Tint Layers", Value::list({"0,0,0,50,0,Multiply,1", "255,0,0,50,Screen,Normal,1"})},
                             {"Unpausable Tint Indexes", "1"}}));
  auto& t = game->sceneScript<Tint>();
  game->step(10);
  const double frozen = layerOf(t, 0)->alpha;
  game->engine().pause();
  // The pause holds back only layer 0. Layer 1 is listed as unpausable and gets 30 of its 100
  // steps by the end, hence 0.3 * 0.5.
  game->step(20);
  EXPECT_EQ(layerOf(t, 0)->alpha, frozen);
  EXPECT_NEAR(layerOf(t, 1)->alpha, 0.3 * 0.5, 1e-12);
  game->engine().unpause();
  game->step(70);
  // Layer 1 has now had 10 + 20 + 70 = 100 steps. Its step of 50 / 100 is exact in binary, so the
  // fade ends on the 100th step without the extra one the default layer needs. Layer 0 missed 20
  // steps and stands at 80 % of 0.5.
  EXPECT_EQ(layerOf(t, 1)->alpha, 0.5);
  EXPECT_NEAR(layerOf(t, 0)->alpha, 0.4, 1e-12);
}

TEST(TintScreen, ANegativeOrHugeTintIndexIsRefused) {
  auto game = Game::build(tintScene());
  auto& t = game->sceneScript<Tint>();
  // A large index would fill the lists with that many empty places, which is why there is an upper
  // bound as well as a lower one. NaN fails ordinary range comparisons and needs its own case.
  for (double index : {-1.0, 1e7, std::nan("")}) tintFull(0, 50, "Normal", "Screen", index, 0);
  EXPECT_EQ(pack::sizeOf(t._ImageInstancesList), 0u);
  std::size_t refused = 0;
  // A refusal shows up as a line in the log and not as an error, so the lines are counted here and
  // the error check at the end still holds.
  for (const std::string& line : game->log())
    refused += line.find("refused for Tint Screen's tint index") != std::string::npos;
  EXPECT_EQ(refused, 3u);
  gamekit::expectNoErrors(*game);
}

TEST(TintScreen, SceneLayerTintsFollowTheCameraAndScreenTintsStay) {
  SceneBuilder s = tintScene({{"Tint Layers", Value::list({"0,0,0,50,0,Multiply,0", "0,0,0,50,Screen,Multiply,0"})}});
  // The scene has to be larger than the screen, or the camera could not move.
  s.size(864, 240);
  auto game = Game::build(s);
  auto& t = game->sceneScript<Tint>();
  game->step();
  EXPECT_EQ(layerOf(t, 1)->get_imgX(), -HALF_TILE);
  game->engine().moveCamera(600, 120);
  game->step();
  const double left = scripts::Script::getScreenX();
  // Had the camera stayed at 0, both layers would be at -8 and the next two checks could not tell
  // them apart.
  ASSERT_GT(left, 0);
  EXPECT_EQ(layerOf(t, 0)->get_imgX(), left - HALF_TILE);
  EXPECT_EQ(layerOf(t, 1)->get_imgX(), -HALF_TILE);
  // The camera position is remembered rounded to whole pixels, with halves going up.
  EXPECT_EQ(t._OldCameraX, std::floor(left + 0.5));
}

// ---- mask sources ----

void createMask(const char* id, const char* type, const char* image, double x, double y, double w, double h,
                const char* index, const char* blend) {
  // For "File" the image is a name under assets/data/, for "Actor" the name of an actor type. The
  // index picks one tint as text, or every tint with "-". x and y are given without the half-tile
  // margin.
  pack::saySceneBlock("Tint Screen", "CreateMaskSource",
                      args({Dynamic(id), Dynamic(type), Dynamic(image), Dynamic(x), Dynamic(y), Dynamic(w), Dynamic(h),
                            Dynamic(index), Dynamic(blend)}));
}

TEST(TintMasks, AClearMaskLowersTheTintsAlphaByTheMasksAlpha) {
  auto game = Game::build(tintScene({{"Tint Layers", Value::list({"0,0,80,100,Screen,Multiply,0"})}}));
  const int mask[] = {255, 192, 128, 64, 1, 0};
  platform::bitmap::BitmapData strip(6, 1, true, 0);
  // One white pixel for each alpha. The mask is created at the strip's own size of 6 by 1, so no
  // scaling mixes neighbouring values.
  for (int i = 0; i < 6; ++i) strip.setPixel32(i, 0, (std::uint32_t(mask[i]) << 24) | 0xFFFFFF);
  addDataImage("strip.png", strip);
  createMask("m", "File", "strip.png", 20, 10, 6, 1, "-", "Clear");
  game->step();
  auto& t = game->sceneScript<Tint>();
  auto canvas = canvasOf(t, 0);
  // In layer-picture pixels the mask's corner is half a tile beyond its scene place.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(alphaAt(*canvas, 20 + HALF_TILE + i, 10 + HALF_TILE), std::uint32_t((256 - mask[i]) * 255 / 256))
        << "mask alpha " << mask[i];
  // The pixel to the left and the one below must stay whole, which shows that the mask is placed
  // exactly and covers a single row. For the pixels inside, a mask alpha of 128 leaves (256 - 128)
  // * 255 / 256 = 127.
  EXPECT_EQ(alphaAt(*canvas, 20 + HALF_TILE - 1, 10 + HALF_TILE), 255u);
  EXPECT_EQ(alphaAt(*canvas, 20 + HALF_TILE, 10 + HALF_TILE + 1), 255u);
  gamekit::expectNoErrors(*game);
}

TEST(TintMasks, AnOpaqueClearMaskCutsAHoleOfItsSizeAndAnUnknownModeDrawsNothing) {
  auto game =
      Game::build(tintScene({{"Tint Layers", Value::list({"0,0,0,100,Screen,Multiply,0", "0,0,0,100,0,Multiply,0"})}}));
  addDataImage("solid.png", platform::bitmap::BitmapData(2, 2, true, 0xFF123456));
  // The 2 by 2 picture is stretched to 6 by 4 and drawn on tint 1 alone. With the margin of 8 it
  // covers x from 48 to 53 and y from 38 to 41 of the canvas, the bounds used below.
  createMask("hole", "File", "solid.png", 40, 30, 6, 4, "1", "Clear");
  createMask("none", "File", "solid.png", 100, 30, 6, 4, "-", "Cut");
  game->step();
  auto& t = game->sceneScript<Tint>();
  auto zero = canvasOf(t, 0), one = canvasOf(t, 1);
  int holes = 0;
  for (int y = 0; y < one->height(); ++y)
    for (int x = 0; x < one->width(); ++x) {
      const bool inside = x >= 48 && x < 54 && y >= 38 && y < 42;
      EXPECT_EQ(alphaAt(*one, x, y), inside ? 0u : 255u) << x << "," << y;
      holes += alphaAt(*zero, x, y) != 255;
    }
  // Index 1 only: layer 0 has no hole, and the unknown mode draws nothing anywhere.
  EXPECT_EQ(holes, 0);
}

// A resized mask is kept from one refresh to the next, and made again when its
// source or its size changed or it was drawn on since.
TEST(TintMasks, AKeptResizedMaskIsMadeAgainWhenWhatItIsMadeFromChanged) {
  struct Case {
    const char* change;
    std::function<void(Tint&)> apply;
    int holes;  // pixels the mask clears
  };
  // A mask of 6 by 4 clears 24 pixels, one of 3 by 2 clears 6, and an emptied source clears none.
  // Emptying the kept copy must still give 24: a stale copy would be transparent and leave no
  // hole.
  const Case cases[] = {
      {"nothing", [](Tint&) {}, 24},
      {"the size",
       [](Tint&) {
         pack::saySceneBlock("Tint Screen", "ResizeMaskSource", args({Dynamic("m"), Dynamic(3.0), Dynamic(2.0)}));
       },
       6},
      {"the source's pixels",
       [](Tint&) { zorbyne::behavior::ScriptImages::clearImage(pack::sharedDataImage("solid.png", "the test")); }, 0},
      {"the resized mask's pixels",
       [](Tint& t) { zorbyne::behavior::ScriptImages::clearImage(t._MaskImage.picture()); }, 24},
  };
  for (const Case& c : cases) {
    auto game = Game::build(tintScene({{"Tint Layers", Value::list({"0,0,0,100,Screen,Multiply,0"})}}));
    addDataImage("solid.png", platform::bitmap::BitmapData(2, 2, true, 0xFF123456));
    createMask("m", "File", "solid.png", 40, 30, 6, 4, "-", "Clear");
    // This first frame makes the resized copy that the change is then tested against.
    game->step();
    auto& t = game->sceneScript<Tint>();
    c.apply(t);
    // False asks for a refresh in the next frame. Clearing pixels does not ask for one by itself,
    // so without this line the old canvas would be counted.
    t._Update = false;
    game->step();
    auto canvas = canvasOf(t, 0);
    int holes = 0;
    for (int y = 0; y < canvas->height(); ++y)
      for (int x = 0; x < canvas->width(); ++x) holes += alphaAt(*canvas, x, y) == 0;
    EXPECT_EQ(holes, c.holes) << c.change;
    gamekit::expectNoErrors(*game);
  }
}

TEST(TintMasks, MovesAndSizesRoundBeforeTheyRefresh) {
  auto game = Game::build(tintScene({{"Tint Layers", Value::list({"0,0,0,100,Screen,Multiply,0"})}}));
  auto& t = game->sceneScript<Tint>();
  createMask("m", "File", "masks/light.png", 10.2, 5, 8, 8, "-", "Clear");
  createMask("m", "File", "masks/glow.png", 300, 200, 2, 2, "-", "Add");  // the same id: ignored
  game->step();
  ASSERT_TRUE(t._Update);
  pack::MapRef r = pack::mapOf(t._MaskSourcesMap->get("m"));
  EXPECT_EQ(pack::textOf(r->get("ImageName")), "masks/light.png");
  // The place is stored with the margin added but not rounded; rounding serves only to decide
  // whether a move is worth a refresh.
  EXPECT_EQ(r->get("X").getFloat(), 10.2 + HALF_TILE);
  pack::saySceneBlock("Tint Screen", "MoveMaskSource", args({Dynamic("m"), Dynamic(10.4), Dynamic(5.0)}));
  EXPECT_TRUE(t._Update);
  // 18.4 and the stored 18.2 both round to 18, so the call is dropped and the old value kept.
  // Moving to 18.6 rounds to 19, which stores the new value and asks for a refresh.
  EXPECT_EQ(pack::mapOf(t._MaskSourcesMap->get("m"))->get("X").getFloat(), 10.2 + HALF_TILE);
  pack::saySceneBlock("Tint Screen", "MoveMaskSource", args({Dynamic("m"), Dynamic(10.6), Dynamic(5.0)}));
  EXPECT_FALSE(t._Update);
  EXPECT_EQ(pack::mapOf(t._MaskSourcesMap->get("m"))->get("X").getFloat(), 10.6 + HALF_TILE);
  // Carries out the pending refresh and sets _Update back to true, so the next checks start from a
  // known state.
  game->step();
  pack::saySceneBlock("Tint Screen", "ResizeMaskSource", args({Dynamic("m"), Dynamic(8.4), Dynamic(7.6)}));
  // 8.4 by 7.6 rounds to 8 by 8, the size the mask already has, while 9 by 8 differs.
  EXPECT_TRUE(t._Update);
  pack::saySceneBlock("Tint Screen", "ResizeMaskSource", args({Dynamic("m"), Dynamic(9.0), Dynamic(8.0)}));
  EXPECT_FALSE(t._Update);
  // Unknown ids change nothing.
  game->step();
  for (const char* block : {"MoveMaskSource", "ResizeMaskSource", "RemoveMaskSource"})
    pack::saySceneBlock("Tint Screen", block, args({Dynamic("other"), Dynamic(1.0), Dynamic(1.0)}));
  // A lookup that finds nothing must leave _Update alone, or every stray id would cost a refresh.
  EXPECT_TRUE(t._Update);
  gamekit::expectNoErrors(*game);
}

TEST(TintMasks, AnActorMaskShowsAHiddenActorsFrameUntilRemovedOnce) {
  SceneBuilder s =
      tintScene({{"Tint Layers", Value::list({"0,0,0,100,Screen,Multiply,0"})}, {"Light Animation", "Glow"}});
  s.actorType(720).name("Lamp").size(8, 8).physicsMode(Actor::SIMPLE_PHYSICS).animations({"Default", "Glow"});
  auto game = Game::build(s);
  auto& t = game->sceneScript<Tint>();
  createMask("lamp", "Actor", "Lamp", 50, 50, 8, 8, "-", "Clear");
  // The actor is made by the block itself, before any frame runs.
  ASSERT_EQ(game->actorsOfType(720).size(), 1u);
  Actor& lamp = *game->actorsOfType(720)[0];
  EXPECT_EQ(lamp.getAnimation(), "Glow");
  // The actor is not drawn in the scene; its frame serves only as the mask's picture, in the
  // animation named by "Light Animation".
  EXPECT_FALSE(lamp.drawActor);
  game->step();
  // Recycled elsewhere first: the removal forgets it without a second recycle.
  scripts::Script::recycleActor(&lamp);
  pack::saySceneBlock("Tint Screen", "RemoveMaskSource", args({Dynamic("lamp")}));
  // Both the mask's settings and the link to its actor have to go. An entry left in the second map
  // would keep pointing to a recycled actor in later frames.
  EXPECT_TRUE(t._MaskSourcesMap->empty());
  EXPECT_TRUE(t._MaskSourceInstancesMap->empty());
  game->step();
  gamekit::expectNoErrors(*game);
}

TEST(TintMasks, AMaskFileThatIsNotThereIsReportedOnce) {
  auto game = Game::build(tintScene({{"Tint Layers", Value::list({"0,0,0,100,Screen,Multiply,0"})}}));
  createMask("m", "File", "masks/none.png", 10, 10, 8, 8, "-", "Clear");
  // Each x is a new whole pixel, so each move causes a refresh that looks for the file again. Four
  // failed refreshes must still give one error.
  for (double x = 11; x < 15; ++x) {
    pack::saySceneBlock("Tint Screen", "MoveMaskSource", args({Dynamic("m"), Dynamic(x), Dynamic(10.0)}));
    game->step();
  }
  EXPECT_EQ(game->errorsContaining("Tint Screen: no mask image \"masks/none.png\""), 1u);
  EXPECT_EQ(game->errors().size(), 1u);
}

// ---- Light Source ----

struct LightScene {
  // A fully opaque tint that is there from the start, so that anything a light clears can be read
  // from the canvas alpha alone.
  SceneBuilder s = tintScene({{"Tint Layers", Value::list({"0,0,0,100,Screen,Multiply,0"})}});
  Placement lamp;
  explicit LightScene(Values light, int x = 100, int y = 60) {
    s.actorType(730)
        .name("Lamp")
        .size(16, 16)
        .physicsMode(Actor::SIMPLE_PHYSICS)
        .behavior(LIGHT, light, "Light Source");
    // The placement is kept because the actor exists only after the game is built; the tests then
    // look it up with it.
    lamp = s.place(730, x, y);
  }
};

pack::MapRef maskOf(Game& game, Actor& a, const std::string& index = "-") {
  // A light's mask id is its actor's text followed by the tint index, so a light on tint "0" needs
  // that index passed here. The result is null when the light has no mask.
  return pack::mapOf(pack::entryOf(game.sceneScript<Tint>()._MaskSourcesMap, a.toString() + index));
}

TEST(LightSources, TheDefaultLightIsAMaskOfNoSizeAtTheActorsCentre) {
  LightScene l({});
  auto game = Game::build(l.s);
  Actor& a = *game->actor(l.lamp);
  game->step();
  pack::MapRef r = maskOf(*game, a);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->get("Width").getFloat(), 0);
  // With a width of 0 the mask's corner falls on the centre itself; a sized light starts half its
  // width further left.
  EXPECT_EQ(r->get("X").getFloat(), a.getXCenter() + HALF_TILE);
  EXPECT_EQ(r->get("Y").getFloat(), a.getYCenter() + HALF_TILE);
  EXPECT_EQ(pack::textOf(r->get("Index")), "-");
  gamekit::expectNoErrors(*game);
}

TEST(LightSources, AClearLightCutsAHoleInTheTint) {
  LightScene l({{"Light Text", "masks/light.png"}, {"Light Dimensions", "64,64"}, {"Blend Mode", "Clear"}});
  auto game = Game::build(l.s);
  game->step(2);
  Actor& a = *game->actor(l.lamp);
  auto canvas = canvasOf(game->sceneScript<Tint>(), 0);
  // The centre in canvas pixels. The light is 64 wide, so its radius is 32 and its opaque core
  // reaches 16 from here.
  const int cx = static_cast<int>(a.getXCenter()) + HALF_TILE, cy = static_cast<int>(a.getYCenter()) + HALF_TILE;
  // The light is opaque within half its radius: the tint is gone there; beyond the
  // light's box it is whole.
  EXPECT_EQ(alphaAt(*canvas, cx, cy), 0u);
  EXPECT_EQ(alphaAt(*canvas, cx + 10, cy - 10), 0u);
  EXPECT_EQ(alphaAt(*canvas, cx + 40, cy), 255u);
  EXPECT_EQ(alphaAt(*canvas, cx - 31, cy - 31), 255u);  // the light's clear corner
  // 24 pixels out lies between the core's 16 and the edge at 32, where the light fades, so the
  // tint is partly there.
  const std::uint32_t rim = alphaAt(*canvas, cx + 24, cy);
  EXPECT_GT(rim, 0u);
  EXPECT_LT(rim, 255u);
  gamekit::expectNoErrors(*game);
}

TEST(LightSources, AFadingInLightGrowsFromOnePixelToItsSize) {
  LightScene l({{"Light Text", "masks/light.png"},
                {"Light Dimensions", "64,32"},
                {"Fade Mode", "In"},
                {"Fade Times", "2,1"},
                {"Blend Mode", "Clear"}});
  auto game = Game::build(l.s);
  Actor& a = *game->actor(l.lamp);
  game->step();
  pack::MapRef r = maskOf(*game, a);
  ASSERT_NE(r, nullptr);
  // The fade starts at one pixel, not at 0, and stays centred: the corner is half of that pixel
  // left of the centre.
  EXPECT_EQ(r->get("Width").getFloat(), 1);
  EXPECT_EQ(r->get("X").getFloat(), a.getXCenter() - 0.5 + HALF_TILE);
  game->step(100);
  // Halfway through the two seconds the width is 1 + 63 / 2 = 32.5. The tolerance covers the first
  // step and moves too small to be sent.
  EXPECT_NEAR(maskOf(*game, a)->get("Width").getFloat(), 32.5, 1);
  game->step(110);
  auto& light = game->script<Light>(a);
  // The script's own size ends exactly at the target. The mask is checked rounded below because
  // its last change may have been too small to pass on.
  EXPECT_EQ(light._UsedWidth, 64);
  EXPECT_EQ(light._UsedHeight, 32);
  // The mask follows in whole pixels: a change below half a pixel is not sent on.
  EXPECT_EQ(std::floor(maskOf(*game, a)->get("Width").getFloat() + 0.5), 64);
  EXPECT_EQ(std::floor(maskOf(*game, a)->get("X").getFloat() + 0.5), a.getXCenter() - 32 + HALF_TILE);
}

TEST(LightSources, AFadingOutLightShrinksAndGoesOnceItsTimeHasPassed) {
  LightScene l(
      {{"Light Text", "masks/light.png"}, {"Light Dimensions", "40,40"}, {"Fade Mode", "Out"}, {"Fade Times", "0,1"}});
  auto game = Game::build(l.s);
  Actor& a = *game->actor(l.lamp);
  game->step();
  ASSERT_EQ(maskOf(*game, a)->get("Width").getFloat(), 40);
  auto& light = game->script<Light>(a);
  light._customEvent_EraseLight();
  // With fade mode "Out" erasing only starts the fade; the mask stays until the one second has
  // run.
  EXPECT_TRUE(light._FadeOut);
  game->step(50);
  light._customEvent_EraseLight();  // ignored while the fade runs
  // Halfway from 40 down to 1 is 20.5.
  EXPECT_NEAR(maskOf(*game, a)->get("Width").getFloat(), 20.5, 1);
  game->step(49);
  // 99 steps after the first erase the mask is still there, and two steps later it is gone. Had
  // the second erase restarted the fade, it would have lasted about 50 steps longer.
  EXPECT_NE(maskOf(*game, a), nullptr);
  game->step(2);
  EXPECT_EQ(maskOf(*game, a), nullptr);
  EXPECT_FALSE(light._FadeOut);
  game->step(150);
  // The light must not come back by itself once erased, even long after the fade.
  EXPECT_EQ(maskOf(*game, a), nullptr);
  gamekit::expectNoErrors(*game);
}

TEST(LightSources, AnAutoErasedLightGoesAfterItsTime) {
  LightScene l({{"Light Dimensions", "8,8"}, {"Auto Erase Time", 3.0}});
  auto game = Game::build(l.s);
  Actor& a = *game->actor(l.lamp);
  game->step(300);
  // Three seconds are 300 steps; the light lasts through the 300th and is gone within the next
  // two.
  EXPECT_NE(maskOf(*game, a), nullptr);
  game->step(2);
  EXPECT_EQ(maskOf(*game, a), nullptr);
}

TEST(LightSources, SpawnedLightsTakeTheEntrysSettingsAndFollowTheActor) {
  // A spawn entry lists the actor type, light text, offsets, dimensions, tint index, fade mode,
  // fade times and blend mode, parted by slashes. Each field is checked against the spawned
  // actor's script below.
  LightScene l(
      {{"Image Mode", "No Image"}, {"Light Sources", Value::list({"Torch/glow/0,-8/64,64/0/In/0.5,0.5/Add"})}});
  l.s.actorType(732)
      .name("Torch")
      .size(8, 8)
      .physicsMode(Actor::SIMPLE_PHYSICS)
      .behavior(LIGHT, {{"Image Mode", "Actor"}, {"Activate", false}}, "Light Source");
  auto game = Game::build(l.s);
  Actor& a = *game->actor(l.lamp);
  game->step();
  // "No Image": the light itself reaches no tint.
  EXPECT_TRUE(game->sceneScript<Tint>()._MaskSourcesMap->empty());
  ASSERT_EQ(game->actorsOfType(732).size(), 1u);
  Actor& torch = *game->actorsOfType(732)[0];
  auto& t = game->script<Light>(torch);
  EXPECT_EQ(t._LightText, "glow");
  EXPECT_EQ(t._LightXandYOffsets, "0,-8");
  EXPECT_EQ(t._LightDimensions, "64,64");
  EXPECT_EQ(t._TintIndex, "0");
  EXPECT_EQ(t._FadeMode, "In");
  EXPECT_EQ(t._FadeTimes, "0.5,0.5");
  EXPECT_EQ(t._BlendMode, "Add");
  // The entry has no field for the image mode, so the value set on the actor type stays.
  EXPECT_EQ(t._ImageMode, "Actor");  // the type's own
  a.setX(200);
  game->step(2);
  // The torch's centre follows the lamp's without the entry's offset of -8, which stays a setting
  // of the torch's own light.
  EXPECT_EQ(torch.getXCenter(), a.getXCenter());
  EXPECT_EQ(torch.getYCenter(), a.getYCenter());
  gamekit::expectNoErrors(*game);
}

// ---- the day clock's tint ----

TEST(LightSources, TheDayClocksTintReachesTintScreen) {
  // The tint script starts without layers, so a layer at index 0 can only have come from the day
  // clock.
  SceneBuilder s = tintScene();
  s.behavior("scripts.Design_677_677_DayandNightCycle",
             {{"Day Effects", Value::list({"Tint,0,Multiply,0,10,10,40,50|0,1440,-"})}, {"Current Hour", 6.0}},
             "Day and Night Cycle");
  auto game = Game::build(s);
  game->step(3);
  auto& t = game->sceneScript<Tint>();
  ASSERT_NE(layerOf(t, 0), nullptr);
  EXPECT_EQ(layerOf(t, 0)->alpha, 0.5);
  EXPECT_EQ(layerOf(t, 0)->blendMode, BlendMode::MULTIPLY);
  // The effect's colour 10, 10, 40 is 0x0A0A28 under a full alpha byte. Its opacity of 50 is in
  // the layer's alpha instead, not in the pixels.
  EXPECT_EQ(canvasOf(t, 0)->getPixel32(0, 0), 0xFF0A0A28u);
  gamekit::expectNoErrors(*game);
}

}  // namespace
