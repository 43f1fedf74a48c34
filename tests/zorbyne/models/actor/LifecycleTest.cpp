// Lifecycle, pooling, listeners, animations and regions without a physics world.
#include "ActorTestSupport.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/actor/ActorType.h"

namespace actortest {
namespace {

// The listener holds a reference to n, so n has to outlive every dispatch. Each call makes a
// separate listener, even for the same n.
runtime::Dynamic counter(int& n) {
  return runtime::Dynamic(runtime::makeFunction([&n](const runtime::Args&) {
    ++n;
    return runtime::Dynamic();
  }));
}

TEST_F(Scene, DestroyIsIdempotentAndEverythingAfterIsSafe) {
  Actor* wall = box(2, 3, 108, 32, 16, 64);
  Actor* m = box(1, 0, 90, 32, 16, 16);
  // The wall covers 100 to 116 and the mover 82 to 98. A move by 5 would bring its right edge to
  // 103, so they meet and the wall gets a record, which is still there once the mover is gone.
  m->moveActorBy(5, 0, false);
  ASSERT_EQ(records(wall), 1u);
  int killed = 0;
  m->whenKilled->add(counter(killed));
  m->die();
  m->die();
  EXPECT_EQ(killed, 2);  // both fire; the list is then emptied of foreign listeners only
  eng.removeActor(m);
  // A second removal of the same actor has to do nothing.
  eng.removeActor(m);
  EXPECT_TRUE(m->destroyed);
  EXPECT_EQ(eng.getActor(1), nullptr);
  // Scripts keep calling a destroyed actor.
  m->innerUpdate(10, false);
  m->internalUpdate(10, true);
  m->moveActorBy(10, 10, false);
  m->setXY(5, 5);
  m->switchAnimation("idle", true);
  m->switchToDefaultAnimation();
  m->handleCollisions();
  m->handleCollisionsSimple();
  m->disposeRemovedCollisionInfo();
  m->clearCollisionInfoList();
  m->setActorValue("a", runtime::Dynamic(1));
  // A value set on a destroyed actor is dropped, not stored.
  EXPECT_FALSE(m->hasActorValue("a"));
  m->registerListener(std::make_shared<zorbyne::event::Event>(), runtime::Dynamic());
  m->removeAllListeners();
  m->resetListeners();
  m->initScripts();
  m->die();
  m->checkScreenState();
  m->moveTo(1, 1);
  m->cancelTweens();
  EXPECT_EQ(m->getCurrentFrame(), 0);
  // The other side still holds its twin and dispatches it safely.
  wall->innerUpdate(10, false);
  // Nothing meets the removed actor any more.
  Actor* n = box(3, 0, 80, 32, 16, 16);
  // This actor covers 72 to 88, which overlaps where the removed one stood but ends short of the
  // wall at 100. A null result therefore means that the removed actor is no longer found.
  EXPECT_EQ(n->collide(0, 80, 32), nullptr);
}

TEST_F(Scene, ListenerRegistry) {
  Actor* a = box(1, 3, 0, 0, 8, 8);
  auto list = std::make_shared<zorbyne::event::Event>();
  auto other = std::make_shared<zorbyne::event::Event>();
  int n = 0;
  auto f = counter(n), g = counter(n);
  list->add(f);
  a->registerListener(list, f);
  list->add(g);
  a->registerListener(list, g);
  // Registering twice for one event keeps a single reference to it, and both listeners go into the
  // array under that reference's index, 0.
  EXPECT_EQ(a->allEventReferences->size(), 1u);
  EXPECT_EQ((*a->allListeners)[0].size(), 2u);
  a->removeAllListeners();
  // The listeners are taken off the event itself, not just forgotten by the actor. The references
  // are emptied too, which is why the next event gets index 0 again.
  EXPECT_EQ(list->length, 0);
  other->add(f);
  a->registerListener(other, f);
  EXPECT_EQ(a->allEventReferences->size(), 1u);
  EXPECT_EQ((*a->allListeners)[0].size(), 1u);  // the old array under 0 is replaced
  a->resetListeners();
  EXPECT_EQ(other->length, 1);  // foreign lists are left alone
  a->whenCreated->add(counter(n));
  a->whenUpdated->add(counter(n));
  a->resetListeners();
  // A reset spares the creation listeners and empties the update listeners.
  EXPECT_EQ(a->whenCreated->length, 1);
  EXPECT_EQ(a->whenUpdated->length, 0);
}

TEST_F(Scene, InitScriptsGuardsAndMinimalMode) {
  Actor* a = box(1, 3, 0, 0, 8, 8);
  int n = 0;
  // The throwing listener comes first, so a count of 1 shows that its error stays inside the
  // dispatch and the next listener still runs.
  a->whenCreated->add(runtime::Dynamic(
      runtime::makeFunction([](const runtime::Args&) -> runtime::Dynamic { throw runtime::Error("boom"); })));
  a->whenCreated->add(counter(n));
  a->initScripts();
  EXPECT_EQ(n, 1);
  Actor* b = box(2, 3, 0, 0, 8, 8, true, Actor::MINIMAL_PHYSICS);
  b->whenCreated->add(counter(n));
  // An actor in minimal mode does not fire its creation listeners here, so the count stays at 1.
  b->initScripts();
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(b->handlesCollisions);
}

TEST_F(Scene, ScreenStateAndValues) {
  zorbyne::EngineStatics::screenWidth = 427;
  zorbyne::EngineStatics::screenHeight = 240;
  zorbyne::EngineStatics::sceneWidth = 1000;
  zorbyne::EngineStatics::sceneHeight = 1000;
  // Centred at (20, 20) with a size of 40, the actor covers 0 to 40 on both axes, inside both the
  // screen and the scene.
  Actor* a = box(1, 3, 20, 20, 40, 40);
  std::vector<bool> seen;
  a->whenPositionStateChanged->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& args) {
    for (auto& v : args) seen.push_back(v.getBool());
    return runtime::Dynamic();
  })));
  a->checkScreenState();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  zorbyne::EngineStatics::cameraX = 40;  // right edge exactly at the camera's left edge
  a->resetReal(20, 20);
  EXPECT_TRUE(a->isOnScreen());
  zorbyne::EngineStatics::cameraX = 41;
  EXPECT_FALSE(a->isOnScreen());
  // Padding widens the view to the left: its edge goes from 41 to 41 - 50 = -9, so the actor's
  // right edge at 40 counts again.
  zorbyne::EngineStatics::paddingLeft = 50;
  EXPECT_TRUE(a->isOnScreen());
  zorbyne::EngineStatics::paddingLeft = 0;
  zorbyne::EngineStatics::cameraX = 0;
  // Storing an empty value leaves the name unset.
  a->setActorValue("v", runtime::Dynamic());
  EXPECT_FALSE(a->hasActorValue("v"));
  a->setActorValue("v", runtime::Dynamic(3));
  EXPECT_EQ(a->getActorValue("v").getInt(), 3);
  a->ID = 12;
  // With no name, the text falls back to a fixed label and the ID.
  a->name.clear();
  EXPECT_EQ(a->toString(), "Unknown Actor 12");
}

TEST_F(Scene, PauseNeedsAPausableType) {
  Actor* a = box(1, 3, 0, 0, 8, 8);
  // The actor has no type yet, so the call is ignored. Only a type that allows pausing lets it
  // through.
  a->pause();
  EXPECT_FALSE(a->paused);
  a->type = std::make_shared<actor::ActorType>(5, -1, "T", 3, -1, nullptr, nullptr, 1, true, true, false);
  a->pause();
  EXPECT_TRUE(a->paused);
  // Speed 100 over a step of 10 moves the actor by 10. While paused the step moves nothing, and
  // the speed is kept for after the pause.
  a->xSpeed = 100;
  a->innerUpdate(10, false);
  EXPECT_EQ(a->realX, 0);
  a->unpause();
  a->innerUpdate(10, false);
  EXPECT_EQ(a->realX, 10);
}

TEST_F(Scene, AnimationSwitchTakesTheNewMaskList) {
  auto s = makeSprite(50, {{0, "small", 16, 16, {{16, 16}}}, {1, "tall", 16, 32, {{16, 32}}}});
  ActorArgs args;
  args.sprite = s;
  args.physicsMode = Actor::SIMPLE_PHYSICS;
  Actor* a = eng.make<Actor>(&eng, 1, 3, args);
  eng.addActor(a);
  // Kept as a bare pointer and read again after the switch, to see what became of the old list.
  auto* first = a->_mask.get();
  a->switchAnimation("tall");
  EXPECT_EQ(a->cacheHeight, 32);
  EXPECT_NE(a->_mask.get(), first);
  EXPECT_EQ(a->_mask, a->shapeMap["tall"]);
  EXPECT_EQ(a->HITBOX, a->shapeMap["tall"]);
  EXPECT_EQ(first->parent, nullptr);  // the old list let go of its owner
  // An unknown name is ignored and the current animation stays.
  a->switchAnimation("nothing");
  EXPECT_EQ(a->currAnimationName, "tall");
  a->switchAnimation("recyclingDefault");
  EXPECT_EQ(a->_mask, a->shapeMap["tall"]);  // no shapes there: the mask stays
}

TEST_F(Scene, GroupsAndTypes) {
  actor::Group g(3, "Actors");
  EXPECT_EQ(g.toString(), "[Group 3,Actors]");
  Actor* a = box(1, 3, 0, 0, 8, 8);
  g.addChild(a);
  // A group does not check for duplicates: the same actor is listed twice.
  g.addChild(a);
  EXPECT_EQ(g.list.size(), 2u);
  actor::ActorType t(590, -1, "Hero", 0, -1, nullptr, nullptr, 0, true, false, false);
  EXPECT_EQ(t.toString(), "Hero");
  EXPECT_EQ(t.sID, "590,Hero");
  // Names are matched by case, and one that isn't recognised gives 0.
  EXPECT_EQ(actor::PhysicsMode::fromString(std::string("simple_physics")), 0);
  EXPECT_EQ(actor::PhysicsMode::fromString(std::string("SIMPLE_PHYSICS")), 1);
  // An unknown mode is named as the normal one, yet fromInt passes the number through unchanged.
  EXPECT_EQ(actor::PhysicsMode::toString(7), "NORMAL_PHYSICS");
  EXPECT_EQ(actor::PhysicsMode::fromInt(7), 7);
}

TEST_F(Scene, SpriteSizeAndSharedClock) {
  auto s = makeSprite(60, {});
  s->animations[0] = std::make_shared<actor::Animation>(0, "walk", s.get(), nullptr, nullptr, true, false, 96, 10, 0, 0,
                                                        std::vector<std::int32_t>{100, 100}, 2, 4, 1);
  s->defaultAnimation = 0;
  // The sheet is 96 wide with 4 frames across, so a frame is 24 wide. The frame count of 2 plays
  // no part.
  EXPECT_EQ(s->get_width(), 24);
  auto& a = *s->animations[0];
  // Ten steps of 10 add up to exactly the frame's 100, which is not yet enough. The eleventh
  // brings the timer to 110, so the frame changes and the 10 left over carries on.
  for (int i = 0; i < 10; ++i) actor::Animation::updateAll(10);
  EXPECT_EQ(a.sharedFrameIndex, 0);
  actor::Animation::updateAll(10);
  EXPECT_EQ(a.sharedFrameIndex, 1);
  EXPECT_EQ(a.sharedTimer, 10);
  // With no sprite behind it and three durations, the animation still has a single entry in
  // frames.
  auto orphan = std::make_shared<actor::Animation>(1, "o", nullptr, nullptr, nullptr, true, false, 10, 10, 0, 0,
                                                   std::vector<std::int32_t>{10, 10, 10}, 3, 3, 1);
  EXPECT_EQ(orphan->frames.size(), 1u);
  // The sprite's last owner goes here and takes its animation along, so the reference a must not
  // be used below. The orphan is still alive for the next clock step.
  s.reset();
  sprites.clear();
  // Animations that are gone have left the shared clock.
  actor::Animation::updateAll(10);
}

TEST_F(Scene, RegionsWithoutPhysicsReportEnterAndExit) {
  Region* r = eng.make<Region>(&eng, 100, 32, std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>{},
                               platform::geom::Rectangle(0, 0, 20.6, 64.4));
  r->ID = 7;
  eng.addActor(r);
  // The region's own size is rounded, 20.6 to 21 and 64.4 to 64, while its hitbox cuts the
  // fraction off and is 20 wide.
  EXPECT_EQ(r->regionWidth, 21);
  EXPECT_EQ(r->regionHeight, 64);
  EXPECT_EQ(dynamic_cast<Hitbox*>(r->HITBOX.get())->_width, 20);
  Actor* m = box(1, 0, 40, 32, 16, 16);
  std::vector<std::string> events;
  r->whenActorEntered->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& a) {
    events.push_back("in " + std::to_string(asActor(a[0])->ID));
    return runtime::Dynamic();
  })));
  r->whenActorExited->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& a) {
    events.push_back("out " + std::to_string(asActor(a[0])->ID));
    return runtime::Dynamic();
  })));
  // Stepping moves meet the region on the way.
  m->moveActorBy(60, 0, false, true);
  // A region doesn't block: the mover goes the full 60 from 40 to 100.
  EXPECT_EQ(m->realX, 100);
  // The actor counts as inside at once, but the event waits for the region's own update and fires
  // a single time.
  EXPECT_TRUE(r->containsActor(m));
  r->innerUpdate(10, true);
  EXPECT_EQ(events, (std::vector<std::string>{"in 1"}));
  r->innerUpdate(10, true);
  EXPECT_EQ(events.size(), 1u);
  // Placed far away without a stepped move. The region notices the exit in its next update.
  m->setX(300);
  r->innerUpdate(10, true);
  EXPECT_EQ(events, (std::vector<std::string>{"in 1", "out 1"}));
  EXPECT_FALSE(r->containsActor(m));
  EXPECT_FALSE(r->containsActor(nullptr));
}

TEST_F(Scene, RegionQueues) {
  Region* r = eng.make<Region>(&eng, 0, 0, std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>{},
                               platform::geom::Rectangle(0, 0, 1000, 1000));
  Actor* a = box(1, 3, 10, 10, 8, 8);
  Actor* b = box(2, 3, 10, 10, 8, 8);
  Actor* c = box(3, 3, 10, 10, 8, 8);
  std::vector<std::int32_t> order;
  r->whenActorEntered->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& x) {
    order.push_back(asActor(x[0])->ID);
    return runtime::Dynamic();
  })));
  r->addActor(a);
  r->addActor(b);
  r->addActor(c);
  // Adding the same actor twice before an update still gives one event.
  r->addActor(c);
  r->innerUpdate(10, true);
  // Entries are reported newest first, so a script sees the reverse of the order in which they
  // were added.
  EXPECT_EQ(order, (std::vector<std::int32_t>{3, 2, 1}));
  r->removeActor(a);
  r->addActor(a);  // back before the update: no events, still inside
  EXPECT_TRUE(r->justRemoved.empty());
  EXPECT_TRUE(r->justAdded.empty());
  // An actor with ID -1 is not taken in; the region's table is keyed by actor ID.
  Actor* unset = box(-1, 3, 10, 10, 8, 8);
  r->addActor(unset);
  EXPECT_FALSE(r->containsActor(unset));
  // An actor removed for good leaves the region's table.
  eng.removeActor(b);
  r->innerUpdate(10, true);
  EXPECT_FALSE(r->containedActors.count(2));
}

TEST_F(Scene, MouseStates) {
  Actor* a = box(1, 3, 50, 50, 20, 20);  // box 40..60
  std::vector<std::int32_t> seen;
  a->whenMousedOver->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& x) {
    seen.push_back(x[0].getInt());
    return runtime::Dynamic();
  })));
  // Sets the whole mouse state, then runs one actor update, so each call stands for one frame of
  // input.
  auto step = [&](double mx, double my, bool down, bool pressed, bool released) {
    zorbyne::Input::mouseX = mx;
    zorbyne::Input::mouseY = my;
    zorbyne::Input::mouseDown = down;
    zorbyne::Input::mousePressed = pressed;
    zorbyne::Input::mouseReleased = released;
    a->innerUpdate(10, false);
  };
  step(0, 0, false, false, false);
  EXPECT_TRUE(seen.empty());
  step(40, 40, false, false, false);  // left-top edge is inside
  step(45, 45, false, false, false);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1}));
  // The codes seen are 1 on arrival, 3 on the press, 4 while held and 5 on release. The second
  // step inside, with no button, reported nothing.
  step(45, 45, true, true, false);
  step(45, 45, true, false, false);
  step(45, 45, false, false, true);
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 3, 4, 5}));
  step(60, 45, false, false, false);  // right edge is outside
  EXPECT_EQ(seen.back(), -1);
  // Leaving is reported for one step; the next step outside settles the state at 0.
  step(60, 45, false, false, false);
  EXPECT_EQ(a->mouseState, 0);
  seen.clear();
  step(50, 50, true, true, true);  // arrive, press and release in one step
  // With the press and the release in the same step, the held code 4 is left out.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 3, 5}));
  // Turned by 90 degrees about its centre, 40 x 10.
  Actor* b = box(2, 3, 200, 200, 40, 10);
  // Turned, the box covers x 195 to 205 and y 180 to 220. So (200, 215) is inside, while (215,
  // 200) is outside although the unturned box would hold it.
  b->rotation = 90;
  zorbyne::Input::mouseX = 200;
  zorbyne::Input::mouseY = 215;
  EXPECT_TRUE(b->isMouseOver());
  zorbyne::Input::mouseX = 215;
  zorbyne::Input::mouseY = 200;
  EXPECT_FALSE(b->isMouseOver());
  b->rotation = 0;
  // A mirrored actor must not end up with its left and right edges swapped. At scale -2 it reaches
  // 40 to each side of 200, so 185 is inside.
  b->realScaleX = -2;
  zorbyne::Input::mouseX = 185;
  EXPECT_TRUE(b->isMouseOver());
  // The input state is static, so it is put back for the tests that follow.
  zorbyne::Input::mouseX = zorbyne::Input::mouseY = 0;
  zorbyne::Input::mouseDown = zorbyne::Input::mousePressed = zorbyne::Input::mouseReleased = false;
}

}  // namespace
}  // namespace actortest

#include "zorbyne/io/ActorBuilders.h"

namespace actortest {
namespace {

// A plain test without the scene: the builders need only the field structs.
TEST(ActorBuilders, FormsBecomeTypesAndSprites) {
  zorbyne::io::ActorTypeFields t;
  t.ID = 590;
  t.name = "Hero";
  t.groupID = 0;
  t.spriteID = 12;
  t.physicsMode = 1;
  t.pausable = true;
  t.bodyDef.bullet = true;
  auto type = actor::buildActorType(t);
  EXPECT_EQ(type->spriteID, 12);
  EXPECT_EQ(type->physicsMode, 1);
  EXPECT_TRUE(type->pausable);
  ASSERT_TRUE(type->bodyDef);
  EXPECT_TRUE(type->bodyDef->bullet);

  zorbyne::io::SpriteFields s;
  s.ID = 12;
  s.defaultAnimation = 3;
  zorbyne::io::AnimationFields a;
  a.animID = 3;
  a.animName = "run";
  a.imgWidth = 96;
  a.imgHeight = 10;
  a.framesAcross = 4;
  a.framesDown = 1;
  a.frameCount = 4;
  a.looping = true;
  a.durations = {100, 100, 100, 100};
  // Width and height come first, then the offset, the solid flag and the group, as the checks on
  // the built hitbox show.
  a.simpleShapes[0] = {4, 6, 1, 2, false, 5};
  s.animations[3] = a;
  auto sprite = actor::buildSprite(s);
  // 96 across 4 frames gives 24.
  EXPECT_EQ(sprite->get_width(), 24);
  auto& anim = *sprite->animations[3];
  EXPECT_EQ(anim.parent, sprite.get());
  auto* h = dynamic_cast<Hitbox*>((*anim.simpleShapes)[0].get());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->_width, 4);
  EXPECT_EQ(h->groupID, 5);
  EXPECT_FALSE(h->solid);
  // The sprite is the only owner of its animations, so anim and h are dead after this.
  sprite.reset();
  actor::Animation::updateAll(10);  // the sprite's animations left the shared clock
}

}  // namespace
}  // namespace actortest

#include "platform/display/Filters.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/ColorMatrixShader.h"

namespace actortest {
namespace {

TEST_F(Scene, ColourMatrixFiltersFoldIntoOneShader) {
  Actor* a = box(1, 3, 50, 50, 8, 8);
  std::vector<double> first(20, 0.0), second(20, 0.0);
  first[0] = 2;   // red doubled
  first[4] = 10;  // plus 10
  second[0] = 3;  // red tripled
  second[4] = 5;  // this offset is not folded in
  a->setFilter({std::make_shared<platform::display::ColorMatrixFilter>(first)});
  a->setFilter({std::make_shared<platform::display::ColorMatrixFilter>(second)});
  EXPECT_FALSE(a->usingSoftwareFilter);
  ASSERT_TRUE(a->filtersAsShader);
  // The factors multiply, 2 x 3 = 6. The first offset is scaled by the second factor, 10 x 3 = 30;
  // adding the second offset would have given 35.
  EXPECT_EQ(a->filterMatrix[0], 6);
  EXPECT_EQ(a->filterMatrix[4], 30);
  EXPECT_EQ(a->currAnimation->shader.get(), static_cast<platform::gl::Shader*>(a->filtersAsShader.get()));
  // A blur can't be written as a colour matrix, so the shader is dropped and the whole list goes
  // the software way. The two earlier filters are still in it, which makes three.
  a->setFilter({std::make_shared<platform::display::BlurFilter>()});
  EXPECT_TRUE(a->usingSoftwareFilter);
  EXPECT_FALSE(a->filtersAsShader);
  EXPECT_EQ(a->bitmapFilters->size(), 3u);
  a->clearFilters();
  EXPECT_FALSE(a->bitmapFilters);
  EXPECT_FALSE(a->currAnimation->shader);
}

TEST_F(Scene, SmoothMotionAndChildOrder) {
  Actor* a = box(1, 3, 0, 0, 8, 8);
  a->enableSmoothMotion();
  a->updateDrawingMatrix();
  struct Case {
    double gap, moved;
  };
  // The drawn position closes about a third of the gap in whole units: 100 moves 33, and 8 moves
  // 3. A gap of 2 is closed at once, and a huge one is jumped instead of glided over.
  for (Case c : {Case{100, 33}, Case{8, 3}, Case{2, 2}, Case{100000, 100000}}) {
    // Each update moves drawX, so it goes back to 0 to give every case its full gap.
    a->drawX = 0;
    a->realX = c.gap;
    a->updateDrawingMatrix();
    EXPECT_NEAR(a->drawX, c.moved, 1e-9) << c.gap;
  }
  auto container = std::make_shared<platform::display::Sprite>();
  Actor* b = box(2, 3, 0, 0, 8, 8);
  Actor* c = box(3, 3, 0, 0, 8, 8);
  for (Actor* x : {a, b, c}) container->addChild(x->shared_from_this());
  // A fourth child that is not an actor still takes an index, so the top is 3. Indices out of
  // range are clamped: -5 gives 0 and 1000 gives 3.
  container->addChild(std::make_shared<platform::display::Sprite>());
  a->setZIndex(-5);
  EXPECT_EQ(a->getZIndex(), 0);
  a->setZIndex(1000);
  EXPECT_EQ(a->getZIndex(), 3);
  // At either end a further step up or down changes nothing.
  a->moveUp();
  EXPECT_EQ(a->getZIndex(), 3);
  a->moveToBottom();
  a->moveDown();
  EXPECT_EQ(a->getZIndex(), 0);
  // A paused actor keeps its transform unless forced.
  a->paused = true;
  a->realX = 500;
  a->updateDrawingMatrix();
  EXPECT_NE(a->x, 500);
  // With smoothing still on, the forced update could stop part of the way, so it is turned off to
  // land exactly on 500.
  a->smoothMove = false;
  a->updateDrawingMatrix(true);
  EXPECT_EQ(a->x, 500);
}

}  // namespace
}  // namespace actortest
