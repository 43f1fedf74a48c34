#include "scripts/flow/SavedProgress.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/store/SharedObject.h"
#include "platform/store/StoreCodec.h"
#include "platform/store/StoreFiles.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/GamepadInputs.h"
#include "scripts/support/Languages.h"
#include "scripts/support/Texts.h"
#include "zorbyne/behavior/Script.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace scripts::flow {

using runtime::Dynamic;

namespace {

// Choice: one of a closed set of texts, never absent; Bindings: the gamepad bindings
// of the controls, each of the game's controls to a text of input ids, never absent.
enum class Kind { Any, Flag, Number, Text, LevelOrder, Choice, Bindings };

using Choices = std::vector<std::string>;

// The eight languages, or none yet (which the start-up makes English).
const Choices& languages() {
  static const Choices all = [] {
    Choices c(LANGUAGES.begin(), LANGUAGES.end());
    c.emplace_back(NO_LANGUAGE_YET);
    return c;
  }();
  return all;
}

// The costumes the hero can wear.
const Choices& costumes() {
  static const Choices all = {"A", "B", "C"};
  return all;
}

struct Rule {
  Kind kind = Kind::Any;
  double low = 0, high = 0;          // numbers
  const Choices* choices = nullptr;  // choices
  bool whole = false;                // a count: a whole number
};

bool endsWith(const std::string& s, const char* suffix) {
  const std::string tail(suffix);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

constexpr double LONG_RUN = 1e7;          // seconds of a speedrun
constexpr double TRACK_END = 2147483647;  // milliseconds into a track
constexpr std::size_t LONGEST_TEXT = 256;
// Entries of the versus level order: every start adds two, so a long-played save
// holds many; only an absurd length is taken for damage.
constexpr std::size_t LONGEST_ORDER = 65536;

// The rules of the names the game reads, looked up once for each name of a save.
std::unordered_map<std::string_view, Rule> namedRules() {
  std::unordered_map<std::string_view, Rule> rules;
  struct Number {
    const char* name;
    double high;
    bool whole = false;
  };
  static constexpr Number NUMBERS[] = {
      {"Attempts", HIGHEST_COUNT, true},
      {"Deaths_Total", HIGHEST_COUNT, true},
      {"Keys_Acquired", 5, true},
      {"Keys_2_Acquired", 10, true},
      {"Speedrun_Timer", LONG_RUN},
      {"Speedrun_Timer_2", LONG_RUN},
      {"Speedrun_Best", LONG_RUN},
      {"Speedrun_Best_2", LONG_RUN},
      {"Track_Title_Pos", TRACK_END},
      {"Track_Gameplay_1_Pos", TRACK_END},
      {"Track_Gameplay_2_Pos", TRACK_END},
      {"Track_Boss_1_Pos", TRACK_END},
      {"Track_Boss_2_Pos", TRACK_END},
      {"Volume", 100},
      {"Volume_Music", 100},
      {"Color_R", 255},
      {"Color_G", 255},
      {"Color_B", 255},
      {"2P_Score_P1", 5, true},
      {"2P_Score_P2", 5, true},
      {"2P_Level_Limit", 13, true},
  };
  for (const Number& n : NUMBERS) rules[n.name] = {Kind::Number, 0, n.high, nullptr, n.whole};
  rules["Language"] = {Kind::Choice, 0, 0, &languages()};
  rules["Costume_Equipped"] = {Kind::Choice, 0, 0, &costumes()};
  rules[GAME_CONTROLS] = {Kind::Bindings};
  static constexpr const char* TEXTS[] = {"Portal_Highlight", "Recent_World", "Recent_Level"};
  for (const char* t : TEXTS) rules[t] = {Kind::Text};
  rules["2P_Level_Order"] = {Kind::LevelOrder};
  static constexpr const char* FLAGS[] = {
      "Game_Conquered",
      "Game_Part_2_Conquered",
      "Game_Part_3_Conquered",
      "New_Costume_Badge",
      "Speedrunning",
      "Speedrun_Unlocked",
      "Key_Counter_Visible",
      "Key_Counter_2_Visible",
      "Track_Needs_To_Change",
      "First_Time_Playing",
      FULL_SCREEN,
      "Secret_1_Unlocked",
      "Secret_2_Unlocked",
      "Game_Over_Occurred",
      "Just_Refreshing",
      "Controller_Being_Used",
  };
  for (const char* f : FLAGS) rules[f] = {Kind::Flag};
  return rules;
}

Rule ruleFor(const std::string& name) {
  static const std::unordered_map<std::string_view, Rule> named = namedRules();
  if (const auto it = named.find(name); it != named.end()) return it->second;
  if (startsWith(name, "World_") || startsWith(name, "Steam_Ach_")) return {Kind::Flag};
  if (startsWith(name, "Costume_") && name != "Costume_Equipped") return {Kind::Flag};
  if ((startsWith(name, "Key_") || startsWith(name, "Key2_")) && endsWith(name, "_Got")) return {Kind::Flag};
  return {};
}

bool inRange(const Dynamic& v, double low, double high) {
  if (!v.isNumber()) return false;
  const double x = v.getFloat();
  return std::isfinite(x) && x >= low && x <= high;
}

// At most 40 bytes, cut at a whole character, with its control bytes written out.
std::string shortText(const Dynamic& v) {
  const std::string t = runtime::toText(v);
  std::size_t cut = std::min<std::size_t>(t.size(), 40);
  while (cut > 0 && cut < t.size() && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
  return runtime::printableText(t.substr(0, cut)) + (cut < t.size() ? "..." : "");
}

bool isText(const Dynamic& v) { return v.isString() && v.getString().size() <= LONGEST_TEXT; }

// One input id or more, joined by "/": a control left without one is not a binding.
bool isBinding(const Dynamic& v) {
  if (!isText(v)) return false;
  const std::string& text = v.getString();
  for (std::size_t from = 0;;) {
    const std::size_t to = text.find(INPUT_SEPARATOR, from);
    if (!isGamepadInputId(text.substr(from, to - from))) return false;
    if (to == std::string::npos) return true;
    from = to + 1;
  }
}

// The game's own bindings, whose controls are those a save binds; null when the game
// data has none.
runtime::MapRef gameBindings() {
  const Dynamic start = SavedProgress::startingValue(GAME_CONTROLS);
  return start.isMap() ? start.getMap() : nullptr;
}

// Every control of the game bound, and no other.
bool bindsEachControl(const runtime::Map& bindings) {
  const runtime::MapRef controls = gameBindings();
  for (const auto& [control, inputs] : bindings.entries())
    if (!isBinding(inputs) || (controls && !controls->exists(control))) return false;
  if (controls)
    for (const auto& [control, inputs] : controls->entries())
      if (!bindings.exists(control)) return false;
  return true;
}

// The player's bindings that stand, and the game's own for the controls without one.
Dynamic bindingsPutRight(const Dynamic& value, const Dynamic& start) {
  if (!value.isMap() || !value.getMap() || !start.isMap() || !start.getMap()) return start;
  runtime::MapRef fixed = runtime::makeMap();
  for (const auto& [control, inputs] : start.getMap()->entries()) {
    const Dynamic mine = value.getMap()->get(control);
    fixed->set(control, isBinding(mine) ? mine : inputs);
  }
  return Dynamic(fixed);
}

// A value no save holds, set in place of each value to be dropped, so that all go in
// one pass over the game's values.
Dynamic droppedMark() {
  return Dynamic(runtime::makeFunction([](const runtime::Args&) { return Dynamic(); }));
}

bool isMark(const Dynamic& value, const Dynamic& mark) {
  return value.isFunction() && value.getFunction() == mark.getFunction();
}

// What the start tells of the values put right: how many, and the first few.
struct Told {
  std::size_t count = 0;
  std::vector<std::string> first;
  template <class Text>
  void add(const Text& text) {
    if (count++ < platform::store::StoreCodec::kReported) first.push_back(text());
  }
};

}  // namespace

bool SavedProgress::acceptable(const std::string& name, const Dynamic& value) {
  const Rule rule = ruleFor(name);
  // Absent: read as false, 0 or no text; a setting must hold one of its values.
  if (value.isNull()) return rule.kind != Kind::Choice && rule.kind != Kind::Bindings;
  switch (rule.kind) {
    case Kind::Any: return true;
    case Kind::Flag: return value.isBool();
    case Kind::Number:
      return inRange(value, rule.low, rule.high) && (!rule.whole || value.getFloat() == std::floor(value.getFloat()));
    case Kind::Text: return isText(value);
    case Kind::Choice:
      return value.isString() &&
             std::find(rule.choices->begin(), rule.choices->end(), value.getString()) != rule.choices->end();
    case Kind::Bindings: return value.isMap() && value.getMap() && bindsEachControl(*value.getMap());
    case Kind::LevelOrder: {
      if (!value.isArray() || !value.getArray() || value.getArray()->size() > LONGEST_ORDER) return false;
      for (const Dynamic& entry : *value.getArray())
        if (!entry.isNull() && !inRange(entry, 0, 1)) return false;
      return true;
    }
  }
  return true;
}

std::optional<bool> SavedProgress::savedFullScreen() {
  auto store = platform::store::SharedObject::getLocal(SAVE, zorbyne::utils::Utils::localSavePath);
  if (!store->data || !store->data.exists(FULL_SCREEN)) return std::nullopt;
  const Dynamic choice = store->data->get(FULL_SCREEN);
  if (!choice.isBool()) return std::nullopt;
  return choice.getBool();
}

bool SavedProgress::readAhead() {
  return platform::store::SharedObject::openAlready(SAVE, zorbyne::utils::Utils::localSavePath) != nullptr;
}

Dynamic SavedProgress::savedValue(const std::string& name) {
  auto store = platform::store::SharedObject::openAlready(SAVE, zorbyne::utils::Utils::localSavePath);
  if (!store || !store->data || !store->data.exists(name)) return Dynamic();
  const Dynamic value = store->data->get(name);
  return acceptable(name, value) ? value : Dynamic();
}

Dynamic SavedProgress::startingValue(const std::string& name) {
  auto* model = zorbyne::models::GameModel::instance.get();
  if (!model || !model->gameAttributes) return Dynamic();
  Dynamic v = model->gameAttributes->get(name);
  // A list is shared with the data, and the game changes its lists in place.
  if (v.isArray() && v.getArray()) return Dynamic(runtime::makeArray(*v.getArray()));
  return v;
}

std::vector<std::string> SavedProgress::repair() {
  std::vector<std::string> repaired;
  using zorbyne::behavior::Script;
  runtime::MapRef attributes = runtime::notNull(Script::engine).getGameAttributes();
  if (!attributes) return repaired;
  // A save only adds to what the store holds: the bad value is put right there too,
  // or the next save would write it back.
  auto store = platform::store::SharedObject::getLocal(SAVE, zorbyne::utils::Utils::localSavePath);
  if (!leavesRoom(*store, *attributes)) return repaired;
  const bool stored = store->data != nullptr;
  Told told;
  // What the save gave: the game data's own values are as shipped. The values dropped
  // are marked, and go in one pass when all are known: a save may hold hundreds of
  // thousands. The store's names are walked in the same order.
  const std::vector<std::string> names = store->data.keys();
  std::vector<bool> dropped(names.size(), false);
  const Dynamic mark = droppedMark();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const Dynamic value = attributes->get(name);
    if (value.isNull() && !attributes->exists(name)) continue;
    if (acceptable(name, value)) continue;
    Dynamic start = startingValue(name);
    if (ruleFor(name).kind == Kind::Bindings) start = bindingsPutRight(value, start);
    if (!acceptable(name, start)) start = Dynamic();
    told.add([&] {
      return runtime::printableText(name) + " held " + shortText(value) + ", " +
             (start.isNull() ? std::string("dropped") : "reset to " + shortText(start));
    });
    // Put right in the store without decoding what it keeps as text.
    if (start.isNull()) {
      dropped[i] = true;
      attributes->set(name, mark);
    } else {
      attributes->set(name, start);
      if (stored) store->data.set(name, zorbyne::utils::Utils::clone(start));
    }
    repaired.push_back(name);
  }
  attributes->removeWhere([&](const runtime::Map::Entry& e) { return isMark(e.second, mark); });
  std::size_t at = 0;
  if (stored) store->data.removeWhere([&](const std::string&) { return at < dropped.size() && dropped[at++]; });
  if (told.count > 0) tell(*store, told.first, told.count);
  return repaired;
}

bool SavedProgress::leavesRoom(platform::store::SharedObject& store, runtime::Map& attributes) {
  using platform::store::StoreCodec;
  std::size_t written = 0;
  try {
    written = StoreCodec::compactLength(attributes);  // what the next save writes, about
  } catch (const platform::store::StoreError&) {
    return true;  // a value that nests too deep: the save says so
  }
  if (written + StoreCodec::kRoomToGrow <= StoreCodec::kMaxBytes) return true;
  // It could never be saved again once the game's values grew: a new game, the file
  // kept for a person to look at. The names the game data lacks go in one pass.
  const Dynamic mark = droppedMark();
  for (const std::string& name : store.data.keys()) {
    const Dynamic start = startingValue(name);
    attributes.set(name, start.isNull() ? mark : start);
  }
  attributes.removeWhere([&](const runtime::Map::Entry& e) { return isMark(e.second, mark); });
  const auto moved = store.setAside();
  const std::string text = "Saved data " + store.file().string() +
                           " could not be used (with the game's own values it would take " + std::to_string(written) +
                           " bytes, more than the " +
                           std::to_string((StoreCodec::kMaxBytes - StoreCodec::kRoomToGrow) >> 20) +
                           " MiB a save may hold to leave room for them to grow); " +
                           (moved ? "kept as " + moved->told() + ", starting afresh"
                                  : "it could not be set aside and will not be overwritten");
  runtime::tellPlayer(runtime::LogLevel::Error, runtime::printableText(text));
  return false;
}

void SavedProgress::tell(platform::store::SharedObject& store, const std::vector<std::string>& first,
                         std::size_t count) {
  std::string text = "Saved data " + store.file().string() + ": " + std::to_string(count) +
                     " value(s) the game cannot use were put right: ";
  for (std::size_t i = 0; i < first.size(); ++i) text += (i > 0 ? "; " : "") + first[i];
  if (count > first.size()) text += "; and " + std::to_string(count - first.size()) + " more";
  // Kept before the next save writes the values put right over them.
  const auto copy = store.keepDamaged();
  text += copy ? "; the file as it was is kept as " + copy->told() : "";
  runtime::tellPlayer(runtime::LogLevel::Warn, runtime::printableText(text));
}

}  // namespace scripts::flow
