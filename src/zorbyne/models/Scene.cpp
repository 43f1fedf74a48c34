#include "zorbyne/models/Scene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/graphics/BlendModes.h"
#include "zorbyne/io/AttributeValues.h"
#include "zorbyne/io/ShapeReader.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/PolyDecompBayazit.h"

namespace zorbyne::models {

SKV_CLASS_DEFINE(Scene)

namespace rv = io::vrk;
using io::ShapeReader;
using scene::layers::RegularLayer;

namespace {
// A scene's record file (".vrk") or tile stream (".scn") in the asset folder.
std::string sceneFile(std::int32_t id, const char* extension) {
  return "assets/data/scene-" + std::to_string(id) + extension;
}
}  // namespace

std::int32_t ByteStream::readInt() {
  if (bytes_.size() - pos_ < 4 || pos_ > bytes_.size()) throw EndOfStream("End of stream");
  const std::uint32_t v = (std::uint32_t{bytes_[pos_]} << 24) | (std::uint32_t{bytes_[pos_ + 1]} << 16) |
                          (std::uint32_t{bytes_[pos_ + 2]} << 8) | std::uint32_t{bytes_[pos_ + 3]};
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

std::int16_t ByteStream::readShort() {
  if (bytes_.size() - pos_ < 2 || pos_ > bytes_.size()) throw EndOfStream("End of stream");
  const std::uint16_t v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
  pos_ += 2;
  return static_cast<std::int16_t>(v);
}

void Scene::load() {
  auto vrk = platform::Assets::getBytes(sceneFile(ID, ".vrk"));
  if (!vrk) throw std::runtime_error("Scene file missing: " + sceneFile(ID, ".vrk"));
  auto scn = platform::Assets::getBytes(sceneFile(ID, ".scn"));
  loadFrom(*vrk, scn ? &*scn : nullptr);
}

std::vector<std::int32_t> Scene::namedResources() const {
  std::vector<std::int32_t> ids;
  const std::string file = sceneFile(ID, ".vrk");
  if (!platform::Assets::exists(file)) return ids;
  auto vrk = platform::Assets::getBytes(file);
  if (!vrk) return ids;
  try {
    ::vrk::io::VrkReader reader(rv::Typedefs::get(), false, true);
    reader.setSourceName(file);
    reader.readData(*vrk);
    ::vrk::io::VrkValue rootValue = reader.getRoot();
    auto* root = rootValue.as<rv::VrkScene>();
    if (!root) return ids;
    auto& actorList = root->getActorInstances();
    for (int i = 0, n = actorList.length(); i < n; ++i) ids.push_back(actorList.next<rv::VrkActorInstance>()->getId());
    auto& layerList = root->getLayers();
    for (int i = 0, n = layerList.length(); i < n; ++i) {
      ::vrk::io::VrkValue v = layerList.readObject();
      if (auto* ib = v.as<rv::VrkImageBackground>()) ids.push_back(ib->getResourceID());
    }
  } catch (const std::exception&) {
    // What was read before the fault is still worth decoding; the load reports it.
  }
  return ids;
}

void Scene::loadFrom(const std::vector<std::uint8_t>& vrkBytes, const std::vector<std::uint8_t>* scnBytes) {
  ::vrk::io::VrkReader reader(rv::Typedefs::get(), false, true);
  reader.setSourceName(sceneFile(ID, ".vrk"));
  reader.readData(vrkBytes);
  ::vrk::io::VrkValue rootValue = reader.getRoot();
  auto* root = rootValue.as<rv::VrkScene>();
  if (!root) throw std::runtime_error("Not a scene record: " + reader.getSourceName());

  const std::int32_t depth = root->getDepth();
  sceneWidth = root->getWidth();
  sceneHeight = root->getHeight();
  tileWidth = root->getTileWidth();
  tileHeight = root->getTileHeight();
  gravityX = root->getGravityX();
  gravityY = root->getGravityY();
  animatedTiles = std::make_shared<std::vector<scene::TileRef>>();
  actors = readActors(root->getActorInstances());
  behaviorValues = io::AttributeValues::readBehaviors(root->getSnippets());
  const std::int32_t e = root->getEventSnippetID();
  if (e >= 0)
    behaviorValues->set(std::to_string(e), std::make_shared<behavior::BehaviorInstance>(e, runtime::makeMap()));
  joints = readJoints(root->getJoints());
  regions = readRegions(root->getRegions());
  terrainRegions = readTerrainRegions(root->getTerrainRegions());
  wireframes = readWireframes(root->getTerrain());
  TileLayerMap rawLayers;
  if (scnBytes) {
    ByteStream bytes(*scnBytes);
    try {
      rawLayers = readRawLayers(&bytes, depth);
    } catch (const EndOfStream& e) {
      throw EndOfStream(std::string(e.what()) + " (" + sceneFile(ID, ".scn") + ")");
    }
  }
  layers = readAllLayers(root->getLayers(), rawLayers);
  retainsAtlases = root->getRetainAtlases();
  atlases = retainsAtlases ? std::vector<std::int32_t>{} : readAtlases(root->getAtlasMembers());
}

void Scene::unload() {
  colorBackground.reset();
  actors.reset();
  behaviorValues.reset();
  layers.reset();
  wireframes.reset();
  joints.reset();
  regions.reset();
  terrainRegions.reset();
  animatedTiles.reset();
}

std::int32_t Scene::numCols() const {
  std::int32_t cols = tileWidth > 0 && sceneWidth > 0 ? sceneWidth / tileWidth : 0;
  std::int32_t rows = tileHeight > 0 && sceneHeight > 0 ? sceneHeight / tileHeight : 0;
  scene::CollisionGrid::clampGrid(cols, rows);
  return cols;
}

std::int32_t Scene::numRows() const {
  std::int32_t cols = tileWidth > 0 && sceneWidth > 0 ? sceneWidth / tileWidth : 0;
  std::int32_t rows = tileHeight > 0 && sceneHeight > 0 ? sceneHeight / tileHeight : 0;
  scene::CollisionGrid::clampGrid(cols, rows);
  return rows;
}

// ---- actors

std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::ActorInstance>>> Scene::readActors(
    ::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::map<std::int32_t, std::shared_ptr<scene::ActorInstance>>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto a = readActorInstance(*list.next<rv::VrkActorInstance>());
    if (a) (*out)[a->elementID] = a;
  }
  return out;
}

std::shared_ptr<scene::ActorInstance> Scene::readActorInstance(rv::VrkActorInstance& r) {
  const std::int32_t elementID = r.getAid(), x = r.getX(), y = r.getY();
  double scaleX = r.getScaleX(), scaleY = r.getScaleY();
  const std::int32_t layerID = r.getZ(), orderInLayer = r.getOrderInLayer();
  const std::int32_t angle = runtime::truncToInt32(r.getAngle());
  const std::int32_t groupID = r.getGroupID(), actorID = r.getId();
  const bool isCustomized = r.getCustomized();
  runtime::MapRef values = isCustomized ? io::AttributeValues::readBehaviors(r.getSnippets()) : nullptr;
  if (scaleX == 0 || scaleY == 0) scaleX = scaleY = 1.0;
  if (!ActorEngine::resource(actorID)) return nullptr;
  auto a = std::make_shared<scene::ActorInstance>(elementID, x, y, scaleX, scaleY, layerID, orderInLayer, angle,
                                                  groupID, actorID, values, isCustomized);
  if (a->actorType)
    if (auto g = scene::ActorInstance::typeGroup(*a->actorType)) a->groupID = *g;
  return a;
}

// ---- layers

// A name with no blend mode ("layer", "shader", anything unknown) draws normally.
platform::display::BlendMode Scene::blendModeNamed(const std::string& name) {
  return graphics::BlendModes::get(name).value_or(platform::display::BlendMode::NORMAL);
}

std::shared_ptr<Scene::LayerMap> Scene::readAllLayers(::vrk::io::VrkDynamicList& list, const TileLayerMap& rawLayers) {
  auto out = std::make_shared<LayerMap>();
  std::vector<std::shared_ptr<RegularLayer>> inFileOrder;
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    ::vrk::io::VrkValue v = list.readObject();
    if (v.as<rv::VrkColorBackground>() || v.as<rv::VrkGradientBackground>()) {
      colorBackground = readColorBackground(v.asView().get());
      continue;
    }
    auto* layer = v.as<rv::VrkLayer>();
    if (!layer) continue;
    const std::int32_t id = layer->getId();
    const std::string lname = layer->getName();
    const std::int32_t order = layer->getOrder();
    const double sfx = layer->getScrollFactorX(), sfy = layer->getScrollFactorY();
    const double opacity = layer->getOpacity() / 100.0;
    const auto blend = blendModeNamed(layer->getBlendmode());
    std::shared_ptr<RegularLayer> made;
    if (v.as<rv::VrkInteractiveLayer>()) {
      std::shared_ptr<scene::TileLayer> tiles;
      auto it = rawLayers.find(id);
      if (it != rawLayers.end()) tiles = it->second;
      else tiles = std::make_shared<scene::TileLayer>(id, this, numCols(), numRows());
      tiles->name = lname;
      made = std::make_shared<scene::Layer>(id, lname, order, sfx, sfy, opacity, blend, tiles);
    } else if (auto* ib = v.as<rv::VrkImageBackground>()) {
      const std::int32_t rid = ib->getResourceID();
      const bool custom = ib->getCustomScroll();
      made = std::make_shared<scene::layers::BackgroundLayer>(id, lname, order, sfx, sfy, opacity, blend, rid, custom);
    }
    if (!made) continue;
    auto prev = out->find(id);
    if (prev != out->end())
      inFileOrder.erase(std::remove(inFileOrder.begin(), inFileOrder.end(), prev->second), inFileOrder.end());
    (*out)[id] = made;
    inFileOrder.push_back(made);
  }
  normalizeLayerOrders(inFileOrder);
  return out;
}

void Scene::normalizeLayerOrders(const std::vector<std::shared_ptr<RegularLayer>>& inFileOrder) {
  const std::size_t n = inFileOrder.size();
  std::vector<bool> seen(n, false);
  bool ok = true;
  for (const auto& l : inFileOrder) {
    if (l->order < 0 || static_cast<std::size_t>(l->order) >= n || seen[static_cast<std::size_t>(l->order)]) {
      ok = false;
      break;
    }
    seen[static_cast<std::size_t>(l->order)] = true;
  }
  if (ok) return;
  utils::Log::error("Scene " + std::to_string(ID) + ": layer orders are not 0 to " +
                    std::to_string(n == 0 ? 0 : n - 1) + " each once; renumbered by order, then file position");
  std::vector<std::shared_ptr<RegularLayer>> sorted = inFileOrder;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->order = static_cast<std::int32_t>(i);
}

std::vector<std::shared_ptr<RegularLayer>> Scene::layerStack() const {
  std::vector<std::shared_ptr<RegularLayer>> out;
  if (!layers) return out;
  for (const auto& [id, l] : *layers) out.push_back(l);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  return out;
}

std::shared_ptr<Resource> Scene::readColorBackground(::vrk::core::VrkObject* record) {
  if (auto* c = dynamic_cast<rv::VrkColorBackground*>(record))
    return std::make_shared<background::ColorBackground>(c->getColor());
  if (auto* g = dynamic_cast<rv::VrkGradientBackground*>(record)) {
    const std::int32_t c1 = g->getColor1();
    return std::make_shared<background::GradientBackground>(c1, g->getColor2());
  }
  return nullptr;
}

// ---- joints

std::shared_ptr<std::map<std::int32_t, scene::JointDef>> Scene::readJoints(::vrk::io::VrkDynamicList& list) {
  auto out = std::make_shared<std::map<std::int32_t, scene::JointDef>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    ::vrk::io::VrkValue v = list.readObject();
    auto* j = v.as<rv::VrkJoint>();
    if (!j) {
      const auto* view = v.asView().get();
      const auto* type = view ? view->getVrkType() : nullptr;
      utils::Log::error("Error: unsuppported joint type: " + (type ? type->getName() : std::string("null")));
      continue;
    }
    scene::JointDef d;
    d.ID = j->getId();
    d.actor1 = j->getActor1();
    d.actor2 = j->getActor2();
    d.collideConnected = j->getCollide();
    if (auto* s = v.as<rv::VrkStickJoint>()) {
      d.kind = scene::JointDef::Kind::Distance;
      d.dampingRatio = s->getDamping();
      d.frequencyHz = s->getFrequency();
    } else if (auto* h = v.as<rv::VrkHingeJoint>()) {
      d.kind = scene::JointDef::Kind::Revolute;
      d.enableLimit = h->getLimit();
      d.enableMotor = h->getMotor();
      d.lower = h->getLower();
      d.upper = h->getUpper();
      d.maxMotorTorque = h->getTorque();
      d.motorSpeed = h->getSpeed();
    } else if (auto* sl = v.as<rv::VrkSlidingJoint>()) {
      d.kind = scene::JointDef::Kind::Line;
      d.enableLimit = sl->getLimit();
      d.enableMotor = sl->getMotor();
      d.lower = sl->getLower();
      d.upper = sl->getUpper();
      d.maxMotorForce = sl->getForce();
      d.motorSpeed = sl->getSpeed();
      d.localAxisX = sl->getX();
      d.localAxisY = sl->getY();
    } else {
      utils::Log::error("Error: unsuppported joint type: " + j->getVrkType()->getName());
      continue;
    }
    (*out)[d.ID] = d;
  }
  return out;
}

// ---- regions and terrain

std::vector<scene::ShapeRef> Scene::decompose(const std::vector<platform::geom::Point>& points, bool terrain) {
  shapeList.clear();
  std::vector<utils::PolyDecompBayazit::Point> pts;
  for (const auto& p : points) pts.push_back({p.x, p.y});
  try {
    utils::PolyDecompBayazit poly(pts);
    poly.decompose([&](const utils::PolyDecompBayazit& piece) {
      std::vector<platform::geom::Point> ps;
      for (const auto& q : piece.points) ps.emplace_back(q.x, q.y);
      if (terrain) addPolygonTerrain(ps);
      else addPolygonRegion(ps);
    });
  } catch (const utils::PolyDecompError& e) {
    utils::Log::error(std::string("Region outline could not be cut into convex pieces: ") + e.what());
  }
  return shapeList;
}

void Scene::addPolygonRegion(const std::vector<platform::geom::Point>& piece) {
  std::string text = "[";
  for (std::size_t i = 0; i < piece.size(); ++i)
    text += (i ? "," : "") + std::string("(") + runtime::formatNumber(piece[i].x) + ", " +
            runtime::formatNumber(piece[i].y) + ")";
  utils::Log::verbose("THE POLY: " + text + "]");
  utils::Log::verbose(std::to_string(currW) + ", " + std::to_string(currH));
  auto r = ShapeReader::createPolygon("VrkPolyRegion", piece, currW, currH);
  if (r.polygon) shapeList.push_back(r.polygon);
}

void Scene::addPolygonTerrain(const std::vector<platform::geom::Point>& piece) { addPolygonRegion(piece); }

std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::RegionDef>>> Scene::readRegions(
    ::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::map<std::int32_t, std::shared_ptr<scene::RegionDef>>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i)
    if (auto r = readRegion(*list.next<rv::VrkRegion>())) (*out)[r->ID] = r;
  return out;
}

std::shared_ptr<scene::RegionDef> Scene::readRegion(rv::VrkRegion& r) {
  const std::int32_t id = r.getId();
  const std::string rname = r.getName();
  const double x = r.getX(), y = r.getY();
  shapeList.clear();
  ::vrk::io::VrkValue shape = r.getShape();
  if (auto* poly = shape.as<rv::VrkPolyRegion>()) {
    currW = poly->getWidth();
    currH = poly->getHeight();
    if (EngineStatics::NO_PHYSICS)
      return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{}, id, rname, x, y, 0,
                                                platform::geom::Rectangle(0, 0, currW, currH));
    auto shapes = decompose(ShapeReader::readPoints(poly->getPoints()), false);
    return std::make_shared<scene::RegionDef>(shapes, id, rname, x, y);
  }
  if (auto* c = shape.as<rv::VrkCircle>()) {
    const double radius = c->getRadius();
    if (EngineStatics::NO_PHYSICS)
      return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{}, id, rname, x, y, 0,
                                                platform::geom::Rectangle(0, 0, 2 * radius, 2 * radius));
    auto circle = std::make_shared<box2D::collision::shapes::B2CircleShape>();
    circle->m_radius = EngineStatics::toPhysicalUnits(radius);
    return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{circle}, id, rname, x, y);
  }
  utils::Log::error("Region " + std::to_string(id) + " has no polygon or circle shape");
  return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{}, id, rname, x, y);
}

std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::TerrainDef>>> Scene::readTerrainRegions(
    ::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::map<std::int32_t, std::shared_ptr<scene::TerrainDef>>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i)
    if (auto t = readTerrainRegion(*list.next<rv::VrkTerrainRegion>())) (*out)[t->ID] = t;
  return out;
}

std::shared_ptr<scene::TerrainDef> Scene::readTerrainRegion(rv::VrkTerrainRegion& r) {
  const std::int32_t id = r.getId();
  const std::string tname = r.getName();
  const std::int32_t group = r.getGroupID();
  const std::int32_t fill = r.getColor();
  const double x = EngineStatics::toPhysicalUnits(r.getX()), y = EngineStatics::toPhysicalUnits(r.getY());
  shapeList.clear();
  ::vrk::io::VrkValue shape = r.getShape();
  std::vector<scene::ShapeRef> shapes;
  if (auto* poly = shape.as<rv::VrkPolyRegion>()) {
    currW = poly->getWidth();
    currH = poly->getHeight();
    shapes = decompose(ShapeReader::readPoints(poly->getPoints()), true);
  } else if (auto* c = shape.as<rv::VrkCircle>()) {
    auto circle = std::make_shared<box2D::collision::shapes::B2CircleShape>();
    circle->m_radius = EngineStatics::toPhysicalUnits(c->getRadius());
    shapes.push_back(circle);
  } else {
    utils::Log::error("Terrain region " + std::to_string(id) + " has no polygon or circle shape");
  }
  return std::make_shared<scene::TerrainDef>(shapes, id, tname, x, y, group, fill);
}

std::shared_ptr<std::vector<scene::Wireframe>> Scene::readWireframes(::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::vector<scene::Wireframe>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* w = list.next<rv::VrkWireframe>();
    auto& pos = w->getPosition();
    const double px = pos.getX(), py = pos.getY();
    auto r = ShapeReader::createPolygon("VrkWireframe", ShapeReader::readPoints(w->getPoints()));
    out->emplace_back(px, py, r.width, r.height, std::move(r.edges), nullptr);
  }
  return out;
}

std::vector<std::int32_t> Scene::readAtlases(::vrk::io::VrkIntList& list) {
  std::vector<std::int32_t> out;
  auto* model = GameModel::instance.get();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    const std::int32_t id = list.readInt();
    if (!model) continue;
    auto it = model->atlases.find(id);
    if (it == model->atlases.end() || !it->second) continue;
    if (!it->second->allScenes) out.push_back(id);
  }
  return out;
}

}  // namespace zorbyne::models
