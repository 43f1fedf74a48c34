// The plain records a scene file places in a scene, between reading and the engine's
// creation of the live objects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2Shape.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "zorbyne/resources/Resource.h"

namespace zorbyne::models::scene {

using ShapeRef = std::shared_ptr<box2D::collision::shapes::B2Shape>;

class ActorInstance {
 public:
  // The actor-type side: the group id of a resource that is an actor type, nothing
  // for any other resource. When set it replaces the model's own answer.
  static inline std::function<std::optional<std::int32_t>(const Resource&)> actorTypeGroup;
  // The hook's answer, or the group of a model actor type.
  static std::optional<std::int32_t> typeGroup(const Resource& r);

  std::int32_t elementID, x, y;
  double scaleX, scaleY;
  std::int32_t layerID, orderInLayer, angle, groupID, actorID;
  bool isCustomized;
  runtime::MapRef behaviorValues;
  std::shared_ptr<Resource> actorType;

  // A resource of that id that is not an actor type is a type error (InvalidCast).
  ActorInstance(std::int32_t elementID, std::int32_t x, std::int32_t y, double scaleX, double scaleY,
                std::int32_t layerID, std::int32_t orderInLayer, std::int32_t angle, std::int32_t groupID,
                std::int32_t actorID, runtime::MapRef behaviorValues, bool isCustomized);
};

class RegionDef {
 public:
  double x, y;
  ShapeRef shape;
  std::vector<ShapeRef> shapes;
  std::int32_t ID;
  std::string name;
  std::int32_t shapeID;
  std::optional<platform::geom::Rectangle> simpleBounds;

  RegionDef(std::vector<ShapeRef> shapes, std::int32_t ID, std::string name, double x, double y,
            std::int32_t shapeID = 0, std::optional<platform::geom::Rectangle> simpleBounds = std::nullopt)
      : x(x), y(y), shape(shapes.empty() ? nullptr : shapes.front()), shapes(std::move(shapes)), ID(ID),
        name(std::move(name)), shapeID(shapeID), simpleBounds(simpleBounds) {}
};

class TerrainDef {
 public:
  double x, y;
  ShapeRef shape;
  std::vector<ShapeRef> shapes;
  std::int32_t ID;
  std::string name;
  std::int32_t groupID;
  std::int32_t fillColor;

  TerrainDef(std::vector<ShapeRef> shapes, std::int32_t ID, std::string name, double x, double y,
             std::int32_t groupID = 0, std::int32_t fillColor = 0)
      : x(x), y(y), shape(shapes.empty() ? nullptr : shapes.front()), shapes(std::move(shapes)), ID(ID),
        name(std::move(name)), groupID(groupID), fillColor(fillColor) {}
};

class Wireframe {
 public:
  using Edges = std::vector<std::shared_ptr<box2D::collision::shapes::B2EdgeShape>>;
  double x, y;
  // The outline as a closed loop of edges.
  Edges shape;
  ShapeRef shape2;
  double width, height;

  Wireframe(double x, double y, double width, double height, Edges shape, ShapeRef shape2)
      : x(x), y(y), shape(std::move(shape)), shape2(std::move(shape2)), width(width), height(height) {}
};

class DeferredActor {
 public:
  std::shared_ptr<Resource> type;
  double x, y;
  std::int32_t layer;
  DeferredActor(std::shared_ptr<Resource> type, double x, double y, std::int32_t layer)
      : type(std::move(type)), x(x), y(y), layer(layer) {}
};

// A physics joint definition as the scene file gives it; the engine makes the
// physics joint from it once the actors exist.
struct JointDef {
  enum class Kind { Distance, Revolute, Line };
  Kind kind = Kind::Distance;
  std::int32_t ID = 0;
  std::int32_t actor1 = 0;
  std::int32_t actor2 = 0;
  bool collideConnected = false;
  // Distance.
  double dampingRatio = 0, frequencyHz = 0;
  // Revolute and line.
  bool enableLimit = false, enableMotor = false;
  double lower = 0, upper = 0, motorSpeed = 0;
  double maxMotorTorque = 0;              // revolute
  double maxMotorForce = 0;               // line
  double localAxisX = 0, localAxisY = 0;  // line
};

}  // namespace zorbyne::models::scene
