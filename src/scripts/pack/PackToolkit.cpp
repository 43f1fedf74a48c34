/*
 * Gives the pack's behaviours a common layer over the engine's dynamic values: null-tolerant list
 * and map access, settings split into pieces, checked restoring of saved data, values read and
 * written by name, and small services for colours, sounds, images, scenes and text. Numbers that
 * come from data pass a range or kind check before they reach a list, an attribute or a sound
 * channel; a refused one is logged or answered with null. The demo helpers share state outside
 * their objects: a depth count for driver input, and a register of live drivers with the controls
 * that gone ones left pressed. That register relies on nextStep being called to end taps and
 * release what was left.
 */
#include "scripts/pack/PackToolkit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/assets/AssetPath.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Tilemap.h"
#include "runtime/Convert.h"
#include "runtime/TextHash.h"
#include "runtime/Trace.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/graphics/fonts/Utf8.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

PackActorBehavior::PackActorBehavior(zorbyne::behavior::ScriptActor* a) : ActorBase(a) {
  nameMap->set("Actor", runtime::Dynamic("actor"));
}

// Accepts every value by default, null meaning no objection. restoreAttribute asks this only after
// its own kind check has passed; an override that returns a text has the value skipped and the
// text put into the warning.
std::optional<std::string> PackActorBehavior::refuseRestored(const std::string&, const runtime::Dynamic&) const {
  return std::nullopt;
}

}  // namespace scripts

namespace scripts::pack {

using zorbyne::utils::Log;

// ---- values and texts ----

double asNumber(const Dynamic& v) { return Script::asNumber(v); }
bool asBoolean(const Dynamic& v) { return Script::asBoolean(v); }
bool hasValue(const Dynamic& v) { return Script::hasValue(v); }
std::string textOf(const Dynamic& v) { return runtime::toText(v); }
std::string textOf(const Text& t) { return t.isNull() ? std::string("null") : t.str(); }
// A null text does not count as empty, in line with textOf, which turns it into the word "null".
bool isEmptyText(const Text& t) { return !t.isNull() && t.str().empty(); }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Blanks are the space and the codes 9 to 13, tab to carriage return. The result is a view into
// the caller's text and is valid only as long as that text is.
std::string_view trimmedBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string replaceAll(std::string_view text, std::string_view part, std::string_view with) {
  // An empty part would be found at every position without moving the search on, so the loop below
  // would never end.
  if (part.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, from)) {
    out.append(text.substr(from, at - from));
    out.append(with);
    // The search goes on after the replaced part and never looks into the replacement: "a" by "aa"
    // in "aba" gives "aabaa".
    from = at + part.size();
  }
  out.append(text.substr(from));
  return out;
}

// ---- lists and maps ----

ArrayRef newList() { return runtime::makeArray(); }
MapRef newMap() { return runtime::makeMap(); }
// Null for a value of another kind, which sizeOf, elementAt and listContains accept as an empty
// list.
ArrayRef listOf(const Dynamic& v) { return v.isArray() ? v.getArray() : nullptr; }
MapRef mapOf(const Dynamic& v) { return v.isMap() ? v.getMap() : nullptr; }
// A null list gives a new empty one, so the caller can write to the result at once.
ArrayRef copyList(const ArrayRef& list) { return list ? runtime::makeArray(*list) : newList(); }
MapRef copyMap(const MapRef& map) { return map ? std::make_shared<runtime::Map>(*map) : newMap(); }

// Stricter than likeness: the kinds must match, so a whole 1 and a float 1 differ, and two lists
// or maps are the same only when they are one object.
bool sameValue(const Dynamic& a, const Dynamic& b) {
  using runtime::Kind;
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Kind::Null: return true;
    case Kind::Bool: return a.getBool() == b.getBool();
    case Kind::Int: return a.getInt() == b.getInt();
    // Compared bit by bit, so that a NaN matches its own copy and 0.0 differs from -0.0; == would
    // answer the other way in both cases.
    case Kind::Float: return std::bit_cast<std::uint64_t>(a.getFloat()) == std::bit_cast<std::uint64_t>(b.getFloat());
    case Kind::String: return a.getString() == b.getString();
    case Kind::Array: return a.getArray() == b.getArray();
    case Kind::Map: return a.getMap() == b.getMap();
    default: return false;
  }
}

// True when nobody but the caller holds the copy and its entries still match the source's. A null
// source matches an empty copy, which is what copyMap makes of null.
bool unsharedCopyOf(const MapRef& copy, const MapRef& source) {
  if (!copy || copy.use_count() != 1) return false;
  if (!source) return copy->empty();
  if (copy->size() != source->size()) return false;
  // The two maps are walked in step, which relies on both giving their entries in the same order;
  // the equal sizes checked above keep this iterator from running past the end.
  auto c = copy->begin();
  for (const auto& [key, value] : *source) {
    if (c->first != key || !sameValue(c->second, value)) return false;
    ++c;
  }
  return true;
}
std::size_t sizeOf(const ArrayRef& list) { return list ? list->size() : 0; }

// A null list and an index past the end both give an empty value, so a caller cannot tell them
// from a stored null.
Dynamic elementAt(const ArrayRef& list, std::size_t i) { return list && i < list->size() ? (*list)[i] : Dynamic(); }

bool listContains(const ArrayRef& list, const Dynamic& v) {
  if (!list) return false;
  for (std::size_t i = list->size(); i-- > 0;)
    if (runtime::equals((*list)[i], v)) return true;
  return false;
}

Dynamic entryOf(const MapRef& map, std::string_view key) { return map ? map->get(key) : Dynamic(); }
bool hasKey(const MapRef& map, std::string_view key) { return map && map->exists(key); }

// ---- settings texts ----

ArrayRef split(std::string_view text, std::string_view separator) {
  auto out = newList();
  // Without a separator the whole text is the one piece; searching for an empty one would never
  // move on.
  if (separator.empty()) {
    out->push_back(Dynamic(text));
    return out;
  }
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
    out->push_back(Dynamic(text.substr(from, at - from)));
    from = at + separator.size();
  }
  // The rest is a piece even when empty, so the pieces are one more than the separators: "a,,b"
  // gives "a", "" and "b", and an empty text gives one empty piece.
  out->push_back(Dynamic(text.substr(from)));
  return out;
}

std::int32_t pieceWhole(const ArrayRef& pieces, std::size_t i) { return whole(pieceNumber(pieces, i)); }

// Splits the text at the first call for a key and answers from the cache afterwards. A stored list
// is returned without a look at the text, so a setting that changes under the same key needs its
// entry written anew. The list handed out is the cached one, and a change to it shows at the next
// call.
ArrayRef splitCached(MapRef& cache, std::string_view key, std::string_view text, std::string_view separator) {
  if (!cache) cache = newMap();
  if (ArrayRef stored = listOf(cache->get(key))) return stored;
  ArrayRef pieces = split(text, separator);
  cache->set(key, pieces);
  return pieces;
}

// ---- indexes from data ----

std::optional<std::size_t> dataIndex(double index, std::string_view what) {
  // The sign is tested before truncation, so -0.5 is refused although it would truncate to 0,
  // while 3.7 passes and becomes 3. NaN needs its own test because its comparisons are false;
  // infinity fails the upper bound.
  if (std::isnan(index) || index < 0 || std::trunc(index) > static_cast<double>(MAX_DATA_INDEX)) {
    Log::warn("Index " + runtime::formatNumber(index) + " refused for " + std::string(what) +
              " (a whole number from 0 to " + std::to_string(MAX_DATA_INDEX) + " is expected)");
    return std::nullopt;
  }
  return static_cast<std::size_t>(std::trunc(index));
}

bool setListElement(const ArrayRef& list, double index, const Dynamic& value, std::string_view what) {
  if (!list) return false;
  auto i = dataIndex(index, what);
  if (!i) return false;
  // Writing past the end grows the list: index 5 in a list of two makes six elements, with empty
  // values at 2 to 4. The limit in dataIndex bounds this growth.
  if (*i >= list->size()) list->resize(*i + 1);
  (*list)[*i] = value;
  return true;
}

Dynamic elementAtNumber(const ArrayRef& list, double index) {
  // Written as a negated comparison so that NaN is refused too. A null list has size 0 and refuses
  // every index. Unlike dataIndex this logs nothing; an index of 2.9 reads element 2.
  if (!(index >= 0) || index >= static_cast<double>(sizeOf(list))) return Dynamic();
  return elementAt(list, static_cast<std::size_t>(index));
}

// ---- saved data ----

namespace {

// A value as a warning shows it: its text, cut short.
std::string shownValue(const Dynamic& v) {
  // The quotes let a reader of the log tell the text "5" from the number 5. They count towards the
  // 60 characters allowed.
  std::string text = v.isString() ? "\"" + v.getString() + "\"" : runtime::toText(v);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

}  // namespace

void savedDataWarning(std::string_view what, const Dynamic& value, std::string_view action) {
  Log::warn("Saved data: " + std::string(what) + " held " + shownValue(value) + "; " + std::string(action));
}

std::optional<double> finiteNumber(const Dynamic& v) {
  // Other kinds, such as booleans and null, are refused here before asNumber could make a number
  // of them.
  if (!v.isNumber() && !v.isString()) return std::nullopt;
  const double n = asNumber(v);
  if (!std::isfinite(n)) return std::nullopt;
  return n;
}

std::optional<double> numberInText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || (text.front() >= 9 && text.front() <= 13))) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || (text.back() >= 9 && text.back() <= 13))) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  // strtod needs a terminating zero, which a view does not promise, hence the copy.
  const std::string whole(text);
  char* end = nullptr;
  const double n = std::strtod(whole.c_str(), &end);
  // The number must take up the whole text: "12px" stops at the "p" and is refused. "1e999"
  // overflows to infinity and is refused as well.
  if (end != whole.c_str() + whole.size() || !std::isfinite(n)) return std::nullopt;
  return n;
}

// Halves go upwards, not away from zero: 2.5 gives 3 and -2.5 gives -2.
double roundedNumber(double v) { return std::floor(v + 0.5); }

std::int32_t rounded(double v) {
  const double r = roundedNumber(v);
  // NaN and values outside the 32-bit range are caught before the cast, whose result would be
  // undefined for them. They all give the lowest integer, which a caller therefore cannot tell
  // from a true -2147483648.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

// A fraction is refused, not rounded. The range test comes before the cast, so low and high must
// themselves lie within the 32-bit range.
std::optional<std::int32_t> wholeNumberIn(const Dynamic& v, double low, double high) {
  std::optional<double> n = finiteNumber(v);
  if (!n || *n != std::trunc(*n) || *n < low || *n > high) return std::nullopt;
  return static_cast<std::int32_t>(*n);
}

// Ensures there is a map: a missing attribute is filled silently, while a value of another kind is
// replaced with a warning. Callers that must not change the attribute use storedMapIfAny.
MapRef storedMap(const std::string& attributeName) {
  const Dynamic held = gameAttribute(attributeName);
  if (MapRef map = mapOf(held)) return map;
  if (!held.isNull()) savedDataWarning("the game attribute " + attributeName, held, "replaced by an empty map");
  MapRef made = newMap();
  setGameAttribute(attributeName, made);
  return made;
}

// Reads only: where there is no map the attribute keeps what it held and the caller gets null.
MapRef storedMapIfAny(const std::string& attributeName) {
  const Dynamic held = gameAttribute(attributeName);
  if (MapRef map = mapOf(held)) return map;
  if (!held.isNull()) savedDataWarning("the game attribute " + attributeName, held, "taken as empty");
  return nullptr;
}

// Resolves the name to a field, checks that the saved value's kind suits it, asks the behaviour
// itself, and only then writes. Every refusal logs a warning, leaves the field as it was and
// returns false, so a caller can go on with the next value.
bool restoreAttribute(Actor& actor, const std::string& behaviorName, const std::string& attribute, const Dynamic& value,
                      std::string_view what) {
  Script* script = actor.hasBehavior(behaviorName) ? actor.behaviors->getBehavior(behaviorName) : nullptr;
  const std::string field = script ? script->toInternalName(Dynamic(attribute)) : attribute;
  const runtime::FieldInfo* info = script ? script->getClass().findField(field) : nullptr;
  // One test covers a behaviour the actor lacks, an unknown field, a field that is no attribute
  // and one that cannot be set.
  if (!info || !info->isAttribute() || !info->set) {
    savedDataWarning(what, Dynamic(behaviorName + "/" + attribute), "no such attribute, skipped");
    return false;
  }
  bool fits = false;
  switch (info->kind) {
    case runtime::FieldKind::Bool: fits = value.isBool(); break;
    case runtime::FieldKind::Int:
    // Whole and float fields share this test: any finite number fits either.
    case runtime::FieldKind::Float: fits = value.isNumber() && std::isfinite(value.getFloat()); break;
    case runtime::FieldKind::Text: fits = value.isNull() || value.isString(); break;
    case runtime::FieldKind::Other: {
      // The declared kind says nothing here, so the value the field holds now decides. A list
      // takes a list or null, a map takes a map or null, and an empty field takes plain data but
      // no object. A field that holds anything else refuses every value.
      const Dynamic now = info->get(*script);
      if (now.isArray()) fits = value.isNull() || value.isArray();
      else if (now.isMap()) fits = value.isNull() || value.isMap();
      else
        fits = now.isNull() && (value.isNull() || value.isArray() || value.isMap() || value.isString() ||
                                value.isNumber() || value.isBool());
      break;
    }
  }
  if (!fits) {
    savedDataWarning(what, value, "not a value for " + behaviorName + "/" + attribute + ", skipped");
    return false;
  }
  // The cast gives null for a behaviour outside the pack, which then has no say and takes whatever
  // passed the kind check.
  if (const auto* pack = dynamic_cast<const PackActorBehavior*>(script)) {
    if (std::optional<std::string> why = pack->refuseRestored(field, value)) {
      savedDataWarning(what, value, *why + " for " + behaviorName + "/" + attribute + ", skipped");
      return false;
    }
  }
  actor.setValue(behaviorName, field, value);
  return true;
}

// ---- named values ----

NamedValue namedValue(Actor& actor, const std::string& scope, const std::string& name) {
  // The functions returned keep this pointer, so a NamedValue must not be used once the actor is
  // gone. They look the value up afresh at each call.
  Actor* a = &actor;
  if (scope == "[Local]")
    return {[a, name] { return a->getActorValue(name); }, [a, name](const Dynamic& v) { a->setActorValue(name, v); },
            true, "the actor value " + name};
  if (scope == "[Global]")
    return {[name] { return gameAttribute(name); }, [name](const Dynamic& v) { setGameAttribute(name, v); }, true,
            "the game attribute " + name};
  // Every scope but the two bracketed ones is taken as a behaviour's name. The false stands for
  // makesMissing: writeNamedValue creates no list or map in a behaviour's attribute, as it does
  // for actor values and game attributes.
  return {[a, scope, name] { return a->getValue(scope, name); },
          [a, scope, name](const Dynamic& v) { a->setValue(scope, name, v); }, false,
          "the attribute " + name + " of " + scope};
}

// "-" replaces the value itself; "List:3" writes element 3 and "Map:key" the entry "key" of the
// container the target holds. A form with none of these writes nothing and logs nothing.
void writeNamedValue(const NamedValue& target, const std::string& form, const Dynamic& value) {
  if (form == "-") target.set(value);
  if (contains(form, "List:")) {
    // Only a null value is filled; a value of another kind is kept and leads to the warning below.
    // The list is then read back through get, so that the write goes to what the target gives.
    if (target.makesMissing && target.get().isNull()) target.set(newList());
    if (ArrayRef list = listOf(target.get()))
      setListElement(list, asNumber(Dynamic(removeAll(form, "List:"))), value, target.what);
    else Log::warn(target.what + " holds no list");
  }
  if (contains(form, "Map:")) {
    if (target.makesMissing && target.get().isNull()) target.set(newMap());
    if (MapRef map = mapOf(target.get())) map->set(removeAll(form, "Map:"), value);
    else Log::warn(target.what + " holds no map");
  }
}

// ---- messages and attributes by name ----

Dynamic shoutEvent(Actor& actor, std::string_view name, const ArrayRef& args) {
  return actor.shout(customEvent(name), args);
}
Dynamic sayEvent(Actor& actor, const std::string& behaviorName, std::string_view name, const ArrayRef& args) {
  return actor.say(behaviorName, customEvent(name), args);
}
Dynamic shoutBlock(Actor& actor, std::string_view name, const ArrayRef& args) {
  return actor.shout(customBlock(name), args);
}
Dynamic sayBlock(Actor& actor, const std::string& behaviorName, std::string_view name, const ArrayRef& args) {
  return actor.say(behaviorName, customBlock(name), args);
}
Dynamic shoutSceneEvent(std::string_view name, const ArrayRef& args) {
  return Script::shoutToScene(customEvent(name), args);
}
Dynamic saySceneEvent(const std::string& behaviorName, std::string_view name, const ArrayRef& args) {
  return Script::sayToScene(behaviorName, customEvent(name), args);
}
Dynamic saySceneBlock(const std::string& behaviorName, std::string_view name, const ArrayRef& args) {
  return Script::sayToScene(behaviorName, customBlock(name), args);
}

Dynamic attributeOf(Actor& actor, const std::string& behaviorName, const std::string& attribute) {
  // Asked first, so that a missing behaviour gives an empty value and no lookup is made on it.
  if (!actor.hasBehavior(behaviorName)) return Dynamic();
  return actor.getValue(behaviorName, attribute);
}

void disableEach(Actor& actor, const ArrayRef& behaviorNames) {
  // A null list makes no turn, and names of behaviours the actor does not carry are passed over.
  for (std::size_t i = 0; i < sizeOf(behaviorNames); ++i) {
    const std::string name = textOf(elementAt(behaviorNames, i));
    if (actor.hasBehavior(name)) actor.disableBehavior(name);
  }
}

void enableEach(Actor& actor, const ArrayRef& behaviorNames) {
  for (std::size_t i = 0; i < sizeOf(behaviorNames); ++i) {
    const std::string name = textOf(elementAt(behaviorNames, i));
    if (actor.hasBehavior(name)) actor.enableBehavior(name);
  }
}

// ---- colours, sounds and keys ----

std::int32_t colourOf(double red, double green, double blue) {
  // Unsigned, so that shifting a large or negative part cannot overflow a signed number.
  auto part = [](double v) { return static_cast<std::uint32_t>(runtime::truncToInt32(v)); };
  // Red 255, green 128 and blue 0 give 0xFF8000. The parts are not clamped, so each must be from 0
  // to 255: a blue of 256 would run into the green byte.
  return static_cast<std::int32_t>((part(red) << 16) | (part(green) << 8) | part(blue));
}

void playSoundOn(const Script::SoundRef& sound, const Dynamic& channel) {
  if (!sound) return;
  // A channel setting of "-" names no channel and leaves the choice to playSound.
  if (channel.isString() && channel.getString() == "-") {
    Script::playSound(sound);
    return;
  }
  const double n = std::trunc(asNumber(channel));
  // The fraction is already cut off, so 2.7 means channel 2. The negated form refuses NaN together
  // with numbers out of range.
  if (!(n >= 0 && n < zorbyne::models::SoundChannel::COUNT)) {
    Log::warn("Sound Channel \"" + textOf(channel) + "\" names no channel from 0 to " +
              std::to_string(zorbyne::models::SoundChannel::COUNT - 1) + "; the sound is not played");
    return;
  }
  Script::playSoundOnChannel(sound, static_cast<std::int32_t>(n));
}

void invalidKey(std::string_view kind, std::string_view key, const Actor& actor, const Script& from,
                const char* method) {
  packWarning("Invalid " + std::string(kind) + " Key: \"" + std::string(key) + "\" for actor " + actor.toString(), from,
              method);
}

// ---- indexed definitions switched by presets ----

ArrayRef indexList(std::string_view indices) { return indices.empty() ? newList() : split(indices, " "); }

ArrayRef presetIndices(const MapRef& presets, std::string_view name) {
  // Null tells the caller that there is no such preset, as opposed to one that is there with an
  // empty text.
  if (!hasKey(presets, name)) return nullptr;
  return split(textOf(presets->get(name)), " ");
}

// Returns whether the list changed, so a caller can act on real switches alone. An index is added
// at the end and never twice.
bool switchIndex(const ArrayRef& on, const Dynamic& index, bool activate) {
  if (!on) return false;
  if (activate) {
    if (listContains(on, index)) return false;
    on->push_back(index);
    return true;
  }
  for (std::size_t i = 0; i < on->size(); ++i)
    if (runtime::equals((*on)[i], index)) {
      // Taking out the first match is enough, since adding refuses duplicates. The return follows
      // at once, so the loop never goes on over the shifted elements.
      on->erase(on->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

std::string indexText(const Dynamic& index) { return runtime::formatNumber(asNumber(index)); }

// Null means the list is good; otherwise the text is the reason, in the form refuseRestored
// returns. An empty list passes.
std::optional<std::string> badIndexList(const Dynamic& value, std::size_t count) {
  ArrayRef list = listOf(value);
  if (!list) return "not a list of indices";
  for (const Dynamic& entry : *list) {
    // A count of 4 allows 0 to 3. The count becomes a double before 1 is taken off, so a count of
    // 0 gives -1 and refuses every index, where the unsigned number would wrap round.
    const std::optional<std::int32_t> n = wholeNumberIn(entry, 0, static_cast<double>(count) - 1);
    // The entry must be a string written just as indexText writes its number: "3" passes, while
    // "03" is refused although it reads as 3.
    if (!entry.isString() || !n || indexText(entry) != textOf(entry))
      return "the index " + textOf(entry) + " names no definition";
  }
  return std::nullopt;
}

// ---- image instances ----

namespace {

using platform::display::BlendMode;

// Names are matched exactly, upper and lower case included.
constexpr std::array<std::pair<std::string_view, BlendMode>, 13> BLEND_MODES{{
    {"Add", BlendMode::ADD},
    {"Alpha", BlendMode::ALPHA},
    {"Darken", BlendMode::DARKEN},
    {"Difference", BlendMode::DIFFERENCE},
    {"Erase", BlendMode::ERASE},
    {"Hardlight", BlendMode::HARDLIGHT},
    {"Invert", BlendMode::INVERT},
    {"Lighten", BlendMode::LIGHTEN},
    {"Multiply", BlendMode::MULTIPLY},
    {"Normal", BlendMode::NORMAL},
    {"Overlay", BlendMode::OVERLAY},
    {"Screen", BlendMode::SCREEN},
    {"Subtract", BlendMode::SUBTRACT},
}};

}  // namespace

std::optional<BlendMode> blendModeNamed(std::string_view name) {
  for (const auto& [n, mode] : BLEND_MODES)
    if (n == name) return mode;
  return std::nullopt;
}

std::optional<BlendMode> actorBlendModeNamed(std::string_view name) {
  // Actors take just these four of the modes; any other name gives null even where blendModeNamed
  // knows it.
  if (name == "Normal" || name == "Add" || name == "Multiply" || name == "Screen") return blendModeNamed(name);
  return std::nullopt;
}

void setBlendMode(const Instance& instance, std::optional<BlendMode> mode) {
  // Takes the lookups' answer directly: an unknown name arrives as null and leaves the instance's
  // mode unchanged.
  if (instance && mode) instance->blendMode = *mode;
}

void setAlpha(const Instance& instance, double alpha) {
  if (!instance) return;
  // Kept within 0 to 1: 1.4 becomes 1 and -0.2 becomes 0.
  instance->alpha = alpha > 1 ? 1 : alpha < 0 ? 0 : alpha;
}

double alphaOf(const Instance& instance) { return instance ? instance->alpha : 0; }

Instance newInstance(const std::shared_ptr<platform::bitmap::BitmapData>& picture) {
  if (!picture) return nullptr;
  return std::make_shared<zorbyne::graphics::BitmapWrapper>(std::make_shared<platform::display::Bitmap>(picture));
}

Dynamic pictureValue(const std::shared_ptr<platform::bitmap::BitmapData>& picture) {
  return Image(picture).toDynamic();
}

std::shared_ptr<platform::bitmap::BitmapData> pictureOf(const Dynamic& value) {
  return Image::fromDynamic(value).picture();
}

Dynamic instanceValue(const Instance& instance) {
  return instance ? Dynamic(std::static_pointer_cast<runtime::Object>(instance)) : Dynamic();
}

Instance instanceOf(const Dynamic& value) {
  // The dynamic cast gives null for an object of another class, so a value from a map or an
  // attribute can be passed in unchecked and the result tested.
  return value.isObject() ? std::dynamic_pointer_cast<zorbyne::graphics::BitmapWrapper>(value.getObjectRef()) : nullptr;
}

// Looks for the picture in the actor value the input names, and falls back on the actor's own
// image when the input is empty, no such value exists or it holds no picture.
std::shared_ptr<platform::bitmap::BitmapData> effectSource(Actor& actor, const Text& input) {
  if (!isEmptyText(input)) {
    const std::string name = textOf(input);
    if (actor.hasActorValue(name))
      if (auto picture = pictureOf(actor.getActorValue(name))) return picture;
  }
  return zorbyne::behavior::ScriptImages::getImageForActor(&actor);
}

void fillSilhouette(const std::shared_ptr<platform::bitmap::BitmapData>& picture, std::int32_t colour, Actor& actor) {
  using zorbyne::behavior::ScriptImages;
  // The whole picture is filled first and then cut to the actor's frame; filled the other way
  // round, the colour would cover the cut again. Without a frame it stays filled to its edges. The
  // caller's picture is changed in place.
  ScriptImages::fillImage(picture, colour);
  if (auto frame = ScriptImages::getImageForActor(&actor)) ScriptImages::retainImageUsingMask(picture, frame, 0, 0);
}

// ---- sizes on screen ----

double sceneUnits(double screenPixels) { return screenPixels / zorbyne::EngineStatics::SCALE; }

double textWidthOf(const std::shared_ptr<zorbyne::models::Font>& font, const std::string& text) {
  // A missing font or an unknown width counts as 0. Fonts measure in screen pixels: at a SCALE of
  // 2, a text 90 pixels wide gives 45 units.
  return font ? sceneUnits(font->getTextWidth(text).value_or(0)) : 0;
}

double lineHeightOf(const std::shared_ptr<zorbyne::models::Font>& font) {
  return font ? sceneUnits(font->getHeight().value_or(0)) : 0;
}

// ---- data files ----

std::optional<std::string> dataFileId(std::string_view fileName, std::string* why) {
  namespace fs = std::filesystem;
  // Links are followed from the data folder of the library the ids are read from.
  fs::path folder = "/";
  if (auto library = platform::Assets::getLibrary("default")) {
    std::error_code ec;
    folder = fs::weakly_canonical(library->root() / fs::path(std::string(DATA_FOLDER)), ec);
    // On an error weakly_canonical gives an empty path, so the folder has to be set again.
    if (ec) folder = library->root();
  }
  // The name is checked against the real folder, but the id returned is just DATA_FOLDER followed
  // by the name as given.
  if (!platform::resolveInsideFolder(folder, fileName, why)) return std::nullopt;
  return std::string(DATA_FOLDER) + std::string(fileName);
}

void logRefusedName(std::string_view subject, std::string_view fileName, const std::string& why) {
  // Lasts as long as the program, so a setting that is read at every step reports the same refusal
  // once.
  static runtime::TextSet logged;
  std::string text = std::string(subject) + " \"" + platform::printableName(fileName) + "\" refused: " + why;
  if (logged.insert(text).second) Log::error(text);
}

std::shared_ptr<platform::bitmap::BitmapData> dataImage(std::string_view fileName, std::string_view what) {
  std::string why;
  std::optional<std::string> id = dataFileId(fileName, &why);
  if (!id) {
    logRefusedName(std::string(what) + ": image file name", fileName, why);
    return nullptr;
  }
  // Takes off the folder that dataFileId put in front, which leaves the name that passed the
  // check.
  return zorbyne::behavior::ScriptImages::getExternalImage(id->substr(DATA_FOLDER.size()));
}

std::shared_ptr<platform::bitmap::BitmapData> sharedDataImage(std::string_view fileName, std::string_view what) {
  // Kept per asset library, so a new game reads its own files; a refused or missing
  // file is not kept and reports again, as an unshared read does.
  static std::weak_ptr<platform::AssetLibrary> library;
  static runtime::TextMap<std::shared_ptr<platform::bitmap::BitmapData>> kept;
  const std::shared_ptr<platform::AssetLibrary> current = platform::Assets::getLibrary("default");
  // Held weakly, so the cache does not keep a library alive. Once the library is gone or another
  // has taken its place, the two differ and its pictures are dropped.
  if (library.lock() != current) {
    kept.clear();
    library = current;
  }
  const std::string name(fileName);
  // Every caller gets the same picture object, so drawing into it would show wherever it is used;
  // a caller that edits needs its own through dataImage.
  if (auto it = kept.find(name); it != kept.end()) return it->second;
  auto picture = dataImage(fileName, what);
  if (picture) kept.emplace(name, picture);
  return picture;
}

// ---- engine services ----

zorbyne::Engine& gameEngine() { return runtime::notNull(zorbyne::Engine::engine); }

void recycleEach(MapRef& actors) {
  if (!actors) return;
  for (const std::string& k : actors->keys()) {
    ActorRef a = ActorRef::fromDynamic(actors->get(k));
    if (isPresent(a)) Script::recycleActor(a.get());
  }
  // A new map is put in the caller's field and the old one is not emptied, so another holder of it
  // still sees the entries. A null map stays null.
  actors = newMap();
}

// Two nulls count as the same group; a null and a group do not.
bool sameGroup(const Group* a, const Group* b) { return a == b || (a && b && a->ID == b->ID); }

bool sceneExists(std::int32_t sceneID) { return engineEvents().getScene(sceneID).isObject(); }

bool switchScene(std::int32_t sceneID, const Script::TransitionPtr& leave, const Script::TransitionPtr& enter,
                 std::string_view what) {
  // Checked before anything is started, so a wrong number in a setting leaves the current scene
  // running. False tells the caller that no change is coming.
  if (!sceneExists(sceneID)) {
    Log::error(std::string(what) + ": the game has no scene " + std::to_string(sceneID) + "; the scene stays");
    return false;
  }
  Script::switchScene(sceneID, leave, enter);
  return true;
}

// ---- the controls menu's settings ----

bool isBindingStore(const std::string& name) {
  // Matched at the end of the name, so any prefix is allowed: "Player KeyboardConfig" is a store
  // and "KeyboardConfig Copy" is not.
  static constexpr std::string_view STORES[] = {"KeyboardConfig", "KeyboardDefault", "Keyboard",
                                                "GamepadDefault", "Gamepad",         "GamepadAnimations"};
  for (std::string_view end : STORES)
    if (name.ends_with(end)) return true;
  return false;
}

// ---- demo drivers ----

namespace {
constexpr const char* HANDED_OVER = "Pack Demo Handed Over";
// A count and not a flag, so that nested DriverInput scopes stay active until the outermost one
// ends.
int driverInputDepth = 0;

// Down for as long as a key or button of the user's holds it, else let go.
void letGo(const std::string& control) { zorbyne::Input::controlStateUpdated(zorbyne::Input::getControl(control)); }

// The drivers alive, and what the ones that have gone still held. Never freed, so
// that a driver destroyed late in the program's end still finds it.
struct DriverPresses {
  // Plain pointers: the constructor adds a driver and the destructor erases it, so that none is
  // left here to a driver that is gone.
  std::vector<DemoControls*> live;
  std::vector<std::string> leftBehind;
};
DriverPresses& driverPresses() {
  static auto* presses = new DriverPresses;
  return *presses;
}

// What gone drivers held, let go unless a live one holds it now.
void letGoOfLeftBehind() {
  DriverPresses& p = driverPresses();
  // The list is emptied before anything is let go, so a control noted during the loop waits for
  // the next call and is not lost.
  const std::vector<std::string> left = std::exchange(p.leftBehind, {});
  for (const std::string& control : left)
    if (std::none_of(p.live.begin(), p.live.end(), [&](const DemoControls* d) { return d->held(control); }))
      letGo(control);
}
}  // namespace

bool demoHandedOver() { return asBoolean(Script::getGameAttribute(HANDED_OVER)); }

// From here on KeptPresses takes presses as the user's own and may hold them back.
void handDemoOver() { setUnsavedAttribute(HANDED_OVER, true); }

void setUnsavedAttribute(const std::string& name, const Dynamic& value) {
  Script::setGameAttribute(name, value);
  Script::setSavable(name, false);
}

DriverInput::DriverInput() { ++driverInputDepth; }
DriverInput::~DriverInput() { --driverInputDepth; }
// KeptPresses asks this to tell a driver's own presses from the user's.
bool DriverInput::active() { return driverInputDepth > 0; }

DemoControls::DemoControls() { driverPresses().live.push_back(this); }

// Only noted here: a driver goes with its scene or its engine, where input is not to be
// touched.
DemoControls::~DemoControls() {
  DriverPresses& p = driverPresses();
  std::erase(p.live, this);
  p.leftBehind.insert(p.leftBehind.end(), held_.begin(), held_.end());
  // A tap that nextStep has not ended yet is still pressed, so it is handed on like a held
  // control.
  p.leftBehind.insert(p.leftBehind.end(), tapped_.begin(), tapped_.end());
}

void DemoControls::hold(const std::string& control, bool down) {
  const auto at = std::find(held_.begin(), held_.end(), control);
  // Acts on a change alone: asking again for the state a control is already in neither presses it
  // twice nor lets it go twice.
  if (down == (at != held_.end())) return;
  if (down) {
    held_.push_back(control);
    Script::simulateKeyPress(control);
  } else {
    held_.erase(at);
    letGo(control);
  }
}

bool DemoControls::held(const std::string& control) const {
  return std::find(held_.begin(), held_.end(), control) != held_.end();
}

// The press lasts until nextStep, which must therefore run once a step, or the control stays down.
void DemoControls::tap(const std::string& control) {
  tapped_.push_back(control);
  Script::simulateKeyPress(control);
}

// Ends the taps made since the last call. A control that is also held stays down, and so does one
// that a key of the user's still holds, which letGo looks up.
void DemoControls::nextStep() {
  letGoOfLeftBehind();
  for (const std::string& control : tapped_)
    if (!held(control)) letGo(control);
  tapped_.clear();
}

void DemoControls::releaseAll() {
  // Ends the taps first; a control both tapped and held is spared there and let go by the loop
  // below.
  nextStep();
  for (const std::string& control : held_) letGo(control);
  held_.clear();
}

void DemoControls::releaseEveryDriver() {
  for (DemoControls* driver : driverPresses().live) driver->releaseAll();
  // With no driver alive the loop above makes no turn, and this call is what releases the controls
  // that gone drivers left.
  letGoOfLeftBehind();
}

void FoundAttributes::keep(const std::vector<std::string>& names) {
  found_ = newMap();
  names_.clear();
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // Noted even when the attribute holds nothing. A name that is in this list but not in found_
    // is how putBack knows to remove the attribute.
    names_.push_back(name);
    const Dynamic value = Script::getGameAttribute(name);
    // Cloned, so that later changes inside a list or map do not reach the values kept.
    if (hasValue(value)) found_->set(name, zorbyne::utils::Utils::clone(value));
  }
}

void FoundAttributes::putBack(const std::vector<std::string>& others) const {
  // Nothing is touched unless keep has run before.
  if (!found_) return;
  if (const MapRef attributes = gameEngine().gameAttributes)
    for (const std::vector<std::string>* names : {&names_, &others})
      for (const std::string& name : *names)
        if (!found_->exists(name)) attributes->remove(name);
  for (const auto& [name, value] : found_->entries())
    Script::setGameAttribute(name, zorbyne::utils::Utils::clone(value));
}

platform::KeyboardEvent keyEvent(std::int32_t keyCode, bool down) {
  platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP);
  e.keyCode = keyCode;
  return e;
}

bool sceneLeft() {
  const auto& leaving = gameEngine().leave;
  // Without a leaving transition the answer is false.
  return leaving && leaving->isComplete();
}

// Sets the options window's choice back to the one it opens on, and moves its cursor there. Does
// nothing unless the window is activated and is not handling an option.
void putChoiceBack(Actor& holder) {
  constexpr const char* OPTIONS = "Display Options Actor";
  if (!asBoolean(attributeOf(holder, OPTIONS, "_Activated")) ||
      asBoolean(attributeOf(holder, OPTIONS, "_HandleOption")))
    return;
  // The set's settings, as the window split them at its set-up, begin with the option
  // it opens on.
  const std::string key = textOf(attributeOf(holder, OPTIONS, "_ActiveOptionKey"));
  const MapRef splitValues = mapOf(attributeOf(holder, OPTIONS, "_BehaviorSplitValues"));
  holder.setValue(OPTIONS, "_CurrentOption", Dynamic(pieceNumber(listOf(entryOf(splitValues, "Settings" + key)), 0)));
  // Sent before the two position attributes are read below, so that they are read as the event
  // leaves them.
  sayEvent(holder, OPTIONS, "CursorPosition");
  // Moved with no time, which also ends a glide the driver's move began.
  if (Actor* c = runtime::castObject<Actor>(attributeOf(holder, OPTIONS, "_Cursor")); isLive(c))
    c->moveTo(asNumber(attributeOf(holder, OPTIONS, "_UsedXPosition")),
              asNumber(attributeOf(holder, OPTIONS, "_UsedYPosition")), 0, zorbyne::utils::motion::Easing::linear);
}

// ---- trace ----

void packTrace(const std::string& text, const Script& from, const char* method) {
  // Names the calling script's class as the source, so the trace does not point at this helper.
  runtime::CallSite site(from.getClass().name(), 0, from.getClass().name(), method);
  runtime::trace(text, site);
}

void packDebugTrace(const std::string& text, const Script& from, const char* method) {
  // The caller has already built the text by the time the level is tested, so this saves the
  // output but not the cost of the message.
  if (runtime::logLevel() >= runtime::LogLevel::Debug) packTrace(text, from, method);
}

void packWarning(const std::string& text, const Script& from, const char* method) {
  runtime::CallSite site(from.getClass().name(), 0, from.getClass().name(), method);
  Log::warn(text, site);
}

// ---- characters ----

namespace {

// UTF-8 gives every byte after a character's first the top bits 10, so a byte that fails this test
// starts a character.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The other case of a letter of the Latin, Greek and Cyrillic alphabets (basic
// Latin, Latin-1, Latin Extended-A, the Greek and Cyrillic capitals and small
// letters); any other character is its own.
char32_t recasedLetter(char32_t c, bool upper) {
  // Takes a range of small letters and the distance down to their capitals: U+00E9 less 32 gives
  // U+00C9, and adding 32 leads back. Null means the letter is not in the range for the case
  // wanted.
  const auto shift = [&](char32_t lowFirst, char32_t lowLast, char32_t by) -> std::optional<char32_t> {
    if (upper && c >= lowFirst && c <= lowLast) return c - by;
    if (!upper && c >= lowFirst - by && c <= lowLast - by) return c + by;
    return std::nullopt;
  };
  // These codes lie inside the ranges below, which would otherwise turn the signs U+00D7 and
  // U+00F7 into each other.
  if (c == 0xD7 || c == 0xF7 || c == 0x3A2 || c == 0x3C2) return c;  // signs, and no capital final sigma
  for (const auto& [first, last, by] : {std::tuple<char32_t, char32_t, char32_t>{'a', 'z', 32},
                                        {0xE0, 0xFE, 32},
                                        {0x3B1, 0x3C9, 32},
                                        {0x430, 0x44F, 32},
                                        {0x450, 0x45F, 80}})
    if (auto r = shift(first, last, by)) return *r;
  // Latin Extended-A: capitals on even codes, small letters on the odd ones after them
  // (from U+0139 to U+0148 and U+0179 to U+017E the other way round).
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // The five codes left out have no partner in the code next to them.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // U+0100 is even and a capital, U+0101 its small letter. U+0141 is odd but lies in a
    // turned-round range, so it is a capital and its small letter is U+0142.
    const bool isCapital = ((c % 2) == 0) != oddCapitals;
    if (upper && !isCapital) return c - 1;
    if (!upper && isCapital) return c + 1;
  }
  return c;
}

void appendUtf8(std::string& out, char32_t c) { out += zorbyne::graphics::fonts::encodeUtf8(c); }

// Each two-byte character (the alphabets above all are) decoded, recased and written
// again; other bytes are copied as they are.
std::string recased(std::string_view text, bool upper) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a plain char may be negative and would then pass the test for basic Latin.
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      appendUtf8(out, recasedLetter(b, upper));
    } else if ((b >> 5) == 0x6 && i + 1 < text.size() && continuationByte(text[i + 1])) {
      // Five bits of the first byte and six of the second: C3 A9 gives (3 << 6) | 0x29 = U+00E9,
      // which goes back out as C3 89 in upper case.
      const char32_t c = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      appendUtf8(out, recasedLetter(c, upper));
      ++i;
    } else {
      // Longer characters pass through here byte by byte, as does a first byte whose second is
      // missing.
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t n = 0;
  // Counts the bytes that start a character, so an accented letter of two bytes counts once.
  for (char c : text) n += continuationByte(c) ? 0 : 1;
  return n;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  // Cuts where character number count begins, counted from 0, so no character is split: two
  // characters of "héllo" are the three bytes of "hé". A count of 0 gives an empty text, and a
  // count beyond the end gives the whole text.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!continuationByte(text[i]) && seen++ == count) return std::string(text.substr(0, i));
  return std::string(text);
}

std::string upperCase(std::string_view text) { return recased(text, true); }
std::string lowerCase(std::string_view text) { return recased(text, false); }

Script::ActorType actorTypeNamed(const std::string& name) {
  // The first type whose name matches exactly; null entries in the list are passed over.
  for (const auto& type : Script::getAllActorTypes())
    if (type && type->name == name) return type;
  return nullptr;
}

Actor* firstLiveActorNamed(const std::string& typeName) {
  const Script::ActorType type = actorTypeNamed(typeName);
  // An unknown type name and a type without live actors both give null, so callers have one case
  // to test.
  if (!type) return nullptr;
  for (Actor* a : Script::getActorsOfType(type))
    if (isLive(a)) return a;
  return nullptr;
}

}  // namespace scripts::pack
