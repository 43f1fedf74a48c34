/*
 * Opens the game's record files and turns their records into resources and behaviors on demand.
 * find() creates the shared Data, and loadAll scans the resource and behavior lists into lookups
 * by id and name without building the models. The lazy maps are given loaders that go from an id
 * or name through those lookups to a record, and from there to a reader that makes the model
 * object. Once loading has succeeded, installModelHooks points the model classes' static hooks at
 * this instance, so they can ask for resources without holding a Data.
 */
#include "zorbyne/loader/Data.h"

#include <algorithm>
#include <set>

#include "platform/assets/Assets.h"
#include "vrk/io/VrkList.h"
#include "vrk/io/VrkReader.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/io/ActorBuilders.h"
#include "zorbyne/io/ActorReaders.h"
#include "zorbyne/io/BehaviorReader.h"
#include "zorbyne/io/Readers.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/resources/Resource.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

namespace rv = io::vrk;
using models::Resource;

namespace {
const char* const kNoStack = " (Run in Debug mode to see the call stack.)";
const char* const kGameRecords = "assets/data/game.vrk";

std::shared_ptr<::vrk::io::VrkReader> readerOver(const std::string& path, bool eagerStrings,
                                                 std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
  auto r = std::make_shared<::vrk::io::VrkReader>(rv::Typedefs::get(), false, eagerStrings);
  r->setSourceName(path);
  r->readData(std::move(bytes));
  return r;
}

std::shared_ptr<::vrk::io::VrkReader> openReader(const std::string& path, bool eagerStrings) {
  std::string unread;
  auto bytes = platform::Assets::getBytes(path, &unread);
  if (!bytes) {
    // One that is there and cannot be read is not missing: what keeps it from being read is said.
    if (platform::Assets::exists(path)) throw std::runtime_error("Record file " + path + " " + unread);
    throw std::runtime_error("Missing record file: " + path);
  }
  return readerOver(path, eagerStrings, std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
}
}  // namespace

// Throws where find() returns null, which is when the bytes of game.vrk can't be had; errors from
// the loading itself pass through both.
Data* Data::get() {
  if (Data* d = find()) return d;
  throw std::runtime_error(MISSING_GAME);
}

Data* Data::find() {
  if (instance) return instance.get();
  // game.vrk is read here once; the game model and later restores read the kept image.
  auto bytes = platform::Assets::getBytes(kGameRecords);
  if (!bytes) return nullptr;
  auto d = std::make_shared<Data>(std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)));
  // Published before loadAll so that code which asks for Data during the load gets this object
  // rather than starting a second load. If the load throws, the instance is cleared again and the
  // next call starts afresh.
  instance = d;
  try {
    d->loadAll();
  } catch (...) {
    instance.reset();
    throw;
  }
  installModelHooks();
  return d.get();
}

// Drops the instance together with the hooks that look it up; the next successful find() loads the
// files again and installs new hooks.
void Data::resetStatics() {
  instance.reset();
  models::ActorEngine::resources = nullptr;
  models::ActorEngine::resourcesByName = nullptr;
  models::ActorEngine::actorTypes = nullptr;
  models::scene::ActorInstance::actorTypeGroup = nullptr;
}

Data::Data(std::shared_ptr<const std::vector<std::uint8_t>> gameImage) : gameImage_(std::move(gameImage)) {
  if (!gameImage_) throw std::runtime_error(MISSING_GAME);
}

Data::~Data() = default;

void Data::loadAll() {
  gameVrk = readGameVrk();
  sceneListVrk = openReader("assets/data/scenes.vrk", true);
  resourceListVrk = openReader("assets/data/resources.vrk", false);
  behaviorListVrk = openReader("assets/data/behaviors.vrk", false);
  // The game model consumes these two and lets them go.
  models::ActorEngine::gameVrk = gameVrk;
  models::ActorEngine::sceneListVrk = sceneListVrk;
  // These resets must follow the handover above, or ActorEngine would be given empty pointers.
  gameVrk.reset();
  sceneListVrk.reset();

  // The loaders of all three maps capture a plain this, so a map that is shared out must not load
  // anything after this Data is gone.
  behaviors = std::make_shared<LazyMap<std::int32_t, std::shared_ptr<behavior::Behavior>>>(
      [this](const std::int32_t& id) { return loadBehaviorFromVrk(id); });
  resources = std::make_shared<LazyMap<std::int32_t, std::shared_ptr<Resource>>>(
      [this](const std::int32_t& id) { return loadResourceFromVrk(id); });
  resourceMap = std::make_shared<LazyMap<std::string, std::shared_ptr<Resource>>>(
      [this](const std::string& name) { return loadResourceFromVrkByName(name); });
  loadReaders();
  scanBehaviorVrk();
  scanResourceVrk();
}

void Data::loadReaders() { readers = io::standardReaders(); }

void Data::scanBehaviorVrk() {
  behaviorLookup.clear();
  ::vrk::io::VrkValue root = behaviorListVrk->getRoot();
  auto* list = root.as<::vrk::io::VrkList>();
  if (!list) return;
  const int n = list->length();
  for (int i = 0; i < n; ++i) {
    auto* def = list->next<rv::VrkSnippetDef>();
    // Just an address is stored per behavior. The view left here by the last element is the one
    // loadBehaviorFromVrk later moves to a stored address, so an empty list leaves no new view to
    // read with. If an id occurs twice, the later record wins.
    behaviorReader = def;
    behaviorLookup[def->getId()] = def->getAddress();
  }
  // The list's element view outlives the scan: the reader keeps the root alive.
  behaviorRoot_ = root;
}

void Data::scanResourceVrk() {
  resourceLookup.clear();
  resourceNameLookup.clear();
  ::vrk::io::VrkValue root = resourceListVrk->getRoot();
  auto* list = root.as<::vrk::io::VrkDynamicList>();
  if (!list) return;
  const int n = list->length();
  for (int i = 0; i < n; ++i) {
    ::vrk::io::VrkValue v = list->readObject();
    auto* r = v.as<rv::VrkResource>();
    if (!r) continue;
    const std::int32_t id = r->getId();
    const bool sprite = v.as<rv::VrkSprite>() != nullptr;
    // The prefix keeps a sprite apart from another resource of the same name: a sprite called Hero
    // is filed under "Sprite_Hero", an actor type called Hero under "Hero". Lookups by name must
    // use the prefixed form for sprites.
    resourceNameLookup[(sprite ? "Sprite_" : "") + r->getName()] = id;
    // Resource records are of different classes, so the whole value is kept for each id, not an
    // address for one common view.
    resourceLookup[id] = v;
  }
}

std::shared_ptr<Resource> Data::loadResourceFromVrk(std::int32_t id) {
  auto it = resourceLookup.find(id);
  if (it == resourceLookup.end()) {
    utils::Log::error("Error: resource with id " + std::to_string(id) + " doesn't exist." + kNoStack);
    return nullptr;
  }
  auto* view = it->second.asView().get();
  // The record's own type name picks the reader; the result is null when no reader accepts it.
  auto made = readResource(view->getVrkType()->getName(), view);
  if (made) {
    // Files the object in both maps, whichever one asked for it, so a lookup by id and one by name
    // give the same object. The name key must be formed as in scanResourceVrk, or the name map
    // would miss it.
    resources->set(made->ID, made);
    const bool sprite = dynamic_cast<models::actor::Sprite*>(made.get()) != nullptr;
    resourceMap->set((sprite ? "Sprite_" : "") + made->name, made);
  }
  return made;
}

std::shared_ptr<Resource> Data::loadResourceFromVrkByName(const std::string& name) {
  auto it = resourceNameLookup.find(name);
  if (it == resourceNameLookup.end()) {
    utils::Log::error("Error: Resource with name " + name + " doesn't exist." + kNoStack);
    return nullptr;
  }
  return loadResourceFromVrk(it->second);
}

std::shared_ptr<behavior::Behavior> Data::loadBehaviorFromVrk(std::int32_t id) {
  auto it = behaviorLookup.find(id);
  if (it == behaviorLookup.end() || !behaviorReader) return nullptr;
  // One view serves all behaviors, so its position holds just until the next call moves it.
  behaviorReader->setAddress(it->second);
  return io::BehaviorReader::readBehavior(*behaviorReader);
}

std::shared_ptr<Resource> Data::readResource(const std::string& typeName, ::vrk::core::VrkObject* record) {
  // The first reader that accepts the name wins, so the order of the list decides between readers
  // that overlap.
  for (const auto& r : readers)
    if (r->accepts(typeName)) return r->read(record);
  return nullptr;
}

// Works out image paths from the record views alone, so that decoding can start before the
// resources themselves are built.
void Data::decodeImagesAhead(const std::vector<std::int32_t>& resourceIDs) {
  std::vector<std::string> images, waitingToShow;
  std::set<std::int32_t> seen;
  // Returns the record for an id the first time it is asked about, and null for a repeat, a
  // resource already built or an unknown id. It searches the cache directly because a get() could
  // run the loader and build the resource.
  auto unbuilt = [&](std::int32_t id) -> ::vrk::io::VrkValue* {
    if (!seen.insert(id).second) return nullptr;
    if (auto built = resources->cache.find(id); built != resources->cache.end() && built->second) return nullptr;
    auto it = resourceLookup.find(id);
    return it == resourceLookup.end() ? nullptr : &it->second;
  };
  auto addSprite = [&](std::int32_t id) {
    auto* v = unbuilt(id);
    auto* sprite = v ? v->as<rv::VrkSprite>() : nullptr;
    if (!sprite) return;
    auto& list = sprite->getAnimations();
    for (int i = 0, n = list.length(); i < n; ++i) {
      auto* anim = list.next<rv::VrkAnimation>();
      // Sheets that can wait until they are shown go into a list of their own, which decodeAhead
      // receives separately.
      const bool waits = models::actor::Animation::sheetWaitsToShow(
          anim->getId(), anim->getNumFrames(), sprite->getDefaultAnimation(), sprite->getReadableImages());
      (waits ? waitingToShow : images).push_back(models::actor::Animation::sheetPath(id, anim->getId()));
    }
  };
  for (std::int32_t id : resourceIDs) {
    // An actor type's own record is read again when it is built: only its sprite counts here.
    auto it = resourceLookup.find(id);
    if (it == resourceLookup.end()) continue;
    if (auto* type = it->second.as<rv::VrkActorType>()) {
      addSprite(type->getSprite());
    } else if (auto* v = unbuilt(id)) {
      if (auto* bg = v->as<rv::VrkBackground>()) {
        // A background with no frames still has one image, so the loop below runs at least once:
        // zero frames ask for index 0, three durations for 0, 1 and 2.
        const int frames = bg->getNumFrames() > 0 ? bg->getDurations().length() : 0;
        for (int i = 0; i < std::max(frames, 1); ++i)
          images.push_back(models::background::ImageBackground::framePath(id, static_cast<std::size_t>(i)));
      } else {
        addSprite(id);
      }
    }
  }
  platform::Assets::decodeAhead(images, waitingToShow);
}

void Data::loadAllResourcesOfType(const std::string& typeName) {
  for (auto& [id, v] : resourceLookup) {
    // A built resource stays the one object everything holds.
    auto built = resources->cache.find(id);
    if (built != resources->cache.end() && built->second) continue;
    auto* view = v.asView().get();
    // The name must match exactly, so a record of a derived type is not picked up.
    // loadResourceFromVrk does not itself change resourceLookup, which keeps this loop's iterator
    // valid.
    if (view && view->getVrkType()->getName() == typeName) loadResourceFromVrk(id);
  }
}

std::vector<std::shared_ptr<models::actor::ActorType>> Data::getAllActorTypes() {
  // The flag is set after the load, so the pass over the records is done once, but a load that
  // throws is tried again on the next call. The result is then gathered from the cache, where null
  // entries and other resource types fail the cast and drop out.
  if (!actorTypesLoaded) {
    loadAllResourcesOfType("VrkActorType");
    actorTypesLoaded = true;
  }
  std::vector<std::shared_ptr<models::actor::ActorType>> out;
  for (auto& [id, r] : resources->cache)
    if (auto t = std::dynamic_pointer_cast<models::actor::ActorType>(r)) out.push_back(t);
  return out;
}

void Data::loadAtlas(std::int32_t id) {
  utils::Log::debug("Load Atlas: " + std::to_string(id));
  auto* model = models::GameModel::instance.get();
  if (!model) return;
  auto it = model->atlases.find(id);
  if (it == model->atlases.end() || it->second->active) return;
  // The flag makes a repeated load do nothing, and unloadAtlas acts only while it is set, so the
  // two calls take effect in turn. An unknown id is ignored.
  it->second->active = true;
  for (std::int32_t m : it->second->members)
    if (auto r = resources->get(m)) r->loadGraphics();
}

void Data::unloadAtlas(std::int32_t id) {
  utils::Log::debug("Unload Atlas: " + std::to_string(id));
  auto* model = models::GameModel::instance.get();
  if (!model) return;
  auto it = model->atlases.find(id);
  if (it == model->atlases.end() || !it->second->active) return;
  it->second->active = false;
  for (std::int32_t m : it->second->members)
    if (auto r = resources->get(m)) r->unloadGraphics();
}

void Data::reloadScaledResources() {
  for (auto& [id, r] : resources->cache) {
    // Sounds and actor types are passed over, and so are resources whose atlas is not active.
    if (!r || dynamic_cast<models::Sound*>(r.get()) || dynamic_cast<models::actor::ActorType*>(r.get())) continue;
    if (r->isAtlasActive()) r->reloadGraphics(-1);
  }
}

// Gives a new reader on each call over the same kept bytes, so one caller's reading does not use
// up the image for the next.
std::shared_ptr<::vrk::io::VrkReader> Data::readGameVrk() { return readerOver(kGameRecords, true, gameImage_); }

void Data::installModelHooks() {
  // The hooks capture nothing and look up the instance on each call, so one that was copied before
  // resetStatics gives null or an empty list afterwards instead of reaching a destroyed Data.
  models::ActorEngine::resources = [](std::int32_t id) -> std::shared_ptr<Resource> {
    return instance && instance->resources ? instance->resources->get(id) : nullptr;
  };
  models::ActorEngine::resourcesByName = [](const std::string& name) -> std::shared_ptr<Resource> {
    return instance && instance->resourceMap ? instance->resourceMap->get(name) : nullptr;
  };
  models::ActorEngine::actorTypes = [] {
    return instance ? instance->getAllActorTypes() : std::vector<std::shared_ptr<models::actor::ActorType>>{};
  };
  models::actor::installActorBuilders();
  // A placement always takes its type's group.
  models::scene::ActorInstance::actorTypeGroup = [](const Resource& r) -> std::optional<std::int32_t> {
    if (auto* t = dynamic_cast<const models::actor::ActorType*>(&r)) return t->groupID;
    return std::nullopt;
  };
}

}  // namespace zorbyne
