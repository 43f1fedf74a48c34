#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics::contacts {

using B2ContactCreateFcn = B2Contact* (*)(void* allocator);
using B2ContactDestroyFcn = void (*)(B2Contact* contact, void* allocator);

// One cell of the register table: the contact class of a pair of shape types
// and its pool of spare contacts (linked through m_next).
struct B2ContactStores;

class B2ContactRegister {
 public:
  B2ContactCreateFcn createFcn = nullptr;
  B2ContactDestroyFcn destroyFcn = nullptr;
  int32_t primary = 0;
  B2Contact* pool = nullptr;
  int32_t poolCount = 0;
};

// Makes contacts by shape-type pair, with the fixtures in the order the
// class expects, and takes them back for reuse. It owns every contact it
// ever made; they are freed with it.
class B2ContactFactory {
 public:
  explicit B2ContactFactory(void* allocator = nullptr);
  ~B2ContactFactory();
  B2ContactFactory(const B2ContactFactory&) = delete;
  B2ContactFactory& operator=(const B2ContactFactory&) = delete;

  void addType(B2ContactCreateFcn createFcn, B2ContactDestroyFcn destroyFcn, int32_t type1, int32_t type2);
  void initializeRegisters();
  B2Contact* create(B2Fixture* fixtureA, B2Fixture* fixtureB);
  void destroy(B2Contact* contact);

  // Indexed [type of fixture A][type of fixture B]; [i][j] and [j][i] are
  // one register.
  B2ContactRegister* m_registers[3][3] = {};
  void* m_allocator = nullptr;

 private:
  B2ContactRegister m_registerStore[6];
  std::unique_ptr<B2ContactStores> m_stores;
};

}  // namespace box2D::dynamics::contacts
