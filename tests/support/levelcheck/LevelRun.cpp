/*
 * Plays a level from key holds and notes step by step what the heroes reach. Routes are read from
 * and written to short texts, and play and idle feed their holds to step, which sets the keys,
 * advances the game, counts the step and then lets observe read the new messages and actors. The
 * count must rise before observe, because the cached list of live actors is renewed when it
 * changes. Senders are compared with their state one step earlier to tell a touch from a message
 * sent for another reason. The optional StepWatch shares the run's ordinals and looks last.
 */
#include "support/levelcheck/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string_view>

#include "runtime/Convert.h"
#include "runtime/Object.h"
#include "scripts/heroes/JumpAndRunMovement.h"
#include "scripts/objects/TriggerZones.h"
#include "scripts/support/Ids.h"
#include "support/levelcheck/LevelGoals.h"
#include "support/levelcheck/StepWatch.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace levelcheck {

// ---- routes ----

namespace {

// The "-" keeps a hold without keys from having an empty name, which parseKeys refuses.
std::string keysText(std::uint8_t k) {
  std::string s;
  if (k & LEFT) s += 'l';
  if (k & RIGHT) s += 'r';
  if (k & JUMP) s += 'j';
  return s.empty() ? "-" : s;
}

// Letters may come in any order and repeat: "jr" and "rjj" both give right and jump. One unknown
// letter refuses the whole text.
std::optional<std::uint8_t> parseKeys(std::string_view s) {
  if (s == "-") return 0;
  if (s.empty()) return std::nullopt;
  std::uint8_t k = 0;
  for (char c : s) {
    if (c == 'l') k |= LEFT;
    else if (c == 'r') k |= RIGHT;
    else if (c == 'j') k |= JUMP;
    else return std::nullopt;
  }
  return k;
}

}  // namespace

// A hold of right and jump for 30 steps becomes "rj:30"; with two heroes and nothing held by the
// second it is "rj/-:30".
std::string routeText(const Route& route, bool twoHeroes) {
  std::string out;
  for (const Hold& h : route) {
    if (!out.empty()) out += ' ';
    out += keysText(h.keys[0]);
    if (twoHeroes) out += '/' + keysText(h.keys[1]);
    out += ':' + std::to_string(h.steps);
  }
  return out;
}

// One bad token refuses the whole route, while an empty text is a valid route without holds.
std::optional<Route> parseRoute(std::string_view text) {
  Route route;
  std::istringstream in{std::string(text)};
  std::string token;
  while (in >> token) {
    const auto colon = token.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string keys = token.substr(0, colon), count = token.substr(colon + 1);
    // Six digits at most keep std::stoi within range, and the digit check rules out signs and
    // trailing letters that it would accept.
    if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    Hold h;
    h.steps = std::stoi(count);
    const auto slash = keys.find('/');
    // Without a slash the position is npos, and substr then takes the whole text as the first
    // hero's keys.
    const auto first = parseKeys(std::string_view(keys).substr(0, slash));
    if (!first) return std::nullopt;
    h.keys[0] = *first;
    if (slash != std::string::npos) {
      const auto second = parseKeys(std::string_view(keys).substr(slash + 1));
      if (!second) return std::nullopt;
      h.keys[1] = *second;
    }
    route.push_back(h);
  }
  return route;
}

std::int32_t routeSteps(const Route& route) {
  std::int32_t n = 0;
  for (const Hold& h : route) n += h.steps;
  return n;
}

// Cuts the hold in which the limit falls: "r:30 j:20" cut to 40 steps gives "r:30 j:10". A limit
// past the end returns the whole route, and one of zero or less an empty one.
Route routePrefix(const Route& route, std::int32_t steps) {
  Route out;
  for (const Hold& h : route) {
    if (steps <= 0) break;
    out.push_back(h);
    out.back().steps = std::min(h.steps, steps);
    steps -= out.back().steps;
  }
  return out;
}

// ---- actors ----

double gap(const Box& a, const Box& b) {
  // Each axis gives 0 where the boxes overlap or touch on it. Boxes 3 px apart in x and 4 px apart
  // in y are 5 px apart; where one axis is 0 the other is the distance.
  const double dx = std::max({0.0, b.x - (a.x + a.w), a.x - (b.x + b.w)});
  const double dy = std::max({0.0, b.y - (a.y + a.h), a.y - (b.y + b.h)});
  return dx == 0 ? dy : dy == 0 ? dx : std::hypot(dx, dy);
}

// Scaling works about the centre, so the corner moves as well: an actor at x 100, 20 wide and at
// scale 2, has its centre at 110 and a box from 90 to 130. The absolute value keeps the size
// positive for an actor mirrored by a negative scale.
Box boxOf(const Actor& a) {
  const double w = a.getWidth() * std::abs(a.realScaleX), h = a.getHeight() * std::abs(a.realScaleY);
  const double cx = a.getX(false) + a.getWidth() * 0.5, cy = a.getY(false) + a.getHeight() * 0.5;
  return {cx - w * 0.5, cy - h * 0.5, w, h};
}

bool isHero(const Actor& a) { return a.getGroupID() == scripts::PLAYERS; }

HitFlag hitFlagOf(const runtime::Object& script) {
  // The field is looked up once for each class. A null is remembered too, so classes without the
  // field are not searched again.
  static std::unordered_map<const runtime::ClassInfo*, const runtime::FieldInfo*> known;
  const runtime::ClassInfo& c = script.getClass();
  auto [it, fresh] = known.try_emplace(&c, nullptr);
  if (fresh) it->second = c.findField("_GotHit");
  if (!it->second) return {};
  return {true, runtime::toBool(it->second->get(const_cast<runtime::Object&>(script)))};
}

// Null when the actor has no behaviors or none of their scripts is a TriggerZone; otherwise the
// first that is.
scripts::TriggerZone* zoneOf(const Actor& a) {
  if (!a.behaviors || !a.behaviors->behaviors) return nullptr;
  for (const auto& b : *a.behaviors->behaviors)
    if (auto* z = b ? dynamic_cast<scripts::TriggerZone*>(b->script.get()) : nullptr) return z;
  return nullptr;
}

std::vector<Actor*> liveActors(gamekit::Game& game) {
  std::vector<Actor*> out;
  for (auto& [type, actors] : game.scene().actorsOfType)
    for (Actor* a : actors)
      if (a && !a->dead && !a->recycled && !a->destroyed) out.push_back(a);
  return out;
}

namespace {

scripts::JumpAndRunMovement* movementOf(Actor& a) {
  if (!a.behaviors || !a.behaviors->behaviors) return nullptr;
  for (const auto& b : *a.behaviors->behaviors)
    if (auto* m = b ? dynamic_cast<scripts::JumpAndRunMovement*>(b->script.get()) : nullptr) return m;
  return nullptr;
}

}  // namespace

// ---- the run ----

LevelRun::LevelRun(std::int32_t scene, Options options)
    : scene_(scene), options_(options), watch_(options.watchSteps ? std::make_unique<StepWatch>(scene) : nullptr),
      game_(levelGame(scene, playOptions(options.seed))) {
  // Switches already listed now are not the heroes' doing; observe looks for growth beyond this
  // count.
  switchesAtStart_ = game_->switches().size();
  // One control slot for each set of control names the heroes start with, in the
  // heroes' type order: one in the one-player levels, two in the two-player ones.
  for (Actor* h : heroes()) {
    const Names n = namesOf(*h);
    // Heroes whose left control has the same name share a slot, so one set of keys steers them
    // together. The other two names are not compared.
    if (defaults_.size() < 2 &&
        std::none_of(defaults_.begin(), defaults_.end(), [&](const Names& d) { return d.left == n.left; })) {
      defaults_.push_back(n);
      slotTypes_.push_back(h->typeID);
    }
  }
  // Without a live hero at the start there is still one slot, so heroSlots() is not zero and the
  // first keys have names to go to.
  if (defaults_.empty()) {
    defaults_.push_back(Names{scripts::P1_LEFT, scripts::P1_RIGHT, scripts::P1_JUMP});
    slotTypes_.push_back(scripts::HERO);
  }
  for (Actor* a : liveActors(*game_)) {
    ordinals_.of(*a);
    // The spent state is noted before the first step, so a sender that starts out spent is not
    // taken for one spent by a hero.
    if (auto* z = zoneOf(*a)) zones_[z] = ZoneState{z->message(), boxOf(*a), z->_Triggered};
  }
  if (watch_) watch_->attach(*game_, ordinals_);
}

LevelRun::~LevelRun() {
  // Detached while the game it was attached to still exists.
  if (watch_) watch_->detach();
  game_.reset();
}

bool LevelRun::heroesHit() {
  const auto hit = [](const zorbyne::behavior::BehaviorManager* m) {
    if (!m || !m->behaviors) return false;
    for (const auto& b : *m->behaviors)
      if (b && b->script && hitFlagOf(*b->script).on) return true;
    return false;
  };
  if (hit(game_->engine().behaviors.get())) return true;
  for (Actor* h : heroes())
    if (hit(h->behaviors.get())) return true;
  return false;
}

bool LevelRun::drewRandom() {
  // The answer is kept because asking uses up a number: a second comparison would find the sources
  // advanced and report a draw that play never made.
  if (drew_) return *drew_;
  // The first draw of each source as a fresh one of the run's seed gives it.
  std::mt19937_64 scripts(options_.seed), engine(options_.seed);
  // Dropping 11 of 64 bits leaves 53, which the factor scales into the range from 0 up to but not
  // including 1. This and the next line must repeat exactly how the two sources turn the seed into
  // their first number; otherwise every run would seem to have drawn.
  const double scriptsFirst = static_cast<double>(scripts() >> 11) * 0x1.0p-53;
  const double engineFirst = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
  const bool scriptsDrew = zorbyne::behavior::Script::randomFloat() != scriptsFirst;
  const bool engineDrew = zorbyne::Engine::random() != engineFirst;
  drew_ = scriptsDrew || engineDrew;
  return *drew_;
}

bool LevelRun::flies(std::int32_t slot) const {
  return slot >= 0 && slot < heroSlots() && slotTypes_[static_cast<std::size_t>(slot)] == scripts::FLYER;
}

// Goes by the first live hero of the slot's type: carried means that gravity is ignored and the
// movement behavior is off. False when no such hero lives.
bool LevelRun::carried(std::int32_t slot) {
  if (slot < 0 || slot >= heroSlots()) return false;
  for (Actor* h : heroes())
    if (h->typeID == slotTypes_[static_cast<std::size_t>(slot)])
      return h->ignoreGravity && !h->isBehaviorEnabled(scripts::MOVEMENT);
  return false;
}

// Read from the movement script when there is one, so names changed during play are followed.
// Other heroes get fixed names by their type.
LevelRun::Names LevelRun::namesOf(Actor& hero) const {
  if (auto* m = movementOf(hero)) return {m->_LeftControl, m->_RightControl, m->_JumpControl};
  if (hero.typeID == scripts::FIRST_TWO_PLAYER_HERO) return {scripts::P0_LEFT, scripts::P0_RIGHT, scripts::P0_JUMP};
  return {scripts::P1_LEFT, scripts::P1_RIGHT, scripts::P1_JUMP};
}

const std::vector<Actor*>& LevelRun::live() {
  // The list holds for one step count. The pointers in it should not be kept across a game step,
  // after which actors may be gone.
  if (liveStep_ != steps_) {
    live_ = liveActors(*game_);
    liveStep_ = steps_;
  }
  return live_;
}

std::vector<Actor*> LevelRun::heroes() {
  std::vector<Actor*> out;
  for (Actor* a : live())
    if (isHero(*a)) out.push_back(a);
  return out;
}

// Each slot's controls by the names they have now: those of the first live hero of
// the slot's type, else the slot's first names.
void LevelRun::press(const Keys& keys) {
  // Names are gathered in a set, so two slots wanting the same control press it once, and neither
  // releases it while the other holds it.
  std::set<std::string> want;
  const std::vector<Actor*> live = heroes();
  for (std::size_t slot = 0; slot < defaults_.size(); ++slot) {
    const std::uint8_t k = keys[slot];
    if (!k) continue;
    Names n = defaults_[slot];
    const auto h = std::find_if(live.begin(), live.end(), [&](Actor* a) { return a->typeID == slotTypes_[slot]; });
    if (h != live.end()) n = namesOf(**h);
    if (k & LEFT) want.insert(n.left);
    if (k & RIGHT) want.insert(n.right);
    if (k & JUMP) want.insert(n.jump);
  }
  // Releases come before presses. If a hero's control names change during a hold, the old name is
  // no longer wanted and is let go here, and the new one is pressed below.
  for (auto it = down_.begin(); it != down_.end();) {
    if (!want.count(*it)) {
      game_->release(*it);
      it = down_.erase(it);
    } else {
      ++it;
    }
  }
  for (const std::string& c : want)
    if (!c.empty() && down_.insert(c).second) game_->press(c);
}

void LevelRun::step(const Keys& keys) {
  if (over()) return;
  press(keys);
  game_->step();
  // Raised before observe and the watch, so both date what they find with the step just played,
  // the first being 1.
  ++steps_;
  observe();
  if (watch_) watch_->afterStep(steps_, over());
}

void LevelRun::play(const Route& route) {
  for (const Hold& h : route)
    for (std::int32_t i = 0; i < h.steps && !over(); ++i) step(h.keys);
}

void LevelRun::idle(std::int32_t steps) {
  // Stepping with no keys releases those still held from the route.
  for (std::int32_t i = 0; i < steps && !over(); ++i) step({0, 0});
}

void LevelRun::observe() {
  static const std::string head = "_customEvent_";
  std::set<std::string> shouted;
  const auto& messages = game_->messages();
  // The read position outlives the call, so each message is looked at in one step only.
  for (; messagesRead_ < messages.size(); ++messagesRead_) {
    const gamekit::Message& m = messages[messagesRead_];
    if (m.to != "scene" || !m.behavior.empty()) continue;
    // Both spellings come down to the bare name: "_customEvent_trigger_1" and "trigger_1" are one
    // message.
    const std::string name = m.message.rfind(head, 0) == 0 ? m.message.substr(head.size()) : m.message;
    if (name == "level_complete" && seen_.doorStep < 0) seen_.doorStep = steps_;
    if (name == "game_over" && seen_.deathStep < 0) seen_.deathStep = steps_;
    shouted.insert(name);
  }
  if (game_->switches().size() > switchesAtStart_ && seen_.switchStep < 0) seen_.switchStep = steps_;
  std::vector<Box> heroBoxes;
  for (Actor* h : heroes()) heroBoxes.push_back(boxOf(*h));
  const auto heroMeets = [&](const Box& box, double margin) {
    return std::any_of(heroBoxes.begin(), heroBoxes.end(), [&](const Box& h) { return h.meets(box, margin); });
  };
  // try_emplace keeps the step of the first touch.
  const auto touch = [&](const std::string& message) { seen_.touched.try_emplace(message, steps_); };
  // Built anew each step from live actors. The states hold copies of message and box, so a sender
  // that has vanished can still be judged below without following its pointer.
  std::map<const scripts::TriggerZone*, ZoneState> now;
  for (Actor* a : live()) {
    // Each actor is given its ordinal and looked at for a sender once.
    Known& k = known_[a];
    // A new actor may stand at the address of an old one. ID and creation time tell them apart,
    // and a mismatch renews the ordinal and the sender pointer.
    if (k.id != a->ID || k.createTime != a->createTime) {
      ordinals_.of(*a);
      k = {a->ID, a->createTime, zoneOf(*a)};
    }
    auto* z = k.zone;
    if (!z) continue;
    const ZoneState state{z->message(), boxOf(*a), z->_Triggered};
    seen_.zones.try_emplace(state.message, Seen::Zone{a->typeID, state.box});
    // Spent in this step, or its message sent while a hero stands on it (a level that
    // re-arms its sender while the message is delivered leaves it unspent); a level
    // that spends a sender itself sends nothing.
    const auto before = zones_.find(z);
    // A sender that first appears already spent counts as spent in this step, since there is no
    // earlier state to compare.
    const bool spent = state.triggered && (before == zones_.end() || !before->second.triggered);
    if (shouted.count(state.message) && (spent || heroMeets(state.box, 2))) touch(state.message);
    now[z] = state;
  }
  // A sender whose step removes it at once is gone by now.
  for (const auto& [z, state] : zones_)
    if (!now.count(z) && shouted.count(state.message) && heroMeets(state.box, 4)) touch(state.message);
  // Replaced only after the check for vanished senders, which needs the states of the step before.
  zones_ = std::move(now);
}

}  // namespace levelcheck
