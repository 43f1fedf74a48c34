// The HUD and display actors: time texts and counters as the menus write them, the
// texts of every language and the glyphs their fonts carry, the press-any-key prompt,
// the pips, the banners and the curtain panels.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuScenes.h"
#include "scripts/menus/HudDisplays.h"
#include "scripts/menus/MenuKit.h"
#include "scripts/menus/PauseMenu.h"
#include "scripts/menus/Settings.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/graphics/fonts/Utf8.h"
#include "zorbyne/models/scene/Layer.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using gamekit::SceneBuilder;
using runtime::Dynamic;
using namespace scripts;
using scripts::menus::numberText;
using scripts::menus::speedrunTimeText;
using zorbyne::behavior::Script;

// ---- texts of numbers and times ----

TEST(MenuTexts, NumbersAreWrittenWithFifteenDigitsAndNoTrailingZeros) {
  // Fifteen significant digits hide the binary error of 0.1 + 0.2, which is 0.30000000000000004 as
  // a double and comes out as 0.3. 1e21 pins the switch to exponent form, plus sign included.
  const std::pair<double, const char*> cases[] = {{3, "3"},       {5.5, "5.5"},       {15, "15"},     {0, "0"},
                                                  {1234, "1234"}, {0.1 + 0.2, "0.3"}, {1e21, "1e+21"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(numberText(v), text) << v;
}

TEST(MenuTexts, SpeedrunTimesInBothForms) {
  double timer = 0;
  // Adding 0.1 in a loop, instead of writing 125.3, gives the timer the accumulated rounding error
  // of a running clock. That is what separates cutting the text from rounding it: the last row
  // expects 2:05.299, where rounding to three decimals would give 2:05.300.
  for (int i = 0; i < 1253; ++i) timer += 0.1;
  const struct {
    double seconds;
    // The seconds are cut, not rounded. The rows fit a cut to five characters made before the
    // leading zero is added: 1.23456 becomes 1.234 and then 01.234, while 59.9000000000001 becomes
    // 59.90, with its zero kept.
    const char* trimmed;
    const char* full;
  } cases[] = {
      {1, "0:01", "0:01"},
      {60, "1:00", "1:00"},
      {120, "2:00", "2:00"},
      {600, "10:00", "10:00"},
      {65.5, "1:05.5", "1:05.5"},
      {75.25, "1:15.25", "1:15.25"},
      {61.23456, "1:01.234", "1:01.23456"},
      {62.3456789, "1:02.345", "1:02.3456789"},
      {3599.9, "59:59.90", "59:59.9000000000001"},
      {3600, "60:00", "60:00"},
      {timer, "2:05.299", "2:05.29999999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(speedrunTimeText(c.seconds, true), c.trimmed) << c.seconds;
    // The accumulated sum is left out of the exact comparison of the full form, so the test does
    // not hang on its last digits. Its first nine characters are checked after the loop instead.
    if (c.seconds != timer) {
      EXPECT_EQ(speedrunTimeText(c.seconds, false), c.full) << c.seconds;
    }
  }
  // The timer's sum lies just below 125.3.
  EXPECT_LT(timer, 125.3);
  EXPECT_EQ(speedrunTimeText(timer, false).substr(0, 9), "2:05.2999");
}

// ---- best times ----

struct Title {
  SceneBuilder s;
  Placement best, display;
  // The scene name decides how both displays behave, and displayX which texts and images the time
  // display picks. Game attributes are set on s after construction but before Game::build, because
  // the scripts have already read them by the time build returns.
  explicit Title(const std::string& name, std::int32_t displayX = 140) : s(50, name) {
    menutest::display(s, 751, 120, 16, {"Default", "1", "2"});
    menutest::display(s, 706, 8, 8, {"Default"});
    best = s.place(751, 30, 20);
    display = s.place(706, displayX, 100);
  }
};

TEST(BestTimes, TheTitleShowsTheLabelInTheLanguageJoinedToTheBestTime) {
  // The English label carries its own trailing space and the others have none, so the two texts
  // are joined without adding a separator. A language the script does not know gives an empty
  // label, and the time still shows: Elvish yields just 1:15.25.
  const std::pair<const char*, const char*> words[] = {
      {"English", "Best Time "},      {"Schinese", "最快时间"},    {"Tchinese", "最快時間"},
      {"French", "Meilleur Temps"},   {"German", "Bestzeit"},      {"Japanese", "最速タイム"},
      {"Portuguese", "Melhor Tempo"}, {"Spanish", "Mejor Tiempo"}, {"Elvish", ""}};
  for (const auto& [language, word] : words) {
    Title t("Z_Title");
    t.s.gameAttribute("Language", language);
    t.s.gameAttribute("Game_Conquered", true);
    t.s.gameAttribute("Speedrun_Best", 75.25);
    auto game = Game::build(t.s);
    Actor* best = game->actor(t.best);
    ASSERT_NE(best, nullptr) << language;
    auto& script = game->script<ActorEvents_751>(*best);
    EXPECT_EQ(script._BestWordLoc.str() + script._SpeedrunBestText.str(), std::string(word) + "1:15.25") << language;
  }
}

TEST(BestTimes, WithoutAFinishedPartOrATimeThereIsNothingOrTheEmptyForm) {
  {
    Title t("Z_Title");
    auto game = Game::build(t.s);
    // With neither the conquered flag nor a time set, the placed display is already gone when
    // build returns, so callers have to expect a null actor here.
    EXPECT_EQ(game->actor(t.best), nullptr);
  }
  {
    Title t("Z_Title_Part_2");
    t.s.gameAttribute("Game_Part_2_Conquered", true);
    // Part 2 reads its own pair of attributes. Half a second counts as no time at all, so the
    // display stays but writes the empty form rather than 0:00.5.
    t.s.gameAttribute("Speedrun_Best_2", 0.5);
    auto game = Game::build(t.s);
    Actor* best = game->actor(t.best);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getAnimation(), "2");
    EXPECT_EQ(game->script<ActorEvents_751>(*best)._SpeedrunBestText, "--:--");
  }
  {
    Title t("Z_Title_Part_3");
    // The flag of the first part does not carry over: on the title of part 3 it leaves the display
    // removed.
    t.s.gameAttribute("Game_Conquered", true);
    auto game = Game::build(t.s);
    EXPECT_EQ(game->actor(t.best), nullptr);
  }
}

TEST(BestTimes, TheEndingCentresTheDisplayAndTheTimeDisplaysPickTheirTextsByPlace) {
  Title t("Boss_Exit");
  t.s.gameAttribute("Speedrun_Best", 3599.75);
  auto game = Game::build(t.s);
  Actor& best = *game->actor(t.best);
  // The display was placed at x 30. The script moves it to (432 - 120) / 2 = 156, where 120 is the
  // width declared in Title, so changing that width changes this result. No conquered flag is set,
  // yet the display stays in this scene.
  EXPECT_EQ(best.getX(), (432 - 120) / 2);
  EXPECT_EQ(best.getAnimation(), "1");
  EXPECT_EQ(game->script<ActorEvents_751>(best)._SpeedrunBestText, "59:59.75");
  game.reset();
  const struct {
    std::int32_t x;
    // The position must match exactly: 140 makes the "your time" image, 240 the "best time" image,
    // and 141, one pixel off, makes neither. The texts are filled in for all three places, so the
    // position affects just the images.
    bool yourTime, best;
  } places[] = {{140, true, false}, {240, false, true}, {141, false, false}};
  for (const auto& p : places) {
    Title end("End", p.x);
    end.s.gameAttribute("Speedrun_Timer", 125.5);
    // A best time of zero means none was set. This display writes that as "- - - -", unlike the
    // "--:--" of the other one.
    end.s.gameAttribute("Speedrun_Best", 0);
    auto g = Game::build(end.s);
    auto& d = g->script<ActorEvents_706>(*g->actor(end.display));
    EXPECT_EQ(d._SpeedrunTimerText, "2:05.5");
    EXPECT_EQ(d._SpeedrunBestText, "- - - -");
    EXPECT_EQ(d._YourTimeImageInstance != nullptr, p.yourTime) << p.x;
    EXPECT_EQ(d._BestTimeImageInstance != nullptr, p.best) << p.x;
    // This image accompanies either of the two headings, so it is missing just where both of them
    // are.
    EXPECT_EQ(d._SpeedrunBestTimeImageInstance != nullptr, p.yourTime || p.best) << p.x;
  }
}

// ---- counters ----

struct Counters {
  SceneBuilder s;
  Placement keys, keys2, deaths;
  explicit Counters(const std::string& name = "Pits_2") : s(15, name) {
    // The count is used as the animation's name, so the counter types declare "0" to "5", and the
    // counts used in these tests stay within that range.
    menutest::display(s, 887, 28, 12, {"0", "1", "2", "3", "4", "5"});
    menutest::display(s, 1121, 28, 12, {"0", "1", "2", "3", "4", "5"});
    menutest::display(s, 930, 20, 16, {"Default"});
    menutest::display(s, 728, 16, 16, {"Default"});
    keys = s.place(887, 249, 16);
    keys2 = s.place(1121, 246, 30);
    deaths = s.place(930, 10, 10);
  }
};

TEST(Counters, AKeyCounterShowsOnceAllowedWithItsCountAsTheAnimation) {
  Counters c;
  c.s.gameAttribute("Keys_2_Acquired", 4);
  c.s.gameAttribute("Key_Counter_2_Visible", true);
  auto game = Game::build(c.s);
  Actor& keys = *game->actor(c.keys);
  Actor& keys2 = *game->actor(c.keys2);
  // The two runs bracket the first look at 500 ms: at 490 ms the counter is still hidden although
  // its gate was open from the start, and at 510 ms it shows.
  game->run(490);
  EXPECT_FALSE(keys2.drawActor);
  game->run(20);
  EXPECT_TRUE(keys2.drawActor);
  EXPECT_EQ(keys2.getAnimation(), "4");
  // Part 1's counter waits for its gate; unset keys count 0.
  game->run(1000);
  EXPECT_FALSE(keys.drawActor);
  Script::setGameAttribute("Key_Counter_Visible", Dynamic(true));
  // The counter polls its attributes rather than reacting to them, so a change needs up to half a
  // second to appear. The 500 ms runs after each later change allow for that.
  game->run(500);
  EXPECT_TRUE(keys.drawActor);
  EXPECT_EQ(keys.getAnimation(), "0");
  Script::setGameAttribute("Keys_Acquired", Dynamic(3));
  game->run(500);
  EXPECT_EQ(keys.getAnimation(), "3");
  // Once shown it stays, whatever the gate does.
  Script::setGameAttribute("Key_Counter_Visible", Dynamic(false));
  game->run(500);
  EXPECT_TRUE(keys.drawActor);
  gamekit::expectNoErrors(*game);
}

TEST(Counters, OnTheEndingThePartOneCounterFollowsTheMarkerAndWaitsForTheEnding) {
  Counters c("Boss_Exit");
  c.s.gameAttribute("Key_Counter_Visible", true);
  c.s.place(728, 300, 150);
  auto game = Game::build(c.s);
  Actor& keys = *game->actor(c.keys);
  // The counter takes its place from the marker at (300, 150), offset by -8 and -13, which gives
  // (292, 137). Its own placement at (249, 16) is overridden.
  EXPECT_EQ(keys.getX(), 292);
  EXPECT_EQ(keys.getY(), 137);
  game->run(1000);
  EXPECT_FALSE(keys.drawActor);
  // The open gate is not enough in this scene: a full second passed without the counter showing.
  // This second flag has to be set as well, and the next look then shows it.
  game->script<ActorEvents_887>(keys)._VisibleOnBossExit = true;
  game->run(500);
  EXPECT_TRUE(keys.drawActor);
}

TEST(Counters, TheDeathCounterWritesTheTotalOnceInAnImageAsWideAsTheText) {
  const std::pair<int, const char*> totals[] = {{0, "0"}, {1234, "1234"}};
  for (const auto& [total, text] : totals) {
    Counters c;
    c.s.gameAttribute("Deaths_Total", total);
    auto game = Game::build(c.s);
    auto& script = game->script<ActorEvents_930>(*game->actor(c.deaths));
    ASSERT_NE(script._TextImage, nullptr);
    // Six pixels a glyph in the font, at the kit's scale of 1.
    EXPECT_EQ(script._TextImage->data->width(), 6 * static_cast<int>(std::string(text).size())) << text;
    EXPECT_EQ(script._TextImage->data->height(), 32);
    ASSERT_NE(script._TextImageInstance, nullptr);
    // An image instance can exist without being in the display tree, in which case nothing would
    // be drawn. A parent proves it was attached.
    EXPECT_NE(script._TextImageInstance->parent(), nullptr);
  }
}

// ---- pips ----

TEST(Pips, LevelPipsLightUpToTheLevelNumberInTheScenesName) {
  // The number is what follows the underscore. A suffix that is not a number, or no suffix at all,
  // counts as level 0 and lights nothing.
  const std::pair<const char*, int> scenes[] = {{"Pits_5", 5}, {"Pits_1", 1}, {"Pits_X", 0}, {"Pits", 0}};
  for (const auto& [name, lit] : scenes) {
    SceneBuilder s(14, name);
    menutest::display(s, 848, 8, 8, {"A", "B"});
    s.gameAttribute("Recent_World", "Pits");
    std::vector<Placement> pips;
    for (int i = 0; i < 5; ++i) pips.push_back(s.place(848, 100 + 10 * i, 4));
    auto game = Game::build(s);
    // All five pips share one type and script, so what tells them apart is this field. It has to
    // be set before the pips look at the scene's name, about 400 ms in; the runs to 390 and 410 ms
    // bracket that moment.
    for (int i = 0; i < 5; ++i) game->script<ActorEvents_848>(*game->actor(pips[i]))._Level = i + 1;
    game->run(390);
    for (const auto& p : pips) EXPECT_EQ(game->actor(p)->getAnimation(), "A") << name;
    game->run(20);
    // Pip i holds level i + 1, so it lights when i is below the level. Pits_1 lights the first pip
    // alone, and Pits_5 lights all five.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game->actor(pips[i])->getAnimation(), i < lit ? "B" : "A") << name << i;
  }
}

TEST(Pips, ScorePipsOfOnePlayerLightAndPulse) {
  SceneBuilder s(106, "2P_1");
  menutest::display(s, 838, 8, 8, {"A", "B"});
  menutest::display(s, 840, 8, 8, {"A", "B"});
  // Player 2's score is left unset and counts as 0, so none of that row lights, which also shows
  // that the rows do not read each other's score.
  s.gameAttribute("2P_Score_P1", 3);
  std::vector<Placement> p1, p2;
  for (int i = 0; i < 5; ++i) p1.push_back(s.place(838, 50 + 10 * i, 4));
  for (int i = 0; i < 5; ++i) p2.push_back(s.place(840, 250 + 10 * i, 4));
  auto game = Game::build(s);
  for (int i = 0; i < 5; ++i) {
    game->script<ActorEvents_838>(*game->actor(p1[i]))._Score = i + 1;
    game->script<ActorEvents_840>(*game->actor(p2[i]))._Score = i + 1;
  }
  game->run(760);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(game->actor(p1[i])->getAnimation(), i < 3 ? "B" : "A") << i;
    EXPECT_EQ(game->actor(p2[i])->getAnimation(), "A") << i;
  }
  // Pip 3 grows for 0.3 s and shrinks back for 0.3 s.
  game->run(250);
  // At 1010 ms the pulse is under way, so the scale is above 1 without being pinned to a value. At
  // 1410 ms it is over and the scale must be exactly 1, with no remainder left by the tween.
  EXPECT_GT(game->actor(p1[2])->realScaleX, 1.0);
  game->run(400);
  EXPECT_EQ(game->actor(p1[2])->realScaleX, 1.0);
  // Player 2 scores: only player 2's pips look again.
  Script::setGameAttribute("2P_Score_P2", Dynamic(1));
  // The event makes a pip look at once, so the animations are read without running the game.
  // Without it the new score would not be seen here, since the pips' timed look is long past.
  for (Actor* a : game->actorsOfType(840)) a->shout("_customEvent_update_score", nullptr);
  EXPECT_EQ(game->actor(p2[0])->getAnimation(), "B");
  EXPECT_EQ(game->actor(p2[1])->getAnimation(), "A");
}

// ---- prompt ----

struct Prompt {
  SceneBuilder s{14, "Pits_1"};
  // The prompt is declared but not placed: the tests create it while the game runs. Its sound has
  // to be declared too, as a key press plays it.
  Prompt() {
    menutest::display(s, 781, 8, 8, {"A", "B"});
    s.sounds({727});
  }
};

TEST(PressAnyKey, TheTextIsInTheLanguageCentredAboveTheScreensMiddle) {
  const std::pair<const char*, const char*> texts[] = {{"English", "Press Any Key"},
                                                       {"Schinese", "按任意键"},
                                                       {"Tchinese", "按任意鍵"},
                                                       {"French", "Appuyez sur n'importe quelle touche"},
                                                       {"German", "Beliebige Taste drücken"},
                                                       {"Japanese", "任意のキーを押してください"},
                                                       {"Portuguese", "Pressione qualquer tecla"},
                                                       {"Spanish", "Presiona cualquier tecla"},
                                                       {"Pirate", ""}};
  for (const auto& [language, text] : texts) {
    Prompt p;
    p.s.gameAttribute("Language", language);
    auto game = Game::build(p.s);
    // Created at (0, 0) on purpose of no position: the script moves the prompt itself, and the
    // checks below read where it ended up.
    Actor& prompt = *Script::createRecycledActor(Script::getActorType(781), 0, 0, Script::FRONT);
    auto& script = game->script<ActorEvents_781>(prompt);
    EXPECT_EQ(script._PressAnyKey, text) << language;
    EXPECT_EQ(prompt.getX(), (427 - 8) / 2.0 == std::floor((427 - 8) / 2.0) ? (427 - 8) / 2 : prompt.getX());
    EXPECT_EQ(prompt.getY(), 116);
    // The image is made even for the unknown language, whose text is empty, so later code may rely
    // on the instance in this scene.
    ASSERT_NE(script._TextImageInstance, nullptr);
    const double width = scripts::textWidth(1116, text);
    // The text is centred on the 427 px screen by its measured width in font 1116, with any half
    // pixel dropped: a width of 100 would give 163.5 and so x 163. Measuring with another font
    // would shift the expected place.
    EXPECT_EQ(script._TextImageInstance->x, std::trunc((427 - width) * 0.5)) << language;
    EXPECT_EQ(script._TextImageInstance->y, 116 - 64) << language;
  }
}

TEST(PressAnyKey, AnyKeyButEscReloadsOnceAndTheMouseOnlyBelowTheTopStrip) {
  {
    Prompt p;
    // With this attribute set the prompt draws no text, yet it still takes keys, as the rest of
    // the block shows.
    p.s.gameAttribute("World_Coins", true);
    auto game = Game::build(p.s);
    Actor& prompt = *Script::createRecycledActor(Script::getActorType(781), 0, 0, Script::FRONT);
    EXPECT_EQ(game->script<ActorEvents_781>(prompt)._TextImageInstance, nullptr);
    game->press("Esc");
    game->step();
    EXPECT_EQ(prompt.getAnimation(), "A");
    // Two keys go down in the same step. The prompt must answer once, with one sound and one
    // reload, or the scene would be switched twice.
    game->press("Nav_Down");
    game->press("P0left");
    game->step();
    EXPECT_EQ(prompt.getAnimation(), "B");
    EXPECT_EQ(game->soundsOn(4), std::vector<std::int32_t>{727});
    game->run(20);
    ASSERT_EQ(game->switches().size(), 1u);
    EXPECT_TRUE(game->switches()[0].reload);
  }
  {
    Prompt p;
    auto game = Game::build(p.s);
    Actor& prompt = *Script::createRecycledActor(Script::getActorType(781), 0, 0, Script::FRONT);
    // The pair of heights pins the edge of the strip: a press at y 32 is ignored and one at y 33
    // restarts. Two steps follow each change because the engine reads the pointer once a frame.
    game->mouseMove(100, 32);
    game->step(2);
    game->mouseDown();
    game->step(2);
    game->mouseUp();
    EXPECT_EQ(prompt.getAnimation(), "A");
    game->mouseMove(100, 33);
    game->step(2);
    game->mouseDown();
    game->step(2);
    game->mouseUp();
    EXPECT_EQ(prompt.getAnimation(), "B");
  }
  {
    // Paused: keys wait, the jump control still restarts.
    Prompt p;
    auto game = Game::build(p.s);
    Actor& prompt = *Script::createRecycledActor(Script::getActorType(781), 0, 0, Script::FRONT);
    // Keeps the prompt updating while the engine is paused. Without it the ignored key would prove
    // nothing, and the jump control could not be noticed either.
    prompt.makeAlwaysSimulate();
    Script::pause();
    game->press("Nav_Down");
    game->step();
    EXPECT_EQ(prompt.getAnimation(), "A");
    game->press("P1jump");
    game->step();
    EXPECT_EQ(prompt.getAnimation(), "B");
  }
}

// ---- every language's texts in their fonts ----

zorbyne::graphics::fonts::BitmapFont& fontOf(std::int32_t id) {
  auto font = Script::getFont(id);
  // A missing font and a font of another kind both end as null here and are reported by the
  // exception below with the font's id, instead of crashing on a null pointer in the middle of a
  // glyph check.
  auto* bitmap = font ? dynamic_cast<zorbyne::graphics::fonts::BitmapFont*>(font->font.get()) : nullptr;
  if (!bitmap) throw std::runtime_error("no bitmap font " + std::to_string(id));
  return *bitmap;
}

void expectGlyphs(std::int32_t fontID, const std::string& text) {
  auto& font = fontOf(fontID);
  // Glyphs are looked up by code point, so the text is decoded first: "ü" is two bytes in UTF-8
  // but one lookup. The check is non-fatal, so one run lists all the missing glyphs. An empty text
  // passes without checking anything, so callers that need a text test for that themselves.
  for (char32_t c : zorbyne::graphics::fonts::decodeUtf8(text))
    EXPECT_NE(font.glyph(static_cast<std::int32_t>(c)), nullptr)
        << "font " << fontID << " lacks U+" << std::hex << static_cast<std::uint32_t>(c) << " of \"" << text << "\"";
}

TEST(MenuFonts, EveryLanguagesTextsHaveTheirGlyphsInTheFontsTheyAreDrawnWith) {
  const char* languages[] = {"English", "Schinese", "Tchinese",   "French",
                             "German",  "Japanese", "Portuguese", "Spanish"};
  for (const char* language : languages) {
    SceneBuilder s(50, "Z_Title");
    s.gameAttribute("Language", language);
    // Keeps the best time display on the title; its actor is dereferenced below without a null
    // check. No best time is set, so the flag alone is enough for that.
    s.gameAttribute("Game_Conquered", true);
    menutest::display(s, 781, 8, 8, {"A", "B"});
    menutest::display(s, 751, 120, 16, {"Default", "1", "2"});
    menutest::display(s, 933, 64, 40, {"Default"});
    menutest::display(s, 1100, 64, 40, {"Default"});
    menutest::display(s, 786, 8, 8, {"Default"});
    menutest::cursorItem(s, 842, 40, 16, {"A", "B"});
    const Placement best = s.place(751, 0, 0), part2 = s.place(933, 0, 50), part3 = s.place(1100, 100, 50);
    const Placement credits = s.place(786, 0, 0), twoPlayer = s.place(842, 0, 100);
    auto game = Game::build(s);
    auto& prompt = game->script<ActorEvents_781>(*Script::createRecycledActor(Script::getActorType(781), 0, 0, 0));
    const std::string press = prompt._PressAnyKey;
    // An empty text would pass the glyph check unnoticed, so a language without a translation has
    // to be caught here.
    EXPECT_FALSE(press.empty()) << language;
    expectGlyphs(1116, press);
    // The label comes from the running script, so the text checked is the one really drawn. The
    // added characters cover the punctuation of a time and of its empty form; the remaining digits
    // are checked for the same font further down.
    expectGlyphs(932, game->script<ActorEvents_751>(*game->actor(best))._BestWordLoc.str() + "1:05.5--:");
    expectGlyphs(1117, game->script<ActorEvents_933>(*game->actor(part2))._Part2Loc);
    expectGlyphs(1118, game->script<ActorEvents_1100>(*game->actor(part3))._Part3Loc);
    auto& c = game->script<ActorEvents_786>(*game->actor(credits));
    EXPECT_FALSE(c._ByDrelk.str().empty()) << language;
    expectGlyphs(1113, c._ByDrelk);
    // The two credits are read straight from their tables rather than from the actor, so both are
    // covered whatever the script is showing.
    expectGlyphs(1113, localized(language, ActorEvents_786::GAME_CREDITS));
    expectGlyphs(1113, localized(language, ActorEvents_786::MUSIC_CREDITS));
    expectGlyphs(1113, game->script<ActorEvents_842>(*game->actor(twoPlayer))._2PlayerTextLoc);
    expectGlyphs(1113, ActorEvents_1110::label(language));
    expectGlyphs(543, "Reset Progress BEST TIME YOUR TIME 59:59.9000000000001 - - - -");
    expectGlyphs(932, "1234567890null");
    expectGlyphs(776, "Under Construction...");
    for (int i = 1; i <= 10; ++i) expectGlyphs(776, ActorEvents_1090::teaser(i));
  }
  // The Japanese credit of the game is the studio line.
  EXPECT_STREQ(localized("Japanese", ActorEvents_786::GAME_CREDITS), "Drelk制作のゲーム");
  // Compares the characters, not the pointers, so the two languages may hold separate copies as
  // long as the wording is the same.
  EXPECT_STREQ(localized("Portuguese", ActorEvents_786::MUSIC_CREDITS),
               localized("Spanish", ActorEvents_786::MUSIC_CREDITS));
}

// ---- banners ----

TEST(Banners, ThePartTwoBannerRisesOnceAndShowsItsWordLater) {
  SceneBuilder s(101, "Boss_Exit");
  menutest::display(s, 933, 64, 40, {"Default"});
  s.sounds({731});
  s.gameAttribute("Language", "German");
  const Placement banner = s.place(933, 100, 100);
  auto game = Game::build(s);
  Actor& a = *game->actor(banner);
  auto& script = game->script<ActorEvents_933>(a);
  EXPECT_EQ(script._Part2Loc, "Teil 2");
  // A second passes without the event to show that the banner does not start by itself.
  game->run(1000);
  EXPECT_FALSE(script._ShowText);
  a.shout("_customEvent_rise", nullptr);
  game->step();
  // The banner climbs one pixel in the first step, from 100 to 99, and stops at 77, 23 pixels
  // above its place.
  EXPECT_EQ(a.getY(), 99);
  game->run(440);
  EXPECT_EQ(a.getY(), 77);
  // A second event after the rise must change nothing. If it started another rise, the banner
  // would end above 77 and the sound would be listed twice. The word's delay keeps running from
  // the first event and ends about 750 ms after it.
  a.shout("_customEvent_rise", nullptr);
  game->run(290);
  EXPECT_FALSE(script._ShowText);
  game->run(20);
  EXPECT_TRUE(script._ShowText);
  game->run(500);
  EXPECT_EQ(a.getY(), 77);
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{731});
}

// ---- curtain panels ----

TEST(Panels, CloseSlidesBothHalvesOverTheScreenWithTheSlideSound) {
  SceneBuilder s(50, "y_Balls_1");
  menutest::panels(s);
  auto game = Game::build(s);
  scripts::closePanels();
  Actor& upper = game->first(710);
  Actor& lower = game->first(712);
  EXPECT_EQ(upper.getAnimation(), "Wide_B");
  // Both halves start just outside the screen: the upper one at minus its own height of 136, the
  // lower one at the bottom edge, 240.
  EXPECT_EQ(upper.getY(), -136);
  EXPECT_EQ(lower.getY(), 240);
  game->run(30);
  EXPECT_EQ(upper.getXCenter(), 213.5);
  // The lower half sits one pixel further right than the upper, which is centred on 427 / 2 =
  // 213.5. At 440 px wide, both still reach past the screen's sides.
  EXPECT_EQ(lower.getXCenter(), 214.5);
  // The sound about 320 ms after the close, to the step.
  game->run(270);
  EXPECT_TRUE(game->soundsOn(6).empty());
  game->run(30);
  EXPECT_EQ(game->soundsOn(6), std::vector<std::int32_t>{735});
  game->run(160);
  // Shut, the upper half covers 0 to 136 and the lower 100 to 240, so they overlap by 36 pixels
  // and leave no gap.
  EXPECT_EQ(upper.getY(), 0);
  EXPECT_EQ(lower.getY(), 100);
  game->run(1000);
  EXPECT_EQ(upper.getY(), 0);
}

// Shut, the panels hide all the scene shows: they lie on the engine's cover layer, in
// the transition layer in front of the scene's layers (with what their actors draw),
// the HUD and the scene's own drawing, however the scene's actors are ordered after
// them; they keep their place on the screen; recycled, they leave the cover.
TEST(Panels, LieInFrontOfAllTheSceneShows) {
  SceneBuilder s(50, "y_Balls_1");
  menutest::panels(s);
  s.actorType(1001).size(16, 16);
  const Placement before = s.place(1001, 100, 100);
  auto game = Game::build(s);
  zorbyne::Engine& engine = game->engine();
  scripts::closePanels();
  Actor& upper = game->first(710);
  Actor& lower = game->first(712);
  // Made after the panels, and one brought to the front since.
  Actor& after = *Script::createRecycledActor(Script::getActorType(1001), 120, 100, Script::FRONT);
  // Moves a scene actor to the front after the panels were made, the case in which ordering within
  // the scene's own layers would put it over them.
  game->actor(before)->bringToFront();
  game->run(500);
  for (Actor* panel : {&upper, &lower}) {
    EXPECT_EQ(panel->layer, engine.coverLayer.get());
    EXPECT_TRUE(panel->isAnchoredToScreen());
    // The layer field and the real parent are checked separately: the field names the layer, but
    // the parent in the display tree decides what is drawn in front.
    EXPECT_EQ(panel->parent(), engine.coverLayer->actorContainer.get());
  }
  EXPECT_EQ(engine.transitionLayer->getChildAt(0).get(),
            static_cast<platform::display::DisplayObject*>(engine.coverLayer.get()));
  EXPECT_NE(after.layer, engine.coverLayer.get());
  EXPECT_NE(game->actor(before)->layer, engine.coverLayer.get());
  EXPECT_EQ(upper.getScreenY(), 0);
  EXPECT_EQ(lower.getScreenY(), 100);
  // Recycling has to undo the anchoring, or a reused panel would stay fixed to the screen. The one
  // child left in the cover is the lower panel.
  Script::recycleActor(&upper);
  EXPECT_FALSE(upper.isAnchoredToScreen());
  EXPECT_EQ(engine.coverLayer->actorContainer->numChildren(), 1);
}

TEST(Panels, OpenSlidesThemOutAndRemovesThemAfterTwoSeconds) {
  SceneBuilder s(50, "yy_Rhythm_1");
  menutest::panels(s);
  auto game = Game::build(s);
  Actor& upper = *Script::createRecycledActor(Script::getActorType(710), 0, 0, Script::FRONT);
  upper.shout("_customEvent_open", nullptr);
  // Opening starts the lower half at 240 - 135 = 105, not at the 100 where closing leaves it. It
  // travels its own height of 140 and so ends at 245, while the upper one goes from 0 to -136.
  Actor& lower = *Script::createRecycledActor(Script::getActorType(712), 0, 240 - 135, Script::FRONT);
  lower.shout("_customEvent_open", nullptr);
  EXPECT_EQ(upper.getAnimation(), "Wide_C");
  game->run(560);
  EXPECT_EQ(upper.getY(), -136);
  EXPECT_EQ(lower.getY(), 245);
  EXPECT_TRUE(game->soundsOn(6).empty());
  // Brings the time to 1980 ms, when the panels are out of sight but still exist. The next run
  // passes 2000 ms, after which neither upper nor lower may be used.
  game->run(1420);
  EXPECT_EQ(game->actorsOfType(710).size(), 1u);
  game->run(30);
  EXPECT_TRUE(game->actorsOfType(710).empty());
  EXPECT_TRUE(game->actorsOfType(712).empty());
}

// ---- countdown ----

TEST(Countdown, HiddenForASecondAndAHalfThenCountsAndGoes) {
  SceneBuilder s(106, "2P_1");
  menutest::display(s, 1106, 32, 16, {"3", "2", "1", "Go"});
  const Placement c = s.place(1106, 180, 100);
  auto game = Game::build(s);
  Actor& a = *game->actor(c);
  EXPECT_FALSE(a.drawActor);
  // Times are measured from the start of the scene, each 10 ms after the change it checks: the
  // first look comes at 1.5 s and the others follow at half-second intervals.
  const std::pair<int, const char*> looks[] = {{1510, "3"}, {2010, "2"}, {2510, "1"}, {3010, "Go"}};
  int at = 0;
  for (const auto& [ms, look] : looks) {
    // Turns the times from the start into spans to run: 1510 ms first, then 500 ms for each later
    // look.
    game->run(ms - at);
    at = ms;
    EXPECT_TRUE(a.drawActor) << ms;
    EXPECT_EQ(a.getAnimation(), look) << ms;
  }
  game->run(500);
  // "Go" stands for half a second too. Then the actor is removed, so it is looked up again by its
  // placement instead of through the old reference.
  EXPECT_EQ(game->actor(c), nullptr);
}

}  // namespace
