// "Experience": the requirement lists, and the per-frame logic that moves each type's
// pool into its experience, one step at most per frame and one level at most per
// step, announcing level changes, teaching and forgetting skills and shouting the
// type's level-up events.
#include "scripts/pack/progression/Experience.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* USE_SKILL = "Use Skill";
// Record fields, by number.
constexpr std::size_t MAX_LEVEL = 2, LIMIT = 3, GAIN_SOUND = 6, LOSS_SOUND = 7, LEVEL_SOUND = 8, LEVEL_MESSAGE = 11,
                      LEVEL_EVENTS = 12, LOWEST_LEVEL = 13, LEVEL_DOWN_MESSAGE = 14;
// Pool speeds, by element.
constexpr std::size_t GAIN_AMOUNT = 0, GAIN_INTERVAL = 1, LOSS_AMOUNT = 2, LOSS_INTERVAL = 3;

}  // namespace

// ---- requirement lists ----

void Design_697_697_Experience::_customEvent_SetProgression() {
  keepContainers();
  if (!_RequiredEXPMap) return;
  for (const std::string& t : _RequiredEXPMap->keys()) {
    // Each entry reads "kind,step|values". "Fixed,50|0,100" gives the kind Fixed, the step 50 and
    // the two starting values 0 and 100; a kind other than the three tested below leaves the
    // values as written.
    ArrayRef parts = split(textOf(_RequiredEXPMap->get(t)), "|");
    ArrayRef setting = split(pieceText(parts, 0), ",");
    _BehaviorSplitValues->set("RequiredEXPSetting", setting);
    _DummyList = split(pieceText(parts, 1), ",");
    _BehaviorSplitValues->set("RequiredEXPValues", _DummyList);
    _StartingLevel = static_cast<double>(_DummyList->size()) - 1;
    const std::string kind = pieceText(setting, 0);
    const double step = pieceNumber(setting, 1);
    if (kind == "Fixed" || kind == "Arithmetic" || kind == "Geometric") {
      // A list never grows past the most elements a level taken from data may name.
      const double room = static_cast<double>(MAX_DATA_INDEX) - static_cast<double>(_DummyList->size());
      // The list is filled up to one entry per level, the last at index maximum level - 1. With a
      // maximum level of 5 and two values, 5 - 1 - 1 = 3 are added; a list already that long gives
      // zero or less, and the loop doesn't run.
      const double n = std::min(std::trunc(fieldNumber(t, MAX_LEVEL) - 1 - _StartingLevel), room);
      for (double i = 0; i < n; ++i) {
        // The index moves on with each push, so b is the value added last. From 100 with step 50,
        // Fixed goes on 150, 200, 250 and Arithmetic 150, 250, 400, its gaps widening by the step;
        // Geometric with step 2 gives 200, 400, 800.
        const double b = asNumber(elementAtNumber(_DummyList, _StartingLevel + i));
        _DummyList->push_back(kind == "Fixed" ? b + step : kind == "Arithmetic" ? (i + 1) * step + b : b * step);
      }
    }
    _EXPRequirementValues->set(t, _DummyList);
    if (_PrintExperienceList)
      for (std::size_t i = 0; i < _DummyList->size(); ++i)
        packTrace(t + std::to_string(i) + ": " + textOf((*_DummyList)[i]), *this, "_customEvent_SetProgression");
    // "Max" can be resolved only now, since it takes its limit from the list stored above: the
    // requirement at index maximum level - 1.
    if (fieldText(t, LIMIT) == "Max") _EXPLimitMap->set(t, req(t, fieldNumber(t, MAX_LEVEL) - 1));
    else _EXPLimitMap->set(t, fieldText(t, LIMIT));
  }
}

// ---- each frame ----

void Design_697_697_Experience::_customEvent_ExperienceLogic() {
  keepContainers();
  resolveCurrentType();
  for (const std::string& t : _ExperienceTypesMap->keys()) {
    progressValues(t);
    // A pool filled while the experience already stands at its limit stays as it is, because no
    // gain step runs to empty it.
    if (numberIn(_EXPPoolMap, t) > 0 && numberIn(_EXPLimitMap, t) > numberIn(_CurrentEXPMap, t)) gainStep(t);
    // The pool is read again after a gain, but a gain takes no more than the pool holds, so both
    // steps can't run for one type in the same frame.
    if (numberIn(_EXPPoolMap, t) < 0) lossStep(t);
  }
  storeState();
  activeValues();
  if (_DisplayCreated) updateHUD();
}

// The active type is written in one of three ways: "[Attribute],attribute,behavior" reads an
// attribute of this actor, "[Value]" followed by a name reads an actor value, and other text is
// the type itself. If the actor lacks the named behavior, the type found earlier stays.
void Design_697_697_Experience::resolveCurrentType() {
  Actor& a = self();
  const std::string active = textOf(_ActiveExperienceType);
  if (contains(active, "[Attribute]")) {
    ArrayRef parts = splitCached(_BehaviorSplitValues, active, ",");
    if (a.hasBehavior(pieceText(parts, 2)))
      _CurrentExperienceType = textOf(attributeOf(a, pieceText(parts, 2), pieceText(parts, 1)));
  } else if (contains(active, "[Value]")) {
    _CurrentExperienceType = textOf(a.getActorValue(removeAll(active, "[Value]")));
  } else {
    _CurrentExperienceType = active;
  }
}

// A level without a span (as level 0 of a requirement list starting at 0) has no
// progress to show: 0 %, rather than the quotient of a division by zero.
void Design_697_697_Experience::progressValues(const std::string& t) {
  // Level L runs from the requirement at L - 1 to the one at L. With requirements 0, 100, 150,
  // level 2 and experience 120, the start is 100, the span 50, the progress 20 and the percentage
  // 40.
  const double level = numberIn(_CurrentLevelMap, t), experience = numberIn(_CurrentEXPMap, t);
  const double start = req(t, std::max(0.0, level - 1)), span = req(t, level) - start;
  _ExperienceProgressMap->set(t, experience - start);
  _CurrentRequirementMap->set(t, span);
  if (level >= fieldNumber(t, MAX_LEVEL)) _EXPPercentageMap->set(t, 100);
  else if (!(span > 0)) _EXPPercentageMap->set(t, 0);
  else _EXPPercentageMap->set(t, rounded((experience - start) * 100 / span));
}

// One step's amount: experience units, or a percentage of the current level's span.
double Design_697_697_Experience::speedAmount(const std::string& t, std::size_t element, double level) {
  ArrayRef speeds = splitCached(_BehaviorSplitValues, "ExperienceDisplaySpeeds" + t, fieldText(t, 5), ",");
  const std::string amount = pieceText(speeds, element);
  if (!contains(amount, "%")) return asNumber(Dynamic(amount));
  // The highest level has no next requirement to measure against, so its percentage is taken of
  // the span of the level below. With requirements 0, 100, 150, "10%" at level 2 of a higher
  // maximum is 5 experience.
  const double n = static_cast<double>(sizeOf(listOf(entryOf(_EXPRequirementValues, t))));
  const double span = level < fieldNumber(t, MAX_LEVEL)
                          ? req(t, std::min(level, n - 1)) - req(t, std::max(0.0, level - 1))
                          : req(t, level - 1) - req(t, level - 2);
  return asNumber(Dynamic(amount.substr(0, amount.find('%')))) * span / 100;
}

void Design_697_697_Experience::gainStep(const std::string& t) {
  ArrayRef speeds = splitCached(_BehaviorSplitValues, "ExperienceDisplaySpeeds" + t, fieldText(t, 5), ",");
  // Counts frames since the last step, and returns until the interval is reached: an interval of 3
  // steps on every third frame. Gains and losses share this counter.
  const double ticks = numberIn(_ExperienceDisplayTicksMap, t) + 1;
  _ExperienceDisplayTicksMap->set(t, ticks);
  if (ticks < pieceNumber(speeds, GAIN_INTERVAL)) return;
  if (fieldText(t, GAIN_SOUND) != "-" && pieceText(speeds, GAIN_AMOUNT) != "100%")
    playNamedSound(fieldText(t, GAIN_SOUND));
  const double experience = numberIn(_CurrentEXPMap, t), pool = numberIn(_EXPPoolMap, t);
  const bool percentage = contains(pieceText(speeds, GAIN_AMOUNT), "%");
  // Below zero a percentage speed isn't applied: the whole pool lands at once, so -30 with a pool
  // of 50 becomes 20. A plain amount still moves step by step.
  if (percentage && experience < 0) {
    _CurrentEXPMap->set(t, experience + pool);
    _EXPPoolMap->set(t, 0.0);
  } else {
    // The last step takes only what is left: a pool of 7 at 5 per step moves 5, then 2. What
    // leaves the pool enters the experience, so their sum is unchanged here.
    const double k = std::min(pool, speedAmount(t, GAIN_AMOUNT, numberIn(_CurrentLevelMap, t)));
    _CurrentEXPMap->set(t, experience + k);
    _EXPPoolMap->set(t, pool - k);
  }
  _ExperienceDisplayTicksMap->set(t, 0.0);
  levelUp(t);
  const double maxLevel = fieldNumber(t, MAX_LEVEL);
  // levelUp stops only at exactly the maximum, so a level that was already above it is brought
  // back here.
  if (numberIn(_CurrentLevelMap, t) > maxLevel) _CurrentLevelMap->set(t, piece(settingsOf(t), MAX_LEVEL));
  const double level = numberIn(_CurrentLevelMap, t);
  if (maxLevel > level) _NextLevelEXPMap->set(t, req(t, whole(level)));
  else _NextLevelEXPMap->set(t, 0);
  // Experience past the limit is cut and the rest of the pool dropped: with a limit of 250, 240
  // plus a step of 20 ends at 250 with an empty pool.
  if (numberIn(_CurrentEXPMap, t) >= numberIn(_EXPLimitMap, t)) {
    _CurrentEXPMap->set(t, numberIn(_EXPLimitMap, t));
    _EXPPoolMap->set(t, 0.0);
  }
}

void Design_697_697_Experience::levelUp(const std::string& t) {
  const double level = numberIn(_CurrentLevelMap, t);
  // Reaching the requirement exactly is enough: with 0, 100, 150, level 1 becomes 2 at 100.
  if (level == fieldNumber(t, MAX_LEVEL) || !(numberIn(_CurrentEXPMap, t) >= req(t, level))) return;
  const double next = level + 1;
  // Stored before the message, skills and events, so that whatever they set off finds the new
  // level in the map. The next level's requirement is updated only after this method returns to
  // gainStep.
  _CurrentLevelMap->set(t, next);
  if (fieldText(t, LEVEL_MESSAGE) != "-") announce(fieldText(t, LEVEL_MESSAGE), "[Level]", next);
  learnSet(t, next, true);
  if (fieldText(t, LEVEL_SOUND) != "-") playNamedSound(fieldText(t, LEVEL_SOUND));
  if (fieldText(t, LEVEL_EVENTS) != "-") {
    ArrayRef events = split(fieldText(t, LEVEL_EVENTS), ",");
    for (std::size_t i = 0; i < events->size(); ++i) shoutEvent(self(), pieceText(events, i));
  }
}

void Design_697_697_Experience::lossStep(const std::string& t) {
  ArrayRef speeds = splitCached(_BehaviorSplitValues, "ExperienceDisplaySpeeds" + t, fieldText(t, 5), ",");
  const double ticks = numberIn(_ExperienceDisplayTicksMap, t) + 1;
  _ExperienceDisplayTicksMap->set(t, ticks);
  if (ticks < pieceNumber(speeds, LOSS_INTERVAL)) return;
  if (fieldText(t, LOSS_SOUND) != "-" && pieceText(speeds, LOSS_AMOUNT) != "100%")
    playNamedSound(fieldText(t, LOSS_SOUND));
  const double experience = numberIn(_CurrentEXPMap, t), pool = numberIn(_EXPPoolMap, t);
  // The pool is negative here, so its size bounds the step and adding k brings it towards zero:
  // -12 at 5 per step goes to -7, -2, 0.
  const double k = std::min(std::fabs(pool), speedAmount(t, LOSS_AMOUNT, numberIn(_CurrentLevelMap, t)));
  _CurrentEXPMap->set(t, experience - k);
  _EXPPoolMap->set(t, pool + k);
  _ExperienceDisplayTicksMap->set(t, 0.0);
  levelDown(t);
  // Read again because levelDown may have lowered the level, and the floor depends on it: zero
  // above level 1, otherwise the start of the level. Hitting the floor discards the remaining
  // loss.
  const double level = numberIn(_CurrentLevelMap, t), now = numberIn(_CurrentEXPMap, t);
  if (level > 1) {
    if (now < 0) {
      _CurrentEXPMap->set(t, 0.0);
      _EXPPoolMap->set(t, 0.0);
    }
  } else if (req(t, level - 1) >= now) {
    _CurrentEXPMap->set(t, req(t, level - 1));
    _EXPPoolMap->set(t, 0.0);
  }
}

// Only a type whose record names the lowest level loses levels.
void Design_697_697_Experience::levelDown(const std::string& t) {
  if (sizeOf(settingsOf(t)) <= LOWEST_LEVEL) return;
  const double level = numberIn(_CurrentLevelMap, t);
  // The comparison is strict where levelUp accepts equality, so experience exactly at a level's
  // start keeps that level instead of losing it again.
  if (!(level > fieldNumber(t, LOWEST_LEVEL)) || !(req(t, level - 1) > numberIn(_CurrentEXPMap, t))) return;
  // Called with the level being left, the same key levelUp taught from, so the skills gained on
  // reaching it are the ones forgotten.
  learnSet(t, level, false);
  _CurrentLevelMap->set(t, level - 1);
  // Index level - 1 is the start of the level just lost, which is now the next one to reach.
  _NextLevelEXPMap->set(t, elementAtNumber(listOf(entryOf(_EXPRequirementValues, t)), level - 1));
  if (fieldText(t, LEVEL_DOWN_MESSAGE) != "-") announce(fieldText(t, LEVEL_DOWN_MESSAGE), "[Level]", level - 1);
}

// The skills of the learn set of that level, taught or forgotten in order.
void Design_697_697_Experience::learnSet(const std::string& t, double level, bool teach) {
  // Keys look like "type,3". The entry lists skills separated by "/", each with comma-separated
  // fields: the second is the name passed on, and a first field of "Charge" skips the skill both
  // ways.
  const std::string key = t + "," + runtime::formatNumber(rounded(level));
  if (!hasKey(_LearnSet, key)) return;
  ArrayRef entries = split(textOf(_LearnSet->get(key)), "/");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    ArrayRef fields = split(pieceText(entries, i), ",");
    _BehaviorSplitValues->set("CurrentLearnSet", fields);
    if (pieceText(fields, 0) != "Charge")
      sayBlock(self(), USE_SKILL, teach ? "TeachSkill" : "ForgetSkill", runtime::makeArray({pieceText(fields, 1)}));
  }
}

void Design_697_697_Experience::playNamedSound(const std::string& name) {
  playSoundOn(Script::getSoundByName(name), _SoundChannel.toDynamic());
}

void Design_697_697_Experience::storeState() {
  if (isEmptyText(_GlobalValue)) return;
  MapRef kept = storedMap(textOf(_GlobalValue));
  // A kept copy that nothing else holds and that holds what a new copy would is left.
  const auto keepCopy = [&](std::string_view key, const MapRef& map) {
    // This runs every frame, so the early return spares a new map when nothing changed. Otherwise
    // a separate copy is stored, because the live map itself would let later steps alter the kept
    // state.
    for (const auto& [k, v] : *kept)
      if (k == key && v.isMap() && unsharedCopyOf(v.getMap(), map)) return;
    kept->set(key, std::make_shared<runtime::Map>(*map));
  };
  keepCopy("Experience", _CurrentEXPMap);
  keepCopy("EXPPool", _EXPPoolMap);
  keepCopy("Level", _CurrentLevelMap);
}

void Design_697_697_Experience::activeValues() {
  const std::string c = textOf(_CurrentExperienceType);
  _ActiveLevel = numberIn(_CurrentLevelMap, c);
  _ActiveMaxLevel = fieldNumber(c, MAX_LEVEL);
  _ActiveExperience = numberIn(_CurrentEXPMap, c);
  // Progress and required experience were worked out before this frame's step, while level and
  // experience already include it.
  _ActiveExperienceProgress = numberIn(_ExperienceProgressMap, c);
  // This is the total at which the next level starts, unlike the required experience below, which
  // is the level's span: 150 against 50 at level 2 of 0, 100, 150.
  _ActiveNextLevelExperience = req(c, _ActiveLevel);
  _ActiveRequiredExperience = numberIn(_CurrentRequirementMap, c);
}

}  // namespace scripts
