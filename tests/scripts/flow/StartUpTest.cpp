// The start-up scene: the store, full screen and volume, the load of "mySave" and
// its check, the language default, the versus level order, the achievement re-send,
// the gamepad layouts and the choice between the first level and the hub.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "FlowScenes.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/PNG.h"
#include "platform/input/InputDevices.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/flow/SavedProgress.h"
#include "scripts/flow/SceneEvents_61.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Ids.h"
#include "scripts/support/Progress.h"
#include "support/files/BeforeRename.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/utils/Utils.h"

namespace {

using namespace flowtest;
using platform::store::SharedObject;
using platform::store::StoreFiles;
using scripts::SceneEvents_61;

SceneBuilder startScene() {
  registerStandIns();
  SceneBuilder s(61, "Start");
  s.behavior("scripts.SceneEvents_61");
  return s;
}

// What a player saved before: written into the store before the load at 50 ms.
void seedSave(std::initializer_list<std::pair<const char*, runtime::Dynamic>> values) {
  auto store = SharedObject::getLocal("mySave", zorbyne::utils::Utils::localSavePath);
  for (const auto& [k, v] : values) store->data->set(k, v);
  store->flush();
}

// A save file as a person or a broken disk left it.
void writeSaveFile(const std::string& text) {
  std::ofstream out(StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath), std::ios::binary);
  out << text;
}

// How often the start-up's line of what it put right names the value.
std::size_t warningsAbout(const Game& g, const std::string& name) {
  std::size_t n = 0;
  for (const auto& line : g.log())
    if (line.rfind("Saved data ", 0) == 0 && line.find(" were put right: ") != std::string::npos &&
        (line.find(": " + name + " held") != std::string::npos ||
         line.find("; " + name + " held") != std::string::npos))
      ++n;
  return n;
}

// ---- the route ----

TEST(StartUp, AFirstStartGoesToTheFirstLevelAndALaterOneToTheHub) {
  auto game = Game::shipped(61);
  game->step(29);
  EXPECT_TRUE(game->switches().empty());
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 14);
  const Fades fades = runningFades(*game);
  EXPECT_EQ(fades.leaveColor, 0);
  EXPECT_EQ(fades.enterColor, 0);
  EXPECT_EQ(fades.leaveSeconds, 0.25);
  EXPECT_EQ(fades.enterSeconds, 0.25);
  ASSERT_TRUE(game->saved());
  EXPECT_FALSE(runtime::toBool(game->saved()->get("First_Time_Playing")));
  EXPECT_EQ(storeCalls(*game, "init"), std::vector<std::string>{std::to_string(SKV_STORE_APP_ID)});
  game->step(60);
  EXPECT_EQ(game->sceneID(), 14);

  // The next start, with that save and a death on record.
  game.reset();
  game.reset();
  game = Game::shipped(61);
  seedSave({{"First_Time_Playing", false}, {"Deaths_Total", 3}, {"Steam_Ach_First_Death", true}});
  game->step(30);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 49);
  EXPECT_EQ(runningFades(*game).enterSeconds, 0.1);
  EXPECT_EQ(runningFades(*game).leaveSeconds, 0);
  game->step(60);
  EXPECT_EQ(game->sceneID(), 49);
  // Sent once, at 100 ms.
  EXPECT_EQ(storeCalls(*game, "setAchievement"), std::vector<std::string>{"First_Death"});
  gamekit::expectNoErrors(*game);
}

// The sheets of the sprites of these actor types, each sprite once.
std::size_t sheetsOf(const std::set<std::int32_t>& typeIDs) {
  std::set<std::int32_t> sprites;
  for (std::int32_t id : typeIDs)
    if (auto type =
            std::dynamic_pointer_cast<zorbyne::models::actor::ActorType>(zorbyne::Data::instance->resources->get(id)))
      sprites.insert(type->spriteID);
  std::size_t n = 0;
  for (std::int32_t id : sprites)
    if (auto sprite =
            std::dynamic_pointer_cast<zorbyne::models::actor::Sprite>(zorbyne::Data::instance->resources->get(id)))
      n += sprite->animations.size();
  return n;
}

TEST(StartUp, TheFirstLevelsPicturesDecodeWhileTheStartUpFadesOut) {
  auto game = Game::shipped(61);
  game->step(30);
  ASSERT_EQ(game->switches().size(), 1u);
  const std::size_t ahead = platform::Assets::settleDecodedAhead();
  game->step(60);
  ASSERT_EQ(game->sceneID(), 14);
  EXPECT_EQ(platform::Assets::settleDecodedAhead(), 0u);
  // The curtain panels it opens with, the actors placed in it and its backgrounds.
  const auto& scene = *game->engine().scene;
  std::set<std::int32_t> types{scripts::UPPER_PANEL, scripts::LOWER_PANEL};
  for (const auto& [id, placed] : *scene.actors) types.insert(placed->actorID);
  std::size_t frames = 0;
  for (const auto& [id, layer] : *scene.layers)
    if (auto* b = dynamic_cast<zorbyne::models::scene::layers::BackgroundLayer*>(layer.get()))
      if (auto bg = std::dynamic_pointer_cast<zorbyne::models::background::ImageBackground>(
              zorbyne::Data::instance->resources->get(b->resourceID)))
        frames += static_cast<std::size_t>(bg->frameCount());
  EXPECT_EQ(ahead, sheetsOf(types) + frames);
  gamekit::expectNoErrors(*game);
}

// The curtain panels' looks of the other parts of the game never show in the first
// level: they hold only their files' bytes, and read, give the pixels of their files.
TEST(StartUp, TheCurtainsLooksOfOtherPartsHoldOnlyTheirFiles) {
  auto game = Game::shipped(61);
  game->step(90);
  ASSERT_EQ(game->sceneID(), 14);
  std::size_t waiting = 0;
  for (std::int32_t typeID : {scripts::UPPER_PANEL, scripts::LOWER_PANEL}) {
    auto type =
        std::dynamic_pointer_cast<zorbyne::models::actor::ActorType>(zorbyne::Data::instance->resources->get(typeID));
    ASSERT_NE(type, nullptr);
    auto sprite = std::dynamic_pointer_cast<zorbyne::models::actor::Sprite>(
        zorbyne::Data::instance->resources->get(type->spriteID));
    ASSERT_NE(sprite, nullptr);
    for (const auto& [id, anim] : sprite->animations) {
      ASSERT_EQ(anim->frames.size(), 1u);
      const auto& sheet = anim->frames[0];
      EXPECT_EQ(sheet->pixelsReleased(), id != sprite->defaultAnimation) << anim->sheetPath();
      if (!sheet->pixelsReleased()) continue;
      ++waiting;
      auto bytes = platform::Assets::getBytes(anim->sheetPath());
      ASSERT_TRUE(bytes);
      auto file = platform::bitmap::decodePNG(bytes->data(), bytes->size());
      ASSERT_NE(file, nullptr);
      EXPECT_TRUE(sheet->data() == file->data()) << anim->sheetPath();
    }
  }
  EXPECT_EQ(waiting, 4u);
  gamekit::expectNoErrors(*game);
}

TEST(StartUp, TheMusicPositionsAreResetAndTheTrackChangeAsked) {
  auto s = startScene();
  s.gameAttribute("Track_Title_Pos", 500.0);
  s.gameAttribute("Track_Boss_2_Pos", 800.0);
  auto game = Game::build(s);
  game->step(4);
  EXPECT_EQ(num(*game, "Track_Title_Pos"), 500);
  // The load at 50 ms readies the choice, which the update listener of the same step
  // takes up at once.
  game->step();
  EXPECT_FALSE(game->sceneScript<SceneEvents_61>()._ReadyToTransition);
  for (const char* t :
       {"Track_Title_Pos", "Track_Gameplay_1_Pos", "Track_Gameplay_2_Pos", "Track_Boss_1_Pos", "Track_Boss_2_Pos"}) {
    EXPECT_TRUE(game->gameAttribute(t).isInt()) << t;
    EXPECT_EQ(num(*game, t), 0) << t;
  }
  EXPECT_TRUE(truth(*game, "Track_Needs_To_Change"));
}

TEST(StartUp, LanguageDefaultAndTheLevelOrder) {
  struct Case {
    const char* language;  // nullptr: absent
    const char* after;
  };
  for (const Case& c : {Case{"Null", "English"}, Case{"English", "English"}, Case{"French", "French"},
                        Case{"null", "null"}, Case{nullptr, nullptr}}) {
    auto s = startScene();
    if (c.language) s.gameAttribute("Language", c.language);
    auto game = Game::build(s);
    // Two empty entries more at once: the data gives none here, so two in all.
    const runtime::Dynamic order = game->gameAttribute("2P_Level_Order");
    ASSERT_TRUE(order.isArray());
    EXPECT_EQ(order.getArray()->size(), 2u);
    EXPECT_TRUE((*order.getArray())[0].isNull());
    game->step(9);
    EXPECT_EQ(text(*game, "Language"), c.language ? c.language : "null");
    game->step();
    if (c.after) {
      EXPECT_EQ(text(*game, "Language"), c.after);
    } else {
      EXPECT_TRUE(game->gameAttribute("Language").isNull());
    }
  }
}

TEST(StartUp, TheSavedFullScreenChoiceAndMasterVolumeAreApplied) {
  auto s = startScene();
  s.gameAttribute("Fullscreen", true);
  auto game = Game::build(s);
  // The data's choice at once.
  EXPECT_TRUE(game->engine().isFullScreen);
  seedSave({{"Fullscreen", false}, {"Volume", 0}});
  game->step(5);
  EXPECT_FALSE(game->engine().isFullScreen);
  EXPECT_EQ(zorbyne::models::SoundChannel::masterVolume, 0);
  game.reset();
  zorbyne::models::SoundChannel::masterVolume = 1;

  // Without a saved volume the master volume stays as it was.
  game.reset();
  game = Game::build(startScene());
  seedSave({{"Fullscreen", true}});
  game->step(5);
  EXPECT_TRUE(game->engine().isFullScreen);
  EXPECT_EQ(zorbyne::models::SoundChannel::masterVolume, 1);
}

// The program read the save's choice to open its window in it (windowed here, over the
// data's full screen): a new engine starts in that mode and the start-up keeps it from
// its first step, before the save is loaded.
TEST(StartUp, TheModeTheWindowOpenedInHoldsFromTheFirstStep) {
  auto s = startScene();
  s.gameAttribute("Fullscreen", true);
  gamekit::Options opened;
  opened.savedFullScreen = false;
  auto game = Game::build(s, opened);
  EXPECT_FALSE(game->engine().isFullScreen);
  seedSave({{"Fullscreen", false}});
  game->step(5);
  EXPECT_FALSE(game->engine().isFullScreen);
}

// ---- achievements sent again ----

struct ResendCase {
  const char* name;
  std::vector<std::pair<const char*, gamekit::Value>> attributes;
  std::vector<std::string> sent;
  std::vector<const char*> guardsSet;
  std::vector<const char*> guardsUnset;
};

TEST(StartUpResend, RowByRow) {
  const std::vector<ResendCase> cases = {
      {"a death on record", {{"Deaths_Total", 3}}, {"First_Death"}, {"Steam_Ach_First_Death"}, {}},
      {"no death", {{"Deaths_Total", 0}}, {}, {}, {"Steam_Ach_First_Death"}},
      {"six keys", {{"Keys_Acquired", 6}}, {}, {}, {"Steam_Ach_Find_Five_Keys"}},
      {"five keys", {{"Keys_Acquired", 5}}, {"Find_Five_Keys"}, {"Steam_Ach_Find_Five_Keys"}, {}},
      {"999 deaths", {{"Deaths_Total", 999}}, {"First_Death"}, {}, {"Steam_Ach_1000_Deaths"}},
      {"1000 deaths", {{"Deaths_Total", 1000}}, {"First_Death", "1000_Deaths"}, {"Steam_Ach_1000_Deaths"}, {}},
      {"second part", {{"Game_Part_2_Conquered", true}}, {"Second_Ending"}, {}, {"Steam_Ach_Second_Ending"}},
      {"first part", {{"Game_Conquered", true}}, {"First_Ending"}, {"Steam_Ach_First_Ending"}, {}},
      // Held guards are sent in table order, with or without a condition.
      {"held",
       {{"Steam_Ach_Speediest_Part_2", true},
        {"Steam_Ach_All_Coins", true},
        {"Steam_Ach_Bullet_Dodger", true},
        {"Steam_Ach_Secret_Level", true},
        {"Steam_Ach_Second_Ending", true}},
       {"All_Coins", "Second_Ending", "Secret_Level", "Bullet_Dodger", "Speediest_Part_2"},
       {},
       {}},
  };
  for (const ResendCase& c : cases) {
    auto s = startScene();
    for (const auto& [k, v] : c.attributes) s.gameAttribute(k, v);
    auto game = Game::build(s);
    game->step(9);
    EXPECT_TRUE(storeCalls(*game, "setAchievement").empty()) << c.name;
    game->step();
    EXPECT_EQ(storeCalls(*game, "setAchievement"), c.sent) << c.name;
    for (const char* g : c.guardsSet) EXPECT_TRUE(truth(*game, g)) << c.name << " " << g;
    for (const char* g : c.guardsUnset) EXPECT_FALSE(truth(*game, g)) << c.name << " " << g;
    // Nothing is saved by the re-send.
    EXPECT_FALSE(game->saved()) << c.name;
  }
}

// ---- a save edited by hand or damaged ----

TEST(StartUpSave, BadValuesGetTheStartingValuesAndAWarning) {
  auto s = startScene();
  s.gameAttribute("Volume", 100);
  s.gameAttribute("World_Pits", true);
  auto game = Game::build(s);
  writeSaveFile(R"({"format": "skarnveil-store", "version": 1, "data": {
      "First_Time_Playing": false,
      "Attempts": "lots",
      "Deaths_Total": {"$float": "NaN"},
      "Speedrun_Timer": {"$float": "Infinity"},
      "Track_Title_Pos": 1e300,
      "2P_Level_Order": 7,
      "2P_Level_Limit": 100000000,
      "World_Pits": "yes",
      "World_Spikes": true,
      "Language": 5,
      "Volume": -3,
      "Fullscreen": "no",
      "Keys_Acquired": 2,
      "Portal_Highlight": "Spikes",
      "Something_Else": [1, 2, 3]
  }})");
  game->step(5);
  for (const char* bad : {"Attempts", "Deaths_Total", "Speedrun_Timer", "Track_Title_Pos", "2P_Level_Order",
                          "2P_Level_Limit", "World_Pits", "Language", "Volume", "Fullscreen"})
    EXPECT_EQ(warningsAbout(*game, bad), 1u) << bad;
  // Starting values where the data has one, else nothing.
  EXPECT_EQ(num(*game, "Volume"), 100);
  EXPECT_TRUE(truth(*game, "World_Pits"));
  EXPECT_TRUE(game->gameAttribute("Attempts").isNull());
  EXPECT_TRUE(game->gameAttribute("Deaths_Total").isNull());
  EXPECT_TRUE(game->gameAttribute("Language").isNull());
  // The good values stay.
  EXPECT_TRUE(truth(*game, "World_Spikes"));
  EXPECT_EQ(num(*game, "Keys_Acquired"), 2);
  EXPECT_EQ(text(*game, "Portal_Highlight"), "Spikes");
  EXPECT_TRUE(game->gameAttribute("Something_Else").isArray());
  EXPECT_EQ(zorbyne::models::SoundChannel::masterVolume, 1);
  // And the game goes on to the hub.
  game->step(25);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 49);
  EXPECT_EQ(game->errors().size(), 0u) << game->errors().front();
}

// A value the store cannot read loses only that value, and the progress goes on; what
// the start-up repairs is saved repaired, not written back as it was.
TEST(StartUpSave, TheRestOfTheSaveIsKeptAndTheNextSaveHoldsTheRepairs) {
  auto s = startScene();
  s.gameAttribute("Volume", 100);
  auto game = Game::build(s);
  writeSaveFile(
      "{\"format\": \"skarnveil-store\", \"version\": 1, \"data\": {\"First_Time_Playing\": false, "
      "\"World_Spikes\": true, \"Deaths_Total\": 1e999, \"Language\": \"Fran\xE7"
      "ais\", \"Attempts\": \"lots\", "
      "\"Volume\": -3, \"Keys_Acquired\": 2}}");
  game->step(30);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 49);  // a later start: to the hub
  EXPECT_TRUE(truth(*game, "World_Spikes"));
  EXPECT_EQ(num(*game, "Keys_Acquired"), 2);
  EXPECT_TRUE(game->gameAttribute("Deaths_Total").isNull());
  EXPECT_EQ(warningsAbout(*game, "Attempts"), 1u);
  EXPECT_EQ(warningsAbout(*game, "Volume"), 1u);
  // Both what the store left out and what the start-up put right are said, with the one
  // copy of the file as it was, kept beside it.
  const auto file = StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath);
  std::vector<std::filesystem::path> copies;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0) copies.push_back(e.path());
  ASSERT_EQ(copies.size(), 1u);
  std::size_t said = 0;
  for (const auto& line : game->log())
    if (line.rfind("Saved data " + file.string() + ": ", 0) == 0) {
      ++said;
      EXPECT_TRUE(line.ends_with("; the file as it was is kept as " + copies[0].string())) << line;
    }
  EXPECT_EQ(said, 2u);

  scripts::saveProgress();
  const runtime::MapRef saved = game->saved();
  ASSERT_TRUE(saved);
  for (const char* gone : {"Deaths_Total", "Language", "Attempts"}) EXPECT_FALSE(saved->exists(gone)) << gone;
  EXPECT_EQ(runtime::toNumber(saved->get("Volume")), 100);
  EXPECT_TRUE(runtime::toBool(saved->get("World_Spikes")));
  EXPECT_EQ(runtime::toNumber(saved->get("Keys_Acquired")), 2);
  gamekit::expectNoErrors(*game);
}

// Every start adds two empty entries to the versus level order, so a player's save
// holds a longer list with each start.
TEST(StartUpSave, TheVersusLevelOrderOfAManyTimesStartedGameIsKept) {
  auto game = Game::build(startScene());
  auto order = runtime::makeArray();
  for (int i = 0; i < 14; ++i) order->push_back(runtime::Dynamic(i % 2));
  for (int start = 0; start < 500; ++start) order->push_back(runtime::Dynamic()), order->push_back(runtime::Dynamic());
  seedSave({{"2P_Level_Order", runtime::Dynamic(order)}});
  game->step(5);
  EXPECT_EQ(warningsAbout(*game, "2P_Level_Order"), 0u);
  const runtime::Dynamic loaded = game->gameAttribute("2P_Level_Order");
  ASSERT_TRUE(loaded.isArray());
  EXPECT_EQ(loaded.getArray()->size(), 1014u);
  EXPECT_EQ(runtime::toNumber((*loaded.getArray())[13]), 1);
}

// The settings of a save hold one of their values: the language one of the eight (or
// none yet), the costume one of the hero's, the gamepad bindings each of the game's
// controls bound to inputs a gamepad has. A bad one is told once, put back to the game
// data's value, and the file kept beside.
TEST(StartUpSave, SettingsOutsideTheirChoicesArePutRight) {
  struct Case {
    const char* what;
    std::string saved;  // the JSON of the save's settings
    const char* name;
  };
  const Case cases[] = {
      {"a language not among the eight", R"("Language": "Klingon")", "Language"},
      {"no language", R"("Language": null)", "Language"},
      {"a costume the hero has not", R"("Costume_Equipped": "Z")", "Costume_Equipped"},
      {"bindings that are a list", R"("Game Controls": [1, 2])", "Game Controls"},
      {"bindings of numbers", R"("Game Controls": {"up": 12, "action1": 0})", "Game Controls"},
      {"an input no gamepad has", R"("Game Controls": {"up": "banana", "action1": "0"})", "Game Controls"},
      {"one input of two no gamepad has", R"("Game Controls": {"up": "up hat/jump", "action1": "0"})", "Game Controls"},
      {"no control bound", R"("Game Controls": {})", "Game Controls"},
      {"a control left unbound", R"("Game Controls": {"up": "up hat", "action1": ""})", "Game Controls"},
      {"a control missing", R"("Game Controls": {"action1": "0"})", "Game Controls"},
      {"a control the game has not", R"("Game Controls": {"up": "up hat", "action1": "0", "jump": "3"})",
       "Game Controls"},
  };
  for (const Case& c : cases) {
    auto s = startScene();
    s.gameAttribute("Language", "English");
    s.gameAttribute("Costume_Equipped", "A");
    s.gameAttribute("Game Controls", gamekit::Value::map({{"up", "up hat"}, {"action1", "0"}}));
    auto game = Game::build(s);
    writeSaveFile(R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, )" + c.saved +
                  "}}");
    game->step(30);
    EXPECT_EQ(warningsAbout(*game, c.name), 1u) << c.what;
    EXPECT_EQ(text(*game, "Language"), "English") << c.what;
    EXPECT_EQ(text(*game, "Costume_Equipped"), "A") << c.what;
    const runtime::Dynamic bindings = game->gameAttribute("Game Controls");
    ASSERT_TRUE(bindings.isMap()) << c.what;
    EXPECT_EQ(bindings.getMap()->keys(), (std::vector<std::string>{"up", "action1"})) << c.what;
    EXPECT_EQ(runtime::toText(bindings.getMap()->get("up")), "up hat") << c.what;
    EXPECT_EQ(runtime::toText(bindings.getMap()->get("action1")), "0") << c.what;
    std::size_t copies = 0;
    const auto file = StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath);
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
      copies += e.path().filename().string().rfind(file.filename().string() + ".damaged-", 0) == 0;
    EXPECT_EQ(copies, 1u) << c.what;
    // Each of the eight, and none yet, stands.
    EXPECT_TRUE(scripts::flow::SavedProgress::acceptable("Language", "Japanese"));
    EXPECT_TRUE(scripts::flow::SavedProgress::acceptable("Language", "Null"));
  }
}

// Bindings a player chose stand where one control's is bad: that one alone gets the
// game's own, and the next save holds them so.
TEST(StartUpSave, ThePlayersGoodBindingsStandBesideOneThatIsPutRight) {
  auto s = startScene();
  s.gameAttribute("Game Controls", gamekit::Value::map({{"up", "up hat"}, {"down", "down hat"}, {"action1", "0"}}));
  auto game = Game::build(s);
  writeSaveFile(R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Game Controls": {"up": "1/+axis 1", "down": "left hat", "action1": "button A"}}})");
  game->step(30);
  EXPECT_EQ(warningsAbout(*game, "Game Controls"), 1u);
  const runtime::Dynamic bindings = game->gameAttribute("Game Controls");
  ASSERT_TRUE(bindings.isMap());
  EXPECT_EQ(runtime::toText(bindings.getMap()->get("up")), "1/+axis 1");
  EXPECT_EQ(runtime::toText(bindings.getMap()->get("down")), "left hat");
  EXPECT_EQ(runtime::toText(bindings.getMap()->get("action1")), "0");
  scripts::saveProgress();
  ASSERT_TRUE(game->saved());
  const runtime::Dynamic saved = game->saved()->get("Game Controls");
  ASSERT_TRUE(saved.isMap());
  EXPECT_EQ(runtime::toText(saved.getMap()->get("up")), "1/+axis 1");
  EXPECT_EQ(runtime::toText(saved.getMap()->get("action1")), "0");
}

// The counts of a save are whole numbers: a death adds one to them, so that a part of
// one would stay with them. One that is not is told once and put back, the file kept.
TEST(StartUpSave, CountsThatAreNotWholeArePutRight) {
  auto s = startScene();
  s.gameAttribute("Keys_Acquired", 0);
  auto game = Game::build(s);
  writeSaveFile(R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Attempts": 1.5, "Deaths_Total": 0.25, "Keys_Acquired": 2.5, "2P_Score_P1": 4.0, "2P_Level_Limit": 7,
      "Speedrun_Timer": 12.5}})");
  game->step(30);
  for (const char* bad : {"Attempts", "Deaths_Total", "Keys_Acquired"}) EXPECT_EQ(warningsAbout(*game, bad), 1u) << bad;
  EXPECT_TRUE(game->gameAttribute("Attempts").isNull());
  EXPECT_TRUE(game->gameAttribute("Deaths_Total").isNull());
  EXPECT_EQ(num(*game, "Keys_Acquired"), 0);
  // Whole, though written with a point; and a time, which is no count.
  for (const char* good : {"2P_Score_P1", "2P_Level_Limit", "Speedrun_Timer"})
    EXPECT_EQ(warningsAbout(*game, good), 0u) << good;
  EXPECT_EQ(num(*game, "2P_Score_P1"), 4);
  EXPECT_EQ(num(*game, "Speedrun_Timer"), 12.5);
  EXPECT_TRUE(scripts::flow::SavedProgress::acceptable("Attempts", 1000));
  EXPECT_FALSE(scripts::flow::SavedProgress::acceptable("Attempts", 1000.5));
}

// A save of thousands of values the game cannot use is told in one line that names the
// first few and counts the rest; each is dropped, and the next save holds none of them.
TEST(StartUpSave, ManyBadValuesAreToldInOneLineAndAllPutRight) {
  auto s = startScene();
  auto game = Game::build(s);
  std::string text = R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false, )";
  for (int i = 0; i < 3000; ++i) text += "\"World_" + std::to_string(i) + "\": " + (i % 3 == 0 ? "true, " : "0, ");
  writeSaveFile(text + R"("Keys_Acquired": 2}})");
  game->step(30);
  std::size_t lines = 0;
  for (const auto& line : game->log())
    if (line.find(" were put right: ") != std::string::npos) {
      ++lines;
      EXPECT_NE(line.find(": 2000 value(s) the game cannot use were put right: World_1 held 0, dropped; World_2 held "
                          "0, dropped; World_4 held 0"),
                std::string::npos)
          << line.substr(0, 300);
      EXPECT_NE(line.find("; World_14 held 0, dropped; and 1990 more; the file as it was is kept as "),
                std::string::npos)
          << line.substr(0, 600);
    }
  EXPECT_EQ(lines, 1u);
  for (int i = 0; i < 3000; ++i) {
    const runtime::Dynamic v = game->gameAttribute("World_" + std::to_string(i));
    EXPECT_EQ(v.isNull(), i % 3 != 0) << i;
  }
  EXPECT_EQ(num(*game, "Keys_Acquired"), 2);
  scripts::saveProgress();
  ASSERT_TRUE(game->saved());
  EXPECT_TRUE(game->saved()->exists("World_2997"));
  EXPECT_FALSE(game->saved()->exists("World_2998"));
  EXPECT_EQ(runtime::toNumber(game->saved()->get("Keys_Acquired")), 2);
}

// A save's keys and values reach the log and the terminal with their control bytes
// written out: an escape sequence is not obeyed, a NUL cuts nothing short.
TEST(StartUpSave, ControlBytesOfASaveAreWrittenOut) {
  auto s = startScene();
  s.gameAttribute("Volume", 100);
  auto game = Game::build(s);
  writeSaveFile(R"({"format": "skarnveil-store", "version": 1, "data": {"First_Time_Playing": false,
      "Language": "\u001b[2J\u0007\u0000Fr", "Volume": 1e999, "a\u001b]0;x\u0007": 1e999}})");
  game->step(5);
  std::size_t lines = 0;
  for (const auto& line : game->log()) {
    if (line.rfind("Saved data ", 0) != 0) continue;
    ++lines;
    EXPECT_EQ(line.find_first_of(std::string("\x1b\x07\0", 3)), std::string::npos) << line;
    EXPECT_NE(line.find("; the file as it was is kept as "), std::string::npos) << line;  // not cut short
  }
  EXPECT_EQ(lines, 2u);  // what the store left out, and what the start-up put right
  EXPECT_EQ(warningsAbout(*game, "Language"), 1u);
  std::size_t escaped = 0;
  for (const auto& line : game->log()) escaped += line.find("Language held \\x1B[2J\\x07\\x00Fr") != std::string::npos;
  EXPECT_EQ(escaped, 1u);
}

// A save that, with the game's own values, would leave less room than they grow into
// could soon never be saved again: refused at the start, told, kept aside, and the game
// starts afresh and saves. One that leaves the room is kept, and saved again.
TEST(StartUpSave, ASaveNearTheBoundIsRefusedAndOneWithRoomStaysWritable) {
  using platform::store::StoreCodec;
  const auto saveOf = [](std::size_t size) {
    std::string text = R"({"format":"skarnveil-store","version":1,"data":{"Deaths_Total":3,"notes":")";
    text += std::string(size - text.size() - 4, 'n');
    return text + "\"}}\n";
  };
  const auto file = StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath);
  {
    auto s = startScene();
    s.gameAttribute("First_Time_Playing", true);
    auto game = Game::build(s);
    writeSaveFile(saveOf(StoreCodec::kMaxBytes - 123));
    game->step(30);
    std::size_t told = 0;
    for (const auto& line : game->log())
      told += line.find(" could not be used (with the game's own values it would take ") != std::string::npos &&
              line.find("more than the 7 MiB a save may hold to leave room for them to grow); kept as ") !=
                  std::string::npos;
    EXPECT_EQ(told, 1u);
    EXPECT_TRUE(game->gameAttribute("notes").isNull());
    EXPECT_TRUE(game->gameAttribute("Deaths_Total").isNull());
    // A new game: to the first level, which saves.
    ASSERT_EQ(game->switches().size(), 1u);
    EXPECT_EQ(game->switches()[0].scene, 14);
    ASSERT_TRUE(game->saved());
    EXPECT_FALSE(game->saved()->exists("notes"));
  }
  {
    auto s = startScene();
    s.gameAttribute("First_Time_Playing", true);
    auto game = Game::build(s);
    writeSaveFile(saveOf(StoreCodec::kMaxBytes - StoreCodec::kRoomToGrow - (64 << 10)));
    game->step(30);
    ASSERT_TRUE(game->saved());
    EXPECT_EQ(runtime::toText(game->saved()->get("notes")).size(),
              StoreCodec::kMaxBytes - StoreCodec::kRoomToGrow - (64 << 10) - 78);
    EXPECT_EQ(runtime::toNumber(game->saved()->get("Deaths_Total")), 3);
    gamekit::expectNoErrors(*game);
  }
}

TEST(StartUpSave, AnUnreadableSaveStartsLikeANewGame) {
  auto s = startScene();
  s.gameAttribute("First_Time_Playing", true);
  auto game = Game::build(s);
  writeSaveFile("{\"format\": \"skarnveil-store\", \"version\": 1, \"data\": {\"Deaths_T");
  game->step(30);
  std::size_t reported = 0;
  for (const auto& line : game->log())
    if (line.find("could not be read") != std::string::npos) ++reported;
  EXPECT_EQ(reported, 1u);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 14);
}

TEST(StartUpSave, AFailedSaveIsLoggedAndTheGameGoesOn) {
  auto s = levelScene(14, "Pits_1");
  auto game = Game::build(s);
  {
    const auto full = testsupport::BeforeRename::savesFail("disk full");
    game->sendToScene("game_over");
  }
  EXPECT_FALSE(game->saved());
  EXPECT_EQ(game->errorsContaining("disk full"), 2u);  // the death's achievement and the death
  std::size_t warnings = 0;
  for (const auto& line : game->log())
    if (line.find("Progress was not saved") != std::string::npos) {
      ++warnings;
      EXPECT_NE(line.find(" could not be written to "), std::string::npos) << line;
      EXPECT_TRUE(line.ends_with(" (disk full)")) << line;  // and why
    }
  EXPECT_EQ(warnings, 2u);
  game->step(50);
  EXPECT_EQ(game->actorsOfType(781).size(), 1u);
  // The next save that works stores what the failed one lost.
  game->sendToScene("level_complete");
  game->step(202);
  ASSERT_TRUE(game->saved());
  EXPECT_TRUE(runtime::toBool(game->saved()->get("Steam_Ach_First_Death")));
  EXPECT_EQ(runtime::toNumber(game->saved()->get("Deaths_Total")), 1);
}

// A death counts on in whole numbers, saved as such: 777 -> 778, not 778.0.
TEST(StartUpSave, WholeCountsStayWholeAfterADeath) {
  auto s = levelScene(14, "Pits_1");
  s.gameAttribute("Deaths_Total", 777);
  s.gameAttribute("Attempts", 4.0);
  auto game = Game::build(s);
  game->sendToScene("game_over");
  for (const auto& [name, n] : {std::pair{"Deaths_Total", 778}, std::pair{"Attempts", 5}}) {
    EXPECT_EQ(game->gameAttribute(name).kind(), runtime::Kind::Int) << name;
    EXPECT_EQ(num(*game, name), n) << name;
    ASSERT_TRUE(game->saved());
    EXPECT_EQ(game->saved()->get(name).kind(), runtime::Kind::Int) << name;
  }
  std::ifstream in(StoreFiles::pathFor("mySave", zorbyne::utils::Utils::localSavePath));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"Deaths_Total\": 778,"), std::string::npos);
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic()).getInt(), 1);
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic(2147483647)).getFloat(), 2147483648.0);
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic(2.5)).getFloat(), 3.5);
  // A count goes no higher than it is given.
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic(999999999), 1e9).getInt(), 1000000000);
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic(1000000000), 1e9).getInt(), 1000000000);
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic(1e9), 1e9).kind(), runtime::Kind::Int);
  EXPECT_EQ(scripts::oneMore(runtime::Dynamic(999999999.5), 1e9).getFloat(), 1e9);
}

// ---- the gamepad ----

struct PadCase {
  const char* name;  // nullptr: no gamepad
  char layout;
};

class StartUpGamepad : public ::testing::TestWithParam<PadCase> {};

TEST_P(StartUpGamepad, TheFirstGamepadsModelChoosesTheLayout) {
  const PadCase& c = GetParam();
  auto game = Game::build(startScene());
  if (c.name) {
    platform::JoystickEvent connect;
    connect.id = 0;
    connect.name = c.name;
    connect.numButtons = 16;
    connect.numAxes = 2;
    connect.numHats = 1;
    platform::InputDevices::inject(connect);
    platform::InputDevices::pump();
  }
  game->step(5);
  EXPECT_EQ(truth(*game, "Controller_Being_Used"), c.name != nullptr);
  game->step(20);
  // A control lists its inputs; an input bound again to a second control leaves the
  // first one's list (it still presses both, as the next test shows).
  const auto layout = scripts::flow::padLayout(c.layout);
  for (std::size_t k = 0; k < layout.size(); ++k) {
    const auto& b = layout[k];
    bool boundAgain = false;
    for (std::size_t later = k + 1; later < layout.size(); ++later)
      boundAgain = boundAgain || std::string(layout[later].input) == b.input;
    if (boundAgain) continue;
    auto inputs = zorbyne::Input::getJoystickButtons(b.control);
    bool bound = false;
    const std::string input = std::string(b.input).substr(3);  // one gamepad: no device part
    if (inputs)
      for (const auto& i : *inputs) bound = bound || i == input;
    EXPECT_TRUE(bound) << c.layout << ": " << b.input << " -> " << b.control;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, StartUpGamepad,
                         ::testing::Values(PadCase{"PS4 Controller", 'A'},
                                           PadCase{"Sony Interactive Entertainment DualSense Wireless Controller", 'B'},
                                           PadCase{"DualSense Wireless Controller", 'B'},
                                           PadCase{"Nintendo Switch Pro Controller", 'C'},
                                           PadCase{"Microsoft Xbox Wireless Controller", 'D'},
                                           PadCase{"ps4 controller", 'D'}, PadCase{nullptr, 'D'}));

TEST(StartUpGamepadLayouts, RowByRow) {
  using B = std::vector<std::pair<std::string, std::string>>;
  auto rows = [](char layout) {
    B out;
    for (const auto& b : scripts::flow::padLayout(layout)) out.emplace_back(b.input, b.control);
    return out;
  };
  const B a = {{"0, 0", "Nav_Select"},      {"0, 1", "Esc"},          {"0, 2", "r"},
               {"0, 9", "enter"},           {"0, 13", "Nav_Left"},    {"0, 14", "Nav_Right"},
               {"0, 11", "Nav_Up"},         {"0, 12", "Nav_Down"},    {"0, -axis 0", "Nav_Left"},
               {"0, +axis 0", "Nav_Right"}, {"0, -axis 1", "Nav_Up"}, {"0, +axis 1", "Nav_Down"},
               {"0, 13", "P0left"},         {"0, 14", "P0right"},     {"0, 0", "P0jump"}};
  B c = a;
  c[3] = {"0, 1", "enter"};
  const B b = {{"0, 1", "Nav_Select"},
               {"0, 2", "Esc"},
               {"0, 0", "r"},
               {"0, 9", "enter"},
               {"0, left hat", "Nav_Left"},
               {"0, right hat", "Nav_Right"},
               {"0, up hat", "Nav_Up"},
               {"0, down hat", "Nav_Down"},
               {"0, -axis 0", "Nav_Left"},
               {"0, +axis 0", "Nav_Right"},
               {"0, -axis 1", "Nav_Up"},
               {"0, +axis 1", "Nav_Down"}};
  B d = {{"0, 0", "Nav_Select"}, {"0, 1", "Esc"}, {"0, 3", "r"}};
  d.insert(d.end(), b.begin() + 4, b.end());
  EXPECT_EQ(rows('A'), a);
  EXPECT_EQ(rows('B'), b);
  EXPECT_EQ(rows('C'), c);
  EXPECT_EQ(rows('D'), d);
  EXPECT_EQ(d.size(), 11u);
}

// The start-up with one gamepad of that name connected; returns a way to press its
// buttons.
std::function<void(int, bool)> startWithGamepad(std::unique_ptr<Game>& game, const char* name) {
  game.reset();
  game = Game::build(startScene());
  platform::JoystickEvent connect;
  connect.name = name;
  connect.numButtons = 16;
  platform::InputDevices::inject(connect);
  platform::InputDevices::pump();
  game->step(30);
  return [](int index, bool down) {
    platform::JoystickEvent e(down ? platform::JoystickEvent::Kind::ButtonDown
                                   : platform::JoystickEvent::Kind::ButtonUp);
    e.index = index;
    platform::InputDevices::inject(e);
    platform::InputDevices::pump();
  };
}

TEST(StartUpGamepadLayouts, ButtonsThatPressTwoControls) {
  std::unique_ptr<Game> game;
  auto button = startWithGamepad(game, "PS4 Controller");
  button(13, true);
  EXPECT_TRUE(Script::isKeyDown("Nav_Left"));
  EXPECT_TRUE(Script::isKeyDown("P0left"));
  button(13, false);
  button(0, true);
  EXPECT_TRUE(Script::isKeyDown("Nav_Select"));
  EXPECT_TRUE(Script::isKeyDown("P0jump"));
  button(0, false);
  button(9, true);
  EXPECT_TRUE(Script::isKeyDown("enter"));

  game.reset();
  button = startWithGamepad(game, "Nintendo Switch Pro Controller");
  button(1, true);
  EXPECT_TRUE(Script::isKeyDown("Esc"));
  EXPECT_TRUE(Script::isKeyDown("enter"));
  button(1, false);
  button(9, true);
  EXPECT_FALSE(Script::isKeyDown("enter"));
}

}  // namespace
