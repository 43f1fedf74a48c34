/*
 * Makes and recycles contacts through a table indexed by the two shape types. The constructor
 * fills the table, create() takes a pooled contact or calls the registered function, and destroy()
 * puts the contact back in the pool of its pair.
 */
#include "box2D/dynamics/contacts/B2ContactFactory.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2ContactStores.h"
#include "box2D/dynamics/contacts/B2EdgeAndCircleContact.h"
#include "box2D/dynamics/contacts/B2PolyAndEdgeContact.h"
#include "box2D/dynamics/contacts/B2ShapeContacts.h"

namespace box2D::dynamics::contacts {

B2ContactFactory::B2ContactFactory(void* allocator)
    : m_allocator(allocator), m_stores(std::make_unique<B2ContactStores>()) {
  initializeRegisters();
}

B2ContactFactory::~B2ContactFactory() = default;

void B2ContactFactory::addType(B2ContactCreateFcn createFcn, B2ContactDestroyFcn destroyFcn, int32_t type1,
                               int32_t type2) {
  // Only one order of the types is given, since the mirrored cell holds the same register; primary
  // records which type must come first.
  B2ContactRegister* reg = m_registers[type1][type2];
  reg->createFcn = createFcn;
  reg->destroyFcn = destroyFcn;
  reg->primary = type1;
}

void B2ContactFactory::initializeRegisters() {
  int next = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m_registers[i][j] = nullptr;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Nine cells share six registers: three on the diagonal and three for the mixed pairs.
      if (!m_registers[i][j]) {
        m_registers[i][j] = &m_registerStore[next++];
        if (i != j) m_registers[j][i] = m_registers[i][j];
      }
    }
  }
  addType(B2CircleContact::create, B2CircleContact::destroy, 0, 0);
  addType(B2PolyAndCircleContact::create, B2PolyAndCircleContact::destroy, 1, 0);
  addType(B2PolygonContact::create, B2PolygonContact::destroy, 1, 1);
  addType(B2EdgeAndCircleContact::create, B2EdgeAndCircleContact::destroy, 2, 0);
  // Types 2 and 2 get no functions, so create() returns null for that pair and callers must expect
  // it.
  addType(B2PolyAndEdgeContact::create, B2PolyAndEdgeContact::destroy, 1, 2);
}

B2Contact* B2ContactFactory::create(B2Fixture* fixtureA, B2Fixture* fixtureB) {
  const int32_t type1 = fixtureA->getType();
  const int32_t type2 = fixtureB->getType();
  B2ContactRegister* reg = m_registers[type1][type2];
  B2Contact* c = nullptr;
  if (reg->pool) {
    c = reg->pool;
    reg->pool = c->m_next;
    --reg->poolCount;
  } else if (reg->createFcn) {
    c = reg->createFcn(m_stores.get());
  } else {
    return nullptr;
  }
  // A register for types 1 and 0 has primary 1, so fixtures arriving as 0 and 1 are swapped.
  if (type1 != reg->primary) c->reset(fixtureB, fixtureA);
  else c->reset(fixtureA, fixtureB);
  return c;
}

void B2ContactFactory::destroy(B2Contact* contact) {
  // Bodies that were held by this contact must wake, or they would sleep on without their support.
  if (contact->m_manifold->m_pointCount > 0) {
    contact->m_fixtureA->m_body->setAwake(true);
    contact->m_fixtureB->m_body->setAwake(true);
  }
  const int32_t type1 = contact->m_fixtureA->getType();
  const int32_t type2 = contact->m_fixtureB->getType();
  B2ContactRegister* reg = m_registers[type1][type2];
  ++reg->poolCount;
  // m_next now links the pool, so the contact must already be off the world's list.
  contact->m_next = reg->pool;
  reg->pool = contact;
  reg->destroyFcn(contact, m_allocator);
}

}  // namespace box2D::dynamics::contacts
