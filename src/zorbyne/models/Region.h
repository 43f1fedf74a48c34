// An invisible area that keeps the actors inside it and reports them entering and
// leaving: through physics contacts with a world, through the movers' stepping and
// its own hitbox test without one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "zorbyne/models/Actor.h"

namespace zorbyne::models {

class Region : public Actor {
  SKV_CLASS(Region, Actor, "com.zorbyne.models.Region")

 public:
  static constexpr std::int32_t UNSET_ID = -1;

  bool isCircle = false;
  std::map<std::int32_t, std::int32_t> containedActors;
  std::shared_ptr<box2D::collision::shapes::B2Shape> copy;
  std::optional<platform::geom::Rectangle> simpleBounds;
  double regionWidth = 0;
  double regionHeight = 0;
  double originalWidth = 0;
  double originalHeight = 0;
  event::EventRef whenActorEntered = std::make_shared<event::Event>();
  event::EventRef whenActorExited = std::make_shared<event::Event>();
  std::vector<Actor*> justAdded;
  std::vector<Actor*> justRemoved;

  Region(ActorEngine* engine, double x, double y,
         const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes,
         std::optional<platform::geom::Rectangle> simpleBounds);

  void addActor(box2D::dynamics::B2ContactOwner* actor) override;
  void removeActor(box2D::dynamics::B2ContactOwner* actor) override;
  void addActor(Actor* a);
  void removeActor(Actor* a);
  bool containsActor(const Actor* a) const;
  const std::map<std::int32_t, std::int32_t>& getContainedActors() const { return containedActors; }
  void setRegionSize(double width, double height);
  void setRegionDiameter(double d) { setRegionSize(d, d); }
  void resetSize() { setRegionSize(originalWidth, originalHeight); }
  double getWidth() const override { return regionWidth; }
  double getHeight() const override { return regionHeight; }
  void follow(Actor* actor) override;
  void setLocation(double x, double y) override;
  bool isMouseOver() override;
  void innerUpdate(double elapsedTime, bool hudCheck) override;

 private:
  static ActorArgs args(double x, double y,
                        const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes,
                        const std::optional<platform::geom::Rectangle>& bounds);
  void dispatchQueue(std::vector<Actor*>& queue, const event::EventRef& list);
};

}  // namespace zorbyne::models
