// The simple-collision masks. A mask collides through its owner's collision box;
// the owner is anything that keeps that box (an actor, or a small test owner).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zorbyne::models::collision {

class Mask;
class Masklist;
class CollisionInfo;

// What a mask reads of its owner: the top-left corner and size of the collision
// box, the origin's offset inside it, and the owner's group.
class MaskOwner {
 public:
  virtual ~MaskOwner() = default;
  double colX = 0;
  double colY = 0;
  double cacheWidth = 0;
  double cacheHeight = 0;
  platform::geom::Point currOffset{0, 0};
  std::int32_t groupID = 0;
};

using MaskRef = std::shared_ptr<Mask>;
using MaskTest = std::function<bool(Mask&)>;

class Mask {
 public:
  static constexpr const char* CLASS_MASK = "com.zorbyne.models.collision.Mask";
  static constexpr const char* CLASS_HITBOX = "com.zorbyne.models.collision.Hitbox";
  static constexpr const char* CLASS_GRID = "com.zorbyne.models.collision.Grid";
  static constexpr const char* CLASS_PIXELMASK = "com.zorbyne.models.collision.Pixelmask";
  static constexpr const char* CLASS_MASKLIST = "com.zorbyne.models.collision.Masklist";
  static constexpr const char* NO_PARENT = "Mask must be attached to a parent Entity";

  MaskOwner* parent = nullptr;
  std::int32_t groupID = 0;
  Masklist* list = nullptr;
  platform::geom::Rectangle lastBounds{0, 0, 0, 0};
  Mask* lastCheckedMask = nullptr;
  std::int32_t lastColID = -1;
  bool solid = true;
  std::vector<std::int32_t> collideTypes;
  std::string _class;
  std::unordered_map<std::string, MaskTest> _check;

  Mask();
  virtual ~Mask() = default;
  Mask(const Mask&) = delete;
  Mask& operator=(const Mask&) = delete;

  // Picks the test by the exact class names of both masks; false when neither knows
  // the other's class.
  virtual bool collide(Mask& other);
  // Overlap of the two owners' boxes; strict, so shared edges do not collide.
  virtual bool collideMask(Mask& other);
  virtual bool collideMasklist(Masklist& other);
  virtual void assignTo(MaskOwner* owner);
  virtual void update() {}
  void debugDraw() {}
  // Projection of the owner's box, relative to its origin, onto the axis.
  void projectMask(const platform::geom::Point& axis, CollisionInfo& result) const;

 protected:
  explicit Mask(const char* className);
};

// Truncation toward zero as an int, for the cell maths and the box union.
inline std::int32_t truncInt(double v) { return static_cast<std::int32_t>(v); }

}  // namespace zorbyne::models::collision
