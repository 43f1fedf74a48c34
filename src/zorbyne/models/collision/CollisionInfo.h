// A pooled record of an overlap between two masks. The pool is a stack that hands
// records back as they were recycled; callers reset what they need.
#pragma once

#include <memory>
#include <vector>

namespace zorbyne::models::collision {

class Mask;

class CollisionInfo {
 public:
  double max = 0;
  double min = 0;
  Mask* maskA = nullptr;
  Mask* maskB = nullptr;
  bool solidCollision = true;

  CollisionInfo() { reset(); }
  void reset() {
    max = 0;
    min = 0;
    maskA = nullptr;
    maskB = nullptr;
    solidCollision = true;
  }

  static inline std::vector<std::shared_ptr<CollisionInfo>> infoArray;
  static std::shared_ptr<CollisionInfo> getCollisionInfo() {
    if (infoArray.empty()) return std::make_shared<CollisionInfo>();
    auto info = infoArray.back();
    infoArray.pop_back();
    return info;
  }
  static void recycle(const std::shared_ptr<CollisionInfo>& info) { infoArray.push_back(info); }
  static void resetStatics() { infoArray = {}; }
};

}  // namespace zorbyne::models::collision
