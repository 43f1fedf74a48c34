// The game's data object: reads the four record files once, indexes resources by id
// and name and behaviour definitions by id, and builds each resource model and
// behaviour template the first time something asks for it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "vrk/io/VrkValue.h"

namespace vrk::io {
class VrkReader;
}
namespace vrk::core {
class VrkObject;
}
namespace zorbyne::io {
class AbstractReader;
}
namespace zorbyne::io::vrk {
class VrkGame;
class VrkSnippetDef;
}  // namespace zorbyne::io::vrk
namespace zorbyne::behavior {
class Behavior;
}
namespace zorbyne::models {
class Resource;
namespace actor {
class ActorType;
}
}  // namespace zorbyne::models

namespace zorbyne {

// A map that builds a missing (or null) value with its builder on `get`.
template <class K, class V>
class LazyMap {
 public:
  using Builder = std::function<V(const K&)>;
  explicit LazyMap(Builder b) : builder(std::move(b)) {}
  V get(const K& key) {
    auto it = cache.find(key);
    if (it != cache.end() && it->second) return it->second;
    V v = builder(key);
    cache[key] = v;
    return v;
  }
  void set(const K& key, V value) { cache[key] = std::move(value); }
  bool exists(const K& key) const { return cache.count(key) != 0; }
  std::map<K, V> cache;
  Builder builder;
};

class Data : public runtime::Object {
  SKV_CLASS(Data, runtime::Object, "com.zorbyne.Data")

  static constexpr const char* MISSING_GAME = "Data - Could not load game. Check your logs for a possible cause.";

  std::vector<std::unique_ptr<io::AbstractReader>> readers;
  std::shared_ptr<::vrk::io::VrkReader> gameVrk;
  std::shared_ptr<::vrk::io::VrkReader> resourceListVrk;
  std::shared_ptr<::vrk::io::VrkReader> sceneListVrk;
  std::shared_ptr<::vrk::io::VrkReader> behaviorListVrk;
  std::shared_ptr<LazyMap<std::int32_t, std::shared_ptr<models::Resource>>> resources;
  std::shared_ptr<LazyMap<std::string, std::shared_ptr<models::Resource>>> resourceMap;
  std::shared_ptr<LazyMap<std::int32_t, std::shared_ptr<behavior::Behavior>>> behaviors;
  // Resource id -> the element of the resource list (its own record view).
  std::map<std::int32_t, ::vrk::io::VrkValue> resourceLookup;
  std::map<std::string, std::int32_t> resourceNameLookup;
  std::map<std::int32_t, std::int32_t> behaviorLookup;
  // One view re-pointed for every behaviour read.
  io::vrk::VrkSnippetDef* behaviorReader = nullptr;
  bool actorTypesLoaded = false;

  static inline std::shared_ptr<Data> instance;
  // Made on first use; throws MISSING_GAME when game.vrk is absent.
  static Data* get();
  // As get(), but null when game.vrk is absent.
  static Data* find();
  static void resetStatics();

  // Over game.vrk's image, kept for every later read of it.
  explicit Data(std::shared_ptr<const std::vector<std::uint8_t>> gameImage);
  ~Data() override;

  void loadAll();
  void loadReaders();
  void scanBehaviorVrk();
  void scanResourceVrk();
  std::shared_ptr<models::Resource> loadResourceFromVrk(std::int32_t id);
  std::shared_ptr<models::Resource> loadResourceFromVrkByName(const std::string& name);
  std::shared_ptr<behavior::Behavior> loadBehaviorFromVrk(std::int32_t id);
  std::shared_ptr<models::Resource> readResource(const std::string& typeName, ::vrk::core::VrkObject* record);
  void loadAllResourcesOfType(const std::string& typeName);
  // Starts decoding on the asset store's workers the images that building these
  // resources will read (an actor type's sprite's sheets, a sprite's, a background's
  // frames), read from their records; sprites and backgrounds already built are left out.
  void decodeImagesAhead(const std::vector<std::int32_t>& resourceIDs);
  std::vector<std::shared_ptr<models::actor::ActorType>> getAllActorTypes();
  void loadAtlas(std::int32_t id);
  void unloadAtlas(std::int32_t id);
  void reloadScaledResources();
  // A fresh game root over a new reader; keep the reader while the root is used.
  std::shared_ptr<::vrk::io::VrkReader> readGameVrk();

  // Connects the model's resource hook and the actor builders to this data object.
  static void installModelHooks();

 private:
  ::vrk::io::VrkValue behaviorRoot_;
  std::shared_ptr<const std::vector<std::uint8_t>> gameImage_;
};

}  // namespace zorbyne
