// The keys the game binds are the keys the "?" card shows and the README names: the
// one-player hero runs with the arrows and with A and D (its movement takes the red
// versus player's keys for its own), jumps with the up arrow, the space bar and W (the
// scene manager taps the jump for W), and the two versus players each have keys of
// their own.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentFiles.h"
#include "platform/bitmap/PNG.h"

using contenttest::gamePath;

namespace {

const nlohmann::json& keys() {
  static const nlohmann::json k = [] {
    std::ifstream in(std::string(SKV_SOURCE_DIR) + "/content/config/game-config.json");
    return nlohmann::json::parse(in).at("keys");
  }();
  return k;
}

// The keys of a control as the README writes them, alternatives joined by " or ".
std::string named(const std::string& control) {
  static const std::map<std::string, std::string> symbols = {
      {"LEFT", "←"}, {"RIGHT", "→"}, {"UP", "↑"}, {"DOWN", "↓"}, {"SPACE", "Space"}};
  std::string out;
  for (const auto& key : keys().at(control)) {
    const std::string k = key.get<std::string>();
    if (!out.empty()) out += " or ";
    out += symbols.count(k) ? symbols.at(k) : k;
  }
  return out;
}

TEST(Controls, TheReadmeNamesTheKeysTheGameBinds) {
  std::ifstream in(std::string(SKV_SOURCE_DIR) + "/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  const std::string text = readme.str();
  const std::string rows[] = {
      // one player: the movement runs the hero with the red versus player's keys too
      "| run | " + named("P1left") + " " + named("P1right") + " or " + named("P0left") + " " + named("P0right") + " |",
      "| jump | " + named("P1jump") + " or " + named("P0jump") + " |",
      // versus: red, then blue
      "| run | " + named("P0left") + " " + named("P0right") + " | " + named("P1left") + " " + named("P1right") + " |",
      "| jump | " + named("P0jump") + " | " + named("P1jump") + " |",
  };
  for (const std::string& row : rows) EXPECT_NE(text.find("\n" + row), std::string::npos) << row;
}

// The keyboard card (sprite 767, animation "A") at 1x: the jump row holds the up arrow,
// W and the space bar, each a key cap (face 0xFFD8D8E0 inside a darker rim, 16 high
// from y 24) at x 6, 24 and 42; W's letter in the cap's ink 0xFF2A2A33 from (29, 27).
TEST(Controls, TheKeyboardCardShowsEveryJumpKey) {
  ASSERT_EQ(keys().at("P1jump"), (nlohmann::json{"UP", "SPACE"}));
  ASSERT_EQ(keys().at("P0jump"), (nlohmann::json{"W"}));
  auto card = platform::bitmap::loadPNG(gamePath("assets/graphics/1x/sprite-767-0.png"));
  ASSERT_NE(card, nullptr);
  constexpr std::uint32_t FACE = 0xFFD8D8E0, INK = 0xFF2A2A33;
  struct Cap {
    int x, width;
  };
  for (const Cap& cap : {Cap{6, 16}, Cap{24, 16}, Cap{42, 26}}) {
    // The face's corners, and the rim beside its right edge.
    EXPECT_EQ(card->getPixel32(cap.x + 1, 25), FACE) << cap.x;
    EXPECT_EQ(card->getPixel32(cap.x + cap.width - 2, 36), FACE) << cap.x;
    EXPECT_NE(card->getPixel32(cap.x + cap.width - 1, 30), FACE) << cap.x;
  }
  // W: both outer strokes from row 27 to 32, the inner ones meeting the middle one.
  for (int y = 27; y <= 32; ++y) {
    EXPECT_EQ(card->getPixel32(29, y), INK) << y;
    EXPECT_EQ(card->getPixel32(33, y), INK) << y;
  }
  EXPECT_EQ(card->getPixel32(30, 33), INK);
  EXPECT_EQ(card->getPixel32(32, 33), INK);
  for (int y = 30; y <= 32; ++y) EXPECT_EQ(card->getPixel32(31, y), INK) << y;
  for (int y = 27; y <= 29; ++y) EXPECT_EQ(card->getPixel32(31, y), FACE) << y;
}

}  // namespace
