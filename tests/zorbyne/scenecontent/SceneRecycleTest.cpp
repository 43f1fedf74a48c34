// Parking and reviving actors on content: the body leaves the world's list and comes
// back at its head, nothing of a parked actor runs again (listeners, timed tasks,
// contacts), revival rebuilds or re-enables behaviours, and removal and pool
// optimising keep the world's body count right.
#include <algorithm>

#include "SceneFixture.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"

using namespace scenetest;
using runtime::Dynamic;
using zorbyne::SceneContent;
using zorbyne::models::Actor;
using zorbyne::models::actor::ActorType;

namespace {
// Walks the world's own linked list instead of asking the body, so a body counts as gone only when
// stepping would no longer meet it.
bool inBodyList(box2D::dynamics::B2World& w, box2D::dynamics::B2Body* b) {
  for (auto* x = w.getBodyList(); x; x = x->getNext())
    if (x == b) return true;
  return false;
}

// The hero's type: a body with a shape that falls, whatever other types the content
// adds (some have a body without a shape, or feel no gravity).
std::shared_ptr<ActorType> physicalType() {
  // Null when no type has this id; the first test asserts on that before using the type.
  for (auto& t : zorbyne::Data::get()->getAllActorTypes())
    if (t->ID == 590) return t;
  return nullptr;
}
}  // namespace

// One actor goes through a full round: created, parked, stepped without, revived. The same pointer
// is checked throughout, because parking keeps the actor and its body alive and only takes them
// out of use.
TEST_F(SceneFixture, ParkedBodyLeavesTheWorldAndComesBackAtTheHead) {
  SceneContent& c = loadScene(14);
  auto type = physicalType();
  ASSERT_NE(type, nullptr);
  auto& w = *c.world;
  Actor* a = c.createActorOfType(type, 100, 50, c.bottomLayer->ID);
  ASSERT_NE(a->body, nullptr);
  // Taken after the actor is created, so its own body is included: parking must give count - 1 and
  // revival exactly count again.
  const auto count = w.getBodyCount();
  (*a->registry)["kept"] = Dynamic(1);

  c.recycleActor(a);
  EXPECT_EQ(w.getBodyCount(), count - 1);
  // The body pointer stays readable here, since the body is unlinked from the world but not
  // destroyed.
  EXPECT_FALSE(inBodyList(w, a->body));
  EXPECT_FALSE(a->body->isActive());
  EXPECT_EQ(a->colX, SceneContent::PARK);
  EXPECT_EQ(a->colY, SceneContent::PARK);
  EXPECT_EQ(a->layer, nullptr);
  // The two lookups part ways while an actor is parked: the one by ID no longer finds it, the list
  // of its type still does.
  EXPECT_EQ(c.getActor(a->ID), nullptr);
  auto* listed = c.getActorsOfType(type.get());
  EXPECT_NE(std::find(listed->begin(), listed->end(), a), listed->end());  // still listed
  for (int i = 0; i < 5; ++i) c.step(10);                                  // the world steps without it

  Actor* back = c.getRecycledActorOfTypeOnLayer(type, 40, 30, c.topLayer->ID);
  // The pool must hand back the parked actor itself. A new actor would make the checks on the old
  // pointer below meaningless.
  ASSERT_EQ(back, a);
  EXPECT_EQ(w.getBodyCount(), count);
  // Box2D puts a new body at the head of the list, and a revived one takes the same place, so
  // bodies are visited in the order a fresh actor would give.
  EXPECT_EQ(w.getBodyList(), a->body);
  EXPECT_TRUE(a->body->isActive());
  EXPECT_EQ(a->layer, c.topLayer);
  EXPECT_EQ(c.getActor(a->ID), a);
  // The entry "kept", written before parking, must be gone: a revived actor carries nothing over
  // from its earlier life.
  EXPECT_TRUE(a->registry->empty());
  EXPECT_EQ(a->colX, 40);
  EXPECT_EQ(a->colY, 30);
  // No check follows; the steps run the world over the relinked body, where a broken list would
  // show itself.
  for (int i = 0; i < 5; ++i) c.step(10);
}

// Everything that could still reach the actor is set up first: its own events, the event of its
// type, timed tasks and live contacts. After parking, each is checked for leftovers.
TEST_F(SceneFixture, ParkedActorRunsNoListenerTaskOrContact) {
  SceneContent& c = loadScene(14);
  auto type = physicalType();
  Actor* a = c.createActorOfType(type, 200, 60, c.bottomLayer->ID);
  Actor* b = c.createActorOfType(type, 200, 60, c.bottomLayer->ID);
  int killed = 0, typeKilled = 0, updated = 0;
  // The event can be null on an actor without listeners, so it is made here before adding one.
  if (!a->whenKilled) a->whenKilled = std::make_shared<zorbyne::event::Event>();
  a->whenKilled->add(counter(killed));
  c.whenTypeGroupKilledEvents->getOrCreate(runtime::Dynamic(type))->add(counter(typeKilled));
  if (!a->whenUpdated) a->whenUpdated = std::make_shared<zorbyne::event::Event>();
  a->whenUpdated->add(counter(updated));

  // Tasks of the actor, two of them adjacent, among others.
  using zorbyne::behavior::TimedTask;
  // The adjacent pair matters: a removal that erases slot 0 and then moves on to slot 1 would skip
  // the second task, which has just slid into slot 0. The task of the other actor and the one with
  // no actor must survive.
  std::vector<std::shared_ptr<TimedTask>> tasks = {
      std::make_shared<TimedTask>(Dynamic(), 10, true, a), std::make_shared<TimedTask>(Dynamic(), 10, true, a),
      std::make_shared<TimedTask>(Dynamic(), 10, true, b), std::make_shared<TimedTask>(Dynamic(), 10, true, a),
      std::make_shared<TimedTask>(Dynamic(), 10, true, nullptr)};
  // Held separately because the positions shift on removal: slot 2 becomes slot 0 and slot 4
  // becomes slot 1.
  const auto keepB = tasks[2], keepScene = tasks[4];
  // The content reaches the task list through this hook, so recycling edits the local vector and
  // the result can be read from it directly.
  c.taskList = [&tasks] { return &tasks; };

  // Dropped onto the scene's terrain, the actor touches it after some steps.
  auto& wf = c.scene->wireframes->front();
  // Centred over the wireframe and 48 above its top edge, since y grows downwards; gravity does
  // the rest.
  a->setXY(wf.x + wf.width * 0.5, wf.y - 48, true, true);
  bool touching = false;
  // Stops at the first step with a contact. The bound of 400 steps turns a missed landing into a
  // failed assertion instead of an endless loop.
  for (int i = 0; i < 400 && !touching; ++i) {
    c.step(10);
    touching = a->contacts.size() > 0;
  }
  ASSERT_TRUE(touching);
  std::vector<Actor*> touched;
  // Either fixture of a contact may belong to the actor, so both are tried and the actor itself is
  // filtered out. This has to happen before recycling, which empties the contacts.
  for (const auto& [key, contact] : a->contacts)
    for (auto* f : {contact->getFixtureA(), contact->getFixtureB()})
      if (auto* o = dynamic_cast<Actor*>(f->getBody()->getUserData()); o && o != a) touched.push_back(o);
  ASSERT_FALSE(touched.empty());
  // The actor was updated while it fell, so the later check compares with this number and not with
  // zero.
  const int before = updated;

  c.recycleActor(a);
  // Parking an actor that is already parked must do nothing; if it ran again, both kill counters
  // would read 2.
  c.recycleActor(a);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(typeKilled, 1);
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0], keepB);
  EXPECT_EQ(tasks[1], keepScene);
  EXPECT_EQ(a->contacts.size(), 0u);
  // The other side must forget the contact too. An entry left there would still lead to a body
  // that is no longer in the world.
  for (Actor* o : touched)
    for (const auto& [key, contact] : o->contacts) {
      EXPECT_NE(contact->getFixtureA()->getBody(), a->body);
      EXPECT_NE(contact->getFixtureB()->getBody(), a->body);
    }
  for (int i = 0; i < 10; ++i) c.step(10);
  EXPECT_EQ(updated, before);
}

// Two actors differ only in customizedBehaviors. The customised one must get a new manager built
// from its type's values, the plain one keeps its manager and has its behaviours switched on
// again.
TEST_F(SceneFixture, RevivalRebuildsCustomisedBehavioursAndReenablesOthers) {
  SceneContent& c = loadScene(14);
  auto type = physicalType();
  int built = 0;
  Actor* builtFor = nullptr;
  runtime::MapRef builtFrom;
  // Stands in for the real builder and records each call, so the test can tell who was rebuilt and
  // from which values.
  c.behaviorBuilder = [&](zorbyne::behavior::BehaviorManager&, const runtime::MapRef& values, Actor& owner) {
    ++built;
    builtFor = &owner;
    builtFrom = values;
  };
  Actor* custom = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  Actor* plain = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  custom->customizedBehaviors = true;
  plain->customizedBehaviors = false;
  auto oldManager = custom->behaviors;
  auto off = std::make_shared<zorbyne::behavior::Behavior>();
  // Disabled from the start, so the last check can see that it was switched on.
  off->enabled = false;
  plain->behaviors->behaviors->push_back(off);
  c.recycleActor(custom);
  c.recycleActor(plain);
  // Creating the actors may already have called the builder; only calls made by the revivals below
  // should count.
  built = 0;

  // Parked actors come back in the order they were parked, custom first and then plain, and the
  // checks rely on that order.
  ASSERT_EQ(c.getRecycledActorOfTypeOnLayer(type, 0, 0, c.bottomLayer->ID), custom);
  EXPECT_NE(custom->behaviors, oldManager);
  EXPECT_FALSE(custom->customizedBehaviors);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(builtFor, custom);
  EXPECT_EQ(builtFrom, type->behaviorValues);

  ASSERT_EQ(c.getRecycledActorOfTypeOnLayer(type, 0, 0, c.bottomLayer->ID), plain);
  // Still 1: reviving the plain actor did not go through the builder.
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(off->enabled);
}

// The pause is on only during the revival itself, so the actor's paused state cannot come from its
// creation or its parking.
TEST_F(SceneFixture, RevivalWhilePausedGivesAPausedActor) {
  SceneContent& c = loadScene(14);
  auto type = physicalType();
  // The type belongs to the shared game data, so its flag is remembered here and put back at the
  // end.
  const bool pausable = type->pausable;
  type->pausable = true;
  Actor* a = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  c.recycleActor(a);
  zorbyne::EngineStatics::paused = true;
  // This call takes a layer constant where getRecycledActorOfTypeOnLayer takes a layer's ID; 2
  // leads to bottomLayer, as checked below.
  Actor* back = c.getRecycledActorOfType(type, 0, 0, 2);  // the back layer
  zorbyne::EngineStatics::paused = false;
  ASSERT_EQ(back, a);
  EXPECT_TRUE(a->paused);
  EXPECT_EQ(a->layer, c.bottomLayer);
  type->pausable = pausable;
}

TEST_F(SceneFixture, RemovalAndOptimisingKeepTheBodyCountRight) {
  SceneContent& c = loadScene(14);
  auto type = physicalType();
  auto& w = *c.world;
  // Taken before either actor exists: two bodies are added, one is unlinked and one destroyed, so
  // the count must end where it began.
  const auto count = w.getBodyCount();
  Actor* parked = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  Actor* removed = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  c.recycleActor(parked);
  c.removeActorForGood(removed);
  EXPECT_EQ(w.getBodyCount(), count);  // one parked out of the list, one destroyed
  auto* pool = c.getRecycledActorsOfType(type.get());
  ASSERT_NE(pool, nullptr);
  EXPECT_NE(std::find(pool->begin(), pool->end(), removed), pool->end());  // stays, never reused

  c.optimizePool();
  // Optimising destroys the parked actor, whose body had already left the count when it was
  // parked. Subtracting it a second time would give count - 1.
  EXPECT_TRUE(parked->destroyed);
  EXPECT_EQ(w.getBodyCount(), count);
  EXPECT_EQ(std::find(pool->begin(), pool->end(), parked), pool->end());
  EXPECT_NE(std::find(pool->begin(), pool->end(), removed), pool->end());
  // Counts the list by hand, because the world's counter and its links are kept separately and
  // could disagree.
  std::int32_t listed = 0;
  for (auto* b = w.getBodyList(); b; b = b->getNext()) ++listed;
  EXPECT_EQ(listed, count);
  // Reuse skips the removed one and makes a new actor.
  Actor* fresh = c.getRecycledActorOfTypeOnLayer(type, 0, 0, c.bottomLayer->ID);
  EXPECT_NE(fresh, removed);
  EXPECT_NE(fresh, parked);
}

TEST_F(SceneFixture, TypeListsAreTheEnginesOwnAndNullLogs) {
  SceneContent& c = loadScene(14);
  auto type = physicalType();
  auto* none = c.getActorsOfType(nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(countLogged("Error: getActorsOfType was passed a null type (Run in Debug mode to see the call stack.)"),
            1u);
  // A type without actors: an empty list stored nowhere.
  auto unused = std::make_shared<ActorType>(*type);
  // A copy of the type under an ID with no actors, which shows that the lookups go by ID.
  unused->ID = 987654;
  EXPECT_TRUE(c.getActorsOfType(unused.get())->empty());
  // Asking must not leave an entry behind, as operator[] on the map would.
  EXPECT_EQ(c.actorsOfType.count(987654), 0u);
  EXPECT_EQ(c.getRecycledActorsOfType(unused.get()), nullptr);
  // The list handed out is the engine's own.
  Actor* a = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  auto* listed = c.getActorsOfType(type.get());
  const auto n = listed->size();
  // Adds the actor a second time through the returned pointer; the content's own list growing to n
  // + 1 proves that no copy was handed out.
  listed->push_back(a);
  EXPECT_EQ(c.actorsOfType[type->ID].size(), n + 1);
}
