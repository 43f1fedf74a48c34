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
  // The layout setxkbmap gives as the game runs; none where the player switches between
  // the layouts of `layout` ("fr,ru"), with Alt+Shift or with the group locked.
  const char* then = "";
  bool altShift = false;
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
    case 'Q': return "AD01";
    case 'Y': return "AD06";
    default: return "";
  }
}

// Where the layout has the letter's key: AZERTY's A, Q, W and Z and QWERTZ's Y and Z
// are elsewhere than QWERTY's, and a layout of another script goes by the US places.
std::string placeOn(const std::string& layout, char letter) {
  if (layout == "fr") {
    switch (letter) {
      case 'A': return "AD01";
      case 'Q': return "AC01";
      case 'W': return "AB01";
      case 'Z': return "AD02";
      default: break;
    }
  }
  if (layout == "de" && (letter == 'Y' || letter == 'Z')) return letter == 'Y' ? "AB01" : "AD06";
  return usPlaceOf(letter);
}

// The layouts of a keyboard of several ("fr,ru"), in the order of their groups.
std::vector<std::string> layoutsOf(const std::string& list) {
  std::vector<std::string> out(1);
  for (const char ch : list) {
    if (ch == ',') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

// The game's word, with -v, of a key its controls took: "Key 87 pressed", "Key 87 released".
std::string keyWord(char letter, const char* what) { return "Key " + std::to_string(int{letter}) + " " + what; }

// How far right of its start the hero is taken before a run to the left: the level's
// left edge is 16 px left of the start, and a tap takes the hero some 10 px.
constexpr double kRoomToTheLeft = 60;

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

  // The key at the place pressed until the game says its controls took it, then let go
  // until the game says they took the release: a tap as long as the game takes to
  // answer, which holds no key while the hero is looked at. What the game said last.
  testsupport::SaidLine tapTaken(char l, const std::function<void(bool)>& key) {
    key(true);
    const testsupport::SaidLine pressed = awaitKeyWord(keyWord(l, "pressed"), "the game's word of the press");
    key(false);
    if (!pressed) return pressed;
    return awaitKeyWord(keyWord(l, "released"), "the game's word of the release");
  }
  // The letter's key of the layout the keys are pressed for.
  testsupport::SaidLine tapTaken(char l) {
    return tapTaken(l, [this, l](bool down) { letter(l, down); });
  }
  // The key at that place.
  testsupport::SaidLine tapTakenAt(const std::string& place, char l) {
    return tapTaken(l, [this, place](bool down) { screen().keyAt(place, down); });
  }
  testsupport::SaidLine awaitKeyWord(const std::string& word, const std::string& what) {
    return log->await(
        what + " (\"" + word + "\")", [word](const std::string& line) { return line.find(word) != std::string::npos; },
        [](const std::string& line) { return line.find("Key ") != std::string::npos; });
  }

  // D's taps, the hero looked at after each, until it stands that far right of `start`
  // (the first taps may come before the level lets it run).
  void tapRightUntil(double start, double room) {
    double x = awaitHero("the hero before D's taps").middle();
    std::string taps;
    const testsupport::Awaited there = awaitThat(
        "the hero " + std::to_string(room) + " game pixels right of its start, after D's taps",
        [&] {
          const testsupport::SaidLine taken = tapTaken('D');
          if (!taken) taps = taken.story;
          x = awaitHero("the hero after D's tap").middle();
          return x >= start + room;
        },
        testsupport::Patience::gameToAnswer, [&] { return program.ended() || HasFatalFailure(); },
        [&] { return "the hero stood at " + std::to_string(x) + (taps.empty() ? "" : "; " + taps); });
    EXPECT_TRUE(there) << "D: " << there.story;
  }
  // A's taps, the hero looked at after each, until it is seen left of the rightmost
  // place it was seen at since: nothing but A takes it left on the level's flat ground,
  // and the first tap may only stop the slide of D's last.
  testsupport::Awaited tapLeft() {
    double x = awaitHero("the hero before A's tap").middle(), rightmost = x;
    std::string taps;
    return awaitThat(
        "the hero's run to the left, after A's taps",
        [&] {
          const testsupport::SaidLine taken = tapTaken('A');
          if (!taken) taps = taken.story;
          x = awaitHero("the hero after A's tap").middle();
          rightmost = std::max(rightmost, x);
          return x < rightmost - 1;
        },
        testsupport::Patience::gameToAnswer, [&] { return program.ended() || HasFatalFailure(); },
        [&] {
          return "the hero stood at " + std::to_string(x) + ", right of it at " + std::to_string(rightmost) +
                 (taps.empty() ? "" : "; " + taps);
        });
  }
  // The hero on the level's ground: about as low as it was ever seen (its run's frames
  // reach a pixel lower than its standing one; it falls in as the level starts).
  void awaitOnTheGround(const std::string& what) {
    double bottom = 0;
    const testsupport::Awaited a = awaitThat(
        what,
        [&] {
          const std::optional<Box> h = hero();
          if (h) bottom = h->bottom;
          return h && h->bottom >= *ground_ - 1.5;
        },
        testsupport::Patience::gameToAnswer, [&] { return program.ended(); },
        [&] {
          return "its feet were at " + std::to_string(bottom) + ", the ground at " +
                 std::to_string(ground_.value_or(-1));
        });
    EXPECT_TRUE(a) << a.story;
  }
  // W held until the hero, on the ground, jumps; let go then, or kept down for the
  // caller to let go. Should the hero be seen on the ground at three looks after the game
  // took the press, the jump came between two looks, as on a loaded machine it may: W
  // is let go and pressed again.
  testsupport::Awaited jump(const std::function<void(bool)>& key, bool letGo = true) {
    awaitOnTheGround("the hero on the ground before W");
    const double ground = ground_.value_or(0);
    std::string said;
    testsupport::Awaited a = awaitThat(
        "the hero's jump",
        [&] {
          key(true);
          const testsupport::SaidLine taken = awaitKeyWord(keyWord('W', "pressed"), "the game's word of W's press");
          if (!taken) said = taken.story;
          for (int onTheGround = 0, looks = 0; taken && onTheGround < 3 && looks < 100; ++looks) {
            const std::optional<Box> h = hero();
            if (h && h->bottom < ground - 4) return true;
            if (h && h->bottom >= ground - 1.5) ++onTheGround;
          }
          key(false);
          return false;
        },
        testsupport::Patience::gameToAnswer, [&] { return program.ended(); }, [&] { return said; });
    if (letGo && a) key(false);
    return a;
  }
  testsupport::Awaited jumpAt(const std::string& place, bool letGo = true) {
    return jump([this, place](bool down) { screen().keyAt(place, down); }, letGo);
  }

  // Where the hero stands, from the orange of its body; none while it does not show.
  // Looked for near where it was last seen first: a smaller picture is a quicker look,
  // and on a loaded machine a look at the whole level is slow enough to miss a jump.
  std::optional<Box> hero() const {
    if (seen_) {
      const double whole = StageView::kWidth;
      const double from = std::max(0.0, seen_->left - kNear), to = std::min(whole, seen_->right + kNear);
      const std::optional<Box> near = heroIn(from, to - from);
      if (near && (near->left > from + 1 || from == 0) && (near->right < to - 1 || to == whole)) return seen(near);
    }
    return seen(heroIn(0, StageView::kWidth));
  }
  std::optional<Box> heroIn(double left, double width) const {
    const StageView v = view();
    const ScreenRect area = v.area(left, 60, width, 150);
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
  // The hero as seen, and the lowest it was seen: the ground.
  std::optional<Box> seen(const std::optional<Box>& box) const {
    if (box) seen_ = box;
    if (box) ground_ = std::max(ground_.value_or(box->bottom), box->bottom);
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
  // Where the hero was last seen, and the lowest: the ground.
  mutable std::optional<Box> seen_;
  mutable std::optional<double> ground_;
  // How far around where the hero was last seen it is looked for first (game pixels):
  // more than it runs between two looks.
  static constexpr double kNear = 40;

 private:
  std::optional<VirtualScreen> screen_;
  VirtualScreen::WindowId window_ = 0;
};

class LetterKeysInALevel : public KeyboardLayout {};

TEST_P(LetterKeysInALevel, RunJumpShowTheTrapsPlayAgainAndSkip) {
  ASSERT_NO_FATAL_FAILURE(start(kLevel));
  const Box standing = awaitHero("the hero in the level");
  ASSERT_FALSE(HasFailure());
  // D and A are tapped, each as long as the game takes to take it, and the hero is looked
  // at once it has come to rest: no key is held while the screen is read, which on a
  // loaded machine takes long enough for a held key to run the hero off the level.
  // D's taps first take it away from the left edge.
  tapRightUntil(standing.middle(), kRoomToTheLeft);
  ASSERT_FALSE(HasFailure());
  const testsupport::Awaited left = tapLeft();
  ASSERT_TRUE(left) << "A: " << left.story;
  const testsupport::Awaited jumped = jump([this](bool down) { letter('W', down); });
  ASSERT_TRUE(jumped) << "W: " << jumped.story;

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
  // The greeting's name, after "Welcome back", in gold inside the frame of its box: how
  // wide it is in game pixels, before Enter (the driver's, or none) and after.
  const StageView v = view();
  const ScreenRect nameArea = v.area(126, 60, 290, 16);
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
  tapRightUntil(standing.middle(), 4);
  ASSERT_FALSE(HasFailure());
  // R plays the level again, with the hero at its start; the layout changes, and the key at
  // R's place plays it again once more.
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "US");
    if (russian) {
      std::string why;
      ASSERT_TRUE(screen().setLayout({"-layout", "ru"}, &why)) << why;
      byPlace = true;
      tapRightUntil(standing.middle(), 4);
      ASSERT_FALSE(HasFailure());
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

// W held as the layout changes under it, and let go after: its release ends its press,
// whatever the layout makes of the key by then, so the new layout's W jumps again. Before,
// the release was taken for the key the new layout has there, and W stayed held (as A
// did, which ran the hero on until it died).
class KeyHeldThroughALayoutChange : public KeyboardLayout {
 protected:
  // The layouts before and after, and the group each is in.
  std::string before() const { return layoutsOf(GetParam().layout).front(); }
  std::string after() const {
    const LayoutCase& c = GetParam();
    return *c.then ? c.then : layoutsOf(c.layout).back();
  }
  // The player's switch to the layout after: setxkbmap, or the keyboard's second group.
  void change() {
    const LayoutCase& c = GetParam();
    std::string why;
    if (*c.then) ASSERT_TRUE(screen().setLayout({"-layout", c.then}, &why)) << why;
    else switchGroup(1);
  }
  void switchGroup(int group) {
    if (GetParam().altShift) {
      screen().keyAt("LALT", true);
      screen().keyAt("LFSH", true);
      screen().keyAt("LFSH", false);
      screen().keyAt("LALT", false);
    } else {
      screen().lockGroup(group);
    }
    ASSERT_EQ(screen().group(), group);
  }
  static std::string placeOf(const std::string& layout, char l) { return placeOn(layout, l); }
};

TEST_P(KeyHeldThroughALayoutChange, IsLetGoByItsRelease) {
  ASSERT_NO_FATAL_FAILURE(start(kLevel));
  const Box standing = awaitHero("the hero in the level");
  ASSERT_FALSE(HasFailure());
  // D's taps first: the hero falls in as the level starts, and jumps from the ground.
  byPlace = before() == "ru";
  tapRightUntil(standing.middle(), 4);
  ASSERT_FALSE(HasFailure());
  const std::string held = placeOf(before(), 'W');
  const testsupport::Awaited first = jumpAt(held, false);
  ASSERT_TRUE(first) << "W of " << before() << ": " << first.story;
  ASSERT_NO_FATAL_FAILURE(change());
  screen().keyAt(held, false);
  // The game takes the release as W's, and the new layout's W then as a new press.
  const testsupport::SaidLine released = awaitKeyWord(keyWord('W', "released"), "W's release after the change");
  EXPECT_TRUE(released) << released.story;
  const testsupport::Awaited again = jumpAt(placeOf(after(), 'W'));
  EXPECT_TRUE(again) << "W of " << after() << " after W of " << before() << " was let go: " << again.story;
  program.stop();
}

// Each change the players made, in a window and full screen, with and without a
// window manager.
const LayoutCase kHeldThroughChanges[] = {
    {.name = "deThenFr",
     .layout = "de",
     .width = 1920,
     .height = 1080,
     .manager = false,
     .fullScreen = true,
     .then = "fr"},
    {.name = "deThenFrInAWindow",
     .layout = "de",
     .width = 1280,
     .height = 800,
     .manager = true,
     .fullScreen = false,
     .then = "fr"},
    {.name = "frThenDe",
     .layout = "fr",
     .width = 1024,
     .height = 768,
     .manager = true,
     .fullScreen = true,
     .then = "de"},
    {.name = "frThenDeInAWindow",
     .layout = "fr",
     .width = 1920,
     .height = 1080,
     .manager = false,
     .fullScreen = false,
     .then = "de"},
    {.name = "ruThenFr",
     .layout = "ru",
     .width = 1280,
     .height = 800,
     .manager = false,
     .fullScreen = false,
     .then = "fr"},
    {.name = "ruThenFrFullScreen",
     .layout = "ru",
     .width = 1920,
     .height = 1080,
     .manager = true,
     .fullScreen = true,
     .then = "fr"},
    {.name = "usThenFr",
     .layout = "us",
     .width = 1024,
     .height = 768,
     .manager = false,
     .fullScreen = true,
     .then = "fr"},
    {.name = "frRuSwitched",
     .layout = "fr,ru",
     .options = "grp:alt_shift_toggle",
     .width = 1280,
     .height = 800,
     .manager = true,
     .fullScreen = false,
     .altShift = true},
    {.name = "ruFrLocked", .layout = "ru,fr", .width = 1920, .height = 1080, .manager = false, .fullScreen = true},
};
INSTANTIATE_TEST_SUITE_P(Layouts, KeyHeldThroughALayoutChange, ::testing::ValuesIn(kHeldThroughChanges), kName);

// A keyboard of two layouts, switched between as the game runs (Alt+Shift, or the group
// locked): the letter keys go by the layout in use, each where that layout has it. W
// jumps, and D and A are taken as D and A. SDL tells no switch of group; before, the keys
// kept the letters of the layout the game started in.
class KeysOfTheLayoutInUse : public KeyHeldThroughALayoutChange {};

TEST_P(KeysOfTheLayoutInUse, FollowTheSwitch) {
  const std::vector<std::string> layouts = layoutsOf(GetParam().layout);
  ASSERT_EQ(layouts.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(start(kLevel));
  const Box standing = awaitHero("the hero in the level");
  ASSERT_FALSE(HasFailure());
  // Taken away from the left edge first, where A's taps would run it off the level.
  byPlace = layouts[0] == "ru";
  tapRightUntil(standing.middle(), kRoomToTheLeft);
  ASSERT_FALSE(HasFailure());
  for (const int group : {0, 1, 0}) {
    const std::string& layout = layouts[static_cast<std::size_t>(group)];
    SCOPED_TRACE("group " + std::to_string(group) + ", " + layout);
    if (screen().group() != group) ASSERT_NO_FATAL_FAILURE(switchGroup(group));
    const testsupport::Awaited jumped = jumpAt(placeOf(layout, 'W'));
    ASSERT_TRUE(jumped) << "W of " << layout << ": " << jumped.story;
    log->passOver();
    for (const char l : {'D', 'A'}) {
      const testsupport::SaidLine taken = tapTakenAt(placeOf(layout, l), l);
      ASSERT_TRUE(taken) << l << " of " << layout << ": " << taken.story;
    }
  }
  program.stop();
}

const LayoutCase kTwoLayouts[] = {
    {.name = "frRuSwitched",
     .layout = "fr,ru",
     .options = "grp:alt_shift_toggle",
     .width = 1920,
     .height = 1080,
     .manager = true,
     .fullScreen = false,
     .altShift = true},
    {.name = "frRuLocked", .layout = "fr,ru", .width = 1280, .height = 800, .manager = false, .fullScreen = true},
    {.name = "ruFrSwitched",
     .layout = "ru,fr",
     .options = "grp:alt_shift_toggle",
     .width = 1024,
     .height = 768,
     .manager = false,
     .fullScreen = false,
     .altShift = true},
    {.name = "ruFrLocked", .layout = "ru,fr", .width = 1920, .height = 1080, .manager = true, .fullScreen = true},
};
INSTANTIATE_TEST_SUITE_P(Layouts, KeysOfTheLayoutInUse, ::testing::ValuesIn(kTwoLayouts), kName);

}  // namespace
