// The drawing pass: overlays wiped, actor and scene drawing listeners, tile layers
// redrawn only when needed, transitions and the first shader.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Fakes.h"

namespace enginetest {

class RecordingDrawing : public zorbyne::EngineDrawing {
 public:
  explicit RecordingDrawing(Events& ev) : ev_(ev) {}
  void resetGraphicsSettings() override { ev_.push_back("g.reset"); }
  void translateToActor(zorbyne::EngineActor& a) override {
    ev_.push_back("g.toActor " + std::to_string(a.ID));
  }
  void translateToScreen() override { ev_.push_back("g.toScreen"); }

 private:
  Events& ev_;
};

class RecordingShader : public zorbyne::EngineShader {
 public:
  RecordingShader(Events& ev, std::string n) : ev_(ev), n_(std::move(n)) {}
  void capture() override { ev_.push_back(n_ + ".capture"); }

 private:
  Events& ev_;
  std::string n_;
};

TEST_F(EngineTest, DrawingPass) {
  start();
  auto g = std::make_shared<RecordingDrawing>(sv->ev);
  engine->g = g;
  auto layer = std::make_shared<FakeLayer>(sv->ev);
  layer->overlay.beginFill(0xFF0000);
  layer->overlay.drawRect(0, 0, 5, 5);
  layer->scrollFactorX = 0.5;
  engine->interactiveLayers->push_back(layer);
  zorbyne::Engine::cameraX = 101;
  zorbyne::Engine::cameraY = 40;

  auto drawn = std::make_shared<FakeActor>(sv->ev, 1);
  drawn->layer = layer.get();
  drawn->whenDrawing = std::make_shared<zorbyne::EngineEvent>();
  drawn->whenDrawing->add(runtime::makeFunction([&](const runtime::Args& a) {
    sv->ev.push_back("actor draws " + runtime::toText(a.at(1)) + " " + runtime::toText(a.at(2)));
    EXPECT_EQ(g->graphics, &layer->overlay);
    EXPECT_EQ(a.at(0).getObject(), g.get());
    return runtime::Dynamic();
  }));
  auto noLayer = std::make_shared<FakeActor>(sv->ev, 2);
  noLayer->whenDrawing = drawn->whenDrawing;
  auto noListeners = std::make_shared<FakeActor>(sv->ev, 3);
  noListeners->layer = layer.get();
  for (auto& a : {drawn, noLayer, noListeners}) engine->addActor(a);
  engine->whenDrawing->add(runtime::makeFunction([&](const runtime::Args&) {
    sv->ev.push_back("scene draws");
    EXPECT_EQ(g->graphics, &engine->transitionLayer->graphics());
    return runtime::Dynamic();
  }));
  engine->shaders = std::make_shared<std::vector<std::shared_ptr<zorbyne::EngineShader>>>();
  engine->shaders->push_back(std::make_shared<RecordingShader>(sv->ev, "first"));
  engine->shaders->push_back(std::make_shared<RecordingShader>(sv->ev, "second"));

  sv->ev.clear();
  engine->draw();
  EXPECT_TRUE(layer->overlay.empty());
  EXPECT_EQ(sv->ev, (Events{"g.reset", "g.toActor 1", "g.reset", "actor draws 0 0", "g.toScreen",
                            "g.reset", "scene draws", "draw.stringCache", "first.capture"}));

  // Tile layers redraw after a camera move onto another tile or a tile change only.
  layer->cameraMoved = true;
  sv->ev.clear();
  engine->draw();
  EXPECT_EQ(count("tiles.draw 50 40"), 1u);
  EXPECT_FALSE(layer->cameraMoved);
  sv->ev.clear();
  engine->draw();
  EXPECT_EQ(count("tiles.draw 50 40"), 0u);
  engine->tileUpdated = true;
  engine->draw();
  EXPECT_EQ(count("tiles.draw 50 40"), 1u);
  EXPECT_FALSE(engine->tileUpdated);
}

TEST_F(EngineTest, ThrowingDrawListenerIsLoggedWithItsMethod) {
  start();
  engine->whenDrawing->add(runtime::makeFunction([](const runtime::Args&) -> runtime::Dynamic {
    throw runtime::InvalidCast();
  }));
  engine->whenDrawing->add(recorder(sv->ev, "after"));
  logged.clear();
  engine->draw();
  EXPECT_EQ(std::count_if(sv->ev.begin(), sv->ev.end(),
                          [](const std::string& s) { return s.rfind("after ", 0) == 0; }),
            1);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].rfind("draw: Invalid Cast", 0), 0u);
}

}  // namespace enginetest
