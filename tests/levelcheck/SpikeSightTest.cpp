// The spikes of every shipped level as a player sees them. A spike that waits sunk shows
// nothing before its trap fires: its picture lies wholly behind the tiles drawn in front
// of it, or outside the scene. One at rest in sight is drawn over no solid tile, nor
// rests half in the ground. And one that a step raises out of hiding by no more than its
// own height, popping up from the ground, stands on it: the bottom of what shows of it
// on a solid tile's top, all of it shown, or, where the step raises it less than its
// picture is high, the rows it rose less the pixel it lay below the ground's top (one
// raised further is lifted into the air with its column, as in 151, 171 and 226). Each
// level stands, then the messages its senders send are sent in turn, as the senders
// would, each given time for its moves to end; a spike is judged when it is first seen
// at rest, and each time it has come to rest again after moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/levelcheck/LevelGoals.h"
#include "support/levelcheck/LevelRun.h"
#include "support/levelcheck/StepWatch.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/statics/EngineStatics.h"

namespace {

using gamekit::Actor;
using levelcheck::Box;

constexpr std::int32_t SPIKES = 609;
// Game steps a spike that moved must stand still to be at rest (half a second).
constexpr std::int32_t REST_STEPS = 50;
// Steps a message is given before the next one is sent, at least and at most: until
// every spike is at rest or still moving past the most.
constexpr std::int32_t MESSAGE_STEPS = 300, MESSAGE_MOST = 2000;
// Steps the level is given before the first message, and after the last.
constexpr std::int32_t STAND_STEPS = 100, TAIL_STEPS = 1000;
// Less than a pixel counts as none.
constexpr double EPS = 0.5;
// How deep below the ground's top a sunk spike lies at the least: a pixel, so that its
// deadly sensor, which its picture covers, spares a hero standing over it. A step that
// raises it less than its picture's height brings that many rows less into sight.
constexpr double LEAST_DEPTH = 1;

// ---- what shows ----

// Whether nothing of the actor's picture shows wherever the view stands: it lies outside
// the scene, or the view put over it shows it wholly behind the tiles drawn in front.
bool hidden(const Actor& a) {
  const zorbyne::Engine* e = zorbyne::Engine::engine;
  const Box p = levelcheck::drawnBox(a);
  const double sw = e->scene->sceneWidth, sh = e->scene->sceneHeight;
  if (!p.meets(Box{0, 0, sw, sh})) return true;
  using zorbyne::EngineStatics;
  const double vw = EngineStatics::screenWidth, vh = EngineStatics::screenHeight;
  const double keptX = EngineStatics::cameraX, keptY = EngineStatics::cameraY;
  const auto place = [](double at, double view, double scene) { return std::clamp(at - view / 2, 0.0, scene - view); };
  EngineStatics::cameraX = place(p.x + p.w / 2, vw, sw) * EngineStatics::SCALE;
  EngineStatics::cameraY = place(p.y + p.h / 2, vh, sh) * EngineStatics::SCALE;
  const bool behind = levelcheck::hiddenBehindTiles(a);
  EngineStatics::cameraX = keptX;
  EngineStatics::cameraY = keptY;
  return behind;
}

// The solid tiles of the scene as they stand (a tile with a collision shape), and the
// draw order of the layers that hold them.
class Ground {
 public:
  explicit Ground(zorbyne::SceneContent& content) : content_(content) {
    tw_ = content.scene->tileWidth;
    th_ = content.scene->tileHeight;
  }
  // The area of the box on solid tiles, and whether any of those is drawn behind an
  // actor of the layer order given (the actor is drawn over it).
  double on(const Box& b, std::int32_t order, bool* drawnOver = nullptr) const {
    double area = 0;
    if (drawnOver) *drawnOver = false;
    for (zorbyne::models::scene::Layer* l : content_.interactiveLayers) {
      if (!l || !l->tiles) continue;
      for (auto row = static_cast<std::int32_t>(std::floor(b.y / th_)); row * th_ < b.y + b.h; ++row)
        for (auto col = static_cast<std::int32_t>(std::floor(b.x / tw_)); col * tw_ < b.x + b.w; ++col) {
          if (!solid(*l, row, col)) continue;
          const double w = std::min(b.x + b.w, (col + 1) * tw_) - std::max(b.x, col * tw_);
          const double h = std::min(b.y + b.h, (row + 1) * th_) - std::max(b.y, row * th_);
          if (w <= 0 || h <= 0) continue;
          area += w * h;
          if (drawnOver && l->order < order && w * h >= EPS) *drawnOver = true;
        }
    }
    return area;
  }
  // The top of the first row of tiles at or below the box's top in which one under the
  // box is solid, searched to a row below its bottom.
  std::optional<double> topUnder(const Box& b) const {
    const auto col0 = static_cast<std::int32_t>(std::floor(b.x / tw_));
    const auto col1 = static_cast<std::int32_t>(std::ceil((b.x + b.w) / tw_));
    for (auto row = static_cast<std::int32_t>(std::ceil(b.y / th_ - 1e-6)); row * th_ <= b.y + b.h + th_; ++row)
      for (zorbyne::models::scene::Layer* l : content_.interactiveLayers)
        for (std::int32_t col = col0; l && l->tiles && col < col1; ++col)
          if (solid(*l, row, col)) return row * th_;
    return std::nullopt;
  }

 private:
  static bool solid(const zorbyne::models::scene::Layer& l, std::int32_t row, std::int32_t col) {
    if (!l.tiles->inside(row, col)) return false;
    const auto tile = l.tiles->getTileAt(row, col);
    return tile && tile->collisionID >= 0;
  }
  zorbyne::SceneContent& content_;
  double tw_ = 16, th_ = 16;
};

// ---- the spikes followed ----

struct Spike {
  Box last;  // where it stood after the last step (its box)
  std::int32_t still = 0;
  bool judged = false, moved = false;
  // Whether it waited hidden when first judged, where, whether it came out since, and
  // whether a step raised it out of the ground onto it.
  bool sunk = false, out = false, raised = false;
  Box home;
  std::string where;  // where it was first judged, for the failures
};

std::string px(double d) { return std::to_string(std::lround(d)) + " px"; }

std::string at(const Box& b) {
  std::ostringstream s;
  s << "(" << std::lround(b.x) << ", " << std::lround(b.y) << ")";
  return s.str();
}

class SpikeWatch {
 public:
  SpikeWatch(gamekit::Game& game, std::int32_t scene) : game_(game), scene_(scene) {}

  // After each step: each spike followed, judged where it rests.
  void afterStep(const std::string& when) {
    Ground ground(game_.scene());
    resting_ = true;
    for (Actor* a : game_.actorsOfType(SPIKES)) {
      const Box now = levelcheck::boxOf(*a);
      auto [it, fresh] = spikes_.try_emplace(std::make_pair(a->ID, a->createTime));
      Spike& s = it->second;
      if (fresh || std::abs(now.x - s.last.x) > 1e-6 || std::abs(now.y - s.last.y) > 1e-6) {
        s.last = now;
        s.still = 0;
        s.moved = s.moved || !fresh;
      } else if (++s.still >= REST_STEPS && (!s.judged || s.moved)) {
        judge(*a, s, ground, when);
        s.judged = true;
        s.moved = false;
      }
      resting_ = resting_ && s.still >= REST_STEPS;
    }
  }
  // Whether every spike in the scene is at rest.
  bool resting() const { return resting_; }
  const std::vector<std::string>& faults() const { return faults_; }
  std::int32_t followed() const { return static_cast<std::int32_t>(spikes_.size()); }
  std::int32_t judged() const {
    return count([](const Spike& s) { return s.judged; });
  }
  std::int32_t sunk() const {
    return count([](const Spike& s) { return s.sunk; });
  }
  std::int32_t raised() const {
    return count([](const Spike& s) { return s.raised; });
  }

 private:
  template <class F>
  std::int32_t count(F f) const {
    return static_cast<std::int32_t>(
        std::count_if(spikes_.begin(), spikes_.end(), [&](const auto& s) { return f(s.second); }));
  }
  void fault(const Spike& s, const Box& p, const std::string& what) {
    std::ostringstream m;
    m << "level " << scene_ << ": the spike first seen at " << s.where << " " << what << " (its picture at " << at(p)
      << ", " << std::lround(p.w) << " x " << std::lround(p.h) << ")";
    faults_.push_back(m.str());
  }
  void judge(const Actor& a, Spike& s, const Ground& ground, const std::string& when) {
    const Box p = levelcheck::drawnBox(a);
    const std::int32_t order = a.layer ? a.layer->order : 0;
    const bool none = hidden(a);
    bool over = false;
    const double inGround = ground.on(p, order, &over);
    if (!s.judged) {
      s.where = at(levelcheck::boxOf(a)) + " " + when;
      s.home = p;
      s.sunk = none;
      if (none) return;
      if (over) fault(s, p, "is drawn over the ground");
      else if (inGround >= EPS)
        fault(s, p, "shows some of its picture before its trap fires, the rest behind the ground");
      return;
    }
    if (none) return;
    if (over) {
      fault(s, p, "comes to rest " + when + " drawn over the ground");
      return;
    }
    const double rose = s.home.y - p.y;
    if (s.sunk && !s.out && rose > 0 && rose <= levelcheck::boxOf(a).h + EPS) {
      s.out = s.raised = true;
      const std::optional<double> top = ground.topUnder(p);
      if (!top || *top > p.y + p.h + EPS) {
        fault(s, p, "rises " + px(rose) + " " + when + " and hangs above the ground");
        return;
      }
      const double shows = *top - p.y;
      if (shows + EPS < std::min(rose - LEAST_DEPTH, p.h))
        fault(s, p, "rises " + px(rose) + " " + when + " and shows only " + px(shows) + " of itself above the ground");
      return;
    }
    s.out = s.out || s.sunk;
    if (inGround >= EPS) fault(s, p, "comes to rest " + when + " partly in the ground");
  }

  gamekit::Game& game_;
  std::int32_t scene_;
  std::map<std::pair<std::int32_t, double>, Spike> spikes_;
  bool resting_ = true;
  std::vector<std::string> faults_;
};

// The messages in the order a player meets them: by the number they end in.
std::vector<std::string> inTurn(const std::set<std::string>& messages) {
  std::vector<std::string> out(messages.begin(), messages.end());
  const auto number = [](const std::string& m) {
    const auto digits = m.find_last_not_of("0123456789");
    return digits + 1 < m.size() ? std::stoi(m.substr(digits + 1)) : 0;
  };
  std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return number(a) < number(b); });
  return out;
}

class ShippedSpikes : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ShippedSpikes, HideTillTheirTrapAndStandOnTheGroundOnceRisen) {
  const std::int32_t scene = GetParam();
  auto game = levelcheck::levelGame(scene, levelcheck::playOptions());
  const std::size_t switches = game->switches().size();
  const auto here = [&] { return game->sceneID() == scene && game->switches().size() == switches; };
  SpikeWatch watch(*game, scene);
  const auto play = [&](std::int32_t least, std::int32_t most, const std::string& when) {
    for (std::int32_t i = 0; i < most && here(); ++i) {
      game->step();
      watch.afterStep(when);
      if (i >= least && watch.resting()) break;
    }
  };
  play(STAND_STEPS, STAND_STEPS, "as the level stands");
  std::set<std::string> sent, senders;
  for (;;) {
    levelcheck::collectSenders(*game, senders);
    std::optional<std::string> next;
    for (const std::string& m : inTurn(senders))
      if (!sent.count(m)) {
        next = m;
        break;
      }
    if (!next || !here()) break;
    sent.insert(*next);
    game->sendToScene(*next);
    play(MESSAGE_STEPS, MESSAGE_MOST, "after " + *next);
  }
  play(TAIL_STEPS, TAIL_STEPS, "at the end");
  for (const std::string& f : watch.faults()) ADD_FAILURE() << f;
  RecordProperty("followed", watch.followed());
  RecordProperty("spikes", watch.judged());
  RecordProperty("sunk", watch.sunk());
  RecordProperty("raised", watch.raised());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSpikes, ::testing::ValuesIn(levelcheck::shippedLevels()),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
