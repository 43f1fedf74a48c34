// The hooks the config, the input and the drawing call up through: the engine fills
// them as it starts, they answer for the engine of the moment, and the engine's
// reset clears them.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "zorbyne/config/ConfigHooks.h"
#include "zorbyne/graphics/GraphicsHooks.h"
#include "zorbyne/input/InputHooks.h"

namespace enginetest {

using zorbyne::ConfigHooks;
using zorbyne::Engine;
using zorbyne::InputHooks;
using zorbyne::graphics::GraphicsHooks;
using Layers = std::vector<const platform::display::DisplayObject*>;

// Results are compared by address, so a hook has to hand out the engine's own objects and not
// copies of them.
TEST_F(EngineTest, FloorHooksAnswerForTheRunningEngine) {
  start();
  // Asserted and not just expected, since the calls below go straight through these slots.
  ASSERT_TRUE(InputHooks::listeners && InputHooks::controlListeners && InputHooks::invoke && InputHooks::root &&
              InputHooks::keyPollOccurred);
  ASSERT_TRUE(GraphicsHooks::shaderChain && GraphicsHooks::shaderLayer && GraphicsHooks::transitionLayer &&
              GraphicsHooks::sceneLayers);
  ASSERT_TRUE(ConfigHooks::showStats && ConfigHooks::reloadScreen);

  EXPECT_EQ(InputHooks::root(), root);
  EXPECT_EQ(InputHooks::list(InputHooks::Listeners::AnyKeyPressed), engine->whenAnyKeyPressed.get());
  EXPECT_EQ(InputHooks::list(InputHooks::Listeners::AnyGamepadReleased), engine->whenAnyGamepadReleased.get());
  EXPECT_EQ(InputHooks::list(InputHooks::Listeners::TouchEnded), engine->whenMTEnded.get());
  EXPECT_EQ(InputHooks::list(InputHooks::Listeners::Swiped), engine->whenSwiped.get());
  EXPECT_EQ(InputHooks::controlListeners(), engine->whenKeyPressedEvents.get());
  // Set after the engine has started, to show that the hook reads the field when called and does
  // not keep an earlier value.
  engine->keyPollOccurred = true;
  EXPECT_TRUE(InputHooks::keyPollOccurred());

  EXPECT_EQ(GraphicsHooks::shaderChain(), &engine->shaders);
  EXPECT_EQ(GraphicsHooks::shaderLayer(), engine->shaderLayer.get());
  EXPECT_EQ(GraphicsHooks::transitionLayer(), engine->transitionLayer.get());
  // The order counts in this comparison: the colour layer comes before the master layer.
  EXPECT_EQ(GraphicsHooks::sceneLayers(), (Layers{engine->colorLayer.get(), engine->master.get()}));

  // The hook both makes and removes the overlay, so stats must be null again after the second
  // call.
  ConfigHooks::showStats(true);
  EXPECT_NE(engine->stats, nullptr);
  ConfigHooks::showStats(false);
  EXPECT_EQ(engine->stats, nullptr);
}

// The end comes in two stages. Destroying the engine leaves the slots filled, and they answer
// null, false or empty; only resetStatics empties the slots themselves.
TEST_F(EngineTest, FloorHooksAnswerAsNoEngineOnceItIsGoneAndAreClearedByTheReset) {
  start();
  engine.reset();
  ASSERT_TRUE(InputHooks::root && GraphicsHooks::shaderChain && ConfigHooks::showStats);
  EXPECT_EQ(InputHooks::root(), nullptr);
  EXPECT_EQ(InputHooks::list(InputHooks::Listeners::AnyKeyPressed), nullptr);
  EXPECT_EQ(InputHooks::controlListeners(), nullptr);
  EXPECT_FALSE(InputHooks::keyPollOccurred());
  EXPECT_EQ(GraphicsHooks::shaderChain(), nullptr);
  EXPECT_EQ(GraphicsHooks::transitionLayer(), nullptr);
  EXPECT_TRUE(GraphicsHooks::sceneLayers().empty());
  // With no engine there is nothing to show or reload, so these calls only have to return without
  // throwing.
  EXPECT_NO_THROW(ConfigHooks::showStats(true));
  EXPECT_NO_THROW(ConfigHooks::reloadScreen());

  Engine::resetStatics();
  // The slots are joined with "or", so a single one left filled fails the check.
  EXPECT_FALSE(InputHooks::listeners || InputHooks::controlListeners || InputHooks::invoke || InputHooks::root ||
               InputHooks::keyPollOccurred);
  EXPECT_FALSE(GraphicsHooks::shaderChain || GraphicsHooks::shaderLayer || GraphicsHooks::transitionLayer ||
               GraphicsHooks::sceneLayers);
  EXPECT_FALSE(ConfigHooks::showStats || ConfigHooks::reloadScreen);
  // list can be called even when its slot is empty and then gives null, just as it does when the
  // engine is gone.
  EXPECT_EQ(InputHooks::list(InputHooks::Listeners::AnyKeyPressed), nullptr);
}

}  // namespace enginetest
