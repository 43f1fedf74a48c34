// A switch under real fades, the ends of sounds reaching their listeners, and the
// scene's tasks, listeners and last created objects dropped at clean-up.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "platform/geom/Rectangle.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/Terrain.h"

namespace enginetest {

using runtime::Args;
using runtime::Dynamic;
namespace tr = zorbyne::graphics::transitions;

// Real fades run here, driven one 16 ms frame at a time, so the test follows the whole path: fade
// out, change of scene, fade in, overlays gone.
TEST_F(EngineTest, SwitchUnderAFadeOutAndAFadeIn) {
  start(false);
  auto leave = std::make_shared<tr::FadeOutTransition>(0.1);
  auto enter = std::make_shared<tr::FadeInTransition>(0.1);
  engine->switchScene(14, leave, enter);
  EXPECT_TRUE(engine->isTransitioningOut());
  // In front of the cover layer, the fade's overlay.
  ASSERT_EQ(engine->transitionLayer->numChildren(), 2);
  EXPECT_EQ(engine->transitionLayer->getChildAt(0)->name, "Cover Layer");
  int frames = 0;
  // The limit of 50 frames keeps a switch that never happens from hanging the run; the ID check
  // after the loop then fails instead.
  while (engine->scene->ID != 14 && frames < 50) {
    EXPECT_TRUE(engine->isTransitioning());
    frame(16);
    ++frames;
  }
  EXPECT_EQ(engine->scene->ID, 14);
  // 100 ms of fading at 10 ms steps: entered on the frame after it completed.
  EXPECT_GE(frames, 6);
  // At 16 ms a frame, six frames make 96 ms and the seventh 112, so the fade passes 100 ms in the
  // seventh; the bounds leave room for the entering frame and for step remainders.
  EXPECT_LE(frames, 9);
  EXPECT_TRUE(leave->isComplete());
  EXPECT_EQ(engine->enter, enter);
  // The engine drops its pointer once the fade in is over, which ends this loop early; the local
  // enter keeps the object alive for the isComplete check.
  for (int i = 0; i < 50 && engine->enter; ++i) frame(16);
  EXPECT_EQ(engine->enter, nullptr);
  EXPECT_TRUE(enter->isComplete());
  EXPECT_FALSE(engine->isTransitioning());
  EXPECT_EQ(engine->transitionLayer->numChildren(), 1);  // the cover layer alone
}

TEST_F(EngineTest, SoundEndReachesTheSoundThenTheChannelListeners) {
  start(false);
  auto& channel = *engine->channels.at(3);
  // The clip is put on the channel directly, without playing anything, because the sound listeners
  // are looked up by the clip object and the channel listeners by number.
  auto clip = std::make_shared<zorbyne::models::Sound>(1, "Beep", false, false, 0, 1, "ogg", -1);
  channel.currentClip = clip;
  auto idleWhenCalled = [&](std::string name) {
    // The name is captured by value because the parameter is gone by the time the listener runs.
    // Each event also notes whether the channel held a sound at that moment, so one list checks
    // both order and state.
    return runtime::makeFunction([&, name](const Args&) {
      ev.push_back(name + (channel.currentSound ? " busy" : " idle"));
      return Dynamic();
    });
  };
  engine->whenSoundEndedEvents->getOrCreate(Dynamic(clip))->add(idleWhenCalled("sound"));
  // This listener is added ahead of the recording one, so "channel idle" appears only if the
  // exception is caught and the rest of the list still runs.
  engine->whenChannelEndedEvents->getOrCreate(Dynamic(3))->add(runtime::makeFunction([](const Args&) -> Dynamic {
    throw std::runtime_error("broken listener");
  }));
  engine->whenChannelEndedEvents->getOrCreate(Dynamic(3))->add(idleWhenCalled("channel"));
  engine->whenChannelEndedEvents->getOrCreate(Dynamic(4))->add(idleWhenCalled("other channel"));
  logged.clear();
  // The channels report through the model's link.
  ASSERT_TRUE(zorbyne::models::ActorEngine::soundFinished);
  zorbyne::models::ActorEngine::soundFinished(3);
  EXPECT_EQ(ev, (Events{"sound idle", "channel idle"}));
  ASSERT_EQ(logged.size(), 1u);
  // Finding the text at position 0 makes this a prefix test; whatever the log adds after the
  // message is left open.
  EXPECT_EQ(logged[0].rfind("soundFinished: broken listener", 0), 0u) << logged[0];
  // Out of range: nothing.
  engine->soundFinished(32);
  // With 32 channels the valid numbers are 0 to 31, so these two calls sit just outside each end.
  engine->soundFinished(-1);
  EXPECT_EQ(ev.size(), 2u);
  ASSERT_EQ(zorbyne::models::ActorEngine::channels.size(), 32u);
  EXPECT_EQ(zorbyne::models::ActorEngine::channels[3], &channel);
}

TEST_F(EngineTest, CleanupDropsTheScenesTasksAndListenerLists) {
  start(false);
  engine->addTask(task("never", 10, false));
  engine->whenUpdated->add(recorder(ev, "updated"));
  // Clean-up sets the lists to null instead of emptying them, so nothing may be added until
  // loadScene has made new ones.
  engine->cleanup();
  EXPECT_EQ(engine->tasks, nullptr);
  EXPECT_EQ(engine->whenUpdated, nullptr);
  EXPECT_EQ(engine->whenKeyPressedEvents, nullptr);
  EXPECT_EQ(engine->whenSoundEndedEvents, nullptr);
  EXPECT_EQ(engine->whenCollidedEvents, nullptr);
  EXPECT_EQ(engine->content, nullptr);
  EXPECT_EQ(engine->world, nullptr);
  EXPECT_EQ(engine->scene, nullptr);
  engine->soundFinished(3);  // no tables: harmless
  engine->loadScene(61);
  ASSERT_NE(engine->tasks, nullptr);
  EXPECT_TRUE(engine->tasks->empty());
  EXPECT_EQ(engine->whenUpdated->length, 0);
  // ev stays empty only if the old listener did not carry over into the newly loaded scene.
  frame(20);
  EXPECT_TRUE(ev.empty());
}

// These statics outlive a scene, so without the clearing they would still point at objects of the
// scene that was cleaned up.
TEST_F(EngineTest, CleanupAndResetForgetTheLastCreatedObjects) {
  using zorbyne::behavior::Script;
  start(false);
  auto* c = engine->content.get();
  box2D::dynamics::joints::B2Joint* joint = nullptr;
  // A failed ASSERT inside the lambda returns from the lambda alone, and the test body carries on.
  auto setAll = [&] {
    auto* a = makeActor(5, 0);
    auto* b = makeActor(6, 0, 40, 10);
    ASSERT_NE(a->getBody(), nullptr);
    joint = c->createStickJoint(a->getBody(), b->getBody());
    Script::lastCreatedActor = a;
    Script::lastCreatedJoint = joint;
    Script::lastCreatedRegion = c->createBoxRegion(0, 0, 10, 10);
    Script::lastCreatedTerrainRegion = c->createBoxTerrainRegion(0, 0, 10, 10);
  };
  auto expectNone = [] {
    EXPECT_EQ(Script::lastCreatedActor, nullptr);
    EXPECT_EQ(Script::lastCreatedJoint, nullptr);
    EXPECT_EQ(Script::lastCreatedRegion, nullptr);
    EXPECT_EQ(Script::lastCreatedTerrainRegion, nullptr);
  };
  setAll();
  const runtime::ClassInfo& sc = Script::staticClass();
  EXPECT_EQ(sc.getStatic("lastCreatedRegion").getObject(), Script::lastCreatedRegion);
  EXPECT_EQ(sc.getStatic("lastCreatedTerrainRegion").getObject(), Script::lastCreatedTerrainRegion);
  EXPECT_EQ(runtime::Handle::get<box2D::dynamics::joints::B2Joint>(sc.getStatic("lastCreatedJoint")), joint);
  engine->cleanup();
  expectNone();

  // A whole-game reset forgets them too; the scratch values are only overwritten.
  engine->loadScene(61);
  // The clean-up dropped the old content, so the pointer must be fetched again; setAll captures c
  // by reference and therefore uses the new one.
  c = engine->content.get();
  setAll();
  Script::dummyRect.setTo(1, 2, 3, 4);
  Script::resetStatics();
  expectNone();
  EXPECT_EQ(Script::dummyRect, platform::geom::Rectangle(1, 2, 3, 4));
  // The rectangle is static and shared with later tests, so it is emptied by hand.
  Script::dummyRect.setEmpty();
}

}  // namespace enginetest
