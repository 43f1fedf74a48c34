// What the block calls read of the running engine: the scene's live content and the
// game data's resources. Every helper answers null when there is none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zorbyne/engine/Engine.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/resources/Resource.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace zorbyne::behavior::content {

inline SceneContent* scene() { return Engine::engine ? Engine::engine->content.get() : nullptr; }

inline std::shared_ptr<models::Resource> resourceByID(std::int32_t id) {
  if (Data* data = Data::instance.get()) return data->resources ? data->resources->get(id) : nullptr;
  return models::ActorEngine::resource(id);
}

inline std::shared_ptr<models::Resource> resourceByName(const std::string& name) {
  Data* data = Data::instance.get();
  return data && data->resourceMap ? data->resourceMap->get(name) : nullptr;
}

template <class T>
std::shared_ptr<T> resourceOf(std::int32_t id) {
  return std::dynamic_pointer_cast<T>(resourceByID(id));
}

template <class T>
std::shared_ptr<T> resourceNamed(const std::string& name) {
  return std::dynamic_pointer_cast<T>(resourceByName(name));
}

}  // namespace zorbyne::behavior::content
