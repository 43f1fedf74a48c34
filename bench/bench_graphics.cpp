// Text through bitmap fonts: measuring a mixed-script line, drawing a text that
// is cached (every frame) against one that is new each time, a frame of a timer
// text that changes every frame (drawn, then made into the quads the renderer
// draws) beside the same frame with an unchanging text, and ageing a full
// text-image cache.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/render/DrawList.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/graphics/fonts/Utf8.h"

using namespace zorbyne::graphics;

namespace {

const std::u32string kChars =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 éüñß你好世界こんにちはカタカナ";

std::shared_ptr<zorbyne::models::Font> benchFont() {
  auto page = std::make_shared<platform::bitmap::BitmapData>(8 * 128, 10, true, 0);
  std::string xml = "<font><info spacing=\"1,1\"/><common lineHeight=\"10\" base=\"8\"/><chars>";
  int x = 0;
  for (char32_t c : kChars) {
    page->fillRect({double(x), 0, 7, 9}, 0xFFFFFFFF);
    xml += "<char id=\"" + std::to_string(static_cast<int>(c)) + "\" x=\"" + std::to_string(x) +
           "\" y=\"0\" width=\"7\" height=\"9\" xoffset=\"0\" yoffset=\"1\" xadvance=\"8\"/>";
    x += 8;
  }
  xml += "</chars></font>";
  auto bf = std::make_shared<fonts::BitmapFont>();
  bf->loadAngelCodeText(page, xml);
  auto f = std::make_shared<zorbyne::models::Font>(7, 0, "bench", false);
  f->font = bf;
  return f;
}

const std::string kLine = "Press Any Key — Appuyez 你好世界 こんにちは カタカナ 0123456789";

}  // namespace

static void BM_TextWidth(benchmark::State& state) {
  auto f = benchFont();
  auto& bf = static_cast<fonts::BitmapFont&>(*f->font);
  for (auto _ : state) benchmark::DoNotOptimize(bf.getTextWidth(kLine, 2));
  state.counters["chars"] = static_cast<double>(fonts::decodeUtf8(kLine).size());
}
BENCHMARK(BM_TextWidth);

static void BM_DrawStringCached(benchmark::State& state) {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  G::clearStringCache();
  G g(benchFont());
  platform::display::Graphics gr;
  g.graphics = &gr;
  for (auto _ : state) {
    g.drawString(kLine, 0, 0);
    G::visitStringCache();
    gr.clear();
  }
  state.counters["cached"] = static_cast<double>(G::drawnStringCache().size());
  G::clearStringCache();
}
BENCHMARK(BM_DrawStringCached);

static void BM_DrawStringNew(benchmark::State& state) {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  G::clearStringCache();
  G g(benchFont());
  platform::display::Graphics gr;
  g.graphics = &gr;
  int n = 0;
  for (auto _ : state) {
    g.drawString(kLine + std::to_string(n++), 0, 0);
    G::visitStringCache();
    gr.clear();
  }
  state.counters["cached"] = static_cast<double>(G::drawnStringCache().size());
  G::clearStringCache();
}
BENCHMARK(BM_DrawStringNew);

// CPU seconds of one frame of a timer at the game's scale 3: drawn into the
// layer's drawing, which the renderer turns into quads, then the cache aged.
// `changing` picks a new text every frame or the same one.
double timerFrameSeconds(bool changing, int frames) {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  G::clearStringCache();
  auto font = benchFont();
  font->fontScale = 3;
  G g(font);
  auto layer = std::make_shared<platform::display::Shape>();
  g.graphics = &layer->graphics();
  timespec t0{}, t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  for (int n = 0; n < frames; ++n) {
    layer->graphics().clear();
    const int t = changing ? n : 0;
    g.drawString(
        "Time " + std::to_string(t / 6000) + ":" + std::to_string(t / 100 % 60) + "." + std::to_string(t % 100), 10,
        10);
    auto quads = platform::render::buildDrawList(*layer, platform::render::DrawListOptions{});
    benchmark::DoNotOptimize(quads.data());
    G::visitStringCache();
  }
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  const double s = static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
  G::clearStringCache();
  return s / frames;
}

static void BM_TimerTextFrame(benchmark::State& state) {
  double changing = 0, still = 0;
  for (auto _ : state) {
    changing = timerFrameSeconds(true, 200);
    still = timerFrameSeconds(false, 200);
  }
  state.counters["changing_us"] = changing * 1e6;
  state.counters["unchanging_us"] = still * 1e6;
  state.counters["changing_vs_unchanging"] = changing / still;
}
BENCHMARK(BM_TimerTextFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

static void BM_AgeCache(benchmark::State& state) {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  G::clearStringCache();
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<TemporaryImage>();
    e->lifetime = 1 << 30;
    std::string key = "text " + std::to_string(i);
    G::drawnStringCacheKeys().push_back(&*G::drawnStringCache().emplace(key, e).first);
  }
  for (auto _ : state) G::visitStringCache();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
  G::clearStringCache();
}
BENCHMARK(BM_AgeCache)->Arg(10)->Arg(1000);
