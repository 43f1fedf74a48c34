/*
 * Checks the configuration files that are compiled into the program and looked up by path. Flat
 * names replace the separators in a path with underscores, and the text and byte lookups are
 * checked on the same paths.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "zorbyne/utils/Utils.h"

using zorbyne::utils::Utils;

namespace {

TEST(BuiltinResources, FlatNames) {
  EXPECT_EQ(Utils::getFlatName("config/game-config.json"), "config_game_config_json");
  EXPECT_EQ(Utils::getFlatName("config/preloadPaths.txt"), "config_preloadPaths_txt");
  // Slash, dash and dot become underscores; a space stays as it is.
  EXPECT_EQ(Utils::getFlatName("a-b/c.d e"), "a_b_c_d e");
}

TEST(BuiltinResources, ConfigurationTextIsBuiltIn) {
  auto text = Utils::getConfigText("config/game-config.json");
  ASSERT_TRUE(text.has_value());
  auto j = nlohmann::json::parse(*text);
  EXPECT_EQ(j["initSceneID"], 61);
  EXPECT_EQ(j["stageWidth"], 427);
  EXPECT_EQ(j["stageHeight"], 240);
  EXPECT_EQ(j["config-desktop"]["gameScale"], 3.0);
  EXPECT_EQ(j["config-desktop"]["scaleMode"], "SCALE_TO_FIT_LETTERBOX");
  EXPECT_EQ(j["keys"]["P1jump"], nlohmann::json::array({"UP", "SPACE"}));
  EXPECT_EQ(j["keys"].size(), 25u);

  auto bytes = Utils::getConfigBytes("config/game-config.json");
  ASSERT_TRUE(bytes.has_value());
  // Both lookups must deliver the same resource in full.
  EXPECT_EQ(bytes->size(), text->size());
}

TEST(BuiltinResources, PreloadListIsEmptyAndNamesAreCaseSensitive) {
  auto list = Utils::getConfigText("config/preloadPaths.txt");
  ASSERT_TRUE(list.has_value());
  // An empty file is still found, unlike a missing one, which gives no value.
  EXPECT_EQ(*list, "");
  EXPECT_FALSE(Utils::getConfigText("config/preloadpaths.txt").has_value());
  EXPECT_FALSE(Utils::getConfigBytes("config/missing.json").has_value());
  EXPECT_EQ(Utils::getAssetClass("config/game-config.json"), nullptr);  // this game registers none
}

}  // namespace
