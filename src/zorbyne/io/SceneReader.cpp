/*
 * Fills a Scene from its two asset files, the record file and the tile stream. load fetches the
 * bytes and loadFrom decodes them: first the sizes, then actors, behaviors, joints, regions and
 * terrain, and last the layers, which are joined by id with the tile layers read from the stream.
 * The outline methods share the members shapeList, currW and currH, so a region's size must be set
 * before its outline is cut, and one region must be finished before the next begins.
 * namedResources is a separate, forgiving pass that just collects resource ids.
 */
#include "zorbyne/io/SceneReader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/behavior/Behavior.h"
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

namespace zorbyne::io {

namespace rv = io::vrk;
namespace scene = models::scene;
namespace background = models::background;
using models::Resource;
using models::Scene;
using models::scene::layers::RegularLayer;

namespace {
// A scene's record file (".vrk") or tile stream (".scn") in the asset folder.
std::string sceneFile(std::int32_t id, const char* extension) {
  // Scene 12 with ".vrk" gives "assets/data/scene-12.vrk".
  return "assets/data/scene-" + std::to_string(id) + extension;
}

// What keeps a tile stream from being `depth` layer blocks as its header gives them,
// each its layer id, a reserved word and whole runs of 8 bytes, back to back to its
// end; nothing when it is that. The stream is read front to back by the header's
// lengths, so a file of another kind would be read as tiles without a word; `endsEarly`
// tells whether that read would run past its end, which ends the scene's load.
struct TileStreamFault {
  // Worded as the end of a sentence: loadFrom puts it after "it is not the tile layers of scene N:
  // ".
  std::string why;
  // False means the stream can still be read through, so the load goes on after a warning.
  bool endsEarly = false;
};

std::optional<TileStreamFault> tileStreamFault(const std::vector<std::uint8_t>& bytes, std::int32_t depth) {
  // With no layers there is nothing to compare. This also keeps a negative depth from turning into
  // a huge header size in the cast below.
  if (depth <= 0) return std::nullopt;
  // Taken in 64 bits, where four times the largest depth still fits.
  const std::uint64_t header = std::uint64_t{4} * static_cast<std::uint32_t>(depth);
  if (header > bytes.size())
    return TileStreamFault{"its " + std::to_string(bytes.size()) + " bytes cannot hold the lengths of " +
                               std::to_string(depth) + " layers",
                           true};
  // Two sums run side by side: total is what the header claims, read is what the reader will
  // really take. The first decides whether the sizes match, the second whether the stream runs
  // out.
  std::uint64_t total = header, read = header;
  std::optional<std::string> why;
  for (std::uint64_t i = 0; i < header; i += 4) {
    // The lengths are big-endian: the bytes 0, 0, 0, 24 give 24, a block of two words and two runs
    // of 8.
    const std::int32_t length =
        static_cast<std::int32_t>(std::uint32_t{bytes[i]} << 24 | std::uint32_t{bytes[i + 1]} << 16 |
                                  std::uint32_t{bytes[i + 2]} << 8 | bytes[i + 3]);
    // A length of 24 passes, while 20 leaves 4 bytes over and fails. Just the first bad layer is
    // described, counted from 1, but the loop goes on because read needs the lengths of all the
    // layers.
    if (!why && (length < 8 || (length - 8) % 8 != 0))
      why = "layer " + std::to_string(i / 4 + 1) + " is given " + std::to_string(length) +
            " bytes, not 8 and whole runs of 8";
    // A negative length turns into a huge unsigned number here. That does no harm to the result,
    // since why is already set by then and total is no longer looked at.
    total += static_cast<std::uint64_t>(length);
    // What the reader takes of a block: its two words, and the runs it reads.
    read += 8 + 8 * static_cast<std::uint64_t>(Scene::rawLayerRuns(length));
  }
  // Two layers of 24 and 16 bytes need a stream of 8 + 24 + 16 = 48 bytes; a longer or shorter one
  // is a fault.
  if (!why && total != bytes.size())
    why = "its " + std::to_string(depth) + " layers take " + std::to_string(total) + " bytes of its " +
          std::to_string(bytes.size());
  if (!why) return std::nullopt;
  // Judged by read and not by total, so a stream with bytes left over is reported without ending
  // the load.
  return TileStreamFault{*why, read > bytes.size()};
}
}  // namespace

// The record file is required and its absence throws. The tile stream may be missing: loadFrom
// then gets null, and interactive layers start with new tile layers instead of stored ones.
void SceneReader::load() {
  auto vrk = platform::Assets::getBytes(sceneFile(scene_.ID, ".vrk"));
  if (!vrk) throw std::runtime_error("Scene file missing: " + sceneFile(scene_.ID, ".vrk"));
  auto scn = platform::Assets::getBytes(sceneFile(scene_.ID, ".scn"));
  loadFrom(*vrk, scn ? &*scn : nullptr);
}

// Collects the resource ids that the scene's actors and image backgrounds name, without building
// anything or changing the scene. A missing file gives an empty list where load would throw, and
// ids named twice appear twice.
std::vector<std::int32_t> SceneReader::namedResources() const {
  std::vector<std::int32_t> ids;
  const std::string file = sceneFile(scene_.ID, ".vrk");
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
    // getId is the id of the actor's resource; the id of the placed instance is getAid, which is
    // not wanted here.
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

// Writes straight into the scene as it goes, so an exception part way leaves the earlier fields
// replaced and the later ones as they were. If the tile stream ends early, for instance, the
// actors and regions are already new but the layers are not.
void SceneReader::loadFrom(const std::vector<std::uint8_t>& vrkBytes, const std::vector<std::uint8_t>* scnBytes) {
  ::vrk::io::VrkReader reader(rv::Typedefs::get(), false, true);
  // Set before anything is read, so the exception below can name the file.
  reader.setSourceName(sceneFile(scene_.ID, ".vrk"));
  reader.readData(vrkBytes);
  ::vrk::io::VrkValue rootValue = reader.getRoot();
  auto* root = rootValue.as<rv::VrkScene>();
  if (!root) throw std::runtime_error("Not a scene record: " + reader.getSourceName());

  Scene& s = scene_;
  const std::int32_t depth = root->getDepth();
  s.sceneWidth = root->getWidth();
  s.sceneHeight = root->getHeight();
  s.tileWidth = root->getTileWidth();
  s.tileHeight = root->getTileHeight();
  s.gravityX = root->getGravityX();
  s.gravityY = root->getGravityY();
  s.animatedTiles = std::make_shared<std::vector<scene::TileRef>>();
  s.actors = readActors(root->getActorInstances());
  s.behaviorValues = AttributeValues::readBehaviors(root->getSnippets());
  // The event snippet is added as one more behavior with no attributes, under its id as text, so 7
  // becomes "7". A negative id means there is none. It has to follow readBehaviors, which makes
  // the map it is put into.
  const std::int32_t e = root->getEventSnippetID();
  if (e >= 0)
    s.behaviorValues->set(std::to_string(e), std::make_shared<behavior::BehaviorInstance>(e, runtime::makeMap()));
  s.joints = readJoints(root->getJoints());
  s.regions = readRegions(root->getRegions());
  s.terrainRegions = readTerrainRegions(root->getTerrainRegions());
  s.wireframes = readWireframes(root->getTerrain());
  // Stays empty when there is no tile stream; readAllLayers copes with ids it does not find here.
  Scene::TileLayerMap rawLayers;
  if (scnBytes) {
    // A stream that ends before its layers do ends the load, saying why; any other is
    // read all the same, told first, as a damaged file is.
    const std::string file = sceneFile(s.ID, ".scn");
    std::string where = file;  // what an end of the stream names: the file, and why it is not the layers
    if (const std::optional<TileStreamFault> fault = tileStreamFault(*scnBytes, depth)) {
      const std::string why = "it is not the tile layers of scene " + std::to_string(s.ID) + ": " + fault->why;
      where += ": " + why;
      // Thrown before a single layer is read, as the check has already shown that the stream runs
      // out.
      if (fault->endsEarly) throw models::EndOfStream(std::string(models::EndOfStream::TEXT) + " (" + where + ")");
      platform::Assets::tellDamaged(file, why);
    }
    models::ByteStream bytes(*scnBytes);
    try {
      rawLayers = s.readRawLayers(&bytes, depth);
    } catch (const models::EndOfStream& e) {
      // Thrown again with the file name added, and with the reason too if the check had found a
      // fault it let pass.
      throw models::EndOfStream(std::string(e.what()) + " (" + where + ")");
    }
  }
  // Needs rawLayers complete, and also sets the scene's colorBackground on the way.
  s.layers = readAllLayers(root->getLayers(), rawLayers);
  s.retainsAtlases = root->getRetainAtlases();
  // A scene that retains its atlases gets an empty list, and its atlas members are not read.
  s.atlases = s.retainsAtlases ? std::vector<std::int32_t>{} : readAtlases(root->getAtlasMembers());
}

// ---- actors

std::shared_ptr<SceneReader::ActorMap> SceneReader::readActors(::vrk::io::VrkList& list) {
  auto out = std::make_shared<ActorMap>();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    // Null comes back for an actor whose resource is not there, and it is left out. Of two actors
    // with the same element id the later one stays.
    auto a = readActorInstance(*list.next<rv::VrkActorInstance>());
    if (a) (*out)[a->elementID] = a;
  }
  return out;
}

std::shared_ptr<scene::ActorInstance> SceneReader::readActorInstance(rv::VrkActorInstance& r) {
  const std::int32_t elementID = r.getAid(), x = r.getX(), y = r.getY();
  double scaleX = r.getScaleX(), scaleY = r.getScaleY();
  const std::int32_t layerID = r.getZ(), orderInLayer = r.getOrderInLayer();
  // Kept as a whole number; the fraction of the stored angle is lost.
  const std::int32_t angle = runtime::truncToInt32(r.getAngle());
  const std::int32_t groupID = r.getGroupID(), actorID = r.getId();
  const bool isCustomized = r.getCustomized();
  // Null, not an empty map, marks an actor that has no values of its own; its stored snippets are
  // then ignored.
  runtime::MapRef values = isCustomized ? AttributeValues::readBehaviors(r.getSnippets()) : nullptr;
  // A zero on either axis resets both: 0 by 2 becomes 1 by 1, not 1 by 2.
  if (scaleX == 0 || scaleY == 0) scaleX = scaleY = 1.0;
  if (!models::ActorEngine::resource(actorID)) return nullptr;
  auto a = std::make_shared<scene::ActorInstance>(elementID, x, y, scaleX, scaleY, layerID, orderInLayer, angle,
                                                  groupID, actorID, values, isCustomized);
  // The group of the actor's type, where it has one, takes the place of the group stored with the
  // instance.
  if (a->actorType)
    if (auto g = scene::ActorInstance::typeGroup(*a->actorType)) a->groupID = *g;
  return a;
}

// Builds the map of layers by id and, beside it, a list in file order, which the map cannot give
// and normalizeLayerOrders is handed at the end. Both must hold the same layers.
std::shared_ptr<Scene::LayerMap> SceneReader::readAllLayers(::vrk::io::VrkDynamicList& list,
                                                            const Scene::TileLayerMap& rawLayers) {
  auto out = std::make_shared<Scene::LayerMap>();
  std::vector<std::shared_ptr<RegularLayer>> inFileOrder;
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    ::vrk::io::VrkValue v = list.readObject();
    // Colour and gradient records are not layers: they go to the scene itself and get no place in
    // the map. If there are several, the last one counts.
    if (v.as<rv::VrkColorBackground>() || v.as<rv::VrkGradientBackground>()) {
      scene_.colorBackground = readColorBackground(v.asView().get());
      continue;
    }
    auto* layer = v.as<rv::VrkLayer>();
    if (!layer) continue;
    const std::int32_t id = layer->getId();
    const std::string lname = layer->getName();
    const std::int32_t order = layer->getOrder();
    const double sfx = layer->getScrollFactorX(), sfy = layer->getScrollFactorY();
    // Stored as a percentage, so 75 becomes 0.75.
    const double opacity = layer->getOpacity() / 100.0;
    const auto blend = Scene::blendModeNamed(layer->getBlendmode());
    std::shared_ptr<RegularLayer> made;
    if (v.as<rv::VrkInteractiveLayer>()) {
      std::shared_ptr<scene::TileLayer> tiles;
      // The id is what ties a layer record to its tiles. A layer the stream does not have gets a
      // new tile layer with the scene's columns and rows, so an interactive layer is not left
      // without one.
      auto it = rawLayers.find(id);
      if (it != rawLayers.end()) tiles = it->second;
      else tiles = std::make_shared<scene::TileLayer>(id, &scene_, scene_.numCols(), scene_.numRows());
      // Set for both cases, as neither the lookup nor the new tile layer is given the record's
      // name.
      tiles->name = lname;
      made = std::make_shared<scene::Layer>(id, lname, order, sfx, sfy, opacity, blend, tiles);
    } else if (auto* ib = v.as<rv::VrkImageBackground>()) {
      const std::int32_t rid = ib->getResourceID();
      const bool custom = ib->getCustomScroll();
      made = std::make_shared<scene::layers::BackgroundLayer>(id, lname, order, sfx, sfy, opacity, blend, rid, custom);
    }
    // Reached by a layer record that is neither interactive nor an image background; it is left
    // out without a message.
    if (!made) continue;
    // A repeated id replaces the earlier layer, which must leave the file-order list too, or a
    // layer missing from the map would be given an order. Ids 1, 2, 1 leave layer 2 followed by
    // the second layer 1.
    auto prev = out->find(id);
    if (prev != out->end())
      inFileOrder.erase(std::remove(inFileOrder.begin(), inFileOrder.end(), prev->second), inFileOrder.end());
    (*out)[id] = made;
    inFileOrder.push_back(made);
  }
  scene_.normalizeLayerOrders(inFileOrder);
  return out;
}

// Gives null for a record of another type and for null itself.
std::shared_ptr<Resource> SceneReader::readColorBackground(::vrk::core::VrkObject* record) {
  if (auto* c = dynamic_cast<rv::VrkColorBackground*>(record))
    return std::make_shared<background::ColorBackground>(c->getColor());
  if (auto* g = dynamic_cast<rv::VrkGradientBackground*>(record)) {
    // Held in a local so that the first colour is read before the second; C++ does not fix the
    // order in which arguments are evaluated.
    const std::int32_t c1 = g->getColor1();
    return std::make_shared<background::GradientBackground>(c1, g->getColor2());
  }
  return nullptr;
}

// ---- joints

std::shared_ptr<std::map<std::int32_t, scene::JointDef>> SceneReader::readJoints(::vrk::io::VrkDynamicList& list) {
  auto out = std::make_shared<std::map<std::int32_t, scene::JointDef>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    ::vrk::io::VrkValue v = list.readObject();
    auto* j = v.as<rv::VrkJoint>();
    // Covers null as well as a foreign record type, hence the careful search for a name to log.
    // The joint is skipped and the rest are still read.
    if (!j) {
      const auto* view = v.asView().get();
      const auto* type = view ? view->getVrkType() : nullptr;
      utils::Log::error("Error: unsuppported joint type: " + (type ? type->getName() : std::string("null")));
      continue;
    }
    scene::JointDef d;
    // These four are common to all the kinds; the branches below fill in what belongs to one kind,
    // and fields they do not set keep JointDef's defaults.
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
      // A hinge is limited by torque and a sliding joint by force, so the two branches fill
      // different fields.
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

std::vector<scene::ShapeRef> SceneReader::decompose(const std::vector<platform::geom::Point>& points, bool terrain) {
  // The pieces do not come back as a result: the callback passes each to an add method, which
  // appends it to shapeList. The caller must have set currW and currH, since those methods use
  // them.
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
    // The region survives a failed cut: pieces added before the error stay in shapeList and are
    // returned.
    utils::Log::error(std::string("Region outline could not be cut into convex pieces: ") + e.what());
  }
  // Returned as a copy, so the next region can clear the member without emptying this one's list.
  return shapeList;
}

void SceneReader::addPolygonRegion(const std::vector<platform::geom::Point>& piece) {
  std::string text = "[";
  for (std::size_t i = 0; i < piece.size(); ++i)
    text += (i ? "," : "") + std::string("(") + runtime::formatNumber(piece[i].x) + ", " +
            runtime::formatNumber(piece[i].y) + ")";
  utils::Log::verbose("THE POLY: " + text + "]");
  utils::Log::verbose(std::to_string(currW) + ", " + std::to_string(currH));
  // The size is that of the whole region, not of this piece, so it is the same for each piece of
  // an outline.
  auto r = ShapeReader::createPolygon("VrkPolyRegion", piece, currW, currH);
  // A piece that yields no polygon is dropped, so a region may have fewer shapes than pieces.
  if (r.polygon) shapeList.push_back(r.polygon);
}

void SceneReader::addPolygonTerrain(const std::vector<platform::geom::Point>& piece) { addPolygonRegion(piece); }

std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::RegionDef>>> SceneReader::readRegions(
    ::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::map<std::int32_t, std::shared_ptr<scene::RegionDef>>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i)
    if (auto r = readRegion(*list.next<rv::VrkRegion>())) (*out)[r->ID] = r;
  return out;
}

// Without physics no shapes are built, and the region gets a plain rectangle of its size instead.
// Position and rectangle are passed on unconverted; only the circle's radius is turned into
// physical units here.
std::shared_ptr<scene::RegionDef> SceneReader::readRegion(rv::VrkRegion& r) {
  const std::int32_t id = r.getId();
  const std::string rname = r.getName();
  const double x = r.getX(), y = r.getY();
  shapeList.clear();
  ::vrk::io::VrkValue shape = r.getShape();
  if (auto* poly = shape.as<rv::VrkPolyRegion>()) {
    // Must come before decompose, which reads both through addPolygonRegion.
    currW = poly->getWidth();
    currH = poly->getHeight();
    if (EngineStatics::NO_PHYSICS)
      return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{}, id, rname, x, y, 0,
                                                platform::geom::Rectangle(0, 0, currW, currH));
    auto shapes = decompose(ShapeReader::readPoints(poly->getPoints()), false);
    return std::make_shared<scene::RegionDef>(shapes, id, rname, x, y);
  }
  if (auto* c = shape.as<rv::VrkCircle>()) {
    // The rectangle that stands in for the circle is its bounding square: a radius of 16 gives 32
    // by 32.
    const double radius = c->getRadius();
    if (EngineStatics::NO_PHYSICS)
      return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{}, id, rname, x, y, 0,
                                                platform::geom::Rectangle(0, 0, 2 * radius, 2 * radius));
    auto circle = std::make_shared<box2D::collision::shapes::B2CircleShape>();
    circle->m_radius = EngineStatics::toPhysicalUnits(radius);
    return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{circle}, id, rname, x, y);
  }
  utils::Log::error("Region " + std::to_string(id) + " has no polygon or circle shape");
  // Still returned, without shapes, so the region keeps its id, name and position in the map.
  return std::make_shared<scene::RegionDef>(std::vector<scene::ShapeRef>{}, id, rname, x, y);
}

std::shared_ptr<std::map<std::int32_t, std::shared_ptr<scene::TerrainDef>>> SceneReader::readTerrainRegions(
    ::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::map<std::int32_t, std::shared_ptr<scene::TerrainDef>>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i)
    if (auto t = readTerrainRegion(*list.next<rv::VrkTerrainRegion>())) (*out)[t->ID] = t;
  return out;
}

std::shared_ptr<scene::TerrainDef> SceneReader::readTerrainRegion(rv::VrkTerrainRegion& r) {
  const std::int32_t id = r.getId();
  const std::string tname = r.getName();
  const std::int32_t group = r.getGroupID();
  const std::int32_t fill = r.getColor();
  // Terrain positions are converted here, whereas readRegion hands its position on as stored.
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
    // Only logged: the terrain is still built, with an empty shape list.
    utils::Log::error("Terrain region " + std::to_string(id) + " has no polygon or circle shape");
  }
  return std::make_shared<scene::TerrainDef>(shapes, id, tname, x, y, group, fill);
}

std::shared_ptr<std::vector<scene::Wireframe>> SceneReader::readWireframes(::vrk::io::VrkList& list) {
  auto out = std::make_shared<std::vector<scene::Wireframe>>();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    auto* w = list.next<rv::VrkWireframe>();
    auto& pos = w->getPosition();
    const double px = pos.getX(), py = pos.getY();
    // No size is passed in, unlike for regions; the width and height come back with the result.
    auto r = ShapeReader::createPolygon("VrkWireframe", ShapeReader::readPoints(w->getPoints()));
    out->emplace_back(px, py, r.width, r.height, std::move(r.edges), nullptr);
  }
  return out;
}

std::vector<std::int32_t> SceneReader::readAtlases(::vrk::io::VrkIntList& list) {
  std::vector<std::int32_t> out;
  auto* model = models::GameModel::instance.get();
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    const std::int32_t id = list.readInt();
    // Without a model no atlas can be looked up, so the list comes out empty.
    if (!model) continue;
    auto it = model->atlases.find(id);
    if (it == model->atlases.end() || !it->second) continue;
    // Atlases marked for all scenes are left out, as are ids the model does not know; what remains
    // are the ones particular to some scenes.
    if (!it->second->allScenes) out.push_back(id);
  }
  return out;
}

}  // namespace zorbyne::io
