/*
 * Builds the game model from the loaded game data and fills its scene table from the separate
 * scene list. The model is read once, on first request, and kept in the shared instance; after
 * that the source data is released. Each section of the root record has its own reader, which
 * walks a stored list in order and returns a finished table. In the tables keyed by id, a later
 * entry with the same id replaces the earlier one.
 */
#include "zorbyne/io/GameReader.h"

#include "box2D/common/B2Settings.h"
#include "runtime/Errors.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/io/AttributeValues.h"
#include "zorbyne/io/ShapeReader.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::io {

namespace rv = io::vrk;
namespace scene = models::scene;
using models::ActorEngine;
using models::Atlas;
using models::CollisionGroupDef;
using models::GameModel;
using models::GroupDef;

GameModel* GameReader::get() {
  if (GameModel::instance) return GameModel::instance.get();
  // The game data must be loaded before the first call; once the model exists it is no longer
  // needed.
  if (!ActorEngine::gameVrk) throw runtime::NullObjectReference();
  ::vrk::io::VrkValue root = ActorEngine::gameVrk->getRoot();
  auto* game = root.as<rv::VrkGame>();
  if (!game) throw runtime::NullObjectReference();
  // The data is released only after the read has succeeded. If the read throws, the instance stays
  // empty and the data stays loaded, so a later call starts over.
  GameModel::instance = read(*game);
  ActorEngine::gameVrk.reset();
  return GameModel::instance.get();
}

std::shared_ptr<GameModel> GameReader::read(rv::VrkGame& root) {
  auto model = std::make_shared<GameModel>();
  model->shapes = readShapes(root);
  model->atlases = readAtlases(root);
  model->autotileFormats = readAutotileFormats(root);
  model->groups = readGroups(root);
  model->collisionGroups = readCollisionGroups(root);
  // Runs after both the groups and the collision pairs have been filled in.
  model->buildGroupTables();
  model->gameAttributes = readGameAttributes(root);
  return model;
}

void GameReader::loadScenes(GameModel& model) {
  // Cleared before the check, so without a scene list the model ends up with no scenes. As the
  // list is released at the end, a second call needs a newly loaded one or it empties the table.
  model.scenes.clear();
  if (!ActorEngine::sceneListVrk) return;
  ::vrk::io::VrkValue root = ActorEngine::sceneListVrk->getRoot();
  if (auto* list = root.as<::vrk::io::VrkList>()) {
    const int n = list->length();
    for (int i = 0; i < n; ++i) {
      auto* h = list->next<rv::VrkSceneHeader>();
      // Read ahead of the call below because C++ does not fix the order in which arguments are
      // evaluated; this way the id is read before the name.
      const int id = h->getId();
      model.scenes[id] = std::make_shared<models::Scene>(id, h->getName());
    }
  }
  ActorEngine::sceneListVrk.reset();
}

std::unordered_map<std::int32_t, std::shared_ptr<GameModel::Shape>> GameReader::readShapes(rv::VrkGame& root) {
  std::unordered_map<std::int32_t, std::shared_ptr<GameModel::Shape>> out;
  auto& list = root.getShapes();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* s = list.next<rv::VrkCollisionShape>();
    const int id = s->getId();
    auto points = ShapeReader::readPoints(s->getPoints());
    ShapeReader::Vertices vs;
    // Stored points are scaled by 3.1 on both axes: (10, 20) becomes (31, 62).
    for (const auto& p : points) vs.emplace_back(p.x * 3.1, p.y * 3.1);
    // The vertex direction has to be settled before the polygon is set from the list.
    ShapeReader::EnsureCorrectVertexDirection(vs);
    auto shape = std::make_shared<GameModel::Shape>();
    try {
      // A polygon that fails the physics library's assertion is logged and skipped, so one bad
      // shape does not stop the game from loading. Its id is then absent from the table.
      shape->setAsArray(vs, static_cast<int32_t>(vs.size()));
    } catch (const box2D::common::B2AssertionError&) {
      utils::Log::error("Collision shape " + std::to_string(id) + " has no area; left out");
      continue;
    }
    out[id] = shape;
  }
  return out;
}

std::unordered_map<std::int32_t, std::shared_ptr<Atlas>> GameReader::readAtlases(rv::VrkGame& root) {
  std::unordered_map<std::int32_t, std::shared_ptr<Atlas>> out;
  auto& list = root.getAtlases();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* a = list.next<rv::VrkAtlas>();
    const int id = a->getId();
    std::string name = a->getName();
    const bool all = a->getAllScenes();
    std::vector<std::int32_t> members;
    auto& ml = a->getMembers();
    const int m = ml.length();
    for (int k = 0; k < m; ++k) members.push_back(ml.readInt());
    out[id] = std::make_shared<Atlas>(id, std::move(name), all, std::move(members));
  }
  return out;
}

std::unordered_map<std::int32_t, scene::AutotileFormatRef> GameReader::readAutotileFormats(rv::VrkGame& root) {
  std::unordered_map<std::int32_t, scene::AutotileFormatRef> out;
  auto& list = root.getAutotileFormats();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* f = list.next<rv::VrkAutotileFormat>();
    std::string name = f->getName();
    const int id = f->getId();
    const int across = f->getAcross();
    const int down = f->getDown();
    std::vector<scene::CornersRef> corners;
    auto& cl = f->getCorners();
    const int cn = cl.length();
    for (int k = 0; k < cn; ++k) {
      auto* c = cl.next<rv::VrkCorners>();
      auto pt = [](rv::VrkPoint& p) { return platform::geom::Point(p.getX(), p.getY()); };
      // The four corners are read into locals one by one, which fixes the order of the reads; as
      // arguments of one call they could be read in any order.
      const auto tl = pt(c->getTopLeft());
      const auto tr = pt(c->getTopRight());
      const auto bl = pt(c->getBottomLeft());
      const auto br = pt(c->getBottomRight());
      corners.push_back(std::make_shared<scene::Corners>(tl, tr, bl, br));
    }
    std::vector<scene::CornersRef> perFlag;
    auto& fl = f->getFlags();
    const int fn = fl.length();
    for (int k = 0; k < fn; ++k) {
      const int idx = fl.readInt();
      // Each flag entry is an index into the corner sets read above, and several entries may share
      // one set. With three sets, the entries 0, 2 and 5 give the first set, the third set and
      // null.
      perFlag.push_back(idx >= 0 && idx < static_cast<int>(corners.size()) ? corners[idx] : nullptr);
    }
    out[id] = std::make_shared<scene::AutotileFormat>(std::move(name), id, across, down, std::move(perFlag));
  }
  return out;
}

std::vector<GroupDef> GameReader::readGroups(rv::VrkGame& root) {
  std::vector<GroupDef> out;
  auto& list = root.getGroups();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* g = list.next<rv::VrkCollisionGroup>();
    // Groups keep their stored order and are not merged by id, unlike the keyed tables.
    const int id = g->getId();
    out.emplace_back(id, g->getName());
  }
  return out;
}

std::vector<CollisionGroupDef> GameReader::readCollisionGroups(rv::VrkGame& root) {
  std::vector<CollisionGroupDef> out;
  auto& list = root.getCgroups();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* p = list.next<rv::VrkCollisionPair>();
    // The first group is read ahead of the call so that it comes before the second.
    const int a = p->getGroup1();
    out.emplace_back(a, p->getGroup2());
  }
  return out;
}

runtime::MapRef GameReader::readGameAttributes(rv::VrkGame& root) {
  runtime::Dynamic m = AttributeValues::readMap(&root.getGameAttributes());
  // Anything other than a map is replaced by an empty one, so the model has a usable attribute map
  // even when nothing was stored.
  return m.isMap() ? m.getMap() : runtime::makeMap();
}

}  // namespace zorbyne::io
