// The letter controls on the keyboard layouts players have, on the real program with
// real keys (XTest) on X servers of its own, each given its layout as setxkbmap gives
// it: QWERTY, QWERTZ, AZERTY, Dvorak and the Japanese layout, whose letter keys are
// pressed where the layout puts the letters (AZERTY's Z left of E), and the Russian,
// Ukrainian and Greek ones, whose keys at the US keyboard's places of W, A, S, D, R and
// Z are pressed. In a level D and A run, W jumps, Z with 2 shows the traps, R plays the
// level again and Z with Enter skips it; in a menu W, A, S and D move the cursor; in the
// controls demo a key it cannot take is told on the screen, and the next one is taken;
// in the text entry's demo the letters typed, composed ones too, are drawn, and the
// letters its font cannot draw are not taken. A layout changed while the game runs is
// taken at once. Each runs in a window or full
// screen at 16:9, 16:10 or 4:3, with or without a window manager: the layout, not the
// window, is what the keys depend on.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/Dynamic.h"
#include "support/process/GameLog.h"
#include "support/process/OwnFolderGame.h"
#include "support/screen/StageView.h"
#include "support/screen/VirtualScreen.h"
#include "support/wait/Wait.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"

namespace {

using namespace std::chrono_literals;
using testsupport::awaitThat;
using testsupport::ScreenPicture;
using testsupport::ScreenRect;
using testsupport::StageView;
using testsupport::VirtualScreen;

struct LayoutCase {
  const char* name;
  // setxkbmap's layout, its variant and options ("" for none).
  const char* layout;
  const char* variant = "";
  const char* options = "";
  // The letters are the keys at the US places: a layout of another script.
  bool byPlace = false;
  // A key the controls demo cannot take there, by its XKB name: one that types a letter
  // of no US key, or the mute key where every key of the typing block has a code.
  const char* refused = "MUTE";
  // Keys typed into the text entry by their XKB names ("+LFSH" holds Shift, "-LFSH" lets
  // it go), what they type, and whether the entry takes all of it (its font draws it).
  std::vector<std::string> typing{};
  const char* typed = "";
  bool taken = true;
  int width = 1920, height = 1080;
  bool manager = false, fullScreen = true;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The keys a US keyboard has those letters on, by their XKB names.
std::string usPlaceOf(char letter) {
  switch (letter) {
    case 'W': return "AD02";
    case 'A': return "AC01";
    case 'S': return "AC02";
    case 'D': return "AC03";
    case 'R': return "AD04";
    case 'Z': return "AB01";
    case 'K': return "AC08";
    default: return "";
  }
}

// The level: the hero's orange, and the middle of the trigger that the traps' showing
// draws over the pit (game pixels).
constexpr int kLevel = 14;
constexpr std::uint32_t kHeroOrange = 0xFFE8A33Cu;
constexpr double kTriggerX = 216, kTriggerY = 136;
// The options scene, whose cursor the menu keys move.
constexpr int kOptions = 102;
constexpr int kControlsDemo = 905;
// The text entry's demo, and the font and the gold of its greeting.
constexpr int kTextEntryDemo = 906;
constexpr int kGreetingFont = 9027;
constexpr std::uint32_t kGold = 0xFFF5D547u;

// The hero's box in game pixels.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double middle() const { return (left + right) / 2; }
};

class KeyboardLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override {
    const LayoutCase& c = GetParam();
    screen_.emplace(c.width, c.height, c.manager);
    ASSERT_TRUE(screen_->running()) << screen_->error();
    std::string why;
    std::vector<std::string> layout = {"-layout", c.layout};
    if (*c.variant) layout.insert(layout.end(), {"-variant", c.variant});
    if (*c.options) layout.insert(layout.end(), {"-option", c.options});
    ASSERT_TRUE(screen_->setLayout(layout, &why)) << why;
  }

  VirtualScreen& screen() { return *screen_; }
  std::string why() { return program.how() + ": " + program.errors(); }

  // The game at that scene, its window shown in the save's mode, what it says read from
  // its start on.
  void start(int scene, runtime::MapRef save = nullptr) {
    const LayoutCase& c = GetParam();
    if (!save) save = runtime::makeMap();
    save->set("Fullscreen", c.fullScreen);
    save->set("First_Time_Playing", false);
    program.writeSave(save);
    ASSERT_TRUE(program.start({"--scene", std::to_string(scene), "-v"}, screen().name()));
    log.emplace(program);
    const testsupport::AwaitedWindow shown = screen().awaitWindow(
        program.pid(), c.fullScreen ? "covering the screen" : "in a window",
        [&](const ScreenRect& r) {
          return c.fullScreen ? r.width == c.width && r.height == c.height : r.width < c.width && r.width >= 427;
        },
        [&] { return program.ended(); });
    ASSERT_TRUE(shown) << shown.story << "; " << why();
    window_ = shown.window;
  }

  StageView view() const { return StageView(screen_->inside(window_)); }

  // The key a player of the layout presses for the letter.
  void letter(char l, bool down) {
    if (byPlace) screen().keyAt(usPlaceOf(l), down);
    else screen().key(std::string(1, static_cast<char>(l - 'A' + 'a')), down);
  }
  // The letter's key held until `answered` holds (within the game's patience to answer),
  // then let go; what the wait found.
  testsupport::Awaited holdUntil(char l, const std::string& what, const std::function<bool()>& answered) {
    letter(l, true);
    testsupport::Awaited a =
        awaitThat(what, answered, testsupport::Patience::gameToAnswer, [&] { return program.ended(); });
    letter(l, false);
    return a;
  }
  // A hand's tap and its pause after, not a wait for the game: what the key does is
  // waited for after it.
  void tapLetter(char l) {
    letter(l, true);
    std::this_thread::sleep_for(30ms);
    letter(l, false);
    std::this_thread::sleep_for(30ms);
  }

  // Where the hero stands, from the orange of its body; none while it does not show.
  std::optional<Box> hero() const {
    const StageView v = view();
    const ScreenRect area = v.area(0, 60, StageView::kWidth, 150);
    const ScreenPicture shot = screen_->picture(area);
    std::optional<Box> box;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        if (shot.at(x, y) != kHeroOrange) continue;
        const double gx = v.gameX(area.x + x), gy = v.gameY(area.y + y);
        if (!box) box = Box{gx, gy, gx, gy};
        box->left = std::min(box->left, gx);
        box->right = std::max(box->right, gx);
        box->top = std::min(box->top, gy);
        box->bottom = std::max(box->bottom, gy);
      }
    return box;
  }
  Box awaitHero(const std::string& what) {
    std::optional<Box> seen;
    const testsupport::Awaited a = awaitThat(
        what, [&] { return (seen = hero()).has_value(); }, testsupport::Patience::gameToAnswer,
        [&] { return program.ended(); });
    EXPECT_TRUE(a) << a.story;
    return seen.value_or(Box{});
  }

  // Waits for the game's next line that says `text`.
  testsupport::SaidLine awaitSaying(const std::string& text, const std::string& what) {
    return log->await(what, [text](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  testsupport::OwnFolderGame program;
  std::optional<testsupport::GameLog> log;
  // The layout the keys are pressed for is one of another script.
  bool byPlace = GetParam().byPlace;

 private:
  std::optional<VirtualScreen> screen_;
  VirtualScreen::WindowId window_ = 0;
};

class LetterKeysInALevel : public KeyboardLayout {};

TEST_P(LetterKeysInALevel, RunJumpShowTheTrapsPlayAgainAndSkip) {
  ASSERT_NO_FATAL_FAILURE(start(kLevel));
  const Box standing = awaitHero("the hero in the level");
  ASSERT_FALSE(HasFailure());
  double x = standing.middle();
  const testsupport::Awaited right =
      holdUntil('D', "the hero's run to the right", [&] { return hero() && hero()->middle() > x + 4; });
  ASSERT_TRUE(right) << "D: " << right.story;
  std::this_thread::sleep_for(30ms);
  x = awaitHero("the hero after its run").middle();
  const testsupport::Awaited left =
      holdUntil('A', "the hero's run to the left", [&] { return hero() && hero()->middle() < x - 4; });
  ASSERT_TRUE(left) << "A: " << left.story;
  const double ground = awaitHero("the hero back on the ground").bottom;
  const testsupport::Awaited jump =
      holdUntil('W', "the hero's jump", [&] { return hero() && hero()->bottom < ground - 4; });
  ASSERT_TRUE(jump) << "W: " << jump.story;

  // The traps show when 2 is let go with Z held: the trigger over the pit is drawn.
  const std::array<int, 3> sky = screen().pixel(view().at(kTriggerX, kTriggerY));
  // Z held first, as a hand does (VirtualScreen::chord, by the key's place here).
  letter('Z', true);
  std::this_thread::sleep_for(100ms);
  screen().tap("2", 30ms, 0ms);
  const testsupport::Awaited traps = awaitThat(
      "the trigger shown over the pit", [&] { return screen().pixel(view().at(kTriggerX, kTriggerY)) != sky; },
      testsupport::Patience::gameToAnswer, [&] { return program.ended(); });
  letter('Z', false);
  ASSERT_TRUE(traps) << "Z and 2: " << traps.story;

  log->passOver();
  tapLetter('R');
  const testsupport::SaidLine again = awaitSaying("Switching to scene " + std::to_string(kLevel), "the level again");
  ASSERT_TRUE(again) << "R: " << again.story;
  // The level again, its fade over: the trigger is hidden again.
  const testsupport::Awaited anew = awaitThat(
      "the level drawn again, its trigger hidden",
      [&] { return screen().pixel(view().at(kTriggerX, kTriggerY)) == sky; }, testsupport::Patience::gameToAnswer,
      [&] { return program.ended(); });
  ASSERT_TRUE(anew) << anew.story;
  letter('Z', true);
  std::this_thread::sleep_for(100ms);
  screen().key("Return", true);
  const testsupport::SaidLine skipped = log->await("the skip to the next scene", [](const std::string& line) {
    const std::string head = "Switching to scene ";
    const std::size_t at = line.find(head);
    return at != std::string::npos && line.substr(at + head.size()) != std::to_string(kLevel);
  });
  screen().key("Return", false);
  letter('Z', false);
  EXPECT_TRUE(skipped) << "Z and Enter: " << skipped.story;
  program.stop();
}

class LetterKeysInAMenu : public KeyboardLayout {};

// The cursor starts on the options' ◀; held, D takes it onto "Reset Progress", W up
// onto the music button, S back down and A back onto ◀.
TEST_P(LetterKeysInAMenu, MoveTheMenuCursor) {
  using testsupport::CursorWord;
  ASSERT_NO_FATAL_FAILURE(start(kOptions));
  const auto cameOnto = [&](const std::function<bool(const std::string&)>& item) {
    return [item](const CursorWord& w) { return w.why == CursorWord::Why::CameOnto && item(w.item); };
  };
  const auto named = [](const std::string& name) { return [name](const std::string& item) { return item == name; }; };
  const testsupport::SaidLine first =
      awaitCursorWord(*log, "the cursor on the options' back button", cameOnto(named("Back To Hub 49")));
  ASSERT_TRUE(first) << first.story;
  struct Move {
    char key;
    const char* what;
    std::function<bool(const std::string&)> onto;
  };
  const Move moves[] = {
      {'D', "the cursor onto Reset Progress", named("Reset Progress Button")},
      {'W', "the cursor up onto the music button",
       [](const std::string& item) { return !item.empty() && item != "Reset Progress Button"; }},
      {'S', "the cursor back down onto Reset Progress", named("Reset Progress Button")},
      {'A', "the cursor back onto the back button", named("Back To Hub 49")},
  };
  for (const Move& m : moves) {
    letter(m.key, true);
    const testsupport::SaidLine said = awaitCursorWord(*log, m.what, cameOnto(m.onto));
    letter(m.key, false);
    ASSERT_TRUE(said) << m.key << ": " << said.story;
  }
  program.stop();
}

class KeysTheControlsMenuCannotTake : public KeyboardLayout {};

// In the controls demo, taken over by the user, a key the menu cannot take while it waits
// for a control's new key is told where the description goes, in the player's language;
// the next key it can take is the control's.
TEST_P(KeysTheControlsMenuCannotTake, AreToldAndTheNextKeyIsTaken) {
  const LayoutCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(start(kControlsDemo, runtime::makeMap({{"Language", "German"}})));
  // The driver's menu opens on "Set Control" and its first Down takes it on; the user's
  // key then takes the demo over, and the scene is entered again for the user.
  ASSERT_TRUE(awaitSaying("Set Controls on \"Set Control\"", "the driver's menu opening"));
  ASSERT_TRUE(awaitSaying("Set Controls on \"Set All\"", "the driver's first Down"));
  screen().tap("Tab", 30ms, 30ms);
  ASSERT_TRUE(awaitSaying("Switching to scene 905", "the scene entered again for the user"));
  ASSERT_TRUE(awaitSaying("Set Controls on \"Set Control\"", "the user's menu opening"));
  // The line under the menu, where the description goes: Space chooses "Set Control",
  // and the line asks to choose a control; Space again chooses the first, and the line
  // asks for its key. The note of a key the menu cannot take shows in place of that line,
  // longer than it in German, until a key is taken and the line asks to choose again.
  // Each is told by where the line's letters end (in game pixels), which the menu's fade
  // as it opens does not move.
  const StageView v = view();
  const ScreenRect area = v.area(30, 146, 370, 20);
  const auto lineEnd = [&] {
    const ScreenPicture shot = screen().picture(area);
    int end = -1;
    for (int y = 0; y < shot.height; ++y)
      for (int x = end + 1; x < shot.width; ++x)
        if ((shot.at(x, y) & 0xC0C0C0) == 0xC0C0C0) end = x;
    return end < 0 ? -1.0 : v.gameX(area.x + end);
  };
  double end = lineEnd();
  for (const char* what : {"the line that asks to choose a control", "the line that asks for the control's key"}) {
    screen().tap("space", 30ms, 30ms);
    const double before = end;
    const testsupport::Awaited changed = awaitThat(
        what, [&] { return std::abs((end = lineEnd()) - before) >= 6; }, testsupport::Patience::gameToAnswer);
    ASSERT_TRUE(changed) << changed.story;
  }
  const double asking = end;
  screen().keyAt(c.refused, true);
  std::this_thread::sleep_for(30ms);
  screen().keyAt(c.refused, false);
  const testsupport::Awaited shown = awaitThat(
      "the note in place of the line that asks for the key", [&] { return (end = lineEnd()) > asking + 30; },
      testsupport::Patience::gameToAnswer);
  ASSERT_TRUE(shown) << shown.story;
  const double noted = end;
  const testsupport::SaidLine told = awaitSaying("Set Controls cannot take that key", "the menu's word of the key");
  EXPECT_TRUE(told) << told.story;
  tapLetter('K');
  const testsupport::Awaited gone = awaitThat(
      "the note gone", [&] { return lineEnd() < noted - 30; }, testsupport::Patience::gameToAnswer);
  EXPECT_TRUE(gone) << gone.story;
  const testsupport::SaidLine taken = awaitSaying("Set Controls took key 75", "the next key taken");
  EXPECT_TRUE(taken) << taken.story;
  program.stop();
}

class TypedLetters : public KeyboardLayout {};

// In the text entry's demo, taken over by the user, the letters a layout types, composed
// ones among them, are drawn as they are typed and greeted with the name once it is
// confirmed; letters its font cannot draw are not taken, and the shortest name counts the
// letters that show.
TEST_P(TypedLetters, AreDrawnOrNotTaken) {
  const LayoutCase& c = GetParam();
  // Taken over as it starts, before the driver's first name and its New Game, which enters
  // the scene again: a letter composed as a scene is entered loses its accent, as the
  // window system's text input stops through the change.
  ASSERT_NO_FATAL_FAILURE(start(kTextEntryDemo));
  screen().tap("Tab", 30ms, 30ms);
  for (const std::string& key : c.typing) {
    if (key[0] == '+' || key[0] == '-') {
      screen().keyAt(key.substr(1), key[0] == '+');
      continue;
    }
    screen().keyAt(key, true);
    std::this_thread::sleep_for(30ms);
    screen().keyAt(key, false);
    std::this_thread::sleep_for(30ms);
  }
  // The greeting's name, after "Welcome back", in gold: how wide it is in game pixels,
  // before Enter (the driver's, or none) and after.
  const StageView v = view();
  const ScreenRect nameArea = v.area(126, 57, 290, 16);
  const auto nameWidth = [&] {
    const ScreenPicture shot = screen().picture(nameArea);
    int first = shot.width, last = -1;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if ((shot.at(x, y) & 0xFFFFFF) == (kGold & 0xFFFFFF)) first = std::min(first, x), last = std::max(last, x);
    return last < 0 ? 0.0 : (last - first + 1) / v.pixel;
  };
  const double before = nameWidth();
  screen().tap("Return", 30ms, 30ms);
  if (c.taken) {
    // Every letter drawn: as wide as the greeting's font draws the text typed, less the
    // blank columns of the first and the last glyph.
    const std::string fonts = std::string(SKV_GAME_DIR) + "/assets/graphics/1x/font-" + std::to_string(kGreetingFont);
    const auto font = zorbyne::graphics::fonts::BitmapFont::loadFiles(fonts + ".fnt", fonts + ".png");
    ASSERT_NE(font, nullptr) << fonts;
    const double drawn = font->getTextWidth(c.typed);
    double width = 0;
    const testsupport::Awaited greeted = awaitThat(
        "the name, every letter of it, drawn after \"Welcome back\"",
        [&] { return (width = nameWidth()) != before && width <= drawn && width >= drawn - 3; },
        testsupport::Patience::gameToAnswer, {},
        [&] {
          return "the name was " + std::to_string(width) + " game pixels wide, not " + std::to_string(drawn) +
                 " (less up to 3)";
        });
    EXPECT_TRUE(greeted) << greeted.story;
  }
  const std::string said =
      std::string(c.taken ? "Text Input took \"" : "Text Input refused as too short \"") + c.typed + "\"";
  const testsupport::SaidLine confirmed = awaitSaying(said, "the entry's word of the name typed");
  EXPECT_TRUE(confirmed) << confirmed.story;
  program.stop();
}

const LayoutCase kTyping[] = {
    {.name = "de",
     .layout = "de",
     .typing = {"AC10", "AE11", "+LFSH", "AC11", "-LFSH", "TLDE", "AC01", "+RALT", "AD03", "-RALT"},
     .typed = "ößÄâ€",
     .width = 1280,
     .height = 800,
     .manager = true,
     .fullScreen = true},
    {.name = "fr",
     .layout = "fr",
     .typing = {"AE10", "AC11", "+LFSH", "AD11", "-LFSH", "AD03", "+RALT", "AD03", "-RALT"},
     .typed = "àùë€",
     .width = 1024,
     .height = 768,
     .manager = false,
     .fullScreen = false},
    {.name = "usCompose",
     .layout = "us",
     .options = "compose:rctrl",
     .typing = {"RCTL", "AD09", "AB03", "RCTL", "AD09", "AB03", "AC01", "AC01"},
     .typed = "©©aa",
     .width = 1920,
     .height = 1080,
     .manager = false,
     .fullScreen = true},
    {.name = "ru",
     .layout = "ru",
     .byPlace = true,
     .typing = {"AC05", "AC06", "AB05", "AC03", "AD05", "AB06"},
     .typed = "привет",
     .width = 1920,
     .height = 1080,
     .manager = true,
     .fullScreen = false},
    {.name = "ua",
     .layout = "ua",
     .byPlace = true,
     .typing = {"AC02", "AD12", "AC11", "BKSL"},
     .typed = "іїєґ",
     .width = 1280,
     .height = 800,
     .manager = false,
     .fullScreen = false},
    {.name = "gr",
     .layout = "gr",
     .byPlace = true,
     .typing = {"AC01", "AB05", "AC05", "AC03"},
     .typed = "αβγδ",
     .width = 1024,
     .height = 768,
     .manager = true,
     .fullScreen = true},
    // Hebrew runs right to left: its letters are not taken, the digits are.
    {.name = "il",
     .layout = "il",
     .byPlace = true,
     .typing = {"AC01", "AC08", "AD07", "AD09", "AE01", "AE02"},
     .typed = "12",
     .taken = false,
     .width = 1280,
     .height = 800,
     .manager = true,
     .fullScreen = false},
};

// Every layout once, spread over the screens' shapes, in a window and full screen, with
// and without a window manager.
const LayoutCase kLayouts[] = {
    {.name = "us", .layout = "us", .width = 1920, .height = 1080, .manager = false, .fullScreen = true},
    {.name = "de",
     .layout = "de",
     .refused = "AC11",
     .width = 1280,
     .height = 800,
     .manager = true,
     .fullScreen = false},
    {.name = "fr",
     .layout = "fr",
     .refused = "AC11",
     .width = 1024,
     .height = 768,
     .manager = true,
     .fullScreen = true},
    {.name = "dvorak",
     .layout = "us",
     .variant = "dvorak",
     .width = 1920,
     .height = 1080,
     .manager = false,
     .fullScreen = false},
    {.name = "jp",
     .layout = "jp",
     .refused = "AD11",
     .width = 1280,
     .height = 800,
     .manager = false,
     .fullScreen = true},
    {.name = "ru", .layout = "ru", .byPlace = true, .width = 1024, .height = 768, .manager = true, .fullScreen = false},
    {.name = "ruFullScreen",
     .layout = "ru",
     .byPlace = true,
     .width = 1920,
     .height = 1080,
     .manager = true,
     .fullScreen = true},
    {.name = "ua",
     .layout = "ua",
     .byPlace = true,
     .width = 1280,
     .height = 800,
     .manager = false,
     .fullScreen = false},
    {.name = "gr", .layout = "gr", .byPlace = true, .width = 1024, .height = 768, .manager = false, .fullScreen = true},
};

const auto kName = [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); };
INSTANTIATE_TEST_SUITE_P(Layouts, LetterKeysInALevel, ::testing::ValuesIn(kLayouts), kName);
INSTANTIATE_TEST_SUITE_P(Layouts, LetterKeysInAMenu, ::testing::ValuesIn(kLayouts), kName);
INSTANTIATE_TEST_SUITE_P(Layouts, KeysTheControlsMenuCannotTake, ::testing::ValuesIn(kLayouts), kName);
INSTANTIATE_TEST_SUITE_P(Layouts, TypedLetters, ::testing::ValuesIn(kTyping), kName);

// The player switches the layout as the game runs: the next keys go by the new one.
class KeyboardLayoutChange : public KeyboardLayout {};

TEST_P(KeyboardLayoutChange, TheNextKeysGoByTheNewLayout) {
  ASSERT_NO_FATAL_FAILURE(start(kLevel));
  const Box standing = awaitHero("the hero in the level");
  ASSERT_FALSE(HasFailure());
  const testsupport::Awaited right =
      holdUntil('D', "the hero's run to the right", [&] { return hero() && hero()->middle() > standing.middle() + 4; });
  ASSERT_TRUE(right) << "D: " << right.story;
  // R plays the level again, with the hero at its start; the layout changes, and the key at
  // R's place plays it again once more.
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "US");
    if (russian) {
      std::string why;
      ASSERT_TRUE(screen().setLayout({"-layout", "ru"}, &why)) << why;
      byPlace = true;
      const testsupport::Awaited moved = holdUntil('D', "the hero's run to the right",
                                                   [&] { return hero() && hero()->middle() > standing.middle() + 4; });
      ASSERT_TRUE(moved) << "D: " << moved.story;
    }
    log->passOver();
    tapLetter('R');
    const testsupport::SaidLine again = awaitSaying("Switching to scene " + std::to_string(kLevel), "the level again");
    ASSERT_TRUE(again) << "R: " << again.story;
    const testsupport::Awaited atStart = awaitThat(
        "the hero at the level's start again",
        [&] { return hero() && std::abs(hero()->middle() - standing.middle()) < 1; },
        testsupport::Patience::gameToAnswer, [&] { return program.ended(); });
    ASSERT_TRUE(atStart) << atStart.story;
  }
  program.stop();
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardLayoutChange,
                         ::testing::Values(LayoutCase{
                             .name = "usThenRu", .layout = "us", .width = 1280, .height = 800}),
                         kName);

}  // namespace
