// Reads the game model from the game file (groups, pairs, tile shapes, atlases,
// autotile formats, game attributes) and its scene list from the scene headers.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"
#include "zorbyne/models/GameModel.h"

namespace zorbyne::io::vrk {
class VrkGame;
}

namespace zorbyne::io {

class GameReader {
 public:
  // The game model, read on first use from the data object's game reader
  // (ActorEngine::gameVrk), which is released afterwards.
  static models::GameModel* get();
  // Reading against any game root (the data object's, or a test's).
  static std::shared_ptr<models::GameModel> read(vrk::VrkGame& root);
  // The model's scenes, by id and name, from the data object's scene-list reader,
  // which is released afterwards.
  static void loadScenes(models::GameModel& model);

  static std::unordered_map<std::int32_t, std::shared_ptr<models::GameModel::Shape>> readShapes(vrk::VrkGame& root);
  static std::unordered_map<std::int32_t, std::shared_ptr<models::Atlas>> readAtlases(vrk::VrkGame& root);
  static std::unordered_map<std::int32_t, models::scene::AutotileFormatRef> readAutotileFormats(vrk::VrkGame& root);
  static std::vector<models::GroupDef> readGroups(vrk::VrkGame& root);
  static std::vector<models::CollisionGroupDef> readCollisionGroups(vrk::VrkGame& root);
  static runtime::MapRef readGameAttributes(vrk::VrkGame& root);
};

}  // namespace zorbyne::io
