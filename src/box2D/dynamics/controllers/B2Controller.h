#pragma once

#include <cstdint>

namespace box2D::dynamics {
class B2Body;
class B2World;
class B2TimeStep;
class B2DebugDraw;
}  // namespace box2D::dynamics

namespace box2D::dynamics::controllers {

class B2Controller;

// Link of one controller and one body; sits in the controller's body list
// and in the body's controller list.
class B2ControllerEdge {
 public:
  B2Controller* controller = nullptr;
  B2Body* body = nullptr;
  B2ControllerEdge* prevBody = nullptr;
  B2ControllerEdge* nextBody = nullptr;
  B2ControllerEdge* prevController = nullptr;
  B2ControllerEdge* nextController = nullptr;
};

// An object the world steps once per step, acting on its attached bodies.
// The base does nothing in its hooks. It owns its edges.
class B2Controller {
 public:
  B2Controller() = default;
  virtual ~B2Controller();
  B2Controller(const B2Controller&) = delete;
  B2Controller& operator=(const B2Controller&) = delete;

  virtual void step(const B2TimeStep& step) { (void)step; }
  virtual void draw(B2DebugDraw& debugDraw) { (void)debugDraw; }
  void addBody(B2Body* body);
  void removeBody(B2Body* body);
  void clear();
  B2Controller* getNext() const { return m_next; }
  B2World* getWorld() const { return m_world; }
  B2ControllerEdge* getBodyList() const { return m_bodyList; }

  B2Controller* m_next = nullptr;
  B2Controller* m_prev = nullptr;
  B2ControllerEdge* m_bodyList = nullptr;
  int32_t m_bodyCount = 0;
  B2World* m_world = nullptr;
};

}  // namespace box2D::dynamics::controllers
