#pragma once

#include "box2D/common/B2BlockStore.h"
#include "box2D/dynamics/contacts/B2EdgeAndCircleContact.h"
#include "box2D/dynamics/contacts/B2PolyAndEdgeContact.h"
#include "box2D/dynamics/contacts/B2ShapeContacts.h"

namespace box2D::dynamics::contacts {

// Where the contact factory keeps the contacts it makes: each class side by side
// in blocks, so the step's walks over contacts read neighbouring memory. The
// contact classes' create functions take it as their allocator.
struct B2ContactStores {
  common::B2BlockStore<B2CircleContact> circles;
  common::B2BlockStore<B2PolygonContact> polygons;
  common::B2BlockStore<B2PolyAndCircleContact> polygonsAndCircles;
  common::B2BlockStore<B2EdgeAndCircleContact> edgesAndCircles;
  common::B2BlockStore<B2PolyAndEdgeContact> polygonsAndEdges;
};

}  // namespace box2D::dynamics::contacts
