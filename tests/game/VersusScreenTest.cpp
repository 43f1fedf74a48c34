// The versus mode as the program draws it: each player's row of score pips is drawn in
// that player's colour, the red player's red and the blue player's blue, lit or not,
// and lights as many pips as the player has points.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/bitmap/PNG.h"
#include "support/gamekit/AppRun.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/models/Actor.h"

namespace {

namespace fs = std::filesystem;
using zorbyne::behavior::Script;
using zorbyne::models::Actor;

constexpr std::int32_t VERSUS_LEVEL = 106, RED_PIPS = 838, BLUE_PIPS = 840;

struct Pip {
  double x, y, w, h;  // on the screen
  bool lit;
};

std::vector<Pip> pipsOf(std::int32_t type) {
  std::vector<Pip> out;
  for (Actor* a : testsupport::liveActors(type))
    if (a->drawActor)
      out.push_back({a->getScreenX(), a->getScreenY(), a->getWidth(), a->getHeight(), a->getAnimation() == "B"});
  return out;
}

struct Colour {
  int r, g, b;
};

// The mean colour of the pip's inside (its rim and its highlight left out).
Colour inside(const platform::bitmap::BitmapData& img, const Pip& p, double screenW, double screenH) {
  const double sx = img.width() / screenW, sy = img.height() / screenH;
  long r = 0, g = 0, b = 0, n = 0;
  for (int y = int((p.y + p.h / 2) * sy); y < int((p.y + p.h - 1) * sy); ++y)
    for (int x = int((p.x + 1) * sx); x < int((p.x + p.w - 1) * sx); ++x) {
      const std::uint32_t c = img.getPixel32(x, y);
      r += (c >> 16) & 0xFF;
      g += (c >> 8) & 0xFF;
      b += c & 0xFF;
      ++n;
    }
  if (n == 0) return {0, 0, 0};
  return {int(r / n), int(g / n), int(b / n)};
}

using VersusScreen = testsupport::ApplicationRunTest<>;

TEST_F(VersusScreen, EachPlayersScoreRowIsInThatPlayersColour) {
  const fs::path shot = fs::path(SKV_GAME_DIR) / "versus-106-scores.png";
  fs::remove(shot);
  std::vector<Pip> red, blue;
  double width = 0, height = 0;
  std::int32_t frame = 0, settled = -1;
  ApplicationMain::options.headless = true;
  ApplicationMain::options.scene = VERSUS_LEVEL;
  ApplicationMain::options.frames = 900;
  ApplicationMain::options.screenshot = shot.string();
  bool done = false;
  ApplicationMain::frameObserver = [&] {
    if (done) return;
    ++frame;
    if (frame == 1) {
      Script::setGameAttribute("2P_Score_P1", 2);
      Script::setGameAttribute("2P_Score_P2", 3);
      Script::switchScene(VERSUS_LEVEL);
      return;
    }
    if (frame < 5) return;
    if (settled < 0) {
      if (Script::getCurrentScene() == VERSUS_LEVEL && !Script::isTransitioning()) settled = frame;
      return;
    }
    // The pips light 750 ms in and pulse a moment.
    if (frame < settled + 130) return;
    red = pipsOf(RED_PIPS);
    blue = pipsOf(BLUE_PIPS);
    width = Script::getScreenWidth();
    height = Script::getScreenHeight();
    ASSERT_TRUE(testsupport::saveScreen(shot));
    done = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  };
  ASSERT_EQ(ApplicationMain::runGuarded(ApplicationMain::main), 0);
  ASSERT_TRUE(done) << "the versus level did not settle";
  auto img = platform::bitmap::loadPNG(shot.string());
  ASSERT_NE(img, nullptr);
  ASSERT_EQ(red.size(), 5u);
  ASSERT_EQ(blue.size(), 5u);
  auto check = [&](const std::vector<Pip>& row, bool isRed, int points) {
    int lit = 0;
    for (const Pip& p : row) {
      lit += p.lit;
      const Colour c = inside(*img, p, width, height);
      if (isRed) EXPECT_GT(c.r, c.b + 40) << "a pip of the red row at x " << p.x << " is not red";
      else EXPECT_GT(c.b, c.r + 40) << "a pip of the blue row at x " << p.x << " is not blue";
    }
    EXPECT_EQ(lit, points);
  };
  check(red, true, 2);
  check(blue, false, 3);
  // The red row stands on the left half, the blue on the right, as the players start.
  EXPECT_LT(red.back().x, width / 2);
  EXPECT_GT(blue.front().x, width / 2);
}

}  // namespace
