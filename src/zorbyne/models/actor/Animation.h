// One frame animation of a sprite: the sheet cut into frames, their durations,
// the origin and the collision shapes an actor takes on while it shows it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "box2D/collision/shapes/B2Shape.h"
#include "zorbyne/graphics/AnimationModel.h"
#include "zorbyne/models/collision/Mask.h"

namespace zorbyne::models::actor {

class Sprite;

// A physics shape of an animation as the sprite reader builds it.
struct ShapeDef {
  std::shared_ptr<box2D::collision::shapes::B2Shape> shape;
  double density = 0;
  bool isSensor = false;
  std::int32_t groupID = 3;
};
using ShapeDefRef = std::shared_ptr<ShapeDef>;

class Animation : public graphics::AnimationModel {
 public:
  std::int32_t animID;
  std::string animName;
  Sprite* parent;
  // Shape id -> hitbox (simple modes) / fixture definition (normal mode); null when
  // the animation has no table for that mode.
  std::shared_ptr<std::map<std::int32_t, collision::MaskRef>> simpleShapes;
  std::shared_ptr<std::map<std::int32_t, ShapeDefRef>> physicsShapes;
  double originX, originY;
  std::int32_t imgWidth, imgHeight, frameCount, framesAcross, framesDown;
  bool graphicsLoaded = false;

  static inline std::vector<Animation*> allAnimations;

  Animation(std::int32_t animID, std::string animName, Sprite* parent,
            std::shared_ptr<std::map<std::int32_t, collision::MaskRef>> simpleShapes,
            std::shared_ptr<std::map<std::int32_t, ShapeDefRef>> physicsShapes, bool looping, bool sync,
            std::int32_t imgWidth, std::int32_t imgHeight, double originX, double originY,
            std::vector<std::int32_t> durations, std::int32_t frameCount, std::int32_t framesAcross,
            std::int32_t framesDown);
  ~Animation() override;

  void loadGraphics();
  void unloadGraphics();
  void update(double elapsed);
  static void updateAll(double elapsed);
  static void resetStatics() { allAnimations = {}; }
  std::string sheetPath() const;
  // The image asset of a sprite's animation.
  static std::string sheetPath(std::int32_t spriteID, std::int32_t animID);
  // Whether the sheet of this animation keeps only its PNG bytes until it is drawn or
  // read: a single frame (the sheet itself) of a look other than its sprite's first,
  // which may never show (a curtain's looks of the other parts), of a sprite whose
  // images no script reads.
  static bool sheetWaitsToShow(std::int32_t animID, std::int32_t frameCount, std::int32_t defaultAnimation,
                               bool readableImages) {
    return frameCount == 1 && animID != defaultAnimation && !readableImages;
  }
};

using AnimationRef = std::shared_ptr<Animation>;

}  // namespace zorbyne::models::actor
