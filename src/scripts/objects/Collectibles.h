// The coins and the collectible keys: picked up once by a player; the keys count,
// mark their level and save the progress.
#pragma once

#include "scripts/objects/ObjectKit.h"

namespace scripts {

class Coin : public ActorBase {
  GAME_ACTOR_FAMILY(Coin)
  SKV_SCRIPT_ATTRIBUTE(bool, _PickedUp, "Picked_Up", false);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  Coin(ScriptActor* actor, bool alwaysSimulated) : ActorBase(actor), alwaysSimulated_(alwaysSimulated) {}

  void init() override;
  void _event_PlayerGroup(Ref<Collision> event);
  SKV_METHOD(_event_PlayerGroup);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 protected:
  // 10 ms after the touch.
  virtual void pickUp();

 private:
  bool alwaysSimulated_;
};

// Bursts into three puffs with a sound; in the level "Coins_1" it is counted.
class ActorEvents_613 : public Coin {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_613, Coin, false)
 protected:
  void pickUp() override;
};

// Only goes.
class ActorEvents_659 : public Coin {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_659, Coin, true)
};

// The keys of the two sets. Level scripts make a key give off sparkles by writing
// `_KeyIsVisible`; a touch shakes the screen, bursts into sparkles, counts the key,
// shows the set's counter, marks the level's key flag, saves and removes the key.
class Key : public ActorBase {
  GAME_ACTOR_FAMILY(Key)
  SKV_SCRIPT_ATTRIBUTE(bool, _PickedUp, "Picked_Up", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _KeyIsVisible, "Key_Is_Visible", false);
  SKV_SCRIPT_ATTRIBUTE(double, _XPos, "X_Pos", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _Temp, "Temp", "");
  SKV_SCRIPT_ATTRIBUTE(double, _Temp2, "Temp2", 0);

  // Set 1 or 2.
  Key(ScriptActor* actor, int set) : ActorBase(actor), set_(set) {}

  void init() override;
  void _event_HitsPlayer(Ref<Collision> event);
  SKV_METHOD(_event_HitsPlayer);

 private:
  void sparkle();
  void burstSparkle();
  // The count attribute up by one, up to its limit; a missing count counts as 0.
  static void countKey(const char* attribute, double limit);
  static void showCounter(const char* attribute);
  void markLevel();
  // Saves the progress; the save's completion removes the key, whether or not the
  // store could be written.
  void saveAndGo();
  void collect();
  static void grantFiveKeys();

  int set_;
};

class ActorEvents_875 : public Key {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_875, Key, 1)
};

class ActorEvents_1119 : public Key {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_1119, Key, 2)
};

}  // namespace scripts
