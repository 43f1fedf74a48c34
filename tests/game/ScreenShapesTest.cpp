// The program full screen on X servers of its own at the shapes players' displays have
// (16:9, 16:10, 4:3, 21:9 and 32:9, no window manager), and in a window under openbox:
// the 427 x 240 stage the levels were made for shows whole and nothing past it, with
// bars of the stage's colour (black) where the screen is wider or taller; a shut curtain
// hides all of it; the mouse reaches what is drawn under it. Each picture is held to
// the 16:9 one of the same moment, stage pixel by stage pixel, and to pixels worked out
// from the fit. With SKV_SCREEN_SHOTS naming a folder, the pictures are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Dynamic.h"
#include "support/process/OwnFolderGame.h"
#include "support/process/Processes.h"
#include "support/screen/Pixels.h"
#include "support/screen/VirtualScreen.h"
#include "zorbyne/window/ScaleMode.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::ScreenPicture;
using testsupport::ScreenPoint;
using testsupport::ScreenRect;
using testsupport::VirtualScreen;

constexpr int kStageWidth = 427, kStageHeight = 240;
constexpr std::uint32_t kBar = 0xFF000000;  // the stage's colour

// Where the letterbox puts the stage on a screen: the stage at the asset scale times
// the smaller fitting factor, centred. `pixel` is the screen pixels a stage pixel
// takes, `left` and `top` the stage's corner on the screen.
struct Fit {
  double pixel = 3, left = 0, top = 0;
  double right() const { return left + kStageWidth * pixel; }
  double bottom() const { return top + kStageHeight * pixel; }
  // The screen pixel at the middle of a stage pixel.
  ScreenPoint at(double stageX, double stageY) const {
    return {static_cast<int>(std::floor(left + (stageX + 0.5) * pixel)),
            static_cast<int>(std::floor(top + (stageY + 0.5) * pixel))};
  }
};

struct Shape {
  const char* name;
  int width, height;
  double assetScale;
  Fit fit;
};

// Worked from the fit: the display's whole-step scale (4 at 1920 x 1080 and past; 2 at
// 1280 x 800 and 1024 x 768, the shipped scales being 1, 1.5, 2 and 4) gives the stage
// 1708 x 960 or 854 x 480; the smaller factor of width and height fits it.
// 16:9: 1920 / 1708 = 1.12412, 4.49649 a stage pixel, 1079.16 rows: 0.42 of a row
//   left above and below, no whole row of bar.
// 16:10: 1280 / 854 = 1.49883, 2.99766 a stage pixel, 719.44 rows: 40.28 above.
// 4:3: 1024 / 854 = 1.19906, 2.39813 a stage pixel, 575.55 rows: 96.22 above.
// 21:9 and 32:9: 1080 / 960 = 1.125, 4.5 a stage pixel, 1921.5 columns: 319.25 and
//   959.25 beside.
const Shape kShapes[] = {
    {"16x9", 1920, 1080, 4, {4 * 1920.0 / 1708, 0, (1080 - 960 * (1920.0 / 1708)) / 2}},
    {"16x10", 1280, 800, 2, {2 * 1280.0 / 854, 0, 40.28103}},
    {"4x3", 1024, 768, 2, {2 * 1024.0 / 854, 0, 96.22482}},
    {"21x9", 2560, 1080, 4, {4.5, 319.25, 0}},
    {"32x9", 3840, 1080, 4, {4.5, 959.25, 0}},
};

// The colours at the middle of each stage pixel, row by row.
struct StagePicture {
  std::vector<std::uint32_t> colours;
  std::uint32_t at(int x, int y) const { return colours[static_cast<std::size_t>(y) * kStageWidth + x]; }
};

StagePicture stageOf(const ScreenPicture& p, const Fit& fit) {
  StagePicture s;
  s.colours.reserve(kStageWidth * kStageHeight);
  for (int y = 0; y < kStageHeight; ++y) {
    for (int x = 0; x < kStageWidth; ++x) {
      const ScreenPoint q = fit.at(x, y);
      const bool inside = q.x >= 0 && q.y >= 0 && q.x < p.width && q.y < p.height;
      s.colours.push_back(inside ? p.at(q.x, q.y) : 0u);
    }
  }
  return s;
}

// The stage pixels whose colours differ clearly.
int differing(const StagePicture& a, const StagePicture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.colours.size() && i < b.colours.size(); ++i)
    if (testsupport::channelDiff(a.colours[i], b.colours[i]) > 16) ++n;
  return n;
}

// The same scene at the same moment, up to what moves of itself (the hero blinks, a
// saw turns): one stage pixel in a hundred.
constexpr int kSameScene = kStageWidth * kStageHeight / 100;
// How far apart the looks are that find a stage still.
constexpr auto kStillSpan = std::chrono::milliseconds(400);

// The pixels outside the stage, whole ones only (the stage's edge shares a pixel with
// a bar where it falls inside one), that are not the bar's colour.
int notBar(const ScreenPicture& p, const Fit& fit) {
  const int x0 = static_cast<int>(std::floor(fit.left)), x1 = static_cast<int>(std::ceil(fit.right()));
  const int y0 = static_cast<int>(std::floor(fit.top)), y1 = static_cast<int>(std::ceil(fit.bottom()));
  int n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if ((x < x0 || x >= x1 || y < y0 || y >= y1) && p.at(x, y) != kBar) ++n;
  return n;
}

// Pixels worked out from the fit: just outside each edge of the stage the bar, just
// inside it the stage (never the bar's pure black in these scenes).
void expectEdges(const ScreenPicture& p, const Fit& fit, const std::string& what) {
  const int midX = static_cast<int>(fit.left + kStageWidth * fit.pixel / 2);
  const int midY = static_cast<int>(fit.top + kStageHeight * fit.pixel / 2);
  const ScreenPoint inside[] = {fit.at(213, 0), fit.at(213, 239), fit.at(0, 120), fit.at(426, 120)};
  for (const ScreenPoint& q : inside)
    EXPECT_NE(p.at(q.x, q.y), kBar) << what << ": the stage at " << q.x << ", " << q.y;
  if (fit.top >= 1) {
    EXPECT_EQ(p.at(midX, static_cast<int>(fit.top) - 1), kBar) << what << ": no bar above";
    EXPECT_EQ(p.at(midX, static_cast<int>(std::ceil(fit.bottom()))), kBar) << what << ": no bar below";
  }
  if (fit.left >= 1) {
    EXPECT_EQ(p.at(static_cast<int>(fit.left) - 1, midY), kBar) << what << ": no bar on the left";
    EXPECT_EQ(p.at(static_cast<int>(std::ceil(fit.right())), midY), kBar) << what << ": no bar on the right";
  }
}

std::set<std::uint32_t> opaqueColours(const std::string& file) {
  std::set<std::uint32_t> out;
  auto img = platform::bitmap::loadPNG(file);
  if (!img) return out;
  for (int y = 0; y < img->height(); ++y)
    for (int x = 0; x < img->width(); ++x)
      if ((img->getPixel32(x, y) >> 24) == 0xFF) out.insert(img->getPixel32(x, y));
  return out;
}

// Every colour the sprites' frames have at the asset scale.
std::set<std::uint32_t> spriteColours(double assetScale, std::initializer_list<int> sprites, int frames) {
  const fs::path folder = fs::path(SKV_GAME_DIR) / "assets/graphics" / zorbyne::graphics::Scale(assetScale).toString();
  std::set<std::uint32_t> out;
  for (int sprite : sprites)
    for (int frame = 0; frame < frames; ++frame)
      for (std::uint32_t c : opaqueColours(
               (folder / ("sprite-" + std::to_string(sprite) + "-" + std::to_string(frame) + ".png")).string()))
        out.insert(c);
  return out;
}

// The two curtain panels (sprites 1301 and 713, three looks each).
std::set<std::uint32_t> curtainColours(double assetScale) { return spriteColours(assetScale, {1301, 713}, 3); }

// The stage pixels a shut curtain does not account for; all of them while the stage
// shows none of the panels' speckles, seam and edges (a fade that has reached its
// colour, which is the panels' ground, shows one colour).
int notCurtain(const StagePicture& s, const std::set<std::uint32_t>& curtain) {
  int outside = 0;
  std::set<std::uint32_t> shown;
  for (std::uint32_t c : s.colours) {
    if (!curtain.count(c)) ++outside;
    else shown.insert(c);
  }
  return shown.size() < 3 ? static_cast<int>(s.colours.size()) : outside;
}

// The program on an X server of its own, on a data folder of its own that may start
// with a save.
class ProgramOnScreen {
 public:
  ProgramOnScreen(int width, int height, bool windowManager)
      : screen(width, height, windowManager), width_(width), height_(height) {}

  // A save of a player who plays in a window.
  void playsInAWindow() const { program.writeSave(runtime::makeMap({{"Fullscreen", false}})); }
  bool start(int scene) { return program.start({"--scene", std::to_string(scene)}, screen.name()); }
  std::string why() { return program.how() + ": " + program.errors() + lastStill_; }

  // The inside of the program's window as it stands now; none while it shows none.
  std::optional<ScreenRect> windowArea() const {
    const VirtualScreen::WindowId w = screen.windowOf(program.pid());
    if (!w) return std::nullopt;
    return screen.inside(w);
  }

  // Once two looks a little apart, and one more, show the same stage (the curtain has
  // opened and the start's bursts have settled): the last look, of the whole screen or
  // of the window's inside (wherever the window stands then). Empty when that does not
  // come within the patience of a start, or the program ends. The looks' spacing is what
  // still means here: a watch, not a wait for the program. With `showing`, the still
  // stage is one that shows what it asks for too (what the game draws once it took a
  // move of the pointer), `what` naming that for the story.
  std::optional<ScreenPicture> still(const Fit& fit, bool ofWindow = false,
                                     const std::function<bool(const StagePicture&)>& showing = {},
                                     const std::string& what = "") {
    auto look = [&] {
      if (!ofWindow) return screen.picture();
      const std::optional<ScreenRect> area = windowArea();
      return area ? screen.picture(*area) : ScreenPicture{};
    };
    std::optional<ScreenPicture> found;
    std::string last = "none";
    testsupport::waitUntil(
        [&] {
          if (program.ended()) return true;
          ScreenPicture a = look();
          std::this_thread::sleep_for(kStillSpan);
          ScreenPicture b = look();
          std::this_thread::sleep_for(kStillSpan);
          ScreenPicture c = look();
          if (a.pixels.empty() || b.pixels.empty() || c.pixels.empty() || a.width != c.width || a.height != c.height) {
            const std::optional<ScreenRect> area = windowArea();
            last = !ofWindow ? "the screen could not be read"
                   : area    ? "a window of " + std::to_string(area->width) + " x " + std::to_string(area->height) +
                                " at (" + std::to_string(area->x) + ", " + std::to_string(area->y) +
                                ") that changed or could not be read whole"
                          : "no window of the program";
            return false;
          }
          const StagePicture sa = stageOf(a, fit), sb = stageOf(b, fit), sc = stageOf(c, fit);
          const auto blackOrBar = std::count(sc.colours.begin(), sc.colours.end(), kBar);
          last = std::to_string(c.width) + " x " + std::to_string(c.height) + " with " +
                 std::to_string(differing(sa, sb)) + " and " + std::to_string(differing(sb, sc)) +
                 " stage pixels changed between three looks, " + std::to_string(blackOrBar) + " of them black";
          if (differing(sa, sb) > kSameScene / 4 || differing(sb, sc) > kSameScene / 4 ||
              blackOrBar > static_cast<long>(sc.colours.size() / 2))
            return false;
          if (showing && !showing(sc)) {
            last += ", not showing " + what;
            return false;
          }
          found = std::move(c);
          return true;
        },
        testsupport::Patience::gameToStart);
    lastStill_ = found || program.ended()
                     ? ""
                     : "; no still stage in " + std::to_string(testsupport::Patience::gameToStart.count()) +
                           " s, the last look: " + last;
    return found;
  }

  // What the first curtain to close shows once it covers the whole stage at rest, and
  // the screen with it, while `meanwhile` runs between looks; empty when it does not
  // before the curtain is faded out or gone (or none comes within the time a curtain
  // takes), and `fewest` the stage pixels it left the least of, the look that left them
  // kept as `closest`. The next scene's curtain, which opens, is never taken for it.
  std::optional<std::pair<StagePicture, ScreenPicture>> shutCurtain(const Fit& fit,
                                                                    const std::set<std::uint32_t>& curtain, int& fewest,
                                                                    const std::function<void()>& meanwhile = {}) {
    std::optional<std::pair<StagePicture, ScreenPicture>> found;
    fewest = kStageWidth * kStageHeight;
    // The stage alone is looked at until it is covered: the looks come faster.
    const int x0 = static_cast<int>(fit.left), y0 = static_cast<int>(fit.top);
    const ScreenRect stage{x0, y0, std::min(width_, static_cast<int>(std::ceil(fit.right())) + 1) - x0,
                           std::min(height_, static_cast<int>(std::ceil(fit.bottom())) + 1) - y0};
    Fit inStage = fit;
    inStage.left -= stage.x;
    inStage.top -= stage.y;
    constexpr int kHalf = kStageWidth * kStageHeight / 2;
    bool closing = false;
    testsupport::waitUntil(
        [&] {
          if (program.ended()) return true;
          if (meanwhile) meanwhile();
          ScreenPicture p = screen.picture(stage);
          if (p.pixels.empty()) return false;
          StagePicture s = stageOf(p, inStage);
          const int showing = notCurtain(s, curtain);
          if (showing < fewest) {
            fewest = showing;
            closest = std::move(p);
          }
          if (showing == 0 && atRest(s)) {
            found.emplace(std::move(s), screen.picture());
            return true;
          }
          // Once the curtain covers most of the stage, a look that shows more of what
          // is not the curtain again means it has been faded out or has gone.
          if (showing < kHalf) closing = true;
          return closing && showing >= kHalf;
        },
        testsupport::Patience::gameToAnswer);
    return found;
  }

  // The panels at the end of their slide: the lower one's top at stage row 100, where
  // its three rows of seam and the dark line under them run across the stage (it lies
  // over the upper one's last 36 rows), with the upper one's speckles above. On their
  // way they cover the stage already from the moment they overlap, the seam lower down.
  static bool atRest(const StagePicture& s) {
    auto uniform = [&](int row) {
      for (int x = 1; x < kStageWidth; ++x)
        if (s.at(x, row) != s.at(0, row)) return false;
      return true;
    };
    return uniform(100) && uniform(101) && uniform(102) && uniform(103) && s.at(0, 100) == s.at(0, 102) &&
           s.at(0, 103) != s.at(0, 102) && s.at(0, 99) != s.at(0, 100);
  }

  // Z held, Enter pressed: the skip a player makes, which ends the level; both are let
  // go once the stage no longer shows the level as it stood (the curtain has begun to
  // close), or the program ends. Whether that came.
  bool skip(const Fit& fit, const StagePicture& level) {
    return screen.chord("z", "Return", [&] {
      if (program.ended()) return true;
      const ScreenPicture p = screen.picture();
      return !p.pixels.empty() && differing(stageOf(p, fit), level) > kSameScene;
    });
  }

  VirtualScreen screen;
  testsupport::OwnFolderGame program;
  ScreenPicture closest;

 private:
  int width_, height_;
  // What the last look of a wait for a still stage that did not come saw.
  std::string lastStill_;
};

// What the 16:9 run saw, for the other shapes to be held to.
struct Seen {
  std::optional<StagePicture> scene, curtain;
};

// The stage at a moment: the 16:9 run's is kept in `wide`, each other shape's is held
// to it.
void heldToWide(std::optional<StagePicture>& wide, const StagePicture& stage, const std::string& what) {
  if (wide) EXPECT_LE(differing(stage, *wide), kSameScene) << what << " is not the 16:9 one";
  else wide = stage;
}

// ---- levels ----

class LevelAtEveryShape : public ::testing::TestWithParam<int> {};

// 226 keeps a 645, a 647 and spikes below its ground; 230's saw waits past the right
// edge; 171's ground is one grass-topped row; 33's pits have no floor. At each shape
// the level is the 16:9 picture with bars, and the curtain that ends it (the skip, the
// mouse pointer shown) is all that shows.
TEST_P(LevelAtEveryShape, TheStageShowsWholeWithBarsAndTheCurtainCoversIt) {
  const int scene = GetParam();
  Seen wide;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const std::string name = std::to_string(scene) + "-" + shape.name;
    ProgramOnScreen run(shape.width, shape.height, false);
    ASSERT_TRUE(run.screen.running()) << run.screen.error();
    ASSERT_TRUE(run.start(scene));
    std::optional<ScreenPicture> level = run.still(shape.fit);
    ASSERT_TRUE(level) << run.why();
    testsupport::keepPicture(*level, name);
    ASSERT_EQ(level->width, shape.width);
    EXPECT_EQ(notBar(*level, shape.fit), 0) << "the screen shows more than the stage";
    expectEdges(*level, shape.fit, name);
    const StagePicture stage = stageOf(*level, shape.fit);
    heldToWide(wide.scene, stage, "the stage");

    // The pointer moves over the stage while the curtain closes, so it shows.
    const ScreenPoint middle = shape.fit.at(213, 120);
    run.screen.movePointer(middle);
    // The panels' colours are read before the curtain is asked for: it does not wait.
    const std::set<std::uint32_t> panels = curtainColours(shape.assetScale);
    ASSERT_TRUE(run.skip(shape.fit, stage)) << "the skip did not end the level: " << run.why();
    int left = 0;
    // A pointer that stops is hidden after a while: it keeps moving, a pixel a look.
    const auto curtain = run.shutCurtain(shape.fit, panels, left, [&] { run.screen.nudgePointer(1, 0); });
    if (!curtain) testsupport::keepPicture(run.closest, name + "-closest");
    ASSERT_TRUE(curtain) << "no curtain covered the stage (at best " << left << " stage pixels showed): " << run.why();
    testsupport::keepPicture(curtain->second, name + "-curtain");
    EXPECT_EQ(notBar(curtain->second, shape.fit), 0) << "the screen shows more than the curtain";
    heldToWide(wide.curtain, curtain->first, "the curtain");
  }
}

INSTANTIATE_TEST_SUITE_P(FullScreen, LevelAtEveryShape, ::testing::Values(226, 230, 171, 33),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// ---- the hub and the mouse ----

// Hub 49 at each shape: the mouse pointer, moved off the portals and then onto the
// first world's, takes the menu cursor to the stage pixel it is over (the hover marker
// and the world's name come); its click starts the world, behind a curtain that the
// costume buttons' lines do not cross.
TEST(HubAtEveryShape, TheMouseReachesThroughTheBarsAndTheCurtainCoversTheHub) {
  // The first portal (680, 24 x 24 at (64, 124)) is open on a new save; the empty
  // sky at (200, 100) is on no button.
  constexpr int kPortalX = 64 + 12, kPortalY = 124 + 12;
  // The cursor (749, sprite 750: an arrow of 8 x 8 whose tip is its corner) stands
  // with its corner on the pointer's stage pixel; one right and three down from the
  // tip the arrow is filled, wherever in that pixel the pointer is.
  auto cursorAt = [](const StagePicture& s, int x, int y, const std::set<std::uint32_t>& cursor) {
    return cursor.count(s.at(x + 1, y + 3)) > 0;
  };
  Seen wide;
  std::optional<StagePicture> wideOff;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const std::string name = std::string("hub-") + shape.name;
    ProgramOnScreen run(shape.width, shape.height, false);
    ASSERT_TRUE(run.screen.running()) << run.screen.error();
    ASSERT_TRUE(run.start(49));
    ASSERT_TRUE(run.still(shape.fit)) << run.why();

    const std::set<std::uint32_t> cursor = spriteColours(shape.assetScale, {750}, 1);
    // The cursor comes under the pointer at the step after the move, however late.
    run.screen.movePointer(shape.fit.at(200, 100));
    std::optional<ScreenPicture> off = run.still(
        shape.fit, false, [&](const StagePicture& s) { return cursorAt(s, 200, 100, cursor); },
        "the cursor at the sky");
    ASSERT_TRUE(off) << run.why();
    testsupport::keepPicture(*off, name + "-off");
    EXPECT_EQ(notBar(*off, shape.fit), 0);
    expectEdges(*off, shape.fit, name);
    const StagePicture offStage = stageOf(*off, shape.fit);
    EXPECT_TRUE(cursorAt(offStage, 200, 100, cursor)) << "the cursor is not under the pointer";
    heldToWide(wideOff, offStage, "the hub");

    const ScreenPoint portal = shape.fit.at(kPortalX, kPortalY);
    run.screen.movePointer(portal);
    std::optional<ScreenPicture> over = run.still(
        shape.fit, false, [&](const StagePicture& s) { return cursorAt(s, kPortalX, kPortalY, cursor); },
        "the cursor on the portal");
    ASSERT_TRUE(over) << run.why();
    testsupport::keepPicture(*over, name + "-hover");
    const StagePicture overStage = stageOf(*over, shape.fit);
    EXPECT_TRUE(cursorAt(overStage, kPortalX, kPortalY, cursor)) << "the cursor is not on the portal";
    heldToWide(wide.scene, overStage, "the hover");

    const std::set<std::uint32_t> panels = curtainColours(shape.assetScale);
    run.screen.click(portal);
    int left = 0;
    const auto curtain = run.shutCurtain(shape.fit, panels, left);
    if (!curtain) testsupport::keepPicture(run.closest, name + "-closest");
    ASSERT_TRUE(curtain) << "the click started no world, or its curtain was crossed (at best " << left
                         << " stage pixels showed): " << run.why();
    testsupport::keepPicture(curtain->second, name + "-curtain");
    EXPECT_EQ(notBar(curtain->second, shape.fit), 0);
    heldToWide(wide.curtain, curtain->first, "the curtain");
  }
}

// ---- windows ----

// The program's window once its inside is that size; the story of what came when it
// does not.
testsupport::AwaitedWindow windowOfSize(ProgramOnScreen& run, int width, int height) {
  return run.screen.awaitWindow(
      run.program.pid(), "of " + std::to_string(width) + " x " + std::to_string(height),
      [&](const ScreenRect& r) { return r.width == width && r.height == height; }, [&] { return run.program.ended(); });
}

// The program on the scene as a player who plays in a window starts it, once its window
// is that size.
testsupport::AwaitedWindow startInAWindow(ProgramOnScreen& run, int scene, int width, int height) {
  run.playsInAWindow();
  if (!run.start(scene)) return {.story = "the program did not start"};
  return windowOfSize(run, width, height);
}

// A player who plays in a window drags its corner under openbox from 1281 x 720 to
// 1280 x 800: the stage keeps its shape with bars above and below, as 16:10 full
// screen has it, and 14's sunk floor and the sky past the scene stay out of sight.
TEST(WindowShapes, AWindowItsPlayerResizesKeepsTheStageShape) {
  ProgramOnScreen run(1920, 1080, true);
  ASSERT_TRUE(run.screen.running()) << run.screen.error();
  const testsupport::AwaitedWindow window = startInAWindow(run, 14, 1281, 720);
  ASSERT_TRUE(window) << window.story << "; " << run.why();
  // 1281 x 720 is the 4x stage at 0.75: 3 screen pixels a stage pixel.
  const Fit exact{3, 0, 0};
  std::optional<ScreenPicture> before = run.still(exact, true);
  ASSERT_TRUE(before) << run.why();
  testsupport::keepPicture(*before, "window-1281x720");
  EXPECT_EQ(notBar(*before, exact), 0);
  const StagePicture stage = stageOf(*before, exact);

  // The frame's corner, just past the window's inside where it stands now (it may have
  // gone full screen and back since its first look), dragged 80 down and 1 left.
  const ScreenRect inside = run.screen.inside(window.window);
  const ScreenPoint corner{inside.x + inside.width, inside.y + inside.height + 2};
  run.screen.drag(corner, {corner.x - 1, corner.y + 80});
  const testsupport::AwaitedWindow resized = windowOfSize(run, 1280, 800);
  ASSERT_TRUE(resized) << "the window manager did not resize the window: " << resized.story;
  // 1280 / 1708 of the 4x stage: 2.99766 a stage pixel, 719.44 rows, 40.28 above.
  const Fit fit{4 * 1280.0 / 1708, 0, 40.28103};
  std::optional<ScreenPicture> after = run.still(fit, true);
  ASSERT_TRUE(after) << run.why();
  testsupport::keepPicture(*after, "window-1280x800");
  EXPECT_EQ(notBar(*after, fit), 0) << "the window shows more than the stage";
  expectEdges(*after, fit, "1280 x 800");
  EXPECT_LE(differing(stageOf(*after, fit), stage), kSameScene) << "the stage is not the one before";
}

struct ScreenOfAWindow {
  const char* name;
  int width, height;
  bool windowManager;
  // The step of the stage's size the window takes: 2 and 1.5 where there is no room for
  // 1281 x 720 (3), with the frame under a window manager.
  double step;
  int windowWidth() const { return static_cast<int>(kStageWidth * step); }
  int windowHeight() const { return static_cast<int>(kStageHeight * step); }
};

void PrintTo(const ScreenOfAWindow& s, std::ostream* os) { *os << s.name; }

class WindowOnAScreen : public ::testing::TestWithParam<ScreenOfAWindow> {};

// A player who plays in a window gets the largest window of a step of the stage's size
// (3, 2 or 1.5 times it) there is room for: never larger than the screen from its first
// look on, and, once it has its size, in the middle of the screen, frame and all, with
// the stage filling it. The 1280 wide screens have no room for 1281 x 720; 1366 x 768
// has, frame and all.
TEST_P(WindowOnAScreen, OpensAtTheLargestStepThatFitsInTheMiddle) {
  const ScreenOfAWindow shape = GetParam();
  ProgramOnScreen run(shape.width, shape.height, shape.windowManager);
  ASSERT_TRUE(run.screen.running()) << run.screen.error();
  run.playsInAWindow();
  ASSERT_TRUE(run.start(33));
  int widest = 0, tallest = 0;
  const testsupport::AwaitedWindow sized = run.screen.awaitWindow(
      run.program.pid(), "of " + std::to_string(shape.windowWidth()) + " x " + std::to_string(shape.windowHeight()),
      [&](const ScreenRect& r) {
        widest = std::max(widest, r.width);
        tallest = std::max(tallest, r.height);
        return r.width == shape.windowWidth() && r.height == shape.windowHeight();
      },
      [&] { return run.program.ended(); });
  ASSERT_TRUE(sized) << sized.story << "; " << run.why();
  EXPECT_LE(widest, shape.width) << "the window was wider than the screen";
  EXPECT_LE(tallest, shape.height) << "the window was taller than the screen";
  const Fit fit{shape.step, 0, 0};
  std::optional<ScreenPicture> shown = run.still(fit, true);
  ASSERT_TRUE(shown) << run.why();
  testsupport::keepPicture(*shown, std::string("window-on-") + shape.name);
  // Where the window has come to stand, the window manager's frame told.
  const ScreenRect frame = run.screen.frame(run.screen.windowOf(run.program.pid()));
  EXPECT_EQ(frame.x, (shape.width - frame.width) / 2);
  EXPECT_EQ(frame.y, (shape.height - frame.height) / 2);
  EXPECT_LE(frame.width, shape.width);
  EXPECT_LE(frame.height, shape.height);
  // The stage fills the window: 33's ground at its lower corners, not an empty window.
  expectEdges(*shown, fit, shape.name);
  EXPECT_NE(shown->at(fit.at(8, 230).x, fit.at(8, 230).y), kBar);
  EXPECT_NE(shown->at(fit.at(420, 230).x, fit.at(420, 230).y), kBar);
}

INSTANTIATE_TEST_SUITE_P(Windowed, WindowOnAScreen,
                         ::testing::Values(ScreenOfAWindow{"16x9", 1280, 720, false, 2},
                                           ScreenOfAWindow{"16x9Openbox", 1280, 720, true, 2},
                                           ScreenOfAWindow{"16x10", 1280, 800, false, 2},
                                           ScreenOfAWindow{"16x10Openbox", 1280, 800, true, 2},
                                           ScreenOfAWindow{"4x3", 1024, 768, false, 2},
                                           ScreenOfAWindow{"4x3Openbox", 1024, 768, true, 2},
                                           ScreenOfAWindow{"800x600", 800, 600, false, 1.5},
                                           ScreenOfAWindow{"1366x768Openbox", 1366, 768, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
