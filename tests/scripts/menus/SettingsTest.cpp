// The settings: the language buttons, the sound and music volumes, the full-screen
// toggle and the progress reset, each saved in "mySave" at once and applied.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "MenuScenes.h"
#include "platform/store/StoreFiles.h"
#include "scripts/menus/MenuButtons.h"
#include "scripts/menus/Settings.h"
#include "support/files/BeforeRename.h"
#include "zorbyne/models/SoundChannel.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using menutest::click;
using menutest::confirm;
using runtime::Dynamic;
using scripts::ActorEvents_1110;
using scripts::ActorEvents_757;
using scripts::ActorEvents_963;
using zorbyne::behavior::Script;
using zorbyne::models::SoundChannel;

// Plays the settings buttons in small simulated scenes and compares what one press leaves behind
// in several places: the button's animation, the game attribute, the written save and the engine's
// own state. Scenes are described on a SceneBuilder first; Game::build then turns the placements
// into actors, so attributes are set before it and script fields after it. Time moves only through
// step, one step being 10 ms, and run, which takes milliseconds. SoundChannel::masterVolume is
// static and outlives a single game, so a test that mutes it affects the ones after it. With no
// save written, savedValue gives an empty Dynamic, so a comparison fails instead of reading
// through a null pointer.
Dynamic savedValue(Game& game, const std::string& name) {
  auto saved = game.saved();
  return saved ? saved->get(name) : Dynamic();
}

// The order is shared by index with the placed buttons and with the label table: 3 is French, 4 is
// German. Moving an entry breaks the checks that use those numbers.
const char* const LANGUAGES[] = {"English", "Schinese", "Tchinese",   "French",
                                 "German",  "Japanese", "Portuguese", "Spanish"};

TEST(LanguageButtons, TheCurrentLanguageIsMarkedAndAConfirmMakesAnotherOneCurrentAndSavesIt) {
  SceneBuilder s(248, "Languages");
  menutest::cursorItem(s, 1110, 96, 16, {"Default", "Deselected", "Clicked", "Selected"});
  s.sounds({727});
  s.gameAttribute("Language", "French");
  std::vector<Placement> buttons;
  for (int i = 0; i < 8; ++i) buttons.push_back(s.place(1110, 100, 10 + 20 * i));
  // The kit gives attribute values per type; each button gets its own below.
  auto game = Game::build(s);
  // Has to come before the first run: the buttons share one type, and this field is the only thing
  // that tells them apart.
  for (int i = 0; i < 8; ++i) game->script<ActorEvents_1110>(*game->actor(buttons[i]))._SelectedLanguage = LANGUAGES[i];
  // Brackets the moment the mark appears: at 90 ms each button still shows "Default", at 110 ms
  // the one for the stored language shows "Selected".
  game->run(90);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(game->actor(buttons[i])->getAnimation(), "Default") << i;
  game->run(20);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(game->actor(buttons[i])->getAnimation(), i == 3 ? "Selected" : "Default") << LANGUAGES[i];
  Actor& german = *game->actor(buttons[4]);
  confirm(german);
  EXPECT_EQ(game->gameAttribute("Language"), Dynamic("German"));
  EXPECT_EQ(savedValue(*game, "Language"), Dynamic("German"));
  // Compares the whole list of channel 4, so a second click sound would fail as well as a missing
  // one.
  EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
  EXPECT_EQ(german.getAnimation(), "Clicked");
  EXPECT_EQ(game->actor(buttons[3])->getAnimation(), "Deselected");
  // The pressed look lasts about 300 ms: still "Clicked" at 290 ms, "Selected" at 310 ms.
  game->run(290);
  EXPECT_EQ(german.getAnimation(), "Clicked");
  game->run(20);
  EXPECT_EQ(german.getAnimation(), "Selected");
  gamekit::expectNoErrors(*game);
}

TEST(LanguageButtons, EachButtonNamesItsLanguageInThatLanguage) {
  const char* labels[] = {"English", "简体中文", "繁體中文", "Français", "Deutsch", "日本語", "Português", "Español"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(ActorEvents_1110::label(LANGUAGES[i]), labels[i]);
  // An unknown language gives a null pointer, not an empty text, so a caller has to test the
  // result before using it as a string.
  EXPECT_EQ(ActorEvents_1110::label("Klingon"), nullptr);
}

// Holds both volume buttons in one scene. The constructor only describes the scene, so a test can
// still add stored volumes or rename the scene on s before it calls Game::build.
struct VolumeScene {
  SceneBuilder s{51, "Z_Settings"};
  Placement sound, music;
  VolumeScene() {
    // The animation names are the percentages themselves, listed in cycle order, which lets a test
    // compare getAnimation() directly with the volume in force.
    menutest::cursorItem(s, 753, 40, 16, {"100", "0"});
    menutest::cursorItem(s, 1073, 40, 16, {"25", "16", "9", "0"});
    s.sounds({727});
    sound = s.place(753, 100, 50);
    music = s.place(1073, 100, 80);
  }
};

// Reads through the global engine, so a game must have been built before the call.
double musicChannelVolume() { return zorbyne::Engine::engine->channels[15]->volume; }

TEST(VolumeButtons, TheSoundButtonShowsWhatIsHeardAndCyclesThroughMuteAndFull) {
  VolumeScene v;  // no volume stored: the sounds play at full volume
  auto game = Game::build(v.s);
  Actor& sound = *game->actor(v.sound);
  // No press has happened yet. One step is enough for the missing attribute to be filled in with
  // 100, not merely shown as 100.
  game->step();
  EXPECT_EQ(sound.getAnimation(), "100");
  EXPECT_EQ(game->gameAttribute("Volume"), Dynamic(100));
  EXPECT_EQ(SoundChannel::masterVolume, 1);
  confirm(sound);
  EXPECT_EQ(sound.getAnimation(), "0");
  EXPECT_EQ(SoundChannel::masterVolume, 0);
  EXPECT_EQ(savedValue(*game, "Volume"), Dynamic(0));
  confirm(sound);
  EXPECT_EQ(sound.getAnimation(), "100");
  EXPECT_EQ(SoundChannel::masterVolume, 1);
  EXPECT_EQ(savedValue(*game, "Volume"), Dynamic(100));
}

TEST(VolumeButtons, TheMusicButtonCyclesTheMusicChannelThroughFourVolumes) {
  VolumeScene v;
  v.s.gameAttribute("Volume_Music", 25);
  auto game = Game::build(v.s);
  Actor& music = *game->actor(v.music);
  game->step();
  EXPECT_EQ(music.getAnimation(), "25");
  // Each row is the state after one more confirm, starting from 25. The channel gets the
  // percentage divided by 100, so 16 gives 0.16, and the last row proves that 0 wraps back to 25.
  const struct {
    int percent;
    double channel;
  } cycle[] = {{16, 0.16}, {9, 0.09}, {0, 0}, {25, 0.25}};
  for (const auto& c : cycle) {
    confirm(music);
    EXPECT_EQ(music.getAnimation(), std::to_string(c.percent));
    EXPECT_EQ(game->gameAttribute("Volume_Music"), Dynamic(c.percent));
    EXPECT_EQ(savedValue(*game, "Volume_Music"), Dynamic(c.percent));
    EXPECT_DOUBLE_EQ(musicChannelVolume(), c.channel);
  }
}

TEST(VolumeButtons, AStoredVolumeOutsideTheCycleIsShownAndPlayedAsTheCyclesStart) {
  VolumeScene v;
  // Neither 40 nor 50 is a step of its button's cycle, so the sound falls back to 100 and the
  // music to 25.
  v.s.gameAttribute("Volume", 40);
  v.s.gameAttribute("Volume_Music", 50);
  auto game = Game::build(v.s);
  game->step();
  EXPECT_EQ(game->actor(v.sound)->getAnimation(), "100");
  EXPECT_EQ(SoundChannel::masterVolume, 1);
  EXPECT_EQ(game->actor(v.music)->getAnimation(), "25");
  EXPECT_DOUBLE_EQ(musicChannelVolume(), 0.25);
  // The next step is counted from the start that is shown: 25 goes on to 16, whatever the stored
  // 50 was.
  confirm(*game->actor(v.music));
  EXPECT_EQ(game->gameAttribute("Volume_Music"), Dynamic(16));
}

TEST(VolumeButtons, ASaveThatCannotBeWrittenIsReportedAndTheVolumeStillChanges) {
  VolumeScene v;
  auto game = Game::build(v.s);
  game->step();
  {
    // The returned object lives only to the end of this inner block, which holds just the one
    // confirm whose save is meant to fail.
    const auto full = testsupport::BeforeRename::savesFail("disk full");
    confirm(*game->actor(v.sound));
  }
  EXPECT_EQ(SoundChannel::masterVolume, 0);
  EXPECT_EQ(game->gameAttribute("Volume"), Dynamic(0));
  EXPECT_FALSE(game->saved());
  // Counts the matching log lines instead of looking for one, so a warning repeated for the same
  // failed save would be noticed.
  std::size_t warnings = 0;
  for (const auto& line : game->log())
    if (line.find("Progress was not saved") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1u);
  // The confirm left this static value at 0. The reset test further down expects 1 without setting
  // it, so it is put back here.
  SoundChannel::masterVolume = 1;
}

TEST(VolumeButtons, OnTheTitleTheyStandAtAQuarterMoreThanTheirSize) {
  VolumeScene v;
  // Only the scene's name differs from the other volume tests, so the larger scale depends on that
  // name. It must be changed before the build.
  v.s.name("Z_Title");
  auto game = Game::build(v.s);
  game->step(3);
  EXPECT_EQ(game->actor(v.sound)->realScaleX, 1.25);
  EXPECT_EQ(game->actor(v.music)->realScaleY, 1.25);
}

struct FullScreenScene {
  SceneBuilder s{51, "Z_Settings"};
  Placement toggle;
  FullScreenScene() {
    menutest::cursorItem(s, 957, 40, 16, {"A", "B"});
    s.sounds({727});
    toggle = s.place(957, 100, 50);
  }
};

TEST(FullScreenToggle, AConfirmFlipsTheWindowAfter600msAndRecordsTheModeItTook) {
  FullScreenScene f;
  auto game = Game::build(f.s);
  auto& engine = *zorbyne::Engine::engine;
  // Read before the press, because the test compares against whatever mode the engine begins in
  // rather than assuming a window.
  const bool start = engine.isInFullScreen();
  Actor& toggle = *game->actor(f.toggle);
  confirm(toggle);
  EXPECT_EQ(toggle.getAnimation(), "B");
  // Two delays run from the same press: by 400 ms the button is back on "A" while the mode is
  // unchanged, and the flip comes only at 600 ms.
  game->run(400);
  EXPECT_EQ(toggle.getAnimation(), "A");
  EXPECT_EQ(engine.isInFullScreen(), start);
  game->run(200);
  // Compared with what the engine reports, not with the opposite of start, so the attribute and
  // the save must hold the mode really in force.
  EXPECT_EQ(game->gameAttribute("Fullscreen"), Dynamic(engine.isInFullScreen()));
  EXPECT_EQ(savedValue(*game, "Fullscreen"), Dynamic(engine.isInFullScreen()));
  EXPECT_TRUE(engine.isFullScreen != start);
  // Two confirms 100 ms apart: two flips, back to the mode they started from.
  const bool before = engine.isFullScreen;
  confirm(toggle);
  game->run(100);
  confirm(toggle);
  // The first flip is due 600 ms after its confirm and the second 100 ms later. This run ends at
  // 800 ms, past both; if one press swallowed the other, a single flip would remain.
  game->run(700);
  EXPECT_EQ(engine.isFullScreen, before);
  EXPECT_EQ(game->gameAttribute("Fullscreen"), Dynamic(engine.isInFullScreen()));
}

// Seeds the progress with values that differ from their reset values, such as 77 deaths or volume
// 0, so an entry the reset skips shows up. The language, the music volume, the full-screen flag
// and Keys_2_Acquired are seeded to prove that they survive.
struct ResetScene {
  SceneBuilder s{102, "Erase"};
  Placement button;
  ResetScene() {
    menutest::panels(s);
    menutest::cursorItem(s, 757, 64, 16, {"A", "B", "C", "D"});
    s.otherScene(49, "Z_Title");
    for (const char* a : {"Game_Conquered", "World_Boss", "World_Jetpack", "Costume_B", "Key_3_Got"})
      s.gameAttribute(a, true);
    s.gameAttribute("Costume_Equipped", "C");
    s.gameAttribute("Speedrun_Best", 321.5);
    s.gameAttribute("Volume", 0);
    s.gameAttribute("Volume_Music", 9);
    s.gameAttribute("Language", "Spanish");
    s.gameAttribute("Fullscreen", true);
    s.gameAttribute("Keys_2_Acquired", 4);
    s.gameAttribute("Deaths_Total", 77);
    button = s.place(757, 100, 50);
  }
};

TEST(ProgressReset, TheFirstConfirmOnlyArmsTheButton) {
  ResetScene r;
  auto game = Game::build(r.s);
  Actor& button = *game->actor(r.button);
  confirm(button);
  EXPECT_EQ(button.getAnimation(), "B");
  // Half a second after the first press the button rests on "C", waiting for the second one.
  // Nothing has been erased, and no save exists yet.
  game->run(500);
  EXPECT_EQ(button.getAnimation(), "C");
  EXPECT_EQ(game->gameAttribute("Game_Conquered"), Dynamic(true));
  EXPECT_EQ(game->saved(), nullptr);
}

TEST(ProgressReset, TheSecondConfirmErasesTheProgressSavesAndReturnsToTheHub) {
  ResetScene r;
  auto game = Game::build(r.s);
  Actor& button = *game->actor(r.button);
  confirm(button);
  // The second press falls inside the 500 ms in which the first one's animation change is still
  // pending, so both delayed changes overlap below.
  game->run(200);
  confirm(button);
  EXPECT_EQ(button.getAnimation(), "D");
  ASSERT_EQ(game->shakes().size(), 0u);  // recorded at the end of the next step
  // Checked in the running game and in the save alike. Portal_Highlight, First_Time_Playing,
  // Keys_Acquired, Key_Counter_Visible and Speedrun_Best_2 are not seeded by the scene, so the
  // reset has to write them itself.
  const std::pair<const char*, Dynamic> expected[] = {{"Game_Conquered", false},
                                                      {"World_Boss", false},
                                                      {"World_Jetpack", false},
                                                      {"Costume_B", false},
                                                      {"Key_3_Got", false},
                                                      {"Costume_Equipped", "A"},
                                                      {"Speedrun_Best", 0},
                                                      {"Volume", 100},
                                                      {"Portal_Highlight", "Pits"},
                                                      {"Deaths_Total", 0},
                                                      {"First_Time_Playing", true},
                                                      {"Keys_Acquired", 0},
                                                      {"Key_Counter_Visible", false},
                                                      {"Speedrun_Best_2", 0},
                                                      // Kept:
                                                      {"Volume_Music", 9},
                                                      {"Language", "Spanish"},
                                                      {"Fullscreen", true},
                                                      {"Keys_2_Acquired", 4}};
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(game->gameAttribute(name), value) << name;
    EXPECT_EQ(savedValue(*game, name), value) << name;
  }
  // The master volume is not touched.
  EXPECT_EQ(SoundChannel::masterVolume, 1);
  // This 10 ms step and the 290 ms below end 300 ms after the second confirm, which is 500 ms
  // after the first.
  game->step();
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.01);
  // 300 ms after the first confirm its task still shows "C"; 500 ms after the second, "A".
  game->run(290);
  EXPECT_EQ(button.getAnimation(), "C");
  EXPECT_TRUE(game->actorsOfType(710).size() == 1 && game->actorsOfType(712).size() == 1);
  game->run(200);
  EXPECT_EQ(button.getAnimation(), "A");
  EXPECT_TRUE(game->switches().empty());
  // The switch is still absent 500 ms after the second confirm and has been requested by 760 ms.
  game->run(260);
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 49);
  gamekit::expectNoErrors(*game);
}

TEST(ProgressReset, WhenTheSaveFailsItStaysOnTheScreen) {
  ResetScene r;
  auto game = Game::build(r.s);
  // The save folder lies under a plain file, so nothing can be written.
  const auto blocker = std::filesystem::temp_directory_path() / ("skv-blocker-" + std::to_string(::getpid()));
  { std::ofstream(blocker) << "x"; }
  // Creating a folder beneath a regular file fails, which makes the save fail. The process id in
  // the file's name keeps test programs running side by side apart.
  platform::store::StoreFiles::setDataFolder(blocker / "saves");
  Actor& button = *game->actor(r.button);
  confirm(button);
  game->run(100);
  confirm(button);
  // The erase in memory is not rolled back when the save fails; only the way out of the screen is
  // withheld.
  EXPECT_EQ(game->gameAttribute("Game_Conquered"), Dynamic(false));
  EXPECT_EQ(game->errorsContaining("Failed to flush save file"), 1u);
  // Longer than the 760 ms within which a successful reset switches scenes, so an empty list means
  // no switch is coming late.
  game->run(1000);
  EXPECT_EQ(button.getAnimation(), "A");
  EXPECT_TRUE(game->actorsOfType(710).empty());
  EXPECT_TRUE(game->switches().empty());
  EXPECT_TRUE(game->script<ActorEvents_757>(button)._AreYouSure);
  std::filesystem::remove(blocker);
}

TEST(QuitButton, APressSavesAtOnceAndACursorContactIsNoted) {
  SceneBuilder s(51, "Z_Settings");
  menutest::cursor(s);
  menutest::cursorItem(s, 963, 40, 16, {"A", "B"});
  s.sounds({727});
  s.gameAttribute("Language", "German");
  const Placement quit = s.place(963, 100, 50);
  // Ten right of and four below the button's own position, so the two overlap, and three steps are
  // enough for the contact to be noted.
  s.place(749, 110, 54);
  auto game = Game::build(s);
  game->step(3);
  Actor& button = *game->actor(quit);
  EXPECT_TRUE(game->script<ActorEvents_963>(button)._InZone);
  confirm(button);
  EXPECT_EQ(button.getAnimation(), "B");
  // The button does not change the language. Finding the seeded value in the save shows that the
  // press wrote the current attributes.
  EXPECT_EQ(savedValue(*game, "Language"), Dynamic("German"));
  // The program ends 100 ms later; the game is closed before that here.
  game->run(50);
}

}  // namespace
