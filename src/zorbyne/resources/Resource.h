// Base of every loadable resource: identity and the three graphics operations through
// which atlases decide when a resource holds its data.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace zorbyne::models {

class Resource : public runtime::Object {
  SKV_CLASS_EXTERN(Resource, runtime::Object, "com.zorbyne.models.Resource")

  std::int32_t ID = 0;
  SKV_FIELD(ID);
  std::int32_t atlasID = -1;
  SKV_FIELD(atlasID);
  std::string name;
  SKV_FIELD(name);
  std::string sID;
  SKV_FIELD(sID);

  Resource(std::int32_t ID, std::string name, std::int32_t atlasID);

  virtual void loadGraphics() {}
  virtual void unloadGraphics() {}
  // -1 is the whole resource; the base ignores the id.
  virtual void reloadGraphics(std::int32_t subID);
  // Asked of the game model through ResourceHooks; false while there is none.
  bool isAtlasActive() const;
  std::string toString() const override { return sID; }
};

}  // namespace zorbyne::models
