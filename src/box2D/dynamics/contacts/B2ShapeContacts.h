/*
 * Declares one contact class for each of three shape pairings. Each has a static create that
 * returns a base pointer and a static destroy that takes one back, while reset and evaluate are
 * reached through virtual calls.
 */
#pragma once

#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics::contacts {

// Two circles.
class B2CircleContact : public B2Contact {
 public:
  static B2Contact* create(void* allocator);
  static void destroy(B2Contact* contact, void* allocator);
  void reset(B2Fixture* fixtureA = nullptr, B2Fixture* fixtureB = nullptr) override;
  void evaluate() override;
};

// Two polygons.
class B2PolygonContact : public B2Contact {
 public:
  static B2Contact* create(void* allocator);
  static void destroy(B2Contact* contact, void* allocator);
  void reset(B2Fixture* fixtureA = nullptr, B2Fixture* fixtureB = nullptr) override;
  void evaluate() override;
};

// A polygon (fixture A) and a circle (fixture B).
class B2PolyAndCircleContact : public B2Contact {
 public:
  static B2Contact* create(void* allocator);
  static void destroy(B2Contact* contact, void* allocator);
  // Default arguments follow the static type of the caller's expression, so changing them here
  // does not affect calls made through a B2Contact pointer.
  void reset(B2Fixture* fixtureA = nullptr, B2Fixture* fixtureB = nullptr) override;
  void evaluate() override;
};

}  // namespace box2D::dynamics::contacts
