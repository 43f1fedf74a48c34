// The controls menu demo (905) and the player's data folder: the driver's own pad
// binding is never written there, alone or after a user's Exit; the user's pad
// binding is written at once, and a write that fails is told, on the log and in the
// menu. And the menu's note stands clear of the ground.
#include <gtest/gtest.h>

#include <string>

#include "GameKit.h"
#include "PackDemoTakeOver.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/files/OpenFolder.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/SetControls.h"
#include "scripts/pack/player/PackDemoHandOver.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/input/Input.h"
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
constexpr int EXIT = 3;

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

struct ControlsDemo {
  std::unique_ptr<Game> game = Game::shipped(SCENE, withPlayersFiles());

  Design_670_670_SetControls& menu() { return game->sceneScript<Design_670_670_SetControls>(); }
  void tap(const std::string& control) {
    game->press(control);
    game->step(3);
    game->release(control);
    game->step(12);
  }
  // A key of no control takes the demo over; the driver enters the scene again for
  // the user.
  void takeOver() {
    game->type("q");
    game->step(150);
  }
  // From the options: "Set Control", down the list to the control, and choose it.
  void chooseControl(int row) {
    tap("Nav_Select");
    for (int i = 0; i < row; ++i) tap("Nav_Down");
    tap("Nav_Select");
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
  for (int i = 0; i < EXIT; ++i) d.tap("Nav_Down");
  d.tap("Nav_Select");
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
  platform::files::OpenFolder::beforeRename = [](const std::filesystem::path&) {
    throw platform::store::StoreError("read-only folder");
  };
  d.tap("Nav_Select");
  ASSERT_EQ(d.menu()._ControlstoSet, 1);
  d.pressButton(6);
  platform::files::OpenFolder::beforeRename = nullptr;
  EXPECT_EQ(*zorbyne::Input::getJoystickButtons("action2"), std::vector<std::string>{"6"});
  packtest::expectSameFiles(written, packtest::dataFolderFiles(), "after the failed write");
  EXPECT_EQ(logged(*d.game, "Pad buttons were not saved: \"" + padStore() + "\" could not be written to "), 1u);
  EXPECT_EQ(logged(*d.game, "(read-only folder)"), 1u);
  EXPECT_EQ(d.menu().saveFault(), "Pad buttons were not saved");
  // A later write that goes through writes every binding and takes the word back.
  d.tap("Nav_Select");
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
      d.tap("Esc");
    } else {
      for (int i = 0; i < EXIT; ++i) d.tap("Nav_Down");
      d.tap("Nav_Select");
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
