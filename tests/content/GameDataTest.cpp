// The game-wide record files of the shipped content, read back through the
// record reader and the record views.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "ContentFiles.h"
#include "app/ApplicationMain.h"
#include "runtime/Registry.h"
#include "scripts/Scripts.h"

using namespace zorbyne::io::vrk;
using contenttest::RecordFile;
using contenttest::Resources;
using ::vrk::io::VrkList;

namespace {

struct Header {
  int id;
  const char* name;
};
// The start-up scene, the hubs, the worlds of the levels 14 to 36 and the menu and flow scenes.
const Header kScenes[] = {
    {61, "Start"},           {49, "Z_Title"},         {14, "Pits_1"},    {15, "Pits_2"},     {16, "Pits_3"},
    {27, "Pits_4"},          {23, "Pits_5"},          {19, "Spikes_1"},  {31, "Spikes_2"},   {20, "Spikes_3"},
    {25, "Spikes_4"},        {28, "Spikes_5"},        {26, "Push_1"},    {29, "Push_2"},     {34, "Push_3"},
    {22, "Coins_1"},         {24, "Coins_2"},         {30, "Coins_3"},   {35, "Coins_4"},    {21, "Controls_1"},
    {32, "Platforms_1"},     {33, "Platforms_2"},     {36, "Warps_1"},   {102, "Z_Options"}, {248, "Z_Language"},
    {103, "Z_Intro"},        {125, "Z_Title_Small"},  {205, "Z_Extras"}, {101, "Boss_Exit"}, {114, "2P_Winner"},
    {174, "Z_Title_Part_2"}, {241, "Z_Title_Part_3"}, {54, "Z_Reload"},  {104, "Z_Gravity"}};
// Scenes of the behaviour pack's demos, outside the game: no scene script of their own.
const Header kPackScenes[] = {
    {900, "Pack_Demo"}, {901, "Pack_Town"}, {902, "Pack_Shop"}, {903, "Pack_Effects"}, {904, "Pack_Dialogs"}};

// The behaviour sources, as the content build finds them: content/behaviors*.json and
// content/behaviors/*.json.
std::vector<std::filesystem::path> behaviourSources() {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(SKV_SOURCE_DIR) / "content";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(content))
    if (e.path().extension() == ".json" && e.path().filename().string().rfind("behaviors", 0) == 0)
      files.push_back(e.path());
  for (const auto& e : fs::directory_iterator(content / "behaviors"))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Whether a field of this kind takes a value of the content's attribute type.
bool takes(runtime::FieldKind kind, const std::string& type) {
  switch (kind) {
    case runtime::FieldKind::Bool: return type == "boolean";
    case runtime::FieldKind::Float: return type == "number";
    case runtime::FieldKind::Text: return type == "text" || type == "control";
    default: return type != "boolean" && type != "number";
  }
}

std::map<int, std::string> sceneHeaders() {
  RecordFile f("assets/data/scenes.vrk");
  std::map<int, std::string> out;
  auto* list = f.as<VrkList>();
  EXPECT_NE(list, nullptr);
  if (!list) return out;
  for (int i = 0, n = list->length(); i < n; ++i) {
    auto* h = list->next<VrkSceneHeader>();
    EXPECT_TRUE(out.emplace(h->getId(), h->getName()).second) << "scene " << h->getId() << " twice";
  }
  return out;
}

}  // namespace

TEST(ContentGame, ScenesListTheStartHubAndFirstWorld) {
  auto headers = sceneHeaders();
  // Levels are added scene by scene: these must be there, each once.
  EXPECT_GE(headers.size(), std::size(kScenes) + std::size(kPackScenes));
  std::vector<Header> all(std::begin(kScenes), std::end(kScenes));
  all.insert(all.end(), std::begin(kPackScenes), std::end(kPackScenes));
  for (const Header& h : all) {
    ASSERT_TRUE(headers.count(h.id)) << "scene " << h.id;
    EXPECT_EQ(headers[h.id], h.name);
  }
}

TEST(ContentGame, GroupsPairsShapesAndAttributes) {
  RecordFile f("assets/data/game.vrk");
  auto* game = f.as<VrkGame>();
  ASSERT_NE(game, nullptr);

  std::map<int, std::string> groups;
  auto& gl = game->getGroups();
  for (int i = 0, n = gl.length(); i < n; ++i) {
    auto* g = gl.next<VrkCollisionGroup>();
    groups[g->getId()] = g->getName();
  }
  EXPECT_EQ(groups, (std::map<int, std::string>{{4, "Doors"},
                                                {5, "Triggers"},
                                                {6, "Keys"},
                                                {7, "HUD"},
                                                {8, "Enemies"},
                                                {9, "Menu Buttons"},
                                                {10, "Menu Cursors"},
                                                {11, "Buttons"},
                                                {12, "Bullets"}}));

  std::set<std::pair<int, int>> pairs;
  auto& pl = game->getCgroups();
  for (int i = 0, n = pl.length(); i < n; ++i) {
    auto* p = pl.next<VrkCollisionPair>();
    pairs.insert({std::min(p->getGroup1(), p->getGroup2()), std::max(p->getGroup1(), p->getGroup2())});
  }
  // Players touch terrain, other actors, doors, triggers, keys and enemies;
  // debris and plain actors land on terrain.
  // The homing bullets' group touches the players alone, so they fly through walls.
  for (auto want : {std::pair{0, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 8}, {0, 12}, {1, 2}, {1, 3}})
    EXPECT_TRUE(pairs.count(want)) << want.first << "-" << want.second;
  EXPECT_FALSE(pairs.count({0, 2})) << "debris must not block the hero";
  // The pause menu's selector touches the menu buttons; HUD and menu actors touch
  // nothing else, so they never block or trigger the hero.
  EXPECT_TRUE(pairs.count({9, 10}));
  for (const auto& [a, b] : pairs) {
    if (std::pair{a, b} == std::pair{9, 10}) continue;
    for (int g : {7, 9, 10}) EXPECT_TRUE(a != g && b != g) << a << "-" << b;
  }

  // Tile shape 0 covers a whole 32-pixel tile once multiplied by 3.1.
  auto& sl = game->getShapes();
  ASSERT_EQ(sl.length(), 1);
  auto* shape = sl.next<VrkCollisionShape>();
  EXPECT_EQ(shape->getId(), 0);
  auto& pts = shape->getPoints();
  ASSERT_EQ(pts.length(), 4);
  double maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    auto* p = pts.next<VrkPoint>();
    maxX = std::max(maxX, p->getX());
    maxY = std::max(maxY, p->getY());
  }
  EXPECT_NEAR(maxX * 3.1, 3.2, 1e-5);
  EXPECT_NEAR(maxY * 3.1, 3.2, 1e-5);

  std::map<std::string, ::vrk::io::VrkValue> attrs;
  auto& al = game->getGameAttributes();
  for (int i = 0, n = al.length(); i < n; ++i) {
    auto* e = al.next<VrkMapElement>();
    attrs[e->getKey()] = e->getValue();
  }
  ASSERT_TRUE(attrs.count("Costume_Equipped"));
  EXPECT_EQ(attrs["Costume_Equipped"].asString(), "A");
  ASSERT_TRUE(attrs.count("World_Pits"));
  EXPECT_TRUE(attrs["World_Pits"].asBool());
}

TEST(ContentGame, OneAtlasForAllScenesHoldsEveryResource) {
  Resources res;
  RecordFile f("assets/data/game.vrk");
  auto& atlases = f.as<VrkGame>()->getAtlases();
  ASSERT_EQ(atlases.length(), 1);
  auto* atlas = atlases.next<VrkAtlas>();
  EXPECT_EQ(atlas->getId(), 0);
  EXPECT_TRUE(atlas->getAllScenes());
  std::set<int> members;
  auto& ml = atlas->getMembers();
  for (int i = 0, n = ml.length(); i < n; ++i) members.insert(ml.readInt());
  std::set<int> ids(res.order.begin(), res.order.end());
  EXPECT_EQ(res.order.size(), ids.size()) << "resource ids are unique";
  EXPECT_EQ(members, ids);
  for (int id : res.order) EXPECT_EQ(res.byId[id].as<VrkResource>()->getAtlasID(), 0) << id;
}

TEST(ContentGame, ResourceNamesFindOneResourceEach) {
  // Resources are also found by name, sprites under "Sprite_" + their name.
  Resources res;
  std::map<std::string, int> byName;
  for (int id : res.order) {
    auto& v = res.byId[id];
    std::string name = v.as<VrkResource>()->getName();
    if (v.as<VrkSprite>()) name = "Sprite_" + name;
    EXPECT_FALSE(name.empty()) << id;
    auto [it, fresh] = byName.emplace(name, id);
    EXPECT_TRUE(fresh) << "\"" << name << "\" names " << it->second << " and " << id;
  }
}

TEST(ContentResources, TheHeroHasFullPhysicsAndItsFiveAnimations) {
  Resources res;
  auto* hero = res.get<VrkActorType>(590);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->getGroupID(), 0);
  EXPECT_EQ(hero->getPhysicsMode(), 0);
  EXPECT_EQ(hero->getBodyType(), 2);
  EXPECT_TRUE(hero->getFixedRotation());
  EXPECT_FALSE(hero->getIgnoreGravity());
  EXPECT_GT(hero->getMass(), 0.0);

  auto* sprite = res.get<VrkSprite>(hero->getSprite());
  ASSERT_NE(sprite, nullptr);
  std::map<std::string, int> anims;
  auto& al = sprite->getAnimations();
  for (int i = 0, n = al.length(); i < n; ++i) {
    auto* a = al.next<VrkAnimation>();
    anims[a->getName()] = a->getId();
    // Every animation carries the body shape, so switching keeps the fixtures.
    auto& shapes = a->getShapes();
    ASSERT_EQ(shapes.length(), 1) << a->getName();
    auto* s = shapes.next<VrkAnimShape>();
    EXPECT_FALSE(s->getSensor());
    EXPECT_EQ(s->getGroupID(), -1000);
    auto poly = s->getShape();
    ASSERT_NE(poly.as<VrkPolygon>(), nullptr);
    EXPECT_EQ(poly.as<VrkPolygon>()->getPoints().length(), 4);
  }
  for (const char* name : {"A_Idle", "A_Run_Left", "A_Run_Right", "A_Jump_Left", "A_Jump_Right"})
    EXPECT_TRUE(anims.count(name)) << name;
  EXPECT_EQ(sprite->getDefaultAnimation(), anims["A_Idle"]);

  // The movement behaviour with the player-1 controls and the costume prefix.
  auto& snippets = hero->getSnippets();
  ASSERT_EQ(snippets.length(), 1);
  auto* sn = snippets.next<VrkSnippet>();
  EXPECT_EQ(sn->getId(), 277);
  EXPECT_TRUE(sn->getEnabled());
  std::map<int, std::string> texts;
  auto& props = sn->getProperties();
  for (int i = 0, n = props.length(); i < n; ++i) {
    auto* p = props.next<VrkAttribute>();
    auto v = p->getValue();
    if (v.getKind() == ::vrk::io::VrkValue::Kind::String) texts[p->getId()] = v.asString();
  }
  RecordFile beh("assets/data/behaviors.vrk");
  auto* defs = beh.as<VrkList>();
  std::map<std::string, int> attrIds;
  for (int i = 0, n = defs->length(); i < n; ++i) {
    auto* d = defs->next<VrkSnippetDef>();
    if (d->getId() != 277) continue;
    EXPECT_EQ(d->getName(), "Jump and Run Movement modified");
    EXPECT_EQ(d->getClassname(), "Design_277_277_JumpandRunMovementmodified");
    auto& ad = d->getAttributes();
    for (int k = 0, m = ad.length(); k < m; ++k) {
      auto* a = ad.next<VrkAttributeDef>();
      attrIds[a->getFullname()] = a->getId();
      if (a->getFullname() == "Max_Jump_Speed") {
        EXPECT_EQ(a->getName(), "_MaxJumpSpeed");
      }
      if (a->getFullname() == "Left Control") {
        EXPECT_EQ(a->getName(), "_LeftControl");
      }
    }
  }
  EXPECT_EQ(texts[attrIds["Left Control"]], "P1left");
  EXPECT_EQ(texts[attrIds["Right Control"]], "P1right");
  EXPECT_EQ(texts[attrIds["Jump Control"]], "P1jump");
  EXPECT_EQ(texts[attrIds["Costume_ID"]], "A");
}

TEST(ContentResources, ActorTypesTheLevelScriptsLookUp) {
  Resources res;
  struct Want {
    int id, group, physicsMode;
  };
  // Hero and its debris, exit door, fake floors and walls, triggers, key,
  // sparkle, saw, warp debris, entrance puff and the press-any-key prompt (the puff
  // and the prompt in simple physics, since an actor of minimal physics runs no
  // scripts).
  const Want want[] = {{590, 0, 0}, {592, 2, 0}, {598, 3, 0}, {600, 1, 0}, {645, 1, 0}, {877, 1, 0},
                       {602, 5, 0}, {604, 5, 0}, {881, 5, 0}, {883, 5, 0}, {875, 6, 0}, {885, 2, 0},
                       {684, 8, 0}, {716, 2, 0}, {714, 2, 1}, {781, 2, 1}};
  for (const Want& w : want) {
    auto* t = res.get<VrkActorType>(w.id);
    ASSERT_NE(t, nullptr) << w.id;
    EXPECT_EQ(t->getGroupID(), w.group) << w.id;
    EXPECT_EQ(t->getPhysicsMode(), w.physicsMode) << w.id;
    auto* sprite = res.get<VrkSprite>(t->getSprite());
    ASSERT_NE(sprite, nullptr) << "sprite of " << w.id;
    EXPECT_GT(sprite->getAnimations().length(), 0) << w.id;
  }
  // Fake floors move by velocity and stay solid: kinematic, not sensors.
  for (int id : {600, 645, 877}) EXPECT_EQ(res.get<VrkActorType>(id)->getBodyType(), 1) << id;
  // Triggers, the door and the key are touched through, never stood on.
  for (int id : {598, 602, 604, 881, 883, 875}) {
    auto* sprite = res.get<VrkSprite>(res.get<VrkActorType>(id)->getSprite());
    auto& anims = sprite->getAnimations();
    auto& shapes = anims.next<VrkAnimation>()->getShapes();
    ASSERT_EQ(shapes.length(), 1) << id;
    EXPECT_TRUE(shapes.next<VrkAnimShape>()->getSensor()) << id;
  }
  // The door's animations as the scene flow and the hero name them.
  std::set<std::string> door;
  auto& dl = res.get<VrkSprite>(res.get<VrkActorType>(598)->getSprite())->getAnimations();
  for (int i = 0, n = dl.length(); i < n; ++i) door.insert(dl.next<VrkAnimation>()->getName());
  EXPECT_EQ(door, (std::set<std::string>{"Default", "Level_Complete", "Hero_Dummy"}));
}

TEST(ContentResources, FontsSoundsTilesetAndBackground) {
  Resources res;
  for (int id : {1116, 545, 1117, 1118}) EXPECT_NE(res.get<VrkFont>(id), nullptr) << id;
  for (int id : {566, 568, 720, 721, 727, 731, 732, 734, 735, 736}) {
    auto* s = res.get<VrkMusic>(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_FALSE(s->getStream()) << id;
  }
  for (int id : {1075, 1077}) {
    auto* s = res.get<VrkMusic>(id);
    ASSERT_NE(s, nullptr) << id;
    EXPECT_TRUE(s->getStream()) << id;
    EXPECT_TRUE(s->getLoop()) << id;
  }
  auto* ts = res.get<VrkTileset>(1200);
  ASSERT_NE(ts, nullptr);
  EXPECT_EQ(ts->getTileWidth(), 16);
  EXPECT_EQ(ts->getTileHeight(), 16);
  std::map<int, int> collision;
  auto& tl = ts->getTiles();
  for (int i = 0, n = tl.length(); i < n; ++i) {
    auto* t = tl.next<VrkTile>();
    collision[t->getId()] = t->getCollision();
    EXPECT_EQ(t->getFrames(), t->getId());
    EXPECT_EQ(t->getAutotile(), -1);
  }
  // 6 and 7 are the two slopes, solid below their diagonal.
  EXPECT_EQ(collision, (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, -1}, {5, -1}, {6, 0}, {7, 0}}));
  auto* bg = res.get<VrkBackground>(1210);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getNumFrames(), 1);
  EXPECT_EQ(bg->getXVelocity(), 0.0);
  EXPECT_EQ(bg->getYVelocity(), 0.0);
}

// Every behaviour the content defines names a class the program has: the engine would
// otherwise skip it with "Could not init Behavior" and the game would run without it.
TEST(ContentBehaviors, EveryClassTheContentNamesExists) {
  ApplicationMain::registerClasses();
  RecordFile f("assets/data/behaviors.vrk");
  auto* defs = f.as<VrkList>();
  ASSERT_NE(defs, nullptr);
  for (int i = 0, n = defs->length(); i < n; ++i) {
    auto* d = defs->next<VrkSnippetDef>();
    const std::string cls = d->getPackageName() + "." + d->getClassname();
    EXPECT_NE(runtime::Registry::global().find(cls), nullptr) << cls << " (behaviour " << d->getId() << ")";
  }
}

// Each behaviour file names registered classes only, and each attribute it gives a
// behaviour (or an actor type's own script) is one the class declares: found by its
// display name as the engine finds it, of a kind the class's field takes. The engine
// would otherwise log "Could not init attribute" and leave the field at its default.
TEST(ContentBehaviors, EachAttributeIsOneItsClassDeclares) {
  runtime::Registry registry;
  scripts::registerScripts(registry);
  std::size_t checked = 0;
  for (const auto& file : behaviourSources()) {
    std::ifstream in(file);
    const auto doc = nlohmann::json::parse(in);
    const std::string where = file.filename().string();
    const auto check = [&](const std::string& cls, const nlohmann::json& attributes) {
      const runtime::ClassInfo* info = registry.find("scripts." + cls);
      ++checked;
      if (!info) return ADD_FAILURE() << where << ": " << cls << " is not registered";
      for (const auto& a : attributes) {
        const std::string name = a.at(1), type = a.at(2);
        const runtime::FieldInfo* f = info->findAttribute(name);
        if (!f) ADD_FAILURE() << where << ": " << cls << " declares no attribute \"" << name << "\"";
        else EXPECT_TRUE(takes(f->kind, type)) << where << ": " << cls << " \"" << name << "\" is no " << type;
      }
    };
    if (doc.contains("behaviors"))
      for (const auto& b : doc.at("behaviors")) check(b.at("class"), b.at("attributes"));
    if (doc.contains("actorEventAttributes"))
      for (const auto& [type, attributes] : doc.at("actorEventAttributes").items())
        check("ActorEvents_" + type, attributes);
  }
  EXPECT_GT(checked, 150u);
}

TEST(ContentBehaviors, EveryScriptTheContentNamesIsDefined) {
  Resources res;
  RecordFile f("assets/data/behaviors.vrk");
  auto* defs = f.as<VrkList>();
  ASSERT_NE(defs, nullptr);
  std::map<int, std::pair<std::string, std::string>> byId;  // id -> class, name
  for (int i = 0, n = defs->length(); i < n; ++i) {
    auto* d = defs->next<VrkSnippetDef>();
    EXPECT_EQ(d->getPackageName(), "scripts");
    EXPECT_TRUE(byId.emplace(d->getId(), std::pair{d->getClassname(), d->getName()}).second) << d->getId();
  }
  for (int id : res.order) {
    auto* t = res.get<VrkActorType>(id);
    if (!t || t->getEventSnippetID() < 0) continue;
    auto it = byId.find(t->getEventSnippetID());
    ASSERT_NE(it, byId.end()) << "actor type " << id;
    EXPECT_EQ(it->second.first, "ActorEvents_" + std::to_string(id));
    EXPECT_EQ(it->second.second, "ActorEvents_" + std::to_string(id));
  }
  for (const Header& h : kScenes) {
    RecordFile sf("assets/data/scene-" + std::to_string(h.id) + ".vrk");
    auto* scene = sf.as<VrkScene>();
    int e = scene->getEventSnippetID();
    ASSERT_TRUE(byId.count(e)) << "scene " << h.id;
    EXPECT_EQ(byId[e].first, "SceneEvents_" + std::to_string(h.id));

    std::set<int> attached;
    auto& sl = scene->getSnippets();
    for (int i = 0, n = sl.length(); i < n; ++i) {
      auto* s = sl.next<VrkSnippet>();
      EXPECT_TRUE(s->getEnabled());
      EXPECT_TRUE(byId.count(s->getId())) << "scene " << h.id << " behaviour " << s->getId();
      attached.insert(s->getId());
    }
    // Levels run under the one-player manager, and so do the ending scene 101 (its doors
    // complete it) and the gravity room 104; the versus winner scene under the
    // two-player one; the start-up, the hubs and the menu scenes under none.
    const bool level = (h.id < 100 && h.id != 61 && h.id != 49 && h.id != 54) || h.id == 101 || h.id == 104;
    const std::set<int> managers = level ? std::set<int>{236} : h.id == 114 ? std::set<int>{471} : std::set<int>{};
    EXPECT_EQ(attached, managers) << "scene " << h.id;
  }
  EXPECT_EQ(byId[236], (std::pair<std::string, std::string>{"Design_236_236_SceneManager", "Scene_Manager"}));
}
