#include "scripts/objects/BossFaceAndTimer.h"

#include "runtime/Registry.h"
#include "scripts/objects/ObjectScripts.h"

namespace scripts {

// On its exit scene the face fades in at the middle of the screen.
void ActorEvents_832::init() {
  if (getCurrentSceneName() != "Boss_Exit") return;
  Actor& face = self();
  face.setScreenX((getScreenWidth() - face.getWidth()) * 0.5);
  face.alpha = 0;
  face.fadeTo(1, 3, linear());
}

void ActorEvents_832::_customEvent_cry() {
  self().setAnimation("B");
  after(250, [this] { self().setAnimation("C"); });
}

// Eight bounces of 12 pixels, the first down, 100 ms apart; back on "A" with the last.
void ActorEvents_832::_customEvent_laugh() {
  self().setAnimation("B");
  for (int k = 1; k <= 8; ++k) {
    const double dy = k % 2 == 1 ? 12 : -12;
    after(100 * k, [this, dy, k] {
      self().setY(self().getY() + dy);
      if (k == 8) self().setAnimation("A");
    });
  }
}

void registerBossFaceAndTimer(runtime::Registry& registry) { registry.addAll<ActorEvents_832, ActorEvents_541>(); }

}  // namespace scripts
