// The drawing pass: overlays wiped, actor and scene drawing listeners on the one
// drawing object, tile layers redrawn only when needed, transitions.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/scene/Layer.h"

namespace enginetest {

TEST_F(EngineTest, DrawingPass) {
  start();
  auto g = engine->g;
  ASSERT_NE(g, nullptr);
  ASSERT_FALSE(engine->content->interactiveLayers.empty());
  zorbyne::models::scene::Layer* layer = engine->content->interactiveLayers[0];
  // Leaves old drawing on both overlays. The listeners below draw nothing themselves, so an empty
  // overlay afterwards means the pass wiped it.
  layer->overlay->graphics().beginFill(0xFF0000);
  layer->overlay->graphics().drawRect(0, 0, 5, 5);
  engine->hudLayer->overlay->graphics().beginFill(0xFF0000);
  engine->hudLayer->overlay->graphics().drawRect(0, 0, 5, 5);
  // The camera is moved off the origin to show that it does not enter the actor's drawing
  // position, which stays 20 and 30 times the scale.
  zorbyne::EngineStatics::cameraX = 101;
  zorbyne::EngineStatics::cameraY = 40;

  // makeActor puts the box at (20, 30); the layer is set by hand because its overlay is where the
  // actor's listener has to draw.
  auto* drawn = makeActor(1, 1, 20, 30);
  drawn->layer = layer;
  drawn->whenDrawing->add(runtime::makeFunction([&](const runtime::Args& a) {
    ev.push_back("actor draws " + runtime::toText(a.at(1)) + " " + runtime::toText(a.at(2)));
    EXPECT_EQ(g->graphics, &layer->overlay->graphics());
    EXPECT_EQ(a.at(0).getObject(), g.get());
    // Drawing is relative to the actor's box, times the drawing scale.
    EXPECT_TRUE(g->drawActor);
    EXPECT_EQ(g->x, 20 * g->scaleX);
    EXPECT_EQ(g->y, 30 * g->scaleY);
    return runtime::Dynamic();
  }));
  // An actor without a layer has no overlay to draw on, so its listener is skipped and "never"
  // must not appear among the events.
  auto* noLayer = makeActor(2, 1);
  noLayer->layer = nullptr;
  noLayer->whenDrawing->add(recorder(ev, "never"));
  // The same drawing object now points at the transition layer, with the actor mode off and the
  // origin back at 0.
  engine->whenDrawing->add(runtime::makeFunction([&](const runtime::Args&) {
    ev.push_back("scene draws");
    EXPECT_EQ(g->graphics, &engine->transitionLayer->graphics());
    EXPECT_FALSE(g->drawActor);
    EXPECT_EQ(g->x, 0);
    return runtime::Dynamic();
  }));
  ev.clear();
  engine->draw();
  EXPECT_TRUE(layer->overlay->graphics().empty());
  EXPECT_TRUE(engine->hudLayer->overlay->graphics().empty());
  EXPECT_EQ(ev, (Events{"actor draws 0 0", "scene draws"}));

  // Tile layers redraw after a camera move onto another tile or a tile change only.
  layer->cameraMoved = true;
  // The draw clears the flag once it has served it; the tile flag below works the same way.
  engine->draw();
  EXPECT_FALSE(layer->cameraMoved);
  engine->tileUpdated = true;
  engine->draw();
  EXPECT_FALSE(engine->tileUpdated);
}

// Both transitions are active from construction, yet the first draw reaches only leave. Enter gets
// its turn once leave is inactive, so two draws give two events.
TEST_F(EngineTest, OnlyTheLeaveTransitionDraws) {
  start();
  auto leave = std::make_shared<RecordingTransition>(ev, "leave");
  auto enter = std::make_shared<RecordingTransition>(ev, "enter");
  engine->leave = leave;
  engine->enter = enter;
  engine->draw();
  leave->active = false;
  engine->draw();
  EXPECT_EQ(ev, (Events{"leave.draw", "enter.draw"}));
  engine->leave = nullptr;
  engine->enter = nullptr;
}

TEST_F(EngineTest, ThrowingDrawListenerIsLoggedWithItsMethod) {
  start();
  engine->whenDrawing->add(
      runtime::makeFunction([](const runtime::Args&) -> runtime::Dynamic { throw runtime::InvalidCast(); }));
  engine->whenDrawing->add(recorder(ev, "after"));
  logged.clear();
  engine->draw();
  // The recorder adds its arguments after the name, so the match is on the prefix. One hit shows
  // that the listener after the throwing one still ran.
  EXPECT_EQ(std::count_if(ev.begin(), ev.end(), [](const std::string& s) { return s.rfind("after ", 0) == 0; }), 1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].rfind("draw: Invalid Cast", 0), 0u);
}

}  // namespace enginetest
