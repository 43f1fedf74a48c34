#include "levelcheck/StepPieces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "scripts/support/Ids.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace levelcheck {

namespace {

using zorbyne::behavior::Script;

// The groups whose actors are no pieces: the heroes, effects and debris, the senders
// (each one a goal of its own), the HUD and the menus.
constexpr std::int32_t kNoPieceGroups[] = {scripts::PLAYERS, 2, 5, 7, 9, 10};

// The pieces' states in one step, by a key both runs share: the actor's type and its
// ordinal in the type (LevelRun.h), so that an actor the step creates does not shift
// the rest.
struct State {
  std::int32_t type, group;
  Box box;
  bool drawn;
};
using Key = std::pair<std::int32_t, std::int32_t>;
using Frame = std::map<Key, State>;

bool isPiece(const Actor& a) {
  if (a.isHUD) return false;
  const std::int32_t g = a.getGroupID();
  return std::find(std::begin(kNoPieceGroups), std::end(kNoPieceGroups), g) == std::end(kNoPieceGroups);
}

bool drawn(const Actor& a) {
  if (!a.visible || a.alpha <= 0.01 || !a.drawActor) return false;
  return !a.layer || (a.layer->visible && a.layer->alpha > 0.01);
}

Key keyOf(LevelRun& run, const Actor& a) { return {a.typeID, run.ordinal(a)}; }

Frame frameOf(LevelRun& run) {
  Frame f;
  for (Actor* a : liveActors(run.game()))
    if (isPiece(*a)) f[keyOf(run, *a)] = State{a->typeID, a->getGroupID(), boxOf(*a), drawn(*a)};
  return f;
}

bool differs(const State& a, const State& b) {
  return a.type != b.type || std::abs(a.box.x - b.box.x) > 0.5 || std::abs(a.box.y - b.box.y) > 0.5 ||
         std::abs(a.box.w - b.box.w) > 0.5 || std::abs(a.box.h - b.box.h) > 0.5 || a.drawn != b.drawn;
}

struct HeroSpot {
  std::vector<Box> boxes;
  bool same(const HeroSpot& o) const {
    if (boxes.size() != o.boxes.size()) return false;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (std::abs(boxes[i].x - o.boxes[i].x) > 1 || std::abs(boxes[i].y - o.boxes[i].y) > 1) return false;
    return true;
  }
};

HeroSpot heroSpot(LevelRun& run) {
  HeroSpot s;
  for (Actor* h : run.heroes()) s.boxes.push_back(boxOf(*h));
  return s;
}

// The area of the box a player sees: inside the view and, for an actor drawn behind a
// tile layer, outside that layer's tiles.
double seenArea(gamekit::Game& game, const Actor& a, const Box& box) {
  const double vx = Script::getScreenX(), vy = Script::getScreenY();
  const double x0 = std::max(box.x, vx), y0 = std::max(box.y, vy);
  const double x1 = std::min(box.x + box.w, vx + Script::getScreenWidth());
  const double y1 = std::min(box.y + box.h, vy + Script::getScreenHeight());
  if (x1 <= x0 || y1 <= y0) return 0;
  double area = (x1 - x0) * (y1 - y0);
  const std::int32_t order = a.layer ? a.layer->order : 0;
  for (zorbyne::models::scene::Layer* l : game.scene().interactiveLayers) {
    if (!l || !l->tiles || l->order <= order || !l->visible) continue;
    const auto& t = *l->tiles;
    const double tw = game.scene().scene->tileWidth, th = game.scene().scene->tileHeight;
    if (tw <= 0 || th <= 0) continue;
    for (auto row = static_cast<std::int32_t>(std::floor(y0 / th)); row * th < y1; ++row)
      for (auto col = static_cast<std::int32_t>(std::floor(x0 / tw)); col * tw < x1; ++col) {
        if (!t.inside(row, col) || !t.getTileAt(row, col)) continue;
        const double cx0 = std::max(x0, col * tw), cx1 = std::min(x1, (col + 1) * tw);
        const double cy0 = std::max(y0, row * th), cy1 = std::min(y1, (row + 1) * th);
        area -= (cx1 - cx0) * (cy1 - cy0);
      }
  }
  return area;
}

// A piece counts as seen with a patch of 16 square pixels showing.
constexpr double SEEN_AREA = 16;
// Steps after the step in which its pieces are told apart at most.
constexpr std::int32_t WINDOW = 1500;

bool kills(const Actor& a) {
  return a.getGroupID() == scripts::ENEMIES && a.collidable && a.physicsMode != Actor::MINIMAL_PHYSICS;
}

}  // namespace

bool isHazardName(const std::string& name) {
  for (const char* word : {"Spike", "Saw", "Hazard"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

std::string StepPiece::describe() const {
  std::ostringstream s;
  s << type << " \"" << typeName << "\" " << (created ? "created at (" : "at (") << x << ", " << y << ")";
  return s.str();
}

bool StepPieces::met() const {
  return std::all_of(pieces.begin(), pieces.end(),
                     [](const StepPiece& p) { return p.met() && (!p.hazard || p.deadly); });
}

bool PiecesOverRoutes::add(const StepPieces& pieces) {
  const bool first = !started_;
  started_ = true;
  bool more = false;
  for (const StepPiece& p : pieces.pieces) {
    const bool good = p.met() && (!p.hazard || p.deadly);
    auto it = pieces_.find({p.type, p.ordinal});
    if (it == pieces_.end()) {
      if (first) pieces_.emplace(std::make_pair(p.type, p.ordinal), p);
      more = more || (first && good);
      continue;
    }
    if (good && !(it->second.met() && (!it->second.hazard || it->second.deadly))) {
      it->second = p;
      more = true;
    }
  }
  return more;
}

bool PiecesOverRoutes::met() const {
  return started_ && std::all_of(pieces_.begin(), pieces_.end(), [](const auto& kv) {
           const StepPiece& p = kv.second;
           return p.met() && (!p.hazard || p.deadly);
         });
}

std::vector<std::string> PiecesOverRoutes::why() const {
  std::vector<std::string> out;
  for (const auto& [key, p] : pieces_)
    if (!p.met() || (p.hazard && !p.deadly)) out.push_back(p.describe() + ": " + p.verdict());
  return out;
}

std::string StepPiece::verdict() const {
  std::string v = shown     ? "on the view"
                  : touched ? "where a hero was"
                            : "never on the view in front of the tiles nor where a hero was";
  if (hazard && met()) v += deadly ? ", deadly" : ", but it cannot kill";
  return v;
}

StepPieces stepPieces(std::int32_t scene, const Route& route, const std::string& message, std::int32_t step,
                      std::int32_t tail, const std::vector<std::int32_t>& hazardTypes) {
  StepPieces out;
  const Route full = [&] {
    Route r = route;
    r.push_back(Hold{{0, 0}, tail});
    return r;
  }();
  const std::int32_t last = routeSteps(full);

  // Without the step: its frames from the step on.
  std::vector<Frame> without;
  std::vector<HeroSpot> withoutHeroes;
  std::int32_t withoutEnd = last;
  {
    LevelRun run(scene, {.withheld = message});
    for (const Hold& h : full)
      for (std::int32_t i = 0; i < h.steps && !run.over(); ++i) {
        run.step(h.keys);
        const Frame f = frameOf(run);
        if (run.steps() >= step && run.steps() < step + WINDOW) {
          without.push_back(f);
          withoutHeroes.push_back(heroSpot(run));
        }
      }
    withoutEnd = run.steps();
  }

  // With it: the pieces that differ until the heroes part, and whether each piece is
  // met from the step on (a piece on the view when its step comes is met then).
  LevelRun run(scene);
  std::map<Key, std::size_t> index;
  std::map<Key, StepPiece> met;
  bool parted = false;
  for (const Hold& h : full)
    for (std::int32_t i = 0; i < h.steps && !run.over(); ++i) {
      run.step(h.keys);
      const Frame f = frameOf(run);
      const std::int32_t t = run.steps();
      // From the step before its step on: a piece the step takes off the view at once
      // was on it as the step came.
      if (t < step - 1) continue;
      if (t >= step) {
        const std::size_t k = static_cast<std::size_t>(t - step);
        if (!parted && (k >= without.size() || t >= withoutEnd || !heroSpot(run).same(withoutHeroes[k]))) parted = true;
        if (!parted) {
          for (const auto& [key, state] : f) {
            const auto other = without[k].find(key);
            if (index.count(key) || (other != without[k].end() && !differs(state, other->second))) continue;
            StepPiece p;
            p.type = state.type;
            p.ordinal = key.second;
            p.x = state.box.x;
            p.y = state.box.y;
            p.w = state.box.w;
            p.h = state.box.h;
            p.created = other == without[k].end();
            index[key] = out.pieces.size();
            out.pieces.push_back(p);
          }
        }
      }
      std::vector<Box> heroBoxes;
      for (Actor* hero : run.heroes()) heroBoxes.push_back(boxOf(*hero));
      for (Actor* a : liveActors(run.game())) {
        if (!isPiece(*a)) continue;
        StepPiece& m = met[keyOf(run, *a)];
        if (m.typeName.empty() && a->getType()) {
          m.typeName = a->getType()->name;
          m.hazard = isHazardName(m.typeName) ||
                     std::find(hazardTypes.begin(), hazardTypes.end(), a->typeID) != hazardTypes.end();
        }
        const Box box = boxOf(*a);
        const bool seen = drawn(*a) && seenArea(run.game(), *a, box) >= SEEN_AREA;
        const bool touched =
            std::any_of(heroBoxes.begin(), heroBoxes.end(), [&](const Box& b) { return b.meets(box, 1); });
        m.shown = m.shown || seen;
        m.touched = m.touched || touched;
        if (m.hazard && (seen || touched)) m.deadly = m.deadly || kills(*a);
      }
    }
  for (const auto& [key, i] : index) {
    StepPiece& p = out.pieces[i];
    const StepPiece& m = met[key];
    p.typeName = m.typeName;
    p.hazard = m.hazard;
    p.shown = m.shown;
    p.touched = m.touched;
    p.deadly = m.deadly;
  }
  return out;
}

}  // namespace levelcheck
