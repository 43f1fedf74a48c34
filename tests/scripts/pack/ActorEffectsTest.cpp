// The pack's effects on one actor: "Color Swap" recolouring the frames it shows and
// publishing them, "New Particles" emitting bursts of particle actors, "Actor Aura"
// drawing pulsing copies of the actor around it, "After Image" leaving a trail of
// fading copies, "Actor Outline" ringing its visible pixels, and the animation frame
// events that run as frames are entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "scripts/pack/effects/ActorAura.h"
#include "scripts/pack/effects/ActorOutline.h"
#include "scripts/pack/effects/AfterImage.h"
#include "scripts/pack/effects/AnimationFrameEvents.h"
#include "scripts/pack/effects/ColorSwap.h"
#include "scripts/pack/effects/NewParticles.h"
#include "scripts/pack/effects/SwitchBackgrounds.h"
#include "scripts/pack/effects/TintScreen.h"
#include "support/gamekit/GameKit.h"
#include "support/state/TraceCapture.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/scene/Layer.h"

namespace {

using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using zorbyne::behavior::ScriptImages;
using Swap = scripts::Design_683_683_ColorSwap;
using Aura = scripts::Design_675_675_ActorAura;
using Trail = scripts::Design_680_680_AfterImage;
using Outline = scripts::Design_657_657_ActorOutline;
using FrameEvents = scripts::Design_678_678_AnimationFrameEvents;
using Particles = scripts::Design_663_663_Particles;
namespace pack = scripts::pack;

// These texts name the behaviour classes when a scene is built, while the aliases above give typed
// access to the same classes once the game runs. The two sets must agree, or `script<...>()` would
// ask for a class that the scene does not hold.
constexpr const char* SWAP = "scripts.Design_683_683_ColorSwap";
constexpr const char* PARTICLES = "scripts.Design_663_663_Particles";
constexpr const char* AURA = "scripts.Design_675_675_ActorAura";
constexpr const char* TRAIL = "scripts.Design_680_680_AfterImage";
constexpr const char* OUTLINE = "scripts.Design_657_657_ActorOutline";
constexpr const char* FRAME_EVENTS = "scripts.Design_678_678_AnimationFrameEvents";
// The two actor types belong to these tests: SPRITE carries the behaviours, SPARK is what the
// particle definitions emit.
constexpr int SPRITE = 9120, SPARK = 9122;
// Colours are ARGB with the opacity in the top byte, so HALF_RED is the same red at 0x80 of 0xFF.
// It tells apart code that compares whole pixels from code that compares only the colour part.
constexpr std::uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, GREEN = 0xFF00FF00, HALF_RED = 0x80FF0000;

// An 8 x 8 actor with animations "A" and "B" and the behaviour given.
struct OneActor {
  // Builds and starts a scene with one actor. `more` runs before the actor is placed and the game
  // is built, so it can still add actor types or game attributes that the behaviour needs as it
  // starts. `name` is the name under which the tests later address the behaviour with `sayBlock`
  // and `sayEvent`.
  OneActor(const char* className, Values values, const char* name, std::function<void(SceneBuilder&)> more = {}) {
    SceneBuilder s;
    s.actorType(SPRITE).size(8, 8).ignoreGravity().sensor().animations({"A", "B"}).behavior(className, values, name);
    if (more) more(s);
    placed = s.place(SPRITE, 100, 100);
    game.reset();
    game = Game::build(s);
  }
  // Looks the actor up anew at each call instead of keeping a pointer. It must still be in the
  // game, because the result is dereferenced unchecked.
  gamekit::Actor& actor() { return *game->actor(placed); }
  Placement placed;
  std::unique_ptr<Game> game;
};

// The frame of animation A all red but for a half-transparent red pixel at (1, 0) and
// a green one at (2, 0); that of B all green.
void paintFrames(gamekit::Actor& a) {
  // The picture fetched is that of the animation showing, so each one is selected before it is
  // painted. B comes first so that the actor is left on A, where the tests start. Callers paint
  // before their first step, since an effect may keep what it made of a frame and not look at it
  // again.
  a.setAnimation("B");
  auto b = ScriptImages::getImageForActor(&a);
  for (int y = 0; y < b->height(); ++y)
    for (int x = 0; x < b->width(); ++x) b->setPixel32(x, y, GREEN);
  a.setAnimation("A");
  auto f = ScriptImages::getImageForActor(&a);
  for (int y = 0; y < f->height(); ++y)
    for (int x = 0; x < f->width(); ++x) f->setPixel32(x, y, RED);
  // These two pixels are the exceptions the tests look at: one has the right colour but the wrong
  // opacity, the other is opaque but of another colour.
  f->setPixel32(1, 0, HALF_RED);
  f->setPixel32(2, 0, GREEN);
}

// A mode is a list of replacements separated by "/", each giving the red, green and blue to look
// for and then those to put in. "255,0,0,0,0,255" thus turns red into blue. "[Remove]" stands for
// no replacement, which leaves the actor in its own colours.
Value modes() {
  return Value::map(
      {{"Normal", "[Remove]"}, {"Blue", "255,0,0,0,0,255"}, {"Swapped", "255,0,0,0,0,255/0,255,0,255,0,0"}});
}

// ---- Color Swap ----

TEST(ColorSwap, AModeReplacesExactlyTheOpaquePixelsOfItsColours) {
  // `ownDrawn` tells whether the actor still draws its own sprite. Exactly one of the two is to be
  // seen: either the private picture holds the recoloured frame and the sprite is off, or the
  // picture is transparent and the sprite is on.
  struct Case {
    const char* mode;
    std::uint32_t at0, at1, at2;  // pixels (0,0), (1,0), (2,0) of the shown picture
    bool ownDrawn;
  };
  // In "Swapped" the order matters. The green pixel ends red because red had already been replaced
  // when its turn came; with the entries the other way round it would go from green to red and on
  // to blue. "Missing" is no key of the map and has to look just like "Normal".
  const Case cases[] = {
      {"Blue", BLUE, HALF_RED, GREEN, false},
      // Entries in turn: red to blue, then green to red.
      {"Swapped", BLUE, HALF_RED, RED, false},
      {"Normal", 0, 0, 0, true},
      {"Missing", 0, 0, 0, true},
  };
  // A new game for each mode keeps frames recoloured under one mode out of the next case.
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
    // A reader of the published value gets a visible picture in both situations, even when the
    // private one has been made transparent.
    EXPECT_EQ(published->getPixel32(0, 0), c.ownDrawn ? RED : BLUE) << c.mode;
    // The frame itself is left alone.
    EXPECT_EQ(ScriptImages::getImageForActor(&t.actor())->getPixel32(0, 0), RED);
  }
}

// The size of `_StoredColors` shows how many frames have been recoloured: 1 after A, 2 after B,
// and still 2 after going back to A.
TEST(ColorSwap, EachFrameIsRecolouredOnceAndReturningDrawsItFromTheStore) {
  OneActor t(SWAP, {{"Colors Map", modes()}, {"Current Color Mode", "Swapped"}}, "Color Swap");
  paintFrames(t.actor());
  auto& swap = t.game->script<Swap>(t.actor());
  t.game->step();
  EXPECT_EQ(swap._StoredColors->size(), 1u);
  t.actor().setAnimation("B");
  t.game->step();
  // B is green all over, and the second entry of "Swapped" turns green into red.
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), RED);
  EXPECT_EQ(swap._StoredColors->size(), 2u);
  // A changed frame is not seen again: A comes back from the store.
  ScriptImages::getImageForActor(&t.actor())->setPixel32(0, 0, GREEN);
  t.actor().setAnimation("A");
  // Recolouring this frame afresh would now give red, as "Swapped" maps green to red. The blue
  // expected below can therefore only come from the picture stored while the pixel was still red.
  ScriptImages::getImageForActor(&t.actor())->setPixel32(0, 0, GREEN);
  t.game->step();
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), BLUE);
  EXPECT_EQ(swap._StoredColors->size(), 2u);
  gamekit::expectNoErrors(*t.game);
}

// The mode is first a valid one and its picture is on show, so the test also covers the way back
// from a recoloured actor to a plain one.
TEST(ColorSwap, AnUnknownModeIsReportedAndStoredAndShowsTheActorPlain) {
  OneActor t(SWAP, {{"Colors Map", modes()}, {"Current Color Mode", "Blue"}}, "Color Swap");
  paintFrames(t.actor());
  t.game->step();
  EXPECT_FALSE(t.actor().drawsImage());
  testsupport::TraceCapture trace;
  pack::sayBlock(t.actor(), "Color Swap", "SwapColorMode", runtime::makeArray({runtime::Dynamic("Gold")}));
  // The line is there before the next step, so it comes from the block itself and not from
  // drawing. One line also means that the message is not repeated within the call.
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.lines[0], "Invalid Color Mode Key: \"Gold\" for actor " + t.actor().toString());
  auto& swap = t.game->script<Swap>(t.actor());
  // The unknown key replaces "Blue" instead of being dropped, so the earlier recolouring does not
  // linger.
  EXPECT_EQ(pack::textOf(swap._CurrentColorMode), "Gold");
  t.game->step();
  EXPECT_TRUE(t.actor().drawsImage());
  // The private picture stays attached, transparent.
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), 0u);
  EXPECT_NE(swap._ActorImageInstance->parent(), nullptr);
}

// No starting mode is among the behaviour's values here, so "Blue" can only have come from the
// game attribute. It is already in place before the first step.
TEST(ColorSwap, TheStartingModeComesFromTheGameAttributeAndHideSpriteHidesOnlyThePrivatePicture) {
  OneActor t(SWAP, {{"Colors Map", modes()}}, "Color Swap",
             [](SceneBuilder& s) { s.gameAttribute("ColorMode", "Blue"); });
  paintFrames(t.actor());
  auto& swap = t.game->script<Swap>(t.actor());
  EXPECT_EQ(pack::textOf(swap._CurrentColorMode), "Blue");
  t.game->step();
  EXPECT_EQ(swap._ActorImage.picture()->getPixel32(0, 0), BLUE);
  EXPECT_EQ(pack::alphaOf(swap._ActorImageInstance), 1);
  pack::sayEvent(t.actor(), "Color Swap", "HideSprite");
  // Hiding and showing are checked after a step. While hidden, the actor's own sprite stays off as
  // well; otherwise the plain colours would appear in place of the recoloured ones.
  t.game->step();
  EXPECT_EQ(pack::alphaOf(swap._ActorImageInstance), 0);
  EXPECT_FALSE(t.actor().drawsImage());
  pack::sayEvent(t.actor(), "Color Swap", "ShowSprite");
  t.actor().alpha = 0.5;
  t.game->step();
  // Once shown again, the picture takes the actor's current opacity, 0.5, and not a fixed 1.
  EXPECT_EQ(pack::alphaOf(swap._ActorImageInstance), 0.5);
}

// The result depends on the order: red is replaced first and the filter comes after, so blue (0,
// 0, 255) becomes yellow (255, 255, 0). Filtering first would turn red into cyan, which the "Blue"
// mode does not look for, and the pixel would stay cyan.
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

// ---- New Particles ----

// A 4 x 4 particle type "Spark" that floats, also drawn 12 x 8 as "Wide"; the
// emitter's top-left is (100, 100).
void sparks(SceneBuilder& s) {
  // The name matters as much as the number, since a particle definition finds its actor type by
  // the name in its first field. Without gravity the particles stay where the burst put them
  // unless the definition pushes them, so positions can be compared after the step. "Wide" differs
  // from "A" in both width and height.
  s.actorType(SPARK)
      .name("Spark")
      .size(4, 4)
      .ignoreGravity()
      .sensor()
      .animations({"A", "Wide"})
      .animationSize("Wide", 12, 8);
}

// `sparks` is handed over as the extra set-up, so the particle type exists by the time the emitter
// starts.
OneActor emitter(Values values) { return OneActor(PARTICLES, std::move(values), "New Particles", sparks); }

// Blocks take their arguments as one array, in the order of the block's parameters.
runtime::ArrayRef args(std::vector<runtime::Dynamic> values) { return runtime::makeArray(std::move(values)); }

// The step (from 1) of each burst of a definition with a fixed interval: the timer
// starts at 0, loses 0.01 a step and bursts once it is no longer above 0.
std::vector<int> burstSteps(double interval, int steps) {
  // The timer is run down by repeated subtraction instead of being worked out, so that the
  // rounding of 0.01 builds up as it does in such a timer. With an interval of 0.2 the first burst
  // is at step 1, and the next is at step 21, or at step 22 if twenty subtractions leave a tiny
  // rest above 0. The timer is set to the interval, not increased by it, so an overshoot is not
  // carried over.
  std::vector<int> at;
  double ticks = 0;
  for (int step = 1; step <= steps; ++step) {
    ticks -= 0.01;
    if (ticks > 0) continue;
    at.push_back(step);
    ticks = interval;
  }
  return at;
}

TEST(NewParticles, ADefinitionBurstsOnItsIntervalAtItsOffsets) {
  // Read against the checks below: type, animation and layer; bounds of the interval; fewest and
  // most per burst with a cap, where 0 means none; the kind of placement; an anchor; x and y
  // offsets from the emitter. Equal bounds, as in "0.2,0.2", leave nothing to chance; only x,
  // between 2 and 19, is random here.
  OneActor t = emitter({{"Particles", Value::list({"Spark,A,Self/0.2,0.2/1,1,0/Random/-/2,19,16,16/To Angle/270,270/"
                                                   "0,0/0,0/-"})}});
  const std::vector<int> bursts = burstSteps(0.2, 100);
  ASSERT_EQ(bursts.front(), 1);
  std::size_t made = 0;
  // The number of actors is compared after each single step, so a burst that comes a step early or
  // late fails at that step and cannot be evened out by a later one.
  for (int step = 1; step <= 100; ++step) {
    t.game->step();
    if (made < bursts.size() && bursts[made] == step) ++made;
    ASSERT_EQ(t.game->actorsOfType(SPARK).size(), made) << "step " << step;
  }
  // The emitter stands at (100, 100), so offsets of 2 to 19 give x from 102 to 119, and the fixed
  // 16 gives y 116. That y still holds for particles made long before, which shows that a force of
  // "0,0" leaves them at rest. "Self" puts them on the emitter's layer.
  for (gamekit::Actor* p : t.game->actorsOfType(SPARK)) {
    EXPECT_GE(p->getX(), 102);
    EXPECT_LE(p->getX(), 119);
    EXPECT_EQ(p->getY(), 116);
    EXPECT_EQ(p->getAnimation(), "A");
    EXPECT_EQ(p->getLayerID(), t.actor().getLayerID());
  }
  gamekit::expectNoErrors(*t.game);
}

TEST(NewParticles, PushesTurnsAndPlacesOnTheArc) {
  // Perimeter at 90 degrees, radius 10 around (4, 4): centred on (104, 114).
  OneActor t = emitter({{"Particles", Value::list({"Spark,A,0/1,1/1,1,0/Perimeter/-/4,4,10,90,90/To Angle/270,270/"
                                                   "5,5/30,30/0,0/-"})}});
  // The interval of 1 allows a single burst in this one step, so the first spark found is the one
  // to examine.
  t.game->step();
  ASSERT_EQ(t.game->actorsOfType(SPARK).size(), 1u);
  gamekit::Actor& p = *t.game->actorsOfType(SPARK).front();
  // The factor turns degrees into radians. As y grows downwards, 90 degrees points down: the
  // cosine is about 0 and the sine 1, which puts the centre ten pixels below the arc's middle, at
  // (104, 114). The push at 270 degrees therefore goes up.
  const double a = 90 * 0.01745329251994278;
  EXPECT_NEAR(p.getXCenter(), 100 + 4 + std::cos(a) * 10, 0.5);
  EXPECT_NEAR(p.getYCenter(), 100 + 4 + std::sin(a) * 10, 0.5);
  // Pushed up; the facing angle set because the force field is not "0,0".
  EXPECT_LT(p.getYVelocity(), 0);
  EXPECT_NEAR(p.getAngle(), 30 * 0.01745329251994278, 1e-9);
}

// The particle takes its animation before it is centred on the arc, so the size it
// is centred with is the one it shows.
TEST(NewParticles, APerimeterParticleIsCentredWithTheSizeOfItsOwnAnimation) {
  OneActor t =
      emitter({{"Particles", Value::list({"Spark,Wide,0/1,1/1,1,0/Perimeter/-/4,4,10,90,90/-/0,0/0,0/0,0/-"})}});
  t.game->step();
  ASSERT_EQ(t.game->actorsOfType(SPARK).size(), 1u);
  gamekit::Actor& p = *t.game->actorsOfType(SPARK).front();
  EXPECT_EQ(p.getAnimation(), "Wide");
  EXPECT_EQ(p.getWidth(), 12);
  // The arc point (104, 114), less half of 12 x 8.
  const double a = 90 * 0.01745329251994278;
  // This gives a top-left of (98, 110). Centring with the 4 x 4 size of "A" would give (102, 112),
  // so the check tells the two orders apart.
  EXPECT_NEAR(p.getX(false), 100 + 4 + std::cos(a) * 10 - 6, 1e-9);
  EXPECT_NEAR(p.getY(false), 100 + 4 + std::sin(a) * 10 - 4, 1e-9);
  gamekit::expectNoErrors(*t.game);
}

// The last number of "1,1,3" caps the definition at three particles. With an interval of 0.1 they
// are all out within the first few dozen steps, and the rest of the 100 steps show that no fourth
// follows.
TEST(NewParticles, ACappedDefinitionLeavesTheActiveListAfterItsLastParticle) {
  OneActor t = emitter({{"Particles", Value::list({"Spark,A,Self/0.1,0.1/1,1,3/Random/-/0,0,0,0/-/0,0/0,0/0,0/-"})}});
  auto& e = t.game->script<Particles>(t.actor());
  t.game->step(100);
  EXPECT_EQ(t.game->actorsOfType(SPARK).size(), 3u);
  // Reaching the cap takes the definition off the active list but leaves `_Activate` on. Its
  // count, kept under the full text of the definition, goes back to 0, so a later activation has
  // its three particles again.
  EXPECT_EQ(pack::sizeOf(e._ParticlesOn), 0u);
  EXPECT_TRUE(e._Activate);
  EXPECT_EQ(pack::asNumber(pack::entryOf(e._ParticlesCountMap, pack::textOf(pack::elementAt(e._Particles, 0)))), 0);
}

TEST(NewParticles, SwitchingByNumberAndByPresetUsesTheSameTexts) {
  // The three definitions are addressed by their position, 0 to 2. The middle one names an actor
  // type that the game does not have. A preset is a text of such positions separated by spaces, so
  // "Both" means the first and the last.
  const Value definitions = Value::list({"Spark,A,Self/1,1/1,1,0/Random/-/0,0,0,0/-/0,0/0,0/0,0/-",
                                         "Nothing,A,Self/1,1/1,1,0/Random/-/0,0,0,0/-/0,0/0,0/0,0/-",
                                         "Spark,A,Self/0.5,0.5/2,2,0/Random/-/0,0,0,0/-/0,0/0,0/0,0/-"});
  OneActor t = emitter({{"Particles", definitions},
                        {"Active Particles", ""},
                        {"Particle Presets", Value::map({{"Two", "2"}, {"Both", "0 2"}})}});
  auto& e = t.game->script<Particles>(t.actor());
  t.game->step(5);
  EXPECT_EQ(t.game->actorsOfType(SPARK).size(), 0u);
  // Definition 2 is switched on by number here and off below through the preset "Two". That works
  // because both ways put the same text into the active list. When the list becomes empty,
  // `_Activate` goes off with it.
  pack::sayBlock(t.actor(), "New Particles", "SetParticleIndex", args({2, true}));
  EXPECT_TRUE(e._Activate);
  t.game->step();
  EXPECT_EQ(t.game->actorsOfType(SPARK).size(), 2u);
  pack::sayBlock(t.actor(), "New Particles", "SetParticlePreset", args({"Two", false}));
  EXPECT_EQ(pack::sizeOf(e._ParticlesOn), 0u);
  EXPECT_FALSE(e._Activate);
  // An unknown preset is reported and changes nothing.
  testsupport::TraceCapture trace;
  pack::sayBlock(t.actor(), "New Particles", "SetParticlePreset", args({"Sparks", true}));
  EXPECT_EQ(trace.text(), "Invalid Particle Preset Key: \"Sparks\" for actor " + t.actor().toString());
  EXPECT_FALSE(e._Activate);
  // A definition whose type the game lacks makes nothing; the others go on.
  pack::sayBlock(t.actor(), "New Particles", "SetParticlePreset", args({"Both", true}));
  pack::sayBlock(t.actor(), "New Particles", "SetParticleIndex", args({1, true}));
  t.game->step();
  // Two sparks from before, one from definition 0 and two from definition 2; definition 1 adds
  // none. Definition 2 burst just one step earlier with an interval of 0.5, so its new pair shows
  // that switching it off and on again starts its timer afresh.
  EXPECT_EQ(t.game->actorsOfType(SPARK).size(), 2u + 1u + 2u);
  pack::sayEvent(t.actor(), "New Particles", "ClearParticles");
  EXPECT_EQ(pack::sizeOf(e._ParticlesOn), 0u);
  EXPECT_FALSE(e._Activate);
  gamekit::expectNoErrors(*t.game);
}

// The saved value must be an array of texts, each a whole number that is the position of a
// definition. An empty list is fine. A position past the end, a negative one, a fraction, a number
// instead of a text, or a bare text without an array is refused.
TEST(NewParticles, ASavedActiveListNamesDefinitionsOfTheEmitter) {
  OneActor t = emitter({});
  const struct {
    runtime::Dynamic saved;
    bool taken;
  } rows[] = {
      {runtime::makeArray({"0"}), true},   {runtime::makeArray({}), true},   {runtime::makeArray({"1"}), false},
      {runtime::makeArray({"-1"}), false}, {runtime::makeArray({0}), false}, {runtime::makeArray({"0.5"}), false},
      {runtime::Dynamic("0"), false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(pack::restoreAttribute(t.actor(), "New Particles", "_ParticlesOn", row.saved, "ActiveParticles"),
              row.taken)
        << pack::textOf(row.saved);
}

TEST(NewParticles, AnAnchorMapOfTheEmitterShiftsThePlace) {
  OneActor t =
      emitter({{"Particles", Value::list({"Spark,A,Self/1,1/1,1,0/Random/Anchors,hx,hy/0,0,0,0/-/0,0/0,0/0,0/-"})}});
  // The anchor field "Anchors,hx,hy" names an actor value and the two keys in it for x and y. It
  // is set before the first step because the first burst comes in that step: 100 + 5 gives 105 and
  // 100 - 3 gives 97.
  t.actor().setActorValue("Anchors", runtime::makeMap({{"hx", 5.0}, {"hy", -3.0}}));
  t.game->step();
  ASSERT_EQ(t.game->actorsOfType(SPARK).size(), 1u);
  EXPECT_EQ(t.game->actorsOfType(SPARK).front()->getX(), 105);
  EXPECT_EQ(t.game->actorsOfType(SPARK).front()->getY(), 97);
}

// ---- Actor Aura ----

OneActor auraOf(Values values) { return OneActor(AURA, std::move(values), "Actor Aura"); }

// The instance list runs parallel to the definitions, so `i` is the position of the aura in
// "Auras". The result can be null, which callers check first.
pack::Instance auraInstance(const Aura& a, std::size_t i) {
  return pack::instanceOf(pack::elementAt(a._AuraInstances, i));
}

TEST(ActorAura, ACopyOfTheFrameBehindTheActorBlendedAndHalfSeen) {
  // The 50 is the opacity in percent, seen below as 0.5, and the leading 0 is a lifetime without
  // end. The empty cycle map keeps the default pulsing out, so scale and opacity stay exactly as
  // defined.
  OneActor t =
      auraOf({{"Auras", Value::list({"0/-/0/0/0/Add/100/100/50/Back/0.5/0.5"})}, {"Aura Cycles", Value::map({})}});
  paintFrames(t.actor());
  t.game->step();
  auto& aura = t.game->script<Aura>(t.actor());
  pack::Instance shown = auraInstance(aura, 0);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->blendMode, platform::display::BlendMode::ADD);
  EXPECT_EQ(shown->alpha, 0.5);
  EXPECT_EQ(shown->scaleX, 1);
  EXPECT_NE(shown->parent(), nullptr);
  auto copy = pack::pictureOf(pack::elementAt(aura._AuraImages, 0));
  EXPECT_EQ(copy->getPixel32(0, 0), RED);
  EXPECT_EQ(copy->getPixel32(2, 0), GREEN);
  EXPECT_EQ(aura._AuraScale, 100);
  gamekit::expectNoErrors(*t.game);
}

TEST(ActorAura, TheCyclePulsesScaleAndOpacityBetweenItsBounds) {
  OneActor t = auraOf({{"Auras", Value::list({"0/-/0/0/0/Add/100/100/50/Back/0.5/0.5"})}});
  auto& aura = t.game->script<Aura>(t.actor());
  // The default cycle: the scale offset 0 .. 100 by 5, the opacity offset -50 .. 50 by -2.5.
  double scale = 0, scaleSpeed = 5, opacity = 0, opacitySpeed = -2.5;
  // Ninety drawings take both values through their turns: the scale offset turns at drawings 20,
  // 40, 60 and 80, the opacity offset at 20 and 60. The steps of 5 and 2.5 are exact in binary, so
  // no error builds up over the run.
  for (int drawing = 1; drawing <= 90; ++drawing) {
    t.game->step();
    scale += scaleSpeed;
    // The direction is tested along with the bound, so a value that sits on its bound turns round
    // once and then moves away from it.
    if ((scale >= 100 && scaleSpeed > 0) || (scale <= 0 && scaleSpeed < 0)) scaleSpeed = -scaleSpeed;
    opacity += opacitySpeed;
    if ((opacity >= 50 && opacitySpeed > 0) || (opacity <= -50 && opacitySpeed < 0)) opacitySpeed = -opacitySpeed;
    pack::Instance shown = auraInstance(aura, 0);
    ASSERT_NE(shown, nullptr);
    ASSERT_DOUBLE_EQ(aura._AuraScale, 100 + scale) << "drawing " << drawing;
    ASSERT_DOUBLE_EQ(shown->alpha, std::clamp((50 + opacity) / 100, 0.0, 1.0)) << "drawing " << drawing;
    if (aura._AuraScale != 100) {
      // Scaled about the centre of the 8-pixel actor.
      ASSERT_DOUBLE_EQ(shown->scaleX, (100 + scale) / 100);
      // At a scale of 150, reached in drawing 10, the origin is 4 - 4 * 1.5 = -2. The copy is then
      // 12 pixels wide and reaches from -2 to 10, two pixels past the actor on either side.
      ASSERT_DOUBLE_EQ(aura._XOrigin, 4 - 4 * (100 + scale) / 100);
    }
  }
}

TEST(ActorAura, FillMakesASilhouetteOfTheFrame) {
  // "Fill" is followed by the red, green and blue to fill with, here plain blue, at full opacity
  // so that nothing else changes the picture.
  OneActor t = auraOf(
      {{"Auras", Value::list({"0/Fill/0/0/255/Normal/100/100/100/Front/0/0"})}, {"Aura Cycles", Value::map({})}});
  paintFrames(t.actor());
  t.game->step();
  auto copy = pack::pictureOf(pack::elementAt(t.game->script<Aura>(t.actor())._AuraImages, 0));
  EXPECT_EQ(copy->getPixel32(0, 0), BLUE);
  // Filling replaces the colour and keeps the pixel's own opacity: the half-transparent red
  // becomes blue at the same 0x80. The green pixel turns blue as well, so unlike "Color Swap" this
  // does not look at the colour that was there.
  EXPECT_EQ(copy->getPixel32(1, 0), 0x800000FFu);
  EXPECT_EQ(copy->getPixel32(2, 0), BLUE);
}

TEST(ActorAura, ALifetimeOfThreeDrawsTwiceAndPresetsSwitchAndRestartIt) {
  // The leading 3 is the lifetime. The aura is seen in two drawings, and in the third it is taken
  // off the active list and its picture is cleared.
  OneActor t = auraOf({{"Auras", Value::list({"3/-/0/0/0/Add/100/100/50/Back/0.5/0.5"})},
                       {"Aura Cycles", Value::map({})},
                       {"Aura Presets", Value::map({{"Glow", "0"}})}});
  paintFrames(t.actor());
  auto& aura = t.game->script<Aura>(t.actor());
  t.game->step(2);
  auto copy = pack::pictureOf(pack::elementAt(aura._AuraImages, 0));
  EXPECT_EQ(copy->getPixel32(0, 0), RED);
  t.game->step();
  EXPECT_EQ(pack::sizeOf(aura._AurasOn), 0u);
  EXPECT_EQ(pack::pictureOf(pack::elementAt(aura._AuraImages, 0))->getPixel32(0, 0), 0u);
  // Expiry leaves Activate alone.
  EXPECT_TRUE(aura._Activate);
  pack::sayBlock(t.actor(), "Actor Aura", "ActorAuraPreset", args({"Glow", true}));
  // Counters are kept in one map under a name followed by the aura's position. Switching the
  // preset on sets the timer back to the full 3, so the aura can be shown again after it has run
  // out.
  EXPECT_EQ(pack::asNumber(pack::entryOf(aura._AuraValues, "AuraTimer0")), 3);
  t.game->step();
  EXPECT_EQ(pack::pictureOf(pack::elementAt(aura._AuraImages, 0))->getPixel32(0, 0), RED);
  // Switching off by preset clears the picture within the call, with no step in between. It also
  // turns `_Activate` off, which running out does not do.
  pack::sayBlock(t.actor(), "Actor Aura", "ActorAuraPreset", args({"Glow", false}));
  EXPECT_FALSE(aura._Activate);
  EXPECT_EQ(pack::pictureOf(pack::elementAt(aura._AuraImages, 0))->getPixel32(0, 0), 0u);
  testsupport::TraceCapture trace;
  pack::sayBlock(t.actor(), "Actor Aura", "ActorAuraPreset", args({"Halo", true}));
  EXPECT_EQ(trace.text(), "Invalid Actor Aura Key: \"Halo\" for actor " + t.actor().toString());
  EXPECT_FALSE(aura._Activate);
  // Saved counters must be numbers of a sane size.
  EXPECT_TRUE(pack::restoreAttribute(t.actor(), "Actor Aura", "_AuraValues",
                                     runtime::makeMap({{"AuraTimer0", 2.0}, {"AuraReset0", true}}), "AuraValues"));
  EXPECT_FALSE(pack::restoreAttribute(t.actor(), "Actor Aura", "_AuraValues",
                                      runtime::makeMap({{"AuraTimer0", "lots"}}), "AuraValues"));
  gamekit::expectNoErrors(*t.game);
}

// ---- After Image ----

OneActor trailOf(Values values) { return OneActor(TRAIL, std::move(values), "After Image"); }

// The fade step on which a copy goes: its opacity record is written back as a
// 15-digit text after every step.
int removalStep(double start, double length) {
  // The detour through text matters because 15 digits round off part of the value. For 100 over 30
  // steps a tiny rest is left above 0 after the thirtieth, so the copy goes on the 31st; 100 over
  // 7 and 50 over 10 end on the seventh and the tenth.
  double c = start;
  for (int step = 1;; ++step) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", c - start / length);
    c = std::strtod(text, nullptr);
    if (c <= 0) return step;
  }
}

TEST(AfterImage, ACopyFadesByItsStartOverItsLengthAndGoesWhenNoneIsLeft) {
  struct Case {
    double start, length;
    int removedOn;
  };
  const Case cases[] = {{100, 30, 31}, {100, 7, 7}, {50, 10, 10}};
  for (const Case& c : cases) {
    // Guards the helper itself: the expected steps are written out in the table and must match
    // what the arithmetic gives.
    ASSERT_EQ(removalStep(c.start, c.length), c.removedOn);
    char definition[64];
    // The leading 1 limits the run to a single copy, so the lists below hold just that one and its
    // end can be timed.
    std::snprintf(definition, sizeof definition, "1/false/0/%g/%g/0/Add/-/0/0/0", c.start, c.length);
    OneActor t = trailOf({{"After Image Settings", Value::list({definition})}});
    auto& trail = t.game->script<Trail>(t.actor());
    t.game->step();
    ASSERT_EQ(pack::sizeOf(trail._AfterImagesInstances), 1u);
    pack::Instance copy = pack::instanceOf(pack::elementAt(trail._AfterImagesInstances, 0));
    EXPECT_EQ(copy->alpha, c.start / 100);
    EXPECT_EQ(copy->blendMode, platform::display::BlendMode::ADD);
    // A run of one: the definition is off again, its counter ready for the next run.
    EXPECT_EQ(pack::sizeOf(trail._AfterImagesOn), 0u);
    // The step that made the copy counts as its first fade step, even though the copy still shows
    // its full starting opacity. For removal on step 7 that leaves five steps here with the copy
    // still present, and one more that removes it.
    t.game->step(c.removedOn - 2);
    EXPECT_EQ(pack::sizeOf(trail._ImageProperties), 1u) << definition;
    t.game->step();
    EXPECT_EQ(pack::sizeOf(trail._ImageProperties), 0u) << definition;
    // The copy must leave the display as well as the script's records; otherwise it would stay on
    // screen with nothing left to remove it.
    EXPECT_EQ(copy->parent(), nullptr);
    gamekit::expectNoErrors(*t.game, definition);
  }
}

TEST(AfterImage, CopiesComeEveryGapWhileTheActorMovesAndStayWhereTheyWereMade) {
  OneActor t = trailOf({});
  paintFrames(t.actor());
  auto& trail = t.game->script<Trail>(t.actor());
  // The first drawing sees a change from the empty record; then the actor stands.
  t.game->step(10);
  EXPECT_EQ(pack::sizeOf(trail._ImageProperties), 1u);
  // The actor moves 2 pixels before each drawing, so the copies of the 1st, 4th and 7th are made
  // at x 102, 108 and 114. With the one from the start that makes four.
  for (int i = 1; i <= 9; ++i) {
    t.actor().setX(100 + 2 * i);
    t.game->step();
  }
  // Gap 3: copies in the 1st, 4th and 7th moving drawings.
  ASSERT_EQ(pack::sizeOf(trail._AfterImagesInstances), 4u);
  pack::Instance second = pack::instanceOf(pack::elementAt(trail._AfterImagesInstances, 1));
  // The actor has reached x 118 by now; the copy is still at 102, so it does not follow.
  EXPECT_DOUBLE_EQ(second->get_imgX(), 102);
  EXPECT_EQ(pack::pictureOf(trail._Image.toDynamic())->getPixel32(0, 0), RED);
  gamekit::expectNoErrors(*t.game);
}

TEST(AfterImage, PresetsStopAndDeathRemoveOrKeepTheCopies) {
  OneActor t = trailOf({{"After Image Settings", Value::list({"0/false/0/100/30/0/Normal/Fill/0/0/255"})},
                        {"After Image Presets", Value::map({{"Dash", "0"}})}});
  paintFrames(t.actor());
  auto& trail = t.game->script<Trail>(t.actor());
  t.game->step(3);
  // Gap 0: a copy every drawing, each a blue silhouette.
  EXPECT_EQ(pack::sizeOf(trail._ImageProperties), 3u);
  EXPECT_EQ(trail._Image.picture()->getPixel32(1, 0), 0x800000FFu);
  // Stopping only ends the making of new copies. The three already there stay through the next
  // step and go on fading, as the unchanged count below shows.
  pack::sayBlock(t.actor(), "After Image", "AfterImagePreset", args({"Dash", false}));
  EXPECT_FALSE(trail._Activate);
  t.game->step();
  EXPECT_EQ(pack::sizeOf(trail._ImageProperties), 3u);
  testsupport::TraceCapture trace;
  pack::sayBlock(t.actor(), "After Image", "AfterImagePreset", args({"Sprint", true}));
  EXPECT_EQ(trace.text(), "Invalid After Image Key: \"Sprint\" for actor " + t.actor().toString());
  pack::sayBlock(t.actor(), "After Image", "AfterImagePreset", args({"Dash", true}));
  EXPECT_TRUE(trail._Activate);
  t.game->step();
  EXPECT_EQ(pack::sizeOf(trail._ImageProperties), 4u);
  // The test keeps its own references, so it can still look at the copies after the actor has
  // died.
  std::vector<pack::Instance> copies;
  for (std::size_t i = 0; i < 4; ++i)
    copies.push_back(pack::instanceOf(pack::elementAt(trail._AfterImagesInstances, i)));
  t.actor().die();
  t.game->step();
  for (const auto& copy : copies) EXPECT_EQ(copy->parent(), nullptr);
  gamekit::expectNoErrors(*t.game);
}

// ---- Actor Outline ----

// Frame A transparent but for one pixel.
void paintOnePixel(gamekit::Actor& a, int x, int y, std::uint32_t argb) {
  // All pixels are cleared first, so whatever ring appears can only come from the one pixel set
  // afterwards.
  auto f = ScriptImages::getImageForActor(&a);
  for (int j = 0; j < f->height(); ++j)
    for (int i = 0; i < f->width(); ++i) f->setPixel32(i, j, 0);
  f->setPixel32(x, y, argb);
}

// Lists the visible pixels row by row, the order in which the expected lists must be written. On
// the way it checks that each has the opaque green outline colour, so it suits only outlines set
// to 0x00FF00.
std::vector<std::pair<int, int>> paintedPixels(const platform::bitmap::BitmapData& p) {
  std::vector<std::pair<int, int>> at;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      if (p.getPixel32(x, y) != 0) {
        EXPECT_EQ(p.getPixel32(x, y), 0xFF00FF00u);
        at.emplace_back(x, y);
      }
  return at;
}

TEST(ActorOutline, TheRingReachesItsThicknessStraightOutFromEachVisiblePixel) {
  using Pixels = std::vector<std::pair<int, int>>;
  // `px` and `py` are the place of the pixel in the actor's own frame, while `painted` is given in
  // the outline picture, which may have a margin.
  struct Case {
    const char* what;
    double thickness;
    bool grow;
    int px, py;
    std::uint32_t colour;
    int side;        // of the outline picture
    Pixels painted;  // in row order
  };
  // The ring runs along rows and columns only, so a single pixel gets a cross without diagonals,
  // and its own place stays empty. With thickness 2 and the margin added, the picture grows by 2
  // on each side, 8 + 2 * 2 = 12, and the pixel at (0, 0) moves to (2, 2). A fraction in the
  // thickness is cut off.
  const Case cases[] = {
      {"one pixel, thickness 1", 1, false, 3, 3, RED, 8, {{3, 2}, {2, 3}, {4, 3}, {3, 4}}},
      {"at the left edge the outside is skipped", 1, false, 0, 3, RED, 8, {{0, 2}, {1, 3}, {0, 4}}},
      {"thickness 2 with the margin added",
       2,
       true,
       0,
       0,
       RED,
       12,
       {{2, 0}, {2, 1}, {0, 2}, {1, 2}, {3, 2}, {4, 2}, {2, 3}, {2, 4}}},
      {"2.7 paints two pixels",
       2.7,
       false,
       3,
       3,
       RED,
       8,
       {{3, 1}, {3, 2}, {1, 3}, {2, 3}, {4, 3}, {5, 3}, {3, 4}, {3, 5}}},
      {"black pixels are empty", 1, false, 3, 3, 0xFF000000, 8, {}},
      {"thickness 0 paints nothing", 0, false, 3, 3, RED, 8, {}},
  };
  for (const Case& c : cases) {
    OneActor t = OneActor(OUTLINE,
                          {{"Outline Thickness", c.thickness},
                           {"Outline Color", Value::typed("color", 0x00FF00)},
                           {"Add Thickness to Image Dimensions", c.grow}},
                          "Actor Outline");
    paintOnePixel(t.actor(), c.px, c.py, c.colour);
    t.game->step();
    auto& outline = t.game->script<Outline>(t.actor());
    const auto& p = *outline._UsedImage.picture();
    EXPECT_EQ(p.width(), c.side) << c.what;
    EXPECT_EQ(paintedPixels(p), c.painted) << c.what;
    gamekit::expectNoErrors(*t.game, c.what);
  }
}

TEST(ActorOutline, OutlinesAreKeptPerFrameAndFacingAndRestyledOnRequest) {
  OneActor t = OneActor(
      OUTLINE, {{"Outline Color", Value::typed("color", 0x00FF00)}, {"Actor Image Output Local Value", "Outlined"}},
      "Actor Outline");
  paintOnePixel(t.actor(), 3, 3, RED);
  auto& outline = t.game->script<Outline>(t.actor());
  t.game->step();
  // The key joins the animation, the frame number and the facing. An actor without a "Facing"
  // value counts as facing right.
  EXPECT_TRUE(pack::hasKey(outline._StoredOutlines, "A0Right"));
  auto published = pack::pictureOf(t.actor().getActorValue("Outlined"));
  ASSERT_NE(published, nullptr);
  // The published picture holds the actor together with its outline, unlike `_UsedImage`, where
  // the actor's own pixels stay empty.
  EXPECT_EQ(published->getPixel32(3, 3), RED);
  EXPECT_EQ(published->getPixel32(3, 2), 0xFF00FF00u);
  t.actor().setActorValue("Facing", "Left");
  t.actor().setAnimation("B");
  t.game->step();
  EXPECT_TRUE(pack::hasKey(outline._StoredOutlines, "B0Left"));
  // Stored outlines were drawn in the old style, so changing thickness or colour has to empty the
  // store; otherwise frame A would come back green.
  pack::sayBlock(t.actor(), "Actor Outline", "SetActorOutline", args({3, 0x0000FF}));
  EXPECT_EQ(outline._StoredOutlines->size(), 0u);
  t.actor().setAnimation("A");
  t.game->step();
  // The pixel at (3, 0) lies three above the painted one at (3, 3), so it is blue only if both the
  // new thickness and the new colour were used.
  EXPECT_EQ(outline._UsedImage.picture()->getPixel32(3, 0), BLUE);
  pack::sayEvent(t.actor(), "Actor Outline", "DeactivateOutline");
  // The instance is dropped within the call, without waiting for a step.
  EXPECT_EQ(outline._UsedImageInstance, nullptr);
  gamekit::expectNoErrors(*t.game);
}

// ---- Animation frame events ----

constexpr int STEP_SOUND = 731;

// Animations "Walk" and "Run" of six 100-ms frames, with the frame events given, an
// aura and a particle source switched by them.
struct Animated {
  // Three behaviours share one actor because frame events work by sending the other two their
  // blocks. The aura starts switched on and the particles switched off, so a change made by an
  // event shows in either direction.
  explicit Animated(Values events) {
    SceneBuilder s;
    s.sounds({STEP_SOUND});
    sparks(s);
    s.actorType(SPRITE)
        .size(8, 8)
        .ignoreGravity()
        .sensor()
        .animations({"Walk", "Run"})
        .frames(6, 100)
        .behavior(FRAME_EVENTS, std::move(events), "Animation Frame Events")
        .behavior(AURA, {{"Aura Cycles", Value::map({})}}, "Actor Aura")
        .behavior(PARTICLES,
                  {{"Particles", Value::list({"Spark,A,Self/1,1/1,1,0/Random/-/0,0,0,0/-/0,0/0,0/0,0/-"})},
                   {"Active Particles", ""}},
                  "New Particles");
    placed = s.place(SPRITE, 100, 100);
    game.reset();
    game = Game::build(s);
  }
  gamekit::Actor& actor() { return *game->actor(placed); }
  // Steps until the actor shows the frame (at most two seconds).
  void stepTo(int frame) {
    // At 10 ms a step the limit covers more than three rounds of the 600-ms animation. If the
    // frame is already showing, no step is made. Tests step once more afterwards, so that the
    // events of the frame have run before they look.
    for (int i = 0; i < 200 && actor().getCurrentFrame() != frame; ++i) game->step();
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(actor().getCurrentFrame(), frame);
  }
  Placement placed;
  std::unique_ptr<Game> game;
};

TEST(AnimationFrameEvents, ASoundPlaysOnceAsItsFrameIsEnteredAndTheTerrainPicksTheKey) {
  struct Case {
    const char* terrain;
    std::size_t plays;
  };
  // The terrain is added to the animation name to find the events. "WalkGrass" exists and replaces
  // the "Walk" events, so the screen shakes and no sound plays. "WalkStone" does not exist, so the
  // plain "Walk" is used, as it is without a terrain.
  for (const Case& c : {Case{nullptr, 1}, Case{"Grass", 0}, Case{"Stone", 1}}) {
    Animated t({{"Animation Events Map",
                 Value::map({{"Walk", "3,Sound,Sound 731,-"}, {"WalkGrass", "2,Shake Screen,0.5,5"}})}});
    if (c.terrain) t.actor().setActorValue("CurrentTerrain", c.terrain);
    // This is 590 ms, just short of one full round, so frame 3 is entered once and a second play
    // would mean that the event ran again while its frame was showing.
    t.game->step(59);
    const auto plays = std::count_if(t.game->sounds().begin(), t.game->sounds().end(),
                                     [](const gamekit::SoundStart& s) { return s.sound == STEP_SOUND; });
    EXPECT_EQ(static_cast<std::size_t>(plays), c.plays) << (c.terrain ? c.terrain : "none");
    if (c.terrain && std::string(c.terrain) == "Grass") {
      ASSERT_EQ(t.game->shakes().size(), 1u);
      EXPECT_EQ(t.game->shakes()[0].intensity, 0.05);
      EXPECT_EQ(t.game->shakes()[0].ms, 500);
    }
    gamekit::expectNoErrors(*t.game, c.terrain ? c.terrain : "none");
  }
}

TEST(AnimationFrameEvents, FramesSwitchAuraAndParticlePresetsAndStoreAnchorPoints) {
  // Events are separated by "/", and each begins with the number of its frame. The presets
  // "BaseAura" and "Sample" are not set up by this test: they come from the default settings of
  // the two behaviours.
  Animated t({{"Animation Events Map",
               Value::map({{"Walk",
                            "1,Particles,Index,Activate,0/2,Aura,Deactivate,BaseAura/"
                            "3,Anchor Point,Hand,handX=a=12,handY=b=30/4,Particles,Preset,Stop,Sample"}})}});
  auto& aura = t.game->script<Aura>(t.actor());
  auto& particles = t.game->script<Particles>(t.actor());
  auto& events = t.game->script<FrameEvents>(t.actor());
  EXPECT_TRUE(aura._Activate);
  t.stepTo(1);
  t.game->step();
  EXPECT_TRUE(particles._Activate);
  // Position 0 in the event ends up as the text "0" in the active list, the same form that the
  // blocks and the presets use.
  EXPECT_EQ(pack::textOf(pack::elementAt(particles._ParticlesOn, 0)), "0");
  EXPECT_EQ(t.game->actorsOfType(SPARK).size(), 1u);
  t.stepTo(2);
  t.game->step();
  EXPECT_FALSE(aura._Activate);
  t.stepTo(3);
  t.game->step();
  // The point is stored as an actor value under its own name, as a map from which a particle
  // definition could take its anchor. The coordinates stay texts, and the animation and frame they
  // belong to are added.
  auto hand = pack::mapOf(t.actor().getActorValue("Hand"));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(pack::textOf(pack::entryOf(hand, "handX")), "12");
  EXPECT_EQ(pack::textOf(pack::entryOf(hand, "handY")), "30");
  EXPECT_EQ(pack::textOf(pack::entryOf(hand, "ActorAnimation")), "Walk");
  EXPECT_EQ(pack::asNumber(pack::entryOf(hand, "ActorFrame")), 3);
  t.stepTo(4);
  t.game->step();
  EXPECT_FALSE(particles._Activate);
  pack::sayEvent(t.actor(), "Animation Frame Events", "ClearAnchorPoints");
  // Clearing removes the actor value as well as the script's own list, so other behaviours do not
  // go on using an old point.
  EXPECT_TRUE(t.actor().getActorValue("Hand").isNull());
  EXPECT_EQ(pack::sizeOf(events._AnchorPoints), 0u);
  gamekit::expectNoErrors(*t.game);
}

TEST(AnimationFrameEvents, AnimationsOfAGroupCarryOnFromTheNextFrame) {
  struct Case {
    int runFrame, walkFrame;
  };
  // Walk takes over at the frame after the one Run had reached, so 4 leads to 5. Frame 5 is the
  // last of the six and is kept instead of running past the end.
  for (const Case& c : {Case{4, 5}, Case{5, 5}, Case{0, 1}}) {
    Animated t({{"Animations to Synchronize", Value::list({"Run,Walk"})}});
    t.actor().setAnimation("Run");
    t.actor().setCurrentFrame(c.runFrame);
    // This step lets the behaviour see Run on its frame; without it there would be no earlier
    // frame to carry on from.
    t.game->step();
    t.actor().setAnimation("Walk");
    if (c.runFrame == 0) t.actor().setCurrentFrame(3);  // a frame that differs from Run's
    t.game->step();
    EXPECT_EQ(t.actor().getCurrentFrame(), c.walkFrame) << c.runFrame;
  }
}

TEST(AnimationFrameEvents, FrameSpeedChangesHoldTheFrameLongerWithinTheirBounds) {
  // The numbers after "Frame Speed" are the change and its lower and upper bound. Frame 1 brings
  // the modifier from nothing to 50; frame 2 adds 500, and the sum of 550 is held at 200.
  Animated t({{"Animation Events Map", Value::map({{"Walk", "1,Frame Speed,50,0,200/2,Frame Speed,500,0,200"}})}});
  auto& events = t.game->script<FrameEvents>(t.actor());
  t.stepTo(1);
  t.game->step();
  EXPECT_EQ(pack::textOf(events._FrameLengthModifier), "50");
  t.stepTo(2);
  t.game->step();
  EXPECT_EQ(pack::textOf(events._FrameLengthModifier), "200");
  // Frame 2 now lasts 100 + 200 ms, counted 10 ms a step.
  int held = 1;
  while (held < 100 && t.actor().getCurrentFrame() == 2) {
    t.game->step();
    ++held;
  }
  EXPECT_NEAR(held, 30, 1);
  // A new animation drops the change.
  t.actor().setAnimation("Run");
  t.game->step();
  EXPECT_EQ(pack::textOf(events._FrameLengthModifier), "");
}

// ---- the effects demo as it ships ----

TEST(PackEffectsDemo, EveryEffectShowsWithinTheFirstSecondsWithoutInput) {
  constexpr int RUNNER = 9024, CLOUD = 9026, DUST = 9008;
  auto game = Game::shipped(903);
  gamekit::Actor& runner = game->first(RUNNER);
  const double cloudStart = game->first(CLOUD).getXCenter();
  const double startX = runner.getX();
  // Dust may come and go, so the highest number seen during the run is kept instead of the number
  // at the end.
  std::size_t dust = 0;
  for (int i = 1; i <= 300; ++i) {
    game->step();
    dust = std::max(dust, game->actorsOfType(DUST).size());
    // Step 200 lies well inside the blue stretch, so small shifts in timing do not affect this
    // check.
    if (i == 200) {
      // Recoloured between the driver's steps 80 and 380.
      EXPECT_EQ(pack::textOf(game->script<Swap>(runner)._CurrentColorMode), "Blue");
      EXPECT_FALSE(runner.drawsImage());
    }
  }
  EXPECT_GT(runner.getX(), startX + 400);
  // The tint faded in with the runner's light cut out of it.
  auto& tint = game->sceneScript<scripts::Design_682_682_TintScreen>();
  // The first entry is taken as the tint. Its opacity must be exactly 0.6, so the fade has to be
  // over by step 300.
  pack::Instance night = pack::instanceOf(pack::elementAt(tint._ImageInstancesList, 0));
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->alpha, 0.6);
  EXPECT_EQ(tint._MaskSourcesMap->size(), 1u);
  // Colours swapped, an outline, after-images, an aura switched by frame events, dust.
  EXPECT_EQ(game->script<Outline>(runner)._OutlineThickness, 2);
  EXPECT_GT(pack::sizeOf(game->script<Trail>(runner)._ImageProperties), 0u);
  EXPECT_GT(pack::sizeOf(game->script<Aura>(runner)._AuraInstances), 0u);
  EXPECT_GT(dust, 0u);
  // The clouds drift against the camera, and the sky dims on the scene's right half.
  EXPECT_NE(game->first(CLOUD).getXCenter(), cloudStart);
  EXPECT_LT(game->engine().getLayerById(3)->alpha, 0.5);
  // Runs on to step 500, past the change back to normal colours at step 380, so errors raised by
  // that change are caught too.
  game->step(200);
  gamekit::expectNoErrors(*game);
}

// The runner turns blue and back once every 6 s (the driver's period of 600 steps):
// blue from step 80 of each period, back to its own colours from step 380.
TEST(PackEffectsDemo, TheRunnerTurnsBlueAndBackOnceEverySixSeconds) {
  auto game = Game::shipped(903);
  gamekit::Actor& runner = game->first(9024);
  std::vector<std::pair<int, std::string>> swaps;
  // The mode before the first step is the starting point, so the list holds changes only and not
  // the initial mode.
  std::string mode = pack::textOf(game->script<Swap>(runner)._CurrentColorMode);
  for (int i = 0; i < 1800; ++i) {
    game->step();
    const std::string now = pack::textOf(game->script<Swap>(runner)._CurrentColorMode);
    if (now != mode) swaps.emplace_back(game->steps(), now);
    mode = now;
  }
  // 1800 steps are three periods of 600: 80 and 380, then the same plus 600 and plus 1200.
  // Comparing the whole list also rules out extra changes in between.
  const std::vector<std::pair<int, std::string>> expected{{80, "Blue"},    {380, "Normal"}, {680, "Blue"},
                                                          {980, "Normal"}, {1280, "Blue"},  {1580, "Normal"}};
  EXPECT_EQ(swaps, expected);
  gamekit::expectNoErrors(*game);
}

}  // namespace
