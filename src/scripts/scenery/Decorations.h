// The hint signs, the particles and short effects that remove themselves, the
// drifting and dropping decorations, the hidden markers, and the actor scripts that
// only exist so that their actor types have one.
#pragma once

#include "scripts/support/Support.h"

namespace scripts {

// A control-hint sign: left undrawn from its creation while "Hide_Controls" is set.
class HintSign : public ActorBase {
  GAME_ACTOR_FAMILY(HintSign)
  SKV_SCRIPT_ATTRIBUTE(bool, _Dark, "Dark", false);
  using ActorBase::ActorBase;
  void init() override;
};

#define SKV_HINT_SIGN(Id_)                            \
  class ActorEvents_##Id_ : public HintSign {         \
    GAME_ACTOR_SCRIPT_OF(ActorEvents_##Id_, HintSign) \
  };
SKV_HINT_SIGN(623)
SKV_HINT_SIGN(625)
SKV_HINT_SIGN(627)
SKV_HINT_SIGN(816)
SKV_HINT_SIGN(818)
SKV_HINT_SIGN(820)
SKV_HINT_SIGN(826)
SKV_HINT_SIGN(828)
SKV_HINT_SIGN(830)
#undef SKV_HINT_SIGN

// A particle of a hero's burst that goes after 700 to 850 ms.
class TimedParticle : public ActorBase {
  GAME_ACTOR_FAMILY(TimedParticle)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  using ActorBase::ActorBase;
  void init() override;
};

#define SKV_TIMED_PARTICLE(Id_)                            \
  class ActorEvents_##Id_ : public TimedParticle {         \
    GAME_ACTOR_SCRIPT_OF(ActorEvents_##Id_, TimedParticle) \
  };
SKV_TIMED_PARTICLE(592)
SKV_TIMED_PARTICLE(808)
SKV_TIMED_PARTICLE(810)
#undef SKV_TIMED_PARTICLE

// A particle that stays; on its first landing on terrain it may spread into a splat.
class ActorEvents_596 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_596)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On_Ground", false);

  void init() override;
  void _event_Tile(Ref<Collision> event);
  SKV_METHOD(_event_Tile);
};

// The coin's puff: flies up and off, slows down after 150 ms, goes at 300 ms.
class ActorEvents_700 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_700)
  void init() override;
};

// The keys' sparkle: a random size, faded out and gone in 500 ms.
class ActorEvents_885 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_885)
  void init() override;
};

// The jetpack's exhaust: pushed downwards, gone within 150 ms.
class ActorEvents_913 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_913)
  void init() override;
};

// A hub overlay: comes to the front after 200 ms, goes after 8 s.
class ActorEvents_779 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_779)
  void init() override;
};

// Drifts sideways in one of six looks, turning back at x 144 and x 464.
class ActorEvents_922 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_922)
  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Drops 42 pixels into place with a bounce.
class ActorEvents_777 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_777)
  void init() override;
};

// The two-player heroes' respawn markers: never drawn, found by their type.
class RespawnMarker : public ActorBase {
  GAME_ACTOR_FAMILY(RespawnMarker)
  using ActorBase::ActorBase;
  void init() override { self().disableActorDrawing(); }
};
class ActorEvents_804 : public RespawnMarker {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_804, RespawnMarker)
};
class ActorEvents_806 : public RespawnMarker {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_806, RespawnMarker)
};

// Behind the other actors of its layer at once.
class ActorEvents_926 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_926)
  void init() override { self().moveToBottom(); }
};

// Behind the other actors of its layer 10 ms after its creation.
class ActorEvents_924 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_924)
  void init() override {
    after(10, [this] { self().moveToBottom(); });
  }
};

// Holds the world a portal of the hubs leads to, for the data.
class ActorEvents_680 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_680)
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
};

#define SKV_NO_EVENTS(Id_)                     \
  class ActorEvents_##Id_ : public ActorBase { \
    GAME_ACTOR_SCRIPT(ActorEvents_##Id_)       \
  };
SKV_NO_EVENTS(718)
SKV_NO_EVENTS(770)
SKV_NO_EVENTS(774)
SKV_NO_EVENTS(788)
SKV_NO_EVENTS(822)
SKV_NO_EVENTS(891)
SKV_NO_EVENTS(893)
SKV_NO_EVENTS(895)
SKV_NO_EVENTS(897)
SKV_NO_EVENTS(899)
SKV_NO_EVENTS(901)
SKV_NO_EVENTS(903)
SKV_NO_EVENTS(905)
SKV_NO_EVENTS(907)
SKV_NO_EVENTS(928)
SKV_NO_EVENTS(935)
SKV_NO_EVENTS(955)
SKV_NO_EVENTS(970)
SKV_NO_EVENTS(972)
SKV_NO_EVENTS(983)
SKV_NO_EVENTS(989)
SKV_NO_EVENTS(1065)
SKV_NO_EVENTS(1071)
SKV_NO_EVENTS(1084)
SKV_NO_EVENTS(1086)
SKV_NO_EVENTS(1088)
SKV_NO_EVENTS(1098)
SKV_NO_EVENTS(1102)
SKV_NO_EVENTS(1104)
SKV_NO_EVENTS(1125)
#undef SKV_NO_EVENTS

}  // namespace scripts
