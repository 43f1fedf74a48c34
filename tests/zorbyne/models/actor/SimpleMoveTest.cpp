// Simple-mode movement against solid actors and tiles: blocked steps, snapping,
// split moves, records and their counts.
#include <limits>

#include "ActorTestSupport.h"

namespace actortest {
namespace {

// Builds actors on the fixture's engine with box or tiles, moves them through moveActorBy, the
// setters or innerUpdate, and checks where they end and what they recorded. Positions given to box
// are centres, so an edge lies half a size away. A hit leaves two linked records, one in each
// actor's simpleCollisions. innerUpdate turns speeds into moves, dispatches whenCollided for the
// records that stand and drops those whose actors have parted. In a 10 ms update a speed moves the
// actor by a tenth of its value in pixels.
TEST_F(Scene, ConstructionTakesTheDefaultAnimationsMaskList) {
  Actor* a = box(1, 3, 50, 50, 16, 16);
  EXPECT_EQ(a->physicsMode, Actor::SIMPLE_PHYSICS);
  EXPECT_EQ(a->cacheWidth, 16);
  EXPECT_EQ(a->currAnimationName, "idle");
  auto* list = dynamic_cast<Masklist*>(a->_mask.get());
  ASSERT_NE(list, nullptr);
  // HITBOX and the active mask must be the same object, or queries would test a different shape
  // from the one the animation set.
  EXPECT_EQ(a->HITBOX.get(), list);
  EXPECT_EQ(list->collideTypes, (std::vector<std::int32_t>{3, 1, -2}));
  EXPECT_EQ(a->lastX, -1000);
  EXPECT_EQ(a->maxMove, 99999);
  EXPECT_EQ(a->toString(), "[Actor 1,Unknown]");
  EXPECT_TRUE(a->animationMap.count("recyclingDefault"));
}

TEST_F(Scene, NormalModeWithoutPhysicsBecomesSimple) {
  Actor* a = box(1, 3, 0, 0, 8, 8, true, Actor::NORMAL_PHYSICS);
  EXPECT_EQ(a->physicsMode, Actor::SIMPLE_PHYSICS);
  EXPECT_EQ(a->body, nullptr);
}

TEST_F(Scene, BlockedStepsSnapAgainstWalls) {
  struct Case {
    // The first two cases end with the mover's right edge on 100 (92 + 8), the last two with its
    // left edge on 66 (74 - 8). None overlaps the wall or leaves a gap, even for the fractional
    // 3.5.
    double start, move, wallRealX, end;
  };
  // Mover 16 wide, origin at its centre. A wall 16 x 64 with its box at 100..116
  // (right) or 50..66 (left).
  for (Case c : {Case{90, 3.5, 108, 92}, Case{80, 30, 108, 92}, Case{80, -20, 58, 74}, Case{90, -30, 58, 74}}) {
    Actor* wall = box(2, 3, c.wallRealX, 32, 16, 64);
    Actor* m = box(1, 0, c.start, 32, 16, 16);
    // A speed is set by hand so that the zero checked below must come from the hit, since
    // moveActorBy is given its distance directly.
    m->xSpeed = 7;
    m->moveActorBy(c.move, 0, false);
    EXPECT_EQ(m->realX, c.end) << c.start << " by " << c.move;
    EXPECT_EQ(m->colX, c.end - 8);
    EXPECT_EQ(m->xSpeed, 0);
    ASSERT_EQ(records(m), 1u);
    ASSERT_EQ(records(wall), 1u);
    auto r = m->simpleCollisions->entries[0].second;
    EXPECT_TRUE(r->solidCollision);
    EXPECT_EQ(r->otherActor, wall);
    EXPECT_EQ(r->thisFromRight, c.move > 0);
    EXPECT_EQ(r->thisFromLeft, c.move < 0);
    auto twin = wall->simpleCollisions->entries[0].second;
    EXPECT_EQ(twin->thisActor, wall);
    // The wall's record views the same hit from its own side, so its thisActor is the wall and
    // linked() leads back to the mover's record.
    EXPECT_EQ(twin->linked(), r);
    // Both actors leave the engine before the next case, or an old wall would block the following
    // mover.
    eng.removeActor(m);
    eng.removeActor(wall);
  }
}

TEST_F(Scene, FreeDestinationJumpsOverThinActors) {
  Actor* thin = box(2, 3, 100.5, 32, 1, 64);
  Actor* m = box(1, 0, 90, 32, 16, 16);
  // The thin actor covers 100..101. The mover would land on 102..118, clear of it, so the whole
  // move is taken in one go and no record is made.
  m->moveActorBy(20, 0, false);
  EXPECT_EQ(m->realX, 110);
  EXPECT_EQ(records(m), 0u);
  EXPECT_EQ(records(thin), 0u);
  m->moveActorBy(3.5, 0, false);  // fractions stay: the whole amount is added
  EXPECT_EQ(m->realX, 113.5);
}

TEST_F(Scene, StepSizesWholePixelsThenTheFraction) {
  // A sensor in the way makes the move step; the steps show in where it ends.
  box(2, 3, 200, 32, 4, 64, false);
  Actor* m = box(1, 0, 100, 32, 16, 16);
  m->moveActorBy(0.3, 0, false, true);
  EXPECT_DOUBLE_EQ(m->realX, 100.3);
  // Back to 100, so that the second result is measured from the same origin: 100 - 2.25 = 97.75.
  m->resetReal(100, 32);
  m->moveActorBy(-2.25, 0, false, true);
  EXPECT_DOUBLE_EQ(m->realX, 97.75);
}

TEST_F(Scene, NonFiniteStepsEnd) {
  box(2, 3, 200, 32, 4, 64, false);
  Actor* m = box(1, 0, 100, 32, 16, 16);
  // An endless or undefined distance can't be counted down to zero in steps. Both calls have to
  // return and leave the actor where it was.
  m->moveActorBy(std::numeric_limits<double>::infinity(), 0, false, true);
  m->moveActorBy(std::numeric_limits<double>::quiet_NaN(), 0, false, true);
  EXPECT_EQ(m->realX, 100);
}

TEST_F(Scene, SensorsAreRecordedAndPassedThrough) {
  Actor* s = box(2, 3, 100, 32, 4, 64, false);
  Actor* m = box(1, 0, 90, 32, 16, 16);
  m->moveActorBy(8, 0, false);  // destination 98 overlaps the sensor
  EXPECT_EQ(m->realX, 98);
  ASSERT_EQ(records(m), 1u);
  auto r = m->simpleCollisions->entries[0].second;
  EXPECT_FALSE(r->solidCollision);
  EXPECT_TRUE(r->thisCollidedWithSensor);
  EXPECT_EQ(records(s), 1u);
}

TEST_F(Scene, ResponseTextsOverrideSolidity) {
  actor::Collision::addResponse(0, 3, "sensor");
  Actor* wall = box(2, 3, 108, 32, 16, 64);
  Actor* m = box(1, 0, 90, 32, 16, 16);
  m->moveActorBy(5, 0, false);
  // The right edge is at 103, three pixels past the wall's left edge at 100, since groups 0 and 3
  // now meet as sensors.
  EXPECT_EQ(m->realX, 95);  // passes into the wall
  ASSERT_EQ(records(m), 1u);
  EXPECT_TRUE(m->simpleCollisions->entries[0].second->thisCollidedWithSensor);
  (void)wall;

  // The earlier response for groups 0 and 3 is cleared first, so that only the new one decides the
  // second half.
  actor::Collision::resetStatics();
  actor::Collision::addResponse(0, 3, "bump");
  eng.removeActor(wall);
  Actor* soft = box(3, 3, 200, 32, 16, 64, false);
  Actor* n = box(4, 0, 182, 32, 16, 16);
  n->moveActorBy(5, 0, false);
  // The soft box starts at 192, so a full move to 187 would reach 195. The mover stops with its
  // right edge on 192.
  EXPECT_EQ(n->realX, 184);  // a non-solid mask made solid by the response
  (void)soft;
}

TEST_F(Scene, RecordsLastWhileTheActorsMeet) {
  Actor* wall = box(2, 3, 108, 32, 16, 64);
  Actor* m = box(1, 0, 90, 32, 16, 16);
  int calls = 0;
  m->whenCollided->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& a) {
    // The listener's first argument is the record itself, seen from the actor that dispatches.
    EXPECT_EQ(std::static_pointer_cast<actor::Collision>(a[0].getObjectRef())->otherActor, wall);
    ++calls;
    return runtime::Dynamic();
  })));
  m->xSpeed = 50;  // 5 pixels a step
  m->innerUpdate(10, false);
  EXPECT_EQ(m->realX, 92);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m->collisionsCount, 1);
  // Standing still keeps the record and dispatches it again.
  m->innerUpdate(10, false);
  EXPECT_EQ(calls, 2);
  // Pushing on: the new record replaces the old one under its key.
  m->xSpeed = 50;
  m->innerUpdate(10, false);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(records(m), 1u);
  EXPECT_EQ(records(wall), 1u);
  // The replaced record goes to the pool for reuse, while each actor still holds just one.
  EXPECT_EQ(actor::Collision::recycledCollisions.size(), 1u);
  // Moving away without meeting drops it.
  m->xSpeed = -50;
  m->innerUpdate(10, false);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(records(m), 0u);
  EXPECT_EQ(m->collisionsCount, 0);
  // The last actor hit is remembered apart from the records, so it outlives them.
  EXPECT_EQ(Actor::getLastCollidedActor(), wall);
}

TEST_F(Scene, DisposalLowersTheNextKey) {
  Actor* m = box(1, 0, 90, 32, 16, 16);
  for (int k = 0; k < 3; ++k) {
    auto r = std::make_shared<actor::Collision>();
    // Keys 0 and 2 are marked and 1 is kept. The count must then fall to 2 and no lower, since a
    // new record stored under key 1 would overwrite the survivor.
    r->remove = k != 1;
    m->simpleCollisions->set(k, r);
  }
  m->collisionsCount = 3;
  m->disposeRemovedCollisionInfo();
  EXPECT_EQ(m->collisionsCount, 2);
  EXPECT_EQ(records(m), 1u);
}

TEST_F(Scene, GravityWalkOnTilesAndWall) {
  std::shared_ptr<Grid> grid;
  // The grid comes back through the last argument. It is 20 by 10 cells of 16 pixels, and setRect
  // takes column, row, width and height in cells.
  Actor* t = tiles(320, 160, 16, grid);
  grid->setRect(0, 8, 20, 2);  // floor from y 128
  grid->setRect(12, 0, 1, 8);  // wall column 12 (x 192..208)
  eng.gravityY = 100;
  Actor* m = box(1, 0, 100, 100, 16, 16);
  // Speed grows by 1 a step and is applied at once. After 19 steps y is 119; the 20th would add 2,
  // and the floor holds it at 120.
  for (int i = 0; i < 200; ++i) m->innerUpdate(10, false);
  EXPECT_EQ(m->realY, 120);  // resting: bottom on 128
  EXPECT_EQ(m->ySpeed, 0);   // zeroed by the floor every step
  // A floor record stays while it keeps pressing down.
  ASSERT_GE(records(m), 1u);
  m->xSpeed = 100;
  for (int i = 0; i < 200; ++i) m->innerUpdate(10, false);
  EXPECT_EQ(m->realX, 184);  // right edge on 192
  EXPECT_EQ(m->realY, 120);
  EXPECT_EQ(m->xSpeed, 0);  // stopped by the wall
  // The wall zeroed the speed, so it is set again to make the last update press against wall and
  // floor together.
  m->xSpeed = 100;
  m->innerUpdate(10, false);
  EXPECT_EQ(m->realX, 184);
  // Against the floor and the wall at once: two records of one pair of masks.
  EXPECT_EQ(records(m), 2u);
  // The flags are gathered over all records, so the test doesn't depend on which hit was stored
  // first.
  bool right = false, bottom = false;
  for (auto& [k, r] : m->simpleCollisions->entries) {
    EXPECT_EQ(r->otherActor, t);
    EXPECT_TRUE(r->thisCollidedWithTile);
    right |= r->thisFromRight;
    bottom |= r->thisFromBottom;
  }
  EXPECT_TRUE(right && bottom);
}

TEST_F(Scene, GravityStepAndMinimalMode) {
  eng.gravityY = 10;
  Actor* m = box(1, 0, 100, 100, 16, 16);
  m->innerUpdate(10, false);
  EXPECT_DOUBLE_EQ(m->ySpeed, 0.1);
  // Gravity is added before the move: 10 over 10 ms gives a speed of 0.1, which already shifts the
  // actor by 0.01 in this same step.
  EXPECT_DOUBLE_EQ(m->realY, 100.01);
  Actor* n = box(2, 3, 200, 100, 16, 16, true, Actor::MINIMAL_PHYSICS);
  int updates = 0;
  n->whenUpdated->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args&) {
    ++updates;
    return runtime::Dynamic();
  })));
  n->xSpeed = 10;
  n->innerUpdate(10, false);
  // A minimal actor still moves by its speed, but gravity doesn't touch it and whenUpdated isn't
  // dispatched.
  EXPECT_EQ(n->realX, 201);
  EXPECT_EQ(n->ySpeed, 0);
  EXPECT_EQ(updates, 0);
}

TEST_F(Scene, QueriesAtTrialPositions) {
  Actor* a = box(1, 3, 50, 50, 16, 16);
  Actor* b = box(2, 3, 70, 50, 16, 16);
  EXPECT_EQ(a->collide(3, 50, 50), nullptr);
  // At the trial position 60 the box covers 52..68 and meets b at 62..78. At 50 it ends at 58,
  // short of b.
  EXPECT_EQ(a->collide(3, 60, 50), b);
  EXPECT_EQ(a->realX, 50);  // restored
  EXPECT_EQ(a->colX, 42);
  EXPECT_EQ(a->collideWith(a, 50, 50), a);  // does not exclude itself
  EXPECT_EQ(a->collideTypes({-2}, 60, 50), nullptr);
  b->recycled = true;
  EXPECT_EQ(a->collide(3, 60, 50), nullptr);
}

TEST_F(Scene, SameCornerSidesAreBothFalse) {
  Actor* a = box(1, 3, 50, 50, 16, 16);
  Actor* b = box(2, 3, 50, 50, 16, 16);
  auto info = std::make_shared<actor::Collision>();
  a->collide(3, 50, 50);
  a->fillCollisionInfo(*info, b, 1, 0);
  // With equal corners this actor is on neither side and the other on both, so the two flags of a
  // pair can't be read as opposites.
  EXPECT_FALSE(info->thisFromLeft);
  EXPECT_FALSE(info->thisFromRight);
  EXPECT_TRUE(info->otherFromLeft);
  EXPECT_TRUE(info->otherFromRight);
}

TEST_F(Scene, PositionConventions) {
  Actor* a = box(1, 3, 100, 100, 33, 33);
  // Half of 33 is taken as 16, not 16.5, in both directions: 100 - 16 = 84 here, and setX(84)
  // gives 100 again.
  EXPECT_EQ(a->getX(), 84);
  a->setX(84);
  EXPECT_EQ(a->realX, 100);
  a->resetReal(100.5, 100);
  EXPECT_EQ(a->getX(false), 84.5);
  EXPECT_EQ(a->getX(), 85);
  a->setAngle(90);
  // By default the angle is in radians and stored in degrees. With false it is stored as given.
  EXPECT_DOUBLE_EQ(a->realAngle, 5156.6201561775615);
  a->setAngle(90, false);
  EXPECT_EQ(a->realAngle, 90);
  // A push without a direction has no length to divide by and must leave the speed at zero.
  a->push(0, 0, 5);
  EXPECT_EQ(a->xSpeed, 0);
  a->applyTorque(2);
  EXPECT_EQ(a->rSpeed, -2);
  a->fixedRotation = true;
  a->applyTorque(2);
  EXPECT_EQ(a->rSpeed, -2);
  // With fixedRotation set, an update also puts the angle back to 0, whatever was set before.
  a->innerUpdate(10, false);
  EXPECT_EQ(a->realAngle, 0);
}

TEST_F(Scene, SettersMoveThroughWallsUnlessContinuous) {
  box(2, 3, 108, 32, 16, 64);
  Actor* m = box(1, 0, 90, 32, 16, 16);
  m->setX(104);  // origin to 112: inside the wall
  EXPECT_EQ(m->realX, 112);
  m->resetReal(90, 32);
  m->continuousCollision = true;
  m->setX(104);
  EXPECT_EQ(m->realX, 92);
  // The third argument switches the collision test off for this call, even on a continuous actor.
  m->setX(104, false, true);
  EXPECT_EQ(m->realX, 112);
}

}  // namespace
}  // namespace actortest
