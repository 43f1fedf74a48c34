// Walking every record of a generated resource file, beside a plain scan of
// the same bytes: both run in turn in each iteration, timed by this thread's CPU
// clock, and the walk's speed is printed as a share of the scan's beside its goal
// (at least 0.5, in the Release build, whose name the benchmark prints).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>
#include <numeric>
#include <vector>

#include "vrk/io/VrkReader.h"
#include "vrk/io/VrkWriter.h"
#include "zorbyne/io/vrk/Records.h"
#include "zorbyne/io/vrk/Typedefs.h"

using namespace zorbyne::io::vrk;
using ::vrk::io::VrkValue;

namespace {

// Sprites with animations and shapes, and tilesets with tiles: the bulk of a real
// resource file, about the size of the game's own (100 KB). It stays in the cache
// as the game's does; a file many times the cache's size made the scan's speed
// depend on where its pages fell in memory, by up to a quarter from run to run.
const std::vector<uint8_t>& resourceFile() {
  static const std::vector<uint8_t> bytes = [] {
    ::vrk::io::VrkWriter w(Typedefs::get());
    auto resources = std::make_shared<::vrk::io::VrkDynamicList>(&w);
    const int count = 80;
    resources->allocateNew(count);
    for (int i = 0; i < count; ++i) {
      if (i % 2 == 0) {
        auto s = std::make_shared<VrkSprite>(&w);
        s->allocateNew();
        s->setId(i);
        s->setName("Sprite " + std::to_string(i));
        auto& anims = s->createAnimations(4);
        for (int a = 0; a < 4; ++a) {
          auto* an = anims.next<VrkAnimation>();
          an->setId(a);
          an->setName("anim" + std::to_string(a));
          an->setWidth(64);
          auto& d = an->createDurations(8);
          for (int k = 0; k < 8; ++k) d.writeInt(100);
          auto& shapes = an->createShapes(2);
          for (int k = 0; k < 2; ++k) {
            auto* sh = shapes.next<VrkAnimShape>();
            auto poly = std::make_shared<VrkPolygon>(&w);
            poly->allocateNew();
            auto& pts = poly->createPoints(4);
            for (int p = 0; p < 4; ++p) {
              auto* pt = pts.next<VrkPoint>();
              pt->setX(p * 4.0);
              pt->setY(p * 2.0);
            }
            sh->setShape(VrkValue::ofView(poly));
            sh->setDensity(1.0);
          }
        }
        resources->writeObject(VrkValue::ofView(s));
      } else {
        auto t = std::make_shared<VrkTileset>(&w);
        t->allocateNew();
        t->setId(i);
        t->setName("Tiles " + std::to_string(i));
        auto& tiles = t->createTiles(32);
        for (int k = 0; k < 32; ++k) {
          auto* tile = tiles.next<VrkTile>();
          tile->setId(k);
          tile->setMetadata("");
          tile->createDurations(1).writeInt(0);
        }
        resources->writeObject(VrkValue::ofView(t));
      }
    }
    w.setRoot(VrkValue::ofView(resources));
    return w.toBytes();
  }();
  return bytes;
}

// Every field of every record, as the engine's readers take them (the scalar
// fields of a record in one go): the walk reads the bytes the scan adds up. Each
// step returns the sum of what it read, held in a register: a sum kept behind a
// reference made every value a load and a store in one chain through memory,
// which the readers, storing each value once, do not have.
int64_t walkResource(VrkResource* r, const VrkResource::Values& v) {
  return v.atlasID + v.id + static_cast<int64_t>(r->getDescription().size() + r->getName().size());
}

int64_t walkShape(VrkAnimShape* sh) {
  const auto v = sh->values();
  int64_t sum = v.groupID + v.id + v.sensor + static_cast<int64_t>(sh->getName().size());
  sum += static_cast<int64_t>(v.density + v.friction + v.restitution);
  auto shape = sh->getShape();
  if (auto* poly = shape.as<VrkPolygon>()) {
    auto& pts = poly->getPoints();
    for (int p = 0, q = pts.length(); p < q; ++p) {
      const auto pt = pts.next<VrkPoint>()->values();
      sum += static_cast<int64_t>(pt.x + pt.y);
    }
  }
  return sum;
}

int64_t walkAnimation(VrkAnimation* an) {
  const auto v = an->values();
  int64_t sum = v.across + v.down + v.height + v.id + v.loop + v.numFrames + v.originX + v.originY + v.sync +
                v.version + v.width + static_cast<int64_t>(an->getName().size());
  auto& d = an->getDurations();
  for (int k = 0, m = d.length(); k < m; ++k) sum += d.readInt();
  auto& shapes = an->getShapes();
  for (int k = 0, m = shapes.length(); k < m; ++k) sum += walkShape(shapes.next<VrkAnimShape>());
  return sum;
}

int64_t walkSprite(VrkSprite* s) {
  const auto v = s->values();
  int64_t sum = walkResource(s, v) + v.defaultAnimation + v.readableImages + v.height + v.width;
  auto& anims = s->getAnimations();
  for (int a = 0, n = anims.length(); a < n; ++a) sum += walkAnimation(anims.next<VrkAnimation>());
  return sum;
}

int64_t walkTile(VrkTile* tile) {
  const auto v = tile->values();
  int64_t sum = v.autotile + v.collision + v.frames + v.id + v.order + static_cast<int64_t>(tile->getMetadata().size());
  auto& d = tile->getDurations();
  for (int j = 0, m = d.length(); j < m; ++j) sum += d.readInt();
  auto& merge = tile->getAutotileMerge();
  for (int j = 0, m = merge.length(); j < m; ++j) sum += merge.readInt();
  return sum;
}

int64_t walkTileset(VrkTileset* t) {
  const auto v = t->values();
  int64_t sum = walkResource(t, v) + v.across + v.down + v.readableImages + v.tileWidth + v.tileHeight;
  auto& tiles = t->getTiles();
  for (int k = 0, n = tiles.length(); k < n; ++k) sum += walkTile(tiles.next<VrkTile>());
  return sum;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Every record of the file, read the way the game reads one: the image taken as
// it is, each resource read from the root list as the engine's scan of the file
// reads it, then every field and list of the record.
int64_t walk(const std::shared_ptr<const std::vector<uint8_t>>& image) {
  ::vrk::io::VrkReader r(Typedefs::get(), false, false);
  r.readData(image);
  auto root = r.getRoot();
  auto* list = root.as<::vrk::io::VrkDynamicList>();
  int64_t sum = 0;
  for (int i = 0, n = list->length(); i < n; ++i) {
    auto v = list->readObject();
    if (auto* s = v.as<VrkSprite>()) sum += walkSprite(s);
    else if (auto* t = v.as<VrkTileset>()) sum += walkTileset(t);
  }
  return sum;
}

// Out of line at the start of a cache line: the scan's loop then falls at the same
// place in every build, where one build's moved it by a tenth of its speed.
[[gnu::noinline, gnu::aligned(64)]] uint64_t scan(const std::vector<uint8_t>& bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), uint64_t{0});
}

// The middle of a set of samples.
double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Each turn times one walk and one scan back to back, in alternating order; the
// ratio is the median over the turns, so a turn slowed by the machine's other work
// moves it little.
void BM_WalkBesideScan(benchmark::State& state) {
  const auto image = std::make_shared<const std::vector<uint8_t>>(resourceFile());
  std::vector<double> walkTimes, scanTimes, ratios;
  for (auto _ : state) {
    double walkTime = 0, scanTime = 0;
    for (int k = 0; k < 2; ++k) {
      const double t0 = threadSeconds();
      if ((k == 0) == (walkTimes.size() % 2 == 0)) {
        benchmark::DoNotOptimize(walk(image));
        walkTime = threadSeconds() - t0;
      } else {
        benchmark::DoNotOptimize(scan(*image));
        scanTime = threadSeconds() - t0;
      }
    }
    walkTimes.push_back(walkTime);
    scanTimes.push_back(scanTime);
    ratios.push_back(scanTime / walkTime);
  }
  const double mb = static_cast<double>(image->size()) / 1e6;
  state.counters["file_MB"] = mb;
  state.counters["walk_MBps"] = mb / median(walkTimes);
  state.counters["scan_MBps"] = mb / median(scanTimes);
  state.counters["walk_vs_scan"] = median(ratios);
  state.counters["walk_vs_scan_goal"] = 0.5;
  // The goal holds in the Release build, where the compiler vectorises the scan
  // (about 2.7 times the scan of the RelWithDebInfo build here): the ratio of one
  // build is no measure in another.
  state.SetLabel("build " SKV_BUILD_TYPE);
}
BENCHMARK(BM_WalkBesideScan)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
