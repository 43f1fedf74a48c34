// The pack toolkit: what every behaviour of the general behaviour pack shares. The
// pack's behaviours know no game script and no other pack class: content attaches
// them, and they reach one another only by display name, field name and message name.
//
// A pack behaviour, in pack/<area>/<Behaviour>.h and .cpp (pack/player/ holds three
// worked examples) and registered in its area's <Area>Behaviors.cpp:
//
//   class Design_700_700_Example : public PackActorBehavior {    // PackSceneBehavior on the scene
//     PACK_ACTOR_BEHAVIOR(Design_700_700_Example)
//     // Every attribute once, in the order of the behaviour's name map, with the
//     // display name and the default; the data writes them by display name, other
//     // behaviours read and write them by field name (getValue / setValue).
//     SKV_SCRIPT_ATTRIBUTE(Text, _Keys, "Keys", "up|down");      // a text that may be null
//     SKV_SCRIPT_ATTRIBUTE(double, _Time, "Time", 0);
//     SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _Settings, "Settings", defaultSettings());
//     SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
//     // The five attributes of the text database and its event, for a behaviour that reads one:
//     SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
//     SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
//     SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", pack::newMap());
//     SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
//     SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
//     void _customEvent_TextFromFile() { pack::textFromFile(*this); }   // TextDatabase.h
//     SKV_METHOD(_customEvent_TextFromFile);
//
//     void init() override {
//       _BehaviorSplitValues = pack::newMap();
//       addListener(self().whenUpdated, handler("_event_Updated"));
//     }
//     void _event_Updated(double) {
//       if (!behaviorEnabled()) return;
//       _Time += pack::STEP_SECONDS;                          // pack clocks: 0.01 a step
//       runtime::ArrayRef parts = pack::splitCached(_BehaviorSplitValues, pack::textOf(_Keys), ",");
//       const double x = pack::pieceNumber(parts, 1);          // a missing piece reads as 0
//       pack::shoutEvent(self(), pack::pieceText(parts, 0));  // "_customEvent_" + name
//     }
//     SKV_METHOD(_event_Updated);
//   };
//
// A list or map default comes from a static function of the class (a macro argument
// cannot hold a braced list). Text attributes are `Text`, which can be null: a
// default "none" is nullptr, "empty" is "". `textOf(Text)` gives "null" for null,
// and `isEmptyText` is the pack's "empty (a null text counts as not empty)".
//
// Values and texts follow the script block API: `asNumber`, `asBoolean`, `hasValue`,
// the text of a value is runtime::toText ("%.15g" numbers, "null" for null). Lists
// and maps of the data are runtime::ArrayRef and runtime::MapRef (text-keyed, in
// insertion order); a null list walks as an empty one. Settings texts are split with
// `split` (empty pieces kept, as the data's separators expect) and read piece by
// piece with `piece`/`pieceText`/`pieceNumber`, so a short text reads as null, "null"
// or 0 beyond its end instead of failing.
//
// Indexes that come from data and name a place in a list (`List:3`, a slot number)
// go through `dataIndex`/`setListElement`: not-a-number, negative and huge indexes
// are refused with a logged warning, since a list grows to the index it is given.
// Settings that write a named value ("Value,Score,[Local],List:2,10") go through
// `namedValue`/`writeNamedValue`.
//
// Messages: `shoutEvent`, `sayEvent`, `shoutBlock`, `sayBlock` and the scene forms
// send "_customEvent_<name>" or "_customBlock_<Name>" through the engine's messages,
// which skip disabled behaviours and warn about missing ones; a behaviour's own
// events are plain method calls. `attributeOf` reads another behaviour's attribute
// by display or field name and gives null, without a warning, for an actor that
// lacks the behaviour (the pack skips such actors). `packTrace` writes the pack's
// informational messages to the program-wide trace output, as plain trace records
// with the behaviour's class and method as their place; `packWarning` writes its
// reports of data it cannot follow there, as warnings.
//
// Beside the toolkit: TextDatabase.h (the text database and its "FromFile:" texts),
// WindowPieces.h (nine-piece windows), InformationCheck.h (the menus' conditions), and
// Repainting.h for a menu that clears its picture and paints it again every frame:
// painted through a pack::Repainting, the picture is painted only when what it is
// painted from changed, and the menu's steps stay as they are.
//
// Where a setting can make a number not-a-number, write each test the way round
// that lets not-a-number fail it (`if (!(bottom >= feet)) return;`), as the pack's
// rules expect comparisons with such a number to fail.
//
// Content: the pack's behaviours are declared in content/behaviors/pack.json with
// behaviour id 9000 + the number in the class name (the actor scripts take the
// actor types' ids), every attribute in class order (PackDemoTest holds the list to
// the class); list and map values in the vrkc forms. Tests build scenes with the
// game kit (gamekit::Value::typed / list / map for groups, actor types, fonts, lists
// and maps) and tests/scripts/pack/PackCourse.h, with the label `pack`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bitmap/BlendMode.h"
#include "platform/display/InputEvents.h"
#include "runtime/Dynamic.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Support.h"

namespace zorbyne {
class Engine;
}
namespace zorbyne::graphics {
class BitmapWrapper;
class G;
}  // namespace zorbyne::graphics
namespace zorbyne::models {
class Font;
class Sound;
}  // namespace zorbyne::models
namespace platform::bitmap {
class BitmapData;
}
namespace platform {
struct KeyboardEvent;
}

namespace scripts {

// The base of the pack's actor behaviours: the name map also maps "Actor" to the
// script's `actor` field, as the pack's behaviours declare.
class PackActorBehavior : public ActorBase {
 public:
  explicit PackActorBehavior(zorbyne::behavior::ScriptActor* a);

  // Why a value read back from saved data (Save Status, Save Actors) cannot go into
  // the attribute `field`, or nothing when it can. Asked after the value's kind has
  // been checked (pack::restoreAttribute): a behaviour whose attributes hold only
  // some values of their kind (counts, scales, colours, index lists) says which.
  virtual std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const;
};

// The base of the pack's scene behaviours.
class PackSceneBehavior : public SceneBase {};

// What the pack's attributes and drawing listeners hold: a font, an actor type, a
// sound, the graphics a drawing listener draws with.
using FontRef = std::shared_ptr<zorbyne::models::Font>;
using ActorTypeRef = std::shared_ptr<ActorType>;
using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
using GRef = Ref<zorbyne::graphics::G>;

}  // namespace scripts

// Opens a pack behaviour class `scripts.<Self>` on an actor or on the scene.
#define PACK_ACTOR_BEHAVIOR(Self_)                                                                   \
  SKV_CLASS(Self_, ::zorbyne::behavior::ActorScript, "scripts." #Self_)                              \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptActor*, ::zorbyne::behavior::ScriptHost*) \
  Self_(std::int32_t, ::zorbyne::behavior::ScriptActor* a, ::zorbyne::behavior::ScriptHost*)         \
      : ::scripts::PackActorBehavior(a) {}
#define PACK_SCENE_BEHAVIOR(Self_)                                      \
  SKV_CLASS(Self_, ::zorbyne::behavior::SceneScript, "scripts." #Self_) \
  SKV_CONSTRUCTOR(std::int32_t, ::zorbyne::behavior::ScriptHost*)       \
  Self_(std::int32_t, ::zorbyne::behavior::ScriptHost*) {}

namespace scripts::pack {

using runtime::ArrayRef;
using runtime::Dynamic;
using runtime::MapRef;

// The depth behaviour that the player control and the scene changes read by name.
inline constexpr const char* Z_POSITION = "Z Position";
// Pack clocks count a fixed 0.01 s for every 10 ms update step.
inline constexpr double STEP_SECONDS = 0.01;
// The degree/radian factors the pack's formulas are written with.
inline constexpr double DEGREES_PER_RADIAN = 57.29577951308402;
inline constexpr double RADIANS_PER_DEGREE = 0.01745329251994278;

// ---- values and texts ----

double asNumber(const Dynamic& v);
bool asBoolean(const Dynamic& v);
bool hasValue(const Dynamic& v);
// The text form of a value: "null" for null, numbers as "%.15g" ("1", not "1.0").
std::string textOf(const Dynamic& v);
std::string textOf(const Text& t);
// A text attribute that counts as empty: the empty text only, never null.
bool isEmptyText(const Text& t);

bool contains(std::string_view text, std::string_view part);
// The text without blanks and control characters 9 to 13 at either end.
std::string_view trimmedBlanks(std::string_view text);
// Every occurrence of `part` replaced, left to right.
std::string replaceAll(std::string_view text, std::string_view part, std::string_view with);
inline std::string removeAll(std::string_view text, std::string_view part) { return replaceAll(text, part, ""); }

// Texts are UTF-8; these count and cut them in characters (code points), as players
// count them. Case: the letters of the Latin (to Latin Extended-A), Greek and
// Cyrillic alphabets; other characters are left alone.
std::size_t characterCount(std::string_view text);
// The first `count` characters.
std::string firstCharacters(std::string_view text, std::size_t count);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// ---- letters that show (PackToolkitLetters.cpp) ----

// A character that shows nothing of its own: a space of any width (the no-break ones
// and the ideographic one too), a tab or another control character, a line or
// paragraph separator, or an invisible format character (zero-width spaces and joiners,
// the soft hyphen, the byte order mark, the variation selectors, the blank fillers).
bool isBlank(char32_t c);
// A mark that an accent sets on the letter before it, which shows as part of that letter.
bool isCombiningMark(char32_t c);
// The text without blanks (isBlank) at either end.
std::string_view trimmedOfBlanks(std::string_view text);
// How many letters of the text show: its characters less the blanks and the marks set
// on the letter before them ("e" with a combining acute is one).
std::size_t shownLetterCount(std::string_view text);
// A character of the scripts written without spaces between words: the ideographs and
// their radicals, kana, Hangul, bopomofo, and the CJK symbols, punctuation and
// full-width forms that go with them.
bool isWrittenWithoutSpaces(char32_t c);
// The text in lines no wider than `room` in the font: a line of its own after each
// "\n", and a longer one broken between words, at a space (which goes) or where a
// script written without spaces may break, before or after each of its characters but
// before a closing mark or after an opening one; a break after a space or a mark that
// ends a clause is taken over one between two such characters. A word wider than the
// room has a line of its own. No line for the empty text.
std::vector<std::string> linesWithin(const std::string& text, const FontRef& font, double room);

// ---- lists and maps ----

ArrayRef newList();
MapRef newMap();
// The list a value holds, or null.
ArrayRef listOf(const Dynamic& v);
MapRef mapOf(const Dynamic& v);
// A new list with the same elements (the elements are not copied); empty for null.
ArrayRef copyList(const ArrayRef& list);
// A new map with the same entries in their order (the values are not copied); empty
// for null.
MapRef copyMap(const MapRef& map);
std::size_t sizeOf(const ArrayRef& list);
// The element at i; null beyond the end or for a null list.
Dynamic elementAt(const ArrayRef& list, std::size_t i);
// A working list or map that a by-name write may have set to null is made again
// (empty) before it is used.
inline void keep(ArrayRef& list) {
  if (!list) list = newList();
}
inline void keep(MapRef& map) {
  if (!map) map = newMap();
}
// The same value: the same kind, and the same number bit for bit, the same text, or
// the same list or map object; objects and functions are never taken as the same.
bool sameValue(const Dynamic& a, const Dynamic& b);
// Whether `copy` is a map that nothing else holds, with the entries of `source` (none
// for a null source) in their order, each the same value (the same number bit for bit,
// text, or list or map object): then taking a new shallow copy of `source` into its
// place would change nothing anyone can see, so a copy refreshed every frame is taken
// only when this is false.
bool unsharedCopyOf(const MapRef& copy, const MapRef& source);
// Whether the list holds a value equal to v (compared as dynamic values).
bool listContains(const ArrayRef& list, const Dynamic& v);
// The value under the key; null for a missing key or a null map.
Dynamic entryOf(const MapRef& map, std::string_view key);
bool hasKey(const MapRef& map, std::string_view key);

// ---- settings texts ----

// Cuts the text at every occurrence of the separator; empty pieces are kept, and an
// empty text gives one empty piece. Each piece is a text.
ArrayRef split(std::string_view text, std::string_view separator);
// The number of words of a text: the pieces of a split at single spaces, empty ones
// included.
inline std::size_t wordCount(std::string_view text) { return split(text, " ")->size(); }
// Piece i of a split text: null beyond its end (read as "null" text, 0 number,
// false Bool).
inline Dynamic piece(const ArrayRef& pieces, std::size_t i) { return elementAt(pieces, i); }
inline std::string pieceText(const ArrayRef& pieces, std::size_t i) { return textOf(piece(pieces, i)); }
inline double pieceNumber(const ArrayRef& pieces, std::size_t i) { return asNumber(piece(pieces, i)); }
inline bool pieceBool(const ArrayRef& pieces, std::size_t i) { return asBoolean(piece(pieces, i)); }
// The number of piece i cut to a whole number, as `whole` cuts it.
std::int32_t pieceWhole(const ArrayRef& pieces, std::size_t i);
// The split cache (`_BehaviorSplitValues`): the pieces stored under `key`, split from
// `text` and stored on first use. A null cache is made first.
ArrayRef splitCached(MapRef& cache, std::string_view key, std::string_view text, std::string_view separator);
inline ArrayRef splitCached(MapRef& cache, std::string_view text, std::string_view separator) {
  return splitCached(cache, text, text, separator);
}
// The numbers of the first N pieces of a split text, each read again only when its
// piece is no longer the same value: a setting read on every step is parsed once.
template <std::size_t N>
class PieceNumbers {
 public:
  const std::array<double, N>& of(const ArrayRef& pieces) {
    static const Dynamic NONE;
    for (std::size_t i = 0; i < N; ++i) {
      const Dynamic& p = pieces && i < pieces->size() ? (*pieces)[i] : NONE;
      if (read_ && sameValue(p, pieces_[i])) continue;
      numbers_[i] = asNumber(p);
      pieces_[i] = p;
    }
    read_ = true;
    return numbers_;
  }

 private:
  std::array<Dynamic, N> pieces_;
  std::array<double, N> numbers_{};
  bool read_ = false;
};

// ---- indexes from data ----

// The most elements a list may be grown to by an index taken from data.
inline constexpr std::size_t MAX_DATA_INDEX = 9999;
// A list index given by data, cut to a whole number: not-a-number, negative or above
// MAX_DATA_INDEX is refused with a warning naming `what`.
std::optional<std::size_t> dataIndex(double index, std::string_view what);
// list[index] = value, the list growing with nulls when the index lies past its end;
// false (and the warning) when the index is refused or there is no list.
bool setListElement(const ArrayRef& list, double index, const Dynamic& value, std::string_view what);

// The element at a number given by data, cut to a whole number; null for
// not-a-number, a negative number or one past the end (no warning).
Dynamic elementAtNumber(const ArrayRef& list, double index);

// ---- saved data ----
//
// Game attributes that a pack behaviour reads back may come from a saved game that
// a player can edit. What a behaviour restores from them is checked: a value of the
// wrong kind or out of range is logged (savedDataWarning) and skipped.

// Where a saved position or speed may lie, far beyond any scene.
inline constexpr double FARTHEST_SAVED = 1e7;
// "Saved data: <what> held <value>; <action>" as a warning.
void savedDataWarning(std::string_view what, const Dynamic& value, std::string_view action);
// The number a value holds, a number or the text of one read as asNumber reads it,
// when it is finite.
std::optional<double> finiteNumber(const Dynamic& v);
// The number the whole text is (blanks around it allowed), when it is finite.
std::optional<double> numberInText(std::string_view text);
// A whole number within [low, high] that a saved value holds (a number or its text).
std::optional<std::int32_t> wholeNumberIn(const Dynamic& v, double low, double high);
// `whole` (a number cut toward zero as the runtime cuts it) is support/Support.h's.
// The pack's rounding of a number, floor(v + 0.5): halves go up; not-a-number and the
// infinities stay as they are.
double roundedNumber(double v);
// The same as a 32-bit whole number; a
// result that is not-a-number or out of range gives -2147483648, as the runtime's
// conversion of such a number does.
std::int32_t rounded(double v);
// The map held in the game attribute: made when the attribute is null; when the
// attribute holds anything else it is logged and replaced by a new empty map.
MapRef storedMap(const std::string& attributeName);
// The map held in the game attribute without changing it; null when it holds none
// (anything but null or a map is logged).
MapRef storedMapIfAny(const std::string& attributeName);
// Writes a saved value into the attribute of the actor's behaviour, when the
// behaviour declares that attribute, the value is of the attribute's kind (a number
// for a number, a Bool for a Bool, a text or null for a text, a list or a map where
// the attribute holds one; never an object) and a pack behaviour does not refuse it
// (PackActorBehavior::refuseRestored). Otherwise logs and skips.
bool restoreAttribute(Actor& actor, const std::string& behaviorName, const std::string& attribute, const Dynamic& value,
                      std::string_view what);

// ---- named values of the pack's settings ----

// One value that a setting names in a scope: "[Local]" the actor's own value store,
// "[Global]" the game attributes, any other scope the attribute (by field name) of
// the actor's behaviour of that display name.
struct NamedValue {
  std::function<Dynamic()> get;
  std::function<void(const Dynamic&)> set;
  // Whether a missing list or map is made and stored before an element is written;
  // a behaviour's attribute is not made.
  bool makesMissing = false;
  std::string what;  // names the value in warnings
};
NamedValue namedValue(Actor& actor, const std::string& scope, const std::string& name);
// Writes by the form of the setting: "-" the value itself; a form holding "List:"
// one element of the list (the index after it, see setListElement); one holding
// "Map:" one entry of the map (the key after it). The three are tested in turn.
void writeNamedValue(const NamedValue& target, const std::string& form, const Dynamic& value);

// ---- messages and attributes by name ----

inline std::string customEvent(std::string_view name) { return "_customEvent_" + std::string(name); }
inline std::string customBlock(std::string_view name) { return "_customBlock_" + std::string(name); }
// To every enabled behaviour of the actor / the scene, or to the one of that name.
Dynamic shoutEvent(Actor& actor, std::string_view name, const ArrayRef& args = nullptr);
Dynamic sayEvent(Actor& actor, const std::string& behaviorName, std::string_view name, const ArrayRef& args = nullptr);
Dynamic shoutBlock(Actor& actor, std::string_view name, const ArrayRef& args = nullptr);
Dynamic sayBlock(Actor& actor, const std::string& behaviorName, std::string_view name, const ArrayRef& args = nullptr);
Dynamic shoutSceneEvent(std::string_view name, const ArrayRef& args = nullptr);
Dynamic saySceneEvent(const std::string& behaviorName, std::string_view name, const ArrayRef& args = nullptr);
Dynamic saySceneBlock(const std::string& behaviorName, std::string_view name, const ArrayRef& args = nullptr);
// The attribute (display or field name) of the actor's behaviour of that name; null,
// without a warning, when the actor has no such behaviour.
Dynamic attributeOf(Actor& actor, const std::string& behaviorName, const std::string& attribute);
// Disables or enables each behaviour of the list (by the text of each entry) that the
// actor has; the others are skipped.
void disableEach(Actor& actor, const ArrayRef& behaviorNames);
void enableEach(Actor& actor, const ArrayRef& behaviorNames);

// ---- colours, sounds and keys named by the pack's settings ----

// (int(red) << 16) | (int(green) << 8) | int(blue), each part cut to a whole number
// first: 0xRRGGBB for parts from 0 to 255 (others spill over, as the shifts make them).
std::int32_t colourOf(double red, double green, double blue);
// The colour of three pieces of a split text, from piece `first` on.
inline std::int32_t colourOf(const ArrayRef& pieces, std::size_t first) {
  return colourOf(pieceNumber(pieces, first), pieceNumber(pieces, first + 1), pieceNumber(pieces, first + 2));
}

// The pack's "Sound Channel" rule: the text "-" plays the sound on the first free
// channel, any other value on the channel of its number (asNumber, cut to a whole
// number). A value that names no channel (0 to 31) is logged and nothing plays; a
// null sound plays nothing.
void playSoundOn(const Script::SoundRef& sound, const Dynamic& channel);

// The pack's report of a key a behaviour does not know, to the trace output with the
// behaviour's class and the method as its place:
//   Invalid <kind> Key: "<key>" for actor <the actor's text form>
void invalidKey(std::string_view kind, std::string_view key, const Actor& actor, const Script& from,
                const char* method);

// ---- indexed definitions switched by presets ----
//
// New Particles, Actor Aura and After Image keep definitions by index, an "on" list of
// index texts ("0", "1" ...) and presets that name indices separated by single spaces:
//
//   _ParticlesOn = indexList(textOf(_ActiveParticles));                 // init
//   ArrayRef indices = presetIndices(_ParticlePresets, name);           // a preset block
//   if (!indices) return invalidKey("Particle Preset", name, self(), *this, "_customBlock_SetParticlePreset");
//   for (std::size_t i = 0; i < sizeOf(indices); ++i)
//     if (switchIndex(_ParticlesOn, piece(indices, i), on) && !on) resetDefinition(...);

// The texts of a text of indices separated by single spaces; an empty list for the
// empty text.
ArrayRef indexList(std::string_view indices);
// The indices the preset names, split at single spaces; null when the map has no
// entry of that name.
ArrayRef presetIndices(const MapRef& presets, std::string_view name);
// Switching on appends the index text unless an equal text is on already; switching
// off removes the first equal entry. Whether the list changed.
bool switchIndex(const ArrayRef& on, const Dynamic& index, bool activate);
// An index text as the maps of the definitions key it: read as a number and written
// back "%.15g" ("1" stays "1", "1.0" becomes "1").
std::string indexText(const Dynamic& index);
// Why a saved "on" list cannot be restored (Save Status): not a list, or an entry
// that is not the text of a definition number below `count`; nothing when it can.
std::optional<std::string> badIndexList(const Dynamic& value, std::size_t count);

// ---- image instances ----

using Instance = std::shared_ptr<zorbyne::graphics::BitmapWrapper>;

// The display blend mode of one of the thirteen names the pack's data writes, with
// exact case: "Add", "Alpha", "Darken", "Difference", "Erase", "Hardlight", "Invert",
// "Lighten", "Multiply", "Normal", "Overlay", "Screen", "Subtract"; none otherwise.
std::optional<platform::display::BlendMode> blendModeNamed(std::string_view name);
// The four that the effects of one actor take: "Normal", "Add", "Multiply", "Screen".
std::optional<platform::display::BlendMode> actorBlendModeNamed(std::string_view name);
// Sets the instance's blend mode when it has one; a null instance is left alone.
void setBlendMode(const Instance& instance, std::optional<platform::display::BlendMode> mode);
// The instance's opacity, kept within 0..1 as the display object keeps it, so that
// it reads back as the opacity shown.
void setAlpha(const Instance& instance, double alpha);
double alphaOf(const Instance& instance);
// A new instance showing the picture (null for none).
Instance newInstance(const std::shared_ptr<platform::bitmap::BitmapData>& picture);
// Pictures and instances as the lists, maps and actor values of the data hold them;
// reading anything else gives null.
Dynamic pictureValue(const std::shared_ptr<platform::bitmap::BitmapData>& picture);
std::shared_ptr<platform::bitmap::BitmapData> pictureOf(const Dynamic& value);
Dynamic instanceValue(const Instance& instance);
Instance instanceOf(const Dynamic& value);
// The picture an actor effect copies (Color Swap's output by default): the actor
// value named by `input` when the name is not empty and the actor holds a picture
// there, else the actor's current frame.
std::shared_ptr<platform::bitmap::BitmapData> effectSource(Actor& actor, const Text& input);
// The effects' "Fill" mode: the picture filled with the colour at full opacity, then
// given the alpha of the actor's current frame: a silhouette of that frame.
void fillSilhouette(const std::shared_ptr<platform::bitmap::BitmapData>& picture, std::int32_t colour, Actor& actor);

// ---- sizes on screen ----

// A length on screen in pixels (an instance's, a font's) in scene units.
double sceneUnits(double screenPixels);
// A text's width and a font's line height in scene units (the font measures in
// screen pixels); a missing font measures 0, so a text without one takes no room.
double textWidthOf(const std::shared_ptr<zorbyne::models::Font>& font, const std::string& text);
double lineHeightOf(const std::shared_ptr<zorbyne::models::Font>& font);

// ---- data files under assets/data/ ----
//
// Names of data files come from data, attributes and saved games: every name stays
// inside assets/data/. An empty name, an absolute one, one holding a NUL byte or a
// ".." step, or one that a link leads out of the folder is refused.

inline constexpr std::string_view DATA_FOLDER = "assets/data/";
// The asset id of a file of the folder, or nothing (with the reason).
std::optional<std::string> dataFileId(std::string_view fileName, std::string* why = nullptr);
// Logs `<subject> "<name>" refused: <why>` as an error, once a run for each text (a
// behaviour may ask for the name every frame), the name's control bytes escaped.
void logRefusedName(std::string_view subject, std::string_view fileName, const std::string& why);
// The picture of an image file of the folder; null for a refused name (logged as an
// error naming `what`) and for a missing or unreadable file (the asset store's
// error).
std::shared_ptr<platform::bitmap::BitmapData> dataImage(std::string_view fileName, std::string_view what);
// The same picture for callers that only draw it (menus painted every frame): decoded
// once per game and shared, so nothing may draw into it.
std::shared_ptr<platform::bitmap::BitmapData> sharedDataImage(std::string_view fileName, std::string_view what);

// ---- engine services the pack calls directly ----

// The running engine; raises NullObjectReference between games.
zorbyne::Engine& gameEngine();

// Whether the game has a scene of that id.
bool sceneExists(std::int32_t sceneID);
// The pack's scene switch for an id taken from data, attributes or saved games: with
// no scene of that id the engine would stop its frame loop, so such an id is logged
// as an error naming `what` and the scene stays. Whether the switch was asked for.
bool switchScene(std::int32_t sceneID, const Script::TransitionPtr& leave, const Script::TransitionPtr& enter,
                 std::string_view what);

// The actor type of that name, looked up quietly (the engine's lookup logs an error
// for a name it lacks): a name from data or a saved game that names none is the
// caller's to report or skip.
Script::ActorType actorTypeNamed(const std::string& name);
// The first live actor of the type of that name, or null (no such type or none alive).
Actor* firstLiveActorNamed(const std::string& typeName);

// Recycles every live actor the map holds and empties it; a null map stays null.
void recycleEach(MapRef& actors);

// Whether two groups are one: the same object or the same id (no group matches only
// no group).
bool sameGroup(const Group* a, const Group* b);

// ---- the controls menu's settings ----

// The controls menu's behaviour, which other behaviours ask to set up or load bindings.
inline constexpr const char* SET_CONTROLS = "Set Controls";

// Whether a game attribute of that name is one of the stores in which "Set Controls"
// keeps each player's bindings (a player prefix, then one of the stores' names).
bool isBindingStore(const std::string& name);

// ---- demo drivers ----

// The demos play the player's part by themselves, pressing the player's controls as
// simulated presses, which press no key. The first key or pad button a user presses
// hands the demo over, in that scene and in the demos after it (a game attribute that
// is not saved): "Pack Demo Hand Over" lets go of every control a driver holds
// (DemoControls::releaseEveryDriver) and tells the scene's behaviours "DemoHandedOver",
// on which each driver undoes what of its own the user would otherwise inherit.
bool demoHandedOver();
void handDemoOver();
// The scene event every driver answers at the hand-over.
inline constexpr const char* DEMO_HANDED_OVER = "DemoHandedOver";
// A game attribute of the demos' own, which lives only while the game runs: set, and
// left out of every save.
void setUnsavedAttribute(const std::string& name, const Dynamic& value);

// A driver that feeds keys, pad buttons or typed text through the engine's input, as a
// user's arrive, does so inside this scope, so that the hand-over does not take them
// for the user's.
class DriverInput {
 public:
  DriverInput();
  ~DriverInput();
  DriverInput(const DriverInput&) = delete;
  DriverInput& operator=(const DriverInput&) = delete;
  static bool active();
};

// The controls a demo driver holds down, each pressed once and let go once, and the
// ones it taps, pressed for one step and let go at the next `nextStep`. Letting go
// leaves a control down that a key or button of the user's still holds, so a driver's
// press never takes away the user's. A driver's presses do not outlast it: what it
// held when its scene ended is let go at the next step of a driver of the scene after
// (the town's walk into the shop ends with Right down), or at the hand-over.
class DemoControls {
 public:
  DemoControls();
  ~DemoControls();
  DemoControls(const DemoControls&) = delete;
  DemoControls& operator=(const DemoControls&) = delete;

  void hold(const std::string& control, bool down);
  bool held(const std::string& control) const;
  void tap(const std::string& control);
  void nextStep();
  void releaseAll();
  // The hand-over's part: every control that any driver holds or tapped, in this scene
  // or in one that has ended, let go.
  static void releaseEveryDriver();

 private:
  std::vector<std::string> held_, tapped_;
};

// A key's press or release, as the window system hands it to the engine's input: for
// a driver's own keys and the user's kept ones given back.
platform::KeyboardEvent keyEvent(std::int32_t keyCode, bool down);

// Whether the scene has had its last step: a switch's leave transition is over, and the
// next frame enters the next scene.
bool sceneLeft();

// Game attributes as a driver found them before its first step, put back at the
// hand-over so that nothing the driver set in them is left for the user: each that held
// a value (hasValue) as it was, a copy, so that the driver's changes in place do not
// reach it; each that held none taken away.
class FoundAttributes {
 public:
  // The attributes of those names (an empty name is skipped) as they stand now.
  void keep(const std::vector<std::string>& names);
  bool kept() const { return found_ != nullptr; }
  // Every attribute kept put back, and `others` that held no value then taken away as
  // well; nothing before `keep`.
  void putBack(const std::vector<std::string>& others = {}) const;

 private:
  MapRef found_;
  std::vector<std::string> names_;
};

// The hand-over's part for a driver that answers the option window of the holder
// ("Display Options Actor"): a set still open and not chosen from has its choice put
// back on the option it opened on, the pointer there at once, so that the user's keys
// choose from where the set opened, as the line says, not from where the driver moved.
void putChoiceBack(Actor& holder);

// ---- messages to the trace output ----

// A plain trace record (not a log record) with the script's class and the method.
void packTrace(const std::string& text, const Script& from, const char* method);
// A behaviour's own running commentary (the steps it went through, the values it
// built), which says nothing wrong: traced as packTrace does, only while the log is at
// its debug level, so that a game's log holds what needs reading.
void packDebugTrace(const std::string& text, const Script& from, const char* method);
// The same text as a log record at warning level: what the data asked for and could
// not be done (a key, a file or a control it names that is not there).
void packWarning(const std::string& text, const Script& from, const char* method);

}  // namespace scripts::pack
