#include "support/levelcheck/StepWatch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "runtime/RunningWatch.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorTweenProperties.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace levelcheck {

namespace {

using zorbyne::Engine;
using zorbyne::behavior::Script;

StepWatch* gWatch = nullptr;
TaskEditor gTaskEditor;

constexpr const char* HEAD = "_customEvent_";

// The groups whose actors are no pieces: the heroes, effects and debris, the senders
// (each one a goal of its own), the HUD and the menus.
constexpr std::int32_t kNoPieceGroups[] = {scripts::PLAYERS, 2, 5, 7, 9, 10};

// A piece counts as seen with a patch of 16 square pixels showing (Sight.h), and some of
// a hazard's picture shows with one.
constexpr double SEEN_AREA = 16;
constexpr double SHOWING_AREA = 1;
// Steps a hero may touch an Enemies actor before its death is told.
constexpr std::int32_t DEATH_DELAY = 3;

// The hero movement's fields a step may write (controls, speeds and caps).
constexpr const char* kMovementFields[] = {"_LeftControl",  "_RightControl",      "_JumpControl",
                                           "_JumpingForce", "_MaxJumpSpeed",      "_MaximumRunningSpeed",
                                           "_MaxFallSpeed", "_SlowDownWhileInAir"};

bool isPiece(const Actor& a) {
  if (a.isHUD) return false;
  const std::int32_t g = a.getGroupID();
  return std::find(std::begin(kNoPieceGroups), std::end(kNoPieceGroups), g) == std::end(kNoPieceGroups);
}

bool drawn(const Actor& a) {
  if (!a.visible || a.alpha <= 0.01 || !a.drawActor) return false;
  return !a.layer || (a.layer->visible && a.layer->alpha > 0.01);
}

bool alive(const Actor& a) { return !a.dead && !a.recycled && !a.destroyed; }

// The live actors, in type order then list order, into `out`.
void liveNow(std::vector<Actor*>& out) {
  out.clear();
  Engine* e = Engine::engine;
  if (!e || !e->content) return;
  for (auto& [type, actors] : e->content->actorsOfType)
    for (Actor* a : actors)
      if (a && alive(*a)) out.push_back(a);
}

std::vector<Actor*> liveNow() {
  std::vector<Actor*> out;
  liveNow(out);
  return out;
}

std::vector<Actor*> heroesOf(const std::vector<Actor*>& live) {
  std::vector<Actor*> out;
  for (Actor* a : live)
    if (isHero(*a)) out.push_back(a);
  return out;
}

std::vector<Actor*> heroesNow() { return heroesOf(liveNow()); }

const void* functionKey(const runtime::Dynamic& value) {
  return value.isFunction() ? static_cast<const void*>(value.getFunction().get()) : nullptr;
}

}  // namespace

const char* effectName(Effect e) {
  switch (e) {
    case MOVES: return "moves";
    case SHOWS: return "shows";
    case HIDES: return "hides";
    case CREATES: return "creates";
    case REMOVES: return "removes";
    case RESHAPES: return "reshapes";
  }
  return "?";
}

bool Piece::enemy() const { return group == scripts::ENEMIES; }

namespace {

// The verdict on a hazard that killed only where nobody saw it, with what the level's
// designer can do about it.
constexpr const char* KILLED_UNSEEN =
    "a hero died touching it, but only while none of its picture showed to a player (behind the tiles or what is "
    "drawn over it, off the view, or not drawn): let it show before it can kill, or find a route on which it kills "
    "where it shows (tools/level-routes.sh --aim at it)";

}  // namespace

bool Move::done() const { return reach >= length - MOVE_SLACK; }

std::string Move::describe() const {
  static constexpr const char* kWays[] = {"right", "left", "down", "up"};
  std::ostringstream s;
  s << "its move of " << std::round(length * 10) / 10 << " px " << kWays[way] << ", set in step " << start;
  return s.str();
}

const Move* Piece::cutShort() const {
  const auto it = std::find_if(moves.begin(), moves.end(), [](const Move& m) { return !m.done(); });
  return it == moves.end() ? nullptr : &*it;
}

bool Piece::nearAsKiller(const std::set<Harm>& killers) const {
  return near && std::any_of(nearAs.begin(), nearAs.end(), [&](const Harm& h) { return killers.count(h) > 0; });
}

namespace {

// The runs of the piece, its returns left out, that `met` does not take as met,
// counted from 1.
template <class Met>
std::vector<std::size_t> runsWithout(const Piece& p, Met met) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < p.phases.size(); ++i)
    if (!met(p.phases[i]) && !p.returns(i)) out.push_back(i + 1);
  return out;
}

// The runs of a hazard in which it neither killed a hero nor, harmful, came near one.
std::vector<std::size_t> runsNotThreatening(const Piece& p, const std::set<Harm>& killers) {
  const bool harm = p.nearAsKiller(killers);
  return runsWithout(p, [&](const Phase& r) { return r.killed || (r.near && harm); });
}

std::vector<std::size_t> runsNotMeeting(const Piece& p) {
  return runsWithout(p, [](const Phase& r) { return r.met(); });
}

std::string runsText(const std::vector<std::size_t>& runs, std::size_t of) {
  if (of == 1) return "its run";
  std::string s = runs.size() == 1 ? "its run " : "its runs ";
  for (std::size_t i = 0; i < runs.size(); ++i)
    s += (i == 0 ? "" : i + 1 == runs.size() ? " and " : ", ") + std::to_string(runs[i]);
  return s + " of " + std::to_string(of);
}

}  // namespace

Nearest Piece::nearestUnmet(const std::set<Harm>& killers) const {
  if (phases.empty() || created() || !threat()) return nearest;
  Nearest out;
  for (std::size_t run : enemy() ? runsNotThreatening(*this, killers) : runsNotMeeting(*this))
    out.take(phases[run - 1].nearest);
  return out;
}

bool Piece::returns(std::size_t run) const {
  // A leaving takes the piece out of play: from where the heroes play, or after an
  // earlier run of it was in the scene.
  const auto inScene = [](const Phase& p) { return !p.gone || p.inPlay; };
  if (phases[run].gone &&
      (phases[run].inPlay || std::any_of(phases.begin(), phases.begin() + static_cast<std::ptrdiff_t>(run), inScene)))
    return true;
  const Box& to = phases[run].to;
  return std::any_of(phases.begin(), phases.begin() + static_cast<std::ptrdiff_t>(run),
                     [&](const Phase& p) { return std::abs(p.from.x - to.x) <= 1 && std::abs(p.from.y - to.y) <= 1; });
}

bool Piece::threat() const {
  if (enemy()) return !phases.empty() || created();
  return solid && (effects & (MOVES | CREATES));
}

bool Piece::met(const std::set<Harm>& killers) const {
  if (!movesAsSet()) return false;
  if (!threat()) {
    if (!enemy()) return shown || touched;
    // A hazard the step does not set going: met as one like a hazard that killed a hero.
    return killed || std::any_of(metAs.begin(), metAs.end(), [&](const Harm& h) { return killers.count(h) > 0; });
  }
  // A copy a spawner made is met by its threat, whichever run it was in.
  if (enemy())
    return phases.empty() || created() ? killed || nearAsKiller(killers) : runsNotThreatening(*this, killers).empty();
  return runsNotMeeting(*this).empty();
}

std::string Piece::describe() const {
  std::ostringstream s;
  s << type << " \"" << typeName << "\"" << (enemy() ? " (Enemies)" : "") << " at (" << box.x << ", " << box.y << ")";
  std::string what;
  for (Effect e : kEffects)
    if (effects & e) what += std::string(what.empty() ? "" : ", ") + effectName(e);
  if (!what.empty()) s << ", " << what << " in step " << step;
  if (phases.size() > 1) {
    s << ", set going in the steps";
    for (const Phase& ph : phases) s << " " << ph.start;
  }
  return s.str();
}

std::string Piece::verdict(const std::set<Harm>& killers) const {
  if (neverMoves()) return std::string("set moving, but it ") + NEVER_MOVES + " in play";
  if (const Move* m = cutShort()) {
    std::ostringstream s;
    s << m->describe() << ", went only " << std::round(std::max(m->reach, 0.0) * 10) / 10
      << " px that way in play: something undid it as it went";
    return s.str();
  }
  if (enemy() && !threat())
    return killed         ? "a hero died touching it"
           : met(killers) ? "met, and a hero died touching one like it"
           : killedUnseen ? KILLED_UNSEEN
           : touched      ? "a hero touched it, and no hero died of it or of one like it"
           : shown        ? "on the view, but no hero died touching it or one like it"
                          : "never seen by a player nor where a hero was";
  if (enemy()) {
    if (met(killers))
      return killed                  ? "a hero died touching it"
             : nearAsKiller(killers) ? "it came near a hero, and one like it killed a hero"
                                     : "each of its runs took it back to where an earlier one began, or out "
                                       "of the scene from where the heroes play";
    if (near && !nearAsKiller(killers)) return "it came near a hero, but no hero died touching it or one like it";
    if (!phases.empty() && !created() && (killed || near))
      return "it neither killed a hero nor came near one in " +
             runsText(runsNotThreatening(*this, killers), phases.size());
    if (killedUnseen) return KILLED_UNSEEN;
    return touched ? "a hero touched it, and no hero died of it"
           : shown ? "on the view, but it never came near a hero"
                   : "never seen by a player nor where a hero was";
  }
  if (threat())
    return met(killers) ? "it met a hero"
           : created()  ? "no hero was pushed or stopped by it"
                        : "no hero fell into the place it left, nor was pushed or stopped by it, in " +
                             runsText(runsNotMeeting(*this), phases.size());
  return shown ? "on the view" : touched ? "where a hero was" : "never seen by a player nor where a hero was";
}

// ---- what an actor is at a moment ----

struct StepWatch::State {
  Actor* actor = nullptr;
  std::int32_t id = 0, type = 0, group = 0, physicsMode = 0, shape = 0;
  double createTime = 0, vx = 0, vy = 0, va = 0;
  Box box;
  bool drawn = false, collidable = false, solid = false;
  // An actor that is no piece and no hero: only who it is and its group are kept.
  bool light = false;
  const void* layer = nullptr;
  std::uint8_t tweens = 0;
  std::vector<runtime::Dynamic> movement;  // the heroes' only
};

// The actors as a stretch of the level's code began, in the order liveNow gives them
// (so that most are found in turn as the stretch ends), and the screen's shake and the
// gravity. Kept from stretch to stretch, to reuse its room.
struct StepWatch::Snapshot {
  std::vector<State> actors;
  std::vector<std::uint8_t> still;
  std::vector<Actor*> live;
  std::unordered_map<const Actor*, std::size_t> index;
  std::int32_t shakeTimer = 0;
  double shakeIntensity = 0, gx = 0, gy = 0;
};

namespace {

// What the actor's body is made of (its type and its fixtures' kinds, as one number;
// -1 for no body), and whether other bodies collide with it (it collides, with a fixture
// that is no sensor), in one walk of its fixtures.
void bodyOf(const Actor& a, std::int32_t& shape, bool& solid) {
  solid = false;
  if (!a.body) {
    shape = -1;
    return;
  }
  std::int32_t sig = a.body->getType() * 1000;
  std::int32_t i = 1;
  for (auto* f = a.body->getFixtureList(); f; f = f->getNext(), ++i) {
    sig += i * (1 + f->getType() * 3 + (f->isSensor() ? 7 : 0));
    solid = solid || (a.collidable && !f->isSensor());
  }
  shape = sig;
}

std::int32_t shapeOf(const Actor& a) {
  std::int32_t shape = 0;
  bool solid = false;
  bodyOf(a, shape, solid);
  return shape;
}

}  // namespace

bool hasFixtures(const Actor& a) { return a.body && a.body->getFixtureList(); }

void HeroTouch::heroesAre(const std::vector<Actor*>& heroes) {
  heroes_.clear();
  for (const Actor* h : heroes)
    for (const auto* f = h->body ? h->body->getFixtureList() : nullptr; f; f = f->getNext()) heroes_.push_back(f);
}

bool HeroTouch::touches(const Actor& a) {
  if (!a.body) return false;
  const auto& filter = box2D::dynamics::B2ContactFilter::b2_defaultFilter;
  for (const auto* f = a.body->getFixtureList(); f; f = f->getNext()) {
    const auto key = std::make_pair(f->groupID, a.body->groupID);
    auto it = known_.find(key);
    if (it == known_.end()) {
      if (heroes_.empty()) continue;
      const bool meets =
          std::any_of(heroes_.begin(), heroes_.end(), [&](const auto* h) { return filter.shouldCollide(f, h); });
      it = known_.emplace(key, meets).first;
    }
    if (it->second) return true;
  }
  return false;
}

Harm HeroTouch::harmOf(const Actor& a) { return {a.typeID, a.getGroupID(), a.collidable, a.physicsMode, touches(a)}; }

namespace {

// The rows and columns of a picture that hold a pixel one can see, [x0, x1) × [y0, y1);
// none (x1 <= x0) in a picture without any. Asked of each frame once.
struct Opaque {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Opaque opaqueOf(const platform::bitmap::BitmapData& picture) {
  Opaque o{picture.width(), picture.height(), 0, 0};
  const std::vector<std::uint32_t>& pixels = picture.data();
  if (pixels.size() < static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()))
    return {0, 0, picture.width(), picture.height()};
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) + x] >> 24) >= SEEN_ALPHA) {
        o.x0 = std::min(o.x0, x);
        o.y0 = std::min(o.y0, y);
        o.x1 = std::max(o.x1, x + 1);
        o.y1 = std::max(o.y1, y + 1);
      }
  return o;
}

const Opaque& opaqueOf(const std::shared_ptr<platform::bitmap::BitmapData>& picture) {
  static std::unordered_map<const void*, std::pair<std::weak_ptr<platform::bitmap::BitmapData>, Opaque>> known;
  auto [it, fresh] = known.try_emplace(picture.get());
  if (fresh || it->second.first.lock() != picture) it->second = {picture, opaqueOf(*picture)};
  return it->second.second;
}

}  // namespace

namespace {

Box drawnBoxIn(const Actor& a, const Box& box) {
  const std::shared_ptr<platform::bitmap::BitmapData> picture = const_cast<Actor&>(a).getCurrentImage();
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return box;
  const Opaque& o = opaqueOf(picture);
  if (o.x1 <= o.x0 || o.y1 <= o.y0) return {box.x + box.w / 2, box.y + box.h / 2, 0, 0};
  const double sx = box.w / picture->width(), sy = box.h / picture->height();
  // A picture turned over by a negative scale shows its columns (rows) the other way.
  const double x0 = a.realScaleX < 0 ? picture->width() - o.x1 : o.x0;
  const double y0 = a.realScaleY < 0 ? picture->height() - o.y1 : o.y0;
  return {box.x + x0 * sx, box.y + y0 * sy, (o.x1 - o.x0) * sx, (o.y1 - o.y0) * sy};
}

}  // namespace

Box drawnBox(const Actor& a) { return drawnBoxIn(a, boxOf(a)); }

bool hiddenBehindTiles(const Actor& a) {
  if (!drawn(a)) return false;
  Sight sight;
  const Box box = boxOf(a);
  return sight.shownArea(a, box, 1, SHOWING_AREA, Sight::Over::NOTHING) > 0 &&
         sight.shownArea(a, box, 1, SHOWING_AREA, Sight::Over::TILES) < SHOWING_AREA;
}

namespace {

// A run begun in the game step from where the piece stood, by the code that runs again
// given (0: none).
Phase runFrom(std::int32_t step, const Box& from, std::int64_t cycle) {
  Phase run;
  run.start = run.last = step;
  run.from = run.to = from;
  run.cycle = cycle;
  return run;
}

// Whether the box is wholly outside the scene.
bool outsideScene(const Box& b) {
  const Engine* e = Engine::engine;
  if (!e || !e->scene) return false;
  return !b.meets(Box{0, 0, static_cast<double>(e->scene->sceneWidth), static_cast<double>(e->scene->sceneHeight)});
}

// Whether the actor has a body that other bodies collide with.
bool solidBody(const Actor& a) {
  std::int32_t shape = 0;
  bool solid = false;
  bodyOf(a, shape, solid);
  return solid;
}

std::uint8_t tweensOf(const Actor& a) {
  if (!a.tweenProps) return 0;
  const auto& t = *a.tweenProps;
  return static_cast<std::uint8_t>((t.xy.active ? 1 : 0) | (t.angle.active ? 2 : 0) | (t.alpha.active ? 4 : 0) |
                                   (t.realScaleXY.active ? 8 : 0));
}

// The movement fields a class has, looked up once per class: the heroes' movement is
// read at every stretch of the level's code.
const std::vector<const runtime::FieldInfo*>& movementFieldsOf(const runtime::ClassInfo& c) {
  static std::unordered_map<const runtime::ClassInfo*, std::vector<const runtime::FieldInfo*>> known;
  auto [it, fresh] = known.try_emplace(&c);
  if (fresh)
    for (const char* name : kMovementFields)
      if (const runtime::FieldInfo* f = c.findField(name)) it->second.push_back(f);
  return it->second;
}

// Whether each behaviour is on, and the movement fields' values.
void movementOf(const Actor& a, std::vector<runtime::Dynamic>& out) {
  out.clear();
  if (!a.behaviors || !a.behaviors->behaviors) return;
  for (const auto& b : *a.behaviors->behaviors) {
    if (!b) continue;
    out.emplace_back(b->enabled);
    if (!b->script) continue;
    for (const runtime::FieldInfo* f : movementFieldsOf(b->script->getClass())) out.push_back(f->get(*b->script));
  }
}

bool movementChanged(const Actor& a, const std::vector<runtime::Dynamic>& was) {
  thread_local std::vector<runtime::Dynamic> now;
  movementOf(a, now);
  return !std::equal(now.begin(), now.end(), was.begin(), was.end());
}

}  // namespace

// ---- the watch ----

StepWatch::Look& StepWatch::look(const Actor& a) {
  Look& l = looks_[&a];
  if (l.moment != moment_) {
    l = Look{};
    l.moment = moment_;
    l.box = boxOf(a);
  }
  return l;
}

const Box& StepWatch::drawnNow(const Actor& a) {
  Look& l = look(a);
  if (!l.drawn) l.drawn = drawnBoxIn(a, l.box);
  return *l.drawn;
}

const Harm& StepWatch::harmNow(const Actor& a) {
  Look& l = look(a);
  if (!l.harm) l.harm = heroTouch_.harmOf(a);
  return *l.harm;
}

bool StepWatch::shows(const Actor& a, double area) {
  Look& l = look(a);
  if (l.shown < area && l.shownUpTo < area) {
    l.shown = sight_.shownArea(a, l.box, pictureAlpha(a), area);
    l.shownUpTo = area;
  }
  return l.shown >= area;
}

bool StepWatch::stillIs(const Actor& a, const Incarnation& who) {
  return alive(a) && who == Incarnation{a.ID, a.createTime};
}

EditedTasks::EditedTasks(TaskEditor editor) { gTaskEditor = std::move(editor); }
EditedTasks::~EditedTasks() { gTaskEditor = nullptr; }

StepWatch::StepWatch(std::int32_t scene) : scene_(scene), levelClass_("SceneEvents_" + std::to_string(scene)) {
  gWatch = this;
  runtime::setRunningWatch(&StepWatch::onRunning);
}

StepWatch::~StepWatch() { detach(); }

void StepWatch::detach() {
  if (detached_) return;
  detached_ = true;
  if (gWatch == this) {
    gWatch = nullptr;
    runtime::setRunningWatch(nullptr);
  }
  if (game_) zorbyne::behavior::BehaviorManager::observer = chained_;
}

void StepWatch::attach(gamekit::Game& game, ActorOrdinals& ordinals) {
  game_ = &game;
  ordinals_ = &ordinals;
  stepNow_ = 1;
  chained_ = zorbyne::behavior::BehaviorManager::observer;
  zorbyne::behavior::BehaviorManager::observer = [this](const zorbyne::behavior::BehaviorManager& m,
                                                        const std::string& behavior, const std::string& message,
                                                        const runtime::ArrayRef& args) {
    if (chained_) chained_(m, behavior, message, args);
    Engine* e = Engine::engine;
    if (detached_ || !e || &m != e->behaviors.get() || message.rfind(HEAD, 0) != 0) return;
    const std::string name = message.substr(std::string_view(HEAD).size());
    if (name == "game_over") onHit();
    // A message sent from within a step is part of that step.
    if (depth_ == 0) pendingMessage_ = name;
  };
  noteStanding();
  resolvePending();
}

// Where each actor stands as the scene stood, and the hazards among them.
void StepWatch::noteStanding() {
  heroTouch_.heroesAre(heroesNow());
  for (Actor* a : liveNow()) {
    homes_.emplace(std::make_pair(a->ID, a->createTime), boxOf(*a));
    if (isHero(*a) || a->getGroupID() != scripts::ENEMIES) continue;
    standing_.push_back({a->typeID, a->getType() ? a->getType()->name : "", boxOf(*a)});
    standingActors_.emplace_back(a, Incarnation{a->ID, a->createTime});
  }
}

std::optional<Box> StepWatch::homeOf(const Actor& a) const {
  const auto it = homes_.find({a.ID, a.createTime});
  if (it == homes_.end()) return std::nullopt;
  return it->second;
}

bool StepWatch::isLevelScript(const runtime::Object* object) {
  if (!object) return false;
  if (object == level_) return true;
  // Asked at every call of a script's code: each class is told apart by its name once.
  const runtime::ClassInfo* c = &object->getClass();
  auto [it, fresh] = levelClasses_.try_emplace(c, false);
  if (fresh) it->second = c->shortName() == levelClass_;
  if (!it->second) return false;
  level_ = object;
  return true;
}

void StepWatch::onRunning(const runtime::Object* object, bool starting) {
  StepWatch* w = gWatch;
  if (!w || w->detached_) return;
  if (!w->isLevelScript(object)) return;
  if (starting) {
    if (w->depth_++ > 0) return;
    std::string step = !w->game_ ? "load" : !w->pendingMessage_.empty() ? w->pendingMessage_ : w->listenerStep();
    w->origin_ = w->stretchOrigin();
    w->pendingMessage_.clear();
    w->inTask_ = false;
    w->open(step);
    return;
  }
  if (w->depth_ == 0) return;
  if (--w->depth_ == 0) w->close();
}

// A message sent again, a per-frame listener called again, plays the same runs again.
StepWatch::Origin StepWatch::stretchOrigin() {
  if (!game_) return {};
  if (!pendingMessage_.empty()) return cycleOf("message " + pendingMessage_);
  if (const void* listener = dispatching())
    return cycleOf("listener " + std::to_string(reinterpret_cast<std::uintptr_t>(listener)));
  return {};
}

StepWatch::Origin StepWatch::cycleOf(const std::string& key) {
  auto [it, fresh] = cycleKeys_.try_emplace(key, ++cycles_, false);
  const Origin o{it->second.first, it->second.second};
  it->second.second = true;
  return o;
}

// The per-frame listener now running, if one is.
const void* StepWatch::dispatching() const {
  Engine* e = Engine::engine;
  zorbyne::event::Event* ev = e ? e->whenUpdated.get() : nullptr;
  if (ev && ev->listeners && ev->_dispatchIndex >= 0 && ev->_dispatchIndex < ev->length &&
      static_cast<std::size_t>(ev->_dispatchIndex) < ev->listeners->size())
    return functionKey((*ev->listeners)[static_cast<std::size_t>(ev->_dispatchIndex)]);
  return nullptr;
}

// The step of the per-frame listener now running, if one is.
std::string StepWatch::listenerStep() {
  const void* listener = dispatching();
  if (!listener) return "listen";
  const auto it = listenerSteps_.find(listener);
  return it != listenerSteps_.end() ? it->second : "update";
}

void StepWatch::open(const std::string& step) {
  windowStep_ = step;
  stretch_ = maker_ = ++stretches_;
  markForeign();
  before_ = spare_ ? std::move(spare_) : std::make_unique<Snapshot>();
  Snapshot& snap = *before_;
  Engine* e = Engine::engine;
  liveNow(snap.live);
  // Each state is written over where it stands, its room kept.
  snap.actors.resize(snap.live.size());
  if (!snap.index.empty()) snap.index.clear();
  for (std::size_t i = 0; i < snap.live.size(); ++i) {
    Actor* a = snap.live[i];
    State& s = snap.actors[i];
    s.actor = a;
    s.id = a->ID;
    s.type = a->typeID;
    s.group = a->getGroupID();
    s.createTime = a->createTime;
    const bool hero = s.group == scripts::PLAYERS;
    s.light = !hero && !isPiece(*a);
    if (s.light) continue;
    s.physicsMode = a->physicsMode;
    bodyOf(*a, s.shape, s.solid);
    s.vx = a->getXVelocity();
    s.vy = a->getYVelocity();
    s.va = a->getAngularVelocity();
    s.box = boxOf(*a);
    s.drawn = drawn(*a);
    s.collidable = a->collidable;
    s.layer = a->layer;
    s.tweens = tweensOf(*a);
    if (hero) movementOf(*a, s.movement);
  }
  if (e) {
    before_->shakeTimer = e->shakeTimer;
    before_->shakeIntensity = e->shakeIntensity;
    if (e->world) {
      before_->gx = e->world->getGravity().x;
      before_->gy = e->world->getGravity().y;
    }
  }
}

void StepWatch::close() {
  if (!before_) return;
  std::unique_ptr<Snapshot> before = std::move(before_);
  const std::string step = windowStep_;
  StepRecord& r = records_[step];
  // The actors of the snapshot still live.
  std::vector<std::uint8_t>& still = before->still;
  still.assign(before->actors.size(), false);
  const auto changed = [](double a, double b) { return std::abs(a - b) > 1e-6; };
  // Each live actor's place in the snapshot: the next one in turn, or, past one that
  // went, the one after; else looked up.
  std::size_t next = 0;
  const auto placeOf = [&](const Actor* a) -> std::ptrdiff_t {
    const std::size_t n = before->actors.size();
    for (std::size_t k = next; k < n && k < next + 2; ++k)
      if (before->actors[k].actor == a) {
        next = k + 1;
        return static_cast<std::ptrdiff_t>(k);
      }
    if (before->index.empty())
      for (std::size_t k = 0; k < n; ++k) before->index.emplace(before->actors[k].actor, k);
    const auto it = before->index.find(a);
    return it == before->index.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  };
  liveNow(before->live);
  // The heroes that live now, told to the heroes' touch once a piece is recorded.
  closingLive_ = &before->live;
  for (Actor* a : before->live) {
    const std::ptrdiff_t at = placeOf(a);
    if (at >= 0) still[static_cast<std::size_t>(at)] = 1;
    const State* b = at < 0 ? nullptr : &before->actors[static_cast<std::size_t>(at)];
    if (b && (b->id != a->ID || b->createTime != a->createTime)) b = nullptr;
    if (b && b->light) {
      // One that became a piece or a hero in the stretch was reshaped.
      if (isPiece(*a) || isHero(*a)) record(step, *a, RESHAPES, nullptr, false);
      continue;
    }
    std::uint8_t e = 0;
    // Whether the stretch set the piece going: moved it, gave it a speed it had not, or
    // started a glide of it.
    bool starts = false;
    if (!b) {
      e = CREATES;
      // Made with a speed or a glide: set going as it is made.
      starts = std::abs(a->getXVelocity()) > 1e-6 || std::abs(a->getYVelocity()) > 1e-6 ||
               std::abs(a->getAngularVelocity()) > 1e-6 || (tweensOf(*a) & 3);
    }
    const Box box = boxOf(*a);
    if (b) {
      const std::uint8_t tweens = tweensOf(*a) & ~b->tweens;
      const auto fromRest = [&](double was, double now) { return std::abs(was) < 1e-6 && std::abs(now) > 1e-6; };
      starts = changed(box.x, b->box.x) || changed(box.y, b->box.y) || fromRest(b->vx, a->getXVelocity()) ||
               fromRest(b->vy, a->getYVelocity()) || fromRest(b->va, a->getAngularVelocity()) || (tweens & 3);
      if (starts || changed(a->getXVelocity(), b->vx) || changed(a->getYVelocity(), b->vy) ||
          changed(a->getAngularVelocity(), b->va))
        e |= MOVES;
      const bool d = drawn(*a);
      if ((!b->drawn && d) || (tweens & 4) || b->layer != a->layer) e |= SHOWS;
      if (b->drawn && !d) e |= HIDES;
      if (changed(box.w, b->box.w) || changed(box.h, b->box.h) || b->group != a->getGroupID() ||
          b->collidable != a->collidable || b->physicsMode != a->physicsMode || b->shape != shapeOf(*a) ||
          (tweens & 8) || (isHero(*a) && movementChanged(*a, b->movement)))
        e |= RESHAPES;
    }
    if (e) record(step, *a, e, b, starts);
    if (b && (changed(box.x, b->box.x) || changed(box.y, b->box.y))) movedByCode(step, *a, b->box, box);
  }
  closingLive_ = nullptr;
  for (std::size_t i = 0; i < before->actors.size(); ++i)
    if (!still[i] && !before->actors[i].light)
      record(step, *before->actors[i].actor, REMOVES, &before->actors[i], false);
  if (Engine* e = Engine::engine) {
    if (e->shakeTimer > before->shakeTimer || e->shakeIntensity != before->shakeIntensity) {
      r.others.insert("shake");
      if (r.firstStep < 0) r.firstStep = stepNow_;
    }
    if (e->world && (changed(e->world->getGravity().x, before->gx) || changed(e->world->getGravity().y, before->gy))) {
      r.others.insert("gravity");
      if (r.firstStep < 0) r.firstStep = stepNow_;
    }
  }
  adoptMade(step);
  spare_ = std::move(before);
  // The stretch may have changed what the watch looked at.
  ++moment_;
}

void StepWatch::record(const std::string& step, Actor& actor, std::uint8_t effects, const State* before, bool starts) {
  StepRecord& r = records_[step];
  if (r.firstStep < 0) r.firstStep = stepNow_;
  if (isHero(actor)) {
    r.others.insert("hero");
    return;
  }
  if (!isPiece(actor)) return;
  if (closingLive_) {
    heroTouch_.heroesAre(heroesOf(*closingLive_));
    closingLive_ = nullptr;
  }
  const Box box = before ? before->box : boxOf(actor);
  // A piece the step sends off the view was on it as the step came; one it hides or
  // takes away, drawn as it was then.
  const bool seen = before && before->drawn &&
                    sight_.shownArea(actor, before->box, (effects & (HIDES | REMOVES)) ? 1.0 : pictureAlpha(actor),
                                     SEEN_AREA) >= SEEN_AREA;
  const Incarnation who{actor.ID, actor.createTime};
  if (!ordinals_) {
    pending_.push_back({step, &actor, who, effects, box, seen, starts});
    return;
  }
  const PieceKey key{actor.typeID, ordinals_->of(actor)};
  Piece& p = r.pieces[key];
  if (p.effects == 0) {
    p.type = actor.typeID;
    p.ordinal = key.second;
    p.group = effects == REMOVES && before ? before->group : actor.getGroupID();
    if (actor.getType()) p.typeName = actor.getType()->name;
    p.box = box;
    p.step = stepNow_;
    p.home = homeOf(actor);
  }
  p.effects |= effects;
  p.shown = p.shown || seen;
  if (effects == REMOVES) return;
  if (actor.getGroupID() == scripts::ENEMIES) {
    p.group = scripts::ENEMIES;
    if (seen) p.metAs.insert(heroTouch_.harmOf(actor));
  }
  // One the step makes with a speed or a glide is set going as it is made.
  if ((effects & CREATES) && starts) p.setGoing = true;
  if ((effects & CREATES) && p.phases.empty() && !p.enemy() && solidBody(actor)) {
    // A solid piece the step makes comes into play where it is made: its one run.
    p.solid = true;
    p.phases.push_back(runFrom(stepNow_, box, origin_.cycle));
    p.run = 0;
  }
  if (effects & MOVES) startRun(p, before, starts, boxOf(actor));
  std::vector<Piece*>& pieces = follow(actor, who);
  if (std::find(pieces.begin(), pieces.end(), &p) == pieces.end()) pieces.push_back(&p);
}

// The pieces the actor is, from now on followed in each game step.
std::vector<Piece*>& StepWatch::follow(Actor& actor, const Incarnation& who) {
  Followed& f = followed_[&actor];
  if (!(f.who == who)) f = Followed{who, {}, boxOf(actor), actor.getAngle()};
  return f.pieces;
}

// The level's code of the step moved the actor: the step's own pieces of it that it set
// going move in play; a move of another step's code is no move of theirs.
namespace {

// How far the box's centre is from where the move began, the move's way: a piece that
// grows or shrinks about its centre does not move.
double reachOf(const Move& m, const Box& now) {
  const double dx = (now.x + now.w / 2) - (m.from.x + m.from.w / 2);
  const double dy = (now.y + now.h / 2) - (m.from.y + m.from.h / 2);
  switch (m.way) {
    case Move::RIGHT: return dx;
    case Move::LEFT: return -dx;
    case Move::DOWN: return dy;
    case Move::UP: return -dy;
  }
  return 0;
}

// The code of the stretch `maker` made moved the piece from `from` to `to`: along each
// axis it moved, that maker's move that way goes on, or it begins; it has gone as far as
// the piece stands now.
void codeMoves(Piece& p, const Box& from, const Box& to, std::int32_t step, std::int64_t maker) {
  const double along[] = {(to.x + to.w / 2) - (from.x + from.w / 2), (to.y + to.h / 2) - (from.y + from.h / 2)};
  for (int axis = 0; axis < 2; ++axis) {
    const double d = along[axis];
    if (std::abs(d) < 1e-6) continue;
    const auto way = static_cast<Move::Way>(axis * 2 + (d < 0 ? 1 : 0));
    auto it =
        std::find_if(p.moves.rbegin(), p.moves.rend(), [&](const Move& m) { return m.way == way && m.maker == maker; });
    if (it == p.moves.rend()) {
      p.moves.push_back({step, step, maker, way, from, 0, 0});
      it = p.moves.rbegin();
    }
    it->length += std::abs(d);
    it->last = step;
    it->reach = std::max(it->reach, reachOf(*it, to));
  }
}

}  // namespace

// The level's code of the step moved the actor: the step's own pieces of it that it set
// going move in play, and its moves of them go on; a move of another step's code is no
// move of theirs.
void StepWatch::movedByCode(const std::string& step, Actor& actor, const Box& from, const Box& to) {
  const auto f = followed_.find(&actor);
  if (f == followed_.end() || !(f->second.who == Incarnation{actor.ID, actor.createTime})) return;
  f->second.codeMoved = stepNow_;
  const auto r = records_.find(step);
  if (r == records_.end()) return;
  for (Piece* p : f->second.pieces) {
    const auto own = r->second.pieces.find({p->type, p->ordinal});
    if (own == r->second.pieces.end() || &own->second != p) continue;
    if (p->setGoing) p->moved = true;
    codeMoves(*p, from, to, stepNow_, maker_);
  }
}

// A piece at rest for a while that the step sets going again starts another run, or,
// from code that runs again, the next of the runs that code set going before.
void StepWatch::startRun(Piece& p, const State* before, bool starts, const Box& now) {
  const bool rest = p.run < 0 || stepNow_ - p.phases[static_cast<std::size_t>(p.run)].last >= REST_STEPS;
  if (!starts || !before || !rest) {
    if (p.run >= 0) p.phases[static_cast<std::size_t>(p.run)].last = stepNow_;
    return;
  }
  if (p.phases.empty()) p.solid = before->solid;
  p.setGoing = true;
  // Moved by the stretch's own code, it moved.
  p.moved = p.moved || !(now == before->box);
  std::int32_t again = -1;
  if (origin_.again && origin_.cycle) {
    const auto n = static_cast<std::int32_t>(p.phases.size());
    for (std::int32_t i = 1; i <= n && again < 0; ++i) {
      const std::int32_t k = ((p.run < 0 ? -1 : p.run) + i) % n;
      if (p.phases[static_cast<std::size_t>(k)].cycle == origin_.cycle) again = k;
    }
  }
  if (again < 0) {
    p.phases.push_back(runFrom(stepNow_, before->box, origin_.cycle));
    again = static_cast<std::int32_t>(p.phases.size()) - 1;
  }
  Phase& run = p.phases[static_cast<std::size_t>(again)];
  run.from = before->box;
  run.last = stepNow_;
  run.gone = outsideScene(now);
  run.inPlay = !outsideScene(run.from) && heroesEver_.mayMeet(run.from);
  p.run = again;
  if (run.gone && before->solid && !p.enemy() && (p.effects & RESHAPES)) opened(run, p, now);
}

void StepWatch::resolvePending() {
  const std::vector<Pending> pending = std::move(pending_);
  pending_.clear();
  const std::vector<Actor*> live = liveNow();
  for (const Pending& p : pending) {
    if (std::find(live.begin(), live.end(), p.actor) == live.end()) continue;
    if (!(Incarnation{p.actor->ID, p.actor->createTime} == p.who)) continue;
    StepRecord& r = records_[p.step];
    const PieceKey key{p.actor->typeID, ordinals_->of(*p.actor)};
    Piece& piece = r.pieces[key];
    if (piece.effects == 0) {
      piece.type = p.actor->typeID;
      piece.ordinal = key.second;
      piece.group = p.actor->getGroupID();
      if (p.actor->getType()) piece.typeName = p.actor->getType()->name;
      piece.box = p.box;
      piece.step = 0;
      piece.home = homeOf(*p.actor);
    }
    piece.effects |= p.effects;
    piece.shown = piece.shown || p.seen;
    piece.setGoing = piece.setGoing || p.starts;
    piece.moved = piece.moved || (p.starts && !(boxOf(*p.actor) == p.box));
    follow(*p.actor, p.who).push_back(&piece);
  }
}

// Whether the task (the listener) is one not seen before, and from now on it is.
bool StepWatch::seeTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task) {
  auto [it, fresh] = tasksSeen_.try_emplace(task.get(), task);
  if (fresh) return true;
  if (it->second.lock() == task) return false;
  it->second = task;
  return true;
}

bool StepWatch::seeListener(const runtime::Dynamic& listener) {
  if (!listener.isFunction()) return false;
  const runtime::FunctionRef& f = listener.getFunction();
  auto [it, fresh] = listenersSeen_.try_emplace(f.get(), f);
  if (fresh) return true;
  if (it->second.lock() == f) return false;
  it->second = f;
  return true;
}

// The tasks and listeners that are there when a stretch starts are not its own. Tasks
// are added at the end of the list, so the new ones are those after the last one seen.
void StepWatch::markForeign() {
  Engine* e = Engine::engine;
  if (!e) return;
  if (e->tasks)
    for (auto it = e->tasks->rbegin(); it != e->tasks->rend(); ++it)
      if (!*it || !seeTask(*it)) break;
  if (e->whenUpdated && e->whenUpdated->listeners && !listenersSeenAsTheyAre(*e->whenUpdated->listeners))
    for (const runtime::Dynamic& l : *e->whenUpdated->listeners)
      if (seeListener(l)) listenerSteps_.erase(functionKey(l));
}

// Whether the per-frame listeners are those seen at the last look, as far as their count
// and the ends tell: a listener is added at the end, and one taken away shortens them.
bool StepWatch::listenersSeenAsTheyAre(const std::vector<runtime::Dynamic>& listeners) {
  const ListenerEnds now{listeners.size(), listeners.empty() ? nullptr : functionKey(listeners.front()),
                         listeners.empty() ? nullptr : functionKey(listeners.back())};
  const bool same = now == listenerEnds_;
  listenerEnds_ = now;
  return same;
}

namespace {

void editTask(zorbyne::behavior::TimedTask& task, const TaskEdit& edit) {
  const auto times = [&](std::int32_t ms) { return static_cast<std::int32_t>(std::lround(ms * edit.delayTimes)); };
  task.timer = times(task.timer);
  task.interval = times(task.interval);
  if (edit.drop) task.toExecute = runtime::makeFunction([](const runtime::Args&) { return runtime::Dynamic(); });
}

}  // namespace

// The tasks and listeners a stretch made are its step's: the script's start makes
// the steps of its timed tasks and its listeners.
void StepWatch::adoptMade(const std::string& step) {
  Engine* e = Engine::engine;
  if (!e) return;
  if (e->tasks) {
    std::vector<std::shared_ptr<zorbyne::behavior::TimedTask>> made;
    for (auto it = e->tasks->rbegin(); it != e->tasks->rend(); ++it) {
      if (!*it || !seeTask(*it)) break;
      made.push_back(*it);
    }
    std::reverse(made.begin(), made.end());
    for (std::size_t i = 0; i < made.size(); ++i) {
      const auto& t = made[i];
      const std::string owner = step == "load" ? (t->repeats ? "every" : "load") : step;
      if (gTaskEditor) editTask(*t, gTaskEditor(owner, inTask_, static_cast<std::int32_t>(i), t->timer));
      wrapTask(t, owner);
    }
  }
  if (e->whenUpdated && e->whenUpdated->listeners && !listenersSeenAsTheyAre(*e->whenUpdated->listeners))
    for (const runtime::Dynamic& l : *e->whenUpdated->listeners)
      if (seeListener(l)) listenerSteps_[functionKey(l)] = step == "load" ? "update" : step;
}

void StepWatch::wrapTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task, const std::string& step) {
  runtime::Dynamic original = task->toExecute;
  // A task runs for the code that made it; a repeating one runs again from its second time.
  const Origin made = origin_;
  const std::int64_t own = task->repeats ? ++cycles_ : 0, maker = stretch_;
  auto times = std::make_shared<std::int32_t>(0);
  task->toExecute = runtime::makeFunction(
      [this, original, step, made, own, maker, times](const runtime::Args& args) -> runtime::Dynamic {
        if (gWatch != this || detached_) return original.call(args);
        Origin o = made;
        if (own) {
          if (!o.cycle) o.cycle = own;
          o.again = o.again || (*times)++ > 0;
        }
        origin_ = o;
        inTask_ = true;
        // Its moves are the ones its maker set going (a glide's nudges are one move), but a
        // repeating task's: each time it runs it moves afresh (it puts a piece back).
        const std::int64_t moves = own ? ++stretches_ : maker;
        if (depth_ > 0) {
          // The stretch the engine opened to run the task: it is the task's step's.
          windowStep_ = step;
          maker_ = moves;
          return original.call(args);
        }
        // A task that another script's code made within the step runs for that script.
        ++depth_;
        open(step);
        maker_ = moves;
        try {
          runtime::Dynamic result = original.call(args);
          if (--depth_ == 0) close();
          return result;
        } catch (...) {
          if (--depth_ == 0) close();
          throw;
        }
      });
}

// Whether a hero was hit since the last look: a hero's (or the scene's hero manager's)
// "_GotHit" turned on. The two-player heroes are hit without the game ending.
// `dying` gets the heroes hit and not back yet.
bool StepWatch::heroHit(const std::vector<Actor*>& heroes, std::unordered_set<const Actor*>& dying) {
  bool hit = false;
  const auto look = [&](const zorbyne::behavior::BehaviorManager* m) {
    bool on = false;
    if (!m || !m->behaviors) return on;
    for (const auto& b : *m->behaviors) {
      if (!b || !b->script) continue;
      const HitFlag flag = hitFlagOf(*b->script);
      if (!flag.has) continue;
      const bool now = flag.on;
      bool& was = gotHit_[b->script.get()];
      hit = hit || (now && !was);
      was = now;
      on = on || now;
    }
    return on;
  };
  const bool all = Engine::engine && look(Engine::engine->behaviors.get());
  for (Actor* h : heroes)
    if (look(h->behaviors.get()) || all) dying.insert(h);
  return hit;
}

struct HeroContact {
  Actor* hero;
  Actor* other;
  bool byBody;  // the hero's fixture is no sensor (its feet, its reach): the hero itself touches
  bool solid;   // the actor's fixture is no sensor either: the two bodies hold each other off
};

namespace {

std::vector<HeroContact> heroContacts(const std::vector<Actor*>& heroes) {
  std::vector<HeroContact> out;
  for (Actor* h : heroes) {
    if (!h->body) continue;
    for (auto* edge = h->body->getContactList(); edge; edge = edge->next) {
      if (!edge->contact || !edge->contact->isTouching() || !edge->other) continue;
      const bool mineA = edge->contact->getFixtureA()->getBody() == h->body;
      auto* mine = mineA ? edge->contact->getFixtureA() : edge->contact->getFixtureB();
      auto* theirs = mineA ? edge->contact->getFixtureB() : edge->contact->getFixtureA();
      auto* owner = edge->other->getUserData();
      if (!owner || owner->ownerKind != box2D::dynamics::B2ContactOwner::e_actor) continue;
      auto* other = static_cast<Actor*>(owner);
      if (alive(*other)) out.push_back({h, other, !mine->isSensor(), !mine->isSensor() && !theirs->isSensor()});
    }
  }
  return out;
}

}  // namespace

bool holdOff(const Actor& a, const Actor& b) {
  if (!a.body || !b.body) return false;
  for (auto* edge = a.body->getContactList(); edge; edge = edge->next)
    if (edge->contact && edge->contact->isTouching() && edge->other == b.body &&
        !edge->contact->getFixtureA()->isSensor() && !edge->contact->getFixtureB()->isSensor())
      return true;
  return false;
}

// A hit is the Enemies actors' whose fixtures touch a hero now, or touched one in the
// last DEATH_DELAY game steps: a piece beside them that only looks like one takes none.
// It counts only for those of them some of whose picture showed as they touched (Sight.h):
// a hazard nobody sees kills with nothing to see.
void StepWatch::onHit() {
  // Asked in the middle of a game step too: what was looked at before is looked at again.
  ++moment_;
  const std::vector<Actor*> heroes = heroesNow();
  heroTouch_.heroesAre(heroes);
  std::vector<Actor*> hitters, unseen;
  for (const HeroContact& c : heroContacts(heroes))
    if (c.other->getGroupID() == scripts::ENEMIES)
      (shows(*c.other, SHOWING_AREA) ? hitters : unseen).push_back(c.other);
  for (const auto& [actor, touch] : touching_) {
    Actor* a = const_cast<Actor*>(actor);
    if (!stillIs(*a, touch.who)) continue;
    if (stepNow_ - touch.shown <= DEATH_DELAY) hitters.push_back(a);
    else if (stepNow_ - touch.touched <= DEATH_DELAY) unseen.push_back(a);
  }
  std::sort(hitters.begin(), hitters.end());
  hitters.erase(std::unique(hitters.begin(), hitters.end()), hitters.end());
  for (Actor* a : unseen) {
    if (std::find(hitters.begin(), hitters.end(), a) != hitters.end()) continue;
    const auto f = followed_.find(a);
    if (f == followed_.end() || !(f->second.who == Incarnation{a->ID, a->createTime})) continue;
    for (Piece* p : f->second.pieces) p->killedUnseen = true;
  }
  for (Actor* a : hitters) {
    killers_.insert(heroTouch_.harmOf(*a));
    const auto f = followed_.find(a);
    if (f == followed_.end() || !(f->second.who == Incarnation{a->ID, a->createTime})) continue;
    for (Piece* p : f->second.pieces) {
      p->killed = true;
      if (p->run >= 0) p->phases[static_cast<std::size_t>(p->run)].killed = true;
    }
  }
  contacts_.clear();
}

namespace {

// Whether the hero stands at least MEET_DEPTH px deep in the part of `from` that `now`
// has left.
bool inLeftPlace(const Box& hero, const Box& from, const Box& now) {
  const double x0 = std::max(hero.x, from.x), x1 = std::min(hero.x + hero.w, from.x + from.w);
  const double y0 = std::max(hero.y, from.y), y1 = std::min(hero.y + hero.h, from.y + from.h);
  const double w = x1 - x0, h = y1 - y0;
  if (w < MEET_DEPTH || h < MEET_DEPTH) return false;
  if (!Box{x0, y0, w, h}.meets(now)) return true;
  // The strips of the overlap outside `now`: left, right, above, below.
  return (now.x - x0 >= MEET_DEPTH || x1 - (now.x + now.w) >= MEET_DEPTH) ||
         (now.y - y0 >= MEET_DEPTH || y1 - (now.y + now.h) >= MEET_DEPTH);
}

// One game step of a piece's latest run: whether it moved, which heroes' bodies it
// holds off (`pressing`), where every hero is, and where the heroes that play on have
// been so far (`ever`).
void followRun(Phase& run, const Box& now, bool moved, const std::vector<Box>& pressing, const std::vector<Box>& heroes,
               const Reach& ever) {
  if (moved) {
    run.to = now;
    run.gone = run.gone && outsideScene(now);
  }
  if (run.gone && !run.inPlay) run.inPlay = !outsideScene(run.from) && ever.mayMeet(run.from);
  run.pushed = run.pushed || std::any_of(pressing.begin(), pressing.end(),
                                         [&](const Box& h) { return gap(h, run.from) >= MEET_DEPTH; });
  run.opened = run.opened ||
               std::any_of(heroes.begin(), heroes.end(), [&](const Box& h) { return inLeftPlace(h, run.from, now); });
}

}  // namespace

// A solid piece the step reshaped and then took out of the scene: the place it opened
// is all it covered, as the step first changed it and as it left; met where a hero
// came into the first since the step reshaped it, or, as it shrank, into the last, in
// the game steps the heroes' trail holds.
void StepWatch::opened(Phase& run, const Piece& p, const Box& now) {
  const Box& first = p.box;
  const double x0 = std::min(first.x, run.from.x), y0 = std::min(first.y, run.from.y);
  const double x1 = std::max(first.x + first.w, run.from.x + run.from.w);
  const double y1 = std::max(first.y + first.h, run.from.y + run.from.h);
  run.from = {x0, y0, x1 - x0, y1 - y0};
  run.gone = false;
  run.opened = run.opened || p.fellIn;
  for (const std::vector<Box>& then : heroTrail_)
    for (const Box& h : then) run.opened = run.opened || inLeftPlace(h, run.from, now);
}

// The heroes' touches of Enemies actors after a game step: whose fixtures touch a hero
// (a hit within DEATH_DELAY steps is theirs, while their picture showed), and which a
// hero that is not hit touches: with its body, or, one drawn that has nothing to touch
// with (no fixtures, or none that collide), with its box (`playing`: those heroes'
// boxes).
void StepWatch::noteTouches(std::int32_t step, const std::vector<HeroContact>& contacts,
                            const std::vector<Box>& playing, const std::vector<Actor*>& live,
                            const std::unordered_set<const Actor*>& dying) {
  const auto note = [&](const Actor* a, bool boxOnly) {
    contacts_.try_emplace(a, Touch{Incarnation{a->ID, a->createTime}, step, boxOnly});
  };
  for (const HeroContact& c : contacts) {
    if (c.other->getGroupID() != scripts::ENEMIES) continue;
    const Incarnation who{c.other->ID, c.other->createTime};
    Touching& t = touching_[c.other];
    if (!(t.who == who)) t = {who, -DEATH_DELAY - 1, -DEATH_DELAY - 1};
    t.touched = stepNow_;
    if (shows(*c.other, SHOWING_AREA)) t.shown = stepNow_;
    if (c.byBody && !dying.count(c.hero)) note(c.other, false);
  }
  if (playing.empty()) return;
  for (Actor* a : live) {
    if (a->getGroupID() != scripts::ENEMIES || isHero(*a) || !drawn(*a) || (a->collidable && hasFixtures(*a))) continue;
    const Box& box = look(*a).box;
    if (std::any_of(playing.begin(), playing.end(), [&](const Box& h) { return h.meets(box); })) note(a, true);
  }
}

// A hazard where a hero was a moment ago (its picture, `box`, meeting the hero's box,
// some of it showing: Sight.h): looked at while one of its pieces, or the run it is in,
// has not come near a hero yet as it is. The half second counts only while it is in the
// scene with fixtures that meet the heroes': one that leaves the scene, or loses them,
// threatens nothing from where it was. A hero that comes to where the hazard was is
// none: the hazard left it.
bool StepWatch::cameNear(Followed& f, const Actor& a, const Box& box, const Harm& harm, const StepScene& now) {
  if (!a.collidable || !std::get<4>(harm) || outsideScene(box)) {
    f.threatening = 0;
    return false;
  }
  f.threatening = std::min(f.threatening + 1, NEAR_STEPS);
  const bool wanted = std::any_of(f.pieces.begin(), f.pieces.end(), [&](const Piece* p) {
    return !p->nearAs.count(harm) || (p->run >= 0 && !p->phases[static_cast<std::size_t>(p->run)].near);
  });
  if (!wanted || !now.heroesReach().mayMeet(box)) return false;
  const auto since = heroTrail_.end() - static_cast<std::ptrdiff_t>(std::min(f.threatening, heroTrail_.size()));
  const bool there = std::any_of(since, heroTrail_.end(), [&](const std::vector<Box>& then) {
    return std::any_of(then.begin(), then.end(), [&](const Box& h) { return h.meets(box); });
  });
  // Its picture out of a player's sight comes near nobody.
  return there && shows(a, SHOWING_AREA);
}

// The hazards as the level stands that are not seen yet: each one seen where a hero may
// meet it.
void StepWatch::followStanding() {
  for (std::size_t i = 0; i < standing_.size(); ++i) {
    StandingHazard& s = standing_[i];
    if (s.seen) continue;
    const auto& [actor, who] = standingActors_[i];
    if (!stillIs(*actor, who)) continue;
    s.seen = actor->getGroupID() == scripts::ENEMIES && std::get<4>(harmNow(*actor)) && shows(*actor, SEEN_AREA);
  }
}

// One game step of the pieces an actor is: where its runs took it, whom it met, how near
// the heroes came, whether it was seen.
void StepWatch::followPieces(Actor& a, Followed& f, const StepScene& now) {
  const Box box = look(a).box;
  const Box was = std::exchange(f.last, box);
  const double angle = a.getAngle();
  const bool moved = std::abs(box.x - was.x) > 1e-6 || std::abs(box.y - was.y) > 1e-6 ||
                     std::abs(std::exchange(f.angle, angle) - angle) > 1e-6;
  pressing_.clear();
  gaps_.clear();
  for (const HeroContact& c : *now.contacts)
    if (c.other == &a && c.solid) pressing_.push_back(look(*c.hero).box);
  const std::vector<Box>& heroes = *now.heroes;
  const bool touched = std::any_of(heroes.begin(), heroes.end(), [&](const Box& h) { return h.meets(box, 1); });
  const bool enemy = a.getGroupID() == scripts::ENEMIES;
  const Harm harm = harmNow(a);
  // A hazard is as near as its picture, a solid piece as its body.
  const Box shape = enemy ? drawnNow(a) : box;
  const bool near = enemy && cameNear(f, a, shape, harm, now);
  // Whether it is seen, looked at only while one of its pieces was not, or, for a
  // hazard, was not met as it is now.
  std::optional<bool> seen;
  for (Piece* piece : f.pieces) {
    Piece& p = *piece;
    Phase* run = p.run >= 0 ? &p.phases[static_cast<std::size_t>(p.run)] : nullptr;
    if (run) followRun(*run, box, moved, pressing_, heroes, heroesEver_);
    // Moved by play, not only by the level's code (another step's glide of it).
    p.moved = p.moved || (p.setGoing && moved && f.codeMoved != stepNow_ - 1);
    for (std::size_t k = 0; k < now.playing->size(); ++k) {
      const Box& h = (*now.playing)[k];
      if (k == gaps_.size()) gaps_.push_back(gap(h, shape));
      p.nearest.note(gaps_[k], stepNow_ - 1, h, shape);
      if (run) run->nearest.note(gaps_[k], stepNow_ - 1, h, shape);
    }
    if ((p.effects & RESHAPES) && !enemy && !p.fellIn)
      p.fellIn = std::any_of(heroes.begin(), heroes.end(), [&](const Box& h) { return inLeftPlace(h, p.box, box); });
    if (near) {
      p.near = true;
      p.nearAs.insert(harm);
      if (run) run->near = true;
    }
    if (!seen && (!p.shown || (enemy && !p.metAs.count(harm)))) seen = shows(a, SEEN_AREA);
    p.shown = p.shown || seen.value_or(false);
    p.touched = p.touched || touched;
    if (enemy && (seen.value_or(false) || touched)) {
      p.group = scripts::ENEMIES;
      p.metAs.insert(harm);
    }
  }
}

void StepWatch::afterStep(std::int32_t step, bool over) {
  stepNow_ = step + 1;
  pendingMessage_.clear();
  ++moment_;
  liveNow(liveNow_);
  sight_.newMoment(liveNow_);
  const std::vector<Actor*>& live = liveNow_;
  std::vector<Box> heroes;
  std::vector<Actor*> heroActors;
  for (Actor* a : live)
    if (isHero(*a)) {
      heroes.push_back(look(*a).box);
      heroActors.push_back(a);
    }
  heroTouch_.heroesAre(heroActors);
  const std::vector<HeroContact> contacts = heroContacts(heroActors);
  // A hero that is hit plays on from nowhere: a hazard that comes to where it hangs, or
  // where it is put back, no longer misses it.
  std::unordered_set<const Actor*> dying;
  const bool hit = heroHit(heroActors, dying);
  std::vector<Box> playing;
  for (Actor* h : heroActors)
    if (!dying.count(h)) playing.push_back(look(*h).box);
  heroTrail_.push_back(playing);
  if (heroTrail_.size() > NEAR_STEPS) heroTrail_.pop_front();
  for (const Box& h : playing) heroesEver_.add(h);
  followStanding();
  const StepScene now{&heroes, &playing, &contacts, &heroTrail_, std::nullopt};
  for (Actor* a : live) {
    const auto f = followed_.find(a);
    if (f != followed_.end() && f->second.who == Incarnation{a->ID, a->createTime}) followPieces(*a, f->second, now);
  }
  if (hit) onHit();
  if (over) {
    contacts_.clear();
    return;
  }
  // A hero that touches an Enemies actor dies of it within a few steps.
  noteTouches(step, contacts, playing, live, dying);
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    const Touch& t = it->second;
    if (step - t.step < DEATH_DELAY) {
      ++it;
      continue;
    }
    const Actor* a = it->first;
    if (stillIs(*a, t.who)) {
      Harmless h;
      h.type = a->typeID;
      h.step = t.step;
      if (a->getType()) h.typeName = a->getType()->name;
      h.box = look(*a).box;
      h.boxOnly = t.boxOnly;
      harmless_.push_back(h);
    }
    it = contacts_.erase(it);
  }
}

}  // namespace levelcheck
