// "Pack Demo Entry": the text entry demo played one step at a time, as a player would.
#include "scripts/pack/entry/PackDemoEntry.h"

#include <algorithm>

#include "platform/input/InputDevices.h"
#include "zorbyne/input/Input.h"

namespace scripts {

using namespace pack;

namespace {

constexpr const char* TEXT_INPUT = "Text Input";
// The demo's own coins, which its script sets and the menu shows.
constexpr const char* COINS = "DemoCoins";
// What the user has typed since the hand-over, where the scene finds it when a new
// game the driver started before the hand-over enters it again, with a menu of its
// own (a game attribute that is not saved).
constexpr const char* USER_TEXT = "Pack Demo Entry Text";

}  // namespace

runtime::ArrayRef PackDemoEntry::defaultScript() {
  return runtime::makeArray({"Wait:40", "Nav_Down", "Nav_Right", "Nav_Right", "Action1", "Nav_Up", "Nav_Left",
                             "Nav_Left", "Action1", "Event:KeyboardOn", "Type:é", "Type:漢ж", "Wait:30",
                             "Event:ConfirmText", "Wait:50", "Coins:42", "Event:CallTextInput", "Wait:100",
                             "Event:NewGame"});
}

void PackDemoEntry::init() {
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
  _userPresses.listen(*this, [this](const UserPress& press) { return entryTakes(press); });
}

// The name's game attribute is the menu's.
std::string PackDemoEntry::nameAttribute() const {
  return Script::sceneHasBehavior(TEXT_INPUT) ? textOf(Script::getValueForScene(TEXT_INPUT, "_TextGlobalValueName"))
                                              : std::string();
}

// Inside the user's first press, before the menu reads it: the menu open, empty and
// on the keyboard, and the name and coins the driver gave put back as the scene had
// them, so that no greeting of the driver's name is left for the user.
void PackDemoEntry::_customEvent_DemoHandedOver() {
  _found.putBack();
  readyForTheUser(true);
}

// The menu open and on the keyboard; `clear` empties what the driver typed.
void PackDemoEntry::readyForTheUser(bool clear) {
  _readyForTheUser = true;
  if (!Script::sceneHasBehavior(TEXT_INPUT)) return;
  saySceneEvent(TEXT_INPUT, "CallTextInput");
  if (clear) saySceneEvent(TEXT_INPUT, "ClearText");
  saySceneEvent(TEXT_INPUT, "KeyboardOn");
  keyboardOnly();
}

// The grid and its options are the driver's way of typing: the user's keys type on the
// keyboard alone, so neither is shown. The description stays, which tells of the
// keyboard and of a name refused.
void PackDemoEntry::keyboardOnly() {
  const ArrayRef options = listOf(Script::getValueForScene(TEXT_INPUT, "_MenuOptions"));
  if (sizeOf(options) > 0) _keyboardDescription = pieceText(split(textOf(elementAt(options, 0)), "/"), 5);
  Script::setValueForScene(TEXT_INPUT, "_CharacterPositions", runtime::Dynamic(newList()));
  Script::setValueForScene(TEXT_INPUT, "_MenuOptions", runtime::Dynamic(newList()));
  if (_KeyboardWindows)
    Script::setValueForScene(TEXT_INPUT, "_MenuWindows", runtime::Dynamic(copyList(_KeyboardWindows)));
  describeTheKeyboard();
}

// As the menu's opening does with its options: a name refused is no longer told.
void PackDemoEntry::describeTheKeyboard() {
  Script::setValueForScene(TEXT_INPUT, "_UsedDescription", runtime::Dynamic(_keyboardDescription));
}

void PackDemoEntry::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (demoHandedOver()) {
    if (!_readyForTheUser) enteredAgainForTheUser();
    reopenForTheUser();
    keepUserText();
    return;
  }
  _controls.nextStep();
  if (_Waited > 0) {
    _Waited -= 1;
    return;
  }
  if (_Next >= static_cast<double>(sizeOf(_Script))) return;
  const std::string step = textOf(elementAtNumber(_Script, _Next));
  _Next += 1;
  _Waited = _StepGap;
  // As the scene has them when the driver first acts: its script opens with a wait,
  // while the scene sets itself up (the New Game gives the coins their starting value
  // a tenth of a second in).
  if (!_found.kept() && !step.starts_with("Wait:")) _found.keep({nameAttribute(), COINS});
  run(step);
}

// The scene entered again after the hand-over: its menu on the keyboard, with what
// the user had typed.
void PackDemoEntry::enteredAgainForTheUser() {
  readyForTheUser(false);
  const runtime::Dynamic typed = Script::getGameAttribute(USER_TEXT);
  if (!typed.isString() || !Script::sceneHasBehavior(TEXT_INPUT)) return;
  // A name confirmed as the scene went is greeted; the line is for the next.
  const runtime::Dynamic confirmed = Script::getGameAttribute(nameAttribute());
  const bool greeted = confirmed.isString() && textOf(confirmed) == textOf(typed);
  Script::setValueForScene(TEXT_INPUT, "_CurrentText", greeted ? runtime::Dynamic("") : typed);
}

// Whether the entry takes the keys of its next step: it is open, not fading in or out,
// and the scene has a next step.
bool PackDemoEntry::entryTakesKeys() {
  return asBoolean(Script::getValueForScene(TEXT_INPUT, "_TextInputActive")) &&
         !asBoolean(Script::getValueForScene(TEXT_INPUT, "_StoppedMenu")) && !sceneLeft();
}

// The entry is the user's once it has been made ready, until the scene's last step. Its
// own listener then types a character, or erases one, also as it fades in or out (what
// it keeps of the text then, the driver keeps through a New Game); its confirm is read
// by its steps, which it takes only while it takes keys.
bool PackDemoEntry::entryTakes(const UserPress& press) const {
  if (!Script::sceneHasBehavior(TEXT_INPUT)) return true;
  if (!_readyForTheUser || sceneLeft()) return false;
  const zorbyne::Control::KeyList confirm =
      zorbyne::Input::getKeys(textOf(Script::getValueForScene(TEXT_INPUT, "_ConfirmTextControl")));
  const bool confirming = press.kind == UserPress::Kind::Key && confirm &&
                          std::find(confirm->begin(), confirm->end(), press.keyCode) != confirm->end();
  if (confirming) return entryTakesKeys();
  return asBoolean(Script::getValueForScene(TEXT_INPUT, "_TextInputActive"));
}

void PackDemoEntry::keepUserText() {
  if (!Script::sceneHasBehavior(TEXT_INPUT)) return;
  setUnsavedAttribute(USER_TEXT, Script::getValueForScene(TEXT_INPUT, "_CurrentText"));
}

// The user's confirm closes the entry; it opens again at once, greeting the name
// confirmed, so that the user sees the name taken and can type another on an empty
// line. What was typed while it faded out (after the confirmed name, or the user's
// first keys when the driver's confirm was closing it at the hand-over) stays the text.
void PackDemoEntry::reopenForTheUser() {
  if (!Script::sceneHasBehavior(TEXT_INPUT)) return;
  if (asBoolean(Script::getValueForScene(TEXT_INPUT, "_TextInputActive"))) return;
  std::string typed = textOf(Script::getValueForScene(TEXT_INPUT, "_CurrentText"));
  const runtime::Dynamic confirmed = Script::getGameAttribute(nameAttribute());
  if (confirmed.isString() && typed.starts_with(textOf(confirmed))) typed.erase(0, textOf(confirmed).size());
  saySceneEvent(TEXT_INPUT, "CallTextInput");
  Script::setValueForScene(TEXT_INPUT, "_CurrentText", runtime::Dynamic(typed));
  describeTheKeyboard();
}

void PackDemoEntry::run(const std::string& step) {
  const ArrayRef parts = split(step, ":");
  const std::string kind = pieceText(parts, 0), rest = step.substr(std::min(step.size(), kind.size() + 1));
  if (kind == "Wait") {
    _Waited = asNumber(runtime::Dynamic(rest));
  } else if (kind == "Event") {
    shoutSceneEvent(rest);
  } else if (kind == "Coins") {
    Script::setGameAttribute(COINS, runtime::Dynamic(asNumber(runtime::Dynamic(rest))));
  } else if (kind == "Type") {
    // Handed to the engine as the window system's text input hands it over.
    const DriverInput driver;
    for (const auto& e : platform::InputDevices::textEvents(rest)) zorbyne::Input::onTextInput(e);
  } else {
    _controls.tap(step);
  }
}

}  // namespace scripts
