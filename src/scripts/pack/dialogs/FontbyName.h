// The pack's "Font by Name": the font resource that a text names, for behaviours whose
// font comes from an attribute or a text file.
#pragma once

#include <memory>

#include "scripts/pack/PackToolkit.h"

namespace zorbyne::models {
class Font;
}

namespace scripts {

class Design_671_671_FontbyName : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_671_671_FontbyName)

  // The font of that resource name, or null: a name no resource bears is logged by
  // the resource map; another kind of resource gives null without a message.
  static std::shared_ptr<zorbyne::models::Font> _customBlock_FontbyName(const Text& name);
  SKV_STATIC(_customBlock_FontbyName);
};

}  // namespace scripts
