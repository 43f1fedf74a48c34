#include "levelcheck/StepWatch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/contacts/B2Contact.h"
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

constexpr const char* HEAD = "_customEvent_";

// The groups whose actors are no pieces: the heroes, effects and debris, the senders
// (each one a goal of its own), the HUD and the menus.
constexpr std::int32_t kNoPieceGroups[] = {scripts::PLAYERS, 2, 5, 7, 9, 10};

// A piece counts as seen with a patch of 16 square pixels showing.
constexpr double SEEN_AREA = 16;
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

std::vector<Actor*> liveNow() {
  std::vector<Actor*> out;
  Engine* e = Engine::engine;
  if (!e || !e->content) return out;
  for (auto& [type, actors] : e->content->actorsOfType)
    for (Actor* a : actors)
      if (a && alive(*a)) out.push_back(a);
  return out;
}

// The area of the box a player sees: inside the view and, for an actor drawn behind a
// tile layer, outside that layer's tiles.
double seenArea(const Actor& a, const Box& box) {
  Engine* e = Engine::engine;
  if (!e || !e->content) return 0;
  const double vx = Script::getScreenX(), vy = Script::getScreenY();
  const double x0 = std::max(box.x, vx), y0 = std::max(box.y, vy);
  const double x1 = std::min(box.x + box.w, vx + Script::getScreenWidth());
  const double y1 = std::min(box.y + box.h, vy + Script::getScreenHeight());
  if (x1 <= x0 || y1 <= y0) return 0;
  double area = (x1 - x0) * (y1 - y0);
  const std::int32_t order = a.layer ? a.layer->order : 0;
  zorbyne::SceneContent& content = *e->content;
  for (zorbyne::models::scene::Layer* l : content.interactiveLayers) {
    if (!l || !l->tiles || l->order <= order || !l->visible) continue;
    const auto& t = *l->tiles;
    const double tw = content.scene->tileWidth, th = content.scene->tileHeight;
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

bool onView(const Actor& a, const Box& box, bool isDrawn) { return isDrawn && seenArea(a, box) >= SEEN_AREA; }

const void* functionKey(const runtime::Dynamic& value) {
  return value.isFunction() ? static_cast<const void*>(value.getFunction().get()) : nullptr;
}

std::vector<Box> heroBoxes() {
  std::vector<Box> out;
  for (Actor* a : liveNow())
    if (isHero(*a)) out.push_back(boxOf(*a));
  return out;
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

bool Piece::met(const std::set<Harm>& killers) const {
  if (!enemy()) return shown || touched;
  return killed || std::any_of(metAs.begin(), metAs.end(), [&](const Harm& h) { return killers.count(h) > 0; });
}

std::string Piece::describe() const {
  std::ostringstream s;
  s << type << " \"" << typeName << "\"" << (enemy() ? " (Enemies)" : "") << " at (" << box.x << ", " << box.y << ")";
  std::string what;
  for (Effect e : kEffects)
    if (effects & e) what += std::string(what.empty() ? "" : ", ") + effectName(e);
  if (!what.empty()) s << ", " << what << " in step " << step;
  return s.str();
}

std::string Piece::verdict(const std::set<Harm>& killers) const {
  if (enemy())
    return killed         ? "a hero died touching it"
           : met(killers) ? "met, and a hero died touching one like it"
           : touched      ? "a hero touched it, and no hero died of it or of one like it"
           : shown        ? "on the view, but no hero died touching it or one like it"
                          : "never on the view in front of the tiles nor where a hero was";
  return shown     ? "on the view"
         : touched ? "where a hero was"
                   : "never on the view in front of the tiles nor where a hero was";
}

// ---- what an actor is at a moment ----

struct StepWatch::State {
  Actor* actor = nullptr;
  std::int32_t id = 0, type = 0, group = 0, physicsMode = 0, shape = 0;
  double createTime = 0, vx = 0, vy = 0, va = 0;
  Box box;
  bool drawn = false, collidable = false;
  const void* layer = nullptr;
  std::uint8_t tweens = 0;
  std::string movement;  // the heroes' only
};

struct StepWatch::Snapshot {
  std::vector<State> actors;
  std::unordered_map<const Actor*, std::size_t> index;
  std::int32_t shakeTimer = 0;
  double shakeIntensity = 0, gx = 0, gy = 0;
};

namespace {

std::int32_t shapeOf(const Actor& a) {
  if (!a.body) return -1;
  std::int32_t sig = a.body->getType() * 1000;
  std::int32_t i = 1;
  for (auto* f = a.body->getFixtureList(); f; f = f->getNext(), ++i)
    sig += i * (1 + f->getType() * 3 + (f->isSensor() ? 7 : 0));
  return sig;
}

}  // namespace

Harm harmOf(const Actor& a) { return {a.typeID, a.getGroupID(), a.collidable, a.physicsMode}; }

namespace {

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

std::string movementOf(const Actor& a) {
  std::string s;
  if (!a.behaviors || !a.behaviors->behaviors) return s;
  for (const auto& b : *a.behaviors->behaviors) {
    if (!b) continue;
    s += b->enabled ? '1' : '0';
    if (!b->script) continue;
    for (const runtime::FieldInfo* f : movementFieldsOf(b->script->getClass()))
      s += runtime::toText(f->get(*b->script)) + ';';
  }
  return s;
}

}  // namespace

// ---- the watch ----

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
  resolvePending();
}

bool StepWatch::isLevelScript(const runtime::Object* object) {
  if (!object) return false;
  if (object == level_) return true;
  if (object->getClass().shortName() != levelClass_) return false;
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
    w->pendingMessage_.clear();
    w->open(step);
    return;
  }
  if (w->depth_ == 0) return;
  if (--w->depth_ == 0) w->close();
}

// The step of the per-frame listener now running, if one is.
std::string StepWatch::listenerStep() {
  Engine* e = Engine::engine;
  zorbyne::event::Event* ev = e ? e->whenUpdated.get() : nullptr;
  if (ev && ev->listeners && ev->_dispatchIndex >= 0 && ev->_dispatchIndex < ev->length &&
      static_cast<std::size_t>(ev->_dispatchIndex) < ev->listeners->size()) {
    const auto it = listenerSteps_.find(functionKey((*ev->listeners)[static_cast<std::size_t>(ev->_dispatchIndex)]));
    return it != listenerSteps_.end() ? it->second : "update";
  }
  return "listen";
}

void StepWatch::open(const std::string& step) {
  windowStep_ = step;
  markForeign();
  before_ = std::make_unique<Snapshot>();
  Engine* e = Engine::engine;
  for (Actor* a : liveNow()) {
    State s;
    s.actor = a;
    s.id = a->ID;
    s.type = a->typeID;
    s.group = a->getGroupID();
    s.physicsMode = a->physicsMode;
    s.shape = shapeOf(*a);
    s.createTime = a->createTime;
    s.vx = a->getXVelocity();
    s.vy = a->getYVelocity();
    s.va = a->getAngularVelocity();
    s.box = boxOf(*a);
    s.drawn = drawn(*a);
    s.collidable = a->collidable;
    s.layer = a->layer;
    s.tweens = tweensOf(*a);
    if (isHero(*a)) s.movement = movementOf(*a);
    before_->index.emplace(a, before_->actors.size());
    before_->actors.push_back(std::move(s));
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
  const std::unique_ptr<Snapshot> before = std::move(before_);
  const std::string step = windowStep_;
  StepRecord& r = records_[step];
  // The actors of the snapshot still live.
  std::vector<bool> still(before->actors.size(), false);
  const auto changed = [](double a, double b) { return std::abs(a - b) > 1e-6; };
  for (Actor* a : liveNow()) {
    const auto it = before->index.find(a);
    if (it != before->index.end()) still[it->second] = true;
    const State* b = it == before->index.end() ? nullptr : &before->actors[it->second];
    if (b && (b->id != a->ID || b->createTime != a->createTime)) b = nullptr;
    std::uint8_t e = 0;
    if (!b) {
      e = CREATES;
    } else {
      const Box box = boxOf(*a);
      const std::uint8_t tweens = tweensOf(*a) & ~b->tweens;
      if (changed(box.x, b->box.x) || changed(box.y, b->box.y) || changed(a->getXVelocity(), b->vx) ||
          changed(a->getYVelocity(), b->vy) || changed(a->getAngularVelocity(), b->va) || (tweens & 3))
        e |= MOVES;
      const bool d = drawn(*a);
      if ((!b->drawn && d) || (tweens & 4) || b->layer != a->layer) e |= SHOWS;
      if (b->drawn && !d) e |= HIDES;
      if (changed(box.w, b->box.w) || changed(box.h, b->box.h) || b->group != a->getGroupID() ||
          b->collidable != a->collidable || b->physicsMode != a->physicsMode || b->shape != shapeOf(*a) ||
          (tweens & 8) || (isHero(*a) && b->movement != movementOf(*a)))
        e |= RESHAPES;
    }
    if (e) record(step, *a, e, b);
  }
  for (std::size_t i = 0; i < before->actors.size(); ++i)
    if (!still[i]) record(step, *before->actors[i].actor, REMOVES, &before->actors[i]);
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
}

void StepWatch::record(const std::string& step, Actor& actor, std::uint8_t effects, const State* before) {
  StepRecord& r = records_[step];
  if (r.firstStep < 0) r.firstStep = stepNow_;
  if (isHero(actor)) {
    r.others.insert("hero");
    return;
  }
  if (!isPiece(actor)) return;
  const Box box = before ? before->box : boxOf(actor);
  // A piece the step sends off the view was on it as the step came.
  const bool seen = before && onView(actor, before->box, before->drawn);
  const Incarnation who{actor.ID, actor.createTime};
  if (!ordinals_) {
    pending_.push_back({step, &actor, who, effects, box, seen});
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
  }
  p.effects |= effects;
  p.shown = p.shown || seen;
  if (effects == REMOVES) return;
  if (actor.getGroupID() == scripts::ENEMIES) {
    p.group = scripts::ENEMIES;
    if (seen) p.metAs.insert(harmOf(actor));
  }
  Followed& f = followed_[&actor];
  if (!(f.who == who)) f = Followed{who, {}};
  const std::pair<std::string, PieceKey> mine{step, key};
  if (std::find(f.pieces.begin(), f.pieces.end(), mine) == f.pieces.end()) f.pieces.push_back(mine);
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
    }
    piece.effects |= p.effects;
    piece.shown = piece.shown || p.seen;
    Followed& f = followed_[p.actor];
    if (!(f.who == p.who)) f = Followed{p.who, {}};
    f.pieces.emplace_back(p.step, key);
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
  if (e->whenUpdated && e->whenUpdated->listeners)
    for (const runtime::Dynamic& l : *e->whenUpdated->listeners)
      if (seeListener(l)) listenerSteps_.erase(functionKey(l));
}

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
    for (const auto& t : made) wrapTask(t, step == "load" ? (t->repeats ? "every" : "load") : step);
  }
  if (e->whenUpdated && e->whenUpdated->listeners)
    for (const runtime::Dynamic& l : *e->whenUpdated->listeners)
      if (seeListener(l)) listenerSteps_[functionKey(l)] = step == "load" ? "update" : step;
}

void StepWatch::wrapTask(const std::shared_ptr<zorbyne::behavior::TimedTask>& task, const std::string& step) {
  runtime::Dynamic original = task->toExecute;
  task->toExecute = runtime::makeFunction([this, original, step](const runtime::Args& args) -> runtime::Dynamic {
    if (gWatch != this || detached_) return original.call(args);
    if (depth_ > 0) {
      // The stretch the engine opened to run the task: it is the task's step's.
      windowStep_ = step;
      return original.call(args);
    }
    // A task that another script's code made within the step runs for that script.
    ++depth_;
    open(step);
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
      if (!b || !b->script || !b->script->getClass().findField("_GotHit")) continue;
      const bool now = runtime::toBool(b->script->getFieldByName("_GotHit"));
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

void StepWatch::onHit() {
  const std::vector<Box> heroes = heroBoxes();
  for (Actor* a : liveNow()) {
    if (a->getGroupID() != scripts::ENEMIES) continue;
    const Box box = boxOf(*a);
    if (std::none_of(heroes.begin(), heroes.end(), [&](const Box& h) { return h.meets(box, 2); })) continue;
    killers_.insert(harmOf(*a));
    const auto f = followed_.find(a);
    if (f == followed_.end() || !(f->second.who == Incarnation{a->ID, a->createTime})) continue;
    for (const auto& [step, key] : f->second.pieces) records_[step].pieces[key].killed = true;
  }
  contacts_.clear();
}

void StepWatch::afterStep(std::int32_t step, bool over) {
  stepNow_ = step + 1;
  pendingMessage_.clear();
  const std::vector<Actor*> live = liveNow();
  std::vector<Box> heroes;
  std::vector<Actor*> heroActors;
  for (Actor* a : live)
    if (isHero(*a)) {
      heroes.push_back(boxOf(*a));
      heroActors.push_back(a);
    }
  for (Actor* a : live) {
    const auto f = followed_.find(a);
    if (f == followed_.end() || !(f->second.who == Incarnation{a->ID, a->createTime})) continue;
    const Box box = boxOf(*a);
    const bool seen = onView(*a, box, drawn(*a));
    const bool touched = std::any_of(heroes.begin(), heroes.end(), [&](const Box& h) { return h.meets(box, 1); });
    if (!seen && !touched) continue;
    const bool enemy = a->getGroupID() == scripts::ENEMIES;
    for (const auto& [name, key] : f->second.pieces) {
      Piece& p = records_[name].pieces[key];
      p.shown = p.shown || seen;
      p.touched = p.touched || touched;
      if (enemy) {
        p.group = scripts::ENEMIES;
        p.metAs.insert(harmOf(*a));
      }
    }
  }
  std::unordered_set<const Actor*> dying;
  if (heroHit(heroActors, dying)) onHit();
  if (over) {
    contacts_.clear();
    return;
  }
  // A hero in contact with an Enemies actor dies of it within a few steps.
  for (Actor* h : heroActors) {
    if (!h->body || dying.count(h)) continue;
    for (auto* edge = h->body->getContactList(); edge; edge = edge->next) {
      if (!edge->contact || !edge->contact->isTouching() || !edge->other) continue;
      // The hero's own sensors (its feet, its reach) are not the hero touching.
      auto* mine = edge->contact->getFixtureA()->getBody() == h->body ? edge->contact->getFixtureA()
                                                                      : edge->contact->getFixtureB();
      if (mine->isSensor()) continue;
      auto* owner = edge->other->getUserData();
      if (!owner || owner->ownerKind != box2D::dynamics::B2ContactOwner::e_actor) continue;
      auto* other = static_cast<Actor*>(owner);
      if (!alive(*other) || other->getGroupID() != scripts::ENEMIES) continue;
      contacts_.try_emplace(other, Incarnation{other->ID, other->createTime}, step);
    }
  }
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (step - it->second.second < DEATH_DELAY) {
      ++it;
      continue;
    }
    const Actor* a = it->first;
    const bool same =
        std::find(live.begin(), live.end(), a) != live.end() && Incarnation{a->ID, a->createTime} == it->second.first;
    if (same) {
      Harmless h;
      h.type = a->typeID;
      h.step = it->second.second;
      if (a->getType()) h.typeName = a->getType()->name;
      h.box = boxOf(*a);
      harmless_.push_back(h);
    }
    it = contacts_.erase(it);
  }
}

}  // namespace levelcheck
