// Frame cost of the GL renderer: 2,000 sprites cut from one sheet, drawn as
// bitmaps and as tiles, headless when no display is present. The time column
// is the wall time of one frame (drawn and finished); the counters give the
// draw calls and quads of the last frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <random>

#include "platform/app/Application.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/gl/Renderer.h"

using namespace platform;

namespace {

struct Scene {
  std::unique_ptr<app::Application> app;
  app::Window* window = nullptr;
  std::shared_ptr<bitmap::BitmapData> sheet;
};

Scene& scene() {
  static Scene s = [] {
    Scene sc;
    sc.app = std::make_unique<app::Application>();
    app::WindowAttributes a;
    a.width = 1281;
    a.height = 720;
    a.frameRate = 65;
    a.context.vsync = false;
    a.title = "bench";
    sc.window = sc.app->createWindow(a);
    sc.sheet = std::make_shared<bitmap::BitmapData>(256, 256, true, 0);
    for (int i = 0; i < 64; ++i)
      sc.sheet->fillRect(geom::Rectangle((i % 8) * 32 + 2, (i / 8) * 32 + 2, 28, 28),
                         0xFF000000u | static_cast<uint32_t>(i * 0x030507));
    return sc;
  }();
  return s;
}

void clearStage(display::Stage& st) {
  while (st.numChildren() > 0) st.removeChildAt(0);
}

void runFrames(benchmark::State& state, Scene& s) {
  auto* r = s.window->renderer();
  for (auto _ : state) {
    s.window->render();
    glFinish();
  }
  state.counters["draw_calls"] = r->lastFrameStats().drawCalls;
  state.counters["quads"] = r->lastFrameStats().quads;
}

void BM_TwoThousandBitmapsOneSheet(benchmark::State& state) {
  Scene& s = scene();
  if (!s.window->renderer()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto st = s.window->stage();
  clearStage(*st);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> px(0, 1250), py(0, 690), rot(0, 360);
  // Each sprite shows the whole sheet cropped through its own bitmap data
  // sharing the sheet's pixels: one texture for all.
  for (int i = 0; i < 2000; ++i) {
    auto b = std::make_shared<display::Bitmap>(s.sheet);
    b->scaleX = b->scaleY = 0.125;
    b->x = px(rng);
    b->y = py(rng);
    b->rotation = rot(rng);
    b->alpha = 0.5 + (i % 5) * 0.1;
    st->addChild(b);
  }
  runFrames(state, s);
  clearStage(*st);
}
BENCHMARK(BM_TwoThousandBitmapsOneSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandTilesOneSheet(benchmark::State& state) {
  Scene& s = scene();
  if (!s.window->renderer()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto st = s.window->stage();
  clearStage(*st);
  auto ts = std::make_shared<display::Tileset>(s.sheet);
  for (int i = 0; i < 64; ++i) ts->addRect(geom::Rectangle((i % 8) * 32, (i / 8) * 32, 32, 32));
  auto map = std::make_shared<display::Tilemap>(1281, 720, ts, false);
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> px(0, 1250), py(0, 690);
  for (int i = 0; i < 2000; ++i) map->addTile(std::make_shared<display::Tile>(i % 64, px(rng), py(rng)));
  st->addChild(map);
  runFrames(state, s);
  clearStage(*st);
}
BENCHMARK(BM_TwoThousandTilesOneSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
