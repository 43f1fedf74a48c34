// The controls menu of the pack ("Set Controls") and its scene services: the binding
// stores and their reload from saved data, capture with the unique swap, the gamepad
// names, moving and the held-control repeat, leaving and saving (and a save that
// fails), the menu image; the scene's window builder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RefusedKeyNotes.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/input/InputDevices.h"
#include "platform/input/KeyCodes.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/ResizeSceneMenuWindow.h"
#include "scripts/pack/controls/SetControls.h"
#include "support/files/BeforeRename.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"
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
constexpr int CURSOR = 770;
constexpr int EXIT_SOUND = 731, SELECT_SOUND = 732;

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

// The input system keeps handling several pads once a menu for several players has
// started; the next test starts from one.
struct OnePadAfter {
  ~OnePadAfter() { Input::multipleGamepadsEnabled = false; }
};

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
    s.actorType(CURSOR).size(8, 8).body("static").physicsMode(2).animations({"Point", "Glow"});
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
    s.sounds({EXIT_SOUND, SELECT_SOUND});
    game.reset();
    game = Game::build(s);
    m = &game->sceneScript<Design_670_670_SetControls>();
    game->step(5);  // the fade and the input restart are over, the menu drawn once
  }
  // How many pixels of the menu image are drawn on, in `rows` rows from (x, y) percent of
  // the screen to 95 percent of its width: where the description goes.
  int inkedFrom(int x, int y, int rows) const {
    const auto image = m->_MenuImage.picture();
    const int w = image->width(), h = image->height();
    int n = 0;
    for (int row = h * y / 100; row < h * y / 100 + rows; ++row)
      for (int column = w * x / 100; column < w * 95 / 100; ++column) n += (image->getPixel32(column, row) >> 24) != 0;
    return n;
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
  // Every attribute by name, in the order of the name map.
  std::vector<std::string> fields;
  for (const auto& f : Design_670_670_SetControls::staticClass().fields())
    if (f.isAttribute()) fields.push_back(f.name);
  ASSERT_EQ(fields.size(), 135u);
  EXPECT_EQ(fields.front(), "_MenuImage");
  EXPECT_EQ(fields.back(), "_ShowInputFont");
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

// ---- capture ----

struct CaptureCase {
  const char* what;
  bool unique;
  double control;              // index in the list: 0 up, 1 down, 4 action1
  const char* typed;           // a key typed, or
  const char* pressedControl;  // the first key of a control pressed, or
  int button;                  // a pad button (-1 none)
  // Right after the capture and after the next drawn frame.
  std::vector<std::pair<std::string, std::vector<std::int32_t>>> keysNow, keysNext;
  std::vector<std::pair<std::string, std::vector<std::string>>> pad;
  std::vector<std::pair<std::string, std::string>> controllerMap;  // "Game Controls" after
};
using scripts::pack::textOf;

class Capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, TheNextKeyOrInputBecomesTheControlsBinding) {
  const CaptureCase& c = GetParam();
  Menu t(Values{{"Unique Controls", c.unique}});
  t.arm(c.control);
  if (c.typed) t.game->type(c.typed);
  if (c.pressedControl) t.game->press(c.pressedControl);
  if (c.button >= 0) t.game->buttonDown(c.button);
  EXPECT_EQ(t.m->_ControlstoSet, 0) << c.what;
  EXPECT_FALSE(t.m->_ControlOn) << c.what;
  for (const auto& [control, keys] : c.keysNow) EXPECT_EQ(keysOf(control), keys) << c.what << " " << control;
  t.game->step();
  for (const auto& [control, keys] : c.keysNext) EXPECT_EQ(keysOf(control), keys) << c.what << " " << control;
  for (const auto& [control, ids] : c.pad) EXPECT_EQ(padOf(control), ids) << c.what << " " << control;
  for (const auto& [control, ids] : c.controllerMap)
    EXPECT_EQ(runtime::toText(storeEntry(*t.game, "Game Controls", control)), ids) << c.what << " " << control;
  // The stores show the keys the controls now have.
  for (const auto& [control, keys] : c.keysNext)
    if (!keys.empty()) {
      EXPECT_EQ(runtime::toNumber(storeEntry(*t.game, "KeyboardConfig", control)), keys[0]) << c.what;
      EXPECT_EQ(runtime::toText(storeEntry(*t.game, "Keyboard", control)), zorbyne::Key::nameOfKey(keys[0])) << c.what;
    }
  gamekit::expectNoErrors(*t.game);
}

INSTANTIATE_TEST_SUITE_P(SetControls, Capture,
                         ::testing::Values(CaptureCase{"key to key",
                                                       false,
                                                       0,
                                                       "k",
                                                       nullptr,
                                                       -1,
                                                       {{"up", {key("K")}}},
                                                       {{"up", {key("K")}}, {"down", {key("DOWN")}}},
                                                       {},
                                                       {}},
                                           // down's key taken for up: up has it at once, down gets up's old key at the
                                           // next drawn frame.
                                           CaptureCase{"a key bound elsewhere, unique",
                                                       true,
                                                       0,
                                                       nullptr,
                                                       "down",
                                                       -1,
                                                       {{"up", {key("DOWN")}}, {"down", {}}},
                                                       {{"up", {key("DOWN")}}, {"down", {key("UP")}}},
                                                       {},
                                                       {}},
                                           CaptureCase{"a key bound elsewhere, not unique",
                                                       false,
                                                       0,
                                                       nullptr,
                                                       "down",
                                                       -1,
                                                       {{"up", {key("DOWN")}}},
                                                       {{"up", {key("DOWN")}}},
                                                       {},
                                                       {}},
                                           CaptureCase{"the control's own key, unique",
                                                       true,
                                                       1,
                                                       nullptr,
                                                       "down",
                                                       -1,
                                                       {{"down", {key("DOWN")}}},
                                                       {{"down", {key("DOWN")}}, {"up", {key("UP")}}},
                                                       {},
                                                       {}},
                                           CaptureCase{"key to pad",
                                                       false,
                                                       4,
                                                       nullptr,
                                                       nullptr,
                                                       3,
                                                       {},
                                                       {{"action1", {key("Z")}}},
                                                       {{"action1", {"3"}}},
                                                       {{"action1", "3"}, {"action2", "2"}}},
                                           // action2's button taken for action1: the two exchange their inputs.
                                           CaptureCase{"a pad input bound elsewhere, unique",
                                                       true,
                                                       4,
                                                       nullptr,
                                                       nullptr,
                                                       2,
                                                       {},
                                                       {},
                                                       {{"action1", {"2"}}, {"action2", {"0"}}},
                                                       {{"action1", "2"}, {"action2", "0"}}},
                                           CaptureCase{"a pad input bound elsewhere, not unique",
                                                       false,
                                                       4,
                                                       nullptr,
                                                       nullptr,
                                                       2,
                                                       {},
                                                       {},
                                                       {{"action1", {"2"}}},
                                                       {{"action1", "2"}, {"action2", "2"}}}),
                         [](const ::testing::TestParamInfo<CaptureCase>& i) {
                           return "Row" + std::to_string(i.index);
                         });

TEST(SetControls, BlockedInputsAndInputsWhileNothingIsWantedBindNothing) {
  Menu t;
  t.arm(4);
  t.game->moveAxis(5, -1);  // "-axis 5", blocked for any pad
  EXPECT_EQ(t.m->_ControlstoSet, 1);
  EXPECT_EQ(padOf("action1"), std::vector<std::string>{"0"});
  t.m->_ControlstoSet = 0;
  t.game->buttonDown(3);
  t.game->type("k");
  EXPECT_EQ(padOf("action1"), std::vector<std::string>{"0"});
  EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("UP")});
  gamekit::expectNoErrors(*t.game);
}

// A key without a code (ä on a German layout) reaches no listener; while the menu waits
// for a key it tells the player, in the chosen language, where the description goes,
// and waits on: the next key it can take is the control's, and the note goes.
TEST(SetControls, AKeyItCannotTakeIsToldInThePlayersLanguageWhileItWaits) {
  // The key right of L (SDL's scancode 52): ä on a German layout.
  const std::int32_t keyOfA = platform::unmappedKeyCode(52);
  for (const auto& [language, note] : packtests::kRefusedKeyNotes) {
    SCOPED_TRACE(language);
    // The description's fonts as the controls demo has them, which draw every language.
    Menu t(Values{{"Fonts Map",
                   Value::map({{"Menu", "-,PackWhite,PackGold"}, {"Note", "-,PackEntryWhite,PackEntryWhite"}})},
                  {"Description Font Key", "Note"},
                  {"Description X and Y Positions", "10,80"}},
           Values{{"Language", language}});
    const auto inked = [&t] { return t.inkedFrom(10, 80, 16); };
    // Not waiting: nothing is told.
    t.game->keyDown(keyOfA);
    t.game->step();
    EXPECT_EQ(t.m->keyRefused(), "");
    t.arm(0);
    t.game->step();
    const int before = inked();
    t.game->keyDown(keyOfA);
    t.game->keyDown(keyOfA, true);  // its repeats are the same press
    t.game->step();
    EXPECT_EQ(t.m->keyRefused(), note);
    EXPECT_GT(inked(), before);
    EXPECT_EQ(t.m->_ControlstoSet, 1);
    EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("UP")});
    t.game->type("k");
    t.game->step();
    EXPECT_EQ(t.m->keyRefused(), "");
    EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("K")});
    EXPECT_EQ(inked(), before);
    gamekit::expectNoErrors(*t.game);
  }
}

// "Set All" driven by the menu's own controls: six captures, then back on the options.
TEST(SetControls, SetAllTakesOneKeyPerControlInOrderThenReturnsToTheOptions) {
  Menu t;
  t.game->tap("Nav_Down", {.after = 1});
  EXPECT_EQ(t.m->_CurrentOption, 1);
  t.game->tap("Nav_Select", {.after = 1});
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickControl");
  EXPECT_TRUE(t.m->_SettingAll);
  EXPECT_EQ(t.m->_ControlstoSet, 6);
  const char* typed[] = {"q", "e", "t", "y", "u", "i"};
  for (const char* k : typed) {
    t.game->type(k);
    t.game->step();
  }
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickOption");
  EXPECT_FALSE(t.m->_SettingAll);
  const char* controls[] = {"up", "down", "left", "right", "action1", "action2"};
  const char* keys[] = {"Q", "E", "T", "Y", "U", "I"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(keysOf(controls[i]), std::vector<std::int32_t>{key(keys[i])}) << controls[i];
  gamekit::expectNoErrors(*t.game);
}

// A key held through "Set All" is one press, however long it is held: the window
// system's repeats of it are taken for no control, and the next control waits for a key
// pressed anew, the same one let go and pressed again or another. With unique controls
// the swaps are those of the presses alone.
TEST(SetControls, SetAllTakesAHeldKeyForOneControlAndTheNextPressForTheNext) {
  Menu t(Values{{"Unique Controls", true}});
  t.game->tap("Nav_Down", {.after = 1});
  t.game->tap("Nav_Select", {.after = 1});
  ASSERT_EQ(t.m->_ControlstoSet, 6);
  // J held 1.5 s: the window system repeats it every 40 ms after 0.66 s, the menu drawn
  // between each repeat and the next.
  t.game->keyDown(key("J"));
  t.game->step(66);
  for (int i = 0; i < 21; ++i) {
    t.game->keyDown(key("J"), true);
    t.game->step(4);
  }
  EXPECT_EQ(t.m->_ControlstoSet, 5);
  EXPECT_EQ(t.m->_CurrentControl, 1);
  EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("J")});
  EXPECT_EQ(keysOf("down"), std::vector<std::int32_t>{key("DOWN")});
  t.game->keyUp(key("J"));
  t.game->step();
  // J pressed anew is down's; up had it and takes down's key in exchange.
  t.game->keyDown(key("J"));
  t.game->step();
  t.game->keyUp(key("J"));
  t.game->step();
  for (const char* k : {"l", "m", "n", "o"}) {
    t.game->type(k);
    t.game->step();
  }
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickOption");
  EXPECT_FALSE(t.m->_SettingAll);
  const std::pair<const char*, const char*> bound[] = {{"up", "DOWN"}, {"down", "J"},    {"left", "L"},
                                                       {"right", "M"}, {"action1", "N"}, {"action2", "O"}};
  for (const auto& [control, name] : bound) {
    EXPECT_EQ(keysOf(control), std::vector<std::int32_t>{key(name)}) << control;
    EXPECT_EQ(runtime::toNumber(storeEntry(*t.game, "KeyboardConfig", control)), key(name)) << control;
  }
  gamekit::expectNoErrors(*t.game);
}

// ---- moving and the held-control repeat ----

TEST(SetControls, HoldingADirectionRepeatsAfterTheFirstDelayAndThenEveryInterval) {
  struct Row {
    const char* times;
    std::vector<int> moves;  // steps of holding on which the highlight moves
  };
  const Row rows[] = {{"0.3,0.1", {1, 30, 40, 50, 60}},
                      {"0.5,0.2", {1, 50}},
                      {"0.125,0.1", {1}},  // 12.5 steps never meets the remainder test
                      {"0.3,0", {1}}};
  for (const Row& r : rows) {
    Menu t(Values{{"Fast Move Times", r.times}});
    t.m->_MenuMode = "PickControl";
    t.game->press("Nav_Down");
    std::vector<int> moves;
    double last = t.m->_CurrentControl;
    for (int step = 1; step <= 60; ++step) {
      t.game->step();
      if (t.m->_CurrentControl != last) moves.push_back(step);
      last = t.m->_CurrentControl;
    }
    EXPECT_EQ(moves, r.moves) << r.times;
  }
}

TEST(SetControls, TheListScrollsAndWrapsByTheDisplayIncrement) {
  struct Row {
    const char* what;
    bool wrap;
    double increment, from, initial;
    bool next;
    double control, shown;
  };
  // Six controls on four rows.
  const Row rows[] = {{"down past the last row", true, 1, 3, 0, true, 4, 1},
                      {"down from the last control, wrapping", true, 1, 5, 2, true, 0, 0},
                      {"down from the last control, not wrapping", false, 1, 5, 2, true, 5, 2},
                      {"up from the first, wrapping", true, 1, 0, 0, false, 5, 2},
                      {"up from the first, not wrapping", false, 1, 0, 0, false, 0, 0},
                      {"up from the first, wrapping by three", true, 3, 0, 0, false, 5, 3}};
  for (const Row& r : rows) {
    Menu t({{"Wrap Around", r.wrap}, {"Initial Display Increment", r.increment}});
    t.m->_MenuMode = "PickControl";
    t.m->_CurrentControl = r.from;
    t.m->_InitialDisplay = r.initial;
    t.game->sendToScene(r.next ? "NextItem" : "PreviousItem");
    EXPECT_EQ(t.m->_CurrentControl, r.control) << r.what;
    EXPECT_EQ(t.m->_InitialDisplay, r.shown) << r.what;
  }
}

TEST(SetControls, CursorsSitBesideTheirTextAndPlayerOptionsChooseThePlayer) {
  Menu t({{"Display Positions", Value::list({"50,20,0.5", "50,30,0.5"})},
          {"Menu Cursor Offsets", "3,4,-2,1"},
          {"Menu Cursor Type", Value::typed("actortype", CURSOR)},
          {"Menu Options", Value::list({"One/10/10/0/Player:1/First", "Two/10/20/1/Player:2/Second"})}});
  const double w = zorbyne::behavior::Script::getScreenWidth(), h = zorbyne::behavior::Script::getScreenHeight();
  const auto width = [&t](const char* text) {
    return t.m->_MenuFont->getTextWidth(text).value_or(0) / zorbyne::EngineStatics::SCALE;
  };
  // The option cursor beside "One", left-aligned at 10 % and 10 %.
  ASSERT_TRUE(scripts::isPresent(t.m->_OptionCursorActor));
  EXPECT_NEAR(t.m->_OptionCursorActor->getX(false), w * 0.1 - 0 * width("One") - 2, 1e-9);
  EXPECT_NEAR(t.m->_OptionCursorActor->getY(false), h * 0.1 + 1, 1e-9);
  // Moving onto a player option chooses that player; choosing it goes to the list.
  t.game->tap("Nav_Down", {.after = 1});
  EXPECT_EQ(t.m->_PlayerNumber, 2);
  t.game->step(12);  // the glide takes 0.1 s
  EXPECT_NEAR(t.m->_OptionCursorActor->getX(false), w * 0.1 - width("Two") - 2, 1e-9);
  t.game->tap("Nav_Select", {.after = 1});
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickControl");
  EXPECT_EQ(logged(*t.game, "Player:2"), 0u);
  // The control cursor is placed at once: centred on 50 %, its label "Up" half to the left.
  t.game->sendToScene("CloseControls");
  t.game->sendToScene("SetAllControls");
  ASSERT_TRUE(scripts::isPresent(t.m->_MenuCursorActor));
  EXPECT_NEAR(t.m->_MenuCursorActor->getX(false), w * 0.5 - width("Up") * 0.5 + 3, 1e-9);
  EXPECT_NEAR(t.m->_MenuCursorActor->getY(false), h * 0.2 + 4, 1e-9);
}

// ---- gamepad names ----

TEST(SetControls, PadInputsAreNamedForTheConnectedModel) {
  struct Row {
    const char* model;  // nullptr: none connected
    const char* binding;
    const char* name;
    const char* animation;
  };
  const Row rows[] = {{"PS4 Controller", "0/3", "X", "BlueX"},
                      {"Some Pad", "1", "B", "RedB"},
                      {"Nintendo Switch Pro Controller", "7", "Left Analog Press", "Left Analog Press"},
                      {"PS4 Controller", "-axis 4", "R-Analog Up", "R-Analog Up"},
                      {"Some Pad", "11", "11", "11"},
                      {nullptr, "3", "Y", "YellowY"}};
  for (const Row& r : rows) {
    Menu t({}, {{"Game Controls", Value::map({{"action1", r.binding}})}});
    if (r.model) {
      platform::JoystickEvent connect;
      connect.id = 0;
      connect.name = r.model;
      connect.numButtons = 16;
      connect.numAxes = 6;
      connect.numHats = 1;
      platform::InputDevices::inject(connect);
      platform::InputDevices::pump();
    }
    t.game->sendToScene("TranslateGamepad");
    EXPECT_EQ(runtime::toText(storeEntry(*t.game, "Gamepad", "action1")), r.name) << r.binding;
    EXPECT_EQ(runtime::toText(storeEntry(*t.game, "GamepadAnimations", "action1")), r.animation) << r.binding;
  }
}

// ---- defaults, leaving and saving ----

TEST(SetControls, DefaultsUnbindAtOnceRebindAtTheNextFrameAndHoldSelectForTenFrames) {
  Menu t;
  t.arm(0);
  t.game->type("k");
  t.game->step();
  t.m->_MenuMode = "PickOption";
  t.game->sendToScene("SetDefault");
  EXPECT_TRUE(keysOf("up").empty());
  EXPECT_EQ(runtime::toNumber(storeEntry(*t.game, "KeyboardConfig", "up")), key("UP"));
  t.game->step();
  EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("UP")});
  EXPECT_EQ(padOf("action1"), std::vector<std::string>{"0"});
  EXPECT_EQ(t.m->_InputCooldown, 9);
  // Select does nothing until the cool-down is over; the directions still move.
  t.game->tap("Nav_Select", {.after = 1});
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickOption");
  t.game->tap("Nav_Down", {.after = 1});
  EXPECT_EQ(t.m->_CurrentOption, 1);
  gamekit::expectNoErrors(*t.game);
}

TEST(SetControls, TheExitSoundPlaysOnceOnItsChannelWhenTheListOrTheMenuIsLeft) {
  Menu t({{"Exit Menu Sound", Value::typed("sound", EXIT_SOUND)},
          {"Option Select Sound", Value::typed("sound", SELECT_SOUND)},
          {"Sound Channel", "2"}});
  const auto exits = [&t] {
    std::size_t n = 0;
    for (const auto& s : t.game->sounds()) n += s.sound == EXIT_SOUND && s.channel == 2;
    return n;
  };
  // Back from the list to the options: the sound, and the menu stays open.
  t.game->tap("Nav_Select", {.after = 1});
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickControl");
  // Choosing the option plays it, and so does the event the option runs.
  EXPECT_EQ(t.game->soundsOn(2), (std::vector<std::int32_t>{SELECT_SOUND, SELECT_SOUND}));
  t.game->tap("Esc", {.after = 1});
  EXPECT_EQ(textOf(t.m->_MenuMode), "PickOption");
  EXPECT_TRUE(t.m->_MenuOpen);
  EXPECT_EQ(exits(), 1u);
  // "Set All" steps back without it, and no capture stays armed.
  t.game->sendToScene("SetAllControls");
  t.game->sendToScene("CloseControls");
  EXPECT_EQ(exits(), 1u);
  EXPECT_EQ(t.m->_ControlstoSet, 0);
  // Leaving the menu: once, before the fade; the teardown plays none.
  t.game->tap("Esc", {.after = 1});
  t.game->step(5);
  EXPECT_FALSE(t.m->_MenuOpen);
  EXPECT_EQ(exits(), 2u);
}

// A queued binding binds its key and pad inputs at the next drawn frame, with the
// prefixes it was queued with, and rebuilds that player's key names.
TEST(SetControls, AQueuedBindingIsAppliedAtTheNextFrame) {
  OnePadAfter after;
  Menu t;
  Input::multipleGamepadsEnabled = true;
  Input::define("P1action1", {});
  t.m->_ValuestoSet->set("P1action1", runtime::makeMap({{"Control", "P1action1"},
                                                        {"KeyCode", 32},
                                                        {"GamepadButtons", "0/3"},
                                                        {"UsedGamepadPrefix", "1, "},
                                                        {"UsedPlayerPrefix", "P1"}}));
  t.game->step();
  EXPECT_EQ(keysOf("P1action1"), std::vector<std::int32_t>{32});
  EXPECT_EQ(padOf("P1action1"), (std::vector<std::string>{"1, 0", "1, 3"}));
  EXPECT_TRUE(scripts::pack::mapOf(t.game->gameAttribute("P1Keyboard")));
  EXPECT_EQ(t.m->_ValuestoSet->size(), 0u);
}

Values leavingBySwitch() { return {{"Switch Scene to Close", true}, {"Scene to Switch", Value::typed("scene", 1001)}}; }

// A binding saved by leaving the menu is there after the program starts again: the
// second start reads the save back and reloads the bindings from it.
TEST(SetControls, ASavedBindingIsThereAfterARestart) {
  std::string saved;
  {
    Menu t(leavingBySwitch());
    t.arm(0);
    t.game->type("k");
    t.game->step();
    t.m->_MenuMode = "PickOption";
    t.game->sendToScene("CloseControls");
    t.game->step(3);
    ASSERT_TRUE(t.game->saved());
    ASSERT_EQ(t.game->switches().size(), 1u);
    EXPECT_EQ(t.game->switches()[0].scene, 1001);
    std::ifstream in(StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath), std::ios::binary);
    saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(saved.empty());
  Menu t(Values{{"Start Open", false}});
  EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("UP")});
  std::ofstream(StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath), std::ios::binary) << saved;
  platform::store::SharedObject::purge();
  zorbyne::behavior::Script::loadGame("mySave", runtime::Dynamic());
  t.game->sendToScene("LoadControls");
  EXPECT_EQ(keysOf("up"), std::vector<std::int32_t>{key("K")});
  EXPECT_EQ(runtime::toNumber(storeEntry(*t.game, "KeyboardConfig", "up")), key("K"));
  gamekit::expectNoErrors(*t.game);
}

// A save that fails is told on the log and in the menu, which stays open to try again
// instead of leaving as if the bindings were kept.
TEST(SetControls, AFailedSaveIsReportedAndTheMenuStays) {
  // One option without a description; the description's place is otherwise empty.
  Values v = leavingBySwitch();
  v.push_back({"Menu Options", Value::list({"Exit/0/0/0/CloseControls"})});
  v.push_back({"Description X and Y Positions", "50,60"});
  Menu t(v);
  const auto inked = [&t] { return t.inkedFrom(50, 60, 12); };
  ASSERT_NE(t.m->_MenuImage.picture(), nullptr);
  EXPECT_EQ(inked(), 0);
  {
    const auto full = testsupport::BeforeRename::savesFail("disk full");
    t.game->sendToScene("CloseControls");
  }
  t.game->step(3);
  EXPECT_FALSE(t.game->saved());
  EXPECT_TRUE(t.game->switches().empty());
  EXPECT_EQ(logged(*t.game, "Controls were not saved"), 1u);
  // And why, as a failed save of the progress says.
  EXPECT_EQ(logged(*t.game, "Controls were not saved: \"mySave\" could not be written to "), 1u);
  EXPECT_EQ(logged(*t.game, " (disk full)"), 1u);
  EXPECT_TRUE(t.m->_MenuOpen);
  EXPECT_FALSE(t.m->_StoppedMenu);
  EXPECT_GT(inked(), 0);
  // Leaving again saves and goes.
  t.game->tap("Esc", {.after = 1});
  t.game->step(3);
  EXPECT_TRUE(t.game->saved());
  EXPECT_EQ(t.game->switches().size(), 1u);
}

TEST(SetControls, LeavingToSaveWithNoSceneToGoToSavesAndClosesTheMenu) {
  Menu t(Values{{"Switch Scene to Close", true}});
  t.game->sendToScene("CloseControls");
  t.game->step(3);
  EXPECT_TRUE(t.game->saved());
  EXPECT_TRUE(t.game->switches().empty());
  EXPECT_FALSE(t.m->_MenuOpen);
  gamekit::expectNoErrors(*t.game);
}

// ---- information entries ----

TEST(SetControls, ValueEntriesShowAttributesRoundedAsAskedAndMissingOnesAsNull) {
  struct Row {
    const char* info;
    const char* shown;
  };
  const Row rows[] = {{"Value,Score,[Global],-,50,10,0,Menu,-", "12.75"},
                      {"Value,Score,[Global],-,50,10,0,Menu,Floor", "12"},
                      {"Value,Score,[Global],-,50,10,0,Menu,Round", "13"},
                      {"Value,Score,[Global],-,50,10,0,Menu,Ceiling", "13"},
                      {"Value,Pair,[Global],List:2,50,10,0,Menu,-", "null"},
                      {"Value,Fresh,[Global],Map:k,50,10,0,Menu,-", "null"},
                      {"Value,_MenuMode,Set Controls,-,50,10,0,Menu,-", "PickOption"}};
  for (const Row& r : rows) {
    Menu t({{"Menu Information", Value::list({std::string("-|") + r.info})}},
           {{"Score", 12.75}, {"Pair", Value::list({1, 2})}});
    EXPECT_EQ(textOf(t.m->_TexttoDraw), r.shown) << r.info;
  }
  Menu t({{"Menu Information", Value::list({"-|Value,Fresh,[Global],Map:k,50,10,0,Menu,-"})}});
  EXPECT_TRUE(scripts::pack::mapOf(t.game->gameAttribute("Fresh")));
}

// ---- several players ----

// Player 1 of two: the stores and controls carry the player prefix, pad ids the
// joystick number; a captured pad id is kept without it and bound with it.
TEST(SetControls, EachPlayersControlsCarryItsPrefixAndCapturedPadIdsAreKeptWithoutTheJoystick) {
  OnePadAfter after;
  Menu t({{"Number of Players", 2}, {"Player Number", 1}}, {{MARKER, true}});
  // The game defines each player's controls; set-up runs once they are there.
  for (const char* player : {"P0", "P1"})
    for (const char* control : {"up", "down", "left", "right", "action1", "action2"})
      Input::define(std::string(player) + control, {});
  zorbyne::behavior::Script::setGameAttribute(MARKER, runtime::Dynamic());
  t.game->sendToScene("SetupControls");
  EXPECT_EQ(textOf(t.m->_UsedPlayerPrefix), "P1");
  EXPECT_EQ(textOf(t.m->_UsedGamepadPrefix), "1, ");
  EXPECT_TRUE(scripts::pack::mapOf(t.game->gameAttribute("P0KeyboardConfig")));
  EXPECT_TRUE(scripts::pack::mapOf(t.game->gameAttribute("P1KeyboardConfig")));
  EXPECT_EQ(padOf("P0up"), std::vector<std::string>{"0, up hat"});
  EXPECT_EQ(padOf("P1up"), std::vector<std::string>{"1, up hat"});
  EXPECT_EQ(runtime::toText(storeEntry(*t.game, "P1Gamepad", "action1")), "A");
  t.arm(4);
  t.game->buttonDown(3, 0);  // player 0's pad: not this menu's player
  EXPECT_EQ(t.m->_ControlstoSet, 1);
  t.game->buttonDown(3, 1);
  EXPECT_EQ(t.m->_ControlstoSet, 0);
  EXPECT_EQ(runtime::toText(storeEntry(*t.game, "Game Controls", "action1")), "3");
  EXPECT_EQ(padOf("P1action1"), std::vector<std::string>{"1, 3"});
  EXPECT_EQ(runtime::toText(storeEntry(*t.game, "P1Gamepad", "action1")), "Y");
  gamekit::expectNoErrors(*t.game);
}

TEST(SetControls, PlayerPrefixesRoundThePlayerNumberHalfUp) {
  OnePadAfter after;
  struct Row {
    double number;
    const char* identifier;
    const char* player;
    const char* pad;
  };
  const Row rows[] = {{1.5, "P#", "P2", "2, "}, {1.4, "P#", "P1", "1, "}, {3, "#-#", "3-3", "3, "}};
  for (const Row& r : rows) {
    Menu t({{"Number of Players", 2}, {"Player Number", r.number}, {"Player Identifier", r.identifier}});
    EXPECT_EQ(textOf(t.m->_UsedPlayerPrefix), r.player) << r.number;
    EXPECT_EQ(textOf(t.m->_UsedGamepadPrefix), r.pad) << r.number;
  }
  Input::multipleGamepadsEnabled = false;
  Menu one(Values{{"Number of Players", 0}});
  EXPECT_EQ(one.m->_NumberofPlayers, 1);
  EXPECT_EQ(textOf(one.m->_UsedPlayerPrefix), "");
  EXPECT_FALSE(Input::multipleGamepadsEnabled);
}

// ---- conditions and fonts ----

TEST(SetControls, AConditionKeyHoldsWhenEnoughOfItsConditionsDo) {
  Menu t({{"Information Conditions",
           Value::map({{"Select", "2|_MenuMode,Set Controls,-,Equal,PickControl|_ControlstoSet,Set Controls,-,Equal,0"},
                       {"Half", "1|Score,[Global],-,Equal,0.5"},
                       {"HalfShort", "1|Score,[Global],-,Equal,.5"},
                       {"None", "0|Score,[Global],-,Equal,x"},
                       {"TooMany", "3|Score,[Global],-,Equal,0.5"},
                       {"Bag", "1|Bag,[Global],-,Contain,Sword"},
                       {"NotBag", "1|Score,[Global],-,Not Contain,Sword"},
                       {"NotANumber", "1|Score,[Global],-,Greater,x"},
                       {"Beyond", "1|Pair,[Global],List:2,Equal,null"},
                       {"Fresh", "1|Fresh,[Global],Map:k,Equal,null"},
                       {"LangPT", "1|LanguageFile,[Global],-,Equal,PT.txt"}})},
          {"Fonts Map", Value::map({{"Menu", "-,PackWhite,PackGold|LangPT,PackGold,PackWhite"}})}},
         {{"Score", 0.5}, {"Bag", Value::list({"Sword"})}, {"Pair", Value::list({1, 2})}});
  const std::pair<const char*, bool> rows[] = {{"Half", true},        {"HalfShort", false}, {"None", true},
                                               {"TooMany", false},    {"Bag", true},        {"NotBag", true},
                                               {"NotANumber", false}, {"Beyond", true},     {"Fresh", true}};
  for (const auto& [key, holds] : rows) {
    t.m->_CheckKey = key;
    t.game->sendToScene("InformationCheck");
    EXPECT_EQ(textOf(t.m->_CheckKey) == "", holds) << key;
  }
  EXPECT_TRUE(scripts::pack::mapOf(t.game->gameAttribute("Fresh")));
  t.m->_MenuMode = "PickControl";
  t.m->_CheckKey = "Select";
  t.game->sendToScene("InformationCheck");
  EXPECT_EQ(t.m->_CompletedConditions, 2);
  EXPECT_EQ(textOf(t.m->_CheckKey), "");
  // The fonts follow the language: the later alternative that holds decides.
  t.m->_UsedFontKey = "Menu";
  t.game->sendToScene("SetFont");
  EXPECT_EQ(t.m->_MenuFont->name, "PackWhite");
  zorbyne::behavior::Script::setGameAttribute("LanguageFile", "PT.txt");
  t.game->sendToScene("SetFont");
  EXPECT_EQ(t.m->_MenuFont->name, "PackGold");
  EXPECT_EQ(t.m->_HighlightFont->name, "PackWhite");
}

// ---- opening, closing and the drawing ----

TEST(SetControls, OpeningFadesInStopsTheOtherMenuAndClosingClearsWhatItMade) {
  Menu t({{"Start Open", false},
          {"Fade Time", 0.5},
          {"Menu to Pause", "Display Options"},
          {"Hide Menu", true},
          {"Menu Cursor Type", Value::typed("actortype", CURSOR)},
          {"Use Control Icons", true},
          {"Control Icon Type", Value::typed("actortype", CURSOR)}});
  t.game->sendToScene("CallControls");
  EXPECT_TRUE(t.m->_MenuOpen);
  EXPECT_TRUE(t.m->_StoppedMenu);
  EXPECT_EQ(scripts::pack::sizeOf(t.m->_ControlIconActorsList), 8u);
  EXPECT_TRUE(scripts::isPresent(t.m->_MenuCursorActor));
  EXPECT_TRUE(scripts::isPresent(t.m->_OptionCursorActor));
  t.game->step(25);
  EXPECT_NEAR(t.m->_MenuOpacity, 50, 2.5);
  EXPECT_TRUE(t.m->_StoppedMenu);
  t.game->step(27);
  EXPECT_EQ(t.m->_MenuOpacity, 100);
  EXPECT_FALSE(t.m->_StoppedMenu);
  t.game->sendToScene("CallControls");  // open already: nothing again
  t.game->sendToScene("CloseMenu");
  t.game->step(51);
  EXPECT_FALSE(t.m->_MenuOpen);
  EXPECT_TRUE(scripts::pack::sizeOf(t.m->_ControlIconActorsList) == 0);
  EXPECT_FALSE(t.m->_MenuCursorActor);
  EXPECT_TRUE(t.game->actorsOfType(CURSOR).empty());
  std::vector<std::string> toOther;
  for (const auto& msg : t.game->messages())
    if (msg.behavior == "Display Options") toOther.push_back(msg.message);
  EXPECT_EQ(toOther, (std::vector<std::string>{"_customEvent_StopMenu", "_customEvent_HideMenu",
                                               "_customEvent_ActivateOptions", "_customEvent_ShowMenu"}));
}

TEST(SetControls, TheScrollbarThumbStepsDownTheTrackAsTheListScrolls) {
  Menu t({{"Scrollbar Style", "Drawing"},
          {"Scrollbar X and Y Positions", "90,10"},
          {"Scrollbar Dimensions", "3,3,30"},
          {"Scrollbar Background Color", Value::typed("color", 0x202020)},
          {"Scrollbar Color", Value::typed("color", 0xFFD040)},
          {"Control Values Offsets", Value::map({{"Keyboard", "Text,30,0,0,Menu"}, {"Gamepad", "-"}})}});
  const double h = zorbyne::behavior::Script::getScreenHeight(), w = zorbyne::behavior::Script::getScreenWidth();
  // Six controls on four rows: the thumb is 4/6 of the track, which moves it in two
  // steps over the rest.
  const double track = h * 0.3, top = std::floor(h * 0.1 + 0.5), thumb = 4.0 / 6 * track;
  EXPECT_EQ(t.m->_ScrollbarMaxHeight, track);
  for (double shown : {0.0, 1.0, 2.0}) {
    t.m->_InitialDisplay = shown;
    t.game->step();
    const double y = std::ceil((track - thumb) / 2 * shown + top);
    EXPECT_EQ(t.m->_ScrollbarCurrentY, y) << shown;
    EXPECT_EQ(t.m->_ScrollbarCurrentHeight, thumb);
    const auto image = t.m->_MenuImage.picture();
    const double s = zorbyne::EngineStatics::SCALE;
    const int x = static_cast<int>(std::trunc(w * 0.9) * s) + 1;
    EXPECT_EQ(image->getPixel32(x, static_cast<int>(y * s) + 1), 0xFFFFD040u) << shown;
    EXPECT_EQ(image->getPixel32(x, static_cast<int>((y + std::trunc(thumb)) * s) + 1),
              y + std::trunc(thumb) < top + track ? 0xFF202020u : 0u)
        << shown;
  }
}

TEST(SetControls, TheValueBeingSetBlinksEveryBlinkTimeFramesAndTheCooldownStopsAtZero) {
  Menu t;
  t.arm(0);
  std::vector<int> flips;
  bool was = t.m->_Blink;
  for (int frame = 1; frame <= 30; ++frame) {
    t.game->step();
    if (t.m->_Blink != was) flips.push_back(frame);
    was = t.m->_Blink;
  }
  EXPECT_EQ(flips, (std::vector<int>{15, 30}));
  t.m->_ControlstoSet = 0;
  t.m->_InputCooldown = 2.5;
  t.game->step();
  EXPECT_EQ(t.m->_InputCooldown, 1.5);
  EXPECT_FALSE(t.m->_Blink);
  t.game->step(2);
  EXPECT_EQ(t.m->_InputCooldown, 0);
  // The opacity shown stays within 0 and 1.
  t.m->_MenuOpacity = 150;
  t.game->step();
  EXPECT_EQ(scripts::pack::alphaOf(t.m->_MenuInstance), 1);
}

// ---- the demo ----

// The demo works the menu by itself: "Set Control", down the list to action1, a new
// key for it and a pad button for action2, and back to the options. Its bindings are
// the demo's: at the end of its timeline the player's come back and the scene starts
// again, and nothing is saved.
TEST(SetControls, TheDemoRebindsAKeyAndAPadButtonThenPutsThePlayersBackAndStartsAgain) {
  auto game = Game::shipped(905);
  auto& m = game->sceneScript<Design_670_670_SetControls>();
  game->step(200);
  EXPECT_EQ(textOf(m._MenuMode), "PickControl");
  game->step(170);
  EXPECT_EQ(m._CurrentControl, 4);
  EXPECT_EQ(m._InitialDisplay, 1);
  EXPECT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("C")});
  game->step(120);
  EXPECT_EQ(padOf("action2"), std::vector<std::string>{"3"});
  EXPECT_EQ(runtime::toText(storeEntry(*game, "Gamepad", "action2")), "Y");
  game->step(60);
  EXPECT_EQ(textOf(m._MenuMode), "PickOption");
  // Step 660: the player's bindings, and the scene again after the fade.
  game->step(110);
  EXPECT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("Z")});
  game->step(60);
  EXPECT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("Z")});
  EXPECT_EQ(padOf("action2"), std::vector<std::string>{"2"});
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 905);
  auto& again = game->sceneScript<Design_670_670_SetControls>();
  EXPECT_EQ(again._CurrentControl, 0);
  EXPECT_EQ(runtime::toNumber(storeEntry(*game, "KeyboardConfig", "action1")), key("Z"));
  EXPECT_EQ(runtime::toText(again._ControlConfiguration->get("action2")), "2");
  EXPECT_FALSE(game->saved());
  gamekit::expectCleanLog(*game);
}

// A user who takes over the demo gets the player's bindings back at the first press,
// before that press can leave the menu and save, and the menu anew; what the user
// saves is the player's bindings with the user's own choices only.
TEST(SetControls, AUserTakingOverTheDemoSavesTheirOwnBindingsAndNoneOfTheDemos) {
  auto game = Game::shipped(905);
  game->step(500);
  ASSERT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("C")});
  ASSERT_EQ(padOf("action2"), std::vector<std::string>{"3"});
  game->press("Esc");
  EXPECT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("Z")});
  EXPECT_EQ(padOf("action2"), std::vector<std::string>{"2"});
  game->step();
  game->release("Esc");
  game->step(60);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(textOf(game->sceneScript<Design_670_670_SetControls>()._MenuMode), "PickOption");
  // The user gives action1 the key V ("Set Control", four down, choose, V) and leaves.
  game->tap("Nav_Select", {.after = 10});
  for (int i = 0; i < 4; ++i) game->tap("down", {.after = 10});
  game->tap("Nav_Select", {.after = 10});
  game->type("v");
  game->step(10);
  game->tap("Esc", {.after = 10});
  game->tap("Esc", {.after = 10});
  game->step(60);
  const runtime::MapRef saved = game->saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(runtime::toNumber(saved->get("KeyboardConfig").getMap()->get("action1")), key("V"));
  EXPECT_EQ(runtime::toNumber(saved->get("KeyboardConfig").getMap()->get("action2")), key("X"));
  EXPECT_EQ(runtime::toText(saved->get("Game Controls").getMap()->get("action2")), "2");
  EXPECT_EQ(game->gameAttribute("Pack Demo Handed Over"), runtime::Dynamic(true));
  gamekit::expectCleanLog(*game);
}

// The keys of a user who tried the demo without reading it, at 11 s, when the demo
// has given action1 the key C once more: ↓ ↓ Return c Esc ↑. Nothing of the demo's
// and none of those keys (the menu was not asked for one) is saved.
TEST(SetControls, KeysPressedAtRandomIntoTheDemoSaveThePlayersBindings) {
  auto game = Game::shipped(905);
  game->step(1100);
  ASSERT_EQ(keysOf("action1"), std::vector<std::int32_t>{key("C")});
  for (const char* control : {"down", "down", "enter"}) game->tap(control, {.held = 2, .after = 20});
  game->type("c");
  game->step(20);
  game->tap("Esc", {.held = 2, .after = 20});
  game->tap("up", {.held = 2, .after = 100});
  const runtime::MapRef saved = game->saved();
  ASSERT_TRUE(saved);
  const runtime::MapRef keys = saved->get("KeyboardConfig").getMap();
  for (const auto& [control, name] : std::vector<std::pair<const char*, const char*>>{
           {"up", "UP"}, {"down", "DOWN"}, {"left", "LEFT"}, {"right", "RIGHT"}, {"action1", "Z"}, {"action2", "X"}})
    EXPECT_EQ(runtime::toNumber(keys->get(control)), key(name)) << control;
  EXPECT_EQ(runtime::toText(saved->get("Game Controls").getMap()->get("action2")), "2");
  gamekit::expectCleanLog(*game);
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
