// The built-in configuration: merging of platform sections, typed settings and the
// reactions of a second load.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "box2D/dynamics/B2DebugDraw.h"
#include "runtime/Convert.h"
#include "zorbyne/utils/Utils.h"

namespace enginetest {

using zorbyne::AssetScale;
using Scale = zorbyne::graphics::Scale;
using zorbyne::Config;

// The fixture's SetUp has already cleared and loaded the configuration, so the body only reads the
// typed statics that load left behind.
TEST_F(EngineTest, ShippedConfigurationOnDesktop) {
  EXPECT_EQ(Config::stageWidth, 427);
  EXPECT_EQ(Config::stageHeight, 240);
  EXPECT_EQ(Config::gameScale, 3.0);
  EXPECT_EQ(Config::scaleMode, 3);
  EXPECT_EQ(Config::scales, (std::vector<AssetScale>{Scale::_1X, Scale::_1_5X, Scale::_2X, Scale::_4X}));
  EXPECT_TRUE(Config::startInFullScreen);
  EXPECT_TRUE(Config::forceHiResAssets);
  EXPECT_TRUE(Config::releaseMode);
  EXPECT_EQ(Config::initSceneID, 61);
  EXPECT_EQ(Config::physicsMode, 0);
  EXPECT_FALSE(Config::landscape);  // only in the mobile section
  EXPECT_FALSE(Config::autorotate);
  EXPECT_FALSE(Config::antialias);
  EXPECT_EQ(Config::toolsetInterfacePort, -1);
  EXPECT_EQ(runtime::toText(Config::projectName), "");
  EXPECT_EQ(Config::keys->size(), 25u);
  EXPECT_EQ(runtime::toText(Config::keys->get("P1jump")), "[UP,SPACE]");
  // A platform section does not stay in the merged map as a key of its own; what it holds has been
  // lifted to the top level.
  EXPECT_FALSE(Config::data->exists("config-desktop"));
  EXPECT_FALSE(Config::data->exists("preloader"));
}

// Each row is loaded without reactions and read back by name as a number, so flags compare as 0 or
// 1 and modes by their number. A value of the wrong kind gives 0 instead of an error.
TEST_F(EngineTest, SettingConversions) {
  struct Case {
    const char* json;
    const char* what;
    double expected;
  };
  // Fractions are cut towards zero, so -3.7 gives -3 and not -4, while 0.5 makes a flag true
  // because it is not cut to 0 first. Text is never parsed as a number or a flag ("427" gives 0),
  // and mode names must match in case.
  const Case cases[] = {
      {R"({"gameScale": 2})", "gameScale", 2.0},
      {R"({"gameScale": "2"})", "gameScale", 0.0},
      {R"({"stageWidth": 427.9})", "stageWidth", 427},
      {R"({"stageWidth": -3.7})", "stageWidth", -3},
      {R"({"stageWidth": true})", "stageWidth", 1},
      {R"({"stageWidth": "427"})", "stageWidth", 0},
      {R"({"antialias": "true"})", "antialias", 0},
      {R"({"antialias": 0.5})", "antialias", 1},
      {R"({"antialias": 0})", "antialias", 0},
      {R"({"antialias": true})", "antialias", 1},
      {R"({"scaleMode": "STRETCH_TO_FIT"})", "scaleMode", 2},
      {R"({"scaleMode": "stretch_to_fit"})", "scaleMode", 0},
      {R"({"physicsMode": "SIMPLE_PHYSICS"})", "physicsMode", 1},
      {R"({"physicsMode": "MINIMAL_PHYSICS"})", "physicsMode", 2},
      {R"({"physicsMode": "OTHER"})", "physicsMode", 0},
  };
  for (const auto& c : cases) {
    Config::loadFromString(c.json, false);
    double got = runtime::toNumber(Config::staticClass().getStatic(c.what));
    EXPECT_EQ(got, c.expected) << c.json;
  }
  // An unknown scale keeps its place in the list and becomes _1X: "8x" in the middle gives 3x, 1x,
  // 1.5x.
  Config::loadFromString(R"({"scales": ["3x", "8x", "1.5x"]})", false);
  EXPECT_EQ(Config::scales, (std::vector<AssetScale>{Scale::_3X, Scale::_1X, Scale::_1_5X}));
  EXPECT_TRUE(Config::projectName.isNull());  // absent text
  // A number where a list belongs, or a list where a map belongs, leaves an empty container and
  // does not throw.
  Config::loadFromString(R"({"scales": 4, "keys": [1]})", false);
  EXPECT_TRUE(Config::scales.empty());
  EXPECT_TRUE(Config::keys->empty());
}

// Needs a build in which the words desktop and windows are defined and web, mobile and html5 are
// not. Sections nest, but an inner one counts only if the outer one applies: config-desktop inside
// config-mobile is never reached, so stageWidth stays 1 and not 3, while config-windows inside
// config-desktop sets initSceneID to 9.
TEST_F(EngineTest, SectionsApplyOnlyForDefinedWords) {
  Config::loadFromString(R"({
    "stageWidth": 1,
    "config-web": {"stageWidth": 2},
    "config-mobile": {"config-desktop": {"stageWidth": 3}},
    "config-desktop": {"stageHeight": 7, "config-windows": {"initSceneID": 9},
                       "config-html5": {"initSceneID": 10}}
  })",
                         false);
  EXPECT_EQ(Config::stageWidth, 1);
  EXPECT_EQ(Config::stageHeight, 7);
  EXPECT_EQ(Config::initSceneID, 9);
}

TEST_F(EngineTest, RejectedTextKeepsTheSettings) {
  // The text breaks off after a complete pair, so settings written while still reading would
  // already show 1 here. The whole text has to parse before a setting changes.
  EXPECT_ANY_THROW(Config::loadFromString("{\"stageWidth\": 1,"));
  EXPECT_EQ(Config::stageWidth, 427);
  // Deep nesting is refused, not followed down the stack.
  const std::string deep = "{\"stageWidth\": 1, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_THROW(Config::loadFromString(deep), std::runtime_error);
  EXPECT_EQ(Config::stageWidth, 427);
  // Builds plain nested lists, for example "[[]]" for two levels.
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_NO_THROW(Config::parseJson(nested(Config::kMaxDepth)));
  EXPECT_THROW(Config::parseJson(nested(Config::kMaxDepth + 2)), std::runtime_error);
}

// The text read into values: a map's keys in the order they first come, each with the
// last value given; whole numbers an Int while 32 bits hold them, else a Float.
TEST_F(EngineTest, ConfigurationTextKeepsKeysInTheirFirstPlace) {
  const runtime::Dynamic v = Config::parseJson(
      R"({"b": 1, "a": {"x": [1, -2, 2.5]}, "b": {"c": true}, "d": -2147483649, "e": 2147483648,
          "f": -2147483648, "g": null, "a": "last"})");
  ASSERT_TRUE(v.isMap());
  const runtime::MapRef& m = v.getMap();
  // The repeated "b" and "a" keep their first places but take their last values. A later value
  // replaces the earlier one whole: "a" ends as text, with nothing left of its first map.
  EXPECT_EQ(m->keys(), (std::vector<std::string>{"b", "a", "d", "e", "f", "g"}));
  ASSERT_TRUE(m->get("b").isMap());
  EXPECT_EQ(m->get("b").getMap()->get("c").getBool(), true);
  EXPECT_EQ(runtime::toText(m->get("a")), "last");
  // -2147483649 is one below the 32-bit range and 2147483648 one above it, so both become Float;
  // -2147483648 is the lowest value that fits and stays an Int.
  EXPECT_TRUE(m->get("d").isFloat());
  EXPECT_EQ(m->get("d").getFloat(), -2147483649.0);
  EXPECT_TRUE(m->get("e").isFloat());
  EXPECT_EQ(m->get("e").getFloat(), 2147483648.0);
  EXPECT_TRUE(m->get("f").isInt());
  EXPECT_EQ(m->get("f").getInt(), INT32_MIN);
  // A null value still counts as a present key, hence the check with exists beside the one on the
  // value.
  EXPECT_TRUE(m->exists("g") && m->get("g").isNull());
  const runtime::Dynamic list = Config::parseJson(R"([1, -2, 2.5, "x", [], {}])");
  ASSERT_TRUE(list.isArray());
  const runtime::Array& a = *list.getArray();
  ASSERT_EQ(a.size(), 6u);
  EXPECT_TRUE(a[0].isInt() && a[0].getInt() == 1);
  EXPECT_TRUE(a[1].isInt() && a[1].getInt() == -2);
  EXPECT_TRUE(a[2].isFloat() && a[2].getFloat() == 2.5);
  EXPECT_EQ(runtime::toText(a[3]), "x");
  EXPECT_TRUE(a[4].isArray() && a[4].getArray()->empty());
  EXPECT_TRUE(a[5].isMap() && a[5].getMap()->empty());
}

// A start-up class stand-in that counts game reloads.
struct ReloadCounter {
  SKV_STATIC_CLASS(ReloadCounter, "test.ReloadCounter")
  static inline int reloads = 0;
  static void reloadGame() { ++reloads; }
  SKV_STATIC(reloadGame);
  static inline runtime::ArrayRef reloadListeners = runtime::makeArray();
  SKV_STATIC(reloadListeners);
};

// Every load is compared with the one before it, so the order of the loads matters: the width goes
// 427, 300, 200 and back to 427.
TEST_F(EngineTest, SecondLoadReactsToChangedKeys) {
  start(false);
  // A changed physics mode reaches reloadGame through this class reference, so it must be set
  // before the loads; TearDown sets it back to null.
  zorbyne::EngineStatics::am = &ReloadCounter::staticClass();
  ReloadCounter::reloads = 0;
  std::string shipped = *zorbyne::utils::Utils::getConfigText("config/game-config.json");
  int sizeChanges = 0;
  // The listener holds the local counter by reference and may only be called while this body runs.
  engine->whenScreenSizeChanged->add(runtime::makeFunction([&](const runtime::Args&) {
    ++sizeChanges;
    return runtime::Dynamic();
  }));
  zorbyne::utils::Log::level = 4;
  // Drops what the start logged, so the check for silence below covers the repeated load alone.
  logged.clear();

  Config::loadFromString(shipped);  // same text: nothing happens
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(sizeChanges, 0);

  // Replaces the first match only. If the text is not found, find returns npos and
  // std::string::replace throws, so a setting spelled differently in the shipped file fails the
  // test instead of passing unchanged.
  auto replace = [](std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  std::string wider = replace(shipped, "\"stageWidth\": 427", "\"stageWidth\": 300");
  Config::loadFromString(wider);
  EXPECT_EQ(sizeChanges, 1);
  EXPECT_EQ(ReloadCounter::reloads, 0);
  EXPECT_EQ(zorbyne::EngineStatics::screenWidth, 300);
  EXPECT_NE(std::find(logged.begin(), logged.end(), "loadFromString: value of stageWidth changed: 427 -> 300"),
            logged.end());

  // Built from the shipped text again, so against the previous load the width changes from 300 to
  // 200 and the physics mode changes in the same step.
  std::string both =
      replace(replace(shipped, "\"stageWidth\": 427", "\"stageWidth\": 200"), "NORMAL_PHYSICS", "SIMPLE_PHYSICS");
  Config::loadFromString(both);
  EXPECT_EQ(ReloadCounter::reloads, 1);
  EXPECT_EQ(sizeChanges, 1);  // the game reload takes the place of the screen reload

  // Keys and the statistics overlay react at once.
  Config::loadFromString(
      replace(replace(both, "\"ESCAPE\"", "\"Q\""), "\"showConsole\": false", "\"showConsole\": true"));
  auto escKeys = zorbyne::Input::getKeys("Esc");
  ASSERT_TRUE(escKeys);
  // One entry means the new key took the place of ESCAPE and was not added beside it.
  ASSERT_EQ(escKeys->size(), 1u);
  EXPECT_EQ((*escKeys)[0], 81);  // Q
  EXPECT_NE(engine->stats, nullptr);

  // Changes with applyChanges false react to nothing.
  Config::loadFromString(shipped, false);
  // This load changes both the width and the physics mode back, which with reactions on would have
  // reloaded the game a second time.
  EXPECT_EQ(ReloadCounter::reloads, 1);
  EXPECT_EQ(Config::stageWidth, 427);
}

// A drawing target that counts wipes and ignores all other calls, so a test can tell whether the
// debug drawing was cleared.
class CountingDebugSurface : public box2D::dynamics::B2DebugGraphics {
 public:
  int clears = 0;
  void clear() override { ++clears; }
  void lineStyle(double, std::int32_t, double) override {}
  void moveTo(double, double) override {}
  void lineTo(double, double) override {}
  void beginFill(std::int32_t, double) override {}
  void endFill() override {}
  void drawCircle(double, double, double) override {}
};

// The first load only sets the state to compare with and does not react. The second lacks
// debugDraw, which counts as a change: debug drawing is switched off and its surface wiped once.
// stageWidth is 5 in both and so stays out of it.
TEST_F(EngineTest, RemovedDebugDrawKeyCountsAsChanged) {
  CountingDebugSurface dd;
  box2D::dynamics::B2DebugDraw drawer;
  drawer.setSprite(&dd);
  zorbyne::EngineStatics::debugDrawer = &drawer;
  // Set by hand after the fixture's load, so finding it false later shows that the second load
  // reacted.
  zorbyne::EngineStatics::DEBUG_DRAW = true;
  Config::loadFromString(R"({"debugDraw": false, "stageWidth": 5})", false);
  Config::loadFromString(R"({"stageWidth": 5, "newKey": 1, "releaseMode": true})");
  EXPECT_FALSE(zorbyne::EngineStatics::DEBUG_DRAW);
  EXPECT_EQ(dd.clears, 1);
  EXPECT_TRUE(Config::releaseMode);  // a new key takes effect without a reaction
  // The drawer and its surface live on this test's stack, so the static pointer must be dropped
  // before they go.
  zorbyne::EngineStatics::debugDrawer = nullptr;
}

}  // namespace enginetest
