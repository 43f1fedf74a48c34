// "Events Manager": the interpreter walking the event lines of the current index, its
// end-of-line rule, the command table, and the commands that choose actors.
#include "scripts/pack/events/EventsManager.h"

#include <unordered_map>

#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

// ---- reading the line ----

Dynamic Design_656_656_EventsManager::field(std::size_t k) const { return elementAt(fields_, k); }

bool Design_656_656_EventsManager::is(std::size_t k, std::string_view word) const {
  const Dynamic f = field(k);
  // The type is tested first, so a field that holds a number matches no word, even one spelled
  // with the same digits.
  return f.isString() && f.getString() == word;
}

void Design_656_656_EventsManager::lineWarning(const std::string& what) const {
  zorbyne::utils::Log::warn("Cutscene line \"" + textOf(_EventText) + "\": " + what);
}

std::int32_t Design_656_656_EventsManager::layerId(double id) { return whole(id); }

// ---- one call of the interpreter ----

// A line can send the interpreter to its own actor again ("Trigger"); the line of the
// current index would then run again inside itself, so the nesting is bounded.
void Design_656_656_EventsManager::_customEvent_Events() {
  // Eight calls may be nested; the ninth is refused before the counter is raised, so nothing has
  // to be undone.
  if (depth_ >= MAX_DEPTH) return lineWarning("the cutscene runs itself too deeply; the call is skipped");
  ++depth_;
  // Lowers the counter on every way out, including the return inside the loop and an exception.
  // Without it a few early exits would use up the depth limit for good.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};
  for (std::size_t i = 0; i < sizeOf(_Events); ++i) {
    const Dynamic at = elementAt(_Events, i);
    if (!(lineEventIndex(i, at) == _CurrentEvent)) continue;
    const std::string line = textOf(at);
    ArrayRef fields = listOf(entryOf(_BehaviorSplitValues, "Events" + line));
    if (!fields) fields = split(pieceText(split(line, "|"), 1), ",");  // a line given after set-up
    // Must be set before the conditions run, because they find their entries by this text and
    // warnings quote it.
    _EventText = line;
    _customEvent_Conditions();
    // Lines that share an index act as alternatives. When one fails its conditions the next is
    // tried, and once one has run and the index has risen, the rest no longer match.
    if (_NumberofConditions > _CompleteConditions) continue;
    fields_ = fields;
    _HandleCutscene = true;
    // Clears what an earlier line left behind before the command runs, so that lineHolds sees what
    // this command sets. The region, collision and reach-point waits are not cleared here.
    _CutsceneReset = _DialogOn = _WaitDialog = _ProceedDialog = _DismissedDialog = false;
    // Field 0 is the index, 1 the wait and 2 the command name, which is why the commands read
    // their parameters from field 3 on.
    _Wait = number(1);
    if (_Debug) {
      packTrace("Event Index: " + textOf(Dynamic(_CurrentEvent)), *this, "_customEvent_Events");
      packTrace("Wait Time: " + textOf(Dynamic(_Wait)), *this, "_customEvent_Events");
      packTrace("Event Actor: " + (_EventActor ? _EventActor->toString() : std::string("null")), *this,
                "_customEvent_Events");
      packTrace("Used Event: " + textOf(_EventText), *this, "_customEvent_Events");
    }
    runCommand(text(2));
    // Asked after the command, since commands set many of these flags. When the line holds,
    // _CurrentEvent stays put and the pass ends, so no later line starts early.
    if (lineHolds()) {
      _EventAdvanced = false;
      return;
    }
    _EventAdvanced = true;
    // The step is added to whatever index the command left, so a command that changes
    // _CurrentEvent has 1 added to its value unless the line holds.
    _CurrentEvent += 1;
  }
}

double Design_656_656_EventsManager::lineEventIndex(std::size_t i, const Dynamic& at) {
  // Only another map object or another size counts as a change. Replacing an entry under an
  // existing key goes unnoticed, so code that does this must also cause one of the two.
  if (indexesFrom_ != _BehaviorSplitValues ||
      (_BehaviorSplitValues && _BehaviorSplitValues->size() != indexesFromSize_)) {
    lineIndexes_.clear();
    indexesFrom_ = _BehaviorSplitValues;
    indexesFromSize_ = _BehaviorSplitValues ? _BehaviorSplitValues->size() : 0;
  }
  // Each slot remembers the line it was read from, so a changed line is read again. The read flag
  // marks off slots that resize created but nobody has filled yet.
  if (i < lineIndexes_.size() && lineIndexes_[i].read && sameValue(lineIndexes_[i].line, at))
    return lineIndexes_[i].index;
  const std::string line = textOf(at);
  ArrayRef fields = listOf(entryOf(_BehaviorSplitValues, "Events" + line));
  // Must split as the interpreter does, or the two would disagree on the line. "0/|3,0,Push,90,5"
  // gives "3,0,Push,90,5" after the bar, hence index 3.
  if (!fields) fields = split(pieceText(split(line, "|"), 1), ",");
  if (lineIndexes_.size() <= i) lineIndexes_.resize(i + 1);
  lineIndexes_[i] = {true, at, pieceNumber(fields, 0)};
  return lineIndexes_[i].index;
}

// Any single reason is enough to hold. Some outlive the line that set them: a cleared _Activated
// or a pending _WaitReachPoint holds later lines too until it is changed.
bool Design_656_656_EventsManager::lineHolds() const {
  return _Wait > 0 || _CutsceneReset || !_Activated || _RegionTrigger || _CollisionTrigger || _DismissedDialog ||
         _WaitDialog || _WaitReachPoint;
}

const Design_656_656_EventsManager::CommandTable& Design_656_656_EventsManager::commands() {
  using M = Design_656_656_EventsManager;
  // Built once, on the first call. The keys are views and own no text, so they must be string
  // literals; a key made from a temporary string would dangle. A new command can be run only after
  // it is entered here.
  static const CommandTable table = {
      {"Get Player Actor", &M::getPlayerActor},
      {"Set Actor", &M::setActor},
      {"Set Trigger Mode", &M::setTriggerMode},
      {"Create", &M::create},
      {"Tint Screen", &M::tintScreen},
      {"Remove Tint", &M::removeTint},
      {"Shake Screen", &M::shakeScreen},
      {"Stop Shake", &M::stopShake},
      {"Move Camera", &M::moveCamera},
      {"Auto-Scroll", &M::autoScroll},
      {"Play Sound", &M::playSound},
      {"Pan Sound", &M::panSound},
      {"Manage Sound", &M::manageSound},
      {"Set Volume", &M::setVolume},
      {"Manage Behaviors", &M::manageBehaviors},
      {"Trigger", &M::trigger},
      {"Modify Timer", &M::modifyTimer},
      {"Timer State", &M::timerState},
      {"Particles", &M::particles},
      {"After Image", &M::afterImage},
      {"Aura", &M::aura},
      {"Color Swap", &M::colorSwap},
      {"Outline", &M::outline},
      {"Switch Scene", &M::switchScene},
      {"Face Player", &M::facePlayer},
      {"Push", &M::push},
      {"Set Position", &M::setPosition},
      {"Set Speed", &M::setSpeed},
      {"Set Turning Speed", &M::setTurningSpeed},
      {"Gravity", &M::gravity},
      {"Go to Point", &M::goToPoint},
      {"Animation", &M::animation},
      {"Change Layer", &M::changeLayer},
      {"Actor Effect", &M::actorEffect},
      {"Fade Layer", &M::fadeLayer},
      {"Tween", &M::tween},
      {"Kill Actor", &M::killActor},
      {"Dialog", &M::dialog},
      {"Call Options", &M::callOptions},
      {"Set Value", &M::setValue},
      {"Item", &M::item},
      {"Modify Money", &M::modifyMoney},
      {"Atlas", &M::atlas},
      {"Set In-Game Time", &M::setInGameTime},
      {"Trigger Wait", &M::triggerWait},
      {"Event Index", &M::eventIndex},
      {"Change Difficulty", &M::changeDifficulty},
      {"Set Equipment", &M::setEquipment},
      {"Apply Modifier", &M::applyModifier},
      {"Award Experience", &M::awardExperience},
      {"Skill", &M::skill},
  };
  return table;
}

// A name the table lacks runs nothing; the line still counts as run.
void Design_656_656_EventsManager::runCommand(const std::string& name) {
  // The match is exact, including case and spaces.
  auto it = commands().find(name);
  if (it == commands().end()) {
    lineWarning("no command \"" + name + "\"");
    return;
  }
  (this->*(it->second))();
}

// ---- choosing actors ----

void Design_656_656_EventsManager::getPlayerActor() {
  if (!_PlayerGroup) return lineWarning("no player group");
  // The first live member wins. If none is live, _PlayerActor keeps its earlier value.
  for (Actor* a : _PlayerGroup->list) {
    if (isLive(a)) {
      _PlayerActor = a;
      return;
    }
  }
}

void Design_656_656_EventsManager::setActor() {
  if (is(3, "Self")) _EventActor = self();
  if (is(3, "Player Actor")) _EventActor = _PlayerActor;
  if (is(3, "Cutscene Actor")) _EventActor = _CutsceneActor;
  // The loop does not stop at a match, so the last live actor of the type is taken, and without
  // one the event actor stays as it was.
  if (is(3, "Type")) {
    if (const Script::ActorType type = getActorTypeByName(text(4)))
      for (Actor* a : getActorsOfType(type))
        if (isLive(a)) _EventActor = a;
  }
  if (is(3, "Stored Actor")) _EventActor = ActorRef::fromDynamic(entryOf(_StoredActorsMap, text(4)));
}

void Design_656_656_EventsManager::setTriggerMode() {
  _TriggerMode = text(3);
  // Clearing _Activated makes lineHolds true, so the sequence stops at this very line and its
  // index is not raised.
  if (is(4, "Stop")) _Activated = false;
}

void Design_656_656_EventsManager::create() {
  const Script::ActorType type = getActorTypeByName(text(3));
  if (!type) {
    lineWarning("no actor type \"" + text(3) + "\"");
  } else if (is(4, "On Scene")) {
    Script::createRecycledActorOnLayer(type, number(5), number(6), gameEngine().getLayerById(wholeNumber(8)));
  } else if (eventActorLive()) {
    // Without "On Scene" fields 5 and 6 are offsets from the event actor: one at 200,100 with
    // offsets 10,-20 gives 210,80.
    Script::createRecycledActorOnLayer(type, _EventActor->getX() + number(5), _EventActor->getY() + number(6),
                                       gameEngine().getLayerById(wholeNumber(8)));
  }
  ActorRef made = lastCreated();
  if (!made) return;
  made->setAnimation(text(7));
  // Field 9 is the direction and field 10 the force; a force of 0 or less gives no push.
  if (number(10) > 0) made->applyImpulseInDirection(number(9), number(10));
  if (is(11, "Store")) {
    if (!_StoredActorsMap) _StoredActorsMap = newMap();
    // The name in field 12 is how later lines reach this actor, as "Stored Actor" in setActor or
    // "Stored" in conditions and positions. Reusing a name replaces the earlier actor.
    _StoredActorsMap->set(text(12), made.toDynamic());
  }
}

}  // namespace scripts
