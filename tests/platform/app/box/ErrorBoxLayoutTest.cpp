// The error box's layout: in the middle of the work area it is given, frame and all, never
// wider than it (with room for a window manager's frame), its text wrapped to fit, nothing
// of the text lost but the spaces a line breaks at; a path too long for a line breaks
// between its folders. Measured as the box's font measures: 7 pixels a letter.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/app/box/ErrorBox.h"

namespace {

using platform::app::ErrorBox;
using Frame = ErrorBox::Frame;
using Rect = ErrorBox::Rect;

constexpr int kLetter = 7, kLine = 15;

int letters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}
int measure(const std::string& text) { return kLetter * letters(text); }

ErrorBox::Layout laidOut(const std::string& text, const Rect& area) {
  return ErrorBox::layout(text, area, measure, kLine);
}

// The text again from the lines, a space where a line broke at one.
std::string joined(const ErrorBox::Layout& l, const std::string& text) {
  std::string out;
  std::size_t at = 0;
  for (const std::string& line : l.lines) {
    if (!out.empty() && at < text.size() && (text[at] == ' ' || text[at] == '\n')) {
      out += text[at];
      ++at;
    }
    out += line;
    at += line.size();
  }
  return out;
}

const std::string kLongPath =
    "The game's asset folder is missing: /home/player/Games/Collections/Platformers/Skarnveil/"
    "a-folder-with-a-rather-long-name-of-its-own/and-another-one-below-it/and-a-third-one-that-makes-it-long/"
    "releases/version-1.0.0/linux-x86_64/assets (named by /home/player/Games/Collections/Platformers/"
    "Skarnveil/a-folder-with-a-rather-long-name-of-its-own/manifest/default.json)";

struct Case {
  const char* name;
  std::string text;
  Rect area;
};

const Case kCases[] = {
    {"a short line on 1920 x 1080", "--scene 999999: the game has no scene 999999", {0, 0, 1920, 1080}},
    {"a long path on 1920 x 1080", kLongPath, {0, 0, 1920, 1080}},
    {"a long path on 1280 x 720", kLongPath, {0, 0, 1280, 720}},
    {"a long path in a narrow area", kLongPath, {0, 0, 400, 600}},
    {"a work area below a panel", kLongPath, {0, 100, 1920, 980}},
    {"a work area right of a panel", "Could not open the game's window: GLX is not supported", {64, 0, 960, 768}},
    {"lines of its own", "First line\n\nthird line, after an empty one", {0, 0, 1024, 768}},
    {"a word of letters beyond ASCII", std::string(200, 'x') + "\xC3\xA9\xC3\xA9\xE2\x82\xAC", {0, 0, 800, 600}},
};

TEST(ErrorBoxLayout, IsNoWiderThanTheAreaWithTheTextWrapped) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ErrorBox::Layout l = laidOut(c.text, c.area);
    const int room = std::min(ErrorBox::kWidestLine, c.area.width - 2 * ErrorBox::kFrameRoom - 2 * ErrorBox::kMargin);
    for (const std::string& line : l.lines) EXPECT_LE(measure(line), room) << line;
    EXPECT_LE(l.width, c.area.width - 2 * ErrorBox::kFrameRoom);
    EXPECT_LE(l.height, c.area.height - 2 * ErrorBox::kFrameRoom);
    EXPECT_EQ(joined(l, c.text), c.text);
    // The button in the middle of the bottom, over the row 28 pixels above the box's edge.
    EXPECT_LE(std::abs(2 * l.button.x + l.button.width - l.width), 1);
    EXPECT_LE(l.button.y, l.height - 28);
    EXPECT_GT(l.button.y + l.button.height, l.height - 28);
    EXPECT_EQ(l.textTop + static_cast<int>(l.lines.size()) * kLine + ErrorBox::kMargin, l.button.y);
  }
}

// Where the box is put on the screen: its frame (openbox's, a thick one, or none without
// a window manager) in the middle of the area, within it.
TEST(ErrorBoxLayout, StandsInTheMiddleOfTheAreaFrameAndAll) {
  const Frame frames[] = {{}, {22, 1, 5, 1}, {24, 24, 24, 24}};
  for (const Case& c : kCases) {
    const ErrorBox::Layout l = laidOut(c.text, c.area);
    for (const Frame& f : frames) {
      SCOPED_TRACE(std::string(c.name) + ", a frame of " + std::to_string(f.top) + " " + std::to_string(f.left) + " " +
                   std::to_string(f.bottom) + " " + std::to_string(f.right));
      const Rect inside = ErrorBox::place(c.area, l.width, l.height, f);
      EXPECT_EQ(inside.width, l.width);
      EXPECT_EQ(inside.height, l.height);
      const Rect framed{inside.x - f.left, inside.y - f.top, inside.width + f.left + f.right,
                        inside.height + f.top + f.bottom};
      // The middle of the frame is the area's, to the pixel that an odd difference leaves.
      EXPECT_LE(std::abs(2 * framed.x + framed.width - (2 * c.area.x + c.area.width)), 1) << framed.x;
      EXPECT_LE(std::abs(2 * framed.y + framed.height - (2 * c.area.y + c.area.height)), 1) << framed.y;
      EXPECT_GE(framed.x, c.area.x);
      EXPECT_GE(framed.y, c.area.y);
      EXPECT_LE(framed.x + framed.width, c.area.x + c.area.width);
      EXPECT_LE(framed.y + framed.height, c.area.y + c.area.height);
    }
  }
  // One worked out by hand: 500 x 100 under openbox's frame on 1920 x 1080 less a panel
  // of 48 rows at the top.
  EXPECT_EQ(ErrorBox::place({0, 48, 1920, 1032}, 500, 100, {22, 1, 5, 1}), (Rect{710, 522, 500, 100}));
}

TEST(ErrorBoxLayout, AShortTextIsOneLineAndTheBoxFitsIt) {
  const ErrorBox::Layout l = laidOut("Could not load scene: 999999", {0, 0, 1280, 720});
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.width, measure(l.lines[0]) + 2 * ErrorBox::kMargin);
  // So short that the button is the widest.
  const ErrorBox::Layout ok = laidOut("No", {0, 0, 1280, 720});
  EXPECT_EQ(ok.width, ErrorBox::kButtonWidth + 2 * ErrorBox::kMargin);
}

TEST(ErrorBoxLayout, APathBreaksBetweenItsFolders) {
  const ErrorBox::Layout l = laidOut(kLongPath, {0, 0, 1920, 1080});
  ASSERT_GE(l.lines.size(), 3u);
  // Each line that does not end at a space of the text ends after a '/'.
  std::size_t at = 0;
  for (std::size_t i = 0; i + 1 < l.lines.size(); ++i) {
    at = kLongPath.find(l.lines[i], at) + l.lines[i].size();
    if (kLongPath[at] != ' ') EXPECT_EQ(l.lines[i].back(), '/') << l.lines[i];
  }
}

TEST(ErrorBoxLayout, AWordWiderThanTheLineBreaksAtALetter) {
  const std::string word(300, 'w');
  const ErrorBox::Layout l = laidOut(word, {0, 0, 1280, 720});
  ASSERT_GT(l.lines.size(), 1u);
  EXPECT_EQ(measure(l.lines[0]), ErrorBox::kWidestLine / kLetter * kLetter);
  EXPECT_EQ(joined(l, word), word);
}

TEST(ErrorBoxLayout, LinesPastTheAreaAreLeftOutTheLastEndingInDots) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
  const ErrorBox::Layout l = laidOut(text, {0, 0, 1024, 400});
  EXPECT_LE(l.height, 400 - 2 * ErrorBox::kFrameRoom);
  ASSERT_FALSE(l.lines.empty());
  EXPECT_TRUE(l.lines.back().ends_with("...")) << l.lines.back();
  EXPECT_EQ(l.lines.front(), "line 0");
}

// The work area another client of the desktop told, as far as it lies on the screen, is
// where the box stands; where that leaves no room for the smallest box (its button and
// a line, with room for a frame), the box stands on the whole screen. It stands in the
// area, its frame too where the frame's sides frame a box at all.
TEST(ErrorBoxLayout, AWorkAreaWithoutRoomForTheBoxLeavesItTheScreen) {
  const Rect screen{0, 0, 1280, 800};
  const int smallest = ErrorBox::kButtonWidth + 2 * ErrorBox::kMargin + 2 * ErrorBox::kFrameRoom;
  const int lowest = 3 * ErrorBox::kMargin + ErrorBox::kButtonHeight + kLine + 2 * ErrorBox::kFrameRoom;
  EXPECT_EQ(ErrorBox::areaFor({0, 48, 1280, 752}, screen, kLine), (Rect{0, 48, 1280, 752}));
  EXPECT_EQ(ErrorBox::areaFor({1200, 700, 80, 100}, screen, kLine), screen);
  EXPECT_EQ(ErrorBox::areaFor({1270, 790, 10, 10}, screen, kLine), screen);
  EXPECT_EQ(ErrorBox::areaFor({0, 0, smallest, lowest}, screen, kLine), (Rect{0, 0, smallest, lowest}));
  EXPECT_EQ(ErrorBox::areaFor({0, 0, smallest - 1, lowest}, screen, kLine), screen);
  EXPECT_EQ(ErrorBox::areaFor({0, 0, smallest, lowest - 1}, screen, kLine), screen);
  // The smallest box then fits it, with room for a frame on each side.
  const Rect area{100, 100, smallest, lowest};
  const ErrorBox::Layout l = laidOut("No", area);
  EXPECT_LE(l.width, area.width - 2 * ErrorBox::kFrameRoom);
  EXPECT_LE(l.height, area.height - 2 * ErrorBox::kFrameRoom);
}

TEST(ErrorBoxLayout, SidesThatFrameNoBoxAreTakenForNone) {
  const Rect area{0, 0, 1280, 800};
  const Rect unframed = ErrorBox::place(area, 500, 100, {});
  for (const Frame& f : {Frame{-100, -100, -50, -50}, Frame{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Frame{0, 700, 0, 700}})
    EXPECT_EQ(ErrorBox::place(area, 500, 100, f), unframed);
  EXPECT_EQ(unframed, (Rect{390, 350, 500, 100}));
}

}  // namespace
