// The dialogs and messages of the pack. "Dialog Interface": the inline commands cut
// from a text, the typewriter's reveal per drawn frame, the flow of a dialog with its
// proceed control and its two outward flags, presets, the dialog's sounds; window
// images from nine pieces; "Screen Message": message ageing and slots; fonts by name.
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <set>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "scripts/pack/dialogs/DialogInterface.h"
#include "scripts/pack/dialogs/DisplayOptionsActor.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "scripts/pack/dialogs/ResizeMenuWindow.h"
#include "scripts/pack/dialogs/ScreenMessage.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using scripts::Design_671_671_FontbyName;
using scripts::Design_676_676_DialogInterface;
using scripts::Design_681_681_ResizeMenuWindow;
using Commands = std::map<std::string, std::string>;

constexpr int SPEAKER = 760;
constexpr const char* DIALOG = "scripts.Design_676_676_DialogInterface";
// Box, indicator and portrait actor types, one colour each.
constexpr int BOX = 770, MARK = 771, FACE = 772;
constexpr const char* PROCEED = "Action1";
constexpr const char* ACCELERATE = "Nav_Down";

struct Talk {
  SceneBuilder s{1000, "Talk"};
  gamekit::Placement p;
  std::unique_ptr<Game> game;
  Design_676_676_DialogInterface* d = nullptr;

  // A speaker with the dialog (no pop, one character a frame unless the values say
  // otherwise) and the given values.
  explicit Talk(Values values = {}, Values attributes = {}, bool resizer = false) {
    Values v{{"Proceed Dialog", PROCEED},
             {"Accelerate Dialog", ACCELERATE},
             {"Pop Timer", 0},
             {"Delays Between Characters", "1,Instant"}};
    v.insert(v.end(), values.begin(), values.end());
    auto& type = s.actorType(SPEAKER).size(16, 16).body("static").animations({"Idle", "Talk"});
    type.behavior(DIALOG, std::move(v), "Dialog Interface");
    if (resizer) type.behavior("scripts.Design_681_681_ResizeMenuWindow", {}, "Resize Menu Window");
    s.actorType(BOX).size(12, 9).animations({"Box", "Name"});
    s.actorType(MARK).size(6, 4).animations({"Going", "Done"});
    s.actorType(FACE).size(10, 10).animations({"Idle", "Talk"});
    for (auto& [name, value] : attributes) s.gameAttribute(name, value);
    s.sounds({731, 732});
    p = s.place(SPEAKER, 40, 40);
    game.reset();
    game = Game::build(s);
    d = &game->script<Design_676_676_DialogInterface>(*game->actor(p));
  }
  Commands commands() const {
    Commands out;
    for (const auto& [k, v] : d->_SpecialCommandsMap->entries()) out[k] = runtime::toText(v);
    return out;
  }
  std::size_t logged(const std::string& part) const {
    std::size_t n = 0;
    for (const auto& l : game->log()) n += l.find(part) != std::string::npos;
    return n;
  }
  // Frames until the window is typed, at most `limit`.
  int typeWindow(int limit = 400) {
    int frames = 0;
    while (!d->_Finished && frames < limit) {
      game->step();
      ++frames;
    }
    return frames;
  }
  void proceed() {
    game->press(PROCEED);
    game->step();
    game->release(PROCEED);
    game->step();
  }
};

// ---- the inline commands ----

struct ParseCase {
  const char* text;
  const char* shown;
  Commands commands;
  std::size_t warnings = 0;
};

TEST(DialogText, CommandsAreCutFromTheirWordsAndRecordedByWordNumber) {
  const ParseCase cases[] = {
      {"Hello <w=6,2> world", "Hello  world", {{"Wait1", "6,2"}}},
      {"Hello <w=6,2>world", "Hello world", {{"Wait1", "6,2"}}},
      {"A<br>B", "AB", {{"Break0", "Break"}}},
      {"one two <n>three", "one two three", {{"Next2", "Next"}}},
      {"<i=60>Wait here", "Wait here", {{"Interrupt0", "60"}}},
      {"x <p=Idle,Talk>y", "x y", {{"Portrait1", "Idle,Talk"}}},
      {"<s=Beep,3>Ding", "Ding", {{"Sound0", "Beep,3"}}},
      {"a <e=Wave>b", "a b", {{"Event1", "Wave"}}},
      {"<f=Big>Loud <t=2>shaky", "Loud shaky", {{"Font0", "Big"}, {"Tremble1", "2"}}},
      {"<o=1,2,3,4>wavy <o=end>still", "wavy still", {{"Oscillation0", "1,2,3,4"}, {"Oscillation1", "end"}}},
      // Several commands in one word: read right only in the order of the checks.
      {"<w=5><p=a,b>x", "x", {{"Wait0", "5"}, {"Portrait0", "a,b"}}},
      {"<p=a,b><w=5>x", "<w=5>x", {{"Wait0", "a,b"}}},
      // A second command of a kind in one word stays in the text.
      {"<w=1,1><w=2,2>x", "<w=2,2>x", {{"Wait0", "1,1"}}},
      // Other bracketed words are no commands.
      {"<x=1> <b> plain", "<x=1> <b> plain", {}},
      // A command without its ">" is shown as written, and logged.
      {"Hi <w=5 there", "Hi <w=5 there", {}, 1},
      {"Hi <br there <i=4", "Hi <br there <i=4", {}, 1},
  };
  for (const ParseCase& c : cases) {
    Talk t;
    t.d->_customBlock_DisplayDialog(c.text);
    EXPECT_EQ(t.d->_TexttoDisplay, c.shown) << c.text;
    EXPECT_EQ(t.commands(), c.commands) << c.text;
    EXPECT_EQ(t.logged("Dialog command"), c.warnings) << c.text;
    EXPECT_EQ(t.d->_CurrentWord, -1) << c.text;
    EXPECT_TRUE(t.d->_DrawText) << c.text;
  }
}

TEST(DialogText, ValuesAndClockTimesChangeTheTextItself) {
  struct Case {
    const char* text;
    Values attributes;
    const char* shown;
    Commands commands;
  };
  const Case cases[] = {
      {"Gold: <v=Gold,[Value]>", {{"Gold", 12.0}}, "Gold: 12", {}},
      {"Gold: <v=Gold,[Value]>", {}, "Gold: null", {}},
      {"<v=Items,[Value],List:1>", {{"Items", Value::list({"a", "b"})}}, "b", {}},
      {"<v=Ages,[Value],Map:Ann>", {{"Ages", Value::map({{"Ann", 7}})}}, "7", {}},
      // Inserted words move the numbers on, so later commands keep their words.
      {"Hi <v=Name,[Value]> <w=2,2>there", {{"Name", "Ann Lee"}}, "Hi Ann Lee there", {{"Wait3", "2,2"}}},
      {"<v=T,[Value]><Format=:/.>", {{"T", 61.25}}, "1:01.25", {}},
      {"Time 125.5<Format=:/.> left", {}, "Time 2:05.50 left", {}},
  };
  for (const Case& c : cases) {
    Talk t({}, c.attributes);
    t.d->_customBlock_DisplayDialog(c.text);
    EXPECT_EQ(t.d->_TexttoDisplay, c.shown) << c.text;
    EXPECT_EQ(t.commands(), c.commands) << c.text;
  }
  // A list asked for from a missing game attribute is made, empty.
  Talk t;
  t.d->_customBlock_DisplayDialog("<v=Bag,[Value],List:2>");
  EXPECT_EQ(t.d->_TexttoDisplay, "null");
  ASSERT_TRUE(t.game->gameAttribute("Bag").isArray());
}

TEST(DialogText, AFileReferenceIsLookedUpBeforeTheCommandsAreCut) {
  Talk t(Values{{"Text Database File Name", "npc.txt"}});
  const std::string file = "greeting=> Hello <w=6,2> traveller!\n";
  platform::Assets::getLibrary("default")->addFile("assets/data/npc.txt",
                                                   std::vector<std::uint8_t>(file.begin(), file.end()));
  t.d->_customBlock_DisplayDialog("FromFile:greeting");
  EXPECT_EQ(t.d->_TexttoDisplay, "Hello  traveller!");
  EXPECT_EQ(t.commands(), (Commands{{"Wait1", "6,2"}}));
}

// ---- typing ----

TEST(DialogTyping, OneCharacterPerDelayOfFramesAndTheDelayChangesAtItsWord) {
  // Three frames a character; from word 2 on one a frame, once the frame that reached
  // the word has counted its delay.
  Talk t(Values{{"Delays Between Characters", "3,Instant"}});
  t.d->_customBlock_DisplayDialog("ab cd <w=1,1>ef");
  const std::pair<int, std::size_t> reveal[] = {{1, 1},  {3, 1},  {4, 2},  {7, 3},  {10, 4}, {13, 5},
                                                {16, 6}, {18, 6}, {19, 7}, {20, 7}, {21, 8}};
  int at = 0;
  for (auto [frame, count] : reveal) {
    t.game->step(frame - at);
    at = frame;
    EXPECT_EQ(t.d->_Text.str().size(), count) << "frame " << frame;
  }
  EXPECT_EQ(t.d->_Text, "ab cd ef");
  EXPECT_EQ(t.d->_DelaysBetweenCharacters, "1,1");
}

TEST(DialogTyping, InstantTypesTheWindowInOneFrameAndTheAccelerateControlPicksTheSecondDelay) {
  Talk t(Values{{"Delays Between Characters", "5,Instant"}});
  t.d->_customBlock_DisplayDialog("Quick brown fox");
  t.game->step();
  EXPECT_EQ(t.d->_Text, "Q");
  t.game->press(ACCELERATE);
  t.game->step();
  EXPECT_TRUE(t.d->_IsAccelerated);
  EXPECT_FALSE(t.d->_Mute);
  EXPECT_EQ(t.d->_Text, "Quick brown fox");
  // The step past the last character ends the window.
  t.game->step();
  EXPECT_TRUE(t.d->_Finished);
  EXPECT_EQ(t.d->_LinesofText->size(), 1u);
}

TEST(DialogTyping, WordsThatWouldReachTheLineLimitStartTheNextLine) {
  Talk t(Values{{"Max Length", 10}, {"Single Window", false}});
  t.d->_customBlock_DisplayDialog("aaaa bbbb cccc dddd eeee ffff gggg");
  t.typeWindow();
  ASSERT_TRUE(t.d->_Finished);
  std::vector<std::string> lines;
  for (const auto& l : *t.d->_LinesofText) lines.push_back(runtime::toText(l));
  // 9 characters and a word of 4 reach the limit of 10.
  EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bbbb", "cccc dddd", "eeee ffff "}));
  // The word that did not fit begins the next window.
  t.proceed();
  t.typeWindow();
  EXPECT_EQ(runtime::toText(t.d->_LinesofText->front()), "gggg");
  EXPECT_EQ(t.d->_StartingDrawingWordCount, 6);
}

TEST(DialogTyping, ASingleWindowScrollsByItsFirstLine) {
  Talk t(Values{{"Max Length", 10}});
  t.d->_customBlock_DisplayDialog("aaaa bbbb cccc dddd eeee ffff gggg");
  t.typeWindow();
  std::vector<std::string> lines;
  for (const auto& l : *t.d->_LinesofText) lines.push_back(runtime::toText(l));
  EXPECT_EQ(lines, (std::vector<std::string>{"cccc dddd", "eeee ffff", "gggg"}));
  // The drawing starts at the first line left: two words and nine characters on.
  EXPECT_EQ(t.d->_StartingDrawingWordCount, 2);
  EXPECT_EQ(t.d->_InitialCharacterIndex, 9);
}

// ---- the flow ----

TEST(DialogFlow, TheProceedControlMovesOnOnlyWhenTheWindowIsDoneAndEndsTheDialog) {
  Talk t;
  t.d->_customBlock_DisplayDialog("Hi there");
  t.game->step(2);
  // While typing a press does nothing.
  t.proceed();
  EXPECT_FALSE(t.d->_Finished);
  EXPECT_TRUE(t.d->_DrawText);
  t.typeWindow();
  ASSERT_TRUE(t.d->_Finished);
  EXPECT_TRUE(t.d->_DialogComplete);
  EXPECT_FALSE(t.d->_Dismissed);
  t.proceed();
  EXPECT_TRUE(t.d->_DialogComplete);
  EXPECT_TRUE(t.d->_Dismissed);
  EXPECT_FALSE(t.d->_DrawText);
  EXPECT_EQ(t.d->_TexttoDisplay, "");
  EXPECT_EQ(t.d->_CurrentCharacter, -1);
  gamekit::expectNoErrors(*t.game);
}

TEST(DialogFlow, APopOutClosesAfterItsFramesAndAReplacedDialogIsOnlyDismissed) {
  Talk t(Values{{"Pop Timer", 10}, {"Pop Style", "Full"}});
  t.d->_customBlock_DisplayDialog("Hi");
  EXPECT_EQ(t.d->_UsedPopTimer, 10);
  t.game->step(9);
  EXPECT_EQ(t.d->_Text, "");  // typing waits for the pop-in
  t.game->step();
  EXPECT_EQ(t.d->_UsedPopTimer, 0);
  t.typeWindow();
  t.game->press(PROCEED);
  t.game->step();
  EXPECT_EQ(t.d->_UsedPopTimer, -9);  // the press, then the frame's count
  EXPECT_TRUE(t.d->_DrawText);
  t.game->release(PROCEED);
  t.game->step(8);
  EXPECT_FALSE(t.d->_Dismissed);
  t.game->step();
  EXPECT_TRUE(t.d->_Dismissed);
  EXPECT_TRUE(t.d->_DialogComplete);
  // A dialog replaced while it shows is dismissed, not complete.
  t.d->_customBlock_DisplayDialog("First one");
  t.game->step(12);
  t.d->_customBlock_DisplayDialog("Second");
  EXPECT_FALSE(t.d->_DialogComplete);
  EXPECT_FALSE(t.d->_Dismissed);  // the new dialog cleared both
  EXPECT_EQ(t.d->_TexttoDisplay, "Second");
}

TEST(DialogFlow, AnInterruptPausesThenGoesOnInTheSameWindowIgnoringTheControl) {
  Talk t;
  t.d->_customBlock_DisplayDialog("ab <i=5>cd");
  int frames = t.typeWindow();
  EXPECT_TRUE(t.d->_Interrupted);
  EXPECT_EQ(t.d->_InterruptTimer, 5);
  EXPECT_EQ(frames, 4);  // "a", "b", " ", then word 1 is reached
  t.proceed();           // two frames of the wait
  EXPECT_TRUE(t.d->_Finished);
  t.game->step(3);
  EXPECT_FALSE(t.d->_Interrupted);
  EXPECT_EQ(t.d->_InterruptTimer, 0);
  t.typeWindow();
  EXPECT_EQ(t.d->_Text, "ab cd");
  EXPECT_FALSE(t.d->_Dismissed);
}

TEST(DialogFlow, ANextCommandEndsTheWindowAtItsWord) {
  Talk t;
  t.d->_customBlock_DisplayDialog("one two <n>three");
  t.typeWindow();
  EXPECT_EQ(runtime::toText(t.d->_LinesofText->front()), "one two ");
  EXPECT_FALSE(t.d->_DialogComplete);
  t.proceed();
  t.typeWindow();
  EXPECT_TRUE(t.d->_DialogComplete);
  EXPECT_EQ(t.d->_Text, "three");
}

// The entry of a channel's sound goes once the sound has ended, so that closing the
// dialog later does not stop another sound on that channel.
TEST(DialogFlow, ADialogSoundThatHasEndedLeavesItsChannelAlone) {
  using scripts::Script;
  struct Case {
    const char* what;
    bool playsOut;   // the sound plays to its end, else another script stops it
    int quietSteps;  // steps before another sound takes the channel
  };
  const Case cases[] = {{"played to its end", true, 1},
                        {"stopped, then the channel is quiet for a step", false, 1},
                        {"stopped and at once replaced", false, 0}};
  for (const Case& c : cases) {
    Talk t(Values{{"Sound Channel", "1"}});
    t.d->_SoundtoPlay = Script::getSoundByName("Sound 731");
    ASSERT_TRUE(t.d->_SoundtoPlay);
    t.d->_customBlock_DisplayDialog("A long dialog that is still open when its sound is over");
    EXPECT_TRUE(t.d->_SoundsMap->exists("1")) << c.what;
    if (c.playsOut) {
      t.game->run(static_cast<std::int32_t>(Script::getSoundLength(t.d->_SoundtoPlay)) + 50);
    } else {
      t.game->step(3);
      Script::stopSoundOnChannel(1);
    }
    t.game->step(c.quietSteps);
    Script::playSoundOnChannel(Script::getSoundByName("Sound 732"), 1);
    t.game->step();
    EXPECT_FALSE(t.d->_SoundsMap->exists("1")) << c.what;
    t.d->_customEvent_StopDialog();
    EXPECT_TRUE(t.d->_Dismissed) << c.what;
    EXPECT_GT(Script::getSoundLengthForChannel(1), 0) << c.what << ": the other sound plays on";
  }
}

// ---- painting ----

// Whether a pixel of the box's colour or of a font's colour lies in the rectangle.
bool holds(const scripts::Picture& p, int x0, int y0, int x1, int y1, std::uint32_t argb) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (p->getPixel32(x, y) == argb) return true;
  return false;
}

TEST(DialogDrawing, TheBoxTheTextInItsFontAndTheNameArePaintedIntoTheDialogImage) {
  // Timer Font is white, Part 2 Font gold; the box red from (0, 0).
  Talk t(Values{{"Draw Mode", "Screen"},
                {"Dialog Canvas Size", "120,40"},
                {"Background Type", "Box Fixed"},
                {"Background Color", Value::typed("color", 0xFF0000)},
                {"Background Position", "0,0"},
                {"Dialog Font", Value::typed("font", 545)},
                {"Name Font", Value::typed("font", 1117)},
                {"Character Name", "Ann"},
                {"Name X and Y Positions", "0,60,0,2,0"},
                {"Text X and Y Positions", "0,4,0,20,0"},
                {"Delays Between Characters", "Instant,Instant"}});
  t.d->_customBlock_DisplayDialog("Hello");
  t.game->step(12);  // typed at once; the slide-in of 0.2 a frame is over after five frames
  const auto image = t.d->_DialogTextImage.picture();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 120);
  EXPECT_EQ(image->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(image->getPixel32(119, 39), 0xFFFF0000u);
  EXPECT_TRUE(holds(image, 4, 20, 60, 36, 0xFFFFFFFFu)) << "the text in white at the text origin";
  EXPECT_FALSE(holds(image, 4, 0, 60, 18, 0xFFFFFFFFu)) << "nothing white above it";
  EXPECT_TRUE(holds(image, 60, 2, 119, 18, 0xFFF5D547u)) << "the name in gold";
  EXPECT_GT(t.d->_LongestLineWidth, 0);
}

// Whether the picture holds `source` with its top-left at (x0, y0): its opaque pixels as
// they are, its clear ones clear.
bool holdsImage(const scripts::Picture& p, int x0, int y0, const scripts::Picture& source) {
  for (int y = 0; y < source->height(); ++y)
    for (int x = 0; x < source->width(); ++x) {
      const std::uint32_t want = source->getPixel32(x, y), got = p->getPixel32(x0 + x, y0 + y);
      if ((want >> 24) == 0xFF ? got != want : (want >> 24) == 0 && (got >> 24) != 0) return false;
    }
  return true;
}

// The colour of an actor's current frame (the kit's frames are one colour each).
std::uint32_t frameColour(const scripts::ActorRef& a) {
  const auto frame = zorbyne::behavior::ScriptImages::getImageForActor(a.get());
  return frame ? frame->getPixel32(0, 0) : 0u;
}

// A speaker whose dialog paints into a 120 x 60 image, the text at (4, 40) in white.
Values canvas(Values more) {
  Values v{{"Draw Mode", "Screen"},
           {"Dialog Canvas Size", "120,60"},
           {"Background Type", "No Background"},
           {"Name Background Type", "No Background"},
           {"Dialog Font", Value::typed("font", 545)},
           {"Text X and Y Positions", "0,4,0,40,0"},
           {"Delays Between Characters", "Instant,Instant"}};
  v.insert(v.end(), more.begin(), more.end());
  return v;
}
struct Box {
  const char* type;
  Values values;
  int w, h;  // the painted box at (10, 5); 0 for the data image's own size
};

TEST(DialogDrawing, BoxTypesPaintTheActorFrameOrDataImageAtTheBoxPosition) {
  const Box cases[] = {
      {"Actor", {}, 12, 9},
      {"Actor Resize", {{"Box Dimensions", "30,20"}}, 30, 20},
      {"Image", {{"Dialog Box Image", "masks/glow.png"}}, 0, 0},
  };
  for (const Box& c : cases) {
    Values v = canvas({{"Background Type", c.type},
                       {"Background Actor Type", Value::typed("actortype", BOX)},
                       {"Dialog Box Image", "Box"},
                       {"Background Position", "10,5"}});
    v.insert(v.end(), c.values.begin(), c.values.end());
    Talk t(v, {}, true);
    t.d->_customBlock_DisplayDialog("Hi");
    t.game->step(12);
    const auto image = t.d->_DialogTextImage.picture();
    ASSERT_NE(image, nullptr) << c.type;
    const auto glow = scripts::pack::dataImage("masks/glow.png", "test");
    ASSERT_NE(glow, nullptr);
    if (c.w == 0) {
      // The file image at its own size from (10, 5), not a pixel aside.
      EXPECT_TRUE(holdsImage(image, 10, 5, glow)) << c.type;
      EXPECT_FALSE(holdsImage(image, 11, 5, glow)) << c.type;
      continue;
    }
    const std::uint32_t colour = frameColour(t.d->_DialogBox);
    ASSERT_NE(colour, 0u) << c.type;
    EXPECT_EQ(image->getPixel32(10, 5), colour) << c.type;
    EXPECT_EQ(image->getPixel32(10 + c.w - 1, 5 + c.h - 1), colour) << c.type;
    EXPECT_NE(image->getPixel32(10 + c.w, 5), colour) << c.type;
    EXPECT_NE(image->getPixel32(10, 5 + c.h), colour) << c.type;
    EXPECT_NE(image->getPixel32(9, 4), colour) << c.type;
  }
}

TEST(DialogDrawing, NameBoxTypesPaintAtTheNameLessItsMarginsAtTheirSizes) {
  // Name "Ann" at (60, 10) with margins of 2: the box's corner at (58, 8).
  struct Case {
    const char* type;
    int w, h;  // -1: the name's width and the font's height plus the margins; 0: the file's size
  };
  const Case cases[] = {{"Actor", 12, 9}, {"Actor Resize", 40, 20}, {"Actor Variable", -1, -1}, {"Image", 0, 0}};
  for (const Case& c : cases) {
    Talk t(canvas({{"Name Background Type", c.type},
                   {"Background Actor Type", Value::typed("actortype", BOX)},
                   {"Name Box Image", std::string(c.type) == "Image" ? "masks/glow.png" : "Name"},
                   {"Name Box Dimensions", "40,20"},
                   {"Name Background Margin", "2,2,2,2"},
                   {"Name Font", Value::typed("font", 1117)},
                   {"Character Name", "Ann"},
                   {"Name X and Y Positions", "0,60,0,10,0"}}),
           {}, true);
    t.d->_customBlock_DisplayDialog("Hi");
    t.game->step(12);
    const auto image = t.d->_DialogTextImage.picture();
    ASSERT_NE(image, nullptr) << c.type;
    const auto glow = scripts::pack::dataImage("masks/glow.png", "test");
    ASSERT_NE(glow, nullptr);
    if (c.w == 0) {
      // The name is drawn over the file's middle; the rest is the file from (58, 8).
      const auto lower = zorbyne::behavior::ScriptImages::getSubImage(glow, 0, 20, 32, 12);
      EXPECT_TRUE(holdsImage(image, 58, 28, lower)) << c.type;
      EXPECT_FALSE(holdsImage(image, 58, 29, lower)) << c.type;
      continue;
    }
    int w = c.w, h = c.h;
    if (w < 0) {
      const auto font = t.d->_NameFont;
      w = static_cast<int>(*font->getTextWidth("Ann") / zorbyne::EngineStatics::SCALE + 4);
      h = static_cast<int>(*font->getHeight() / zorbyne::EngineStatics::SCALE + 4);
      ASSERT_GT(w, 4);
    }
    const std::uint32_t colour = frameColour(t.d->_NameBackgroundActor);
    ASSERT_NE(colour, 0u) << c.type;
    EXPECT_EQ(image->getPixel32(58, 8), colour) << c.type;
    EXPECT_EQ(image->getPixel32(58 + w - 1, 8 + h - 1), colour) << c.type;
    EXPECT_NE(image->getPixel32(58 + w, 8 + h - 1), colour) << c.type;
    EXPECT_NE(image->getPixel32(58 + w - 1, 8 + h), colour) << c.type;
    EXPECT_NE(image->getPixel32(57, 8), colour) << c.type;
    EXPECT_TRUE(holds(image, 60, 10, 100, 30, 0xFFF5D547u)) << c.type << ": the name after its box";
  }
}

TEST(DialogDrawing, TheIndicatorAndThePortraitArePaintedOnTheCanvasOrFromTheText) {
  struct Case {
    const char* indicator;
    const char* portrait;
    int ix, iy, px, py;  // -1 for iy: below the last line by the line space plus 5
  };
  // Canvas 120 x 60, text origin (4, 40).
  const Case cases[] = {
      {"0.5,10,1,-8", "1,-12,0,2", 70, 52, 108, 2},
      {"0,10,0,5,Dialog", "0,20,0,-30,Dialog", 14, -1, 24, 10},
  };
  for (const Case& c : cases) {
    Talk t(canvas({{"Create Next Dialog Indicator", true},
                   {"Next Dialog Indicator", Value::typed("actortype", MARK)},
                   {"Indicator Animation", "Going,Done"},
                   {"Indicator X and Y Positions", c.indicator},
                   {"Use Portrait", true},
                   {"Portrait Type", Value::typed("actortype", FACE)},
                   {"Portrait X and Y Positions", c.portrait}}));
    t.d->_customBlock_DisplayDialog("Hi");
    t.game->step(12);
    const auto image = t.d->_DialogTextImage.picture();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(t.d->_Indicator) << c.indicator;
    EXPECT_EQ(t.d->_Indicator->getAnimation(), "Done") << "a one-window dialog is complete";
    const std::uint32_t mark = frameColour(t.d->_Indicator), face = frameColour(t.d->_PortraitActor);
    ASSERT_NE(mark, face);
    const int iy = c.iy >= 0 ? c.iy : static_cast<int>(40 + t.d->_LineSpace + 5);
    EXPECT_EQ(image->getPixel32(c.ix, iy), mark) << c.indicator;
    EXPECT_EQ(image->getPixel32(c.ix + 5, iy + 3), mark) << c.indicator;
    EXPECT_NE(image->getPixel32(c.ix + 6, iy + 3), mark) << c.indicator;
    EXPECT_NE(image->getPixel32(c.ix - 1, iy), mark) << c.indicator;
    EXPECT_EQ(image->getPixel32(c.px, c.py), face) << c.portrait;
    EXPECT_EQ(image->getPixel32(c.px + 9, c.py + 9), face) << c.portrait;
    EXPECT_NE(image->getPixel32(c.px + 10, c.py + 9), face) << c.portrait;
    EXPECT_NE(image->getPixel32(c.px, c.py - 1), face) << c.portrait;
  }
}

TEST(DialogDrawing, InActorModeTheImageFollowsTheActorByTheDialogPosition) {
  Talk t(canvas(
      {{"Draw Mode", "Actor"}, {"Dialog Position", "0,5,0,-20,0,0"}, {"Dialog Canvas Origin Point", "0,0,0,0"}}));
  t.d->_customBlock_DisplayDialog("Hi");
  t.game->step(3);
  const auto instance = t.d->_DialogTextInstance;
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->x, 45);  // the speaker at (40, 40)
  EXPECT_EQ(instance->y, 20);
  auto speaker = t.game->actor(t.p);
  speaker->setX(70);
  speaker->setY(50);
  t.game->step(3);
  EXPECT_EQ(instance->x, 75);
  EXPECT_EQ(instance->y, 30);
}

// The wave of "<o=10,deg,10,deg>" turns a quarter a frame: after k frames the character
// is drawn sin(k quarter turns) x 10 right and cos(k quarter turns) x 10 down of its place,
// the sum truncated.
TEST(DialogDrawing, AWavingCharacterIsDrawnAtItsSineAndCosineOffsets) {
  const auto topLeft = [](const scripts::Picture& p) {
    int top = -1, left = 1 << 20;
    for (int y = 0; y < p->height(); ++y)
      for (int x = 0; x < p->width(); ++x)
        if (p->getPixel32(x, y) == 0xFFFFFFFFu) {
          if (top < 0) top = y;
          left = std::min(left, x);
        }
    return std::pair{left, top};
  };
  const Values place{{"Text Character Offsets", "0,0,1"}, {"Text X and Y Positions", "0,20,0,20,0"}};
  Talk still(canvas(place));
  still.d->_customBlock_DisplayDialog("I");
  still.game->step(3);
  const auto [left0, top0] = topLeft(still.d->_DialogTextImage.picture());
  ASSERT_GE(top0, 0);
  still.game.reset();
  constexpr double DEGREE = 0.01745329251994278;
  Talk t(canvas(place));
  t.d->_customBlock_DisplayDialog("<o=10,0.01745329251994278,10,0.01745329251994278>I");
  t.game->step(1);
  std::set<int> phases;
  for (int n = 0; n < 8; ++n) {
    t.game->step();
    ASSERT_TRUE(t.d->_CharacterProperties->exists("0"));
    const auto props = scripts::pack::mapOf(t.d->_CharacterProperties->get("0"));
    const double k = runtime::toNumber(props->get("OscillationProgress")) - 1;  // the phase drawn
    const double turn = std::numbers::pi * 0.5 * k / DEGREE * DEGREE;
    const int dx = static_cast<int>(20 + std::sin(turn) * 10) - 20;
    const int dy = static_cast<int>(20 + std::cos(turn) * 10) - 20;
    const auto [left, top] = topLeft(t.d->_DialogTextImage.picture());
    EXPECT_EQ(left - left0, dx) << "phase " << k;
    EXPECT_EQ(top - top0, dy) << "phase " << k;
    phases.insert(static_cast<int>(k) % 4);
  }
  EXPECT_EQ(phases.size(), 4u);
}

// ---- presets ----

TEST(DialogPresets, APresetWritesItsKeysWithTheirConversions) {
  Talk t(Values{{"Dialog Presets",
                 Value::map({{"Ann",
                              "Finish Drawing Sound=>No Sound|Background Color=>255,128,0|Text Character "
                              "Offsets=>1,2,0.5|Delays Between Characters=>9,9|Delay Between Characters=>4,Instant|"
                              "Pop Timer=>0|Single Window=>true|Max Length=>20|Name Font=>Timer Font|"},
                             {"Red", "Background Color=>255|Use Controls"}})}});
  auto* d = t.d;
  d->_FinishDrawingSound = scripts::Script::getSoundByName("Sound 731");
  d->_NextWindowSound = scripts::Script::getSoundByName("Sound 732");
  d->_customBlock_DialogPreset("Ann");
  EXPECT_EQ(d->_FinishDrawingSound, nullptr);
  EXPECT_NE(d->_NextWindowSound, nullptr);
  EXPECT_EQ(d->_BackgroundColor, 0xFF8000);
  EXPECT_EQ(d->_TextCharacterOffsets, "1,2,0.5");
  EXPECT_TRUE(d->_BehaviorSplitValues->exists("1,2,0.5"));
  EXPECT_EQ(d->_DelaysBetweenCharacters, "4,Instant");
  EXPECT_EQ(d->_PopTimer, 0);
  EXPECT_EQ(d->_MaxLength, 20);
  ASSERT_NE(d->_NameFont, nullptr);
  EXPECT_EQ(d->_NameFont->name, "Timer Font");
  // The stored preset is unchanged: applying it again gives the same fields.
  d->_customBlock_DialogPreset("Ann");
  EXPECT_EQ(d->_BackgroundColor, 0xFF8000);
  d->_customBlock_DialogPreset("Red");
  EXPECT_EQ(d->_BackgroundColor, 0xFF0000);
  EXPECT_FALSE(d->_UseControls);  // a key without a value reads as false
  d->_customBlock_DialogPreset("Bob");
  EXPECT_EQ(t.logged("Invalid Dialog Preset Key: \"Bob\" for actor "), 1u);
}

// ---- window images from nine pieces ----

// A 3 x 3 window image of `piece`-pixel cells, each cell its own colour.
std::uint32_t cellColour(int n) { return 0xFF000000u | static_cast<std::uint32_t>((n + 1) * 25) << 16 | (n * 9); }
scripts::Picture nineCells(int piece) {
  auto image = std::make_shared<platform::bitmap::BitmapData>(3 * piece, 3 * piece, true, 0);
  for (int y = 0; y < 3 * piece; ++y)
    for (int x = 0; x < 3 * piece; ++x) image->setPixel32(x, y, cellColour(x / piece + 3 * (y / piece)));
  return image;
}

TEST(ResizeMenuWindow, CornersStayEdgesStretchByRoundedUpHundredthsAndFarPiecesCoverTheOvershoot) {
  struct Probe {
    int x, y, cell;
  };
  struct Case {
    const char* what;
    double width, height;
    int shownWidth, shownHeight;
    std::vector<Probe> probes;
  };
  // Pieces of 16: the top edge of a 101-wide window grows by ceil(431.25) / 100 to
  // 69 pixels (16 to 84); the right corners start at 85; a 40-high window halves
  // the side pieces to 8 pixels, so the bottom row starts at 24.
  const Case cases[] = {
      {"101 x 40",
       101,
       40,
       101,
       40,
       {{0, 0, 0},
        {16, 0, 1},
        {84, 0, 1},
        {85, 0, 2},
        {100, 0, 2},
        {0, 16, 3},
        {0, 23, 3},
        {0, 24, 6},
        {16, 16, 4},
        {84, 23, 4},
        {85, 16, 5},
        {16, 24, 7},
        {100, 39, 8}}},
      {"two pieces wide and high: no edges", 32, 32, 32, 32, {{15, 0, 0}, {16, 0, 2}, {0, 16, 6}, {16, 16, 8}}},
      {"narrower than two pieces: the right corners cover the left ones",
       24,
       40,
       24,
       40,
       {{7, 0, 0}, {8, 0, 2}, {23, 0, 2}}},
      {"a fractional size: cut for the image, whole for the stretch", 100.5, 40.5, 100, 40, {{83, 0, 1}, {84, 0, 2}}},
  };
  Talk t;
  const scripts::Picture source = nineCells(16);
  for (const Case& c : cases) {
    Design_681_681_ResizeMenuWindow r(0, nullptr, nullptr);
    const auto made = r._customBlock_ResizeImage(source, c.width, c.height).picture();
    ASSERT_NE(made, nullptr) << c.what;
    EXPECT_EQ(made->width(), c.shownWidth) << c.what;
    EXPECT_EQ(made->height(), c.shownHeight) << c.what;
    for (const Probe& p : c.probes)
      EXPECT_EQ(made->getPixel32(p.x, p.y), cellColour(p.cell)) << c.what << " at " << p.x << "," << p.y;
    EXPECT_EQ(r._PieceWidth, 16);
    EXPECT_TRUE(r._ImagePieces->empty());
    EXPECT_EQ(r._ReturnImage.picture(), made);
  }
}

TEST(ResizeMenuWindow, PieceSizesRoundToTheNearestPixelAndTheBlockAnswersByName) {
  Talk t({}, {}, true);
  Design_681_681_ResizeMenuWindow r(0, nullptr, nullptr);
  // 50 / 3 = 16.67 rounds to 17; 49 / 3 = 16.33 to 16.
  r._customBlock_ResizeImage(std::make_shared<platform::bitmap::BitmapData>(50, 49, true, 0), 60, 60);
  EXPECT_EQ(r._PieceWidth, 17);
  EXPECT_EQ(r._PieceHeight, 16);
  // No source: a transparent window of the size; no size: none.
  const auto empty = r._customBlock_ResizeImage(nullptr, 20, 10).picture();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getPixel32(5, 5), 0u);
  EXPECT_EQ(r._customBlock_ResizeImage(nineCells(4), 0, 10).picture(), nullptr);
  // Another behaviour sends the block to the actor that carries it.
  const runtime::Dynamic made =
      scripts::pack::sayBlock(*t.game->actor(t.p), "Resize Menu Window", "ResizeImage",
                              runtime::makeArray({scripts::Image(nineCells(4)).toDynamic(), 30.0, 20.0}));
  const auto picture = scripts::Image::fromDynamic(made).picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 30);
  EXPECT_EQ(picture->getPixel32(29, 19), cellColour(8));
  gamekit::expectNoErrors(*t.game);
}

// ---- screen messages ----

struct Messages {
  SceneBuilder s{1000, "Messages"};
  std::unique_ptr<Game> game;
  scripts::Design_667_667_ScreenMessage* m = nullptr;

  // Boxes of 20 x 10, two slots 12 pixels apart unless the values say otherwise.
  explicit Messages(Values values = {}) {
    Values v{{"Background Type", "Box Fixed"},
             {"Box Dimensions", "20,10"},
             {"Font to Use", Value::typed("font", 545)},
             {"Message Positions", Value::list({"0,10,0,4,0", "0,10,0,16,0"})},
             {"New Message Style", "End"}};
    v.insert(v.end(), values.begin(), values.end());
    // A static actor: one that falls out of the scene stops updating.
    s.actorType(SPEAKER).size(16, 16).body("static").behavior("scripts.Design_667_667_ScreenMessage", std::move(v),
                                                              "Screen Message");
    s.actorType(SPEAKER).behavior("scripts.Design_681_681_ResizeMenuWindow", {}, "Resize Menu Window");
    s.actorType(BOX).size(12, 9).animations({"Box"});
    const auto p = s.place(SPEAKER, 40, 40);
    game.reset();
    game = Game::build(s);
    m = &game->script<scripts::Design_667_667_ScreenMessage>(*game->actor(p));
  }
  // The first step after a message joined: it ages, or leaves at a duration of 0.
  void toFirstUpdate() {
    const std::size_t queued = m->_MessageTicks->size();
    for (int n = 0; n < 100; ++n) {
      game->step();
      if (m->_MessageTicks->size() != queued || runtime::toNumber(m->_MessageTicks->at(0)) > 0) return;
    }
  }
  scripts::pack::Instance instance(std::size_t i) const {
    return std::dynamic_pointer_cast<zorbyne::graphics::BitmapWrapper>(m->_MessageInstances->at(i).getObjectRef());
  }
  // Each queued message's place: y, or -1 while it waits hidden.
  std::vector<double> places() const {
    std::vector<double> out;
    for (std::size_t i = 0; i < m->_MessageInstances->size(); ++i)
      out.push_back(scripts::pack::alphaOf(instance(i)) == 0 ? -1 : instance(i)->y);
    return out;
  }
};

TEST(ScreenMessage, ActorAndImageBoxesAreTheFrameOrTheFileAtTheirSizesWithTheTextAtTheMargins) {
  struct Case {
    const char* type;
    const char* image;
    int w, h;
  };
  const Case cases[] = {{"Actor", "Box", 12, 9}, {"Actor Resize", "Box", 20, 10}, {"Image", "masks/glow.png", 32, 32}};
  for (const Case& c : cases) {
    Messages t(Values{{"Background Type", c.type},
                      {"Background Actor Type", Value::typed("actortype", BOX)},
                      {"Background Box Image", c.image}});
    t.m->_customBlock_ScreenMessage("Hi");
    const auto image = t.m->_MessageImage.picture();
    ASSERT_NE(image, nullptr) << c.type;
    const auto glow = scripts::pack::dataImage("masks/glow.png", "test");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(image->width(), c.w) << c.type;
    EXPECT_EQ(image->height(), c.h) << c.type;
    EXPECT_TRUE(holds(image, 3, 3, c.w, c.h, 0xFFFFFFFFu)) << c.type << ": the text from (3, 3)";
    EXPECT_FALSE(holds(image, 0, 0, c.w, 3, 0xFFFFFFFFu)) << c.type;
    if (std::string(c.type) == "Image") {
      const auto lower = zorbyne::behavior::ScriptImages::getSubImage(glow, 0, 20, 32, 12);
      EXPECT_TRUE(holdsImage(image, 0, 20, lower)) << c.type << ": the file below the text";
    } else {
      const std::uint32_t colour = frameColour(t.m->_BackgroundBox);
      EXPECT_EQ(image->getPixel32(c.w - 1, 0), colour) << c.type;
      EXPECT_EQ(image->getPixel32(0, c.h - 1), colour) << c.type;
      // Each message paints on its own copy: the frame itself stays one colour.
      const auto frame = zorbyne::behavior::ScriptImages::getImageForActor(t.m->_BackgroundBox.get());
      EXPECT_FALSE(holds(frame, 0, 0, frame->width(), frame->height(), 0xFFFFFFFFu)) << c.type;
    }
  }
}

TEST(ScreenMessage, AMessageLeavesWhenItsTicksOfAHundredthReachTheDuration) {
  // 300 additions of 0.01 stay just below 3.
  for (auto [duration, leavesOn] : {std::pair{1.0, 100}, {2.0, 200}, {3.0, 301}, {0.0, 1}}) {
    Messages t(Values{{"Display Duration", duration}});
    t.m->_customBlock_ScreenMessage("Hi");
    t.toFirstUpdate();
    if (leavesOn > 1) {
      t.game->step(leavesOn - 2);
      EXPECT_EQ(t.m->_MessageTicks->size(), 1u) << duration;
      t.game->step();
    }
    EXPECT_EQ(t.m->_MessageTicks->size(), 0u) << duration;
  }
}

TEST(ScreenMessage, ExcessMessagesWaitHiddenOrTheOldestAreRemoved) {
  {
    Messages waiting;
    for (const char* text : {"A", "B", "C"}) waiting.m->_customBlock_ScreenMessage(text);
    waiting.toFirstUpdate();
    EXPECT_EQ(waiting.places(), (std::vector<double>{4, 16, -1}));
    // C does not age while it waits; when A leaves B moves up and C shows.
    waiting.game->step(299);
    EXPECT_EQ(runtime::toNumber(waiting.m->_MessageTicks->at(2)), 0);
    waiting.game->step();
    EXPECT_EQ(waiting.places(), (std::vector<double>{4, 16}));
    EXPECT_EQ(runtime::toNumber(waiting.m->_MessageTicks->at(1)), 0);
  }
  {
    Messages removed(Values{{"Excess Message Style", "Remove"}});
    for (const char* text : {"A", "B", "C"}) removed.m->_customBlock_ScreenMessage(text);
    EXPECT_EQ(removed.m->_MessageInstances->size(), 2u);
  }
  Messages front(Values{{"Excess Message Style", "Remove"}, {"New Message Style", ""}});
  for (const char* text : {"A", "B"}) front.m->_customBlock_ScreenMessage(text);
  const auto b = front.m->_MessageImages->at(0);
  front.m->_customBlock_ScreenMessage("C");
  ASSERT_EQ(front.m->_MessageImages->size(), 2u);
  EXPECT_TRUE(runtime::equals(front.m->_MessageImages->at(1), b));  // C first, B second, A gone
  gamekit::expectNoErrors(*front.game);
}

TEST(ScreenMessage, PositionsFollowTheScreenAndTheAnchorAndDisabledOrStoppedMessagesGo) {
  Messages t(Values{{"Message Positions", Value::list({"0.5,0,0,4,0.5"})}, {"Background Type", "Box Fixed"}});
  t.m->_customBlock_ScreenMessage("Centre");
  t.game->step();
  EXPECT_EQ(t.m->_XPosition, scripts::Script::getScreenWidth() * 0.5 - 10);
  EXPECT_EQ(t.m->_YPosition, 4);
  t.m->_customEvent_DisableMessages();
  t.m->_customBlock_ScreenMessage("Dropped");
  EXPECT_EQ(t.m->_MessageTicks->size(), 1u);
  t.m->_customEvent_StopDisplay();
  EXPECT_TRUE(t.m->_MessageTicks->empty());
  EXPECT_TRUE(t.m->_MessageInstances->empty());
}

// ---- the option window ----

struct Choice {
  SceneBuilder s{1000, "Choice"};
  std::unique_ptr<Game> game;
  scripts::Design_658_658_DisplayOptionsActor* o = nullptr;

  // "Ask": Yes (events 0 and 2) and No (events 1 and 2), cancel index 1, opened at start.
  explicit Choice(Values values = {}) {
    Values v{
        {"Options Font", Value::typed("font", 545)},
        {"Highlight Font", Value::typed("font", 1116)},
        {"Next Option Key", "P1right"},
        {"Previous Option Key", "P1left"},
        {"Select Option Key", "Action1"},
        {"Cancel Option Key", "Action2"},
        {"Create Cursor", false},
        {"Options Map", Value::map({{"Ask", "0,1,Window2,0,8,0,108,64,64|Yes,0,8,0,108,0,0-2/No,0,8,0,119,0,1-2"}})},
        {"Option Events List",
         Value::list({"0,Set Value,Global,Answer,5", "0.2,Sound,Sound 731,-", "0,Trigger,Scene,Chosen"})},
        {"Active Option Key", "Ask"}};
    v.insert(v.end(), values.begin(), values.end());
    s.actorType(SPEAKER).size(16, 16).body("static").behavior("scripts.Design_658_658_DisplayOptionsActor",
                                                              std::move(v), "Display Options Actor");
    s.actorType(SPEAKER).behavior("scripts.Design_681_681_ResizeMenuWindow", {}, "Resize Menu Window");
    s.actorType(BOX).size(21, 12).animations({"Window2"});
    s.actorType(MARK).size(5, 5).animations({"Point"});
    s.sounds({731});
    const auto p = s.place(SPEAKER, 40, 40);
    game.reset();
    game = Game::build(s);
    o = &game->script<scripts::Design_658_658_DisplayOptionsActor>(*game->actor(p));
  }
};

TEST(OptionWindow, TheSetOpensAtItsStartOptionAndItsBackgroundFitsOrIsFixed) {
  Choice fixed(Values{{"Background Mode", "Box Fixed"}});
  fixed.game->step(3);
  EXPECT_TRUE(fixed.o->_Activated);
  EXPECT_TRUE(fixed.o->_Draw);
  EXPECT_EQ(fixed.o->_CurrentOption, 0);
  EXPECT_EQ(fixed.o->_CancelIndex, 1);
  ASSERT_TRUE(fixed.o->_BackgroundImage);
  EXPECT_EQ(fixed.o->_BackgroundImage.picture()->width(), 64);
  // Opened again: placed at the set's window position (each drawing leaves the last
  // option's place in the two fields).
  fixed.o->_customBlock_CallActorOptionSet("Ask");
  EXPECT_EQ(fixed.o->_UsedXPosition, 8);
  EXPECT_EQ(fixed.o->_UsedYPosition, 108);
  fixed.game.reset();
  // Fitted: 3 pixels around the texts, from the top of "Yes" to the bottom of "No".
  Choice fitted;
  fitted.game->step(3);
  const double fh = *fitted.o->_OptionsFont->getHeight() / zorbyne::EngineStatics::SCALE;
  EXPECT_EQ(fitted.o->_BackgroundMinX, 5);
  EXPECT_EQ(fitted.o->_BackgroundMinY, 105);
  EXPECT_EQ(fitted.o->_BackgroundMaxY, 119 + fh + 3);
  fitted.o->_customBlock_CallActorOptionSet("Nope");
  std::size_t traced = 0;
  for (const auto& l : fitted.game->log()) traced += l.find("Invalid Option Set Key: \"Nope\" for actor ") == 0;
  EXPECT_EQ(traced, 1u);
}

TEST(OptionWindow, TheCursorWrapsAndTheCancelControlGoesToThenChoosesItsOption) {
  Choice t;
  t.game->step(3);
  t.game->tap("P1left", {.after = 1});
  EXPECT_EQ(t.o->_CurrentOption, 1);  // from the first to the last
  t.game->tap("P1right", {.after = 1});
  EXPECT_EQ(t.o->_CurrentOption, 0);  // and back round
  t.game->tap("P1right", {.after = 1});
  EXPECT_EQ(t.o->_CurrentOption, 1);
  t.o->_CurrentOption = -1;
  t.game->tap("P1left", {.after = 1});
  EXPECT_EQ(t.o->_CurrentOption, 1);
  t.o->_CurrentOption = 0;
  t.game->tap("Action2", {.after = 1});
  EXPECT_EQ(t.o->_CurrentOption, 1);
  EXPECT_FALSE(t.o->_HandleOption);
  t.game->tap("Action2", {.after = 1});
  EXPECT_TRUE(t.o->_HandleOption);
}

TEST(OptionWindow, AChoiceRunsItsEventsOnceAfterTheirDelays) {
  Choice t;
  t.game->step(3);
  t.game->tap("Action1", {.after = 1});
  t.game->tap("Action1", {.after = 1});  // the second press finds the choice under way
  t.game->step(2);
  EXPECT_EQ(t.game->gameAttribute("Answer"), runtime::Dynamic("5"));  // the text, not a number
  std::size_t chosen = 0;
  for (const auto& shout : t.game->shouts()) chosen += shout == "Chosen";
  EXPECT_EQ(chosen, 1u);
  t.game.reset();
  // "No" plays its sound 0.2 s after the choice.
  Choice no;
  no.game->step(3);
  no.game->tap("P1right", {.after = 1});
  no.game->press("Action1");
  no.game->step();
  const int chosenAt = no.game->steps();
  no.game->release("Action1");
  no.game->step(25);
  ASSERT_EQ(no.game->sounds().size(), 1u);
  EXPECT_NEAR(no.game->sounds()[0].step - chosenAt, 20, 1);
  EXPECT_EQ(no.game->gameAttribute("Answer"), runtime::Dynamic());
  gamekit::expectNoErrors(*no.game);
}

TEST(OptionWindow, TheHighlightedOptionIsDrawnInTheHighlightFont) {
  Choice t(Values{{"Highlight Font", Value::typed("font", 1117)}, {"Background Mode", "No Background"}});
  t.game->step(3);
  const auto image = t.o->_OptionsImage.picture();
  ASSERT_NE(image, nullptr);
  const auto gold = [&](int top) { return holds(image, 8, top, 60, top + 10, 0xFFF5D547u); };
  const auto white = [&](int top) { return holds(image, 8, top, 60, top + 10, 0xFFFFFFFFu); };
  EXPECT_TRUE(gold(108));
  EXPECT_TRUE(white(119));
  t.game->tap("P1right", {.after = 1});
  EXPECT_TRUE(white(108));
  EXPECT_TRUE(gold(119));
  EXPECT_FALSE(gold(108));
}

TEST(OptionWindow, ImageAndActorBackgroundsAreTheFileOrFrameAtTheSetsWindowPosition) {
  struct Case {
    const char* mode;
    const char* name;
    int w, h;
  };
  // The set's window at (8, 108), 64 x 64 when resized.
  const Case cases[] = {{"Actor", "Window2", 21, 12},
                        {"Actor Resize", "Window2", 64, 64},
                        {"Image", "masks/glow.png", 32, 32},
                        {"Image Resize", "masks/glow.png", 64, 64}};
  for (const Case& c : cases) {
    const std::string set = std::string("0,1,") + c.name + ",0,8,0,108,64,64|Yes,0,8,0,108,0,0-2/No,0,8,0,119,0,1-2";
    Choice t(Values{{"Background Mode", c.mode},
                    {"Background Actor Type", Value::typed("actortype", BOX)},
                    {"Options Map", Value::map({{"Ask", set}})}});
    t.game->step(3);
    const auto image = t.o->_BackgroundImage.picture();
    ASSERT_NE(image, nullptr) << c.mode;
    const auto glow = scripts::pack::dataImage("masks/glow.png", "test");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(image->width(), c.w) << c.mode;
    EXPECT_EQ(image->height(), c.h) << c.mode;
    ASSERT_NE(t.o->_BackgroundInstance, nullptr);
    EXPECT_EQ(t.o->_BackgroundInstance->x, 8) << c.mode;
    EXPECT_EQ(t.o->_BackgroundInstance->y, 108) << c.mode;
    if (c.name[0] == 'W') {
      const std::uint32_t colour = frameColour(t.o->_Background);
      EXPECT_EQ(image->getPixel32(0, 0), colour) << c.mode;
      EXPECT_EQ(image->getPixel32(c.w - 1, c.h - 1), colour) << c.mode;
    } else {
      // Resized, the corner pieces of 11 pixels (a third of 32, rounded) stay as they are.
      using zorbyne::behavior::ScriptImages;
      if (c.w == 32) {
        EXPECT_TRUE(holdsImage(image, 0, 0, glow)) << c.mode;
      } else {
        EXPECT_TRUE(holdsImage(image, 0, 0, ScriptImages::getSubImage(glow, 0, 0, 11, 11))) << c.mode;
        EXPECT_TRUE(holdsImage(image, 53, 53, ScriptImages::getSubImage(glow, 22, 22, 10, 10))) << c.mode;
      }
    }
  }
}

TEST(OptionWindow, TheCursorFrameIsDrawnAtItsPlaceOnlyWhileAnOptionIsHighlighted) {
  // The cursor stands at the option's place plus its offsets: "Yes" at (8, 108).
  Choice t(Values{{"Background Mode", "No Background"},
                  {"Create Cursor", true},
                  {"Option Cursor Type", Value::typed("actortype", MARK)},
                  {"Cursor Animation", "Point,Point"},
                  {"Cursor X and Y Offsets", "-7,1"}});
  t.game->step(3);
  ASSERT_TRUE(t.o->_Cursor);
  const auto image = t.o->_OptionsImage.picture();
  ASSERT_NE(image, nullptr);
  const std::uint32_t colour = frameColour(t.o->_Cursor);
  EXPECT_EQ(image->getPixel32(1, 109), colour);
  EXPECT_EQ(image->getPixel32(5, 113), colour);
  EXPECT_NE(image->getPixel32(6, 113), colour);
  EXPECT_NE(image->getPixel32(1, 108), colour);
  t.o->_CurrentOption = -1;
  t.game->step(2);
  EXPECT_FALSE(holds(image, 0, 100, 20, 130, colour)) << "no cursor without a highlighted option";
}

// ---- the demo ----

TEST(DialogsDemo, TheShippedSceneTypesItsDialogShowsTwoMessagesInOrderAndPressesOn) {
  auto game = Game::shipped(904);
  Actor& speaker = game->first(9020);
  auto& d = game->script<Design_676_676_DialogInterface>(speaker);
  auto& m = game->script<scripts::Design_667_667_ScreenMessage>(speaker);
  game->step(3);
  EXPECT_TRUE(d._DrawText);
  // The database text with its commands cut out.
  EXPECT_EQ(d._TexttoDisplay.str().rfind("Welcome to the dialog demo! Slowly... ", 0), 0u);
  ASSERT_EQ(m._MessageImages->size(), 2u);
  const auto second = m._MessageImages->at(1);
  // One slot of 1.5 s: the first message, then the second, then none.
  game->step(150);
  ASSERT_EQ(m._MessageImages->size(), 1u);
  EXPECT_TRUE(runtime::equals(m._MessageImages->at(0), second));
  game->step(150);
  EXPECT_TRUE(m._MessageImages->empty());
  // The driver presses on through both windows to the end.
  int steps = 0;
  while (!d._Dismissed && steps < 3000) {
    game->step();
    ++steps;
  }
  EXPECT_TRUE(d._Dismissed);
  EXPECT_TRUE(d._DialogComplete);
  EXPECT_GE(game->soundsOn(2).size(), 1u);  // the click
  // Then the option window opens, the driver moves to the second option and chooses
  // it: its events run once, and the choice shows as a message.
  auto& o = game->script<scripts::Design_658_658_DisplayOptionsActor>(speaker);
  steps = 0;
  while (!o._HandleOption && steps < 400) {
    game->step();
    ++steps;
  }
  EXPECT_EQ(o._CurrentOption, 1);
  game->step(5);
  EXPECT_EQ(game->gameAttribute("DemoChoice"), runtime::Dynamic("Blue"));
  EXPECT_FALSE(o._Activated);
  ASSERT_EQ(m._MessageImages->size(), 1u);
  game->step(100);
  EXPECT_FALSE(o._Draw);  // cleared
  gamekit::expectNoErrors(*game);
}

// ---- fonts by name ----

TEST(FontbyName, ANameGivesItsFontOnceAndOtherResourcesGiveNone) {
  Talk t;
  const auto font = Design_671_671_FontbyName::_customBlock_FontbyName("Timer Font");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(Design_671_671_FontbyName::_customBlock_FontbyName("Timer Font"), font);
  EXPECT_EQ(Design_671_671_FontbyName::_customBlock_FontbyName("Sound 731"), nullptr);
  EXPECT_EQ(Design_671_671_FontbyName::_customBlock_FontbyName("timer font"), nullptr);
  EXPECT_EQ(t.game->errorsContaining("Resource with name timer font doesn't exist"), 1u);
  EXPECT_EQ(t.game->errorsContaining("Sound 731"), 0u);
}

}  // namespace
