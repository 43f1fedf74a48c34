// Static collision geometry of a scene, as an actor so that contacts with it reach
// the actors' collision handling like any other.
#pragma once

#include "zorbyne/models/Actor.h"

namespace zorbyne::models {

class Terrain : public Actor {
  SKV_CLASS(Terrain, Actor, "com.zorbyne.models.Terrain")

 public:
  static constexpr std::int32_t UNSET_ID = -1;
  bool isCircle = false;
  std::int32_t fillColor = 0;
  std::shared_ptr<box2D::collision::shapes::B2Shape> copy;
  double originalWidth = 0;
  double originalHeight = 0;
  double regionWidth = 0;
  double regionHeight = 0;

  // At least one shape; polygons only, or one circle.
  Terrain(ActorEngine* engine, double x, double y,
          const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes, std::int32_t groupID,
          std::int32_t fillColor = 0);

  void follow(Actor* other) override;
  double getWidth() const override { return regionWidth; }
  double getHeight() const override { return regionHeight; }
  void setLocation(double x, double y) override;
  std::int32_t getFillColor() const { return fillColor; }
  void resetSize() { setRegionSize(originalWidth, originalHeight); }
  void setRegionDiameter(double d) { setRegionSize(d, d); }
  void setRegionSize(double w, double h);
};

}  // namespace zorbyne::models
