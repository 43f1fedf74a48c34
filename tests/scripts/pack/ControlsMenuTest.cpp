// The controls menu of the pack ("Set Controls") and its scene services: the binding
// stores and their reload from saved data, capture with the unique swap, the gamepad
// names, moving and the held-control repeat, leaving and saving (and a save that
// fails), the menu image; the scene's window builder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameKit.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/ResizeSceneMenuWindow.h"
#include "scripts/pack/controls/SetControls.h"
#include "zorbyne/Input.h"
#include "zorbyne/Key.h"
#include "zorbyne/utils/Utils.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using platform::store::StoreFiles;
using scripts::Design_670_670_SetControls;
using scripts::Design_684_684_ResizeSceneMenuWindow;
using zorbyne::Input;

constexpr const char* SET_CONTROLS = "scripts.Design_670_670_SetControls";
constexpr const char* MARKER = "Controls Set Up";

std::int32_t key(const char* name) { return zorbyne::Key::keyFromName(name); }
std::vector<std::int32_t> keysOf(const std::string& control) {
  const auto keys = Input::getKeys(control);
  return keys ? *keys : std::vector<std::int32_t>{};
}
std::vector<std::string> padOf(const std::string& control) {
  std::vector<std::string> out;
  if (const auto ids = Input::getJoystickButtons(control))
    for (const auto& id : *ids) out.push_back(id);
  return out;
}
runtime::Dynamic storeEntry(const Game& g, const std::string& store, const std::string& control) {
  const runtime::MapRef map = scripts::pack::mapOf(g.gameAttribute(store));
  return map ? map->get(control) : runtime::Dynamic();
}
std::size_t logged(const Game& g, const std::string& part) {
  std::size_t n = 0;
  for (const auto& line : g.log()) n += line.find(part) != std::string::npos;
  return n;
}

// A scene with the controls menu worked by the navigation controls, four rows on
// screen, and the pad bindings of the game's data under "Game Controls".
struct Menu {
  SceneBuilder s{1000, "Controls"};
  std::unique_ptr<Game> game;
  Design_670_670_SetControls* m = nullptr;

  explicit Menu(Values values = {}, Values attributes = {}) {
    Values v{{"Select Key", "Nav_Select"},
             {"Exit Menu Key", "Esc"},
             {"Up Key", "Nav_Up"},
             {"Down Key", "Nav_Down"},
             {"Left Key", "Nav_Left"},
             {"Right Key", "Nav_Right"},
             {"Options Key Usage", "Vertical"},
             {"Controls Key Usage", "Vertical"},
             {"Initial Menu Mode", "PickOption"},
             {"Setup Controls Value", MARKER},
             {"Fonts Map", Value::map({{"Menu", "-,PackWhite,PackGold"}, {"Single", "-,PackWhite,PackWhite"}})},
             {"Display Positions", Value::list({"10,20,0", "10,30,0", "10,40,0", "10,50,0"})}};
    v.insert(v.end(), values.begin(), values.end());
    s.behavior("scripts.Design_684_684_ResizeSceneMenuWindow", {}, "Resize Scene Menu Window");
    s.behavior(SET_CONTROLS, std::move(v), "Set Controls");
    s.gameAttribute("Game Controls", Value::map({{"up", "up hat"},
                                                 {"down", "down hat"},
                                                 {"left", "left hat"},
                                                 {"right", "right hat"},
                                                 {"action1", "0"},
                                                 {"action2", "2"}}));
    for (auto& [name, value] : attributes) s.gameAttribute(name, value);
    s.otherScene(1001, "After");
    game = Game::build(s);
    m = &game->sceneScript<Design_670_670_SetControls>();
    game->step(5);  // the fade and the input restart are over, the menu drawn once
  }
  void tap(const std::string& control) {
    game->press(control);
    game->step();
    game->release(control);
    game->step();
  }
  // The highlight on control i of the list, waiting for its new key or input.
  void arm(double i) {
    m->_MenuMode = "PickControl";
    m->_CurrentControl = i;
    m->_ControlstoSet = 1;
  }
};

// ---- set-up and the binding stores ----

TEST(SetControls, SetUpRecordsTheConfiguredKeysAndBindsThePadMapOnce) {
  Menu t;
  const Game& g = *t.game;
  EXPECT_EQ(runtime::toNumber(storeEntry(g, "KeyboardConfig", "up")), key("UP"));
  EXPECT_EQ(runtime::toNumber(storeEntry(g, "KeyboardDefault", "action1")), key("Z"));
  EXPECT_EQ(runtime::toText(storeEntry(g, "Keyboard", "left")), "LEFT");
  EXPECT_EQ(runtime::toText(storeEntry(g, "GamepadDefault", "action2")), "2");
  // No pad connected: the "-" rows name the inputs.
  EXPECT_EQ(runtime::toText(storeEntry(g, "Gamepad", "up")), "D-pad Up");
  EXPECT_EQ(runtime::toText(storeEntry(g, "GamepadAnimations", "action1")), "GreenA");
  EXPECT_EQ(padOf("action1"), std::vector<std::string>{"0"});
  EXPECT_EQ(padOf("up"), std::vector<std::string>{"up hat"});
  EXPECT_TRUE(runtime::toBool(g.gameAttribute(MARKER)));
  // The texts are prepared once: lists in the maps, pieces in the cache.
  EXPECT_EQ(runtime::toText(t.m->_ControlsMap->get("up")),
            runtime::toText(runtime::makeArray({"Up", "Keyboard", "Gamepad"})));
  EXPECT_EQ(runtime::toText(t.m->_FontsMap->get("Menu")),
            runtime::toText(runtime::makeArray({runtime::makeArray({"-", "PackWhite", "PackGold"})})));
  EXPECT_EQ(runtime::toNumber(t.m->_BehaviorSplitValues->get("NumberofConditionsSelect")), 2);
  // A second set-up while the marker holds does nothing.
  scripts::pack::mapOf(g.gameAttribute("KeyboardConfig"))->set("up", 1);
  t.game->sendToScene("SetupControls");
  EXPECT_EQ(runtime::toNumber(storeEntry(g, "KeyboardConfig", "up")), 1);
  gamekit::expectNoErrors(*t.game);
}

// Saved data is outside input: each damaged entry is logged and skipped, the rest
// bound, and a control whose entry is damaged keeps what it had.
TEST(SetControls, ReloadingBindsTheStoresAndSkipsDamagedEntries) {
  Menu t(
      {},
      {{MARKER, true},
       {"KeyboardConfig",
        Value::map({{"up", key("K")}, {"down", "oops"}, {"left", -5}, {"right", 99999}, {"action1", true}})},
       {"Game Controls",
        Value::map({{"up", "3"}, {"down", "x; rm -rf /"}, {"left", "0/../../etc"}, {"right", "left hat/+axis 1"}})}});
  t.game->sendToScene("LoadControls");
  EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("K")});
  EXPECT_EQ(keysOf("down"), std::vector<std::int32_t>{key("DOWN")});
  EXPECT_EQ(keysOf("left"), std::vector<std::int32_t>{key("LEFT")});
  EXPECT_EQ(keysOf("right"), std::vector<std::int32_t>{key("RIGHT")});
  EXPECT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("Z")});
  EXPECT_EQ(padOf("up"), std::vector<std::string>{"3"});
  EXPECT_TRUE(padOf("down").empty());
  EXPECT_EQ(padOf("left"), std::vector<std::string>{"0"});
  EXPECT_EQ(padOf("right"), (std::vector<std::string>{"left hat", "+axis 1"}));
  // down, left, right and action1 of the keys; down and left of the pad.
  EXPECT_EQ(logged(*t.game, "Saved data:"), 6u);
  gamekit::expectNoErrors(*t.game);
}

// ---- the scene's window builder ----

// A 3 x 3 window image of `piece`-pixel cells, each cell its own colour.
std::uint32_t cellColour(int n) { return 0xFF000000u | static_cast<std::uint32_t>((n + 1) * 25) << 16 | (n * 9); }
scripts::Picture nineCells(int piece) {
  auto image = std::make_shared<platform::bitmap::BitmapData>(3 * piece, 3 * piece, true, 0);
  for (int y = 0; y < 3 * piece; ++y)
    for (int x = 0; x < 3 * piece; ++x) image->setPixel32(x, y, cellColour(x / piece + 3 * (y / piece)));
  return image;
}

TEST(ResizeSceneMenuWindow, EdgesGrowOnlyAndAWindowOfTwoPiecesOrLessShowsItsCorners) {
  struct Probe {
    int x, y, cell;  // cell -1: left transparent
  };
  struct Case {
    const char* what;
    double width, height;
    std::vector<Probe> probes;
  };
  // Pieces of 16. 101 x 40: rx = 431.25, so the top edge grows by 4.32 to 69 pixels
  // (16 to 84), the right corners start at 85; ry = 50 halves the sides to 8 pixels.
  // 24 wide: rx = -50, so no top, centre or bottom piece; the right corners start at
  // 8 over the left ones. 32 x 24: rx = 0, ry = -50, corners only, the lower ones at 8.
  const Case cases[] = {
      {"101 x 40: as the actor's builder",
       101,
       40,
       {{0, 0, 0}, {16, 0, 1}, {84, 0, 1}, {85, 0, 2}, {0, 16, 3}, {0, 24, 6}, {16, 16, 4}, {85, 16, 5}, {100, 39, 8}}},
      {"24 x 40: narrower than two pieces, no shrunken edges",
       24,
       40,
       {{7, 0, 0}, {8, 0, 2}, {23, 0, 2}, {0, 16, 3}, {23, 16, 5}, {7, 39, 6}, {8, 39, 8}}},
      {"32 x 24: two pieces wide, lower than two", 32, 24, {{15, 0, 0}, {16, 0, 2}, {0, 8, 6}, {16, 8, 8}}},
  };
  const scripts::Picture source = nineCells(16);
  for (const Case& c : cases) {
    Design_684_684_ResizeSceneMenuWindow r(0, nullptr);
    const auto made = r._customBlock_ResizeSceneMenuWindow(source, c.width, c.height).picture();
    ASSERT_NE(made, nullptr) << c.what;
    EXPECT_EQ(made->width(), static_cast<int>(c.width)) << c.what;
    EXPECT_EQ(made->height(), static_cast<int>(c.height)) << c.what;
    for (const Probe& p : c.probes)
      EXPECT_EQ(made->getPixel32(p.x, p.y), cellColour(p.cell)) << c.what << " at " << p.x << "," << p.y;
    EXPECT_EQ(r._PieceWidth, 16);
    EXPECT_EQ(r._PieceHeight, 16);
    EXPECT_TRUE(r._ImagePieces->empty());
    EXPECT_EQ(r._ReturnImage.picture(), made);
  }
}

TEST(ResizeSceneMenuWindow, SceneBehavioursSendTheBlockByName) {
  SceneBuilder s;
  s.behavior("scripts.Design_684_684_ResizeSceneMenuWindow", {}, "Resize Scene Menu Window");
  auto game = Game::build(s);
  const runtime::Dynamic made =
      scripts::pack::saySceneBlock("Resize Scene Menu Window", "ResizeSceneMenuWindow",
                                   runtime::makeArray({scripts::Image(nineCells(4)).toDynamic(), 30.0, 20.0}));
  const auto picture = scripts::Image::fromDynamic(made).picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 30);
  EXPECT_EQ(picture->getPixel32(29, 19), cellColour(8));
  EXPECT_EQ(picture->getPixel32(15, 10), cellColour(4));
  gamekit::expectNoErrors(*game);
}

}  // namespace
