// A scene in code, turned into the record files and pictures of a one-scene game the
// way the content build turns content/ into the asset folder: the same descriptions,
// compiled in process.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Describe.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Registry.h"
#include "support/gamekit/GameKit.h"
#include "support/gamekit/KitFiles.h"
#include "zorbyne/io/vrk/RecordJson.h"
#include "zorbyne/io/vrk/ScnWriter.h"

namespace gamekit {

namespace {

// A sprite's id is this base plus its actor type's id, so type 12 draws with sprite 900012.
// build() uses the sum in the art entry, the type's "sprite" field and the picture file names, and
// the three must agree.
constexpr std::int32_t kSpriteBase = 900000;
constexpr std::int32_t kTile = 16;
// The map starts as 27 by 15 cells of '.', and tiles() can make it larger but not smaller.
constexpr std::int32_t kColumns = 27;
constexpr std::int32_t kRows = 15;

// Paths are relative to the source tree set at compile time, so that tree must be there when the
// tests run. A file that can't be opened throws here, and malformed JSON throws from the parser.
Json readSource(const std::string& relative) {
  std::ifstream in(std::string(SKV_SOURCE_DIR) + "/" + relative);
  if (!in) throw std::runtime_error("game kit: cannot read " + relative);
  return Json::parse(in);
}

// The shipped game file and art, read once: groups, pairs, the tile shape, the atlas,
// the tileset, fonts and backgrounds are the shipped ones.
const Json& shippedGame() {
  // Parsed on the first call and shared after that. build() copies it before it puts in the
  // scene's own groups and attributes, so scenes don't affect each other.
  static const Json game = readSource("content/game.json");
  return game;
}
// The top-level art with the fonts of every area's own art file (content/art/*.json).
const Json& shippedArt() {
  static const Json art = [] {
    Json merged = readSource("content/art.json");
    std::vector<std::filesystem::path> parts;
    const std::filesystem::path folder = std::string(SKV_SOURCE_DIR) + "/content/art";
    // A missing folder is accepted: the fonts are then just those of the top-level art file.
    if (std::filesystem::is_directory(folder))
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".json") parts.push_back(e.path());
    // Directory iteration has no fixed order. Sorting the paths gives the merged font list the
    // same order on any machine.
    std::sort(parts.begin(), parts.end());
    for (const auto& p : parts) {
      Json part = readSource("content/art/" + p.filename().string());
      // An art file without "fonts" adds nothing. Its other entries are not merged either.
      for (const auto& f : part.value("fonts", Json::array())) merged["fonts"].push_back(f);
    }
    return merged;
  }();
  return art;
}

// "a.b.Door" gives "Door"; a name without a dot comes back whole.
std::string shortClassName(const std::string& className) {
  auto dot = className.rfind('.');
  return dot == std::string::npos ? className : className.substr(dot + 1);
}

// The attribute type the data gives a display name, from the class's field when it
// is registered, else from the value.
std::string attributeType(const std::string& className, const std::string& display, const Value& value) {
  // The order of the checks matters. An explicit type from typed(), list() or map() wins over the
  // registry, and the actor flag comes before the JSON checks because a placement is stored as a
  // plain number.
  if (!value.type.empty()) return value.type;
  if (value.actor) return "actor";
  // The lookup takes the full class name, not the short one. A registered Int field turns Value(5)
  // into "int", while the same value on an unregistered class ends up as "number".
  if (const runtime::ClassInfo* c = runtime::Registry::global().find(className)) {
    if (const runtime::FieldInfo* f = c->findAttribute(display)) {
      switch (f->kind) {
        case runtime::FieldKind::Bool: return "boolean";
        case runtime::FieldKind::Int: return "int";
        case runtime::FieldKind::Float: return "number";
        case runtime::FieldKind::Text: return "text";
        // Leaves the switch without an answer, so the value's own JSON type decides below. A null
        // value then becomes "actor".
        case runtime::FieldKind::Other: break;
      }
    }
  }
  if (value.json().is_boolean()) return "boolean";
  if (value.json().is_number()) return "number";
  if (value.json().is_string()) return "text";
  return "actor";
}

// One picture of `frames` frames, its colour from the sprite id so that actors differ.
std::vector<std::uint8_t> framePicture(std::int32_t width, std::int32_t height, std::int32_t spriteID) {
  static std::map<std::tuple<int, int, int>, std::vector<std::uint8_t>> cache;
  // The product wraps at 32 bits before the shift, which keeps its upper 24 bits as the colour
  // under full alpha. Sprite id 1 gives 0x9E3779B1, so the colour is 0xFF9E3779; neighbouring ids
  // land far apart.
  const std::uint32_t colour = 0xFF000000u | (static_cast<std::uint32_t>(spriteID) * 2654435761u >> 8);
  auto key = std::make_tuple(width, height, static_cast<int>(colour));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // A width or height of zero or less still makes a picture one pixel wide or high.
  platform::bitmap::BitmapData picture(std::max(width, 1), std::max(height, 1), true, colour);
  return cache[key] = platform::bitmap::encodePNG(picture);
}

}  // namespace

// ---- values ----

Value::Value(std::nullptr_t) : json_(std::make_shared<Json>()) {}
Value::Value(bool b) : json_(std::make_shared<Json>(b)) {}
// Whole numbers are stored as doubles. Use typed() with an id where the JSON must hold an integer.
Value::Value(int n) : json_(std::make_shared<Json>(double(n))) {}
Value::Value(double n) : json_(std::make_shared<Json>(n)) {}
// Without this overload a string literal would convert to bool and be stored as true.
Value::Value(const char* s) : json_(std::make_shared<Json>(s)) {}
Value::Value(std::string s) : json_(std::make_shared<Json>(std::move(s))) {}
// Stores the placement's id; the actor flag is what tells it from an ordinary number when
// attributeType() picks the type.
Value::Value(const Placement& p) : json_(std::make_shared<Json>(p.id)), actor(true) {}

bool Value::isNull() const { return json_->is_null(); }

Value Value::typed(std::string type, std::int32_t id) { return typed(std::move(type), Json(id)); }

// The type given here is used as it stands, with no look at the registered field, as long as it
// isn't empty.
Value Value::typed(std::string type, Json json) {
  Value v(nullptr);
  v.json_ = std::make_shared<Json>(std::move(json));
  v.type = std::move(type);
  return v;
}

// Only the items' JSON goes into the list. An item's own type or actor flag is dropped, so a
// placement in a list is just its id number.
Value Value::list(const std::vector<Value>& items) {
  Json out = Json::array();
  for (const auto& i : items) out.push_back(i.json());
  return typed("list", Json{{"$list", "dynamic"}, {"items", out}});
}

// Entries keep the order given, and a key given twice yields two elements.
Value Value::map(const std::vector<std::pair<std::string, Value>>& entries) {
  Json out = Json::array();
  for (const auto& [k, v] : entries) out.push_back(Json{{"key", k}, {"value", v.json()}});
  return typed("map", Json{{"$list", "VrkMapElement"}, {"items", out}});
}

// ---- actor types ----

ActorTypeSpec::ActorTypeSpec(std::int32_t id)
    : id_(id), type_(std::make_shared<Json>(Json::object())), sprite_(std::make_shared<Json>(Json::object())) {}

// The setters write just the fields they are given. What stays unset gets its default in build():
// the name "Type <id>", group 3, a 16 by 16 frame.
ActorTypeSpec& ActorTypeSpec::name(std::string n) {
  (*type_)["name"] = std::move(n);
  return *this;
}
// The frame also sets the collision box, which build() makes from 0, 0 to the full width and
// height.
ActorTypeSpec& ActorTypeSpec::size(std::int32_t width, std::int32_t height) {
  (*sprite_)["frame"] = Json::array({width, height});
  return *this;
}
ActorTypeSpec& ActorTypeSpec::physicsMode(std::int32_t mode) {
  (*type_)["physicsMode"] = mode;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::body(std::string kind) {
  (*type_)["body"] = std::move(kind);
  return *this;
}
// Kept with the sprite, not the type, because build() writes it into the collision shapes.
ActorTypeSpec& ActorTypeSpec::sensor(bool on) {
  (*sprite_)["sensor"] = on;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::group(std::int32_t id) {
  (*type_)["group"] = id;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::ignoreGravity(bool on) {
  (*type_)["ignoreGravity"] = on;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::fixedRotation(bool on) {
  (*type_)["fixedRotation"] = on;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::mass(double m) {
  (*type_)["mass"] = m;
  return *this;
}
// Written twice: the type record carries its own friction, and build() reads the sprite's copy for
// the shapes, with 0.5 when it was not set.
ActorTypeSpec& ActorTypeSpec::friction(double f) {
  (*type_)["friction"] = f;
  (*sprite_)["friction"] = f;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::pausable(bool on) {
  (*type_)["pausable"] = on;
  return *this;
}
// Replaces the earlier list. A name's position becomes the animation's id and the last number in
// its picture's file name.
ActorTypeSpec& ActorTypeSpec::animations(std::vector<std::string> names) {
  animations_ = std::move(names);
  return *this;
}

// Gives the named animation its own frame and collision box in place of the sprite's. A name that
// isn't in animations() has no effect, and the last size given for a name wins.
ActorTypeSpec& ActorTypeSpec::animationSize(const std::string& name, std::int32_t width, std::int32_t height) {
  animationSizes_.emplace_back(name, std::make_pair(width, height));
  return *this;
}

// Count and duration apply to all animations of the type; a count below 1 becomes 1.
ActorTypeSpec& ActorTypeSpec::frames(std::int32_t count, std::int32_t ms) {
  frameCount_ = std::max(count, 1);
  frameMs_ = ms;
  return *this;
}
ActorTypeSpec& ActorTypeSpec::behavior(const std::string& className, Values values, std::string name) {
  behaviors_.push_back({className, name.empty() ? shortClassName(className) : std::move(name), std::move(values)});
  return *this;
}

// ---- the scene ----

SceneBuilder::SceneBuilder(std::int32_t id, std::string name)
    : id_(id), name_(std::move(name)), groups_(std::make_shared<Json>(shippedGame().at("root").at("groups"))),
      pairs_(std::make_shared<Json>(shippedGame().at("root").at("cgroups"))),
      placements_(std::make_shared<Json>(Json::array())), attributes_(std::make_shared<Json>(Json::array())) {
  map_.assign(kRows, std::string(kColumns, '.'));
}

SceneBuilder& SceneBuilder::name(std::string n) {
  name_ = std::move(n);
  return *this;
}

SceneBuilder& SceneBuilder::gravity(double x, double y) {
  gravityX_ = x;
  gravityY_ = y;
  return *this;
}

// Finds the type or creates it. The types are held by pointer, so a returned reference stays valid
// when later calls add more types.
ActorTypeSpec& SceneBuilder::actorType(std::int32_t id) {
  for (auto& t : types_)
    if (t->id() == id) return *t;
  types_.push_back(std::make_unique<ActorTypeSpec>(id));
  return *types_.back();
}

SceneBuilder& SceneBuilder::group(std::int32_t id, std::string name) {
  // The first call to group() or collide() throws out both the shipped groups and the shipped
  // pairs. A scene that uses either must therefore list all the groups and pairs it needs,
  // including group 3 for actor types without a group of their own.
  if (!customGroups_) *groups_ = Json::array(), *pairs_ = Json::array();
  customGroups_ = true;
  groups_->push_back(Json{{"id", id}, {"name", std::move(name)}});
  return *this;
}

SceneBuilder& SceneBuilder::collide(std::int32_t group1, std::int32_t group2) {
  if (!customGroups_) *groups_ = Json::array(), *pairs_ = Json::array();
  customGroups_ = true;
  pairs_->push_back(Json{{"group1", group1}, {"group2", group2}});
  return *this;
}

// The id is the placement's position counted from 1: the first actor placed gets 1, the second 2.
// The type is created with defaults if it isn't known yet, so it can be described after it is
// placed.
Placement SceneBuilder::place(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t layer) {
  actorType(type);
  placements_->push_back(Json{{"type", type}, {"x", x}, {"y", y}, {"layer", layer}});
  return Placement{static_cast<std::int32_t>(placements_->size()), type, x, y};
}

// Lays the rows over the map from firstRow, counted from 0. Two rows at firstRow 14 grow a 15-row
// map to 16, and a row of 30 characters widens all lines to 30.
SceneBuilder& SceneBuilder::tiles(std::vector<std::string> rows, std::int32_t firstRow) {
  std::size_t width = map_.empty() ? kColumns : map_.front().size();
  for (const auto& r : rows) width = std::max(width, r.size());
  const std::size_t height = std::max(map_.size(), static_cast<std::size_t>(firstRow) + rows.size());
  map_.resize(height, std::string(width, '.'));
  for (auto& line : map_) line.resize(width, '.');
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string& line = map_[static_cast<std::size_t>(firstRow) + i];
    // The line is at least as long as the row, so its length doesn't change. A shorter row leaves
    // the cells to its right alone, but a '.' inside it clears the tile there.
    line.replace(0, rows[i].size(), rows[i]);
  }
  return *this;
}

// Takes effect only if both numbers are above zero; otherwise build() leaves "size" out of the
// scene.
SceneBuilder& SceneBuilder::size(std::int32_t width, std::int32_t height) {
  width_ = width;
  height_ = height;
  return *this;
}

SceneBuilder& SceneBuilder::behavior(const std::string& className, Values values, std::string name) {
  behaviors_.push_back({className, name.empty() ? shortClassName(className) : std::move(name), std::move(values)});
  return *this;
}

// Adds to the ids already given. For each id build() writes both an art entry and a sound file.
SceneBuilder& SceneBuilder::sounds(std::vector<std::int32_t> ids) {
  sounds_.insert(sounds_.end(), ids.begin(), ids.end());
  return *this;
}

// Only the value's JSON is kept, not its type. These attributes replace the shipped game's list
// entirely.
SceneBuilder& SceneBuilder::gameAttribute(const std::string& name, const Value& value) {
  attributes_->push_back(Json{{"key", name}, {"value", value.json()}});
  return *this;
}

// Adds an empty scene, so that a switch to that id has somewhere to go. It gets this scene's
// gravity and map dimensions.
SceneBuilder& SceneBuilder::otherScene(std::int32_t id, std::string name) {
  otherScenes_.emplace_back(id, std::move(name));
  return *this;
}

KitFiles SceneBuilder::build() const {
  gen::ContentSources src;
  Json behaviors = Json::array();
  // One behaviour definition per class and name, with the attributes some use gives.
  std::map<std::pair<std::string, std::string>, std::size_t> defs;
  // Turns one use of a behaviour into a snippet: the definition's id plus the values of this use.
  // Definitions are collected along the way, so src.behaviors may be filled only after the actor
  // types and the scene have passed through here.
  auto snippetOf = [&](const ActorTypeSpec::Use& use, const char* kind) {
    // The full class name is in the key, so classes with the same short name stay apart, and one
    // class under two names gets two definitions.
    auto key = std::make_pair(use.className, use.name);
    auto it = defs.find(key);
    if (it == defs.end()) {
      // The index is taken before the push, so it points at the definition about to be added; the
      // id is that index plus one.
      it = defs.emplace(key, behaviors.size()).first;
      const std::string cls = shortClassName(use.className);
      behaviors.push_back(Json{{"id", static_cast<int>(behaviors.size()) + 1},
                               {"class", cls},
                               {"name", use.name},
                               {"type", kind},
                               {"event", cls.rfind("ActorEvents_", 0) == 0 || cls.rfind("SceneEvents_", 0) == 0},
                               {"attributes", Json::array()}});
    }
    // Taken after the push, since growing the array can move its elements.
    Json& def = behaviors[it->second];
    Json values = Json::object();
    for (const auto& [display, value] : use.values) {
      bool known = false;
      // Attribute entries are id, display name, type, null, so at(1) is the display name. The
      // first use to give an attribute fixes its type for later uses.
      for (const auto& a : def["attributes"]) known = known || a.at(1) == display;
      if (!known)
        def["attributes"].push_back(Json::array({static_cast<int>(def["attributes"].size()) + 1, display,
                                                 attributeType(use.className, display, value), nullptr}));
      values[display] = value.json();
    }
    return Json{{"id", def.at("id")}, {"values", values}};
  };

  Json art = Json::object();
  const Json& shipped = shippedArt();
  art["atlas"] = shipped.value("atlas", 0);
  art["sprites"] = Json::array();
  art["tilesets"] = shipped.at("tilesets");
  art["backgrounds"] = shipped.at("backgrounds");
  art["fonts"] = shipped.at("fonts");
  art["sounds"] = Json::array();
  for (std::int32_t id : sounds_) art["sounds"].push_back(Json{{"id", id}, {"name", "Sound " + std::to_string(id)}});

  KitFiles files;
  Json types = Json::array();
  for (const auto& t : types_) {
    const std::int32_t spriteID = kSpriteBase + t->id();
    Json frame = t->sprite_->value("frame", Json::array({16, 16}));
    const int w = frame.at(0), h = frame.at(1);
    Json anims = Json::array();
    for (std::size_t i = 0; i < t->animations_.size(); ++i) {
      Json anim{{"id", i},
                {"name", t->animations_[i]},
                {"frames", t->frameCount_},
                {"durations", std::vector<std::int32_t>(static_cast<std::size_t>(t->frameCount_), t->frameMs_)}};
      int aw = w, ah = h;
      // Animations without a size of their own carry no frame or shapes entry and keep the
      // sprite's width and height.
      for (const auto& [name, size] : t->animationSizes_)
        if (name == t->animations_[i]) {
          aw = size.first, ah = size.second;
          anim["frame"] = Json::array({aw, ah});
          anim["shapes"] = Json::array({Json{{"box", Json::array({0, 0, aw, ah})},
                                             {"sensor", t->sprite_->value("sensor", false)},
                                             {"friction", t->sprite_->value("friction", 0.5)}}});
        }
      anims.push_back(anim);
      // The frames lie side by side in one picture: four frames of 16 by 16 make it 64 by 16.
      files.add("assets/graphics/1x/sprite-" + std::to_string(spriteID) + "-" + std::to_string(i) + ".png",
                framePicture(aw * t->frameCount_, ah, spriteID));
    }
    art["sprites"].push_back(Json{{"id", spriteID},
                                  {"name", "Sprite " + std::to_string(t->id())},
                                  {"frame", frame},
                                  {"shape", Json{{"box", Json::array({0, 0, w, h})},
                                                 {"sensor", t->sprite_->value("sensor", false)},
                                                 {"friction", t->sprite_->value("friction", 0.5)}}},
                                  {"animations", anims}});
    // A copy, so the defaults filled in below don't stick to the spec and build() can run again.
    Json type = *t->type_;
    type["id"] = t->id();
    if (!type.contains("name")) type["name"] = "Type " + std::to_string(t->id());
    type["sprite"] = spriteID;
    if (!type.contains("group")) type["group"] = 3;
    Json snippets = Json::array();
    for (const auto& use : t->behaviors_) snippets.push_back(snippetOf(use, "actor"));
    type["snippets"] = snippets;
    types.push_back(type);
  }
  Json sceneSnippets = Json::array();
  // Scene uses come after the actors' and share their definitions, so the ids carry on from there.
  for (const auto& use : behaviors_) sceneSnippets.push_back(snippetOf(use, "scene"));

  src.art = art;
  src.actors = Json{{"actorTypes", types}};
  src.behaviors = Json{{"behaviors", behaviors}, {"actorEventAttributes", Json::object()}};
  // Everything in the shipped game file that isn't replaced below stays in the test game.
  src.game = shippedGame();
  src.game["root"]["groups"] = *groups_;
  src.game["root"]["cgroups"] = *pairs_;
  src.game["root"]["gameAttributes"] = *attributes_;
  Json map = Json::array();
  for (const auto& line : map_) map.push_back(line);
  src.scenes.push_back(Json{{"id", id_},
                            {"name", name_},
                            {"gravity", Json::array({gravityX_, gravityY_})},
                            {"color", "0xFF000000"},
                            {"tileset", 1200},
                            {"map", map},
                            {"actors", *placements_},
                            {"snippets", sceneSnippets}});
  if (width_ > 0 && height_ > 0) src.scenes.back()["size"] = Json::array({width_, height_});
  for (const auto& [id, name] : otherScenes_) {
    Json empty = Json::array();
    for (std::size_t r = 0; r < map_.size(); ++r) empty.push_back(std::string(map_.front().size(), '.'));
    src.scenes.push_back(Json{{"id", id},
                              {"name", name},
                              {"gravity", Json::array({gravityX_, gravityY_})},
                              {"color", "0xFF000000"},
                              {"tileset", 1200},
                              {"map", empty},
                              {"actors", Json::array()},
                              {"snippets", Json::array()}});
  }

  gen::Descriptions d = gen::describe(src);
  using zorbyne::io::vrk::RecordJson;
  files.add("assets/data/game.vrk", RecordJson::compile(d.game));
  files.add("assets/data/scenes.vrk", RecordJson::compile(d.scenes));
  files.add("assets/data/resources.vrk", RecordJson::compile(d.resources));
  files.add("assets/data/behaviors.vrk", RecordJson::compile(d.behaviors));
  // Each scene gives two files with the same stem: its record and its compiled stream.
  for (const auto& s : d.sceneFiles) {
    const std::string stem = "assets/data/scene-" + std::to_string(s.id);
    files.add(stem + ".vrk", RecordJson::compile(s.record));
    files.add(stem + ".scn", zorbyne::io::vrk::ScnWriter::compile(s.stream));
  }
  for (std::int32_t id : sounds_) files.addSound(id);
  return files;
}

}  // namespace gamekit
