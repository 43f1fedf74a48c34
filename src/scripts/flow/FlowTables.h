// The game flow's tables: the world of each level scene, the chain of scenes that
// level completion follows, the level tracks, the keys, the gamepad layouts, the
// hub portals' worlds and their names in every language, and the speedrun time text.
// (The level tracks are in support/Music.h.)
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "scripts/support/Ids.h"

namespace scripts::flow {

// ---- worlds of the level scenes ----
// A row matches a scene name by its first characters (`prefix`) or as the whole
// name (`whole`, `whole2`); a null `world` or `recentWorld` leaves it unchanged.
struct WorldRow {
  const char* prefix;
  const char* whole;
  const char* whole2;
  const char* world;
  const char* recentWorld;
  std::int32_t r, g, b;
  bool matches(const std::string& sceneName) const;
};
std::span<const WorldRow> worldTable();
// The row of the scene name, or null.
const WorldRow* worldRowFor(const std::string& sceneName);

// ---- the completion chain ----
// One world of levels "<world>_1" to "<world>_5": the scene after each of the first
// four, and what its end (level 5) unlocks. A null `flag` marks a world whose end is
// a row of its own (the boss world's ending).
struct ChainWorld {
  const char* world;
  std::int32_t next[4];
  const char* flag;
  const char* highlight;
  std::int32_t speedrunScene;  // 0: none
};
std::span<const ChainWorld> chainWorlds();
// The other rows of the chain, by their whole scene name.
enum class ChainStep {
  EndingPart1,  // "Boss_5"
  BossExit,     // "Boss_Exit"
  EndingPart2,  // "y_Boss"
  BossMini,     // "yy_Boss_Mini"
  SwitchAndMusic,
  Switch,
};
struct ChainRow {
  const char* scene;
  ChainStep step;
  std::int32_t target;  // the scene switched to (0 where the step decides)
};
std::span<const ChainRow> chainRows();

// What the chain does at the end of a scene, by its name.
struct ChainEntry {
  enum Kind { None, Level, WorldEnd, Row } kind = None;
  const ChainWorld* world = nullptr;  // Level and WorldEnd
  std::int32_t next = 0;              // Level
  const ChainRow* row = nullptr;      // Row
};
ChainEntry chainEntryFor(const std::string& sceneName);
// The game part of a scene name: 3 for "yy_", 2 for "y_" and for the second part's
// secret level "z_Secret_C", else 1; and its hub.
std::int32_t gamePartOf(const std::string& sceneName);
std::int32_t hubOfPart(std::int32_t part);

// ---- keys already taken ----
struct KeyRow {
  const char* scene;
  const char* keyAttribute;
  ActorTypeId keyType;
};
std::span<const KeyRow> keyTable();

// ---- gamepad layouts ----
struct PadBinding {
  const char* input;
  const char* control;
};
struct PadModel {
  const char* name;
  char layout;
};
std::span<const PadModel> padModels();
// The layout for the first connected gamepad's name ('D' for any other).
char padLayoutFor(const std::string& name);
std::span<const PadBinding> padLayout(char layout);

// ---- hub portals ----
struct PortalWorld {
  const char* key;
  const char* prefix;       // the part prefix of "Recent_World"
  std::int32_t entryScene;  // 0: the colour alone, no portal launches it
  std::int32_t r, g, b;
};
std::span<const PortalWorld> portalWorlds();
const PortalWorld* portalWorldFor(const std::string& key);

// The world names by interface language: one column per language, in the order of
// LANGUAGES, one row per world key in portal order.
// The label of the world key in that language column; null for an unknown key.
const char* worldName(std::size_t language, const std::string& key);

// ---- texts ----
// The speedrun time as drawn: minutes, ":" (":0" below ten seconds), whole seconds.
std::string timeText(double seconds);

}  // namespace scripts::flow
