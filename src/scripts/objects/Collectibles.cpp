#include "scripts/objects/Collectibles.h"

#include <string_view>

#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/objects/ObjectScripts.h"
#include "scripts/support/Progress.h"

namespace scripts {

namespace {

constexpr std::int32_t COIN_PUFF = 700;
constexpr std::int32_t SPARKLE = 885;
constexpr std::int32_t KEY_SOUND = 889;
const char* const SAVE = "mySave";

// The key flag each key level sets, by scene name.
struct KeyLevel {
  int set;
  std::string_view scene;
  const char* flag;
};
constexpr KeyLevel KEY_LEVELS[] = {
    {1, "Pits_4", "Key_1_Got"},      {1, "Coins_5", "Key_2_Got"},      {1, "Springs_5", "Key_3_Got"},
    {1, "Gravity_1", "Key_4_Got"},   {1, "Wraparound_5", "Key_5_Got"}, {2, "y_Balls_5", "Key2_1_Got"},
    {2, "y_Crates_3", "Key2_2_Got"}, {2, "y_Crates_5", "Key2_3_Got"},  {2, "y_Levers_3", "Key2_4_Got"},
    {2, "y_Bombs_4", "Key2_5_Got"},  {2, "y_Bullets_2", "Key2_6_Got"}, {2, "y_Jumping_2", "Key2_7_Got"},
    {2, "y_Updown_1", "Key2_8_Got"}, {2, "y_Invert_2", "Key2_9_Got"},  {2, "y_Rhythm_5", "Key2_10_Got"},
};

bool isTrue(const runtime::Dynamic& v) { return !v.isNull() && runtime::toBool(v); }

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
  for (int i = 0; i < 30; ++i) after(i * 10, [this] { burstSparkle(); });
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
    afterInScene(10, [] { grantFiveKeys(); });
    showCounter("Key_Counter_Visible");
  }
  markLevel();
  saveAndGo();
}

void Key::countKey(const char* attribute, double limit) {
  const runtime::Dynamic count = getGameAttribute(attribute);
  if (!count.isNull() && runtime::toNumber(count) >= limit) return;
  // A whole count stays whole.
  if (count.isNull() || count.isInt()) setGameAttribute(attribute, runtime::toInt(count) + 1);
  else setGameAttribute(attribute, runtime::toNumber(count) + 1);
}

void Key::showCounter(const char* attribute) {
  if (!isTrue(getGameAttribute(attribute))) setGameAttribute(attribute, true);
}

void Key::markLevel() {
  const std::string scene = getCurrentSceneName();
  for (const KeyLevel& level : KEY_LEVELS)
    if (level.set == set_ && level.scene == scene) setGameAttribute(level.flag, true);
}

void Key::saveAndGo() {
  ActorRef key = self();
  saveGame(SAVE, runtime::makeFunction([key](const runtime::Args&) {
             recycleActor(key.get());
             return runtime::Dynamic();
           }));
}

void Key::grantFiveKeys() {
  const runtime::Dynamic count = getGameAttribute("Keys_Acquired");
  if (count.isNull() || runtime::toNumber(count) != 5) return;
  grantAchievement("Find_Five_Keys");
}

void registerCollectibles(runtime::Registry& registry) {
  registry.addAll<ActorEvents_613, ActorEvents_659, ActorEvents_875, ActorEvents_1119>();
}

}  // namespace scripts
