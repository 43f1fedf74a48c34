// "Actor Aura": definitions and cycles split once at set-up; at each drawing of the
// actor every aura that is on counts its lifetime, advances its cycle and is made
// again from the source picture; presets switch auras on and off.
#include "scripts/pack/effects/ActorAura.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Makes and shows altered copies of the actor's picture at each drawing, from definitions written
// as slash-separated texts. init splits those texts into one map and puts the running counters
// into another, both keyed by a prefix plus the aura's index, such as AuraTimer0. For an aura that
// is on, the drawing event runs lifetimeEnds, advanceCycle and rebuild in that order, so the
// picture uses counters already moved on. The presets edit the same list of auras that are on and
// restart counters, while _Activate pauses the whole pass.
constexpr const char* SETTINGS = "AuraSettings";
constexpr const char* TINT = "AuraTint";
constexpr const char* CYCLE = "AuraCycle";
constexpr const char* TIMER = "AuraTimer";
constexpr const char* SCALE_SPEED = "AuraScaleSpeed";
constexpr const char* SCALE_MODIFIER = "AuraScaleModifier";
constexpr const char* OPACITY_SPEED = "AuraOpacitySpeed";
constexpr const char* OPACITY_MODIFIER = "AuraOpacityModifier";
constexpr const char* RESET = "AuraReset";
// Saved counters beyond this are not a pulse the data can have made.
constexpr double LARGEST_SAVED_COUNTER = 1e6;

}  // namespace

runtime::ArrayRef Design_675_675_ActorAura::defaultAuras() {
  // The pieces are the lifetime in drawings, Fill or Tint, three for the colour, the blend mode,
  // the least and greatest scale, the opacity, Front or Back, and the fixed point's share of width
  // and height. Here 0 means no lifetime, - leaves the colours alone and the scale is picked from
  // 100 to 150 percent.
  return runtime::makeArray({Dynamic("0/-/0/0/0/Add/100/150/50/Back/0.5/0.5")});
}
runtime::MapRef Design_675_675_ActorAura::defaultPresets() { return runtime::makeMap({{"BaseAura", Dynamic("0")}}); }
runtime::MapRef Design_675_675_ActorAura::defaultCycles() {
  // Scale speed with its lower and upper bound, then the same three for opacity. A seventh piece
  // reading Reset makes a preset restart the cycle when it switches the aura on.
  return runtime::makeMap({{"0", Dynamic("5/0/100/-2.5/-50/50")}});
}

// ---- set-up ----

void Design_675_675_ActorAura::init() {
  _AuraValues = newMap();
  _BehaviorSplitValues = newMap();
  for (std::size_t i = 0; i < sizeOf(_Auras); ++i) {
    const std::string n = std::to_string(i);
    ArrayRef d = split(textOf(elementAt(_Auras, i)), "/");
    _BehaviorSplitValues->set(SETTINGS + n, d);
    _BehaviorSplitValues->set(TINT + n, split(pieceText(d, 1), ","));
    _AuraValues->set(TIMER + n, piece(d, 0));
  }
  if (_AuraCycles)
    for (const std::string& k : _AuraCycles->keys()) {
      ArrayRef c = split(textOf(entryOf(_AuraCycles, k)), "/");
      _BehaviorSplitValues->set(CYCLE + k, c);
      const std::string n = indexText(Dynamic(k));
      _AuraValues->set(SCALE_SPEED + n, piece(c, 0));
      _AuraValues->set(SCALE_MODIFIER + n, 0.0);
      _AuraValues->set(OPACITY_SPEED + n, piece(c, 3));
      _AuraValues->set(OPACITY_MODIFIER + n, 0.0);
      _AuraValues->set(RESET + n, pieceText(c, 6) == "Reset");
    }
  _AuraImages = newList();
  _AuraInstances = newList();
  _AurasOn = isEmptyText(_ActiveAuras) ? newList() : indexList(textOf(_ActiveAuras));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// Saved lists name auras this actor has; saved counters are numbers (or the reset
// flags) of a sane size.
std::optional<std::string> Design_675_675_ActorAura::refuseRestored(const std::string& field,
                                                                    const runtime::Dynamic& v) const {
  if (field == "_AurasOn") return badIndexList(v, sizeOf(_Auras));
  if (field != "_AuraValues") return std::nullopt;
  MapRef values = mapOf(v);
  if (!values) return "not a map of aura counters";
  for (const auto& [key, counter] : *values) {
    if (counter.isBool()) continue;
    const std::optional<double> n = finiteNumber(counter);
    if (!n || std::fabs(*n) > LARGEST_SAVED_COUNTER) return "the counter " + key + " is out of range";
  }
  return std::nullopt;
}

double Design_675_675_ActorAura::value(const std::string& key, const std::string& index) const {
  return asNumber(entryOf(_AuraValues, key + index));
}

void Design_675_675_ActorAura::setValue(const std::string& key, const std::string& index, const Dynamic& v) {
  _AuraValues->set(key + index, v);
}

// Restores the first direction as well as the offsets, since the speeds change sign during a
// cycle. Callers check first that the aura has a cycle.
void Design_675_675_ActorAura::resetCycle(const std::string& index) {
  ArrayRef c = listOf(entryOf(_BehaviorSplitValues, CYCLE + index));
  setValue(SCALE_SPEED, index, piece(c, 0));
  setValue(SCALE_MODIFIER, index, 0.0);
  setValue(OPACITY_SPEED, index, piece(c, 3));
  setValue(OPACITY_MODIFIER, index, 0.0);
}

void Design_675_675_ActorAura::clearImage(std::size_t i) {
  ScriptImages::clearImage(pictureOf(elementAt(_AuraImages, i)));
}

// ---- each drawing ----

void Design_675_675_ActorAura::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  if (!behaviorEnabled() || !_Activate) return;
  const std::size_t n = sizeOf(_Auras);
  // The loop runs over the definitions and not over the auras that are on, because lifetimeEnds
  // can take an entry out of that list during the pass.
  for (std::size_t i = 0; i < n; ++i) {
    const std::string index = std::to_string(i);
    ArrayRef d = listOf(entryOf(_BehaviorSplitValues, SETTINGS + index));
    if (!listContains(_AurasOn, Dynamic(index))) continue;
    if (lifetimeEnds(i, d)) continue;
    if (hasKey(_AuraCycles, index)) advanceCycle(index);
    if (_Debug) traceCounters(index);
    rebuild(i, d);
  }
}

// An aura whose lifetime runs out is switched off and not drawn; its instance stays,
// showing the cleared picture.
bool Design_675_675_ActorAura::lifetimeEnds(std::size_t i, const ArrayRef& d) {
  if (!(pieceNumber(d, 0) > 0)) return false;
  const std::string index = std::to_string(i);
  const double left = value(TIMER, index) - 1;
  setValue(TIMER, index, left);
  // A lifetime of 3 counts 2, 1, 0: the aura is rebuilt at two drawings, then cleared and switched
  // off at the third.
  if (left > 0) return false;
  switchIndex(_AurasOn, Dynamic(index), false);
  clearImage(i);
  if (hasKey(_AuraCycles, index)) resetCycle(index);
  return true;
}

// The offsets are not clamped: the step past a bound keeps its value and the next
// moves back.
void Design_675_675_ActorAura::advanceCycle(const std::string& index) {
  ArrayRef c = listOf(entryOf(_BehaviorSplitValues, CYCLE + index));
  setValue(SCALE_MODIFIER, index, value(SCALE_MODIFIER, index) + value(SCALE_SPEED, index));
  const double scale = value(SCALE_MODIFIER, index), scaleSpeed = value(SCALE_SPEED, index);
  // With the default cycle the offset climbs by 5, reaches 100 at the 20th drawing, turns, and is
  // 95 at the 21st. Testing the speed's sign as well lets an offset that starts outside its bounds
  // travel into them instead of turning at each step.
  if ((scale >= pieceNumber(c, 2) && scaleSpeed > 0) || (scale <= pieceNumber(c, 1) && scaleSpeed < 0))
    setValue(SCALE_SPEED, index, -scaleSpeed);
  setValue(OPACITY_MODIFIER, index, value(OPACITY_MODIFIER, index) + value(OPACITY_SPEED, index));
  const double opacity = value(OPACITY_MODIFIER, index), opacitySpeed = value(OPACITY_SPEED, index);
  if ((opacity >= pieceNumber(c, 5) && opacitySpeed > 0) || (opacity <= pieceNumber(c, 4) && opacitySpeed < 0))
    setValue(OPACITY_SPEED, index, -opacitySpeed);
}

void Design_675_675_ActorAura::traceCounters(const std::string& index) {
  const char* method = "_event_Drawing";
  packTrace("====Aura Debug====", *this, method);
  packTrace("Aura Index: " + index, *this, method);
  packTrace("Aura Timer: " + textOf(entryOf(_AuraValues, TIMER + index)), *this, method);
  packTrace("Aura Scale Speed: " + textOf(entryOf(_AuraValues, SCALE_SPEED + index)), *this, method);
  packTrace("Aura Scale Modifier: " + textOf(entryOf(_AuraValues, SCALE_MODIFIER + index)), *this, method);
  packTrace("Aura Opacity Speed: " + textOf(entryOf(_AuraValues, OPACITY_SPEED + index)), *this, method);
  packTrace("Aura Opacity Modifier" + textOf(entryOf(_AuraValues, OPACITY_MODIFIER + index)), *this, method);
}

void Design_675_675_ActorAura::rebuild(std::size_t i, const ArrayRef& d) {
  Actor& a = self();
  const std::string index = std::to_string(i);
  clearImage(i);
  // The old instance goes before a new one is attached, or copies would pile up on the actor.
  // Without a source picture the aura simply stays empty.
  ScriptImages::removeImage(instanceOf(elementAt(_AuraInstances, i)));
  auto copy = ScriptImages::copyImage(effectSource(a, _ActorImageInputLocalValue));
  if (!copy) return;
  // The instance shows this same picture, so a fill or tint made below still appears in it.
  Instance instance = newInstance(copy);
  setListElement(_AuraImages, static_cast<double>(i), pictureValue(copy), "Aura Images");
  setListElement(_AuraInstances, static_cast<double>(i), instanceValue(instance), "Aura Instances");
  const std::int32_t colour = colourOf(d, 2);
  ArrayRef tint = listOf(entryOf(_BehaviorSplitValues, TINT + index));
  if (pieceText(d, 1) == "Fill") fillSilhouette(copy, colour, a);
  else if (pieceText(tint, 0) == "Tint")
    ScriptImages::filterImage(copy, ScriptImages::createTintFilter(colour, pieceNumber(tint, 1) / 100));
  setBlendMode(instance, actorBlendModeNamed(pieceText(d, 5)));
  // Opacity counts in percent: a base of 50 gives 0 with an offset of -50 and 0.75 with an offset
  // of 25.
  setAlpha(instance, (value(OPACITY_MODIFIER, index) + pieceNumber(d, 8)) / 100);
  // The random part is picked anew at each drawing, so the size flickers between its bounds while
  // the cycle's offset moves it as a whole.
  _AuraScale = value(SCALE_MODIFIER, index) +
               Script::randomInt(runtime::truncToInt32(pieceNumber(d, 6)), runtime::truncToInt32(pieceNumber(d, 7)));
  if (_AuraScale == 100) {
    _XOrigin = 0;
    _YOrigin = 0;
  } else {
    // The point (fx × w, fy × h) of the aura stays on the same point of the actor.
    const double s = _AuraScale / 100, w = a.getWidth(), h = a.getHeight();
    const double fx = pieceNumber(d, 10), fy = pieceNumber(d, 11);
    instance->scaleX = s;
    instance->scaleY = s;
    // For a width of 40, fx 0.5 and s 1.5 this is 20 - 30 = -10: the aura reaches from -10 to 50
    // and its middle stays at 20.
    _XOrigin = fx * w - fx * w * s;
    _YOrigin = fy * h - fy * h * s;
  }
  ScriptImages::attachImageToActor(instance, &a, runtime::truncToInt32(_XOrigin), runtime::truncToInt32(_YOrigin),
                                   pieceText(d, 9) == "Front" ? 1 : 2);
}

// ---- switching ----

void Design_675_675_ActorAura::_customBlock_ActorAuraPreset(const Text& name, bool on) {
  ArrayRef indices = presetIndices(_AuraPresets, textOf(name));
  if (!indices) return invalidKey("Actor Aura", textOf(name), self(), *this, "_customBlock_ActorAuraPreset");
  for (std::size_t i = 0; i < sizeOf(indices); ++i) {
    const Dynamic e = piece(indices, i);
    const std::string n = indexText(e);
    if (on) {
      switchIndex(_AurasOn, e, true);
      // Switched on again, the lifetime restarts.
      setValue(TIMER, n, piece(listOf(entryOf(_BehaviorSplitValues, SETTINGS + n)), 0));
      // Without Reset, an aura switched on while it is already on, or after
      // _customEvent_ClearAuras, goes on with its cycle from where it stood.
      if (hasKey(_AuraCycles, n) && asBoolean(entryOf(_AuraValues, RESET + n))) resetCycle(n);
    } else if (switchIndex(_AurasOn, e, false)) {
      if (const auto at = dataIndex(asNumber(e), "an aura index")) clearImage(*at);
      if (hasKey(_AuraCycles, n)) resetCycle(n);
    }
  }
  // Set from the list at each preset call, so drawing resumes after a deactivation if some aura is
  // on.
  _Activate = sizeOf(_AurasOn) > 0;
}

// The list of auras that are on and the counters stay, so activating again takes up the same auras
// where they stopped. The pictures are emptied because their instances remain attached and would
// go on showing the last frame.
void Design_675_675_ActorAura::_customEvent_DeactivateAura() {
  _Activate = false;
  for (std::size_t i = 0; i < sizeOf(_AuraImages); ++i) clearImage(i);
}

void Design_675_675_ActorAura::_customEvent_ClearAuras() {
  // With the list emptied, activating alone shows nothing; a preset has to switch auras on again.
  _AurasOn = newList();
  _customEvent_DeactivateAura();
}

}  // namespace scripts
