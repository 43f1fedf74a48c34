// "Set Controls": its defaults, its set-up, and the binding stores (first-time set-up,
// reloading from the game attributes, the static blocks on keyboard bindings).
#include "scripts/pack/controls/SetControls.h"

#include <cmath>

#include "platform/input/Joystick.h"
#include "platform/input/KeyCodes.h"
#include "runtime/Convert.h"
#include "scripts/pack/InformationCheck.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/support/GamepadInputs.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"
#include "zorbyne/utils/Utils.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::Input;

// ---- defaults ----

runtime::ArrayRef Design_670_670_SetControls::defaultMenuOptions() {
  // The pieces between slashes are cut apart in init. The fifth is the name of one of this class's
  // custom events (SetControl, SetAllControls, SetDefault, CloseControls) and the sixth is the
  // description, so a slash inside a description would split it in two.
  return runtime::makeArray({"Set Control/0/0/0/SetControl/Customize a control.",
                             "Set All/0/0/0/SetAllControls/Customize all controls in order.",
                             "Default/0/0/0/SetDefault/Set all controls to their default values.",
                             "Exit/0/0/0/CloseControls/Close this menu."});
}

runtime::ArrayRef Design_670_670_SetControls::defaultDisplayPositions() { return runtime::makeArray({"0,0,0"}); }

runtime::MapRef Design_670_670_SetControls::defaultGamepadTranslator() {
  // Keyed by gamepad input id. A value holds alternatives separated by "|", each with a controller
  // model, or "-" for no particular model, then two texts to show the input by. Init cuts at "|"
  // alone, so "0" becomes three texts, the last "-,A,GreenA", whose commas are still to be split
  // by whoever reads them.
  return runtime::makeMap({
      {"up hat", "-,D-pad Up,D-pad Up"},
      {"down hat", "-,D-pad Down,D-pad Down"},
      {"left hat", "-,D-pad Left,D-pad Left"},
      {"right hat", "-,D-pad Right,D-pad Right"},
      {"-axis 0", "-,L-Analog Left,L-Analog Left"},
      {"+axis 0", "-,L-Analog Right,L-Analog Right"},
      {"-axis 1", "-,L-Analog Up,L-Analog Up"},
      {"+axis 1", "-,L-Analog Down,L-Analog Down"},
      {"-axis 2", "PS4 Controller,R-Analog Left,R-Analog Left"},
      {"+axis 2", "PS4 Controller,R-Analog Right,R-Analog Right|-,LT,LT"},
      {"-axis 3", "PS4 Controller,R-Analog Up,R-Analog Up|-,R-Analog Left,R-Analog Left"},
      {"+axis 3", "PS4 Controller,R-Analog Down,R-Analog Down|-,R-Analog Right,R-Analog Right"},
      {"-axis 4", "-,R-Analog Up,R-Analog Up"},
      {"+axis 4", "PS4 Controller,L2,L2|Nintendo Switch Pro Controller,ZL,ZL|-,R-Analog Down,R-Analog Down"},
      {"+axis 5", "PS4 Controller,R2,R2|Nintendo Switch Pro Controller,ZR,ZR|-,RT,RT"},
      {"0", "PS4 Controller,X,BlueX|Nintendo Switch Pro Controller,B,B|-,A,GreenA"},
      {"1", "PS4 Controller,Circle,Circle|Nintendo Switch Pro Controller,A,A|-,B,RedB"},
      {"2", "PS4 Controller,Square,Square|Nintendo Switch Pro Controller,Y,Y|-,X,BlueX"},
      {"3", "PS4 Controller,Triangle,Triangle|Nintendo Switch Pro Controller,X,X|-,Y,YellowY"},
      {"4", "PS4 Controller,Share,Share|Nintendo Switch Pro Controller,-,-|-,Change View,Change View"},
      {"5", "PS4 Controller,PS,PS|Nintendo Switch Pro Controller,Home,Home|-,Guide,Guide"},
      {"6", "PS4 Controller,Options,Options|Nintendo Switch Pro Controller,+,+|-,Menu,Menu"},
      {"7", "PS4 Controller,L3,L3|-,Left Analog Press,Left Analog Press"},
      {"8", "PS4 Controller,R3,R3|-,Right Analog Press,Right Analog Press"},
      {"9", "PS4 Controller,L1,L1|Nintendo Switch Pro Controller,L,L|-,LB,LB"},
      {"10", "PS4 Controller,R1,R1|Nintendo Switch Pro Controller,R,R|-,RB,RB"},
      {"11", "PS4 Controller,D-pad Up,D-pad Up"},
      {"12", "PS4 Controller,D-pad Down,D-pad Down"},
      {"13", "PS4 Controller,D-pad Left,D-pad Left"},
      {"14", "PS4 Controller,D-pad Right,D-pad Right"},
      {"15", "PS4 Controller,Touchpad,Touchpad"},
  });
}

runtime::MapRef Design_670_670_SetControls::defaultControlConfigGameAttributeMap() {
  // "-" is the fallback for a controller whose device name has no entry here. A model gets
  // bindings of its own when its name is added with another game attribute.
  return runtime::makeMap({{"-", GAME_CONTROLS}});
}

runtime::MapRef Design_670_670_SetControls::defaultInformationConditions() {
  // In these entries the leading number equals the count of conditions after it: Select has 2,
  // LangPT has 1. Keep the two in step when adding a condition. LangPT is also the name the Menu
  // entry of the fonts map refers to.
  return runtime::makeMap({
      {"Select", "2|_MenuMode,Set Controls,-,Equal,PickControl|_ControlstoSet,Set Controls,-,Equal,0"},
      {"Set", "2|_MenuMode,Set Controls,-,Equal,PickControl|_ControlstoSet,Set Controls,-,Greater,0"},
      {"LangPT", "1|LanguageFile,[Global],-,Equal,PT.txt"},
  });
}

runtime::MapRef Design_670_670_SetControls::defaultControlValuesOffsets() {
  // The keys are the words that follow the label in defaultControlsMap. The values stay texts, and
  // each text is itself the key to its pieces in the split cache.
  return runtime::makeMap({{"Keyboard", "Text,86,0,1,Menu"}, {"Gamepad", "Icon,71,0,1,Menu"}});
}

runtime::ArrayRef Design_670_670_SetControls::defaultControlsOrder() {
  // The same six names as the keys of defaultControlsMap. Set-up and loading walk that map and not
  // this list, so a name added here alone gets no keyboard binding from them.
  return runtime::makeArray({"up", "down", "left", "right", "action1", "action2"});
}

runtime::MapRef Design_670_670_SetControls::defaultControlsMap() {
  // The key is the control's name without a player prefix. The value is its label and then the
  // kinds of input, which match the keys of defaultControlValuesOffsets.
  return runtime::makeMap({{"up", "Up,Keyboard,Gamepad"},
                           {"down", "Down,Keyboard,Gamepad"},
                           {"left", "Left,Keyboard,Gamepad"},
                           {"right", "Right,Keyboard,Gamepad"},
                           {"action1", "Action 1,Keyboard,Gamepad"},
                           {"action2", "Action 2,Keyboard,Gamepad"}});
}

runtime::MapRef Design_670_670_SetControls::defaultBlockedInputsMap() {
  return runtime::makeMap({{"-", "-axis 5,-axis 2"}, {"PS4 Controller", "-axis 5,-axis 4"}});
}

runtime::MapRef Design_670_670_SetControls::defaultFontsMap() {
  // Alternatives are separated by "|", each a condition name, or "-" for none, and two font names.
  // Init turns these texts into nested lists.
  return runtime::makeMap({{"Menu", "-,ArcadeWhite,ArcadeYellow|LangPT,UpperLowerWhiteFont,UpperLowerYellowFont"},
                           {"Single", "-,ArcadeWhite,ArcadeWhite"}});
}

// ---- set-up ----

namespace {

// Every value of the map replaced by its text split on the separator. A list or map
// attribute that neither the class nor the data gives is taken as empty.
void splitValues(MapRef& map, std::string_view separator) {
  // The map is taken by reference, so an attribute that was null holds the new empty map
  // afterwards.
  if (!map) map = newMap();
  // Run this once for a map: afterwards its values are lists, no longer the texts the split
  // expects. The keys stay the same.
  for (const std::string& key : map->keys()) map->set(key, split(textOf(map->get(key)), separator));
}

// The whole text is the key to its own pieces, so equal entries share one list. The same text
// cached again with another separator would replace the first pieces.
void cacheEach(const MapRef& cache, const ArrayRef& list, std::string_view separator) {
  for (std::size_t i = 0; i < sizeOf(list); ++i) {
    const std::string text = textOf((*list)[i]);
    cache->set(text, split(text, separator));
  }
}

}  // namespace

// The order matters. The split cache and the converted maps come before the first-time set-up,
// which walks _ControlsMap and writes to the cache, and the binding stores are set up before the
// menu opens.
void Design_670_670_SetControls::init() {
  // Players.
  if (_NumberofPlayers < 1) _NumberofPlayers = 1;
  if (_NumberofPlayers > 1) Input::multipleGamepadsEnabled = true;
  // Split cache of single texts.
  _BehaviorSplitValues = newMap();
  // Pointers to the attributes, with the separator for each. Several share the default "0,0",
  // which is harmless because they share the comma too.
  const std::pair<const Text*, const char*> singles[] = {
      {&_CursorAnimations, ","},          {&_ScrollbarDimensions, ","}, {&_ScrollbarUsedImage, "/"},
      {&_ScrollbarXandYPositions, ","},   {&_FastMoveTimes, ","},       {&_MenuCursorOffsets, ","},
      {&_DescriptionXandYPositions, ","}, {&_ControlIconOffsets, ","}};
  for (const auto& [text, separator] : singles)
    _BehaviorSplitValues->set(textOf(*text), split(textOf(*text), separator));
  // Split cache of lists.
  if (!_DisplayPositions) _DisplayPositions = newList();
  if (!_MenuOptions) _MenuOptions = newList();
  if (!_ControlsOrder) _ControlsOrder = newList();
  cacheEach(_BehaviorSplitValues, _DisplayPositions, ",");
  // Options are split at slashes, so their descriptions may contain commas.
  cacheEach(_BehaviorSplitValues, _MenuOptions, "/");
  // Maps converted in place.
  splitValues(_ControlsMap, ",");
  splitValues(_GamepadTranslator, "|");
  splitValues(_BlockedInputsMap, ",");
  // More split cache entries.
  if (!_ControlValuesOffsets) _ControlValuesOffsets = newMap();
  // Unlike _ControlsMap, this map keeps its texts and the pieces go to the cache.
  for (const std::string& key : _ControlValuesOffsets->keys()) {
    const std::string text = textOf(_ControlValuesOffsets->get(key));
    _BehaviorSplitValues->set(text, split(text, ","));
  }
  if (!_MenuWindows) _MenuWindows = newList();
  cacheEach(_BehaviorSplitValues, _MenuWindows, ",");
  // Menu Information.
  if (!_MenuInformation) _MenuInformation = newList();
  // An entry is a condition name, "|", and comma-separated details. "Select|a,b" is cached twice:
  // "ConditionKeySelect|a,b" gives "Select", and "InfoSelect|a,b" gives the list a, b. Anything
  // after a second "|" is not used.
  for (std::size_t i = 0; i < _MenuInformation->size(); ++i) {
    const std::string e = textOf((*_MenuInformation)[i]);
    const ArrayRef parts = split(e, "|");
    _BehaviorSplitValues->set("ConditionKey" + e, Dynamic(pieceText(parts, 0)));
    _BehaviorSplitValues->set("Info" + e, split(pieceText(parts, 1), ","));
  }
  // Fonts Map converted in place.
  if (!_FontsMap) _FontsMap = newMap();
  // "Menu" goes from one text to two lists: "-", ArcadeWhite, ArcadeYellow, and LangPT,
  // UpperLowerWhiteFont, UpperLowerYellowFont.
  for (const std::string& key : _FontsMap->keys()) {
    const ArrayRef alternatives = split(textOf(_FontsMap->get(key)), "|");
    _DummyList = newList();
    for (std::size_t i = 0; i < alternatives->size(); ++i)
      _DummyList->push_back(split(textOf((*alternatives)[i]), ","));
    // The map gets a copy because the scratch list stays reachable through _DummyList after the
    // loop.
    _FontsMap->set(key, copyList(_DummyList));
  }
  // Information Conditions.
  prepareConditions(_BehaviorSplitValues, _InformationConditions);
  // Fresh containers and connected gamepads.
  _MenuActorsMap = newMap();
  _TextDatabase = newMap();
  _ConnectedControllers = newList();
  _ControlIconActorsList = newList();
  _ValuestoSet = newMap();
  refreshConnectedControllers();
  // Control configuration.
  std::string g = textOf(entryOf(_ControlConfigGameAttributeMap, "-"));
  // Just the first connected controller counts here, and without an entry for it the "-" attribute
  // stays. Set-up and loading choose again for each player.
  if (sizeOf(_ConnectedControllers) > 0 && hasKey(_ControlConfigGameAttributeMap, textOf((*_ConnectedControllers)[0])))
    g = textOf(entryOf(_ControlConfigGameAttributeMap, textOf((*_ConnectedControllers)[0])));
  const MapRef configuration = storedMapIfAny(g);
  // Working on a copy keeps later changes to the configuration out of the stored map until they
  // are saved on purpose.
  _ControlConfiguration = configuration ? zorbyne::utils::Utils::copyMap(configuration) : newMap();
  // Player prefixes.
  setPrefixes(_NumberofPlayers > 1 ? roundedNumber(_PlayerNumber) : 0);
  // Joystick sensitivity.
  Input::setJoySensitivity(_AnalogSensitivity / 100);
  // First-time set-up.
  if (!hasValue(getGameAttribute(textOf(_SetupControlsValue)))) _customEvent_SetupControls();
  // Opening.
  if (_StartOpen) _customEvent_CallControls();
  // Listeners.
  auto& events = engineEvents();
  addListener(events.whenUpdated, handler("_event_Updating"));
  // Listeners are attached by the control's name as it is now. Giving one of these attributes
  // another name later does not move its listener.
  const std::pair<const Text*, const char*> controls[] = {
      {&_SelectKey, "_event_SelectKey"}, {&_ExitMenuKey, "_event_CloseMenuKey"}, {&_UpKey, "_event_UpKey"},
      {&_DownKey, "_event_DownKey"},     {&_LeftKey, "_event_LeftKey"},          {&_RightKey, "_event_RightKey"}};
  for (const auto& [control, listener] : controls)
    addListener(events.whenKeyPressedEvents->getOrCreateEvent(textOf(*control)), handler(listener));
  addListener(events.whenAnyGamepadPressed, handler("_event_AnyButton"));
  addListener(events.whenAnyKeyPressed, handler("_event_AnyKey"));
  addListener(events.whenDrawing, handler("_event_Drawing"));
}

void Design_670_670_SetControls::_customEvent_TextFromFile() { textFromFile(*this); }

void Design_670_670_SetControls::_customEvent_InformationCheck() {
  informationCheck({_BehaviorSplitValues, _CheckKey, _CompletedConditions});
}

// The argument is the full text that was split, not the name of an attribute. A text changed after
// init has no entry until it is split and cached again.
runtime::ArrayRef Design_670_670_SetControls::cached(const std::string& text) const {
  return listOf(entryOf(_BehaviorSplitValues, text));
}

// ---- the binding stores ----

void Design_670_670_SetControls::refreshConnectedControllers() {
  // Built anew each time, so controllers that have gone drop out. Players are matched to
  // controllers by position in this list, and a device without a joystick takes up no position.
  _ConnectedControllers = newList();
  for (const auto& [id, joystick] : platform::Joystick::devices())
    if (joystick) _ConnectedControllers->push_back(Dynamic(joystick->name));
}

// Sets state that storeName and the loops below read, so call it before them for each player. With
// several players and n = 1, "P#" gives "P1" and the gamepad prefix is "1, ". With one player both
// are empty and n is ignored.
void Design_670_670_SetControls::setPrefixes(double n) {
  if (_NumberofPlayers > 1) {
    const std::string number = runtime::toText(Dynamic(n));
    _UsedPlayerPrefix = replaceAll(textOf(_PlayerIdentifier), "#", number);
    _UsedGamepadPrefix = number + ", ";
  } else {
    _UsedPlayerPrefix = "";
    _UsedGamepadPrefix = "";
  }
}

// For example "P1KeyboardConfig" for player 1 of several, or plain "KeyboardConfig" with a single
// player. The result depends on the last setPrefixes call.
std::string Design_670_670_SetControls::storeName(const Text& attribute) const {
  return textOf(_UsedPlayerPrefix) + textOf(attribute);
}

// Looks up the name of the nth connected controller and falls back to the "-" entry when the map
// does not know that model.
std::string Design_670_670_SetControls::controllerAttributeName(double n) {
  const std::string d = textOf(elementAtNumber(_ConnectedControllers, n));
  if (hasKey(_ControlConfigGameAttributeMap, d)) return textOf(entryOf(_ControlConfigGameAttributeMap, d));
  return textOf(entryOf(_ControlConfigGameAttributeMap, "-"));
}

void Design_670_670_SetControls::chooseControllerMap(double n, bool quiet) {
  const std::string name = controllerAttributeName(n);
  const MapRef held = quiet ? mapOf(getGameAttribute(name)) : storedMapIfAny(name);
  // Copies again only when the present configuration cannot stand for the held map, which spares
  // the drawing a new copy each frame. With no map held, the configuration becomes empty.
  if (!unsharedCopyOf(_ControlConfiguration, held))
    _ControlConfiguration = held ? zorbyne::utils::Utils::copyMap(held) : newMap();
}

// An empty result tells the caller to leave the control alone: LoadControls tests it before it
// unmaps anything.
std::optional<std::int32_t> Design_670_670_SetControls::storedKeyCode(const Dynamic& value,
                                                                      const std::string& where) const {
  // The input system knows key codes up to the last classic one.
  if (const auto code = wholeNumberIn(value, 0, platform::kMaxKeyCode)) return code;
  savedDataWarning(where, value, "not bound");
  return std::nullopt;
}

// An empty list can mean nothing was stored or that no stored id was good. Callers that must tell
// these apart look at the value itself, as LoadControls does.
runtime::ArrayRef Design_670_670_SetControls::storedInputIds(const Dynamic& value, const std::string& where) const {
  ArrayRef ids = newList();
  // Numbers pass as well as texts, since button ids such as "0" are plain numbers. Null is an
  // unbound control and is not logged.
  if (!value.isString() && !value.isNumber()) {
    if (!value.isNull()) savedDataWarning(where, value, "not bound");
    return ids;
  }
  const ArrayRef parts = split(textOf(value), INPUT_SEPARATOR);
  bool damaged = false;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    const std::string id = textOf((*parts)[i]);
    if (isGamepadInputId(id)) ids->push_back(Dynamic(id));
    else damaged = true;
  }
  // One warning for the whole value, however many ids are bad. With two good ids and one bad, the
  // two are returned and the log says so.
  if (damaged) savedDataWarning(where, value, ids->empty() ? "not bound" : "only its good inputs bound");
  return ids;
}

void Design_670_670_SetControls::_customEvent_SetupControls() {
  // The mark makes this a one-time step: a repeated call must not replace the player's bindings
  // with fresh stores.
  if (!getGameAttribute(textOf(_SetupControlsValue)).isNull()) return;
  packDebugTrace("ZZZZZZZ SetupControls", *this, "_customEvent_SetupControls");
  setGameAttribute(textOf(_SetupControlsValue), true);
  refreshConnectedControllers();
  // The player count is cut to a whole number: 2.5 gives players 0 and 1.
  for (double n = 0; n < std::trunc(_NumberofPlayers); ++n) {
    setPrefixes(n);
    for (const Text* store :
         {&_KeyboardDefaultControls, &_GamepadDefaultControls, &_KeyboardConfig, &_KeyboardStoredValues})
      setGameAttribute(storeName(*store), newMap());
    const MapRef keyboardConfig = storedMap(storeName(_KeyboardConfig));
    const MapRef keyboardDefault = storedMap(storeName(_KeyboardDefaultControls));
    const MapRef keyNames = storedMap(storeName(_KeyboardStoredValues));
    for (const std::string& c : _ControlsMap->keys()) {
      _UsedControlName = Dynamic(textOf(_UsedPlayerPrefix) + c);
      // The input system knows the control by its prefixed name, such as "P1up", while the stores
      // use plain "up" because their own names carry the prefix. Just the first of its keys is
      // recorded.
      const Dynamic k = elementAt(_customBlock_GetControlKeysList(textOf(_UsedControlName).c_str()), 0);
      keyboardConfig->set(c, k);
      // The defaults are the keys bound at the moment of this first set-up, so it has to run
      // before the player rebinds anything.
      keyboardDefault->set(c, k);
      keyNames->set(c, Dynamic(_customBlock_GetNameofKey(asNumber(k))));
    }
    chooseControllerMap(n);
    const MapRef gamepadDefault = storedMap(storeName(_GamepadDefaultControls));
    for (const std::string& c : _ControlConfiguration->keys()) {
      _UsedControlName = Dynamic(textOf(_UsedPlayerPrefix) + c);
      const ArrayRef ids = storedInputIds(_ControlConfiguration->get(c), "the gamepad binding of " + c);
      _BehaviorSplitValues->set("SetupButtons", ids);
      for (std::size_t i = 0; i < ids->size(); ++i) {
        // For player 1 of several, "+axis 0" becomes "1, +axis 0" and is mapped to a control such
        // as "P1right".
        const std::string id = textOf(_UsedGamepadPrefix) + textOf((*ids)[i]);
        packDebugTrace(textOf(_UsedControlName), *this, "_customEvent_SetupControls");
        packDebugTrace(id, *this, "_customEvent_SetupControls");
        Input::mapJoystickButton(id, textOf(_UsedControlName));
      }
      // Keeps the value as configured, not the checked list, so several ids stay together in one
      // text.
      gamepadDefault->set(c, _ControlConfiguration->get(c));
    }
    // Called inside the loop, while the prefixes and the chosen configuration still belong to this
    // player.
    _customEvent_TranslateGamepad();
  }
}

// Applies the stored bindings to the input system, player by player, gamepad first and then
// keyboard. Each control is unmapped just before it is mapped again, so running this repeatedly
// does not pile up bindings.
void Design_670_670_SetControls::_customEvent_LoadControls() {
  packDebugTrace("ZZZZZZZ LoadControls", *this, "_customEvent_LoadControls");
  refreshConnectedControllers();
  for (double n = 0; n < std::trunc(_NumberofPlayers); ++n) {
    setPrefixes(n);
    packDebugTrace("11", *this, "_customEvent_LoadControls");
    const std::string d = textOf(elementAtNumber(_ConnectedControllers, n));
    packDebugTrace(hasKey(_ControlConfigGameAttributeMap, d) ? d : "22", *this, "_customEvent_LoadControls");
    chooseControllerMap(n);
    packDebugTrace(textOf(Dynamic(_ControlConfiguration)), *this, "_customEvent_LoadControls");
    packDebugTrace("==========", *this, "_customEvent_LoadControls");
    for (const std::string& c : _ControlConfiguration->keys()) {
      _UsedControlName = Dynamic(textOf(_UsedPlayerPrefix) + c);
      const Dynamic held = _ControlConfiguration->get(c);
      const ArrayRef ids = storedInputIds(held, "the gamepad binding of " + c);
      // A binding that is all damage leaves the control as it is.
      if (ids->empty() && hasValue(held)) continue;
      // A null binding also gets here, with no ids: the control is unmapped and left without
      // gamepad inputs.
      Input::unmapJoystickFromControl(textOf(_UsedControlName));
      packDebugTrace(textOf(_UsedControlName), *this, "_customEvent_LoadControls");
      for (std::size_t i = 0; i < ids->size(); ++i) {
        const std::string id = textOf(_UsedGamepadPrefix) + textOf((*ids)[i]);
        packDebugTrace(id, *this, "_customEvent_LoadControls");
        Input::mapJoystickButton(id, textOf(_UsedControlName));
      }
    }
    const MapRef keyboardConfig = storedMapIfAny(storeName(_KeyboardConfig));
    // Without a keyboard store this player's keys stay as they are. The gamepad bindings above
    // have already been applied.
    if (!keyboardConfig) continue;
    for (const std::string& c : _ControlsMap->keys()) {
      // A control missing from the store, such as one added after the save was made, keeps its
      // present key.
      if (!keyboardConfig->exists(c)) continue;
      _UsedControlName = Dynamic(textOf(_UsedPlayerPrefix) + c);
      const auto code = storedKeyCode(keyboardConfig->get(c), "the key of " + textOf(_UsedControlName));
      if (!code) continue;
      // Reached only with a good code, so a damaged entry cannot leave the control without a key.
      Input::unmapKeyboardFromControl(textOf(_UsedControlName));
      Input::mapKey(*code, textOf(_UsedControlName));
    }
  }
}

// ---- the static blocks ----

runtime::ArrayRef Design_670_670_SetControls::_customBlock_GetControlKeysList(const Text& control) {
  ArrayRef keys = newList();
  // A control for which the input system returns nothing gives an empty list, not null.
  if (const auto bound = Input::getKeys(textOf(control)))
    for (const std::int32_t k : *bound) keys->push_back(Dynamic(k));
  return keys;
}

std::string Design_670_670_SetControls::_customBlock_GetNameofKey(double keyCode) {
  return zorbyne::Key::nameOfKey(whole(keyCode));
}

// Does not unmap first. To replace a control's key, call the unmap block before it, as
// LoadControls does with the input system directly.
void Design_670_670_SetControls::_customBlock_MapKeytoControl(double keyCode, const Text& control) {
  Input::mapKey(whole(keyCode), textOf(control));
}

// Takes a control and no key code, so it clears the control's keyboard bindings together, not one
// chosen key.
void Design_670_670_SetControls::_customBlock_UnmapKeyfromControl(const Text& control) {
  Input::unmapKeyboardFromControl(textOf(control));
}

}  // namespace scripts
