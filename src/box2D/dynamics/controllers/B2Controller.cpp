#include "box2D/dynamics/controllers/B2Controller.h"

#include "box2D/dynamics/B2Body.h"

namespace box2D::dynamics::controllers {

B2Controller::~B2Controller() {
  // Frees the edges only: the bodies may already be gone with their world.
  // A controller leaves a live world through destroyController, which
  // detaches its bodies first.
  B2ControllerEdge* edge = m_bodyList;
  while (edge) {
    B2ControllerEdge* next = edge->nextBody;
    delete edge;
    edge = next;
  }
}

void B2Controller::addBody(B2Body* body) {
  auto* edge = new B2ControllerEdge();
  edge->controller = this;
  edge->body = body;
  edge->nextBody = m_bodyList;
  edge->prevBody = nullptr;
  m_bodyList = edge;
  if (edge->nextBody) edge->nextBody->prevBody = edge;
  ++m_bodyCount;
  edge->nextController = body->m_controllerList;
  edge->prevController = nullptr;
  body->m_controllerList = edge;
  if (edge->nextController) edge->nextController->prevController = edge;
  ++body->m_controllerCount;
}

void B2Controller::removeBody(B2Body* body) {
  B2ControllerEdge* edge = body->m_controllerList;
  while (edge && edge->controller != this) edge = edge->nextController;
  // A body this controller does not hold is left alone.
  if (!edge) return;
  if (edge->prevBody) edge->prevBody->nextBody = edge->nextBody;
  if (edge->nextBody) edge->nextBody->prevBody = edge->prevBody;
  if (edge->nextController) edge->nextController->prevController = edge->prevController;
  if (edge->prevController) edge->prevController->nextController = edge->nextController;
  if (m_bodyList == edge) m_bodyList = edge->nextBody;
  if (body->m_controllerList == edge) body->m_controllerList = edge->nextController;
  --body->m_controllerCount;
  --m_bodyCount;
  delete edge;
}

void B2Controller::clear() {
  while (m_bodyList) removeBody(m_bodyList->body);
}

}  // namespace box2D::dynamics::controllers
