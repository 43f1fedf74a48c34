// The text entry demo (906) after a user takes it over: the user's name is typed on
// the keyboard, confirmed with Enter and greeted with "Welcome back" as the entry
// opens again on an empty line, as often as the user likes; the menu and the line at
// the foot name only keys that do what they say; and nothing is written to the
// player's data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PackDemoTakeOver.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "scripts/pack/entry/TextInput.h"
#include "scripts/pack/player/PackDemoHandOver.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/transitions/Transition.h"

namespace {

using gamekit::Game;
using runtime::Dynamic;
using scripts::Design_699_699_TextInput;

constexpr int SCENE = 906;
constexpr const char* NAME = "PlayerName";
// 60 s by itself, as a user who watches first.
constexpr int ALONE = 6000;
// The menu's fade out after a confirm and its fade in again, 0.3 s each, and a little.
constexpr int CLOSE_AND_OPEN = 70;

// The ink of the menu's picture in a box given in percent of its size.
int inkIn(Design_699_699_TextInput& menu, int left, int top, int right, int bottom) {
  const auto picture = menu._MenuImage.picture();
  if (!picture) return 0;
  const int w = picture->width(), h = picture->height();
  int ink = 0;
  for (int y = h * top / 100; y < h * bottom / 100; ++y)
    for (int x = w * left / 100; x < w * right / 100; ++x) ink += (picture->getPixel32(x, y) >> 24) != 0;
  return ink;
}

// The ink where "Welcome back" stands: from 3 % to 25 % of the width (the text window
// begins there) and from 26 % to 32 % of the height, inside the frame of the box that
// shows with the greeting.
int greetingInk(Design_699_699_TextInput& menu) { return inkIn(menu, 3, 26, 25, 32); }

bool shown(Design_699_699_TextInput& menu) { return menu._TextInputActive && menu._MenuOpacity == 100; }

std::string text(const Dynamic& v) { return scripts::pack::textOf(v); }

struct EntryDemo {
  packtest::DemoRun run{SCENE};
  Game* game = run.game.get();

  Design_699_699_TextInput& menu() { return game->sceneScript<Design_699_699_TextInput>(); }
  std::string typed() { return scripts::pack::textOf(menu()._CurrentText); }
  // Each character as a key of its own, with a short gap, as a user types.
  void type(const std::string& keys) {
    for (char c : keys) {
      game->type(std::string(1, c));
      game->step(8);
    }
  }
};

TEST(PackEntryDemoHandOver, AConfirmedNameIsGreetedAndTheEntryOpensAgainForTheNext) {
  EntryDemo d;
  d.game->step(ALONE);
  // The first key takes the demo over and is the name's first letter.
  d.type("q");
  ASSERT_TRUE(d.run.handedOver());
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "q");
  EXPECT_EQ(greetingInk(d.menu()), 0) << "a greeting before any name is confirmed";
  d.type("Bob");
  EXPECT_EQ(d.typed(), "qBob");
  // Enter confirms and adds nothing; the entry opens again greeting the name, on an
  // empty line for the next.
  d.type("\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qBob");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu())) << "the entry did not open again after the confirm";
  EXPECT_GT(greetingInk(d.menu()), 0) << "no \"Welcome back\"";
  EXPECT_EQ(d.typed(), "");
  // The next name is a name of its own, a blank in it typed by Space (which is no letter
  // of the four it needs).
  d.type("al bo\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "al bo");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_GT(greetingInk(d.menu()), 0);
  EXPECT_EQ(d.typed(), "");
  // Keys typed while the confirmed entry fades out begin the next name.
  d.type("Anne\nJo");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "Anne");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "Jo");
  // 30 s more of keys: the entry stays open and takes them.
  for (int i = 0; i < 30; ++i) {
    d.type("\bx");
    d.game->step(50);
  }
  EXPECT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "Jx");
  d.run.expectDataFolderUnchanged("after the user's names");
  gamekit::expectCleanLog(*d.game);
}

// A name shorter than the four characters the menu takes is refused with its warning,
// and the entry stays open with the name; a name of four is taken, and the entry that
// opens again describes the keyboard, as every opening does, not the refusal.
TEST(PackEntryDemoHandOver, ARefusalIsToldUntilANameIsTaken) {
  EntryDemo d;
  d.game->step(300);
  d.type("q");
  d.game->step(CLOSE_AND_OPEN);
  const std::string keyboard = "Input with the keyboard.";
  EXPECT_EQ(scripts::pack::textOf(d.menu()._UsedDescription), keyboard);
  d.type("ab\n");
  EXPECT_TRUE(d.game->gameAttribute(NAME).isNull()) << "three characters were taken";
  EXPECT_EQ(scripts::pack::textOf(d.menu()._UsedDescription), "Name must be bigger than 4 characters.");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "qab");
  EXPECT_EQ(scripts::pack::textOf(d.menu()._UsedDescription), "Name must be bigger than 4 characters.")
      << "the refusal went untold";
  d.type("c\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qabc");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(scripts::pack::textOf(d.menu()._UsedDescription), keyboard) << "the refusal outlives the name taken";
  d.run.expectDataFolderUnchanged("after the names");
  gamekit::expectCleanLog(*d.game);
}

// Whether the menu's information entries of that condition key are shown.
bool conditionHolds(Design_699_699_TextInput& menu, const std::string& key) {
  menu._CheckKey = key;
  menu._customEvent_InformationCheck();
  return menu._CheckKey == "";
}

// A rectangle of the menu's picture, in its pixels.
struct Area {
  double left, top, right, bottom;
  bool holds(const Area& a) const { return a.left >= left && a.top >= top && a.right <= right && a.bottom <= bottom; }
  bool meets(const Area& a) const { return a.left < right && left < a.right && a.top < bottom && top < a.bottom; }
};

void PrintTo(const Area& a, std::ostream* os) {
  *os << "(" << a.left << ", " << a.top << ") to (" << a.right << ", " << a.bottom << ")";
}

// A window of the menu from its place and size in percent of the screen (the pieces
// from `at` on), cut to whole pixels as it is drawn; `frame` pixels in from its edges.
Area windowArea(const runtime::ArrayRef& pieces, std::size_t at, double frame = 0) {
  const double w = zorbyne::behavior::Script::getScreenWidth(), h = zorbyne::behavior::Script::getScreenHeight();
  const auto pixels = [&](std::size_t i, double size) {
    return std::trunc(scripts::pack::pieceNumber(pieces, at + i) / 100 * size);
  };
  const double left = pixels(0, w), top = pixels(1, h);
  return {left + frame, top + frame, left + pixels(2, w) - frame, top + pixels(3, h) - frame};
}

// The greeting's box stands below the entry's, clear of every window of the menu,
// the driver's and the keyboard's, and its two texts stand inside its frame, each a
// line of its font, for the longest name the entry takes: sixteen of the widest letter
// it takes, typed; and sixteen full-width letters, as a saved name may hold (the font
// draws some ideographs, which the entry takes from no keyboard).
TEST(PackEntryDemoHandOver, TheGreetingStandsInItsBoxForTheLongestName) {
  std::string widest, fullWidth;
  for (int i = 0; i < 16; ++i) widest += "₹", fullWidth += "中";
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed" : "saved");
    EntryDemo d;
    const runtime::ArrayRef driversWindows = scripts::pack::copyList(d.menu()._MenuWindows);
    d.game->step(300);
    d.type("q\b");
    d.game->step(CLOSE_AND_OPEN);
    if (typed) {
      d.game->typeText(widest);
      d.type("\n");
      ASSERT_EQ(text(d.game->gameAttribute(NAME)), widest);
    } else {
      zorbyne::behavior::Script::setGameAttribute(NAME, Dynamic(fullWidth));
    }
    d.game->step(CLOSE_AND_OPEN);
    ASSERT_TRUE(shown(d.menu()));
    ASSERT_TRUE(conditionHolds(d.menu(), "Named"));
    // The menu window's frame, 2 pixels of its picture at every scale.
    constexpr double kFrame = 2;
    std::optional<Area> box;
    std::vector<Area> texts;
    for (const Dynamic& entry : *d.menu()._MenuInformation) {
      const std::string e = text(entry);
      if (e.rfind("Named|", 0) != 0) continue;
      const runtime::ArrayRef f = scripts::pack::split(e.substr(6), ",");
      const std::string kind = scripts::pack::pieceText(f, 0);
      const auto at = [&](std::size_t x, std::size_t y, std::size_t font, const std::string& shown) {
        const scripts::FontRef used =
            scripts::Design_671_671_FontbyName::_customBlock_FontbyName(scripts::pack::pieceText(f, font).c_str());
        const double left = std::trunc(scripts::pack::pieceNumber(f, x) / 100 *
                                       zorbyne::behavior::Script::getScreenWidth()),
                     top = std::trunc(scripts::pack::pieceNumber(f, y) / 100 *
                                      zorbyne::behavior::Script::getScreenHeight());
        texts.push_back(
            {left, top, left + scripts::pack::textWidthOf(used, shown), top + scripts::pack::lineHeightOf(used)});
      };
      if (kind == "Menu Window") box = windowArea(f, 3, kFrame);
      if (kind == "Text") at(1, 2, 4, scripts::pack::pieceText(f, 5));
      if (kind == "Value") at(4, 5, 7, text(d.game->gameAttribute(NAME)));
    }
    ASSERT_TRUE(box) << "no box of the greeting";
    ASSERT_EQ(texts.size(), 2u);
    for (const Area& a : texts)
      EXPECT_TRUE(box->holds(a)) << testing::PrintToString(a) << " in " << testing::PrintToString(*box);
    for (const runtime::ArrayRef& windows : {driversWindows, d.menu()._MenuWindows})
      for (const Dynamic& window : *windows)
        EXPECT_FALSE(box->meets(windowArea(scripts::pack::split(text(window), ","), 2)))
            << text(window) << " meets the greeting's box";
    gamekit::expectCleanLog(*d.game);
  }
}

// With the keyboard on, the letters are the name's and the grid is left alone: the
// line at the foot names the keys that work, and no key that would not; the menu
// shows neither the grid nor its options, and says the keyboard types.
TEST(PackEntryDemoHandOver, TheLineAtTheFootSaysWhatTheKeysDo) {
  EntryDemo d;
  d.game->step(300);
  ASSERT_TRUE(conditionHolds(d.menu(), "Alone")) << "alone, the menu does not tell of the grid";
  EXPECT_GT(inkIn(d.menu(), 2, 42, 66, 84), 0) << "alone, no grid";
  d.type("q");
  d.game->step(CLOSE_AND_OPEN);
  const std::string line = scripts::pack::textOf(d.game->sceneScript<scripts::PackDemoHandOver>()._Keys);
  EXPECT_TRUE(conditionHolds(d.menu(), "User"));
  EXPECT_FALSE(conditionHolds(d.menu(), "Alone")) << "the menu still says the grid types";
  // Nothing where the grid and its options were, between the greeting's box and the
  // description.
  EXPECT_EQ(inkIn(d.menu(), 0, 34, 100, 84), 0) << "the grid or its options are drawn";
  // The arrows move nothing and Z types a letter.
  const double row = d.menu()._CurrentRow, column = d.menu()._CurrentColumn;
  for (const char* arrow : {"right", "down", "left", "up"}) {
    d.game->press(arrow);
    d.game->step(5);
    d.game->release(arrow);
    d.game->step(5);
  }
  EXPECT_EQ(d.menu()._CurrentRow, row);
  EXPECT_EQ(d.menu()._CurrentColumn, column);
  d.type("z");
  EXPECT_EQ(d.typed(), "qz");
  EXPECT_EQ(line.find("arrow"), std::string::npos) << line;
  EXPECT_EQ(line.find(" Z "), std::string::npos) << line;
  // Backspace erases and Enter confirms, as it says.
  ASSERT_NE(line.find("Backspace erases"), std::string::npos) << line;
  d.type("\b");
  EXPECT_EQ(d.typed(), "q");
  ASSERT_NE(line.find("Enter confirms"), std::string::npos) << line;
  d.type("abc\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qabc");
  d.game->step(CLOSE_AND_OPEN);
  EXPECT_EQ(inkIn(d.menu(), 0, 34, 100, 84), 0) << "the grid or its options are drawn when the entry opens again";
  gamekit::expectCleanLog(*d.game);
}

// Taken over while the driver's own name is greeted: that name and the driver's coins
// go with the driver, and the user starts with an empty name, no greeting and the
// coins the scene began with.
TEST(PackEntryDemoHandOver, TheDriversNameAndCoinsGoAtTheHandOver) {
  EntryDemo d;
  int steps = 0;
  const auto greeted = [&d] {
    return shown(d.menu()) && !d.game->gameAttribute(NAME).isNull() &&
           runtime::toNumber(d.game->gameAttribute("DemoCoins")) == 42 && greetingInk(d.menu()) > 0;
  };
  while (!greeted() && steps < 3000) {
    d.game->step();
    ++steps;
  }
  ASSERT_LT(steps, 3000) << "the driver's name was never greeted";
  d.type("q");
  d.game->step(CLOSE_AND_OPEN);
  EXPECT_TRUE(d.game->gameAttribute(NAME).isNull()) << text(d.game->gameAttribute(NAME));
  // The coins the scene's New Game gave, which the menu shows.
  EXPECT_EQ(text(d.game->gameAttribute("DemoCoins")), "0");
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "q");
  EXPECT_EQ(greetingInk(d.menu()), 0);
  gamekit::expectCleanLog(*d.game);
}

// Taken over while the driver's confirm closes the entry: the user's first key is the
// first letter of the entry that opens again.
TEST(PackEntryDemoHandOver, TheFirstKeyStaysWhenTheDriversConfirmIsClosingTheEntry) {
  EntryDemo d;
  int steps = 0;
  while (!(d.game->gameAttribute(NAME).isString() && d.menu()._TextInputActive && d.menu()._MenuOpacity < 90) &&
         steps < 3000) {
    d.game->step();
    ++steps;
  }
  ASSERT_LT(steps, 3000) << "the driver's confirm never closed the entry";
  d.type("q");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "q");
  EXPECT_TRUE(d.game->gameAttribute(NAME).isNull());
  EXPECT_EQ(greetingInk(d.menu()), 0);
  d.type("Bob\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qBob");
  gamekit::expectCleanLog(*d.game);
}

// Taken over after the driver started a new game, which enters the scene again: the
// entry of the scene entered anew is the user's too, on the keyboard, with the keys
// typed before.
// The new game resets the name and the coins at once and enters the scene a second
// later: the demo is left alone until then.
void untilTheDriversNewGame(EntryDemo& d) {
  int steps = 0;
  while (!(d.game->gameAttribute(NAME).isNull() && steps > 400 && shown(d.menu())) && steps < 3000) {
    d.game->step();
    ++steps;
  }
  ASSERT_TRUE(d.game->switches().empty());
}

TEST(PackEntryDemoHandOver, TheEntryOfTheSceneEnteredAgainByTheDriversNewGameIsTheUsers) {
  EntryDemo d;
  untilTheDriversNewGame(d);
  d.type("q");
  d.game->step(300);
  ASSERT_EQ(d.game->switches().size(), 1u) << "the new game did not enter the scene again";
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "q") << "the first key was lost with the scene";
  d.type("Bobby");
  EXPECT_EQ(d.typed(), "qBobby");
  d.type("\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qBobby");
  d.game->step(CLOSE_AND_OPEN);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_GT(greetingInk(d.menu()), 0);
  gamekit::expectCleanLog(*d.game);
}

// A name the user confirms as the driver's new game enters the scene again (the
// entry is closing still as the scene goes) is greeted there, with an empty line for
// the next.
TEST(PackEntryDemoHandOver, ANameConfirmedAsTheDriversNewGameEntersTheSceneAgainIsGreetedThere) {
  EntryDemo d;
  untilTheDriversNewGame(d);
  d.type("qAnn");
  d.game->step(80);
  d.type("e\n");
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qAnne");
  d.game->step(300);
  ASSERT_EQ(d.game->switches().size(), 1u) << "the new game did not enter the scene again";
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_GT(greetingInk(d.menu()), 0);
  EXPECT_EQ(d.typed(), "");
  gamekit::expectCleanLog(*d.game);
}

// A moment of the driver's new game after the hand-over, as the test reaches it.
struct NewGameMoment {
  const char* name;
  std::function<bool(EntryDemo&)> reached;
};

void PrintTo(const NewGameMoment& m, std::ostream* os) { *os << m.name; }

const zorbyne::TransitionRef& leaving(EntryDemo& d) { return d.game->engine().leave; }
bool enteredAgain(EntryDemo& d) { return !d.game->switches().empty() && !leaving(d); }

bool sceneLeft(EntryDemo& d) { return leaving(d) && leaving(d)->isComplete(); }

// Up to 5 s for the scene's last step.
void untilTheScenesLastStep(EntryDemo& d) {
  int steps = 0;
  for (; steps < 500 && !sceneLeft(d); ++steps) d.game->step();
  ASSERT_LT(steps, 500) << "the scene was never left";
}

class EntryDemoNewGame : public ::testing::TestWithParam<NewGameMoment> {};

// The user's keys are the user's whenever they come: a letter typed and an Enter
// pressed (for 5 steps, as a hand presses it) at a moment of the driver's new game,
// after the user's first letters, type the letter and confirm them all, in the scene
// it enters again, which greets the name, also where the entry takes no keys then.
TEST_P(EntryDemoNewGame, ALetterAndAnEnterOfTheUsersAreKeptThroughIt) {
  EntryDemo d;
  untilTheDriversNewGame(d);
  d.type("qAnn");
  int steps = 0;
  for (; steps < 500 && !GetParam().reached(d); ++steps) d.game->step();
  ASSERT_LT(steps, 500) << "the moment never came";
  d.game->type("e");
  d.game->press("enter");
  d.game->step(5);
  d.game->release("enter");
  d.game->step(300);
  ASSERT_EQ(d.game->switches().size(), 1u);
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qAnne");
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_GT(greetingInk(d.menu()), 0);
  EXPECT_EQ(d.typed(), "");
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(
    PackEntryDemoHandOver, EntryDemoNewGame,
    ::testing::Values(NewGameMoment{"InItsWait", [](EntryDemo&) { return true; }},
                      NewGameMoment{"AsTheSceneFadesOut",
                                    [](EntryDemo& d) { return leaving(d) && leaving(d)->isActive(); }},
                      // The next frame enters the scene again: a key now comes after the
                      // scene's last step.
                      NewGameMoment{"AfterTheScenesLastStep", sceneLeft},
                      // The entry takes no keys as it fades in.
                      NewGameMoment{"AsTheEntryEnteredAgainFadesIn",
                                    [](EntryDemo& d) {
                                      return enteredAgain(d) && d.menu()._TextInputActive && d.menu()._StoppedMenu;
                                    }},
                      NewGameMoment{"OnceTheEntryEnteredAgainIsOpen",
                                    [](EntryDemo& d) { return enteredAgain(d) && shown(d.menu()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every key of the user's after the scene's last step goes to the entry entered again,
// in its place among the others: a Backspace then erases the letter typed before it.
TEST(PackEntryDemoHandOver, ABackspaceAfterTheScenesLastStepErasesInTheEntryEnteredAgain) {
  EntryDemo d;
  untilTheDriversNewGame(d);
  d.type("qAnnx");
  untilTheScenesLastStep(d);
  d.type("\be\n");
  d.game->step(300);
  ASSERT_EQ(d.game->switches().size(), 1u);
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qAnne");
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "");
  gamekit::expectCleanLog(*d.game);
}

// ---- the order of the kept keys, and held keys ----

// Where the driver keeps the user's keys the entry cannot take yet.
constexpr const char* KEPT = "Pack Demo Entry Presses";

std::size_t kept(EntryDemo& d) { return packtest::keptPresses(*d.game, KEPT); }

// The user's "qAnn", typed before the driver's new game leaves the scene, and the
// scene's last step: the keys from now on wait for the entry entered again.
void untilLeftAfterTheUsersName(EntryDemo& d) {
  untilTheDriversNewGame(d);
  d.type("qAnn");
  untilTheScenesLastStep(d);
}

class EntryDemoKeptOrder : public ::testing::TestWithParam<int> {};

// Letters typed after the scene's last step wait for the entry entered again, which
// takes them one a step; a letter typed while they are given back, that many steps
// after the first goes to the entry, comes after them.
TEST_P(EntryDemoKeptOrder, ALetterAsKeptOnesAreGivenBackComesAfterThem) {
  EntryDemo d;
  untilLeftAfterTheUsersName(d);
  d.game->type("bcd");
  ASSERT_EQ(kept(d), 3u);
  for (int steps = 0; steps < 100 && kept(d) == 3; ++steps) d.game->step();
  ASSERT_EQ(kept(d), 2u) << "the entry entered again takes no kept key";
  d.game->step(GetParam());
  d.game->type("e");
  d.game->step(100);
  EXPECT_EQ(d.typed(), "qAnnbcde");
  EXPECT_EQ(kept(d), 0u);
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(PackEntryDemoHandOver, EntryDemoKeptOrder, ::testing::Values(0, 1),
                         [](const auto& info) { return "StepsAfter" + std::to_string(info.param); });

// An Enter after the scene's last step waits until the entry entered again takes keys,
// once it has faded in; the letters after it wait behind it, also one typed as the
// entry fades in, which the entry would type at once: the Enter confirms the name typed
// before it, and the letters after it are the next name's.
TEST(PackEntryDemoHandOver, LettersAfterAKeptEnterComeAfterIt) {
  EntryDemo d;
  untilLeftAfterTheUsersName(d);
  d.game->type("\nx");
  int steps = 0;
  for (; steps < 100 && !(enteredAgain(d) && d.menu()._TextInputActive && d.menu()._StoppedMenu); ++steps)
    d.game->step();
  ASSERT_LT(steps, 100) << "the entry entered again never faded in";
  d.game->type("y");
  d.game->step(300);
  EXPECT_EQ(text(d.game->gameAttribute(NAME)), "qAnn");
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), "xy");
  gamekit::expectCleanLog(*d.game);
}

// A key held down, which the window system repeats: its key-downs, and for a letter
// the text each brings.
struct HeldKey {
  const char* name;
  std::int32_t keyCode;
  const char* text;  // what the key types by text input ("" for none)
  bool downBefore;   // pressed before the scene's last step, and held after it
  const char* typed;
};

void PrintTo(const HeldKey& k, std::ostream* os) { *os << k.name; }

class EntryDemoHeldKey : public ::testing::TestWithParam<HeldKey> {};

// A key held through the scene's change, with repeats after the scene's last step,
// gives the entry entered again one press of its own, and none of its repeats: a letter
// types once, as a Backspace erases once.
TEST_P(EntryDemoHeldKey, AKeyHeldThroughTheChangeIsOnePress) {
  const HeldKey& key = GetParam();
  EntryDemo d;
  const auto press = [&](bool repeat) {
    d.game->keyDown(key.keyCode, repeat);
    if (*key.text) d.game->typeText(key.text, repeat);
  };
  untilTheDriversNewGame(d);
  d.type("qAnn");
  if (key.downBefore) press(false);
  untilTheScenesLastStep(d);
  if (!key.downBefore) press(false);
  for (int i = 0; i < 5; ++i) press(true);
  d.game->step(100);
  d.game->keyUp(key.keyCode);
  d.game->step(10);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), key.typed);
  gamekit::expectCleanLog(*d.game);
}

INSTANTIATE_TEST_SUITE_P(PackEntryDemoHandOver, EntryDemoHeldKey,
                         ::testing::Values(HeldKey{"ALetter", 'X', "x", false, "qAnnx"},
                                           HeldKey{"ALetterHeldFromBefore", 'X', "x", true, "qAnnx"},
                                           HeldKey{"ABackspace", 8, "", false, "qAn"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A key pressed at a moment of the driver's New Game, after the user's first letters,
// and held on for 1.3 s, long after the kept keys are given back: the window system
// repeats it every 40 ms after its delay of 0.66 s, and the entry entered again takes
// one press, a letter typed once, a Backspace erasing once. A key pressed and held once
// the scene is in repeats as ever.
struct LongHeldKey {
  const char* name;
  std::int32_t keyCode;
  const char* text;  // what the key types by text input ("" for none)
  std::function<bool(EntryDemo&)> moment;
  const char* typed;
};

void PrintTo(const LongHeldKey& k, std::ostream* os) { *os << k.name; }

class EntryDemoLongHeldKey : public ::testing::TestWithParam<LongHeldKey> {};

TEST_P(EntryDemoLongHeldKey, AKeyHeldThroughTheChangeLongerThanItsRepeatDelayIsOnePress) {
  const LongHeldKey& key = GetParam();
  EntryDemo d;
  const auto hold = [&](std::int32_t code, const char* text, int repeats) {
    d.game->keyDown(code);
    if (*text) d.game->typeText(text);
    d.game->step(66);
    for (int i = 0; i < repeats; ++i) {
      d.game->keyDown(code, true);
      if (*text) d.game->typeText(text, true);
      d.game->step(4);
    }
    d.game->keyUp(code);
    d.game->step(10);
  };
  untilTheDriversNewGame(d);
  d.type("qAnn");
  int steps = 0;
  for (; steps < 500 && !key.moment(d); ++steps) d.game->step();
  ASSERT_LT(steps, 500) << "the moment never came";
  hold(key.keyCode, key.text, 16);
  d.game->step(100);
  ASSERT_EQ(d.game->switches().size(), 1u);
  ASSERT_TRUE(shown(d.menu()));
  EXPECT_EQ(d.typed(), key.typed);
  hold('Y', "y", 4);
  EXPECT_EQ(d.typed(), std::string(key.typed) + "yyyyy") << "a key held in the scene does not repeat";
  gamekit::expectCleanLog(*d.game);
}

bool fadingOut(EntryDemo& d) { return leaving(d) && leaving(d)->isActive(); }
bool fadingIn(EntryDemo& d) {
  const zorbyne::TransitionRef& entering = d.game->engine().enter;
  return enteredAgain(d) && entering && entering->isActive();
}

INSTANTIATE_TEST_SUITE_P(PackEntryDemoHandOver, EntryDemoLongHeldKey,
                         ::testing::Values(LongHeldKey{"ALetterAsTheSceneFadesOut", 'X', "x", fadingOut, "qAnnx"},
                                           LongHeldKey{"ALetterAsItFadesIn", 'X', "x", fadingIn, "qAnnx"},
                                           LongHeldKey{"ABackspaceAsTheSceneFadesOut", 8, "", fadingOut, "qAn"},
                                           LongHeldKey{"ABackspaceAfterTheScenesLastStep", 8, "", sceneLeft, "qAn"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the coins ----

// The gold of the coins' value, where the menu's top window shows it: from 90 % of the
// width to the window's inside edge, one line from 4 % of the height down.
int coinsInk(Design_699_699_TextInput& menu) {
  const auto picture = menu._MenuImage.picture();
  if (!picture) return 0;
  const int w = picture->width(), h = picture->height();
  int gold = 0;
  for (int y = h * 4 / 100; y < h * 11 / 100; ++y)
    for (int x = w * 90 / 100; x < w * 97 / 100; ++x) gold += picture->getPixel32(x, y) == 0xFFF5D547u;
  return gold;
}

// The menu shows the coins only while they have a value: not in the first tenth of a
// second, before the scene's New Game gives them their starting value, nor while the
// driver's new game has reset them and not yet given them that value again (no
// "NaN"); the value shows in every other frame the menu is open.
TEST(PackEntryDemo, TheCoinsShowOnlyWhileTheyHaveAValue) {
  EntryDemo d;
  int withoutValue = 0, shownWithValue = 0;
  for (int step = 0; step < 3000 && d.game->switches().empty(); ++step) {
    d.game->step();
    const bool valued = !d.game->gameAttribute("DemoCoins").isNull();
    if (!valued && d.menu()._TextInputActive) {
      ++withoutValue;
      EXPECT_EQ(coinsInk(d.menu()), 0) << "coins shown without a value at step " << step;
    }
    if (valued && shown(d.menu())) {
      ++shownWithValue;
      EXPECT_GT(coinsInk(d.menu()), 0) << "no coins shown at step " << step;
    }
  }
  EXPECT_GT(withoutValue, 0) << "the coins always had a value";
  EXPECT_GT(shownWithValue, 0);
  gamekit::expectCleanLog(*d.game);
}

}  // namespace
