// Turns the forms the actor-type and sprite readers fill into actor types and
// sprites. Start-up installs the builders in the readers; they sit with them, above
// the models they build.
#pragma once

#include <memory>

#include "zorbyne/io/ActorReaders.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Sprite.h"

namespace zorbyne::models::actor {

std::shared_ptr<ActorType> buildActorType(io::ActorTypeFields fields);
std::shared_ptr<Sprite> buildSprite(io::SpriteFields fields);
// Makes the readers build these classes.
void installActorBuilders();

}  // namespace zorbyne::models::actor
