#pragma once

#include <memory>
#include <vector>

#include "box2D/collision/B2DynamicTreeBroadPhase.h"
#include "box2D/collision/IBroadPhase.h"
#include "box2D/dynamics/contacts/B2ContactFactory.h"

namespace box2D::dynamics {

class B2World;
class B2ContactFilter;
class B2ContactListener;

// Keeps the contacts of one world: creates one for each new overlapping pair
// the broad phase reports, updates each once per step and destroys those
// whose pair no longer qualifies.
class B2ContactManager : public collision::B2PairCallback {
 public:
  B2ContactManager();
  B2ContactManager(const B2ContactManager&) = delete;
  B2ContactManager& operator=(const B2ContactManager&) = delete;

  void addPair(void* proxyUserDataA, void* proxyUserDataB) override;
  void findNewContacts();
  // Updates every contact, and leaves them all without the island mark.
  void collide();
  void destroy(contacts::B2Contact* contact);
  // Set by collide: no contact carries the island mark, so the solve that
  // follows need not walk them to clear it.
  bool m_islandFlagsClear = false;

  B2World* m_world = nullptr;
  collision::IBroadPhase* m_broadPhase = nullptr;
  B2ContactFilter* m_contactFilter = nullptr;
  B2ContactListener* m_contactListener = nullptr;
  contacts::B2ContactFactory m_contactFactory;

  // Broad phases this manager has used; replaced ones are kept alive.
  std::vector<std::unique_ptr<collision::IBroadPhase>> m_broadPhases;
};

}  // namespace box2D::dynamics
