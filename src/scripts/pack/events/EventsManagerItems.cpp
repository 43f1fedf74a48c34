// "Events Manager": dialogs and option windows, items and money, atlases, the in-game
// clock, the collision and region waits, index jumps, and the commands handed to the
// event actor's difficulty, equipment, status, experience and skill behaviours.
#include "scripts/pack/events/EventsManager.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using runtime::makeArray;

namespace {

// Carries out commands of a cutscene line by reading its numbered fields (`text`, `number`, `is`)
// and passing them on as argument arrays. Commands for the event actor check `eventActorLive`
// first and mostly go through `tell`, while the clock goes to a scene behaviour and the atlases to
// the engine. Waits and index jumps change the manager's own flags instead. `_DummyText` and
// `_DummyNumberA` are scratch values shared by several commands, so each command fills them before
// using them.
constexpr const char* DIALOG = "Dialog Interface";

}  // namespace

// ---- dialogs ----

void Design_656_656_EventsManager::dialog() {
  if (!eventActorLive()) return;
  Actor& e = *_EventActor;
  _DialogOn = true;
  // The three words raise separate flags, and any other word in field 3 shows the dialog without
  // raising one of them.
  if (is(3, "Complete")) _WaitDialog = true;
  if (is(3, "Proceed")) _ProceedDialog = true;
  if (is(3, "Key Input")) _DismissedDialog = true;
  // The box's sound is written straight into it; an actor without one plays none.
  const bool hasBox = e.hasBehavior(DIALOG);
  // Null is written on purpose, so a sound left by an earlier dialog does not play again.
  if (is(4, "[No Sound]")) {
    if (hasBox) setBehaviorField(_EventActor, DIALOG, "_SoundtoPlay", Dynamic());
  } else {
    _DummyText = text(4);
    // `_DummyText` is the hand-over here: it is filled before this call and read after it, so a
    // name the call puts there is the one looked up.
    if (contains(textOf(_DummyText), "Key:")) _customEvent_SoundFromDatabase();
    _UsedSound = Script::getSoundByName(textOf(_DummyText));
    if (hasBox) setBehaviorField(_EventActor, DIALOG, "_SoundtoPlay", runtime::toDynamic(_UsedSound));
    else lineWarning("the event actor has no " + std::string(DIALOG));
  }
  if (is(5, "[Length]")) _Wait = Script::getSoundLength(Script::getSoundByName(text(4))) / 1000;
  if (is(6, "[Skip]")) _SkipDialog = true;
  if (!is(7, "-")) sayBlock(e, DIALOG, "DialogPreset", makeArray({Dynamic(text(7))}));
  // Finds where the dialog's own words start in the raw line: the lengths of fields 0 to 7, plus 8
  // for the one-character separator after each. With fields totalling 29 characters the words
  // start at index 37. Cutting the raw text keeps separators that occur inside the words.
  _DummyNumberA = 0;
  for (std::size_t k = 0; k <= 7; ++k) _DummyNumberA += static_cast<double>(text(k).size());
  _DummyNumberA += 8;
  _DummyText = pieceText(split(textOf(_EventText), "|"), 1);
  const std::string events = textOf(_DummyText);
  const auto at = static_cast<std::size_t>(_DummyNumberA);
  // `substr` throws when the start lies past the end, so a line with nothing after field 7 shows
  // an empty text instead.
  sayBlock(e, DIALOG, "DisplayDialog", makeArray({Dynamic(at < events.size() ? events.substr(at) : std::string())}));
}

void Design_656_656_EventsManager::callOptions() {
  if (eventActorLive())
    sayBlock(*_EventActor, "Display Options Actor", "CallActorOptionSet", makeArray({Dynamic(text(3))}));
}

// ---- items, money, atlases, clock ----

// A message to one of the event actor's behaviours; without that behaviour the command
// is unavailable on it, which is the line's fault.
void Design_656_656_EventsManager::tell(const char* behaviorName, const char* block, const runtime::ArrayRef& args) {
  // `_EventActor` is used here without a check, so callers must have passed `eventActorLive`
  // first.
  if (!_EventActor->hasBehavior(behaviorName))
    return lineWarning("the event actor has no \"" + std::string(behaviorName) + "\"; the command is unavailable");
  sayBlock(*_EventActor, behaviorName, block, args);
}

// The number of field `first`, or a whole number drawn between it and the next field.
double Design_656_656_EventsManager::randomAmount(std::size_t first) {
  // Without a second field the number is kept as written, fractions included; a drawn amount uses
  // whole bounds. Fields "2" and "5" draw between 2 and 5, while "2.5" alone stays 2.5.
  if (!present(first + 1)) return number(first);
  return Script::randomInt(wholeNumber(first), wholeNumber(first + 1));
}

void Design_656_656_EventsManager::item() {
  if (!eventActorLive()) return;
  // Erasing leaves before the amount is read, so such a line needs no amount fields.
  if (is(3, "Erase")) {
    tell("Inventory", "EraseItem", makeArray({Dynamic(text(4))}));
    return;
  }
  _DummyNumberA = randomAmount(5);
  // Every word but "Add" that gets this far removes the item.
  tell("Inventory", is(3, "Add") ? "AddItem" : "RemoveItem", makeArray({Dynamic(text(4)), Dynamic(_DummyNumberA)}));
}

void Design_656_656_EventsManager::modifyMoney() {
  if (!eventActorLive()) return;
  // The amount is drawn once, before the word is checked, and kept in `_DummyNumberA`.
  _DummyNumberA = randomAmount(4);
  if (is(3, "Modify")) tell("Money", "ModifyMoney", makeArray({Dynamic(_DummyNumberA)}));
  if (is(3, "Multiply")) tell("Money", "MultiplyMoney", makeArray({Dynamic(_DummyNumberA)}));
}

void Design_656_656_EventsManager::atlas() {
  if (is(3, "Load")) Script::loadAtlas(wholeNumber(4));
  else Script::unloadAtlas(wholeNumber(4));
}

void Design_656_656_EventsManager::setInGameTime() {
  // "By" passes two amounts to move by. Any other word sets a target time, and the leading flag is
  // true just for "Forward".
  if (is(3, "By")) {
    saySceneBlock("Day and Night Cycle", "MoveInGameTimeBy", makeArray({Dynamic(number(4)), Dynamic(number(5))}));
    return;
  }
  saySceneBlock("Day and Night Cycle", "MoveInGameTimeTo",
                makeArray({Dynamic(is(3, "Forward")), Dynamic(number(4)), Dynamic(number(5))}));
}

// ---- waits and jumps ----

void Design_656_656_EventsManager::triggerWait() {
  if (is(3, "Collision")) {
    _CollisionTrigger = true;
    // One line can name several entries: "A-B" becomes a list of two.
    _CollisionList = split(text(4), "-");
  } else {
    _RegionTrigger = true;
  }
}

void Design_656_656_EventsManager::eventIndex() {
  // "Stored" goes to the index held in `_OldEvent`; otherwise field 3 is itself the index.
  _CurrentEvent = is(3, "Stored") ? _OldEvent : number(3);
  _CutsceneReset = true;
  // The jump and the reset happen with "Stop" too; it only switches the manager off as well.
  if (is(4, "Stop")) _Activated = false;
}

// ---- character progression ----

void Design_656_656_EventsManager::changeDifficulty() {
  if (eventActorLive()) tell("Difficulty Mode", "ChangeDifficulty", makeArray({Dynamic(text(3))}));
}

void Design_656_656_EventsManager::setEquipment() {
  // The block takes field 4 before field 3, the reverse of the line's order.
  if (eventActorLive()) tell("Equipment", "SetEquipment", makeArray({Dynamic(text(4)), Dynamic(text(3))}));
}

void Design_656_656_EventsManager::applyModifier() {
  if (!eventActorLive()) return;
  // Field 5 has two uses: the word "Permanent", or the first of two numbers for a temporary
  // modifier. In the temporary call the number of field 4 moves to the last place.
  if (is(5, "Permanent")) {
    tell("Character Status", "AddPermanentCharacterStatusModifier", makeArray({Dynamic(text(3)), Dynamic(number(4))}));
    return;
  }
  tell("Character Status", "AddTemporaryCharacterStatusModifier",
       makeArray({Dynamic(text(3)), Dynamic(number(5)), Dynamic(number(6)), Dynamic(number(4))}));
}

void Design_656_656_EventsManager::awardExperience() {
  if (!eventActorLive()) return;
  _DummyText = text(4);
  // A drawn amount is turned back into text, so the block receives text whether the line gives one
  // amount or a range.
  if (present(5)) _DummyText = textOf(Dynamic(Script::randomInt(wholeNumber(4), wholeNumber(5))));
  tell("Experience", "ModifyExperience", makeArray({Dynamic(text(3)), _DummyText.toDynamic()}));
}

void Design_656_656_EventsManager::skill() {
  if (eventActorLive()) tell("Use Skill", is(3, "Teach") ? "TeachSkill" : "ForgetSkill", makeArray({Dynamic(text(4))}));
}

}  // namespace scripts
