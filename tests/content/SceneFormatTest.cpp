// The scene description of the content build: a map of any size, a scene size taken
// from the map or given (larger than the map, the rest empty), and the faults it
// reports; and such scenes running in the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Describe.h"
#include "Sources.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/Script.h"

namespace {

using gen::Json;

const gen::ContentSources& shipped() {
  static const gen::ContentSources s = gen::readSources(std::string(SKV_SOURCE_DIR) + "/content");
  return s;
}

Json sceneSource(std::vector<std::string> map, Json size = nullptr) {
  Json src = {{"id", 900},       {"name", "Format"}, {"gravity", {0.0, 85.0}}, {"color", "0xFF000000"},
              {"tileset", 1200}, {"map", map},       {"actors", Json::array()}};
  if (!size.is_null()) src["size"] = size;
  return src;
}

gen::SceneDescription describeOne(const Json& scene) {
  gen::ContentSources src = shipped();
  src.scenes = {scene};
  gen::Descriptions d = gen::describe(src);
  return d.sceneFiles.at(0);
}

TEST(ContentSceneFormat, TheSizeComesFromTheMapOrIsGiven) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    Json size;
    int width, height;
  };
  const Case cases[] = {
      {"the usual 27 x 15", std::vector<std::string>(15, std::string(27, '.')), nullptr, 432, 240},
      {"a wide map", std::vector<std::string>(15, std::string(60, '.')), nullptr, 960, 240},
      {"a tall map", std::vector<std::string>(40, std::string(27, '.')), nullptr, 432, 640},
      {"a size larger than the map", {"###"}, Json::array({864, 480}), 864, 480},
      {"a size equal to the map", std::vector<std::string>(2, std::string(4, '.')), Json::array({64, 32}), 64, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::SceneDescription d = describeOne(sceneSource(c.map, c.size));
    const Json& root = d.record.at("root");
    EXPECT_EQ(root.at("width"), c.width);
    EXPECT_EQ(root.at("height"), c.height);
    // The tile stream covers the scene exactly: one grid row per tile row, one
    // cell per column.
    const Json& grid = d.stream.at("layers").at(0).at("grid");
    ASSERT_EQ(int(grid.size()), c.height / 16);
    for (const auto& row : grid) {
      const std::string text = row;
      EXPECT_EQ(int(std::count(text.begin(), text.end(), ' ')) + 1, c.width / 16);
    }
  }
  // The map's tiles stay where they were; what the size adds is empty.
  gen::SceneDescription padded = describeOne(sceneSource({"#.#"}, Json::array({80, 32})));
  const Json& grid = padded.stream.at("layers").at(0).at("grid");
  EXPECT_EQ(grid.at(0), "1200:0 . 1200:0 . .");
  EXPECT_EQ(grid.at(1), ". . . . .");
}

TEST(ContentSceneFormat, FaultsNameTheScene) {
  struct Case {
    const char* name;
    Json scene;
    const char* error;
  };
  const Case cases[] = {
      {"ragged", sceneSource({"...", ".."}), "scene 900: ragged map row 1"},
      {"not whole tiles", sceneSource({"..."}, Json::array({50, 32})),
       "scene 900: the size must be whole tiles of 16 x 16 pixels"},
      {"no size", sceneSource({"..."}, Json::array({0, 32})),
       "scene 900: the size must be whole tiles of 16 x 16 pixels"},
      {"map larger than the size", sceneSource({"....."}, Json::array({64, 16})),
       "scene 900: the map is larger than the size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      describeOne(c.scene);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

// A wide scene and a tall one load with their sizes, and their far ground holds an
// actor dropped onto it.
TEST(ContentSceneFormat, WideAndTallScenesRunInTheEngine) {
  struct Case {
    const char* name;
    int width, height;
    int x;  // where the block falls
  };
  const Case cases[] = {{"wide", 960, 240, 920}, {"tall", 432, 640, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gamekit::SceneBuilder s(900, "Format");
    s.size(c.width, c.height);
    s.tiles({std::string(size_t(c.width / 16), '#')}, c.height / 16 - 1);
    s.actorType(600).size(16, 16).group(3);
    auto block = s.place(600, c.x, c.height - 64);
    auto game = gamekit::Game::build(s);
    EXPECT_EQ(zorbyne::behavior::Script::getSceneWidth(), c.width);
    EXPECT_EQ(zorbyne::behavior::Script::getSceneHeight(), c.height);
    game->actor(block)->makeAlwaysSimulate();
    game->step(150);
    // Resting on the ground row, whose top is 16 pixels above the bottom.
    EXPECT_EQ(game->actor(block)->getY(), c.height - 32);
    gamekit::expectNoErrors(*game);
  }
}

// A ground top, with its grass, lies only on the top of the ground: a ground top under
// ground or under a slope is a wall or a hill built of floor tiles, grass showing
// inside it (a brick or stone wall may stand on grass).
TEST(ContentSceneFormat, NoGroundTopLiesUnderGround) {
  for (const Json& scene : shipped().scenes) {
    const Json map = scene.value("map", Json::array());
    for (std::size_t r = 1; r < map.size(); ++r) {
      const std::string above = map.at(r - 1), row = map.at(r);
      for (std::size_t c = 0; c < row.size() && c < above.size(); ++c)
        if (row[c] == '#' && std::string("#=/\\").find(above[c]) != std::string::npos)
          ADD_FAILURE() << "scene " << scene.at("id") << ": the ground top at row " << r << ", column " << c
                        << " lies under '" << above[c] << "'";
    }
  }
}

}  // namespace
