// "Events Manager": set-up (the cutscene file and the split tables), the triggers with
// their priorities, and the per-step driver that waits out a running event.
#include "scripts/pack/events/EventsManager.h"

#include "scripts/pack/TextDatabase.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Plays a cutscene from a list of event lines, one after another, once a trigger has started it.
// init gathers the lines from the data and the cutscene file and caches them split; from then on
// _event_Updated drives everything, running the current line and then waiting it out until
// _customEvent_NextEvent moves on. Collisions arrive through a separate listener and can start the
// cutscene, end a wait or jump ahead in the lines. Managers with the same list name share a
// priority list in a game attribute, which decides which of them answers the start key.
constexpr const char* GO_TO_POINT = "Go to Point";
constexpr const char* DIALOG = "Dialog Interface";

}  // namespace

MapRef Design_656_656_EventsManager::defaultAnimationsByFacing() {
  MapRef m = newMap();
  m->set("Sample2Facing", Dynamic("Right,-/Left,-"));
  m->set("Sample4Facing", Dynamic("Up,-/Down,-/Right,-/Left,-"));
  m->set("Sample8Facing", Dynamic("Up,-/UpRight,-/Right,-/DownRight,-/Down,-/DownLeft,-/Left,-/UpLeft,-"));
  return m;
}

// Each entry is a facing with the first and last angle of its range, in degrees. Down lies around
// 90 and Up around 270, so angles grow clockwise from the right. Where the first is larger than
// the last, as in "Right,316,45", the range runs through 0.
MapRef Design_656_656_EventsManager::defaultFacePlayerAngles() {
  MapRef m = newMap();
  m->set("2Directions", Dynamic("Left,90,269/Right,270,89"));
  m->set("4Directions", Dynamic("Up,226,315/Down,46,135/Left,136,225/Right,316,45"));
  m->set("8Directions", Dynamic("Up,250,290/Down,70,110/Left,160,200/Right,340,20/UpLeft,205,245/UpRight,295,335/"
                                "DownLeft,115,155/DownRight,25,65"));
  return m;
}

// ---- set-up ----

void Design_656_656_EventsManager::init() {
  _ZCollisionsList = newList();
  if (_AlwaysActive) self().makeAlwaysSimulate(true);
  // The lines are the manager's own: the data's list may be shared by every actor of
  // the type, and the cutscene file's lines are appended to it.
  _Events = copyList(_Events);
  // The order matters: splitLines must see the file's lines as well, and the split table has to
  // exist before priorityListName looks up the list's name in it.
  readCutsceneFile();
  splitLines();
  _StoredActorsMap = newMap();
  _StoredValuesMap = newMap();
  // The list belongs to all managers with the same list name. Each init starts it empty; entries
  // come in later, during the steps, through updatePriorityEntry.
  setGameAttribute(priorityListName(), newList());
  Actor& a = self();
  addListener(a.whenUpdated, handler("_event_Updated"));
  addListener(a.whenDrawing, handler("_event_Drawing"));
  addListener(a.whenKilled, handler("_event_ActorCreated"));
  addListener(a.whenCollided, handler("_event_ActorAny"));
}

// Lines end at "\n"; each is trimmed, empty ones kept, after the data's lines.
void Design_656_656_EventsManager::readCutsceneFile() {
  if (isEmptyText(_CutsceneFileName)) return;
  const std::string name = textOf(_CutsceneFileName);
  DataFileText file = readDataFile(name, "Cutscene file name", notACutscene);
  // A refused or missing file adds no lines, and the manager goes on with those of the data.
  if (file.refused) return;
  if (!file.text) {
    packWarning("Cutscene file \"" + name + "\" doesn't exist.", *this, "init");
    return;
  }
  ArrayRef lines = split(*file.text, "\n");
  for (const Dynamic& line : *lines) _Events->push_back(Dynamic(std::string(trimmedBlanks(line.getString()))));
}

std::optional<std::string> Design_656_656_EventsManager::notACutscene(std::string_view text) {
  // Returns nothing for a usable text, otherwise a sentence built on the first faulty line. In
  // "conditions|a,b,Name|rest" the piece between the bars is "a,b,Name", and its third part, Name,
  // has to be a known command.
  const std::optional<std::string> at = firstLineFault(text, [](std::string_view line) -> std::optional<std::string> {
    if (line.find('|') == std::string_view::npos) return "has no \"|\" after its conditions";
    // The command is read as the lines are played: from the piece between the first
    // "|" and the next.
    if (!commands().count(pieceText(split(pieceText(split(line, "|"), 1), ","), 2)))
      return "names no command of the events manager";
    return std::nullopt;
  });
  if (!at) return std::nullopt;
  return "it is not a cutscene of event lines: " + *at;
}

// Results are stored under the line's own text, so equal lines share one entry. "2/a/b|x,y,Name"
// gives the conditions 2, a, b, the number 2 and the event parts x, y, Name. The number is read
// from the first condition piece, not counted.
void Design_656_656_EventsManager::splitLines() {
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_CutscenePriority), split(textOf(_CutscenePriority), ","));
  for (std::size_t i = 0; i < sizeOf(_Events); ++i) {
    const std::string line = textOf(elementAt(_Events, i));
    ArrayRef halves = split(line, "|");
    ArrayRef conditions = split(pieceText(halves, 0), "/");
    _BehaviorSplitValues->set("Conditions" + line, conditions);
    _BehaviorSplitValues->set("NumberofConditions" + line, pieceNumber(conditions, 0));
    _BehaviorSplitValues->set("Events" + line, split(pieceText(halves, 1), ","));
  }
}

// ---- priorities ----

std::string Design_656_656_EventsManager::priorityListName() {
  // _CutscenePriority holds the list's name and this manager's priority: "Main,3" means priority 3
  // in the list "Main".
  return pieceText(splitCached(_BehaviorSplitValues, textOf(_CutscenePriority), ","), 0);
}

double Design_656_656_EventsManager::ownPriority() {
  return pieceNumber(splitCached(_BehaviorSplitValues, textOf(_CutscenePriority), ","), 1);
}

// controlTrigger splits this entry at "/" and reads the second piece as the priority, so the two
// have to keep the same format.
std::string Design_656_656_EventsManager::priorityEntry() {
  return self().toString() + "/" + textOf(Dynamic(ownPriority()));
}

void Design_656_656_EventsManager::updatePriorityEntry() {
  // _Collided gathers the player contacts reported since the last step and is used up here. An
  // entry is thus in the list only while the player keeps touching this actor.
  _IsColliding = _Collided;
  _Collided = false;
  ArrayRef list = listOf(gameAttribute(priorityListName()));
  // Nothing to add or take out: the entry is not built (every manager, every step).
  if (!list || (!_IsColliding && list->empty())) return;
  const Dynamic entry(priorityEntry());
  if (_IsColliding && !listContains(list, entry)) list->push_back(entry);
  if (!_IsColliding) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (runtime::equals((*list)[i], entry)) {
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        // One removal is enough, since an entry is added only when the list does not hold it yet.
        break;
      }
    }
  }
}

// ---- the step ----

void Design_656_656_EventsManager::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  // The state of the event actor's other behaviours is fetched first, so waitOutEvent judges this
  // step's values.
  _customEvent_Get();
  updatePriorityEntry();
  if (!_Initialized) firstStep();
  // A region is watched both to start the cutscene and, through _RegionTrigger, to hold a running
  // one until the player enters.
  if ((!_Activated && _TriggerMode == "Region") || _RegionTrigger) scanRegion();
  if (_IsShaking) shake();
  if (!_Activated) return;
  // A line runs while _HandleCutscene is false; once it is set, later steps only wait, until
  // _customEvent_NextEvent clears it.
  if (!_HandleCutscene) {
    _customEvent_Events();
    return;
  }
  waitOutEvent();
}

void Design_656_656_EventsManager::firstStep() {
  _Initialized = true;
  // During a scene transition the shared list is emptied once more, so no contact made before it
  // counts. controlTrigger is not called during a transition either.
  if (Script::isTransitioning())
    if (ArrayRef list = listOf(gameAttribute(priorityListName()))) list->clear();
  _EventActor = self();
  if (_TriggerMode == "Auto-Trigger") _Activated = true;
  if (_HideSprite) self().disableActorDrawing();
  if (_SetActor == "Self") _CutsceneActor = self();
}

// False for a null actor, and for every actor when no player group is set.
bool Design_656_656_EventsManager::isPlayer(const Actor* a) const {
  return a && _PlayerGroup && sameGroup(a->getGroup(), _PlayerGroup.get());
}

// The last player actor of the region's order becomes the player actor.
void Design_656_656_EventsManager::scanRegion() {
  if (!_TriggerRegion) return;
  for (Actor* a : Script::getActorsInRegion(_TriggerRegion.get())) {
    if (!a || a->dead || !isPlayer(a)) continue;
    _Activated = true;
    _PlayerActor = a;
    _RegionTrigger = false;
  }
}

void Design_656_656_EventsManager::shake() {
  // The shake is started again in each step for 0.1 seconds, which keeps it going until _ShakeTime
  // has been counted out. The intensity is given in percent: 50 becomes 0.5.
  Script::startShakingScreen(_ShakeIntensity / 100, 0.1);
  _ShakeTicks += STEP_SECONDS;
  if (_ShakeTicks >= _ShakeTime) {
    _IsShaking = false;
    _ShakeTicks = 0;
    Script::stopShakingScreen();
  }
}

void Design_656_656_EventsManager::waitOutEvent() {
  // A wait for a collision or a region comes before everything else; not even the skip key ends
  // it.
  if (_CollisionTrigger || _RegionTrigger) return;
  // Skipping moves on at once, whatever remains of _Wait, and then tells the event actor to stop
  // its dialog.
  if (_SkipDialog && !_SkipDialogKey.isNull() && Script::isKeyPressed(_SkipDialogKey.str())) {
    _customEvent_NextEvent();
    if (eventActorLive()) shoutEvent(*_EventActor, "StopDialog");
    return;
  }
  // An open dialog holds the event until it is told to proceed, is dismissed when _DismissedDialog
  // asks for that, or is complete when _WaitDialog does.
  if (_DialogOn && !_ProceedDialog && !((_DismissedDialog && _Dismissed) || (_DialogComplete && _WaitDialog))) return;
  if (_GoingtoPoint && _WaitReachPoint && !_PointReached) return;
  // The time runs only in steps that pass the holds above, so it is added after a dialog or a
  // walk. With _Wait at 0 the event ends in the first such step.
  _Wait -= STEP_SECONDS;
  if (_Wait <= 0) _customEvent_NextEvent();
}

// ---- collisions ----

bool Design_656_656_EventsManager::passesDepthFilter(Actor* other) {
  Actor& a = self();
  // Depth matters only when both actors have the behaviour; otherwise the contact counts. If both
  // do, the other actor must be in the list that _customEvent_Get fetched from this actor.
  if (!other || !a.hasBehavior(Z_POSITION) || !other->hasBehavior(Z_POSITION)) return true;
  return listContains(_ZCollisionsList, Dynamic(static_cast<runtime::Object*>(other)));
}

void Design_656_656_EventsManager::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  Collision& c = *event;
  Actor* other = c.otherActor;
  if (c.thisCollidedWithActor && passesDepthFilter(other)) {
    if (_SetActor == "Last Collided") _CutsceneActor = other;
    // An override index makes the start key work in every trigger mode, since it lets a press move
    // a cutscene ahead.
    if ((_TriggerMode == "Control" || _ControlOverrideIndex != "-") && !Script::isTransitioning())
      controlTrigger(Actor::getLastCollidedActor());
    collisionStart(c, other);
  }
  // Waits look at every contact, also those that are not with an actor, and skip the depth test.
  if (_CollisionTrigger) collisionWait(c);
}

void Design_656_656_EventsManager::controlTrigger(Actor* other) {
  if (!isPlayer(other)) return;
  // Noted even without a key press: touching is what puts this manager in the priority list, so it
  // can outrank others when the key comes.
  _Collided = true;
  if (_StartCutsceneKey.isNull() || !Script::isKeyPressed(_StartCutsceneKey.str())) return;
  // The search starts at 0 and takes the largest priority listed. With 3 and 5 in the list, the
  // manager with 3 gives way and the one with 5 starts; equal priorities both pass.
  _HighestPriority = 0;
  ArrayRef list = listOf(gameAttribute(priorityListName()));
  for (std::size_t i = 0; i < sizeOf(list); ++i) {
    const double p = pieceNumber(split(textOf(elementAt(list, i)), "/"), 1);
    if (p >= _HighestPriority) _HighestPriority = p;
  }
  if (!(ownPriority() >= _HighestPriority)) return;
  _Activated = true;
  _PlayerActor = other;
  if (_ControlOverrideIndex == "-") return;
  const double index = asNumber(_ControlOverrideIndex.toDynamic());
  // The override only jumps ahead: index 7 takes effect at event 4, but not at event 9.
  if (!(index > _CurrentEvent)) return;
  _OldEvent = _CurrentEvent;
  _CurrentEvent = index;
  // While this is set, _customEvent_NextEvent does not add 1, so the jump lands exactly on the
  // chosen line. Clearing the flags below drops the old line's waits, and the next step runs the
  // new line.
  _CutsceneReset = true;
  _DialogOn = _WaitReachPoint = _GoingtoPoint = _HandleCutscene = _ProceedDialog = _SkipDialog = false;
}

void Design_656_656_EventsManager::collisionStart(Collision& c, Actor* other) {
  if (_Activated) return;
  // In "Collision" mode an actor of any group starts the cutscene and is then kept as the player
  // actor.
  if (!(_TriggerMode == "Collision" || (_TriggerMode == "Player Collision" && isPlayer(other)))) return;
  const std::string sides = textOf(_SideofCollision);
  auto start = [&](bool holds, const char* side) {
    if (!holds) return;
    _Activated = true;
    _PlayerActor = other;
    if (side) _PlayerCollisionSide = side;
  };
  // A sensor start records no side. Of the sides after it the last that holds wins: a contact from
  // both top and right ends as "Right".
  start(contains(sides, "Sensor"), nullptr);
  start(contains(sides, "Top") && c.thisFromTop, "Up");
  start(contains(sides, "Bottom") && c.thisFromBottom, "Down");
  start(contains(sides, "Left") && c.thisFromLeft, "Left");
  start(contains(sides, "Right") && c.thisFromRight, "Right");
}

void Design_656_656_EventsManager::collisionWait(Collision& c) {
  const std::pair<const char*, bool> sides[] = {{"Top", c.thisFromTop},
                                                {"Bottom", c.thisFromBottom},
                                                {"Left", c.thisFromLeft},
                                                {"Right", c.thisFromRight},
                                                {"Sensor", c.thisCollidedWithSensor}};
  for (const auto& [side, reported] : sides) {
    // One reported side from the list is enough to end the wait. The list is then replaced by an
    // empty one, ready for the next wait.
    if (!reported || !listContains(_CollisionList, Dynamic(side))) continue;
    _CollisionTrigger = false;
    _CollisionList = newList();
    return;
  }
}

// Runs when the actor is killed, as init ties it to whenKilled. It takes the actor's entry out of
// the shared list, where it would otherwise go on outranking living managers.
void Design_656_656_EventsManager::_event_ActorCreated() {
  if (!behaviorEnabled()) return;
  ArrayRef list = listOf(gameAttribute(priorityListName()));
  const Dynamic entry(priorityEntry());
  for (std::size_t i = 0; i < sizeOf(list); ++i) {
    if (runtime::equals((*list)[i], entry)) {
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void Design_656_656_EventsManager::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  g->translateToActor(&self());
  Script::setDrawingLayerToSceneLayer();
  g->setFont(_DebugFont);
  const double h = lineHeightOf(_DebugFont);
  g->drawString(textOf(Dynamic(_CurrentEvent)), 0, 0);
  g->drawString(textOf(Dynamic(_Wait)), 0, h);
  g->drawString(_EventActor ? _EventActor->toString() : "null", 0, 2 * h);
  g->drawString(textOf(_EventText), 0, 3 * h);
}

// ---- custom events ----

void Design_656_656_EventsManager::_customEvent_Get() {
  Actor& a = self();
  if (a.hasBehavior(Z_POSITION)) _ZCollisionsList = listOf(a.getValue(Z_POSITION, "_ZCollisionsList"));
  // Without a live event actor, or with one of the behaviours below disabled, the fields keep the
  // values they last had.
  if (!eventActorLive()) return;
  Actor& e = *_EventActor;
  if (e.isBehaviorEnabled(GO_TO_POINT)) _PointReached = asBoolean(attributeOf(e, GO_TO_POINT, "_PointReached"));
  if (e.isBehaviorEnabled(DIALOG)) {
    _DialogComplete = asBoolean(attributeOf(e, DIALOG, "_DialogComplete"));
    _Dismissed = asBoolean(attributeOf(e, DIALOG, "_Dismissed"));
  }
}

void Design_656_656_EventsManager::_customEvent_NextEvent() {
  _HandleCutscene = _DialogOn = _ProceedDialog = _GoingtoPoint = _SkipDialog = false;
  // When a jump or the event itself has already set _CurrentEvent, adding 1 would skip a line.
  // Neither flag is cleared here.
  if (!_CutsceneReset && !_EventAdvanced) _CurrentEvent += 1;
}

void Design_656_656_EventsManager::_customEvent_StopEvents() {
  // _CurrentEvent is left alone, so stopping does not go back to the first line by itself.
  _Activated = false;
  _PlayerCollisionSide = "";
}

void Design_656_656_EventsManager::_customEvent_SoundFromDatabase() {
  if (!isEmptyText(_SoundDatabaseGameAttributeName)) {
    _UsedSoundDatabaseName = _SoundDatabaseGameAttributeName;
    // "Value:Name" is one step removed: the game attribute Name holds the name of the attribute
    // with the database.
    if (contains(textOf(_UsedSoundDatabaseName), "Value:"))
      _UsedSoundDatabaseName = textOf(gameAttribute(removeAll(textOf(_UsedSoundDatabaseName), "Value:")));
  }
  MapRef database = mapOf(gameAttribute(textOf(_UsedSoundDatabaseName)));
  const std::string key = removeAll(textOf(_DummyText), "Key:");
  // _DummyText is both input and result: a key, with or without "Key:", is replaced by the sound
  // found under it. An unknown key leaves the text as it was.
  if (hasKey(database, key)) _DummyText = textOf(database->get(key));
}

}  // namespace scripts
