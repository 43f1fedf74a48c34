// Pause, focus and the window's events reaching the engine and its listeners.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"
#include "zorbyne/engine/EngineScaleUpdateListener.h"
#include "zorbyne/models/actor/ActorType.h"

namespace enginetest {

using zorbyne::EngineStatics;

TEST_F(EngineTest, PauseAndUnpauseReachActorsAndListeners) {
  start();
  auto* a = makeActor(1, 1);
  a->type = std::make_shared<zorbyne::models::actor::ActorType>(5, -1, "Pausable", 3, -1, nullptr, nullptr, 1, true,
                                                                true, false);
  engine->whenPaused->add(recorder(ev, "paused"));
  engine->pause();
  engine->pause();
  EXPECT_TRUE(engine->isPaused());
  EXPECT_TRUE(a->paused);
  engine->unpause();
  EXPECT_FALSE(EngineStatics::paused);
  EXPECT_FALSE(a->paused);
  EXPECT_EQ(count("paused true"), 2u);
  EXPECT_EQ(count("paused false"), 1u);

  // Not while a transition runs; unpausing is always allowed.
  engine->leave = std::make_shared<RecordingTransition>(ev, "leave");
  EXPECT_TRUE(engine->isTransitioning());
  EXPECT_TRUE(engine->isTransitioningOut());
  logged.clear();
  engine->pause();
  EXPECT_FALSE(EngineStatics::paused);
  EXPECT_EQ(logged, (std::vector<std::string>{"pause: Cannot pause while scene is transitioning."}));
  engine->unpause();
  EXPECT_EQ(count("paused false"), 2u);
  engine->leave = nullptr;
}

TEST_F(EngineTest, FocusChangesReachListenersOnce) {
  start();
  engine->whenFocusChanged->add(recorder(ev, "focus"));
  window->stage().setFocus(true);  // already in focus
  EXPECT_EQ(count("focus true") + count("focus false"), 0u);
  engine->onFocusLost();
  engine->onFocusLost();
  EXPECT_FALSE(EngineStatics::inFocus);
  window->stage().setFocus(false);
  window->stage().setFocus(true);
  EXPECT_EQ(count("focus true"), 1u);
  EXPECT_EQ(count("focus false"), 1u);
  EXPECT_TRUE(EngineStatics::inFocus);
  // Without a listener list only the flag changes.
  engine->whenFocusChanged = nullptr;
  engine->onFocusLost();
  EXPECT_FALSE(EngineStatics::inFocus);
}

TEST_F(EngineTest, ResizeOutOfFullScreenLeavesFullScreen) {
  start(true);
  engine->whenFullscreenChanged->add(recorder(ev, "fullscreen"));
  int sizeChanges = 0;
  engine->whenScreenSizeChanged->add(runtime::makeFunction([&](const runtime::Args&) {
    ++sizeChanges;
    return runtime::Dynamic();
  }));

  window->__minimized = true;
  window->__fullscreen = false;
  window->resize(800, 600);  // minimised: ignored
  EXPECT_TRUE(engine->isFullScreen);
  window->__minimized = false;

  window->resize(1000, 600);
  EXPECT_FALSE(engine->isFullScreen);
  EXPECT_FALSE(engine->ignoreResize);
  EXPECT_EQ(count("fullscreen"), 1u);
  // Windowed on a 1920 x 1080 display: 1281 x 720, scaled 0.75 from the 4x assets.
  EXPECT_EQ(window->resizes.back(), (std::pair<int, int>(1281, 720)));
  EXPECT_EQ(root->scaleX, 0.75);
  EXPECT_EQ(EngineStatics::screenScaleX, 0.75);
  EXPECT_EQ(sizeChanges, 0);  // 427 x 240 either way

  // The platform switching to full screen on its own is adopted.
  window->onFullscreen.dispatch();
  EXPECT_TRUE(engine->isFullScreen);
  EXPECT_EQ(count("fullscreen"), 2u);
}

// A window manager lets the player give the window any size: the stage fits it as in
// full screen, the window keeps the size, and the mouse maps through the bars.
TEST_F(EngineTest, ResizeOfAWindowFitsTheStageToIt) {
  start(false);
  const std::size_t asked = window->resizes.size();
  window->resize(1280, 800);
  EXPECT_FALSE(engine->isFullScreen);
  EXPECT_EQ(window->resizes.size(), asked + 1);  // the player's, and none of the engine's own
  const double f = 1280.0 / 1708;                // the 4x stage to the window's width
  EXPECT_DOUBLE_EQ(EngineStatics::screenScaleX, f);
  EXPECT_DOUBLE_EQ(EngineStatics::screenScaleY, f);
  EXPECT_EQ(EngineStatics::screenOffsetX, 0);
  EXPECT_EQ(EngineStatics::screenOffsetY, 40);  // (800 - 719.44) / 2 = 40.28
  EXPECT_EQ(EngineStatics::screenWidth, 427);
  EXPECT_EQ(EngineStatics::screenHeight, 240);
  EXPECT_FALSE(root->maskLayer->graphics().empty());
  // Back to the stage's shape: no bars.
  window->resize(1281, 720);
  EXPECT_EQ(EngineStatics::screenOffsetY, 0);
  EXPECT_DOUBLE_EQ(EngineStatics::screenScaleY, 0.75);
  EXPECT_TRUE(root->maskLayer->graphics().empty());
}

TEST_F(EngineTest, MaximizeOrRestoreInFullScreenOnlyFixesTheWindowRecord) {
  start(true);
  window->__fullscreen = false;
  window->onMaximize.dispatch();
  EXPECT_TRUE(window->__fullscreen);
  window->__fullscreen = false;
  window->onRestore.dispatch();
  EXPECT_TRUE(window->__fullscreen);
  EXPECT_TRUE(window->resizes.empty());
}

TEST_F(EngineTest, EscapeLeavesFullScreen) {
  start(true);
  engine->onKeyDown(65);
  EXPECT_TRUE(engine->isFullScreen);
  engine->onKeyDown(27);
  EXPECT_FALSE(engine->isFullScreen);
}

}  // namespace enginetest

namespace enginetest {

class ScaledSprite : public platform::display::Sprite, public zorbyne::EngineScaleUpdateListener {
 public:
  int updates = 0;
  void updateScale() override { ++updates; }
};

TEST_F(EngineTest, ScreenReloadAfterAScaleChange) {
  start(true);  // full screen on 1920 x 1080: asset scale 4
  auto scaled = std::make_shared<ScaledSprite>();
  engine->master->addChild(scaled);
  auto* a = makeActor(1, 1);
  auto* dead = makeActor(2, 1);
  a->updateMatrix = dead->updateMatrix = false;
  dead->dead = true;
  engine->whenGameScaleChanged->add(recorder(ev, "scale"));
  engine->whenScreenSizeChanged->add(recorder(ev, "size"));

  engine->reloadScreen();  // nothing changed: neither list is called
  EXPECT_EQ(count("scale") + count("size"), 0u);
  EXPECT_EQ(scaled->updates, 0);

  engine->setFullScreen(false);  // windowed 1281 x 720 still takes the 4x assets
  EXPECT_EQ(count("scale"), 0u);

  zorbyne::Config::forceHiResAssets = false;
  engine->reloadScreen();  // now the window decides: 3x is not shipped, so 2x
  EXPECT_EQ(zorbyne::EngineStatics::SCALE, 2.0);
  EXPECT_EQ(count("scale"), 1u);
  EXPECT_EQ(count("size"), 0u);
  EXPECT_EQ(scaled->updates, 1);
  EXPECT_TRUE(a->updateMatrix);
  EXPECT_FALSE(dead->updateMatrix);
  EXPECT_EQ(zorbyne::EngineStatics::screenScaleX, root->scaleX);
  EXPECT_EQ(zorbyne::EngineStatics::unzoomedScaleX, root->scaleX);
}

}  // namespace enginetest
