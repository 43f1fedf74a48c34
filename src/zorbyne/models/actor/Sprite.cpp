/*
 * Passes graphics calls on to a sprite's animations, takes its size from the default one, and
 * reports reloads to the refreshActors hook if one is installed.
 */
#include "zorbyne/models/actor/Sprite.h"

namespace zorbyne::models::actor {

std::int32_t Sprite::get_width() const {
  auto it = animations.find(defaultAnimation);
  if (it == animations.end() || it->second->framesAcross == 0) return 0;
  // Cut to whole pixels: 100 wide over 3 columns gives 33.
  return static_cast<std::int32_t>(static_cast<double>(it->second->imgWidth) / it->second->framesAcross);
}

std::int32_t Sprite::get_height() const {
  auto it = animations.find(defaultAnimation);
  if (it == animations.end() || it->second->framesDown == 0) return 0;
  return static_cast<std::int32_t>(static_cast<double>(it->second->imgHeight) / it->second->framesDown);
}

void Sprite::loadGraphics() {
  for (auto& [id, a] : animations) a->loadGraphics();
}

void Sprite::unloadGraphics() {
  for (auto& [id, a] : animations) a->unloadGraphics();
}

void Sprite::reloadGraphics(std::int32_t id) {
  // The id -1 stands for all animations; an unknown id returns without calling the hook.
  if (id == -1) {
    unloadGraphics();
    loadGraphics();
  } else {
    auto it = animations.find(id);
    if (it == animations.end()) return;
    // Unloading comes first because loadGraphics ignores an animation that is already loaded.
    it->second->unloadGraphics();
    it->second->loadGraphics();
  }
  if (refreshActors) refreshActors(*this, id);
}

}  // namespace zorbyne::models::actor
