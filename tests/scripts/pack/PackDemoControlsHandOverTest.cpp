// The controls menu demo (905) and the player's data folder: the driver's own pad
// binding is never written there, alone or after a user's Exit; the user's pad
// binding is written at once, and a write that fails is told, on the log and in the
// menu. And the menu's note stands clear of the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "PackDemoTakeOver.h"
#include "RefusedKeyNotes.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/input/KeyCodes.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/SetControls.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "scripts/pack/player/PackDemoHandOver.h"
#include "support/files/BeforeRename.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Utils.h"

namespace {

using gamekit::Game;
using platform::store::StoreFiles;
using runtime::Dynamic;
using scripts::Design_670_670_SetControls;

constexpr int SCENE = 905;
constexpr const char* PAD_FILE = "GamepadFile";  // the menu's "Gamepad Save Name"
// The menu's list, in order, and its options.
constexpr int ACTION2 = 5;
constexpr int SET_ALL = 1, DEFAULT = 2, EXIT = 3;
// Where the driver keeps the user's presses the menu cannot take yet.
constexpr const char* KEPT = "Pack Demo Controls Presses";

std::string padStore() { return zorbyne::Input::joystickConfigStore(PAD_FILE); }

// The player's own pad file from before the demo: action2 on button 2.
runtime::MapRef playersPad() {
  return runtime::makeMap(
      {{"_joyControlMap", Dynamic(runtime::makeMap({{"0", Dynamic(runtime::makeArray({Dynamic("action1")}))},
                                                    {"2", Dynamic(runtime::makeArray({Dynamic("action2")}))}}))},
       {"_joySensitivity", Dynamic(0.25)},
       {"_format", Dynamic(2.0)}});
}

gamekit::Options withPlayersFiles() {
  gamekit::Options options = packtest::withPlayersSave();
  options.saves.push_back({padStore(), playersPad()});
  return options;
}

std::string fileName(const std::string& store) {
  return StoreFiles::pathFor(store, zorbyne::utils::Utils::localSavePath)
      .lexically_relative(StoreFiles::dataFolder())
      .string();
}

// The controls the pad file binds to a button, as written.
std::vector<std::string> padFileControls(const packtest::FolderFiles& files, const std::string& button) {
  std::vector<std::string> out;
  const auto file = files.find(fileName(padStore()));
  if (file == files.end()) return out;
  const runtime::MapRef data = platform::store::StoreCodec::decode(file->second);
  const runtime::MapRef map = data ? scripts::pack::mapOf(data->get("_joyControlMap")) : nullptr;
  if (const runtime::ArrayRef controls = map ? scripts::pack::listOf(map->get(button)) : nullptr)
    for (const Dynamic& c : *controls) out.push_back(scripts::pack::textOf(c));
  return out;
}

std::size_t logged(const Game& g, const std::string& part) {
  std::size_t n = 0;
  for (const auto& line : g.log()) n += line.find(part) != std::string::npos;
  return n;
}

// A key's press as the menu takes it: held three steps, and its answer in twelve more.
constexpr gamekit::Tap kPress{.held = 3, .after = 12};

struct ControlsDemo {
  std::unique_ptr<Game> game = Game::shipped(SCENE, withPlayersFiles());

  Design_670_670_SetControls& menu() { return game->sceneScript<Design_670_670_SetControls>(); }
  // A key of no control takes the demo over; the driver enters the scene again for
  // the user.
  void takeOver() {
    game->type("q");
    game->step(150);
  }
  // From the options: "Set Control", down the list to the control, and choose it.
  void chooseControl(int row) {
    game->tap("Nav_Select", kPress);
    for (int i = 0; i < row; ++i) game->tap("Nav_Down", kPress);
    game->tap("Nav_Select", kPress);
  }
  void pressButton(int button) {
    game->buttonDown(button);
    game->step(3);
    game->buttonUp(button);
    game->step(12);
  }
};

TEST(PackControlsDemoHandOver, TheDriversPadBindingIsNeverWrittenToThePlayersFolder) {
  ControlsDemo d;
  const packtest::FolderFiles before = packtest::dataFolderFiles();
  ASSERT_EQ(padFileControls(before, "2"), std::vector<std::string>{"action2"});
  // 60 s alone: the driver gives action2 pad button 3 in every round.
  d.game->step(6000);
  ASSERT_GE(logged(*d.game, "Switching to scene 905"), 5u) << "fewer rounds than thought";
  packtest::expectSameFiles(before, packtest::dataFolderFiles(), "after 60 s alone");
  // The user takes over and leaves by Exit, which saves the player's game.
  d.takeOver();
  for (int i = 0; i < EXIT; ++i) d.game->tap("Nav_Down", kPress);
  d.game->tap("Nav_Select", kPress);
  d.game->step(100);
  ASSERT_TRUE(d.game->saved(packtest::PLAYERS_SAVE)) << "the user's Exit did not save";
  const packtest::FolderFiles after = packtest::dataFolderFiles();
  EXPECT_EQ(after.size(), before.size());
  const std::string pad = fileName(padStore());
  ASSERT_TRUE(after.count(pad));
  EXPECT_EQ(after.at(pad), before.at(pad)) << "the pad file changed";
  EXPECT_EQ(padFileControls(after, "3"), std::vector<std::string>{});
  const runtime::MapRef saved = d.game->saved(packtest::PLAYERS_SAVE), progress = packtest::playersSave();
  for (const auto& [name, value] : progress->entries())
    EXPECT_EQ(runtime::toText(saved->get(name)), runtime::toText(value)) << name;
  gamekit::expectCleanLog(*d.game);
}

TEST(PackControlsDemoHandOver, TheUsersPadBindingIsWrittenAndAFailedWriteIsTold) {
  ControlsDemo d;
  d.game->step(300);
  d.takeOver();
  d.chooseControl(ACTION2);
  ASSERT_EQ(d.menu()._ControlstoSet, 1);
  d.pressButton(5);
  EXPECT_EQ(d.menu()._ControlstoSet, 0);
  const packtest::FolderFiles written = packtest::dataFolderFiles();
  EXPECT_EQ(padFileControls(written, "5"), std::vector<std::string>{"action2"});
  EXPECT_EQ(d.menu().saveFault(), "");
  // The next write fails: the binding holds in the game, the file keeps the last one,
  // and the player is told where and why, on the log and in the menu.
  {
    const auto readOnly = testsupport::BeforeRename::savesFail("read-only folder");
    d.game->tap("Nav_Select", kPress);
    ASSERT_EQ(d.menu()._ControlstoSet, 1);
    d.pressButton(6);
  }
  EXPECT_EQ(*zorbyne::Input::getJoystickButtons("action2"), std::vector<std::string>{"6"});
  packtest::expectSameFiles(written, packtest::dataFolderFiles(), "after the failed write");
  EXPECT_EQ(logged(*d.game, "Pad buttons were not saved: \"" + padStore() + "\" could not be written to "), 1u);
  EXPECT_EQ(logged(*d.game, "(read-only folder)"), 1u);
  EXPECT_EQ(d.menu().saveFault(), "Pad buttons were not saved");
  // A later write that goes through writes every binding and takes the word back.
  d.game->tap("Nav_Select", kPress);
  d.pressButton(7);
  EXPECT_EQ(padFileControls(packtest::dataFolderFiles(), "7"), std::vector<std::string>{"action2"});
  EXPECT_EQ(d.menu().saveFault(), "");
}

// At the menu's top level Esc leaves the menu as Exit does, and saves as it does, as
// the line at the foot says: the same save byte for byte, which keeps the player's
// progress. Nothing is written before.
TEST(PackControlsDemoHandOver, EscAtTheTopSavesWhatExitSavesAsTheLineSays) {
  std::string saves[2];
  for (const bool byEsc : {false, true}) {
    ControlsDemo d;
    d.game->step(300);
    d.takeOver();
    const std::string line = scripts::pack::textOf(d.game->sceneScript<scripts::PackDemoHandOver>()._Keys);
    EXPECT_NE(line.find("Leaving by Exit, or by Esc at the top, saves your keys"), std::string::npos) << line;
    const packtest::FolderFiles before = packtest::dataFolderFiles();
    ASSERT_EQ(packtest::savedText(d.game->saved(packtest::PLAYERS_SAVE)), packtest::savedText(packtest::playersSave()))
        << "saved before the user left";
    if (byEsc) {
      d.game->tap("Esc", kPress);
    } else {
      for (int i = 0; i < EXIT; ++i) d.game->tap("Nav_Down", kPress);
      d.game->tap("Nav_Select", kPress);
    }
    d.game->step(150);
    const runtime::MapRef saved = d.game->saved(packtest::PLAYERS_SAVE);
    ASSERT_TRUE(saved) << (byEsc ? "Esc" : "Exit") << " did not save";
    const runtime::MapRef progress = packtest::playersSave();
    for (const auto& [name, value] : progress->entries())
      EXPECT_EQ(runtime::toText(saved->get(name)), runtime::toText(value)) << name;
    saves[byEsc] = packtest::savedText(saved);
    EXPECT_EQ(packtest::dataFolderFiles().size(), before.size()) << "a file besides the save was written";
    gamekit::expectCleanLog(*d.game);
  }
  EXPECT_TRUE(saves[0] == saves[1]) << "Esc saved another game than Exit:\n" << saves[1] << "\nExit:\n" << saves[0];
}

// "Set All" with J held past the window system's repeat delay takes J for up alone: its
// repeats are no presses. The keys pressed after it are the other controls', one each,
// and the save that the user's leaving makes holds them so, the unique swaps being those
// of the presses alone (J let go and pressed again is down's, and up gets down's key).
TEST(PackControlsDemoHandOver, SetAllWithAKeyHeldSavesOneKeyPerControl) {
  ControlsDemo d;
  d.game->step(300);
  d.takeOver();
  d.game->tap("Nav_Down", kPress);
  d.game->tap("Nav_Select", kPress);
  ASSERT_EQ(d.menu()._ControlstoSet, 6);
  const std::int32_t j = zorbyne::Key::keyFromName("J");
  d.game->keyDown(j);
  d.game->step(66);
  for (int i = 0; i < 21; ++i) {
    d.game->keyDown(j, true);
    d.game->step(4);
  }
  d.game->keyUp(j);
  d.game->step(12);
  EXPECT_EQ(d.menu()._ControlstoSet, 5) << "a repeat of J was taken for a control";
  d.game->keyDown(j);
  d.game->step(3);
  d.game->keyUp(j);
  d.game->step(12);
  for (const char* k : {"l", "m", "n", "o"}) {
    d.game->type(k);
    d.game->step(12);
  }
  ASSERT_EQ(d.menu()._MenuMode, "PickOption");
  d.game->tap("Esc", kPress);
  d.game->step(150);
  const runtime::MapRef saved = d.game->saved(packtest::PLAYERS_SAVE);
  ASSERT_TRUE(saved) << "Esc did not save";
  const runtime::MapRef keys = scripts::pack::mapOf(saved->get("KeyboardConfig"));
  ASSERT_TRUE(keys);
  const std::pair<const char*, const char*> bound[] = {{"up", "DOWN"}, {"down", "J"},    {"left", "L"},
                                                       {"right", "M"}, {"action1", "N"}, {"action2", "O"}};
  for (const auto& [control, name] : bound)
    EXPECT_EQ(runtime::toNumber(keys->get(control)), zorbyne::Key::keyFromName(name)) << control;
  gamekit::expectCleanLog(*d.game);
}

// ---- the user's keys as the scene is entered again for the user ----

// A moment of the scene's restart at the hand-over, as the test reaches it.
struct RestartMoment {
  const char* name;
  std::function<bool(ControlsDemo&)> reached;
};

void PrintTo(const RestartMoment& m, std::ostream* os) { *os << m.name; }

const zorbyne::TransitionRef& leaving(ControlsDemo& d) { return d.game->engine().leave; }
const zorbyne::TransitionRef& entering(ControlsDemo& d) { return d.game->engine().enter; }
bool enteredAgain(ControlsDemo& d) { return d.game->switches().size() > 0 && !leaving(d); }
bool fadingOut(ControlsDemo& d) { return leaving(d) && leaving(d)->isActive(); }
bool fadingInAgain(ControlsDemo& d) { return enteredAgain(d) && entering(d) && entering(d)->isActive(); }
bool inAgain(ControlsDemo& d) { return enteredAgain(d) && !entering(d); }

// Up to a second for the moment to come; whether it came.
bool until(ControlsDemo& d, const RestartMoment& moment) {
  for (int steps = 0; steps < 100; ++steps) {
    if (moment.reached(d)) return true;
    d.game->step();
  }
  return moment.reached(d);
}

// A key held for 5 steps, as a hand presses it.
void handTap(ControlsDemo& d, const std::string& control) { d.game->tap(control, {.held = 5}); }

// Taken over by a key of no control at the driver's "Set Control" list, where the menu
// stands on neither its top level nor its first option.
void takeOverInTheDriversList(ControlsDemo& d) {
  d.game->step(280);
  ASSERT_EQ(d.menu()._MenuMode, "PickControl");
  const std::size_t before = d.game->switches().size();
  d.game->type("q");
  ASSERT_EQ(d.game->switches().size(), before);
}

class ControlsDemoRestart : public ::testing::TestWithParam<RestartMoment> {};

// The scene is entered again for the user with a fade out and in of 0.3 s each: a key
// the user presses at any moment of it moves the menu the user gets, once it takes
// keys, as it would have moved it a moment later.
TEST_P(ControlsDemoRestart, AKeyOfTheUsersMovesTheMenuEnteredAgain) {
  ControlsDemo d;
  takeOverInTheDriversList(d);
  ASSERT_TRUE(until(d, GetParam())) << "the moment never came";
  handTap(d, "Nav_Down");
  d.game->step(150);
  ASSERT_FALSE(d.game->engine().isTransitioning());
  EXPECT_EQ(d.menu()._MenuMode, "PickOption");
  EXPECT_EQ(d.menu()._CurrentOption, 1) << "the user's Down was lost";
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(
    PackControlsDemoHandOver, ControlsDemoRestart,
    ::testing::Values(
        // In the step of the hand-over, before the fade begins.
        RestartMoment{"WithTheTakeOver", [](ControlsDemo&) { return true; }},
        RestartMoment{"AsTheSceneFadesOut", [](ControlsDemo& d) { return fadingOut(d) && d.game->steps() % 2; }},
        // The next frame enters the scene again.
        RestartMoment{"AfterTheScenesLastStep", [](ControlsDemo& d) { return leaving(d) && leaving(d)->isComplete(); }},
        RestartMoment{"AsTheSceneEnteredAgainFadesIn", fadingInAgain}, RestartMoment{"OnceTheSceneIsIn", inAgain}),
    [](const auto& info) { return std::string(info.param.name); });

// The key that takes the demo over is the user's first, also where the driver's menu
// waits for a control's new key: a Down moves the menu entered again, and the keys
// pressed through the fade go after it in their order.
TEST(PackControlsDemoHandOver, TheKeysOfTheFadeGoToTheMenuInTheirOrder) {
  ControlsDemo d;
  d.game->step(320);
  ASSERT_EQ(d.menu()._ControlstoSet, 1);
  handTap(d, "Nav_Down");
  ASSERT_EQ(d.game->gameAttribute(packtest::HANDED_OVER), Dynamic(true));
  d.game->step(5);
  ASSERT_TRUE(fadingOut(d));
  handTap(d, "Nav_Down");
  ASSERT_TRUE(until(d, {"entered again", [](ControlsDemo& d) { return enteredAgain(d); }}));
  handTap(d, "Nav_Down");
  d.game->step(5);
  ASSERT_TRUE(entering(d) && entering(d)->isActive());
  handTap(d, "Nav_Up");
  d.game->step(150);
  EXPECT_EQ(d.menu()._MenuMode, "PickOption");
  EXPECT_EQ(d.menu()._CurrentOption, 2) << "Down, Down, Down and Up";
  // And on from there as the keys come.
  handTap(d, "Nav_Down");
  d.game->step(10);
  EXPECT_EQ(d.menu()._CurrentOption, 3);
  gamekit::expectCleanLog(*d.game);
}

class ControlsDemoDriversRestart : public ::testing::TestWithParam<RestartMoment> {};

// Taken over by a Down as the driver's own round ends and enters the scene again: that
// switch serves the user (no second is asked for), and the menu the user gets moves
// with that Down, and with the keys after it.
TEST_P(ControlsDemoDriversRestart, ADownThatTakesOverMovesTheMenuTheUserGets) {
  ControlsDemo d;
  // Its timeline enters the scene again at step 660.
  d.game->step(640);
  ASSERT_TRUE(until(d, GetParam())) << "the moment never came";
  const std::size_t switches = d.game->switches().size();
  handTap(d, "Nav_Down");
  ASSERT_EQ(d.game->gameAttribute(packtest::HANDED_OVER), Dynamic(true));
  d.game->step(150);
  EXPECT_EQ(d.game->switches().size(), switches) << "entered again twice";
  EXPECT_EQ(d.menu()._MenuMode, "PickOption");
  EXPECT_EQ(d.menu()._CurrentOption, 1) << "the user's Down was lost";
  handTap(d, "Nav_Down");
  d.game->step(10);
  EXPECT_EQ(d.menu()._CurrentOption, 2) << "the menu takes no keys";
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(PackControlsDemoHandOver, ControlsDemoDriversRestart,
                         ::testing::Values(RestartMoment{"AsItFadesOut", fadingOut},
                                           RestartMoment{"AsItFadesIn", fadingInAgain}),
                         [](const auto& info) { return std::string(info.param.name); });

std::size_t kept(ControlsDemo& d) { return packtest::keptPresses(*d.game, KEPT); }

// A Down of the user's that comes right after the kept one is given back is a press of
// its own: both move the menu.
TEST(PackControlsDemoHandOver, ADownRightAfterAKeptOneIsGivenBackMovesTheMenuToo) {
  ControlsDemo d;
  takeOverInTheDriversList(d);
  ASSERT_TRUE(until(d, {"fading out", fadingOut}));
  handTap(d, "Nav_Down");
  // The "q" that took over and the Down wait for the menu entered again.
  ASSERT_EQ(kept(d), 2u);
  for (int steps = 0; steps < 150 && kept(d) > 0; ++steps) d.game->step();
  ASSERT_EQ(kept(d), 0u) << "the kept presses were not given back";
  handTap(d, "Nav_Down");
  d.game->step(30);
  EXPECT_EQ(d.menu()._CurrentOption, 2) << "one Down of two";
  gamekit::expectCleanLog(*d.game);
}

class ControlsDemoKeptOrder : public ::testing::TestWithParam<int> {};

// Down, Down pressed as the scene is entered again wait for the menu entered again,
// which takes them one a step; a Space (the menu's choosing key) pressed while they are
// given back, that many steps after the first kept press goes to the menu, comes after
// them: it chooses Default, the third option, where the two Downs leave the menu, not
// Set All or Set Control, which would take the Downs still to come as new keys.
TEST_P(ControlsDemoKeptOrder, ASpaceAsKeptDownsAreGivenBackComesAfterThem) {
  ControlsDemo d;
  takeOverInTheDriversList(d);
  ASSERT_TRUE(until(d, {"fading out", fadingOut}));
  handTap(d, "Nav_Down");
  d.game->step(2);
  handTap(d, "Nav_Down");
  ASSERT_EQ(kept(d), 3u) << "the q that took over, Down and Down";
  for (int steps = 0; steps < 150 && kept(d) == 3; ++steps) d.game->step();
  ASSERT_EQ(kept(d), 2u) << "the menu entered again takes no kept press";
  d.game->step(GetParam());
  handTap(d, "Nav_Select");
  d.game->step(150);
  EXPECT_EQ(d.menu()._CurrentOption, 2);
  EXPECT_EQ(d.menu()._MenuMode, "PickOption") << "the Space chose before the Downs";
  EXPECT_FALSE(d.menu()._SettingAll) << "the Space chose Set All";
  EXPECT_EQ(kept(d), 0u);
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(PackControlsDemoHandOver, ControlsDemoKeptOrder, ::testing::Values(0, 1),
                         [](const auto& info) { return "StepsAfter" + std::to_string(info.param); });

// Down and Space pressed as the scene is entered again for the user wait for the menu
// entered again, where they choose Set All; the Space that chose it is taken once: the
// capture waits for the user's next key for the first control, up.
TEST(PackControlsDemoHandOver, AKeptSpaceThatChoosesSetAllIsNotTheFirstControlsNewKey) {
  ControlsDemo d;
  takeOverInTheDriversList(d);
  ASSERT_TRUE(until(d, {"fading out", fadingOut}));
  handTap(d, "Nav_Down");
  d.game->step(2);
  handTap(d, "Nav_Select");
  ASSERT_EQ(kept(d), 3u) << "the q that took over, Down and Space";
  d.game->step(150);
  ASSERT_EQ(kept(d), 0u);
  EXPECT_TRUE(d.menu()._SettingAll) << "Down and Space did not choose Set All";
  EXPECT_EQ(d.menu()._MenuMode, "PickControl");
  EXPECT_EQ(d.menu()._ControlstoSet, 6) << "a control took a new key";
  const zorbyne::Control::KeyList up = zorbyne::Input::getKeys("up");
  ASSERT_TRUE(up);
  EXPECT_EQ(std::count(up->begin(), up->end(), 32), 0) << "up took the Space that chose Set All";
  gamekit::expectCleanLog(*d.game);
}

// A Down held from the fade on, which the window system repeats, moves the menu entered
// again once, as a held Down moves it, and stays down until the user lets go.
TEST(PackControlsDemoHandOver, ADownHeldThroughTheFadeMovesTheMenuOnce) {
  ControlsDemo d;
  takeOverInTheDriversList(d);
  ASSERT_TRUE(until(d, {"fading out", fadingOut}));
  const std::int32_t down = zorbyne::Input::getKeys("Nav_Down")->front();
  d.game->keyDown(down);
  for (int i = 0; i < 20; ++i) {
    d.game->step(4);
    d.game->keyDown(down, true);
  }
  ASSERT_TRUE(until(d, {"in", inAgain}));
  d.game->step(20);
  EXPECT_TRUE(zorbyne::Input::check("Nav_Down")) << "the user's Down was let go";
  d.game->keyUp(down);
  d.game->step(20);
  EXPECT_FALSE(zorbyne::Input::check("Nav_Down"));
  EXPECT_EQ(d.menu()._CurrentOption, 1);
  gamekit::expectCleanLog(*d.game);
}

// The user's leaving by Esc at the top saves and enters the scene again, with the same
// fade: a Down pressed as it fades out moves the menu entered again.
TEST(PackControlsDemoHandOver, AKeyPressedAsTheUsersLeavingEntersTheSceneAgainMovesTheMenu) {
  ControlsDemo d;
  d.game->step(300);
  d.takeOver();
  const std::size_t before = d.game->switches().size();
  handTap(d, "Esc");
  d.game->step(5);
  ASSERT_TRUE(fadingOut(d)) << "Esc did not leave";
  ASSERT_TRUE(d.game->saved(packtest::PLAYERS_SAVE));
  handTap(d, "Nav_Down");
  d.game->step(150);
  ASSERT_EQ(d.game->switches().size(), before + 1);
  EXPECT_EQ(d.menu()._MenuMode, "PickOption");
  EXPECT_EQ(d.menu()._CurrentOption, 1) << "the user's Down was lost";
  gamekit::expectCleanLog(*d.game);
}

// Esc at the top as the scene entered again for the user still fades in: the menu
// saves and leaves once the fade is over (the engine takes no switch while it runs),
// and the menu entered then takes the user's keys.
TEST(PackControlsDemoHandOver, AnEscAsTheSceneEnteredAgainFadesInLeavesOnceItIsIn) {
  ControlsDemo d;
  takeOverInTheDriversList(d);
  ASSERT_TRUE(until(d, {"fading in", fadingInAgain}));
  const std::size_t switches = d.game->switches().size();
  handTap(d, "Esc");
  d.game->step(150);
  ASSERT_TRUE(d.game->saved(packtest::PLAYERS_SAVE)) << "Esc did not save";
  EXPECT_EQ(d.game->switches().size(), switches + 1) << "Esc did not leave";
  EXPECT_FALSE(d.menu()._StoppedMenu);
  handTap(d, "Nav_Down");
  d.game->step(10);
  EXPECT_EQ(d.menu()._CurrentOption, 1) << "the menu takes no keys";
  gamekit::expectCleanLog(*d.game);
}

// Up or Down pressed 10 to 50 ms after Space, still held, chose "Default" moves the menu
// once, at once, as it moves the menu at any time: the menu acts on it in its wait after
// the choice, and the hand-over keeps none of it to give it again.
struct PressAfterDefault {
  const char* control;
  int stepsAfterSpace;
  int lands;
};

void PrintTo(const PressAfterDefault& p, std::ostream* os) { *os << p.control << p.stepsAfterSpace * 10 << "ms"; }

class ControlsDemoAfterDefault : public ::testing::TestWithParam<PressAfterDefault> {};

TEST_P(ControlsDemoAfterDefault, AnUpOrDownMovesTheMenuOnce) {
  const PressAfterDefault& p = GetParam();
  ControlsDemo d;
  d.game->step(300);
  d.takeOver();
  for (int i = 0; i < DEFAULT; ++i) d.game->tap("Nav_Down", kPress);
  ASSERT_EQ(d.menu()._CurrentOption, DEFAULT);
  ASSERT_EQ(kept(d), 0u);
  d.game->press("Nav_Select");
  d.game->step(p.stepsAfterSpace);
  d.game->press(p.control);
  d.game->step(3);
  // At once, in the menu's wait after the choice, as the menu moves at any time.
  EXPECT_EQ(d.menu()._CurrentOption, p.lands) << p.control << " did not move the menu as it came";
  EXPECT_EQ(kept(d), 0u) << "the hand-over kept the press the menu acted on";
  d.game->release(p.control);
  d.game->release("Nav_Select");
  d.game->step(100);
  EXPECT_EQ(d.menu()._CurrentOption, p.lands) << p.control << " moved the menu twice, or not at all";
  EXPECT_EQ(kept(d), 0u);
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(
    PackControlsDemoHandOver, ControlsDemoAfterDefault,
    ::testing::Values(PressAfterDefault{"Nav_Up", 1, SET_ALL}, PressAfterDefault{"Nav_Up", 2, SET_ALL},
                      PressAfterDefault{"Nav_Up", 3, SET_ALL}, PressAfterDefault{"Nav_Up", 5, SET_ALL},
                      PressAfterDefault{"Nav_Down", 1, EXIT}, PressAfterDefault{"Nav_Down", 2, EXIT},
                      PressAfterDefault{"Nav_Down", 3, EXIT}, PressAfterDefault{"Nav_Down", 5, EXIT}),
    [](const auto& info) {
      return std::string(info.param.control + 4) + std::to_string(info.param.stepsAfterSpace * 10) + "msAfterSpace";
    });

// A pad button that takes the demo over while the driver's menu waits for action2's new
// button is not taken for it: neither the pad file nor the binding changes, and the
// press goes to the menu entered again, where it binds nothing.
TEST(PackControlsDemoHandOver, APadButtonThatTakesOverIsNotTheDriversNewButton) {
  ControlsDemo d;
  const packtest::FolderFiles before = packtest::dataFolderFiles();
  d.game->step(450);
  ASSERT_EQ(d.menu()._ControlstoSet, 1) << "the driver's menu does not wait for a button";
  d.pressButton(5);
  ASSERT_EQ(d.game->gameAttribute(packtest::HANDED_OVER), Dynamic(true));
  d.game->step(150);
  EXPECT_EQ(d.menu()._MenuMode, "PickOption");
  EXPECT_EQ(d.menu()._ControlstoSet, 0);
  EXPECT_EQ(*zorbyne::Input::getJoystickButtons("action2"), std::vector<std::string>{"2"});
  packtest::expectSameFiles(before, packtest::dataFolderFiles(), "after the pad button");
  gamekit::expectCleanLog(*d.game);
}

// The note of a key the menu cannot take, in each of the game's languages (and before
// one is chosen), stands inside the description's box: every pixel of its letters lies
// within the box's frame, and there are as many as the note has written on one line, so
// that none is cut. Japanese, wider than the screen, takes two lines.
TEST(PackControlsDemo, TheNoteOfAKeyItCannotTakeStandsInsideItsBoxInEveryLanguage) {
  // The frame of the menu's window, 2 of its pixels at every scale; the note's letters
  // are the white of its font, which nothing else below the list of controls is.
  constexpr double kFrame = 2;
  constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
  const auto white = [](const platform::bitmap::BitmapData& p, int x0, int y0) {
    int n = 0;
    for (int y = y0; y < p.height(); ++y)
      for (int x = x0; x < p.width(); ++x) n += p.getPixel32(x, y) == kWhite;
    return n;
  };
  for (const auto& [language, note] : packtests::kRefusedKeyNotes) {
    SCOPED_TRACE(language);
    ControlsDemo d;
    d.game->step(300);
    d.takeOver();
    zorbyne::behavior::Script::setGameAttribute("Language", Dynamic(std::string(language)));
    d.chooseControl(0);
    ASSERT_EQ(d.menu()._ControlstoSet, 1);
    d.game->keyDown(platform::unmappedKeyCode(52));  // ä on a German layout
    d.game->step(2);
    ASSERT_EQ(d.menu().keyRefused(), note);
    const auto picture = d.menu()._MenuImage.picture();
    ASSERT_NE(picture, nullptr);
    const double w = picture->width(), h = picture->height();
    const runtime::ArrayRef box = scripts::pack::split(scripts::pack::textOf(d.menu()._MenuWindows->at(0)), ",");
    // Its place and size in percent of the screen, cut to whole pixels as it is drawn.
    const auto pixels = [&](std::size_t i, double size) {
      return std::trunc(scripts::pack::pieceNumber(box, i) / 100 * size);
    };
    const double left = pixels(2, w) + kFrame, top = pixels(3, h) + kFrame, right = left - 2 * kFrame + pixels(4, w),
                 bottom = top - 2 * kFrame + pixels(5, h);
    // Below the list of controls, whose last row ends at 44 % of the screen and 10 pixels.
    const int below = static_cast<int>(0.44 * h) + 12;
    int outside = 0;
    for (int y = below; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x)
        if (picture->getPixel32(x, y) == kWhite && (x < left || x >= right || y < top || y >= bottom)) ++outside;
    EXPECT_EQ(outside, 0) << "pixels of the note outside its box";
    const auto whole = zorbyne::behavior::ScriptImages::newImage(1200, 40);
    zorbyne::behavior::ScriptImages::drawTextOnImage(
        whole, note, 0, 0, scripts::Design_671_671_FontbyName::_customBlock_FontbyName("PackEntryWhite"));
    EXPECT_EQ(white(*picture, 0, below), white(*whole, 0, 0)) << "letters of the note not drawn";
  }
}

// "Keys and pad buttons are saved when you leave." stands where the scene shows no
// ground, above its first row of tiles, on the stage's 427 x 240 screen and on a taller
// one of 427 x 266 (what a 16:10 window at three times would show under a scale mode
// that widens the view): nothing of the menu is drawn over the ground.
TEST(PackControlsDemo, TheMenuDrawsNothingOverTheGround) {
  ControlsDemo d;
  for (const std::int32_t height : {240, 266}) {
    zorbyne::EngineStatics::screenHeight = height;
    zorbyne::EngineStatics::screenHeightHalf = height / 2;
    d.game->step(5);
    const auto picture = d.menu()._MenuImage.picture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->height(), height);
    // The ground's first row of tiles, row 12 of 16-pixel tiles, on the screen.
    const int ground = 12 * 16 - static_cast<int>(zorbyne::behavior::Script::getScreenY());
    int inkOnGround = 0;
    for (int y = std::max(0, ground); y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x) inkOnGround += (picture->getPixel32(x, y) >> 24) != 0;
    EXPECT_EQ(inkOnGround, 0) << "the menu draws over the ground below y " << ground << " on a screen " << height
                              << " high";
  }
}

}  // namespace
