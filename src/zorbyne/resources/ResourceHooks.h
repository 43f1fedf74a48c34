// What a resource asks of the game model: whether the atlas it belongs to is active.
// The game model fills it as it is made (models/GameModel.cpp); unset, no atlas is
// active, as before there is a model.
#pragma once

#include <cstdint>
#include <functional>

namespace zorbyne::models {

struct ResourceHooks {
  // Whether the game model knows an atlas of this id and it is active.
  static inline std::function<bool(std::int32_t)> atlasActive;
};

}  // namespace zorbyne::models
