// A named group of resources whose data loads and unloads together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace zorbyne::models {

class Atlas : public runtime::Object {
  SKV_CLASS(Atlas, runtime::Object, "com.zorbyne.models.Atlas")

  std::int32_t ID = 0;
  SKV_FIELD(ID);
  std::string name;
  SKV_FIELD(name);
  bool allScenes = false;
  SKV_FIELD(allScenes);
  bool active = false;
  SKV_FIELD(active);
  std::vector<std::int32_t> members;

  Atlas(std::int32_t ID, std::string name, bool allScenes, std::vector<std::int32_t> members)
      : ID(ID), name(std::move(name)), allScenes(allScenes), active(allScenes), members(std::move(members)) {}

  // Whether the game model knows an atlas of this id and it is active. Asks the model
  // only when it exists, so resources made before the model read as inactive.
  static bool isActive(std::int32_t atlasID);
};

}  // namespace zorbyne::models
