/*
 * Runs the pick-up of coins and keys: a collision handler lets one player contact through, latches
 * `_PickedUp`, and leaves the removal to delayed work. A coin goes through the virtual `pickUp`,
 * which a kind overrides to add its effects. A key goes through a longer chain: shake and sparkles
 * at the touch, then `collect`, which marks the level and starts a save whose callback recycles
 * the actor. `set_` decides which counter, limit, flag and timing a key uses.
 */
#include "scripts/objects/Collectibles.h"

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/flow/FlowTables.h"
#include "scripts/objects/ObjectScripts.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Progress.h"

namespace scripts {

namespace {

constexpr ActorTypeId COIN_PUFF = 700;
constexpr ActorTypeId SPARKLE = 885;
constexpr SoundId KEY_SOUND = 889;

}  // namespace

// ---- coins ----

void Coin::init() {
  if (alwaysSimulated_) self().makeAlwaysSimulate(true);
  colourImageLater(*this, _ImageOfSelf, 10);
  addListener(self().whenCollided, handler("_event_PlayerGroup"));
}

void Coin::_customEvent_color_reset() { greyImageLater(*this, _ImageOfSelf, 10); }

void Coin::_event_PlayerGroup(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, PLAYERS)) return;
  if (_PickedUp) return;
  // Latched before the delay, so a second contact within the 10 ms can't schedule a second
  // pick-up.
  _PickedUp = true;
  after(10, [this] { pickUp(); });
}

void Coin::pickUp() { recycleActor(&self()); }

void ActorEvents_613::pickUp() {
  for (int k = 0; k < 3; ++k) create(COIN_PUFF, self().getXCenter(), self().getYCenter(), BACK);
  playOnChannel(565, CUE_CHANNEL);
  if (getCurrentSceneName() == "Coins_1") sendToScene("count_coins");
  recycleActor(&self());
}

// ---- keys ----

void Key::init() {
  if (set_ == 2) self().makeAlwaysSimulate(true);
  every(150, [this] { sparkle(); });
  addListener(self().whenCollided, handler("_event_HitsPlayer"));
}

void Key::sparkle() {
  if (!_KeyIsVisible) return;
  const double x = self().getX() + randomInt(3, 11);
  Actor& s = create(SPARKLE, x, self().getY() + 2, BACK);
  if (set_ == 2) s.setAnimation("B");
  s.setYVelocity(randomInt(-3, -2));
}

void Key::burstSparkle() {
  Actor& s = create(SPARKLE, self().getXCenter() - 2, self().getYCenter() - 2, BACK);
  if (set_ == 2) s.setAnimation("B");
  const std::int32_t direction = randomInt(0, 360);
  s.setVelocity(direction, randomInt(10, 20));
}

void Key::_event_HitsPlayer(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  if (!isInGroup(event->otherActor, PLAYERS)) return;
  if (_PickedUp) return;
  _PickedUp = true;
  startShakingScreen(0.003, 0.3);
  // One sparkle per task, at 0, 10, 20 and so on up to 290 ms.
  for (int i = 0; i < 30; ++i) after(i * 10, [this] { burstSparkle(); });
  // Set 2 counts and sounds at the touch; set 1 does both in `collect`, 500 ms later.
  if (set_ == 2) {
    countKey("Keys_2_Acquired", 10);
    showCounter("Key_Counter_2_Visible");
    playOnChannel(KEY_SOUND, 7);
  }
  after(set_ == 1 ? 500 : 100, [this] { collect(); });
}

void Key::collect() {
  if (set_ == 1) {
    playOnChannel(KEY_SOUND, 7);
    countKey("Keys_Acquired", 5);
    // Uses nothing of the key, so it holds even if the save has recycled the key by then.
    afterInScene(10, [] { grantFiveKeys(); });
    showCounter("Key_Counter_Visible");
  }
  markLevel();
  saveAndGo();
}

void Key::countKey(const char* attribute, double limit) {
  const runtime::Dynamic count = getGameAttribute(attribute);
  // With a limit of 5, a count of 4 becomes 5 and a count of 5 stays.
  if (!count.isNull() && runtime::toNumber(count) >= limit) return;
  setGameAttribute(attribute, oneMore(count));
}

void Key::showCounter(const char* attribute) {
  if (!isNonZero(attribute)) setGameAttribute(attribute, true);
}

void Key::markLevel() {
  // The flag of this key's level, in the table the scene manager also reads to leave
  // a taken key out on a later visit.
  const std::string scene = getCurrentSceneName();
  const std::int32_t type = set_ == 1 ? 875 : 1119;
  // No early exit: if several rows name this scene and key type, each one's flag is set.
  for (const flow::KeyRow& level : flow::keyTable())
    if (level.keyType == type && scene == level.scene) setGameAttribute(level.keyAttribute, true);
}

void Key::saveAndGo() {
  ActorRef key = self();
  saveGame(SAVE, runtime::makeFunction([key](const runtime::Args& a) {
             savedOrTold(a);
             recycleActor(key.get());
             return runtime::Dynamic();
           }));
}

void Key::grantFiveKeys() {
  const runtime::Dynamic count = getGameAttribute("Keys_Acquired");
  // The limit for set 1 is also 5, so a further key taken at the full count asks for the
  // achievement again.
  if (count.isNull() || runtime::toNumber(count) != 5) return;
  grantAchievement("Find_Five_Keys");
}

void registerCollectibles(runtime::Registry& registry) {
  registry.addAll<ActorEvents_613, ActorEvents_659, ActorEvents_875, ActorEvents_1119>();
}

}  // namespace scripts
