// The game-wide model, read once from the game file by io::GameReader: groups and the
// collision table, tile collision shapes, atlases, autotile formats, initial game
// attributes and the scenes listed by the scene headers.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "box2D/collision/shapes/B2PolygonShape.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/models/scene/Autotile.h"

namespace zorbyne::models {

class Atlas;
class Scene;

class GroupDef {
 public:
  std::int32_t ID;
  std::string name;
  GroupDef(std::int32_t ID, std::string name) : ID(ID), name(std::move(name)) {}
};

class CollisionGroupDef {
 public:
  std::int32_t group1;
  std::int32_t group2;
  CollisionGroupDef(std::int32_t group1, std::int32_t group2) : group1(group1), group2(group2) {}
};

class GameModel : public runtime::Object {
  SKV_CLASS(GameModel, runtime::Object, "com.zorbyne.models.GameModel")

  static constexpr std::int32_t INHERIT_ID = -1000;
  static constexpr std::int32_t REGION_ID = -2;
  static constexpr std::int32_t PLAYER_ID = 0;
  static constexpr std::int32_t TERRAIN_ID = 1;
  static constexpr std::int32_t DOODAD_ID = 2;
  static constexpr std::int32_t ACTOR_ID = 3;
  // Group ids above this do not widen the collision table (a bad id would otherwise
  // ask for a table of billions of cells); they are logged and act as unknown ids.
  static constexpr std::int32_t MAX_TABLE_GROUP_ID = 4095;

  using Shape = box2D::collision::shapes::B2PolygonShape;

  std::vector<GroupDef> groups;
  std::map<std::int32_t, std::vector<std::int32_t>> groupsCollidesWith;
  std::vector<CollisionGroupDef> collisionGroups;
  runtime::MapRef gameAttributes;
  // Tile collision shapes: record points times 3.1, that is pixels of a 32-pixel
  // reference tile; not yet in physics units.
  std::unordered_map<std::int32_t, std::shared_ptr<Shape>> shapes;
  std::unordered_map<std::int32_t, std::shared_ptr<Atlas>> atlases;
  std::map<std::int32_t, std::shared_ptr<Scene>> scenes;
  std::unordered_map<std::int32_t, scene::AutotileFormatRef> autotileFormats;

  static inline std::shared_ptr<GameModel> instance;
  // Row a, entry b: groups a and b collide. Empty until the model is built.
  static inline std::vector<std::vector<bool>> collisionMap;
  static inline bool collisionMapBuilt = false;

  // Fills the resources' hook (whether an atlas is active).
  GameModel();

  // The game model once read (io::GameReader::get reads it on first use); a null
  // object error before.
  static GameModel* get();
  static void resetStatics();

  // Adds the engine's own groups to those read and builds the collision tables from
  // all groups and the pairs read.
  void buildGroupTables();

  // collisionMap[a][b] with the bounds rules: rows outside the table and entries past
  // the end read as false.
  static bool collides(std::int32_t a, std::int32_t b);
};

}  // namespace zorbyne::models
