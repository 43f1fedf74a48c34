#include "zorbyne/models/GameModel.h"

#include <algorithm>

#include "box2D/common/B2Settings.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/io/AttributeValues.h"
#include "zorbyne/io/ShapeReader.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/resources/ResourceHooks.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

using io::ShapeReader;
namespace rv = io::vrk;

bool Atlas::isActive(std::int32_t atlasID) {
  auto& m = GameModel::instance;
  if (!m) return false;
  auto it = m->atlases.find(atlasID);
  return it != m->atlases.end() && it->second && it->second->active;
}

GameModel* GameModel::get() {
  if (instance) return instance.get();
  if (!ActorEngine::gameVrk) throw runtime::NullObjectReference();
  ::vrk::io::VrkValue root = ActorEngine::gameVrk->getRoot();
  auto* game = root.as<rv::VrkGame>();
  if (!game) throw runtime::NullObjectReference();
  auto model = std::make_shared<GameModel>(*game);
  instance = model;
  ActorEngine::gameVrk.reset();
  return instance.get();
}

void GameModel::resetStatics() {
  instance.reset();
  if (box2D::dynamics::B2ContactFilter::s_collisionMap == &collisionMap)
    box2D::dynamics::B2ContactFilter::s_collisionMap = nullptr;
  collisionMap.clear();
  collisionMapBuilt = false;
}

GameModel::GameModel(rv::VrkGame& root) {
  // The resources below the models ask through this whether their atlas is active;
  // it reads the model of the moment, so it needs no clearing.
  ResourceHooks::atlasActive = &Atlas::isActive;
  shapes = readShapes(root);
  atlases = readAtlases(root);
  autotileFormats = readAutotileFormats(root);
  groups = readGroups(root);
  groups.emplace_back(REGION_ID, "Regions");
  groups.emplace_back(PLAYER_ID, "Players");
  groups.emplace_back(TERRAIN_ID, "Terrain");
  groups.emplace_back(DOODAD_ID, "Doodads");
  groups.emplace_back(ACTOR_ID, "Actors");

  groupsCollidesWith.clear();
  collisionGroups = readCollisionGroups(root);
  collisionMap.clear();

  std::int32_t largest = 0;
  for (const auto& g : groups) {
    if (g.ID > MAX_TABLE_GROUP_ID) {
      utils::Log::error("Group id " + std::to_string(g.ID) + " is too large for the collision table");
      continue;
    }
    largest = std::max(largest, g.ID);
  }
  const std::size_t n = static_cast<std::size_t>(largest) + 1;
  collisionMap.assign(n, std::vector<bool>(n, false));
  collisionMapBuilt = true;
  // The physics contact filter decides body pairs by this same table.
  box2D::dynamics::B2ContactFilter::s_collisionMap = &collisionMap;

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
        collisionMap[a][b] = true;
        collisionMap[b][a] = true;
      }
    }
    groupsCollidesWith[a].push_back(b);
    groupsCollidesWith[b].push_back(a);
  }
  gameAttributes = readGameAttributes(root);
}

bool GameModel::collides(std::int32_t a, std::int32_t b) {
  if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= collisionMap.size()) return false;
  const auto& row = collisionMap[static_cast<std::size_t>(a)];
  return static_cast<std::size_t>(b) < row.size() && row[static_cast<std::size_t>(b)];
}

void GameModel::loadScenes() {
  scenes.clear();
  if (!ActorEngine::sceneListVrk) return;
  ::vrk::io::VrkValue root = ActorEngine::sceneListVrk->getRoot();
  if (auto* list = root.as<::vrk::io::VrkList>()) {
    const int n = list->length();
    for (int i = 0; i < n; ++i) {
      auto* h = list->next<rv::VrkSceneHeader>();
      const int id = h->getId();
      scenes[id] = std::make_shared<Scene>(id, h->getName());
    }
  }
  ActorEngine::sceneListVrk.reset();
}

std::unordered_map<std::int32_t, std::shared_ptr<GameModel::Shape>> GameModel::readShapes(rv::VrkGame& root) {
  std::unordered_map<std::int32_t, std::shared_ptr<Shape>> out;
  auto& list = root.getShapes();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* s = list.next<rv::VrkCollisionShape>();
    const int id = s->getId();
    auto points = ShapeReader::readPoints(s->getPoints());
    ShapeReader::Vertices vs;
    for (const auto& p : points) vs.emplace_back(p.x * 3.1, p.y * 3.1);
    ShapeReader::EnsureCorrectVertexDirection(vs);
    auto shape = std::make_shared<Shape>();
    try {
      shape->setAsArray(vs, static_cast<int32_t>(vs.size()));
    } catch (const box2D::common::B2AssertionError&) {
      utils::Log::error("Collision shape " + std::to_string(id) + " has no area; left out");
      continue;
    }
    out[id] = shape;
  }
  return out;
}

std::unordered_map<std::int32_t, std::shared_ptr<Atlas>> GameModel::readAtlases(rv::VrkGame& root) {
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

std::unordered_map<std::int32_t, scene::AutotileFormatRef> GameModel::readAutotileFormats(rv::VrkGame& root) {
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
      perFlag.push_back(idx >= 0 && idx < static_cast<int>(corners.size()) ? corners[idx] : nullptr);
    }
    out[id] = std::make_shared<scene::AutotileFormat>(std::move(name), id, across, down, std::move(perFlag));
  }
  return out;
}

std::vector<GroupDef> GameModel::readGroups(rv::VrkGame& root) {
  std::vector<GroupDef> out;
  auto& list = root.getGroups();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* g = list.next<rv::VrkCollisionGroup>();
    const int id = g->getId();
    out.emplace_back(id, g->getName());
  }
  return out;
}

std::vector<CollisionGroupDef> GameModel::readCollisionGroups(rv::VrkGame& root) {
  std::vector<CollisionGroupDef> out;
  auto& list = root.getCgroups();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* p = list.next<rv::VrkCollisionPair>();
    const int a = p->getGroup1();
    out.emplace_back(a, p->getGroup2());
  }
  return out;
}

runtime::MapRef GameModel::readGameAttributes(rv::VrkGame& root) {
  runtime::Dynamic m = io::AttributeValues::readMap(&root.getGameAttributes());
  return m.isMap() ? m.getMap() : runtime::makeMap();
}

}  // namespace zorbyne::models
