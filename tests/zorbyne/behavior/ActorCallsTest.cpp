// Actor, actor type, group and region calls on a loaded content scene, and the
// scene model's questions.
#include "ContentFixture.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/behavior/SceneScript.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"

namespace contenttest {
namespace {

using zorbyne::models::Actor;
using zorbyne::models::Region;
using B2World = box2D::dynamics::B2World;

// Helpers for the script calls tested here. Most tests enter scene 14, take a type from an actor
// already placed there, and compare what Script answers with the scene content itself.
class ActorCalls : public ContentTest {
 protected:
  // The type of a placed actor that has a body.
  Script::ActorType bodyType(zorbyne::SceneContent& c) {
    // Takes the first actor that has a real type, a body and normal physics, because tests such as
    // the terrain one change the bodies of the actors they create. Null means the scene has none,
    // so callers check the result first.
    for (auto& [id, a] : c.allActors)
      if (a->type && a->type->ID != -1 && a->body && a->physicsMode == Actor::NORMAL_PHYSICS) return a->type;
    return nullptr;
  }
  // The listener counts into the caller's variable by reference, so that variable must outlive
  // every dispatch to the list it is added to.
  runtime::Dynamic counter(int& n) {
    return runtime::Dynamic(runtime::makeFunction([&n](const runtime::Args&) {
      ++n;
      return runtime::Dynamic();
    }));
  }
};

// Read by name, the actors of a type are a copy of the engine's list: a script may walk
// it while it creates actors of the type, and what it writes there reaches no list of
// the engine's. The typed call hands out the engine's own list.
TEST_F(ActorCalls, TheActorsOfATypeReadByNameAreACopy) {
  auto& c = enter(14);
  auto type = bodyType(c);
  ASSERT_NE(type, nullptr);
  const runtime::ClassInfo& script = Script::staticClass();
  runtime::Dynamic listed = script.callStatic("getActorsOfType", {runtime::Dynamic(type)});
  ASSERT_TRUE(listed.isArray());
  const auto before = listed.getArray()->size();
  ASSERT_GT(before, 0u);
  EXPECT_EQ(before, Script::getActorsOfType(type).size());
  // Creates one new actor for each one listed. With 3 listed at the start, the copy stays at 3
  // while the engine's list grows to 6, so the loop never chases its own additions.
  for (std::size_t i = 0; i < before; ++i) Script::createActor(type, 0, 0, c.topLayer->ID);
  EXPECT_EQ(listed.getArray()->size(), before);
  EXPECT_EQ(Script::getActorsOfType(type).size(), 2 * before);
  listed.getArray()->clear();
  EXPECT_EQ(Script::getActorsOfType(type).size(), 2 * before);
  // Compares addresses, not contents: the typed call gives a reference to the scene's own list,
  // which changes as actors come and go.
  EXPECT_EQ(&Script::getActorsOfType(type), c.getActorsOfType(type.get()));
}

TEST_F(ActorCalls, CreatedAndRecycledActorsComeBackThroughTheirIds) {
  auto& c = enter(14);
  auto type = bodyType(c);
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(Script::getTopLayer(), c.topLayer->ID);
  // 10.7 is chosen to tell cutting from rounding, which would give 11.
  Actor* a = Script::createActor(type, 10.7, 20.2, c.topLayer->ID);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Script::getLastCreatedActor(), a);
  EXPECT_EQ(Script::getActor(a->ID), a);
  EXPECT_EQ(a->layer, c.topLayer);
  EXPECT_EQ(a->getX(), 10);  // cut to whole pixels
  EXPECT_EQ(a->getY(), 20);
  auto ofType = Script::getActorsOfType(type);
  EXPECT_NE(std::find(ofType.begin(), ofType.end(), a), ofType.end());

  int killed = 0;
  c.whenTypeGroupKilledEvents->getOrCreate(runtime::Dynamic(type))->add(counter(killed));
  // Only the first call retires the actor and tells the listeners. The repeat and the null call
  // are ignored, so the count stays at 1.
  Script::recycleActor(a);
  Script::recycleActor(a);
  Script::recycleActor(nullptr);
  EXPECT_EQ(killed, 1);
  EXPECT_TRUE(a->recycled);
  // A retired actor is no longer found by its ID, although the object itself still exists and can
  // be read through the old pointer.
  EXPECT_EQ(Script::getActor(a->ID), nullptr);

  // The retired actor comes back, on the bottom layer, at exactly the place asked.
  Actor* b = Script::createRecycledActor(type, 5, 6, Script::BACK);
  // It is the same object, not a new one like it. A script that kept the pointer from before the
  // recycling now holds a live actor again.
  EXPECT_EQ(b, a);
  EXPECT_FALSE(b->recycled);
  EXPECT_EQ(b->layer, c.bottomLayer);
  EXPECT_EQ(Script::getLastCreatedActor(), b);
  EXPECT_EQ(Script::getActor(b->ID), b);

  // 5 is none of the three layer orders. The actor is still made, on the top layer, and one
  // warning is logged.
  Actor* d = Script::createRecycledActor(type, 1, 2, 5);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->layer, c.topLayer);
  EXPECT_EQ(loggedCount("Layer order identifier \"5\" is not FRONT, MIDDLE, or BACK -- assuming top layer"), 1u);
  Actor* e = Script::createRecycledActorOnLayer(type, 1, 2, c.middleLayer);
  EXPECT_EQ(e->layer, c.middleLayer);
  EXPECT_EQ(Script::getLastCreatedActor(), e);

  // A failed creation also clears the last created actor, so a script that reads it afterwards
  // gets null and not the actor made before.
  EXPECT_EQ(Script::createActor(nullptr, 0, 0, c.topLayer->ID), nullptr);
  EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
  EXPECT_EQ(loggedCount("Tried to create actor with null or invalid type."), 1u);
  EXPECT_TRUE(Script::getActorsOfType(nullptr).empty());
  EXPECT_EQ(loggedCount("Error: getActorsOfType was passed a null type (Run in Debug mode to see the call stack.)"),
            1u);
}

TEST_F(ActorCalls, TypesAndGroupsByIdAndName) {
  auto& c = enter(14);
  auto type = bodyType(c);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(Script::getActorType(type->ID), type);
  EXPECT_EQ(Script::getActorTypeByName(type->name), type);
  // Types and other resources are looked up by the same kind of ID, so finding an entry is not
  // enough: it must also be an actor type.
  EXPECT_EQ(Script::getActorType(type->spriteID), nullptr);  // a resource of another kind
  EXPECT_EQ(Script::getActorType(987654), nullptr);
  auto all = Script::getAllActorTypes();
  EXPECT_NE(std::find(all.begin(), all.end(), type), all.end());

  auto* group = Script::getActorGroup(type->groupID);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ID, type->groupID);
  EXPECT_EQ(Script::getGroupByName(group->name), group);
  // The engine falls back to the actors' group for a name it does not know.
  EXPECT_EQ(Script::getGroupByName("no such group"), Script::getActorGroup(3));
  // An unknown ID gives null, unlike an unknown name. A caller therefore cannot find a misspelt
  // group name by testing for null.
  EXPECT_EQ(Script::getActorGroup(987654), nullptr);
}

TEST_F(ActorCalls, RegionsFindTheActorsInsideThem) {
  auto& c = enter(14);
  auto type = bodyType(c);
  std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>> none;
  // The region has no shapes and is filled by hand through addActor below, so the test does not
  // depend on a physics step to report who is inside.
  auto* r = c.make<Region>(&c, 0, 0, none, platform::geom::Rectangle(0, 0, 50, 50));
  r->ID = -1;
  c.addRegion(r);
  EXPECT_EQ(Script::getRegion(r->ID), r);
  auto all = Script::getAllRegions();
  EXPECT_EQ(all.size(), c.regions.size());
  EXPECT_NE(std::find(all.begin(), all.end(), r), all.end());
  EXPECT_TRUE(Script::getActorsInRegion(r).empty());

  Actor* a = Script::createActor(type, 10, 10, c.topLayer->ID);
  r->addActor(a);
  EXPECT_EQ(Script::getActorsInRegion(r), std::vector<Actor*>{a});
  EXPECT_TRUE(Script::isInRegion(a, r));
  // A gone actor leaves a null entry.
  c.removeActorForGood(a);
  // The entry stays and turns null, so the list still has length 1. Code that walks the actors of
  // a region has to check each entry.
  EXPECT_EQ(Script::getActorsInRegion(r), std::vector<Actor*>{nullptr});

  // Made but never passed to addRegion, so the scene does not know it. isInRegion treats it like a
  // null region: it answers false and logs the message, once for each of the two calls.
  auto* stray = c.make<Region>(&c, 0, 0, none, platform::geom::Rectangle(0, 0, 5, 5));
  EXPECT_FALSE(Script::isInRegion(a, stray));
  EXPECT_FALSE(Script::isInRegion(a, nullptr));
  EXPECT_EQ(loggedCount("Region does not exist."), 2u);
  EXPECT_EQ(Script::getRegion(987654), nullptr);
}

TEST_F(ActorCalls, ScriptsListenOnTheScenesOwnRegions) {
  auto& c = enter(14);
  Region* r = Script::createBoxRegion(0, 0, 64, 64);
  Actor* a = Script::createActor(bodyType(c), 10, 10, c.topLayer->ID);
  zorbyne::behavior::SceneScript script;
  std::vector<runtime::Dynamic> got;
  auto keep = runtime::Dynamic(runtime::makeFunction([&got](const runtime::Args& args) {
    // Assigning replaces the earlier arguments, so got holds those of the latest call only.
    got.assign(args.begin(), args.end());
    return runtime::Dynamic();
  }));
  script.addActorEntersRegionListener(r, keep);
  script.addActorExitsRegionListener(r, keep);
  ASSERT_EQ(r->whenActorEntered->length, 1);
  ASSERT_EQ(r->whenActorExited->length, 1);
  // The event is fired by hand with one argument, the actor. The listener nevertheless receives
  // two, and the second is null.
  zorbyne::event::dispatch(r->whenActorEntered,
                           {runtime::Dynamic(std::static_pointer_cast<Actor>(a->shared_from_this()))});
  ASSERT_EQ(got.size(), 2u);
  // The cast to the base class makes both sides the same pointer type before they are compared.
  EXPECT_EQ(got[0].getObject(), static_cast<runtime::Object*>(a));
  EXPECT_TRUE(got[1].isNull());
  // Anything but a region is refused as a null region.
  script.addActorEntersRegionListener(a, keep);
  script.addActorEntersRegionListener(nullptr, keep);
  EXPECT_EQ(loggedCount("Cannot add listener function to null region."), 2u);
}

TEST_F(ActorCalls, MadeRegionsArePlacedByTheirTopLeftAndCanBeRemoved) {
  auto& c = enter(14);
  EXPECT_EQ(Script::getLastCreatedRegion(), nullptr);  // the scene's own regions do not set it
  Region* box = Script::createBoxRegion(100, 50, 40, 30);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Script::getLastCreatedRegion(), box);
  EXPECT_EQ(Script::getRegion(box->ID), box);
  EXPECT_EQ(box->getX(), 100);
  EXPECT_EQ(box->getY(), 50);
  EXPECT_EQ(box->getWidth(), 40);
  EXPECT_EQ(box->getHeight(), 30);
  // The position is the top left of the circle's box, not its centre. With radius 8 at (10, 20)
  // the width is 16 and the centre lies at (18, 28).
  Region* round = Script::createCircularRegion(10, 20, 8);
  ASSERT_NE(round, nullptr);
  EXPECT_NE(round->ID, box->ID);
  EXPECT_TRUE(round->isCircle);
  EXPECT_EQ(round->getWidth(), 16);
  EXPECT_EQ(round->getX(), 10);
  EXPECT_EQ(round->getY(), 20);
  EXPECT_EQ(Script::getLastCreatedRegion(), round);

  const std::size_t count = c.regions.size();
  // Removal takes the region out of the scene's list and out of the lookup by ID, and marks it
  // destroyed. An unknown ID, as below, changes nothing.
  Script::removeRegion(box->ID);
  EXPECT_EQ(c.regions.size(), count - 1);
  EXPECT_EQ(Script::getRegion(box->ID), nullptr);
  EXPECT_TRUE(box->destroyed);
  Script::removeRegion(987654);
  EXPECT_EQ(c.regions.size(), count - 1);
}

TEST_F(ActorCalls, PassingThroughTerrainFollowsTheBullets) {
  auto& c = enter(14);
  auto type = bodyType(c);
  Actor* one = Script::createActor(type, 10, 10, c.topLayer->ID);
  Actor* two = Script::createActor(type, 60, 10, c.topLayer->ID);
  ASSERT_TRUE(one->body && two->body);
  Script::makeActorNotPassThroughTerrain(one);
  Script::makeActorNotPassThroughTerrain(two);
  EXPECT_TRUE(B2World::m_continuousPhysics);
  EXPECT_TRUE(one->body->isBullet() && two->body->isBullet());
  // The switch belongs to the whole world, while the bullet flag belongs to one body. Letting the
  // first actor through clears its own flag only; the switch goes off when the second, the last
  // bullet, is let through too.
  Script::makeActorPassThroughTerrain(one);
  EXPECT_FALSE(one->body->isBullet());
  EXPECT_TRUE(B2World::m_continuousPhysics);
  Script::makeActorPassThroughTerrain(two);
  EXPECT_FALSE(B2World::m_continuousPhysics);

  // An actor in simple mode in a game with physics only switches the world.
  two->physicsMode = Actor::SIMPLE_PHYSICS;
  Script::makeActorNotPassThroughTerrain(two);
  EXPECT_TRUE(B2World::m_continuousPhysics);
  EXPECT_FALSE(two->continuousCollision);
  Script::makeActorPassThroughTerrain(two);  // not normal physics: the switch stays
  EXPECT_TRUE(B2World::m_continuousPhysics);

  // Without physics the simple actor's own flag turns.
  zorbyne::EngineStatics::NO_PHYSICS = true;
  Script::makeActorNotPassThroughTerrain(two);
  EXPECT_TRUE(two->continuousCollision);
  Script::makeActorPassThroughTerrain(two);
  EXPECT_FALSE(two->continuousCollision);
  // Both are statics that outlive the scene, so they are put back by hand for the tests that
  // follow.
  zorbyne::EngineStatics::NO_PHYSICS = false;
  B2World::m_continuousPhysics = false;
}

TEST_F(ActorCalls, SceneIdsByNameAndAtlasStates) {
  enter(14);
  ASSERT_NE(Script::getScene(), nullptr);
  EXPECT_EQ(Script::getScene()->ID, 14);
  auto& model = *zorbyne::models::GameModel::instance;
  const std::string name = model.scenes.at(14)->name;
  std::int32_t id = Script::getIDForScene(name);
  ASSERT_NE(id, -1);
  // Scene names need not be unique, so the ID found may be another than 14. That is why the names
  // are compared and not the IDs.
  EXPECT_EQ(model.scenes.at(id)->name, name);
  EXPECT_EQ(Script::getIDForScene("no scene has this name"), -1);

  EXPECT_FALSE(Script::atlasIsLoaded(987654));
  for (auto& [aid, atlas] : model.atlases) {
    // The answer has to follow the atlas's active flag both before and after the load request,
    // whichever state the atlas is in. An unknown ID simply counts as not loaded.
    EXPECT_EQ(Script::atlasIsLoaded(aid), atlas->active) << aid;
    Script::loadAtlas(aid);  // applies at the next scene change only
    EXPECT_EQ(Script::atlasIsLoaded(aid), atlas->active) << aid;
  }
}

TEST_F(ActorCalls, DeferredActorsAreMadeInTheNextScene) {
  auto& c = enter(14);
  auto type = bodyType(c);
  Actor* last = Script::createActor(type, 1, 1, c.topLayer->ID);
  // The fraction is cut when the actor is made, as for a direct creation: 30.9 becomes 30, which
  // the search below relies on.
  Script::createActorInNextScene(type, 30.9, 40, c.topLayer->ID);
  Script::createActorInNextScene(type, 50, 60, c.topLayer->ID);
  EXPECT_EQ(Script::getLastCreatedActor(), last);  // only made in the next scene
  engine->switchScene(14);
  frame(16);
  ASSERT_NE(engine->content, nullptr);
  // The content is read again from the engine, because the earlier reference belongs to the scene
  // that was left.
  auto& next = *engine->content;
  // The last deferred actor is the last created one as the scene starts.
  Actor* second = dynamic_cast<Actor*>(Script::getLastCreatedActor());
  ASSERT_NE(second, nullptr);
  // Deferred actors are made in the order they were asked for, so the one at (50, 60) comes last.
  EXPECT_EQ(second->getX(), 50);
  EXPECT_EQ(second->getY(), 60);
  EXPECT_EQ(Script::getActor(second->ID), second);
  std::size_t found = 0;
  for (auto& [id, a] : next.allActors)
    if (a->type == type && a->getX() == 30 && a->getY() == 40) ++found;
  EXPECT_EQ(found, 1u);
  // The queue must be empty after use, or the next scene change would make the same actors once
  // more.
  EXPECT_TRUE(engine->actorsToCreateInNextScene.empty());
}

TEST_F(ActorCalls, CallsWithoutASceneAnswerNothing) {
  start();
  // Script still has its engine but there is no scene content. Each call has to check for that and
  // answer null, -1 or an empty list; recycling null must simply return.
  engine->content.reset();
  EXPECT_EQ(Script::createActor(nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(Script::getActor(1), nullptr);
  EXPECT_TRUE(Script::getAllRegions().empty());
  EXPECT_EQ(Script::getTopLayer(), -1);
  EXPECT_EQ(Script::getScene(), nullptr);
  Script::recycleActor(nullptr);
}

}  // namespace
}  // namespace contenttest
