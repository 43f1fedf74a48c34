// What the level objects' scripts share beyond the script support: the one-player
// hero's type, the built-in groups they test and the scene manager's flags they read.
#pragma once

#include <cstdint>

#include "scripts/support/Ids.h"
#include "scripts/support/Recolour.h"
#include "scripts/support/Support.h"

namespace scripts {

using ScriptActor = zorbyne::behavior::ScriptActor;

// Whether the actor's type has that id; unlike isOfType, quiet when the content has no
// such type.
bool hasTypeId(const ActorRef& actor, ActorTypeId typeId);

// A Bool field of the scene behaviour "Scene_Manager", read by name: false when the
// scene has no such behaviour (after the framework's warning); a behaviour of a class
// without that field raises InvalidCast.
bool sceneManagerFlag(const char* field);

}  // namespace scripts
