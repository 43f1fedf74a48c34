// The program in full screen on its own virtual X server (no window manager) at the
// shapes players' displays have: a view larger than a scene shows the ground going on
// past the scene's bottom and right edges, and nothing a level keeps below its ground
// or off its right edge. The pixels are checked against the scene's content: the
// ground tile's own colours below the scene, and none of a hidden piece's colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "support/GameProcess.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"
#include "support/VirtualScreen.h"
#include "zorbyne/window/ScaleMode.h"

namespace {

namespace fs = std::filesystem;
using platform::bitmap::BitmapData;

// A display and what the scaling root makes of it in full screen (427 x 240 stage,
// asset scales 1x, 1.5x, 2x and 4x, widened to the display's shape): the asset scale,
// the logical size (the view in scene pixels) and the root's two scale factors.
struct Shape {
  const char* name;
  int width, height;
  double scale;
  int viewWidth, viewHeight;
  double sx() const { return width / scale / viewWidth; }
  double sy() const { return height / scale / viewHeight; }
};

// 16:9 fits the stage; 16:10 and 4:3 take the smaller factor across (1280 / 854,
// 1024 / 854) and grow the view downwards, to 800 / 2 / 1.4988 = 266.9 and
// 768 / 2 / 1.1991 = 320.25 rows; 21:9 takes 1080 / 960 and grows it sideways, to
// 2560 / 4 / 1.125 = 568.9 columns. Each size is cut to whole pixels.
const Shape kShapes[] = {
    {"16x9", 1920, 1080, 4, 427, 240},
    {"16x10", 1280, 800, 2, 427, 266},
    {"4x3", 1024, 768, 2, 427, 320},
    {"21x9", 2560, 1080, 4, 568, 240},
};

// The program, full screen as it starts with no saved game, on a scene for as many
// frames as its curtain takes to open; the last frame's picture, or none and `why`.
std::shared_ptr<BitmapData> runFullScreen(const testsupport::VirtualScreen& x, int scene, const fs::path& folder,
                                          std::string& why) {
  const fs::path shot = folder / ("scene-" + std::to_string(scene) + ".png");
  const fs::path data = folder / "data";
  fs::create_directories(data);
  // In the test's environment, so that the sanitizers' settings (the leak check's
  // suppressions among them) hold in the program too.
  testsupport::GameProcess program;
  const bool ran =
      program.start({.arguments = {"--scene", std::to_string(scene), "--frames", "130", "--screenshot", shot.string()},
                     .data = data,
                     .display = x.name(),
                     .output = folder / "out.txt",
                     .errors = folder / "err.txt"}) &&
      program.waitForEnd();
  if (!ran || program.how() != "exit 0") {
    why = program.how() + ": " + program.errors();
    return nullptr;
  }
  return platform::bitmap::loadPNG(shot.string());
}

std::set<std::uint32_t> coloursIn(const BitmapData& img, int x0, int y0, int x1, int y1) {
  std::set<std::uint32_t> out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.insert(img.getPixel32(x, y) | 0xFF000000u);
  return out;
}

// A picture of the built game at the asset scale.
std::shared_ptr<BitmapData> shippedPicture(double scale, const std::string& file) {
  const std::string folder = zorbyne::graphics::Scale(scale).toString();
  return platform::bitmap::loadPNG((fs::path(SKV_GAME_DIR) / "assets/graphics" / folder / file).string());
}

// The colours of a tile of the pits tileset (4 across, 16 x 16) at the asset scale.
std::set<std::uint32_t> tileColours(double scale, int tile) {
  auto sheet = shippedPicture(scale, "tileset-1200.png");
  if (!sheet) return {};
  const int side = static_cast<int>(16 * scale);
  const int x0 = tile % 4 * side, y0 = tile / 4 * side;
  return coloursIn(*sheet, x0, y0, x0 + side, y0 + side);
}

std::set<std::uint32_t> spriteColours(double scale, const std::string& file) {
  auto img = shippedPicture(scale, file);
  std::set<std::uint32_t> out;
  if (!img) return out;
  for (int y = 0; y < img->height(); ++y)
    for (int x = 0; x < img->width(); ++x)
      if ((img->getPixel32(x, y) >> 24) == 0xFF) out.insert(img->getPixel32(x, y));
  return out;
}

// Counts the pixels of the area (screen pixels, ends excluded) whose colour is in (or,
// with `inside` false, not in) the set.
int count(const BitmapData& img, int x0, int y0, int x1, int y1, const std::set<std::uint32_t>& colours, bool inside) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if ((colours.count(img.getPixel32(x, y) | 0xFF000000u) > 0) == inside) ++n;
  return n;
}

void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.width << " x " << shape.height; }

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, TheGroundGoesOnPastTheSceneAndWhatALevelHidesStaysHidden) {
  const Shape& shape = GetParam();
  testsupport::VirtualScreen x(shape.width, shape.height, false);
  if (!x.running()) GTEST_SKIP() << x.error();
  testsupport::TempFolder folder;
  const double s = shape.scale;
  // A scene point (scene pixels; the camera stays at 0 in these 432 x 240 scenes)
  // on the screen.
  auto px = [&](double sceneX) { return static_cast<int>(std::floor(sceneX * s * shape.sx())); };
  auto py = [&](double sceneY) { return static_cast<int>(std::floor(sceneY * s * shape.sy())); };
  const std::set<std::uint32_t> groundFill = tileColours(s, 1);
  ASSERT_FALSE(groundFill.empty());

  // 226 keeps a 645 at (160, 256), spikes at (192, 240) and (320, 240) and a 647 at
  // (416, 288) below its ground; 14's sand column runs down to y 256 in its pit. Both
  // have ground fill in their bottom rows (y 208 to 240) all the way across.
  for (int scene : {226, 14}) {
    std::string why;
    auto shot = runFullScreen(x, scene, folder.path / std::to_string(scene), why);
    ASSERT_NE(shot, nullptr) << "scene " << scene << ": " << why;
    ASSERT_EQ(shot->width(), shape.width);
    ASSERT_EQ(shot->height(), shape.height);
    if (shape.viewHeight > 240) {
      // Below the scene: ground fill only, across the view.
      const int top = py(240) + 1;
      EXPECT_EQ(count(*shot, 0, top, shape.width, shape.height, groundFill, false), 0)
          << "scene " << scene << ": something else than ground below the scene";
    }
    if (shape.viewWidth > 432) {
      // Right of the scene the bottom rows go on as ground fill.
      const int left = px(432) + 1;
      EXPECT_EQ(count(*shot, left, py(208) + 1, shape.width, py(240), groundFill, false), 0)
          << "scene " << scene << ": the ground stops at the scene's right edge";
    }
    // Inside the scene the ground is where it always was.
    EXPECT_EQ(count(*shot, px(8), py(208) + 1, px(200), py(240), groundFill, false), 0) << "scene " << scene;
  }

  // 240 keeps a 600 (the sand block) waiting at (432, 176), just off its right edge.
  if (shape.viewWidth > 432) {
    std::string why;
    auto shot = runFullScreen(x, 240, folder.path / "240", why);
    ASSERT_NE(shot, nullptr) << why;
    const std::set<std::uint32_t> sand = spriteColours(s, "sprite-601-0.png");
    ASSERT_FALSE(sand.empty());
    EXPECT_EQ(count(*shot, px(432) + 1, py(176) + 1, px(448), py(192), sand, true), 0)
        << "the block waiting off the right edge shows";
  }
}

INSTANTIATE_TEST_SUITE_P(FullScreen, ScreenShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string("Display") + info.param.name; });

}  // namespace
