// The record descriptions of a content set; see Describe.h.
#include "Describe.h"

#include <algorithm>
#include <stdexcept>

#include "Outline.h"

namespace gen {

namespace {

// Turns the parsed sources of a content set into JSON descriptions of its behaviours, resources,
// scenes and game file. The order of the build matters: behaviours record their attribute ids and
// types, resources then record the ids in use, the group of an actor type and the solid tiles, and
// scenes look all of these up instead of reading the sources again. The game file comes last,
// since it may ask for the ids of all resources. A reference to something unknown, or an id used
// twice, stops the build with a std::runtime_error that names it.
Json point(double x, double y) { return Json{{"x", x}, {"y", y}}; }

// A tile's "slope": "up" rises to the right ("/"), "down" falls to the right ("\\").
Cell cellOf(const std::string& slope) {
  // A solid tile with no slope given fills its whole cell. A misspelt slope throws instead of
  // quietly becoming a full block.
  if (slope.empty()) return Cell::Solid;
  if (slope == "up") return Cell::SlopeUp;
  if (slope == "down") return Cell::SlopeDown;
  throw std::runtime_error("unknown tile slope \"" + slope + "\"");
}

// The box is a corner and a size, not two corners, and its points run round the edge in order. The
// box 2, 3, 10, 20 gives (2,3), (12,3), (12,23), (2,23).
Json boxPolygon(double x, double y, double w, double h) {
  return Json{{"$type", "VrkPolygon"},
              {"points", Json::array({point(x, y), point(x + w, y), point(x + w, y + h), point(x, y + h)})}};
}

// The collision boxes of one animation: its own "shapes" list when it has one (an
// empty list for an animation without a body shape), else the sprite's "shapes" list
// or its one "shape". A box's "group" is a collision group; without one the box takes
// its actor's group.
Json animationShapes(const Json& sprite, const Json& animation) {
  Json list = Json::array();
  if (animation.contains("shapes")) list = animation.at("shapes");
  else if (sprite.contains("shapes")) list = sprite.at("shapes");
  else if (sprite.contains("shape")) list.push_back(sprite.at("shape"));
  Json shapes = Json::array();
  for (const auto& sh : list) {
    const Json& box = sh.at("box");
    // The id is the length of the list before this push, so the boxes of one animation are
    // numbered 0, 1, 2 in the order they are listed.
    shapes.push_back(Json{{"shape", boxPolygon(box.at(0), box.at(1), box.at(2), box.at(3))},
                          {"density", sh.value("density", 1.0)},
                          {"friction", sh.value("friction", 0.5)},
                          {"groupID", sh.value("group", -1000)},
                          {"id", int(shapes.size())},
                          {"name", "Box"},
                          {"restitution", sh.value("restitution", 0.0)},
                          {"sensor", sh.value("sensor", false)}});
  }
  return shapes;
}

class Describer {
 public:
  // Keeps references, not copies: the sources must outlive the Describer.
  explicit Describer(const ContentSources& sources)
      : art_(sources.art), actors_(sources.actors), behaviors_(sources.behaviors) {}

  Descriptions run(const ContentSources& sources) {
    out_.behaviors = Json{{"kind", "behaviors"}, {"root", buildBehaviors()}};
    out_.resources = Json{{"kind", "resources"}, {"root", buildResources()}};
    out_.scenes = Json{{"kind", "scenes"}, {"root", buildScenes(sources.scenes)}};
    out_.game = buildGame(sources.game);
    // The result is moved out while the lookup tables stay filled, so a Describer serves for one
    // run: in a second, head() would refuse the first resource id as used twice.
    return std::move(out_);
  }

 private:
  // ---- behaviours ----

  Json attributeDefs(const Json& list) {
    Json out = Json::array();
    int order = 0;
    // An attribute is an array read by position: id, display name, type, default value. So [3,
    // "Jump Speed", "float", 5] gets the fullname "Jump Speed", the name "_JumpSpeed" and, as
    // first in the list, order 0.
    for (const auto& a : list) {
      std::string display = a.at(1);
      out.push_back(Json{{"type", a.at(2)},
                         {"defaultValue", a.at(3)},
                         {"description", ""},
                         {"dropdown", ""},
                         {"fullname", display},
                         {"hidden", false},
                         {"id", a.at(0)},
                         {"name", fieldName(display)},
                         {"order", order++}});
    }
    return out;
  }

  Json snippetDef(int id, const std::string& cls, const std::string& name, const std::string& type, bool event,
                  int actorID, int sceneID, const Json& attributes) {
    // The entry is made even when there are no attributes, because snippet() takes a missing entry
    // to mean that the behaviour does not exist.
    attributeTypes_[id] = {};
    for (const auto& a : attributes) attributeTypes_[id][a.at(1)] = {a.at(0).get<int>(), a.at(2)};
    return Json{{"attachedEvent", event},
                {"actorID", actorID},
                {"classname", cls},
                {"description", ""},
                {"design", cls.rfind("Design_", 0) == 0},
                {"drawOrder", 0},
                {"id", id},
                {"name", name},
                {"packageName", "scripts"},
                {"sceneID", sceneID},
                {"type", type},
                {"attributes", attributeDefs(attributes)},
                {"blocks", nullptr},
                {"events", Json::array()}};
  }

  Json buildBehaviors() {
    Json items = Json::array();
    for (const auto& b : behaviors_.at("behaviors")) {
      int id = b.at("id");
      std::string cls = b.at("class");
      std::string type = b.at("type");
      // rfind with position 0 matches only at the start of the name, so this is a prefix test. A
      // behaviour 5 of class "SceneEvents_5" gets sceneID 5, any other class gets -1.
      int sceneID = cls.rfind("SceneEvents_", 0) == 0 ? id : -1;
      items.push_back(snippetDef(id, cls, b.value("name", cls), type, b.value("event", false), -1, sceneID,
                                 b.value("attributes", Json::array())));
    }
    const Json& extra = behaviors_.at("actorEventAttributes");
    for (const auto& t : actors_.at("actorTypes")) {
      // An actor type with "events" set has a script of its own, which is described as one more
      // behaviour under the type's own id. Its attributes are looked up by that id written as a
      // string, and there may be none.
      if (!t.value("events", false)) continue;
      int id = t.at("id");
      std::string cls = "ActorEvents_" + std::to_string(id);
      items.push_back(snippetDef(id, cls, cls, "actor", true, id, -1, extra.value(std::to_string(id), Json::array())));
    }
    // Checked after both loops because scripts and behaviours share one range of ids: actor type
    // 12 with a script and a behaviour 12 cannot stand together.
    std::set<int> ids;
    for (const auto& d : items)
      if (!ids.insert(d.at("id").get<int>()).second)
        throw std::runtime_error("behaviour id " + d.at("id").dump() + " is used twice");
    return Json{{"$list", "VrkSnippetDef"}, {"items", items}};
  }

  // Attached behaviour with values given by attribute display name.
  Json snippet(const Json& s) {
    // Looks the behaviour up in attributeTypes_, so buildBehaviors must have run. Attributes given
    // no value are left out of the properties rather than written with their default.
    int id = s.at("id");
    auto defs = attributeTypes_.find(id);
    if (defs == attributeTypes_.end()) throw std::runtime_error("no behaviour " + std::to_string(id));
    Json props = Json::array();
    // A named copy, since items() only refers to its object: called on the temporary that value()
    // returns, it would leave the loop reading a destroyed one.
    const Json values = s.value("values", Json::object());
    for (const auto& [display, value] : values.items()) {
      auto a = defs->second.find(display);
      if (a == defs->second.end())
        throw std::runtime_error("behaviour " + std::to_string(id) + " has no attribute \"" + display + "\"");
      // The source names an attribute by its display name, the record by id and type. With
      // attribute 3 "Jump Speed" of type "float", the entry "Jump Speed": 7 becomes id 3, type
      // "float", value 7.
      props.push_back(Json{{"id", a->second.first}, {"type", a->second.second}, {"value", value}});
    }
    return Json{{"enabled", s.value("enabled", true)}, {"id", id}, {"properties", props}};
  }

  // A placed actor's own behaviour values ("values": {"<behaviour id>": {display name:
  // value}}) over its type's. The engine then takes the placed actor's list alone, so
  // it repeats the type's script and every behaviour of the type. Null: the type's.
  Json instanceSnippets(int type, const Json& placed) {
    if (!placed.contains("values")) return nullptr;
    // The search must succeed, as def is used below without a check. buildScene sees to that by
    // finding the type in actorGroups_ first, which is filled from this same list.
    const Json* def = nullptr;
    for (const auto& t : actors_.at("actorTypes"))
      if (t.at("id") == type) def = &t;
    // A copy to tick off: an entry is erased once its behaviour is found, so what remains at the
    // end matched nothing.
    Json given = placed.at("values");
    Json list = Json::array();
    // The script is added without values, so an entry under the type's own id is not used up here
    // and is refused below, unless the type also lists a behaviour with that id.
    if (def->value("events", false)) list.push_back(snippet(Json{{"id", type}}));
    // Taken by value because the placed actor's values are merged into it, and the type's own must
    // stay as they are for the next actor.
    for (Json s : def->value("snippets", Json::array())) {
      const std::string key = std::to_string(s.at("id").get<int>());
      if (given.contains(key)) {
        if (!s.contains("values")) s["values"] = Json::object();
        // Merged name by name: a type's Speed 3 and Range 40 with a placed Speed 5 give Speed 5
        // and Range 40.
        for (const auto& [k, v] : given.at(key).items()) s["values"][k] = v;
        given.erase(key);
      }
      list.push_back(snippet(s));
    }
    if (!given.empty())
      throw std::runtime_error("actor type " + std::to_string(type) + " has no behaviour " + given.begin().key());
    return list;
  }

  // ---- resources ----

  Json head(const std::string& type, int id, const std::string& name) {
    // One set of ids serves backgrounds, sprites, actor types, tilesets, fonts and sounds alike,
    // so a sprite 7 and a sound 7 clash. Resources made through here are also the ones that "*" in
    // an atlas stands for.
    if (!resourceIds_.insert(id).second)
      throw std::runtime_error("resource id " + std::to_string(id) + " is used twice");
    return Json{{"$type", type}, {"atlasID", art_.value("atlas", 0)}, {"description", ""}, {"id", id}, {"name", name}};
  }

  Json buildResources() {
    Json items = Json::array();
    for (const auto& b : art_.at("backgrounds")) {
      Json r = head("VrkBackground", b.at("id"), b.at("name"));
      r["readableImages"] = false;
      r["durations"] = Json::array({100});
      r["height"] = b.at("size").at(1);
      r["numFrames"] = 1;
      r["repeats"] = b.value("repeats", true);
      r["resized"] = false;
      r["width"] = b.at("size").at(0);
      // Read as a double so that a factor written as 1 still goes into the description as a
      // floating-point number, not an integer.
      r["xParallaxFactor"] = b.at("parallax").at(0).get<double>();
      r["xVelocity"] = 0.0;
      r["yParallaxFactor"] = b.at("parallax").at(1).get<double>();
      r["yVelocity"] = 0.0;
      items.push_back(r);
    }
    for (const auto& s : art_.at("sprites")) {
      Json r = head("VrkSprite", s.at("id"), s.at("name"));
      int w = s.at("frame").at(0), h = s.at("frame").at(1);
      r["defaultAnimation"] = s.value("default", 0);
      r["readableImages"] = false;
      r["height"] = h;
      r["width"] = w;
      Json anims = Json::array();
      for (const auto& a : s.at("animations")) {
        int frames = a.at("frames");
        // An animation may give a frame size of its own.
        const Json& frame = a.contains("frame") ? a.at("frame") : s.at("frame");
        const int fw = frame.at(0), fh = frame.at(1);
        Json shapes = animationShapes(s, a);
        // The frames lie side by side in one row, so the width is that of the whole strip while
        // the origin is the middle of a single frame. Four frames of 16 x 24 give width 64, height
        // 24 and origin (8, 12); an odd size rounds down, 17 to 8.
        anims.push_back(Json{{"across", frames},
                             {"down", 1},
                             {"durations", a.at("durations")},
                             {"height", fh},
                             {"id", a.at("id")},
                             {"loop", a.value("loop", true)},
                             {"name", a.at("name")},
                             {"numFrames", frames},
                             {"originX", fw / 2},
                             {"originY", fh / 2},
                             {"sync", false},
                             {"version", 1},
                             {"width", fw * frames},
                             {"shapes", shapes}});
      }
      r["animations"] = anims;
      items.push_back(r);
    }
    for (const auto& t : actors_.at("actorTypes")) {
      Json r = head("VrkActorType", t.at("id"), t.at("name"));
      std::string body = t.value("body", "dynamic");
      // Any word other than "static" and "kinematic" counts as dynamic. The number also decides
      // two fields below: isStatic, and ignoreGravity, which defaults to true for bodies that are
      // not dynamic.
      int bodyType = body == "static" ? 0 : body == "kinematic" ? 1 : 2;
      r["angularDamping"] = 0.0;
      r["autoScale"] = true;
      r["bodyType"] = bodyType;
      r["continuous"] = false;
      // The script was described under the type's own id in buildBehaviors, so that id is the link
      // to it; -1 means no script.
      r["eventSnippetID"] = t.value("events", false) ? t.at("id").get<int>() : -1;
      r["fixedRotation"] = t.value("fixedRotation", true);
      r["friction"] = t.value("friction", 0.5);
      r["groupID"] = t.at("group");
      r["ignoreGravity"] = t.value("ignoreGravity", bodyType != 2);
      r["inertia"] = 0.0;
      r["linearDamping"] = 0.0;
      r["mass"] = t.value("mass", 1.0);
      r["pausable"] = t.value("pausable", true);
      r["physicsMode"] = t.value("physicsMode", 0);
      r["restitution"] = t.value("restitution", 0.0);
      r["sprite"] = t.at("sprite");
      r["isStatic"] = bodyType == 0;
      Json snippets = Json::array();
      for (const auto& s : t.value("snippets", Json::array())) snippets.push_back(snippet(s));
      r["snippets"] = snippets;
      items.push_back(r);
      // Kept for buildScene, which copies the group into a placed actor and takes a type missing
      // here as unknown.
      actorGroups_[t.at("id")] = t.at("group");
    }
    for (const auto& ts : art_.at("tilesets")) {
      Json r = head("VrkTileset", ts.at("id"), ts.at("name"));
      r["across"] = ts.at("across");
      r["down"] = ts.at("down");
      r["readableImages"] = false;
      r["tileWidth"] = ts.at("tile").at(0);
      r["tileHeight"] = ts.at("tile").at(1);
      Json tiles = Json::array();
      for (const auto& tile : ts.at("tiles")) {
        int id = tile.at("id");
        bool solid = tile.at("solid");
        tiles.push_back(Json{{"collision", solid ? 0 : -1},
                             {"metadata", ""},
                             {"durations", tile.value("durations", Json::array({0}))},
                             {"frames", id},
                             {"id", id},
                             {"order", id},
                             {"autotile", -1},
                             {"autotileMerge", nullptr}});
        // Keyed by tileset as well, since tile ids start afresh in another tileset. Tiles that are
        // not solid get no entry, and their slope is not read.
        if (solid) solidTiles_[{ts.at("id").get<int>(), id}] = cellOf(tile.value("slope", ""));
      }
      r["tiles"] = tiles;
      items.push_back(r);
    }
    for (const auto& f : art_.at("fonts")) {
      Json r = head("VrkFont", f.at("id"), f.at("name"));
      r["alphabet"] = "";
      r["readableImages"] = false;
      const bool small = f.value("small", false);
      r["height"] = small ? 6 : 9;
      r["offsets"] = "";
      r["prerendered"] = true;
      r["rowHeight"] = small ? 6 : 10;
      items.push_back(r);
    }
    for (const auto& s : art_.at("sounds")) {
      Json r = head("VrkMusic", s.at("id"), s.at("name"));
      r["loop"] = s.value("loop", false);
      r["pan"] = 0;
      r["stream"] = s.value("stream", false);
      r["type"] = "ogg";
      r["volume"] = 100;
      items.push_back(r);
    }
    // The items are of several kinds, so each carries the "$type" that head() gave it; the
    // behaviour list names one type for all its items instead.
    return Json{{"$list", "dynamic"}, {"items", items}};
  }

  // ---- scenes ----

  Json layer(const std::string& type, int id, const std::string& name, int order, double sx, double sy) {
    return Json{{"$type", type},       {"id", id},
                {"name", name},        {"order", order},
                {"opacity", 100},      {"blendmode", "normal"},
                {"scrollFactorX", sx}, {"scrollFactorY", sy},
                {"visible", true},     {"locked", false}};
  }

  // Returns only the list of headers. The scenes themselves are added to out_.sceneFiles by
  // buildScene on the way.
  Json buildScenes(const std::vector<Json>& sources) {
    Json headers = Json::array();
    std::set<int> seen;
    for (const Json& src : sources) {
      int id = src.at("id");
      if (!seen.insert(id).second) throw std::runtime_error("scene " + std::to_string(id) + " is given twice");
      headers.push_back(Json{{"id", id}, {"name", src.at("name")}, {"description", ""}});
      buildScene(src);
    }
    return Json{{"$list", "VrkSceneHeader"}, {"items", headers}};
  }

  void buildScene(const Json& src) {
    const int id = src.at("id");
    const int tileset = src.at("tileset");
    const Json* ts = nullptr;
    for (const auto& t : art_.at("tilesets"))
      if (t.at("id") == tileset) ts = &t;
    if (!ts) throw std::runtime_error("scene " + std::to_string(id) + ": no tileset " + std::to_string(tileset));
    const int tw = ts->at("tile").at(0), th = ts->at("tile").at(1);
    const Json& map = src.at("map");
    const std::string where = "scene " + std::to_string(id);
    int rows = int(map.size());
    // The first row sets the width that the other rows must match. An empty map has no columns and
    // gets its extent from "size", if that is given.
    int cols = rows ? int(map.at(0).get<std::string>().size()) : 0;
    for (int r = 0; r < rows; ++r)
      if (int(map.at(r).get<std::string>().size()) != cols)
        throw std::runtime_error(where + ": ragged map row " + std::to_string(r));
    // A size given in pixels may be larger than the map: the rest is empty.
    if (src.contains("size")) {
      // With 16 x 16 tiles, 320 x 240 makes 20 columns and 15 rows, while a width of 330 is
      // refused. Checking for whole tiles first keeps the divisions below exact.
      const int w = src.at("size").at(0), h = src.at("size").at(1);
      if (w <= 0 || h <= 0 || w % tw || h % th)
        throw std::runtime_error(where + ": the size must be whole tiles of " + std::to_string(tw) + " x " +
                                 std::to_string(th) + " pixels");
      if (w / tw < cols || h / th < rows) throw std::runtime_error(where + ": the map is larger than the size");
      cols = w / tw;
      rows = h / th;
    }
    // Map character to tile id, the same for whichever tileset the scene uses. The dot is not
    // listed because it is handled before the lookup, as an empty cell.
    static const std::map<char, int> legend = {{'#', 0}, {'=', 1}, {'b', 2}, {'s', 3},
                                               {'"', 4}, {'~', 5}, {'/', 6}, {'\\', 7}};

    // One cell per tile, row after row: row r, column c is at r * cols + c, which is how the loop
    // below fills it for outlineLoops.
    std::vector<Cell> solid(size_t(rows) * cols, Cell::Empty);
    Json grid = Json::array();
    for (int r = 0; r < rows; ++r) {
      std::string line = r < int(map.size()) ? map.at(r).get<std::string>() : std::string();
      // Fills up with dots a row that is narrower than the size, or one below the end of the map.
      // It never cuts, since cols is at least the map's width by now.
      line.resize(size_t(cols), '.');
      std::string out;
      for (int c = 0; c < cols; ++c) {
        if (c) out += ' ';
        if (line[c] == '.') {
          out += '.';
          continue;
        }
        auto it = legend.find(line[c]);
        if (it == legend.end())
          throw std::runtime_error("scene " + std::to_string(id) + ": unknown map character '" + line[c] + "'");
        // Cells are separated by spaces and written as tileset:tile, so "#.=" with tileset 5
        // becomes "5:0 . 5:1".
        out += std::to_string(tileset) + ":" + std::to_string(it->second);
        // A tile without an entry is drawn from the grid but leaves its cell empty here, so it
        // adds nothing to the terrain.
        auto shape = solidTiles_.find({tileset, it->second});
        if (shape != solidTiles_.end()) solid[size_t(r) * cols + c] = shape->second;
      }
      grid.push_back(out);
    }

    Json terrain = Json::array();
    for (const auto& loop : outlineLoops(solid, rows, cols)) {
      // Loop points count in tiles. A loop's smallest x and y become its position and its points
      // are taken relative to that, both in pixels: with 16 x 16 tiles, a loop from (3,5) to (6,7)
      // lies at (48,80) and its points reach from (0,0) to (48,32).
      int minX = loop[0].x, minY = loop[0].y;
      for (const auto& p : loop) minX = std::min(minX, p.x), minY = std::min(minY, p.y);
      Json points = Json::array();
      for (const auto& p : loop) points.push_back(point(double((p.x - minX) * tw), double((p.y - minY) * th)));
      terrain.push_back(Json{{"points", points}, {"position", point(double(minX * tw), double(minY * th))}});
    }

    Json layers = Json::array();
    layers.push_back(Json{{"$type", "VrkColorBackground"}, {"color", parseColour(src.at("color"))}});
    if (src.contains("background")) {
      Json bg = layer("VrkImageBackground", 3, "Background", 3, 0.25, 0.0);
      bg["resourceID"] = src.at("background");
      bg["customScroll"] = false;
      layers.push_back(bg);
    }
    // The number serves as both id and order, following on from the 3 of the image background. The
    // tile grid below is written for layer id 1, the one named "Tiles" here, so the two must
    // change together.
    for (auto [lid, name] : {std::pair{2, "Back"}, std::pair{1, "Tiles"}, std::pair{0, "Front"}}) {
      Json l = layer("VrkInteractiveLayer", lid, name, lid, 1.0, 1.0);
      l["color"] = 0;
      layers.push_back(l);
    }

    Json actors = Json::array();
    // aid is raised before use and order after, so the first actor has aid 1 and orderInLayer 0.
    // Both count through the whole scene, not per layer.
    int aid = 0, order = 0;
    for (const auto& a : src.at("actors")) {
      int type = a.at("type");
      auto g = actorGroups_.find(type);
      if (g == actorGroups_.end())
        throw std::runtime_error("scene " + std::to_string(id) + ": no actor type " + std::to_string(type));
      // Null when the placed actor gives no values of its own; it is then written as null and the
      // actor is marked as not customized.
      Json own = instanceSnippets(type, a);
      actors.push_back(Json{{"angle", 0.0},
                            {"aid", ++aid},
                            {"customized", !own.is_null()},
                            {"groupID", g->second},
                            {"id", type},
                            {"name", ""},
                            {"scaleX", 1.0},
                            {"scaleY", 1.0},
                            {"x", a.at("x")},
                            {"y", a.at("y")},
                            {"z", a.value("layer", 0)},
                            {"orderInLayer", order++},
                            {"snippets", own}});
    }

    Json snippets = Json::array();
    for (const auto& s : src.value("snippets", Json::array())) snippets.push_back(snippet(s));

    Json scene = {{"$type", "VrkScene"},
                  {"retainAtlases", false},
                  {"depth", 1},
                  {"description", ""},
                  {"eventSnippetID", src.value("eventSnippet", -1)},
                  {"extendedHeight", 0},
                  {"extendedWidth", 0},
                  {"extendedX", 0},
                  {"extendedY", 0},
                  {"format", ""},
                  {"gravityX", src.at("gravity").at(0).get<double>()},
                  {"gravityY", src.at("gravity").at(1).get<double>()},
                  {"height", rows * th},
                  {"id", id},
                  {"name", src.at("name")},
                  {"revision", ""},
                  {"savecount", 0},
                  {"tileDepth", 0},
                  {"tileHeight", th},
                  {"tileWidth", tw},
                  {"type", ""},
                  {"width", cols * tw},
                  {"actorInstances", actors},
                  {"atlasMembers", Json::array({art_.value("atlas", 0)})},
                  {"layers", layers},
                  {"joints", Json::array()},
                  {"regions", Json::array()},
                  {"snippets", snippets},
                  {"terrain", terrain},
                  {"terrainRegions", Json::array()}};
    // A scene yields two descriptions under one id: the record, and the grid of tiles, which the
    // record does not hold.
    out_.sceneFiles.push_back(
        {id, Json{{"kind", "scene"}, {"root", scene}},
         Json{{"kind", "scn"}, {"layers", Json::array({Json{{"id", 1}, {"reserved", 0}, {"grid", grid}}})}}});
  }

  // ---- game file ----

  Json buildGame(Json game) {
    // Works on a copy, so the sources stay unchanged. "*" becomes the ids of all resources in
    // ascending order, the order of the set, and an atlas with a list of its own keeps it. Run
    // before buildResources, this would give an empty list.
    for (auto& atlas : game.at("root").at("atlases"))
      if (atlas.at("members") == "*")
        atlas["members"] = Json(std::vector<int>(resourceIds_.begin(), resourceIds_.end()));
    return game;
  }

  const Json& art_;
  const Json& actors_;
  const Json& behaviors_;
  Descriptions out_;
  std::set<int> resourceIds_;
  std::map<int, int> actorGroups_;
  // Solid tiles by tileset and tile id, with the part of the cell that is solid.
  std::map<std::pair<int, int>, Cell> solidTiles_;
  // Behaviour id, then attribute display name, to the attribute's id and type. Written by
  // snippetDef and read by snippet.
  std::map<int, std::map<std::string, std::pair<int, std::string>>> attributeTypes_;
};

}  // namespace

// A string is read with base 0, so its prefix picks the base: "0xFF8040" gives 16744512, and plain
// digits are decimal. Passing through uint32_t lets a value with the top bit set fit, "0xFFFFFFFF"
// becoming -1. Text that does not start with a number, such as "#FF8040", throws
// std::invalid_argument.
int parseColour(const Json& v) {
  if (v.is_number_integer()) return v.get<int>();
  return int(uint32_t(std::stoul(v.get<std::string>(), nullptr, 0)));
}

// Puts an underscore in front and drops spaces and underscores, keeping the case: "Jump Speed"
// gives "_JumpSpeed". Names that differ only in those two characters come out the same.
std::string fieldName(const std::string& display) {
  std::string out = "_";
  for (char c : display)
    if (c != ' ' && c != '_') out += c;
  return out;
}

Descriptions describe(const ContentSources& sources) { return Describer(sources).run(sources); }

}  // namespace gen
