#include "scripts/heroes/PlatformRiding.h"

#include "runtime/Registry.h"
#include "scripts/heroes/HeroKit.h"
#include "scripts/heroes/HeroScripts.h"

namespace scripts {

// ---- riding ----

void Design_309_309_RidePlatforms::init() {
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

// Only contacts under the rider count, and only when the rider's own side of the
// contact is in the platform group.
void Design_309_309_RidePlatforms::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!event->thisFromBottom) return;
  Group* side = internalGetGroup(event->thisActor, event->thisShape, event.get());
  if (side && side == _PlatformActorGroup.get()) {
    _HitPlatform = true;
    _PlatformActor = Actor::getLastCollidedActor();
  }
}

void Design_309_309_RidePlatforms::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _OnPlatform = _HitPlatform;
  _HitPlatform = false;
  if (_OnPlatform && !isKeyDown(_RightKey) && !isKeyDown(_LeftKey) && !isKeyDown(_JumpKey) &&
      isPresent(_PlatformActor)) {
    self().setXVelocity(_PlatformActor->getXVelocity());
    self().setYVelocity(_PlatformActor->getYVelocity());
  }
}

// ---- jump-through tiles ----

void Design_257_257_zTileJumpthroughManager::init() {
  for (Actor& h : liveActorsOfType(HERO)) _Hero = h;
  addListener(self().whenUpdated, handler("_event_Updating"));
}

void Design_257_257_zTileJumpthroughManager::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (!_Hero) {
    if (reportedNoHero_) return;
    // The reads below raise for the missing hero: logged once, then the tile rests.
    reportedNoHero_ = true;
  }
  Actor& tile = self();
  if (tile.getY() >= _Hero->getY() + getTileHeight() && tile.getAnimation() == "0") tile.setAnimation("1");
  if (_Hero->getY() + getTileHeight() > tile.getY() && tile.getAnimation() == "1") tile.setAnimation("0");
}

void registerPlatformRiding(runtime::Registry& registry) {
  registry.addAll<Design_309_309_RidePlatforms, Design_257_257_zTileJumpthroughManager>();
}

}  // namespace scripts
