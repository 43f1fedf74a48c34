// "Set Controls": restoring the defaults, leaving the menu and saving, capturing a new
// key or gamepad input for a control, and the gamepad inputs' shown names.
#include "scripts/pack/controls/SetControls.h"

#include <cmath>

#include "platform/store/SharedObject.h"
#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Languages.h"
#include "scripts/support/Progress.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/utils/Utils.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::Input;
using zorbyne::utils::Utils;

namespace {

// Said on the log, with the file and why, and in the menu.
constexpr const char* CONTROLS_NOT_SAVED = "Controls were not saved";
constexpr const char* PAD_NOT_SAVED = "Pad buttons were not saved";

// Said where the description goes, in the player's language, while the menu waits.
const ByLanguage KEY_CANNOT_BE_TAKEN = {"This key cannot be used: press another",
                                        "无法使用此键：请按其他键",
                                        "無法使用此鍵：請按其他鍵",
                                        "Cette touche ne peut pas servir : appuyez sur une autre",
                                        "Diese Taste geht nicht: bitte eine andere drücken",
                                        "このキーは使えません：別のキーを押してください",
                                        "Esta tecla não pode ser usada: pressione outra",
                                        "Esta tecla no se puede usar: pulsa otra"};

// A gamepad input id as the stores keep it: without the joystick number that the
// input system puts in front while it handles several gamepads ("1, 3" is kept as "3").
std::string storedId(const std::string& id) {
  const auto comma = id.find(',');
  if (comma == std::string::npos) return id;
  std::string rest = id.substr(comma + 1);
  const auto first = rest.find_first_not_of(" \t");
  const auto last = rest.find_last_not_of(" \t");
  return first == std::string::npos ? "" : rest.substr(first, last - first + 1);
}

}  // namespace

void Design_670_670_SetControls::playMenuSound(const SoundRef& sound) const {
  if (!sound) return;
  playSoundOn(sound, _SoundChannel.isNull() ? Dynamic() : Dynamic(_SoundChannel.str()));
}

std::string Design_670_670_SetControls::currentControl() const {
  return textOf(elementAtNumber(_ControlsOrder, _CurrentControl));
}

// ---- defaults ----

void Design_670_670_SetControls::_customEvent_SetDefault() {
  packDebugTrace("Set Controls chose \"Default\"", *this, "SetDefault");
  _InputCooldown = 10;
  _ValuestoSet = newMap();
  for (double n = 0; n < std::trunc(_NumberofPlayers); ++n) {
    setPrefixes(n);
    chooseControllerMap(n);
    const std::string prefix = textOf(_UsedPlayerPrefix);
    const MapRef keyboardConfig = storedMap(storeName(_KeyboardConfig));
    const MapRef keyboardDefault = storedMap(storeName(_KeyboardDefaultControls));
    const MapRef gamepadDefault = storedMap(storeName(_GamepadDefaultControls));
    for (const std::string& c : _ControlsMap->keys()) {
      _UsedControlName = Dynamic(prefix + c);
      _DummyMap = newMap();
      keyboardConfig->set(c, keyboardDefault->get(c));
      Input::unmapKeyboardFromControl(prefix + c);
      _DummyMap->set("UsedPlayerPrefix", Dynamic(prefix));
      _DummyMap->set("Control", _UsedControlName);
      _DummyMap->set("KeyCode", keyboardConfig->get(c));
      Input::unmapJoystickFromControl(prefix + c);
      _DummyMap->set("GamepadButtons", gamepadDefault->get(c));
      _DummyMap->set("UsedGamepadPrefix", Dynamic(textOf(_UsedGamepadPrefix)));
      _ValuestoSet->set(prefix + c, Utils::copyMap(_DummyMap));
      _ControlConfiguration->set(c, gamepadDefault->get(c));
    }
    _customEvent_TranslateGamepad();
  }
}

// ---- leaving ----

void Design_670_670_SetControls::_customEvent_CloseControls() {
  if (!_MenuOpen) return;
  if (!_SettingAll && hasValue(Dynamic(_ExitMenuSound))) playMenuSound(_ExitMenuSound);
  const bool noOptions = sizeOf(_MenuOptions) == 0;
  if (_MenuMode == "PickOption" || (_MenuMode == "PickControl" && noOptions)) {
    _SettingAll = false;
    _StoppedMenu = true;
    if (!_SwitchScenetoClose) {
      fadeMenuTo(0);
      after(_FadeTime * 1000, [this] { teardown(false); });
    } else {
      saveAndSwitch();
    }
  }
  // Back on the options no capture stays armed: a "Set All" left half way would
  // otherwise take the next keys for controls no longer shown as being set.
  if (_MenuMode == "PickControl" && !noOptions) {
    _SettingAll = false;
    _MenuMode = "PickOption";
    _ControlstoSet = 0;
  }
}

// The bindings a player set are only kept by this save: when it fails the player is
// told, on the log and in the menu, and the menu stays open to try again instead of
// leaving as if they were kept.
void Design_670_670_SetControls::saveAndSwitch() {
  _saveFault.clear();
  saveGame(SAVE, runtime::makeFunction([this](const runtime::Args& a) {
             if (runtime::toBool(runtime::argAt(a, 0))) {
               if (_ScenetoSwitch) {
                 switchToClose();
                 return Dynamic();
               }
               // Without a scene to go to, the menu closes as it does without switching,
               // rather than staying stopped for good.
               packWarning("Set Controls: no Scene to Switch; the menu closes", *this, "_customEvent_CloseControls");
               fadeMenuTo(0);
               after(_FadeTime * 1000, [this] { teardown(false); });
               return Dynamic();
             }
             tellNotSaved(CONTROLS_NOT_SAVED);
             _saveFault = CONTROLS_NOT_SAVED;
             _StoppedMenu = false;
             return Dynamic();
           }));
}

// The engine takes no switch while the scene fades in or out: a close asked for then
// (as the scene is entered) switches at the first step after the fade, the menu stopped
// till then, rather than staying stopped for good.
void Design_670_670_SetControls::switchToClose() {
  _closeWaits = isTransitioning();
  if (_closeWaits) return;
  pack::switchScene(_ScenetoSwitch->getID(), createFadeOut(_FadeTime, 0), createFadeIn(_FadeTime, 0),
                    "Set Controls: Scene to Switch");
}

// ---- capture ----

void Design_670_670_SetControls::_customEvent_SetControl() {
  if (!(_MenuOpen && _MenuMode == "PickOption")) return;
  _MenuMode = "PickControl";
  playMenuSound(_OptionSelectSound);
}

void Design_670_670_SetControls::_customEvent_SetAllControls() {
  if (!(_MenuOpen && _MenuMode == "PickOption")) return;
  _MenuMode = "PickControl";
  _SettingAll = true;
  _CurrentControl = 0;
  _InitialDisplay = 0;
  _ControlstoSet = static_cast<double>(sizeOf(_ControlsOrder));
  playMenuSound(_OptionSelectSound);
  if (isPresent(_MenuCursorActor)) {
    _MenuCursorActor->setCurrentFrame(0);
    placeControlCursor(false);
  }
}

void Design_670_670_SetControls::afterCapture() {
  _KeyRefused.clear();
  if (_ControlstoSet > 0) _customEvent_NextItem();
  else if (_SettingAll) _customEvent_CloseControls();
}

// One press is one key for one control, however long it is held: the window system's
// repeats of a held key are no presses, so the next control waits for a key pressed anew.
void Design_670_670_SetControls::_event_AnyKey(Dynamic event) {
  if (!(behaviorEnabled() && _MenuOpen && !_StoppedMenu && _ControlOn && _ControlstoSet > 0)) return;
  const auto* keyEvent = runtime::castObject<zorbyne::InputKeyboardEvent>(event);
  if (!keyEvent) return;
  if (keyEvent->repeat) {
    if (runtime::logLevel() >= runtime::LogLevel::Debug)
      packDebugTrace("Set Controls passes over a repeat of key " + std::to_string(keyEvent->keyCode), *this,
                     "_event_AnyKey");
    return;
  }
  const std::int32_t k = keyEvent->keyCode;
  _ControlOn = false;
  _UsedControl = false;
  playMenuSound(_ControlSelectSound);
  _ControlstoSet -= 1;
  setPrefixes(_NumberofPlayers > 1 ? roundedNumber(_PlayerNumber) : 0);
  const std::string prefix = textOf(_UsedPlayerPrefix), c = currentControl();
  const MapRef keyboardConfig = storedMap(storeName(_KeyboardConfig));
  if (_UniqueControls)
    for (std::size_t i = 0; i < sizeOf(_ControlsOrder); ++i) {
      const std::string o = textOf((*_ControlsOrder)[i]);
      if (textOf(keyboardConfig->get(o)) != runtime::toText(Dynamic(k))) continue;
      _UsedControl = true;
      Input::unmapKeyboardFromControl(prefix + o);
      _ValuestoSet = newMap();
      _DummyMap = newMap();
      _DummyMap->set("UsedPlayerPrefix", Dynamic(prefix));
      _DummyMap->set("Control", Dynamic(prefix + o));
      _DummyMap->set("KeyCode", keyboardConfig->get(c));
      _ValuestoSet->set(o, Utils::copyMap(_DummyMap));
      Input::unmapKeyboardFromControl(prefix + c);
      _customBlock_MapKeytoControl(k, (prefix + c).c_str());
      keyboardConfig->set(o, keyboardConfig->get(c));
      keyboardConfig->set(c, Dynamic(k));
      break;
    }
  if (!_UsedControl) {
    Input::unmapKeyboardFromControl(prefix + c);
    Input::mapKey(k, prefix + c);
    keyboardConfig->set(c, Dynamic(k));
    _TexttoDraw =
        _customBlock_GetNameofKey(asNumber(elementAt(_customBlock_GetControlKeysList((prefix + c).c_str()), 0)));
    storedMap(storeName(_KeyboardStoredValues))->set(c, Dynamic(textOf(_TexttoDraw)));
  }
  if (runtime::logLevel() >= runtime::LogLevel::Debug)
    packDebugTrace("Set Controls took key " + std::to_string(k) + " for \"" + c + "\"", *this, "_event_AnyKey");
  afterCapture();
}

void Design_670_670_SetControls::_event_AnyButton(const Text& input) {
  if (!behaviorEnabled()) return;
  const std::string i = textOf(input);
  if (_ShowInput) {
    refreshConnectedControllers();
    packTrace(textOf(Dynamic(_ConnectedControllers)), *this, "_event_AnyButton");
    packTrace(i, *this, "_event_AnyButton");
    _LastInput = i;
    if (_NumberofPlayers > 1)
      packTrace("Input Controller: " +
                    textOf(elementAtNumber(_ConnectedControllers, asNumber(Dynamic(i.substr(0, i.find(',')))))),
                *this, "_event_AnyButton");
  }
  const std::string d = textOf(elementAtNumber(_ConnectedControllers, _PlayerNumber));
  _BlockedInputs = listOf(entryOf(_BlockedInputsMap, hasKey(_BlockedInputsMap, d) ? d : "-"));
  if (_NumberofPlayers > 1) {
    _GamepadSlotCheck = _PlayerNumber == asNumber(Dynamic(i.substr(0, i.find(','))));
    setPrefixes(roundedNumber(_PlayerNumber));
  } else {
    _GamepadSlotCheck = true;
    setPrefixes(0);
  }
  const std::string a = controllerAttributeName(std::trunc(_PlayerNumber));
  chooseControllerMap(std::trunc(_PlayerNumber));
  // The blocked list names inputs as the stores keep them.
  const std::string id = storedId(i);
  if (!(_MenuOpen && !listContains(_BlockedInputs, Dynamic(id)) && _GamepadSlotCheck && !_StoppedMenu && _ControlOn &&
        _ControlstoSet > 0))
    return;
  _ControlOn = false;
  _UsedControl = false;
  playMenuSound(_ControlSelectSound);
  _ControlstoSet -= 1;
  const std::string prefix = textOf(_UsedPlayerPrefix), gamepad = textOf(_UsedGamepadPrefix), c = currentControl();
  if (_UniqueControls)
    for (std::size_t n = 0; n < sizeOf(_ControlsOrder); ++n) {
      const std::string o = textOf((*_ControlsOrder)[n]);
      const Dynamic held = _ControlConfiguration->get(o);
      if (!listContains(storedInputIds(held, "the gamepad binding of " + o), Dynamic(id))) continue;
      _UsedControl = true;
      const Dynamic mine = _ControlConfiguration->get(c);
      const ArrayRef mineIds = storedInputIds(mine, "the gamepad binding of " + c);
      for (std::size_t b = 0; b < mineIds->size(); ++b) {
        Input::unmapJoystickButton(gamepad + textOf((*mineIds)[b]));
        Input::mapJoystickButton(gamepad + textOf((*mineIds)[b]), prefix + o);
      }
      const ArrayRef heldIds = storedInputIds(held, "the gamepad binding of " + o);
      for (std::size_t b = 0; b < heldIds->size(); ++b) {
        Input::unmapJoystickButton(gamepad + textOf((*heldIds)[b]));
        Input::mapJoystickButton(gamepad + textOf((*heldIds)[b]), prefix + c);
      }
      _ControlConfiguration->set(o, mine);
      _ControlConfiguration->set(c, Dynamic(textOf(held)));
      _customEvent_TranslateGamepad();
      break;
    }
  if (!_UsedControl) {
    Input::unmapJoystickFromControl(prefix + c);
    Input::mapJoystickButton(gamepad + id, prefix + c);
    _ControlConfiguration->set(c, Dynamic(id));
    _customEvent_TranslateGamepad();
    setGameAttribute(storeName(_GamepadStoredValues), Utils::copyMap(_GamepadValuesMap));
  }
  setGameAttribute(a, Utils::copyMap(_ControlConfiguration));
  saveGamepadFile();
  afterCapture();
}

// A capture that a demo's driver made with its own input is the demo's, not the
// player's: the player's gamepad file is left as it was. The player's own capture is
// written at once; when that fails the player is told, on the log and in the menu,
// until a later capture writes the file.
void Design_670_670_SetControls::saveGamepadFile() {
  if (DriverInput::active()) return;
  const std::string name = textOf(_GamepadSaveName);
  if (Input::saveJoystickConfig(name)) {
    if (_saveFault == PAD_NOT_SAVED) _saveFault.clear();
    return;
  }
  tellNotSaved(PAD_NOT_SAVED, Input::joystickConfigStore(name));
  _saveFault = PAD_NOT_SAVED;
}

// A key that has no code (one that types a letter of no US key, such as ä or ß on a
// German layout, or a media key) reaches no listener, so the capture would wait on as if
// nothing had been pressed: the player is told, until a key or button is taken or the
// menu no longer waits.
void Design_670_670_SetControls::watchKeysWithoutCode() {
  const std::int64_t pressed = Input::keysWithoutCode;
  const bool waiting = _MenuOpen && !_StoppedMenu && _ControlstoSet > 0;
  if (waiting && !_waitedForKey) packDebugTrace("Set Controls waits for a key", *this, "watchKeysWithoutCode");
  if (!waiting) {
    _KeyRefused.clear();
  } else if (pressed != _keysWithoutCodeSeen) {
    _KeyRefused = inChosenLanguage(KEY_CANNOT_BE_TAKEN);
    packDebugTrace("Set Controls cannot take that key", *this, "watchKeysWithoutCode");
  }
  _waitedForKey = waiting;
  _keysWithoutCodeSeen = pressed;
}

// ---- gamepad names ----

void Design_670_670_SetControls::_customEvent_TranslateGamepad() {
  refreshConnectedControllers();
  const Text gamepadPrefix = _UsedGamepadPrefix;
  for (double n = 0; n < std::trunc(_NumberofPlayers); ++n) {
    _GamepadValuesMap = newMap();
    _GamepadAnimationsMap = newMap();
    if (n < static_cast<double>(sizeOf(_ConnectedControllers)))
      _CurrentGamepad = textOf(elementAtNumber(_ConnectedControllers, n));
    setPrefixes(n);
    _UsedGamepadPrefix = gamepadPrefix;
    for (const std::string& c : _ControlConfiguration->keys()) {
      const Dynamic first = elementAt(split(textOf(_ControlConfiguration->get(c)), "/"), 0);
      _GamepadValuesMap->set(c, Dynamic(textOf(first)));
      _GamepadAnimationsMap->set(c, Dynamic(textOf(first)));
      _TexttoDraw = textOf(_GamepadValuesMap->get(c));
      if (_NumberofPlayers > 1) _TexttoDraw = storedId(textOf(_TexttoDraw));
      const ArrayRef rows = listOf(entryOf(_GamepadTranslator, textOf(_TexttoDraw)));
      for (std::size_t r = 0; r < sizeOf(rows); ++r) {
        const ArrayRef row = split(textOf((*rows)[r]), ",");
        _BehaviorSplitValues->set("CurrentTranslation", row);
        const std::string model = pieceText(row, 0);
        if (model != textOf(_CurrentGamepad) && model != "-") continue;
        _GamepadValuesMap->set(c, piece(row, 1));
        _GamepadAnimationsMap->set(c, piece(row, 2));
        break;
      }
    }
    setGameAttribute(storeName(_GamepadStoredValues), Utils::copyMap(_GamepadValuesMap));
    setGameAttribute(storeName(_GamepadStoredAnimations), Utils::copyMap(_GamepadAnimationsMap));
  }
}

}  // namespace scripts
