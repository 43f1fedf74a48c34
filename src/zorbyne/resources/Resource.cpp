/*
 * Derives a resource's text id, provides the default reload as unload followed by load, and asks
 * the hook whether its atlas is active.
 */
#include "zorbyne/resources/Resource.h"

#include "zorbyne/resources/ResourceHooks.h"

namespace zorbyne::models {

SKV_CLASS_DEFINE(Resource)

Resource::Resource(std::int32_t ID, std::string name, std::int32_t atlasID)
    : ID(ID), atlasID(atlasID), name(std::move(name)) {
  // ID 7 with the name Grass gives "7,Grass". The member is read because the parameter was moved
  // from.
  sID = std::to_string(ID) + "," + this->name;
}

void Resource::reloadGraphics(std::int32_t) {
  unloadGraphics();
  loadGraphics();
}

bool Resource::isAtlasActive() const { return ResourceHooks::atlasActive && ResourceHooks::atlasActive(atlasID); }

}  // namespace zorbyne::models
