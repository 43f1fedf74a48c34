// The effect actors that go with the heroes: the pieces a hero appears from, the
// pieces it breaks into, and two figures recoloured in the world colour.
#pragma once

#include "scripts/heroes/HeroKit.h"
#include "scripts/support/Recolour.h"

namespace scripts {

// A piece made near a hero that flies into the hero's centre and is gone 300 ms after
// it was made. Which heroes: "Hero_P1" the first two-player hero, "Hero_P2" the
// second, anything else the one-player heroes (590, then 692).
class HeroSeekingPiece : public ActorBase {
  GAME_ACTOR_FAMILY(HeroSeekingPiece)
  explicit HeroSeekingPiece(::zorbyne::behavior::ScriptActor* a) : ActorBase(a) {}
  SKV_SCRIPT_ATTRIBUTE(double, _xPos, "xPos", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yPos, "yPos", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _HeroAssignment, "Hero_Assignment", "");

  void init() override;
  // Held where the attributes say, whatever else moves it.
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 protected:
  // Whether the spawn point is taken at whole pixels.
  virtual bool roundedStart() const { return true; }

 private:
  void seek();
};

class ActorEvents_714 : public HeroSeekingPiece {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_714, HeroSeekingPiece)
};
class ActorEvents_812 : public HeroSeekingPiece {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_812, HeroSeekingPiece)
};
class ActorEvents_814 : public HeroSeekingPiece {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_814, HeroSeekingPiece)

 protected:
  bool roundedStart() const override { return false; }
};

// A piece that bursts away in a random direction, slows down, and is then drawn to
// its target, where it vanishes.
class BreakApartPiece : public ActorBase {
  GAME_ACTOR_FAMILY(BreakApartPiece)
  explicit BreakApartPiece(::zorbyne::behavior::ScriptActor* a) : ActorBase(a) {}
  SKV_SCRIPT_ATTRIBUTE(double, _xPos, "xPos", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yPos, "yPos", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _SpreadingPart, "Spreading_Part", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 protected:
  struct Values {
    double damping;
    ActorTypeId targets[2];  // 0 where there is no second target type
    std::int32_t xJitter, yJitter;
    std::int32_t gatherMs, tweenMs;
    std::int32_t fadeMs;  // 0 for no fade
    std::int32_t vanishMs;
  };
  virtual const Values& values() const = 0;

 private:
  void gather();
};

// The hero's pieces, drawn to the hero.
class ActorEvents_716 : public BreakApartPiece {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_716, BreakApartPiece)

 protected:
  const Values& values() const override;
};

// Pieces drawn to the exit door, fading on the way.
class ActorEvents_739 : public BreakApartPiece {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_739, BreakApartPiece)

 protected:
  const Values& values() const override;
};

// A level object in the world colour that shows "B" while it is a tile or more below
// the one-player hero and "A" otherwise.
class ActorEvents_562 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_562)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero2, "Hero_P1", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero3, "Hero_P2", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// A hero figure that runs to the left in the world colour, grey again on
// `color_reset`.
class ActorEvents_1127 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1127)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 private:
  // The eleven pictures of the four animations, each swapped once.
  static void recolour(Actor& figure, Image& image, bool toWorldColour);
};

}  // namespace scripts
