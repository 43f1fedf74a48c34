/*
 * Holds the one game model and turns its groups and collision pairs into two lookups: a list of
 * partners for each group, and a square table of flags that the physics contact filter shares. The
 * table is static and the filter keeps a bare pointer to it, so resetStatics withdraws that
 * pointer when it empties the table. Building comes after the groups and pairs are read.
 */
#include "zorbyne/models/GameModel.h"

#include <algorithm>
#include <string>

#include "box2D/dynamics/B2ContactFilter.h"
#include "runtime/Errors.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/resources/ResourceHooks.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

bool Atlas::isActive(std::int32_t atlasID) {
  auto& m = GameModel::instance;
  if (!m) return false;
  auto it = m->atlases.find(atlasID);
  return it != m->atlases.end() && it->second && it->second->active;
}

GameModel* GameModel::get() {
  if (!instance) throw runtime::NullObjectReference();
  return instance.get();
}

void GameModel::resetStatics() {
  instance.reset();
  // A table that something else installed in the filter stays in place.
  if (box2D::dynamics::B2ContactFilter::s_collisionMap == &collisionMap)
    box2D::dynamics::B2ContactFilter::s_collisionMap = nullptr;
  collisionMap.clear();
  collisionMapBuilt = false;
}

GameModel::GameModel() {
  // The resources below the models ask through this whether their atlas is active;
  // it reads the model of the moment, so it needs no clearing.
  ResourceHooks::atlasActive = &Atlas::isActive;
}

void GameModel::buildGroupTables() {
  groups.emplace_back(REGION_ID, "Regions");
  groups.emplace_back(PLAYER_ID, "Players");
  groups.emplace_back(TERRAIN_ID, "Terrain");
  groups.emplace_back(DOODAD_ID, "Doodads");
  groups.emplace_back(ACTOR_ID, "Actors");

  groupsCollidesWith.clear();
  collisionMap.clear();

  std::int32_t largest = 0;
  for (const auto& g : groups) {
    if (g.ID > MAX_TABLE_GROUP_ID) {
      utils::Log::error("Group id " + std::to_string(g.ID) + " is too large for the collision table");
      continue;
    }
    largest = std::max(largest, g.ID);
  }
  // Ids serve directly as indexes, so a largest id of 12 needs 13 rows.
  const std::size_t n = static_cast<std::size_t>(largest) + 1;
  collisionMap.assign(n, std::vector<bool>(n, false));
  collisionMapBuilt = true;
  // The physics contact filter decides body pairs by this same table.
  box2D::dynamics::B2ContactFilter::s_collisionMap = &collisionMap;

  // Without physics each group is also paired with the regions. REGION_ID is negative, so these
  // pairs reach the partner lists but get no cell in the table.
  if (EngineStatics::NO_PHYSICS)
    for (const auto& g : groups) collisionGroups.emplace_back(g.ID, REGION_ID);

  for (const auto& pair : collisionGroups) {
    const auto a = pair.group1, b = pair.group2;
    auto& la = groupsCollidesWith[a];
    auto& lb = groupsCollidesWith[b];
    (void)la;
    (void)lb;
    if (!(EngineStatics::NO_PHYSICS && (a < 0 || b < 0))) {
      if (a >= 0 && b >= 0 && static_cast<std::size_t>(a) < n && static_cast<std::size_t>(b) < n) {
        // Both cells are set, so the answer is the same whichever group is named first.
        collisionMap[a][b] = true;
        collisionMap[b][a] = true;
      }
    }
    groupsCollidesWith[a].push_back(b);
    groupsCollidesWith[b].push_back(a);
  }
}

bool GameModel::collides(std::int32_t a, std::int32_t b) {
  // Negative ids must be refused before the cast, which would turn -2 into a huge index.
  if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= collisionMap.size()) return false;
  const auto& row = collisionMap[static_cast<std::size_t>(a)];
  return static_cast<std::size_t>(b) < row.size() && row[static_cast<std::size_t>(b)];
}

}  // namespace zorbyne::models
