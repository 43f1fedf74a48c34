// The level-test harness; see LevelKit.h.
#include "LevelKit.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "Sources.h"
#include "runtime/Registry.h"
#include "scripts/levels/LevelToolkit.h"

namespace levelkit {

namespace {

using gen::Json;

// Reads the content directory on the first call and keeps it for the rest of the process. The
// pointers that findById and shippedScene hand out point into this one object, so they stay valid
// across levels and tests.
const gen::ContentSources& content() {
  static const gen::ContentSources sources = gen::readSources(std::string(SKV_SOURCE_DIR) + "/content");
  return sources;
}

// Linear scan that returns the first match, or null when the id is absent. The result points into
// `list`, so the list must outlive it.
const Json* findById(const Json& list, std::int32_t id) {
  for (const auto& item : list)
    if (item.at("id") == id) return &item;
  return nullptr;
}

const Json* shippedScene(std::int32_t id) {
  for (const auto& s : content().scenes)
    if (s.at("id") == id) return &s;
  return nullptr;
}

// An id with no shipped scene still gets a name, such as "Level 9999", so a test can build a level
// under an id of its own.
std::string shippedName(std::int32_t id) {
  const Json* s = shippedScene(id);
  return s ? s->at("name").get<std::string>() : "Level " + std::to_string(id);
}

std::string actorEvents(std::int32_t type) { return "ActorEvents_" + std::to_string(type); }

// Menu and flow scenes of the game flow among the level ids: not levels.
const std::set<std::int32_t> kFlowScenes = {49, 54, 61, 101, 102, 103, 104, 107, 114, 125, 174, 205, 241};

}  // namespace

void registerStandIns() {
  // Each Level::start comes through here, so the flag keeps a later level in the same process from
  // adding the classes again.
  static bool done = false;
  if (done) return;
  runtime::Registry::global()
      .addAll<scripts::LevelKitMovement, scripts::LevelKitHero692, scripts::LevelKitKey, scripts::LevelKitTrigger,
              scripts::LevelKitTwoPlayerMovement, scripts::LevelKitSwitch, scripts::LevelKitFallingBlock>();
  done = true;
}

// ---- the level in the kit ----

Level::Level(std::int32_t sceneID) : id_(sceneID), scene_(sceneID, shippedName(sceneID)) {
  // An id with no shipped scene skips this and keeps the builder's own gravity.
  if (const Json* s = shippedScene(sceneID)) {
    const Json& g = s->at("gravity");
    scene_.gravity(g.at(0).get<double>(), g.at(1).get<double>());
  }
  // Every type of the content, so that what a level creates at run time exists.
  for (const auto& t : content().actors.at("actorTypes")) useType(t.at("id"));
  // Sounds marked as streams are left out; a sound without the mark counts as an effect.
  std::vector<std::int32_t> effects;
  for (const auto& sound : content().art.at("sounds"))
    if (!sound.value("stream", false)) effects.push_back(sound.at("id"));
  scene_.sounds(effects);
}

// Builds on the constructor, which has already set name, gravity, types and sounds, then adds map,
// size and actors. Actors are placed in the order of the scene data, so placed(type).at(0) is the
// first of that type listed there. An unknown id throws before anything is built.
Level Level::shipped(std::int32_t sceneID) {
  const Json* s = shippedScene(sceneID);
  if (!s) throw std::runtime_error("level kit: no scene " + std::to_string(sceneID) + " in content/scenes");
  Level level(sceneID);
  std::vector<std::string> rows;
  for (const auto& r : s->at("map")) rows.push_back(r);
  level.scene_.tiles(rows, 0);
  if (s->contains("size")) level.scene_.size(s->at("size").at(0), s->at("size").at(1));
  for (const auto& a : s->at("actors")) level.place(a.at("type"), a.at("x"), a.at("y"), a.value("layer", 0));
  return level;
}

// Copies one actor type from the content into the kit, once per type; repeated calls return at
// once. Both lookups come before the builder is touched, so an unknown type or sprite throws and
// leaves neither the scene nor types_ changed.
void Level::useType(std::int32_t type) {
  if (std::find(types_.begin(), types_.end(), type) != types_.end()) return;
  const Json* t = findById(content().actors.at("actorTypes"), type);
  if (!t) throw std::runtime_error("level kit: no actor type " + std::to_string(type) + " in the content");
  const Json* sprite = findById(content().art.at("sprites"), t->at("sprite"));
  if (!sprite) throw std::runtime_error("level kit: no sprite for actor type " + std::to_string(type));
  gamekit::ActorTypeSpec& kitType = scene_.actorType(type);
  kitType.name(t->value("name", "Type " + std::to_string(type)));
  kitType.size(sprite->at("frame").at(0), sprite->at("frame").at(1));
  kitType.body(t->value("body", "dynamic"));
  kitType.group(t->at("group"));
  kitType.physicsMode(t->value("physicsMode", 0));
  kitType.fixedRotation(t->value("fixedRotation", true));
  if (t->contains("ignoreGravity")) kitType.ignoreGravity(t->at("ignoreGravity"));
  if (t->contains("mass")) kitType.mass(t->at("mass"));
  // One box for the whole frame in the kit: a sensor when every box of the content is.
  bool sensor = false;
  if (sprite->contains("shape")) {
    sensor = sprite->at("shape").value("sensor", false);
  } else if (sprite->contains("shapes") && !sprite->at("shapes").empty()) {
    // Starts true and is and-ed with each box: sensor flags true, true give a sensor, true, false
    // a solid box. The emptiness test above matters because an empty list would otherwise come out
    // as a sensor.
    sensor = true;
    for (const auto& box : sprite->at("shapes")) sensor = sensor && box.value("sensor", false);
  }
  kitType.sensor(sensor);
  std::vector<std::string> animations;
  for (const auto& a : sprite->at("animations")) animations.push_back(a.at("name"));
  kitType.animations(animations);
  // Must come before attachStandIns, whose has() check looks the type up in types_ and would
  // otherwise attach nothing.
  types_.push_back(type);
  attachStandIns(type);
}

void Level::attachStandIns(std::int32_t type) {
  auto has = [&](std::int32_t t) { return std::find(types_.begin(), types_.end(), t) != types_.end(); };
  auto attach = [&](std::int32_t t, const char* className, const std::string& name) {
    if (!has(t) || !attached_.insert(t).second) return;
    scene_.actorType(t).behavior(className, {}, name);
  };
  if (movement_ && type == scripts::HERO) attach(type, "scripts.LevelKitMovement", scripts::MOVEMENT);
  if (movement_ && type == 692) attach(type, "scripts.LevelKitHero692", actorEvents(692));
  if (movement_ && (type == scripts::FIRST_TWO_PLAYER_HERO || type == scripts::SECOND_TWO_PLAYER_HERO))
    attach(type, "scripts.LevelKitTwoPlayerMovement", scripts::TWO_PLAYER_MOVEMENT);
  if (switches_ && type == 661) attach(type, "scripts.LevelKitSwitch", actorEvents(type));
  if (fallingBlocks_ && type == 850) attach(type, "scripts.LevelKitFallingBlock", actorEvents(type));
  if (type == keyType_) attach(type, "scripts.LevelKitKey", actorEvents(type));
  if (std::find(triggerTypes_.begin(), triggerTypes_.end(), type) != triggerTypes_.end())
    attach(type, "scripts.LevelKitTrigger", actorEvents(type));
}

Placement Level::place(std::int32_t type, std::int32_t x, std::int32_t y, std::int32_t layer) {
  useType(type);
  Placement p = scene_.place(type, x, y, layer);
  placements_.push_back(p);
  return p;
}

std::vector<Placement> Level::placed(std::int32_t type) const {
  std::vector<Placement> out;
  for (const Placement& p : placements_)
    if (p.type == type) out.push_back(p);
  return out;
}

Level& Level::withMovement() {
  movement_ = true;
  // attachStandIns doesn't add to types_, so the loop over it stays valid.
  for (std::int32_t t : types_) attachStandIns(t);
  return *this;
}

Level& Level::withKeys(std::int32_t keyType) {
  // Holds a single type, -1 for none. A second call with another type adds the script there, while
  // the earlier type keeps the one it has.
  keyType_ = keyType;
  for (std::int32_t t : types_) attachStandIns(t);
  return *this;
}

Level& Level::withTriggers(const std::vector<std::int32_t>& triggerTypes) {
  // Trigger types add up over several calls.
  triggerTypes_.insert(triggerTypes_.end(), triggerTypes.begin(), triggerTypes.end());
  for (std::int32_t t : types_) attachStandIns(t);
  return *this;
}

Level& Level::withSwitches() {
  switches_ = true;
  for (std::int32_t t : types_) attachStandIns(t);
  return *this;
}

Level& Level::withFallingBlocks() {
  fallingBlocks_ = true;
  for (std::int32_t t : types_) attachStandIns(t);
  return *this;
}

Level& Level::set(const std::string& displayName, const gamekit::Value& value) {
  // Only collected here and handed over in start(), so it has to be called before that;
  // withoutScript() leaves the values unused.
  values_.emplace_back(displayName, value);
  return *this;
}

Level& Level::withoutScript() {
  // Drops only the SceneEvents script. A behaviour added through scene() still runs, which is how
  // a test puts its own scene script in.
  script_ = false;
  return *this;
}

std::unique_ptr<Game> Level::start(gamekit::Options options) {
  if (started_) throw std::logic_error("level kit: a level starts once");
  // Set before the build, so a start that throws also uses up the level.
  started_ = true;
  registerStandIns();
  if (script_) {
    const std::string name = "SceneEvents_" + std::to_string(id_);
    scene_.behavior("scripts." + name, values_, name);
  }
  return Game::build(scene_, options);
}

// ---- timelines and stand-ins ----

std::vector<double> xs(Game& game, Actor& actor, std::int32_t n) {
  // Samples after each step, so the position before the first step is not in the list: a block at
  // 100 that rises two pixels in the next step gives 98 first.
  return timeline(game, n, [&actor] { return actor.getX(); });
}

std::vector<double> ys(Game& game, Actor& actor, std::int32_t n) {
  return timeline(game, n, [&actor] { return actor.getY(); });
}

scripts::LevelKitMovement& movement(Game& game, Actor& hero) { return game.script<scripts::LevelKitMovement>(hero); }
scripts::LevelKitKey& key(Game& game, Actor& key) { return game.script<scripts::LevelKitKey>(key); }
scripts::LevelKitTrigger& trigger(Game& game, Actor& trigger) { return game.script<scripts::LevelKitTrigger>(trigger); }
scripts::LevelKitTwoPlayerMovement& twoPlayerMovement(Game& game, Actor& hero) {
  return game.script<scripts::LevelKitTwoPlayerMovement>(hero);
}
scripts::LevelKitSwitch& switchScript(Game& game, Actor& sw) { return game.script<scripts::LevelKitSwitch>(sw); }
scripts::LevelKitFallingBlock& fallingBlock(Game& game, Actor& block) {
  return game.script<scripts::LevelKitFallingBlock>(block);
}

// ---- the first trap ----

Outcome Killed(std::function<void(Game&)> check) { return Outcome{Outcome::Killed, 0, 0, std::move(check)}; }

Outcome MovedTo(std::int32_t x, std::int32_t y, std::function<void(Game&)> check) {
  return Outcome{Outcome::Moved, x, y, std::move(check)};
}

Outcome KnockedOut(std::function<void(Game&)> check) { return Outcome{Outcome::KnockedOut, 0, 0, std::move(check)}; }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FirstTrap; without it a failing row would print as raw bytes.
void PrintTo(const FirstTrap& row, std::ostream* os) { *os << "scene " << row.scene; }
void PrintTo(const DoorRun& row, std::ostream* os) { *os << "scene " << row.scene; }

// ---- the level scenes ----

std::vector<std::int32_t> levelScenes() {
  // Both ends of the range count: 14 and 249 are kept when the content has them, while 49 lies
  // inside it and is dropped as a flow scene.
  std::vector<std::int32_t> out;
  for (const std::int32_t id : gen::sceneIds(std::string(SKV_SOURCE_DIR) + "/content"))
    if (id >= 14 && id <= 249 && !kFlowScenes.count(id)) out.push_back(id);
  return out;
}

bool hasLevelScript(std::int32_t sceneID) {
  const Json* s = shippedScene(sceneID);
  // Scene 236's script is behaviour 10236, since 236 is the scene manager.
  const std::int32_t snippet = s ? s->value("eventSnippet", -1) : -1;
  // For scene 27 either 27 or 10027 counts. A missing scene or a scene without a snippet gives -1,
  // which matches no level id.
  return snippet == sceneID || snippet == 10000 + sceneID;
}

}  // namespace levelkit
