// What every pack behaviour builds on: the data files the content ships under
// assets/data/ and the manifest's types for them, the blend modes by the pack's
// names, the cap on pictures made from script values, the checked scene switch, the
// game kit's gamepads and typed text, and the toolkit's shared idioms (colours, the
// sound channel rule, the invalid-key line, switching indices by preset, the letters
// that show and the lines that fit).
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/InputEvents.h"
#include "runtime/Registry.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/input/Input.h"

namespace scripts {

// Records the characters typed, as a text-entry behaviour reads them.
class PackTypingRecorder : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(PackTypingRecorder)
  static inline std::vector<int> typed;
  void init() override { addListener(engineEvents().whenAnyKeyPressed, handler("_event_AnyKey")); }
  void _event_AnyKey(runtime::Dynamic event) {
    typed.push_back(runtime::toInt(event.getObject()->getFieldByName("charCode")));
  }
  SKV_METHOD(_event_AnyKey);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using platform::AssetType;
using platform::display::BlendMode;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;
namespace pack = scripts::pack;

// ---- data files ----

// The content build lists the pack's text files and pictures under assets/data/ with
// the types the asset store reads them by.
TEST(PackFoundations, TheManifestListsTheDataFilesWithTheirTypes) {
  auto library = platform::AssetLibrary::fromManifestFile((gamekit::gameFolder() / "manifest/default.json").string());
  EXPECT_TRUE(library->exists("assets/data/pack-days.txt", AssetType::Text));
  EXPECT_NE(library->getText("assets/data/pack-days.txt").value_or("").find("Day1=>Monday"), std::string::npos);
  EXPECT_TRUE(library->exists("assets/data/masks/light.png", AssetType::Image));
  EXPECT_EQ(library->typeOf("assets/graphics/1x/font-1116.fnt"), AssetType::Text);
  EXPECT_EQ(library->typeOf("assets/data/game.vrk"), AssetType::Binary);
  // Only sounds are typed as sounds.
  for (const std::string& id : library->list(AssetType::Sound)) EXPECT_EQ(id.rfind("assets/sfx/", 0), 0u) << id;

  // Through the store, as the scripts read them.
  platform::Assets::registerLibrary("default", library);
  EXPECT_TRUE(platform::Assets::exists("assets/data/pack-days.txt", AssetType::Text));
  EXPECT_TRUE(platform::Assets::getText("assets/data/pack-days.txt").has_value());
  auto light = ScriptImages::getExternalImage("masks/light.png");
  ASSERT_NE(light, nullptr);
  // The light is opaque within half its radius and clear at its corners.
  EXPECT_EQ(light->width(), 64);
  EXPECT_EQ(light->getPixel32(32, 32) >> 24, 255u);
  EXPECT_EQ(light->getPixel32(0, 0) >> 24, 0u);
  EXPECT_EQ(pack::dataImage("masks/light.png", "test")->width(), 64);
  platform::Assets::unloadLibrary("default");
  platform::Assets::clearCache();
}

TEST(PackFoundations, ADataImageNameThatLeavesTheFolderIsRefused) {
  auto game = Game::build(SceneBuilder());
  EXPECT_EQ(pack::dataImage("../graphics/1x/tileset-1200.png", "Tint Screen"), nullptr);
  EXPECT_EQ(pack::dataImage("", "Tint Screen"), nullptr);
  EXPECT_EQ(game->errorsContaining("Tint Screen: image file name"), 2u);
  EXPECT_NE(pack::dataImage("masks/glow.png", "Tint Screen"), nullptr);
}

// ---- blend modes ----

TEST(PackFoundations, BlendModesGoByThePacksNamesWithExactCase) {
  const std::pair<const char*, BlendMode> names[] = {
      {"Add", BlendMode::ADD},           {"Alpha", BlendMode::ALPHA},
      {"Darken", BlendMode::DARKEN},     {"Difference", BlendMode::DIFFERENCE},
      {"Erase", BlendMode::ERASE},       {"Hardlight", BlendMode::HARDLIGHT},
      {"Invert", BlendMode::INVERT},     {"Lighten", BlendMode::LIGHTEN},
      {"Multiply", BlendMode::MULTIPLY}, {"Normal", BlendMode::NORMAL},
      {"Overlay", BlendMode::OVERLAY},   {"Screen", BlendMode::SCREEN},
      {"Subtract", BlendMode::SUBTRACT}};
  for (const auto& [name, mode] : names) EXPECT_EQ(pack::blendModeNamed(name), mode) << name;
  for (const char* bad : {"add", "MULTIPLY", "Clear", "Layer", "Shader", "", "Normal "})
    EXPECT_FALSE(pack::blendModeNamed(bad)) << bad;
  // An actor's effects know four of them.
  for (const char* name : {"Normal", "Add", "Multiply", "Screen"})
    EXPECT_EQ(pack::actorBlendModeNamed(name), pack::blendModeNamed(name)) << name;
  for (const char* other : {"Subtract", "Overlay", "add"}) EXPECT_FALSE(pack::actorBlendModeNamed(other)) << other;
}

// ---- pictures from script values ----

TEST(PackFoundations, PicturesMadeFromScriptValuesAreCappedInSize) {
  auto game = Game::build(SceneBuilder());
  auto four = ScriptImages::newImage(4, 4);
  struct Case {
    const char* call;
    std::function<zorbyne::behavior::Picture()> make;
    int width;  // 0: refused
  };
  const Case cases[] = {
      {"newImage", [] { return ScriptImages::newImage(8192, 1); }, 8192},
      {"newImage", [] { return ScriptImages::newImage(8193, 1); }, 0},
      {"newImage", [] { return ScriptImages::newImage(3, -1); }, 0},
      {"resizeImage", [&] { return ScriptImages::resizeImage(four, 2048, 1, false); }, 8192},
      {"resizeImage", [&] { return ScriptImages::resizeImage(four, 1, 1e9, false); }, 0},
      {"resizeImage", [&] { return ScriptImages::resizeImage(four, -2, 1, false); }, 0},
      {"copyImage", [&] { return ScriptImages::copyImage(four); }, 4},
      {"getSubImage", [&] { return ScriptImages::getSubImage(four, 0, 0, 9000, 2); }, 1},
      {"imageFromText", [] { return ScriptImages::imageFromText("9000;1;"); }, 0},
  };
  for (const Case& c : cases) {
    const std::size_t before = game->errorsContaining(std::string(c.call) + ": cannot make a picture");
    zorbyne::behavior::Picture made = c.make();
    const bool refused = c.width == 0 || (c.width == 1 && std::string(c.call) == "getSubImage");
    EXPECT_EQ(game->errorsContaining(std::string(c.call) + ": cannot make a picture"), before + (refused ? 1 : 0))
        << c.call;
    if (c.width == 0) EXPECT_EQ(made, nullptr) << c.call;
    else ASSERT_NE(made, nullptr) << c.call;
    if (made) EXPECT_EQ(made->width(), c.width) << c.call;
  }
}

// ---- the checked scene switch ----

TEST(PackFoundations, ASceneIdTheGameLacksIsLoggedAndTheSceneStays) {
  SceneBuilder s(1000, "Here");
  s.otherScene(1001, "There");
  auto game = Game::build(s);
  EXPECT_TRUE(pack::sceneExists(1001));
  EXPECT_FALSE(pack::switchScene(1500, nullptr, nullptr, "Change Scenes"));
  EXPECT_EQ(game->errorsContaining("Change Scenes: the game has no scene 1500; the scene stays"), 1u);
  game->step(10);
  EXPECT_EQ(game->sceneID(), 1000);
  EXPECT_TRUE(game->switches().empty());
  EXPECT_TRUE(pack::switchScene(1001, nullptr, nullptr, "Change Scenes"));
  game->step(10);
  EXPECT_EQ(game->sceneID(), 1001);
}

// ---- the game kit drives gamepads and typing ----

SceneBuilder recorderScene() {
  runtime::Registry::global().add<scripts::PackTypingRecorder>();
  scripts::PackTypingRecorder::typed.clear();
  SceneBuilder s;
  s.behavior("scripts.PackTypingRecorder");
  return s;
}

TEST(PackFoundations, TheGameKitPressesGamepadButtonsAxesAndHatsAndTypesText) {
  SceneBuilder s = recorderScene();
  auto game = Game::build(s);
  using zorbyne::Input;
  Input::mapJoystickButton("3", "Action1");
  Input::mapJoystickButton("+axis 1", "P1right");
  Input::mapJoystickButton("up hat", "P1jump");
  game->buttonDown(3);
  game->moveAxis(1, 0.9);
  game->moveHat(platform::JoystickHatPosition::UP);
  game->step();
  EXPECT_TRUE(Input::check("Action1"));
  EXPECT_TRUE(Input::check("P1right"));
  EXPECT_TRUE(Input::check("P1jump"));
  game->buttonUp(3);
  game->moveAxis(1, 0.05);  // within the dead zone
  game->moveHat(0);
  game->step();
  EXPECT_FALSE(Input::check("Action1"));
  EXPECT_FALSE(Input::check("P1right"));
  EXPECT_FALSE(Input::check("P1jump"));

  game->type("Ab 7é\n");
  game->step();
  EXPECT_EQ(scripts::PackTypingRecorder::typed, (std::vector<int>{'A', 'b', ' ', '7', 0xE9, 13}));
  gamekit::expectNoErrors(*game);
}

// ---- letters and lines ----

// A name of blanks is no name: the spaces of every width, the no-break ones, tabs and
// the invisible format characters show no letter and go from either end; a letter with
// a combining accent is one letter.
TEST(PackFoundations, BlanksShowNoLetterAndGoFromEitherEnd) {
  struct Row {
    const char* text;
    std::size_t shown;
    const char* trimmed;
  };
  const Row rows[] = {{"     ", 0, ""},
                      {"\u00A0\u00A0\u00A0\u00A0\u00A0", 0, ""},
                      {"\t\u3000\u2003\u202F\u200B\uFEFF\u2060\u00AD", 0, ""},
                      {"\u00A0 Ann Lee\u2009\t", 6, "Ann Lee"},
                      {"Zoe\u0308", 3, "Zoe\u0308"},
                      {"Zoë", 3, "Zoë"},
                      {"", 0, ""}};
  for (const Row& r : rows) {
    EXPECT_EQ(pack::shownLetterCount(r.text), r.shown) << r.text;
    EXPECT_EQ(pack::trimmedOfBlanks(r.text), r.trimmed) << r.text;
  }
}

// The toolkit's lines fit their room in the font: broken at spaces as the words fit, a
// script written without spaces between its characters, best after the end of a
// clause and never before a closing mark; a word wider than the room stands alone.
TEST(PackFoundations, TextsAreBrokenIntoLinesThatFitTheirRoom) {
  auto game = Game::build(SceneBuilder());
  // 6 pixels a letter of ASCII, 18 an ideograph, a kana or a full-width mark it draws.
  const scripts::FontRef font = scripts::Design_671_671_FontbyName::_customBlock_FontbyName("PackEntryWhite");
  ASSERT_NE(font, nullptr);
  struct Row {
    const char* text;
    double room;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"This key cannot be used: press another", 120, {"This key cannot be", "used: press another"}},
      {"このキーは使えません：別のキーを押してください", 360, {"このキーは使えません：", "別のキーを押してください"}},
      {"いえき：くけこ", 54, {"いえ", "き：", "くけこ"}},
      {"Supercalifragilistic is long", 60, {"Supercalifragilistic", "is long"}},
      {"Up and Down\nEsc", 300, {"Up and Down", "Esc"}},
      {"", 100, {}}};
  for (const Row& r : rows) {
    EXPECT_EQ(pack::linesWithin(r.text, font, r.room), r.lines) << r.text;
    for (const std::string& line : pack::linesWithin(r.text, font, r.room))
      if (line != "Supercalifragilistic") EXPECT_LE(pack::textWidthOf(font, line), r.room) << line;
  }
}

// ---- shared idioms ----

TEST(PackFoundations, AColourIsMadeOfThreeWholeParts) {
  EXPECT_EQ(pack::colourOf(255, 0, 0), 0xFF0000);
  EXPECT_EQ(pack::colourOf(1.9, 2.9, 3.9), 0x010203);
  EXPECT_EQ(pack::colourOf(0, 256, 0), 0x010000);  // a part past 255 spills over
  EXPECT_EQ(pack::colourOf(pack::split("x,16,32,64", ","), 1), 0x102040);
}

TEST(PackFoundations, TheSoundChannelRule) {
  SceneBuilder s;
  s.sounds({731});
  auto game = Game::build(s);
  auto sound = scripts::Script::getSound(731);
  pack::playSoundOn(sound, Dynamic("-"));   // the first free channel
  pack::playSoundOn(sound, Dynamic("12"));  // that channel
  pack::playSoundOn(sound, Dynamic(5.7));   // a number, cut
  pack::playSoundOn(sound, Dynamic("32"));  // no channel: logged, nothing plays
  pack::playSoundOn(sound, Dynamic("loud"));
  pack::playSoundOn(nullptr, Dynamic("-"));
  ASSERT_EQ(game->sounds().size(), 3u);
  EXPECT_EQ(game->sounds()[0].channel, 0);
  EXPECT_EQ(game->sounds()[1].channel, 12);
  EXPECT_EQ(game->sounds()[2].channel, 5);
  std::size_t warned = 0;
  for (const std::string& line : game->log()) warned += line.find("names no channel from 0 to 31") != std::string::npos;
  EXPECT_EQ(warned, 2u);
}

TEST(PackFoundations, AnUnknownKeyIsReportedInOneLine) {
  SceneBuilder s = recorderScene();
  s.actorType(700).size(16, 16).name("Emitter");
  const gamekit::Placement p = s.place(700, 10, 10);
  auto game = Game::build(s);
  gamekit::Actor& a = *game->actor(p);
  const std::string before = a.toString();
  pack::invalidKey("Particle Preset", "Sparks", a, game->sceneScript<scripts::PackTypingRecorder>(),
                   "_customBlock_SetParticlePreset");
  std::size_t found = 0;
  for (const std::string& line : game->log())
    found += line == "Invalid Particle Preset Key: \"Sparks\" for actor " + before;
  EXPECT_EQ(found, 1u);
}

TEST(PackFoundations, PresetsSwitchIndexTexts) {
  runtime::ArrayRef on = pack::indexList("0 2");
  ASSERT_EQ(pack::sizeOf(on), 2u);
  EXPECT_TRUE(pack::indexList("")->empty());
  const runtime::MapRef presets = runtime::makeMap({{"Sparks", Dynamic("2 3")}});
  EXPECT_EQ(pack::presetIndices(presets, "Smoke"), nullptr);
  runtime::ArrayRef sparks = pack::presetIndices(presets, "Sparks");
  // On: "2" is on already, "3" is appended; off: each first equal entry goes.
  EXPECT_FALSE(pack::switchIndex(on, pack::piece(sparks, 0), true));
  EXPECT_TRUE(pack::switchIndex(on, pack::piece(sparks, 1), true));
  EXPECT_EQ(pack::textOf(Dynamic(on)), pack::textOf(Dynamic(pack::split("0 2 3", " "))));
  EXPECT_TRUE(pack::switchIndex(on, Dynamic("0"), false));
  EXPECT_FALSE(pack::switchIndex(on, Dynamic("0"), false));
  // A number never equals its text.
  EXPECT_FALSE(pack::switchIndex(on, Dynamic(2), false));
  EXPECT_EQ(pack::sizeOf(on), 2u);
  EXPECT_EQ(pack::indexText(Dynamic("1.0")), "1");
  EXPECT_EQ(pack::indexText(Dynamic("12")), "12");
}

}  // namespace
