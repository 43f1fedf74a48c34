// Scenery in the world colour, the scenery that only holds its image, and the debris
// pieces of the shattering hazards.
#pragma once

#include "scripts/support/Recolour.h"
#include "scripts/support/Support.h"

namespace scripts {

// Scenery that holds its image and does nothing with it.
class SceneryImage : public ActorBase {
  GAME_ACTOR_FAMILY(SceneryImage)
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  using ActorBase::ActorBase;
};

#define SKV_SCENERY_IMAGE(Id_)                            \
  class ActorEvents_##Id_ : public SceneryImage {         \
    GAME_ACTOR_SCRIPT_OF(ActorEvents_##Id_, SceneryImage) \
  };
SKV_SCENERY_IMAGE(600)
SKV_SCENERY_IMAGE(645)
SKV_SCENERY_IMAGE(647)
SKV_SCENERY_IMAGE(649)
SKV_SCENERY_IMAGE(651)
SKV_SCENERY_IMAGE(653)
SKV_SCENERY_IMAGE(655)
SKV_SCENERY_IMAGE(657)
SKV_SCENERY_IMAGE(877)
SKV_SCENERY_IMAGE(879)
#undef SKV_SCENERY_IMAGE

// Scenery whose grey becomes the world colour shortly after it appears, and grey
// again on "color_reset".
class RecolouredScenery : public SceneryImage {
  SKV_CLASS(RecolouredScenery, SceneryImage, "scripts.RecolouredScenery")

  struct Setup {
    bool hidden;
    bool alwaysSimulated;
    double delay;
  };
  RecolouredScenery(zorbyne::behavior::ScriptActor* actor, Setup setup) : SceneryImage(actor), setup_(setup) {}

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);

 private:
  Setup setup_;
};

#define SKV_RECOLOURED_SCENERY(Id_, Hidden_, AlwaysSimulated_, Delay_)                                   \
  class ActorEvents_##Id_ : public RecolouredScenery {                                                   \
    GAME_ACTOR_SCRIPT_OF(ActorEvents_##Id_, RecolouredScenery, Setup{Hidden_, AlwaysSimulated_, Delay_}) \
  };
SKV_RECOLOURED_SCENERY(609, false, true, 100)
SKV_RECOLOURED_SCENERY(682, false, false, 10)
SKV_RECOLOURED_SCENERY(824, false, true, 100)
SKV_RECOLOURED_SCENERY(846, true, true, 100)
SKV_RECOLOURED_SCENERY(859, false, false, 10)
SKV_RECOLOURED_SCENERY(1080, false, true, 100)
SKV_RECOLOURED_SCENERY(1082, false, true, 100)
#undef SKV_RECOLOURED_SCENERY

// A debris piece of a burst: takes the world colour and a random size, rises a
// little, shrinks to a fifth and asks its actor's behaviours to remove it ("kill").
class ActorEvents_865 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_865)
  SKV_SCRIPT_ATTRIBUTE(double, _RandomSize, "Random_Size", 0);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _DoNotKill, "Do_Not_Kill", false);

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

// A trail particle: as the debris, smaller and shorter, hidden until it is coloured.
class ActorEvents_873 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_873)
  SKV_SCRIPT_ATTRIBUTE(double, _RandomSize, "Random_Size", 0);
  SKV_SCRIPT_ATTRIBUTE(Image, _ImageOfSelf, "Image_Of_Self", nullptr);

  void init() override;
  void _customEvent_color_reset();
  SKV_METHOD(_customEvent_color_reset);
};

}  // namespace scripts
