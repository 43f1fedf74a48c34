// Text through bitmap fonts: measuring a mixed-script line, drawing a text that
// is cached (every frame) against one that is new each time, and ageing a full
// text-image cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Graphics.h"
#include "zorbyne/Config.h"
#include "zorbyne/Engine.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/graphics/fonts/Utf8.h"
#include "zorbyne/models/Font.h"

using namespace zorbyne::graphics;

namespace {

const std::u32string kChars = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 éüñß你好世界こんにちはカタカナ";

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

static void BM_AgeCache(benchmark::State& state) {
  zorbyne::Engine::resetStatics();
  zorbyne::Config::clear();
  G::clearStringCache();
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<TemporaryImage>();
    e->lifetime = 1 << 30;
    std::string key = "text " + std::to_string(i);
    G::drawnStringCache()[key] = e;
    G::drawnStringCacheKeys().push_back(key);
  }
  for (auto _ : state) G::visitStringCache();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
  G::clearStringCache();
}
BENCHMARK(BM_AgeCache)->Arg(10)->Arg(1000);
