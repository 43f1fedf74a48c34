// The pack's "Actor Outline": a solid ring of a given thickness around the visible
// pixels of the actor's picture, in a picture of its own behind the actor, rebuilt
// when the outlined picture changes and kept per animation, frame and facing. The
// outlined picture can be published for other behaviours.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

// Holds an outline's settings, working pictures and stored results as script attributes, each with
// a display name and a starting value. A fresh behaviour therefore begins activated, with
// thickness 1, colour 0, storing switched on, and no pictures or store yet. Outside callers reach
// it through the block that takes a thickness and colour, the three argument-free events and the
// drawing event. The private steps take no arguments either, so what they share passes through
// these attributes and the order in which they run matters.
class Design_657_657_ActorOutline : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_657_657_ActorOutline)
  SKV_SCRIPT_ATTRIBUTE(Text, _ActorImageInputLocalValue, "Actor Image Input Local Value", "SpriteImage");
  SKV_SCRIPT_ATTRIBUTE(Text, _ActorImageOutputLocalValue, "Actor Image Output Local Value", "");
  SKV_SCRIPT_ATTRIBUTE(Image, _OutputImage, "Output Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _OutlineThickness, "Outline Thickness", 1);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _OutlineColor, "Outline Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Image, _UsedImage, "Used Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activate, "Activate", true);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _UsedImageInstance, "Used Image Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ReferenceImage, "Reference Image", nullptr);
  // Starts as a null reference, so a map has to be assigned before an outline can be set in it.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _StoredOutlines, "Stored Outlines", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _FirstCoordinateCheck, "First Coordinate Check", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _SecondCoordinateCheck, "Second Coordinate Check", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _AddThicknesstoImageDimensions, "Add Thickness to Image Dimensions", false);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedOutlineImageModifier, "Used Outline Image Modifier", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentAnimation, "Current Animation", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentFrame, "Current Frame", 0);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _ReferenceInstance, "Reference Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _StoreOutlines, "Store Outlines", true);
  SKV_SCRIPT_ATTRIBUTE(Image, _OldImage, "Old Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _Facing, "Facing", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _FacingValueName, "Facing Value Name", "Facing");

  void init() override;

  void _customBlock_SetActorOutline(double thickness, std::int32_t colour);
  // Makes the method reachable by its name as text, so renaming it also changes the name that
  // callers must use.
  SKV_METHOD(_customBlock_SetActorOutline);
  void _customEvent_ActivateOutline();
  SKV_METHOD(_customEvent_ActivateOutline);
  void _customEvent_DeactivateOutline();
  SKV_METHOD(_customEvent_DeactivateOutline);
  void _customEvent_UpdateOutline();
  SKV_METHOD(_customEvent_UpdateOutline);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  void takeMargin();
  void attachOutlineImage();
  void readAnimationState();
  // Being const, it leaves the attributes as they are, so the state it is built from must be
  // current before the call.
  std::string cacheKey() const;
  void computeOutline();
  void publish();
};

}  // namespace scripts
