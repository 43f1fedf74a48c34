// "New Particles": the definitions parsed once at set-up, the emission step, the
// making of one particle (type, place, push, angle, turning, depth, count) and the
// switching by number and by preset.
#include "scripts/pack/effects/NewParticles.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Emits particle actors from text definitions, each with its own timer, count and on/off state.
// init splits every definition and stores the parts under a prefix joined to the full text, so
// that text is the key throughout. Each update runs emit for the definitions that are switched on;
// when a timer is due, emit puts the definition in _UsedIndex and calls
// _customEvent_CreateParticle for each particle. The helpers for place, push, angle and depth read
// their settings through _UsedIndex. The switching methods change _ParticlesOn and then stop or
// resume the emitter.
constexpr const char* USED_INDEX = "UsedIndex";

// The fields parsed at set-up: key prefix, field, separator (none: kept whole).
struct Field {
  const char* prefix;
  std::size_t field;
  const char* separator;
};
// Field 3, the position mode, has no entry because placeParticle reads it straight from the
// slash-separated fields.
constexpr Field FIELDS[] = {
    {"Interval", 1, ","},         {"Amount", 2, ","},
    {"ParticleType", 0, ";"},     {"ParticleAnchorPoint", 4, ","},
    {"ParticlePosition", 5, ","}, {"ParticlesForce", 8, ","},
    {"MovementType", 6, nullptr}, {"MovementSettings", 7, ","},
    {"FacingAngle", 9, ","},      {"TurningSpeed", 10, ","},
    {"ZSettings", 11, ","},       {"SpecialMovement", 12, ","},
};

// Takes two neighbouring pieces as the bounds, so a start of 2 uses pieces 2 and 3.
std::int32_t randomIn(const ArrayRef& pieces, std::size_t first) {
  return Script::randomInt(pieceWhole(pieces, first), pieceWhole(pieces, first + 1));
}

}  // namespace

// In this sample "0.2,0.2" sets a burst every 0.2 seconds, "1,1,0" one particle a burst with no
// cap, and "5,15" a push force between 5 and 15. The semicolon separates two actor types, one of
// which is picked for each particle.
runtime::ArrayRef Design_663_663_Particles::defaultParticles() {
  return runtime::makeArray(
      {Dynamic("Actor Type,Animation,Self;Actor Type,Animation,0/0.2,0.2/1,1,0/Random/-/"
               "2,19,16,16/To Angle/270,270/5,15/0,0/-")});
}

runtime::MapRef Design_663_663_Particles::defaultPresets() { return runtime::makeMap({{"Sample", Dynamic("0")}}); }

// ---- set-up ----

void Design_663_663_Particles::init() {
  _BehaviorSplitValues = newMap();
  for (std::size_t i = 0; i < sizeOf(_Particles); ++i) {
    const std::string d = textOf(elementAt(_Particles, i));
    ArrayRef fields = split(d, "/");
    // The whole field list is kept too, under its own prefix; CreateParticle also uses this key to
    // tell whether a definition is known.
    _BehaviorSplitValues->set(USED_INDEX + d, fields);
    for (const Field& f : FIELDS)
      _BehaviorSplitValues->set(
          f.prefix + d, f.separator ? Dynamic(split(pieceText(fields, f.field), f.separator)) : piece(fields, f.field));
  }
  if (_HideActor) self().disableActorDrawing();
  _ParticlesOn = isEmptyText(_ActiveParticles) ? newList() : indexList(textOf(_ActiveParticles));
  _ParticleTicksMap = newMap();
  _ParticlesCountMap = newMap();
  // A timer of 0 makes the first burst due on the first update after a definition is on.
  for (std::size_t i = 0; i < sizeOf(_Particles); ++i) reset(textOf(elementAt(_Particles, i)));
  addListener(self().whenUpdated, handler("_event_Updated"));
}

// A saved active list holds the numbers of definitions this emitter has.
std::optional<std::string> Design_663_663_Particles::refuseRestored(const std::string& field,
                                                                    const runtime::Dynamic& value) const {
  if (field == "_ParticlesOn") return badIndexList(value, sizeOf(_Particles));
  return std::nullopt;
}

ArrayRef Design_663_663_Particles::parsed(const char* prefix, const std::string& definition) const {
  return listOf(entryOf(_BehaviorSplitValues, prefix + definition));
}

// The third piece of the amount is the most particles a definition may make before it switches
// off; 0 means no limit.
double Design_663_663_Particles::cap(const std::string& definition) const {
  return pieceNumber(parsed("Amount", definition), 2);
}

double Design_663_663_Particles::countOf(const std::string& definition) const {
  return asNumber(entryOf(_ParticlesCountMap, definition));
}

// Timer and count go back together, so a definition switched on again bursts at the next update
// and has its full cap available.
void Design_663_663_Particles::reset(const std::string& definition) {
  _ParticleTicksMap->set(definition, 0.0);
  _ParticlesCountMap->set(definition, 0.0);
}

// An index past the definitions has no timer to reset.
void Design_663_663_Particles::resetNumber(double index) {
  const Dynamic d = elementAtNumber(_Particles, index);
  if (hasValue(d)) reset(textOf(d));
}

// ---- the emission step ----

void Design_663_663_Particles::_event_Updated(double) {
  if (!behaviorEnabled() || !_Activate) return;
  for (std::size_t i = 0; i < sizeOf(_Particles); ++i) {
    const std::string d = textOf(elementAt(_Particles, i));
    // Finds the first definition with the same text, at the latest the one at i, so the loop ends.
    // Equal definitions therefore share one number, one timer and one count.
    std::size_t n = 0;
    while (textOf(elementAt(_Particles, n)) != d) ++n;
    if (!listContains(_ParticlesOn, Dynamic(std::to_string(n)))) continue;
    emit(n, d);
  }
}

void Design_663_663_Particles::emit(std::size_t n, const std::string& d) {
  double ticks = asNumber(entryOf(_ParticleTicksMap, d));
  if (hasKey(_ParticleTicksMap, d)) {
    ticks -= STEP_SECONDS;
    _ParticleTicksMap->set(d, ticks);
  }
  // Until the timer has run down to 0 or below, this step emits nothing.
  if (ticks > 0) return;
  const double c = cap(d);
  if (!(c != 0 && countOf(d) >= c)) {
    ArrayRef interval = parsed("Interval", d), amount = parsed("Amount", d);
    // The wait is drawn anew for each burst and replaces the timer, so time overrun past 0 is not
    // carried over.
    _ParticleTicksMap->set(d, Script::randomFloatBetween(pieceNumber(interval, 0), pieceNumber(interval, 1)));
    // This has to be set before the loop, because CreateParticle and its helpers look up their
    // settings by it.
    _UsedIndex = d;
    const std::int32_t k = randomIn(amount, 0);
    for (std::int32_t made = 0; made < k; ++made) {
      _customEvent_CreateParticle();
      // The cap can cut a burst short: with a cap of 5, a count of 4 and 3 particles drawn, one is
      // made.
      if (c != 0 && countOf(d) >= c) break;
    }
  }
  // At its cap the definition is switched off and its count cleared, ready to be switched on
  // again. Other active definitions carry on.
  if (c != 0 && countOf(d) >= c) {
    switchIndex(_ParticlesOn, Dynamic(std::to_string(n)), false);
    reset(d);
  }
}

// ---- one particle ----

void Design_663_663_Particles::_customEvent_CreateParticle() {
  // Before the first burst there is no definition to make it from.
  const std::string c = textOf(_UsedIndex);
  if (!hasKey(_BehaviorSplitValues, USED_INDEX + c)) return;
  ArrayRef fields = parsed(USED_INDEX, c);
  ArrayRef types = parsed("ParticleType", c);
  // The lower limit of 0 keeps the index valid as an unsigned number even if the type list were
  // empty.
  ArrayRef current =
      split(pieceText(types, static_cast<std::size_t>(
                                 std::max(0, Script::randomInt(0, static_cast<std::int32_t>(sizeOf(types)) - 1)))),
            ",");
  _BehaviorSplitValues->set("CurrentType", current);
  _ParticleType = Script::getActorTypeByName(pieceText(current, 0));
  if (!_ParticleType) return;
  // The third piece names the layer: "Self" takes the emitter's layer, anything else is read as a
  // number.
  _UsedLayerID = pieceText(current, 2) == "Self" ? self().getLayerID() : pieceNumber(current, 2);
  // The order matters: the anchor is added when the particle is placed, and the push works out its
  // direction from where the particle then stands.
  takeAnchor(fields);
  Actor* particle = placeParticle(fields, pieceText(current, 1));
  if (!particle) return;
  _ParticleForce = randomIn(parsed("ParticlesForce", c), 0);
  push(*particle, fields);
  turn(*particle, fields);
  giveDepth(*particle, fields);
  // Only particles that were really made count towards the cap, since the early returns above skip
  // this line.
  if (cap(c) != 0) _ParticlesCountMap->set(c, countOf(c) + 1);
}

void Design_663_663_Particles::takeAnchor(const ArrayRef& fields) {
  // Both offsets start at 0, so without a usable anchor the particle is placed relative to the
  // emitter alone.
  _XReference = 0;
  _YReference = 0;
  ArrayRef anchor = parsed("ParticleAnchorPoint", textOf(_UsedIndex));
  if (pieceText(fields, 4) == "-" || !self().hasActorValue(pieceText(anchor, 0))) return;
  MapRef held = mapOf(self().getActorValue(pieceText(anchor, 0)));
  if (!held) return;
  // The anchor names an actor value and the keys of its x and y. The map is copied entry by entry,
  // which leaves the actor's own map untouched.
  _DummyMap = runtime::makeMap({});
  for (const auto& [key, value] : *held) _DummyMap->set(key, value);
  _XReference = asNumber(entryOf(_DummyMap, pieceText(anchor, 1)));
  _YReference = asNumber(entryOf(_DummyMap, pieceText(anchor, 2)));
}

// A position mode other than "Random" or "Perimeter" makes no particle. The particle
// shows its animation before it is placed, so a perimeter particle is centred with
// the size it shows.
Actor* Design_663_663_Particles::placeParticle(const ArrayRef& fields, const std::string& animation) {
  Actor& e = self();
  const std::string mode = pieceText(fields, 3);
  if (mode != "Random" && mode != "Perimeter") return nullptr;
  const double ex = e.getX(), ey = e.getY();
  auto* layer = gameEngine().getLayerById(runtime::truncToInt32(_UsedLayerID));
  Actor* p = Script::createRecycledActorOnLayer(_ParticleType, ex, ey, layer);
  if (!p) return nullptr;
  p->setAnimation(animation);
  ArrayRef at = parsed("ParticlePosition", textOf(_UsedIndex));
  if (mode == "Random") {
    // Pieces 0 and 1 bound the x offset, pieces 2 and 3 the y offset: "2,19,16,16" gives x between
    // 2 and 19 and y at 16.
    p->setX(ex + _XReference + randomIn(at, 0));
    p->setY(ey + _YReference + randomIn(at, 2));
  } else {
    // Pieces 0 and 1 are the circle's centre, piece 2 its radius, pieces 3 and 4 the range of
    // angles in degrees. With the emitter at 100,50, no anchor, "10,20,30,0,0" and an 8 by 8
    // particle, the corner lands at 136,66 and the centre at 140,70.
    _PerimeterAngle = randomIn(at, 3);
    const double a = _PerimeterAngle * RADIANS_PER_DEGREE;
    p->setX(ex + _XReference + pieceNumber(at, 0) + std::cos(a) * pieceNumber(at, 2) - 0.5 * p->getWidth());
    p->setY(ey + _YReference + pieceNumber(at, 1) + std::sin(a) * pieceNumber(at, 2) - 0.5 * p->getHeight());
  }
  return p;
}

void Design_663_663_Particles::push(Actor& p, const ArrayRef& fields) {
  Actor& e = self();
  const std::string c = textOf(_UsedIndex);
  const std::string type = pieceText(fields, 6);
  ArrayRef m = parsed("MovementSettings", c);
  // The point modes read the first two pieces as an offset from the emitter's position, while "To
  // Angle" reads the same two as a range of degrees.
  const double qx = e.getX() + pieceNumber(m, 0), qy = e.getY() + pieceNumber(m, 1);
  double direction;
  if (type == "To Angle") direction = randomIn(m, 0);
  else if (type == "Expand")
    direction = std::atan2(p.getYCenter() - e.getYCenter(), p.getXCenter() - e.getXCenter()) * DEGREES_PER_RADIAN;
  else if (type == "To Center")
    direction = std::atan2(e.getYCenter() - p.getYCenter(), e.getXCenter() - p.getXCenter()) * DEGREES_PER_RADIAN;
  else if (type == "Expand from Point")
    direction = std::atan2(p.getYCenter() - qy, p.getXCenter() - qx) * DEGREES_PER_RADIAN;
  else if (type == "To Point") direction = std::atan2(qy - p.getYCenter(), qx - p.getXCenter()) * DEGREES_PER_RADIAN;
  else return;
  // Directions are in degrees: expanding, a particle 10 right of and 10 below the emitter's centre
  // is pushed at 45. A movement type not listed above returns earlier and gives no push.
  p.applyImpulseInDirection(direction, _ParticleForce);
}

// Each test reads the field before the one it applies, as the shipped definitions
// are written for.
void Design_663_663_Particles::turn(Actor& p, const ArrayRef& fields) {
  const std::string c = textOf(_UsedIndex);
  if (pieceText(fields, 8) != "0,0") {
    ArrayRef f = parsed("FacingAngle", c);
    // The range is written in degrees and the actor takes radians, so 90 becomes about 1.571.
    p.setAngle(Script::randomFloatBetween(pieceNumber(f, 0), pieceNumber(f, 1)) * RADIANS_PER_DEGREE);
  }
  if (pieceText(fields, 9) != "0,0") {
    ArrayRef t = parsed("TurningSpeed", c);
    p.setAngularVelocity(Script::randomFloatBetween(pieceNumber(t, 0), pieceNumber(t, 1)) * RADIANS_PER_DEGREE);
  }
}

void Design_663_663_Particles::giveDepth(Actor& p, const ArrayRef& fields) {
  if (pieceText(fields, 10) == "-" || !p.hasBehavior(Z_POSITION)) return;
  ArrayRef z = parsed("ZSettings", textOf(_UsedIndex));
  // "Self" adds the emitter's own depth and speed to the settings. With "Self,5,1,3", a depth of
  // 10 and a speed of 2, the particle gets depth 15 and a speed from 3 to 5. Any other first piece
  // uses the settings as they are.
  if (pieceText(z, 0) == "Self") {
    if (self().hasBehavior(Z_POSITION)) {
      _ZPosition = asNumber(self().getValue(Z_POSITION, "_ZPosition"));
      _ZSpeed = asNumber(self().getValue(Z_POSITION, "_ZSpeed"));
    }
    p.setValue(Z_POSITION, "_ZPosition", _ZPosition + pieceNumber(z, 1));
    p.setValue(Z_POSITION, "_ZSpeed", _ZSpeed + randomIn(z, 2));
  } else {
    p.setValue(Z_POSITION, "_ZPosition", pieceNumber(z, 1));
    p.setValue(Z_POSITION, "_ZSpeed", static_cast<double>(randomIn(z, 2)));
  }
}

// ---- switching ----

void Design_663_663_Particles::afterSwitching() {
  // With nothing left switched on, the emitter stops and clears its timers. Otherwise it becomes
  // active, so a switch also resumes an emitter halted by StopEmitting.
  if (sizeOf(_ParticlesOn) == 0) _customEvent_StopEmitting();
  else _Activate = true;
}

void Design_663_663_Particles::_customBlock_SetParticleIndex(double index, bool activate) {
  // The active list holds numbers as text, so the index is converted before it is looked up.
  const Dynamic text(indexText(Dynamic(index)));
  switchIndex(_ParticlesOn, text, activate);
  if (!activate) resetNumber(index);
  afterSwitching();
}

void Design_663_663_Particles::_customBlock_SetParticlePreset(const Text& name, bool activate) {
  ArrayRef indices = presetIndices(_ParticlePresets, textOf(name));
  // An unknown preset is reported and changes nothing, not even _Activate.
  if (!indices) return invalidKey("Particle Preset", textOf(name), self(), *this, "_customBlock_SetParticlePreset");
  // Timers and counts are cleared only when switching off, and only where switchIndex returns
  // true.
  for (std::size_t i = 0; i < sizeOf(indices); ++i)
    if (switchIndex(_ParticlesOn, piece(indices, i), activate) && !activate) resetNumber(pieceNumber(indices, i));
  afterSwitching();
}

// The active list is left as it is, so the same definitions can go on once the emitter is active
// again.
void Design_663_663_Particles::_customEvent_StopEmitting() {
  _Activate = false;
  for (std::size_t i = 0; i < sizeOf(_Particles); ++i) reset(textOf(elementAt(_Particles, i)));
}

void Design_663_663_Particles::_customEvent_ClearParticles() {
  // Unlike a plain stop, this forgets which definitions were on.
  _ParticlesOn = newList();
  _customEvent_StopEmitting();
}

}  // namespace scripts
