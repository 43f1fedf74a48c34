// What the block calls read of the running game: the scene's live content through
// the script host, and the game data's resources through the models' hooks, which
// the data object installs. Every helper answers null when there is none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zorbyne/behavior/Script.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/resources/Resource.h"

namespace zorbyne::behavior::content {

// The scene's content as the models see it; null between scenes and without an engine.
inline models::ActorEngine* scene() { return Script::engine ? Script::engine->sceneContent() : nullptr; }

inline std::shared_ptr<models::Resource> resourceByID(std::int32_t id) { return models::ActorEngine::resource(id); }

inline std::shared_ptr<models::Resource> resourceByName(const std::string& name) {
  return models::ActorEngine::resourceNamed(name);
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
