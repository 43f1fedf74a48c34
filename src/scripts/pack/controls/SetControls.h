// The pack's controls menu ("Set Controls"): a scene menu that shows which keys and
// gamepad inputs drive the game's controls and lets the player rebind them, one
// control or all in turn, or put them back to their defaults. The bindings live in
// game attributes (the binding stores), so they are saved with the game; gamepad
// inputs are shown by name and icon for the connected controller model.
//
// Split by concern: SetControls.cpp (set-up and the binding stores), SetControlsCapture.cpp
// (defaults, leaving and saving, capture, gamepad names), SetControlsMenu.cpp (opening,
// moving, the menu's controls, fonts), SetControlsDrawing.cpp (the per-frame menu image).
//
// What it reads back from the binding stores can come from a saved game, which a player
// can edit: key codes and input ids are checked before they reach the input system, and
// a bad entry is logged ("Saved data: ...") and skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/WindowPieces.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_670_670_SetControls : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_670_670_SetControls)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  using SceneRef = std::shared_ptr<zorbyne::models::Scene>;
  using ActorTypeRef = zorbyne::behavior::Script::ActorType;

  SKV_SCRIPT_ATTRIBUTE(Image, _MenuImage, "Menu Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ScrollbarBackgroundImage, "Scrollbar Background Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ScrollbarDimensions, "Scrollbar Dimensions", "3,3,30");
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectKey, "Select Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ExitMenuKey, "Exit Menu Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DownKey, "Down Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UpKey, "Up Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RightKey, "Right Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _LeftKey, "Left Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _StoppedMenu, "Stopped Menu", false);
  SKV_SCRIPT_ATTRIBUTE(double, _FastMoveCounter, "Fast Move Counter", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _FastMoveTimes, "Fast Move Times", "0.3,0.1");
  SKV_SCRIPT_ATTRIBUTE(bool, _MenuOpen, "Menu Open", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _MenuMode, "Menu Mode", "");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _OptionSelectSound, "Option Select Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MenuOptions, "Menu Options", defaultMenuOptions());
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentOption, "Current Option", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ControlstoSet, "Controls to Set", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ControlOn, "Control On", false);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentControl, "Current Control", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _KeyboardConfig, "Keyboard Config", "KeyboardConfig");
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _MenuInstance, "Menu Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _ScrollbarImage, "Scrollbar Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _MenuWindowActor, "Menu Window Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MenuWindows, "Menu Windows", nullptr);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ScrollbarBackgroundColor, "Scrollbar Background Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _ScrollbarXandYPositions, "Scrollbar X and Y Positions", "0,0");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ScrollbarColor, "Scrollbar Color", 0xFFFFFF);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DisplayPositions, "Display Positions", defaultDisplayPositions());
  SKV_SCRIPT_ATTRIBUTE(double, _InitialDisplayIncrement, "Initial Display Increment", 1);
  SKV_SCRIPT_ATTRIBUTE(double, _InitialDisplay, "Initial Display", 0);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _MenuFont, "Menu Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _CurrentFont, "Current Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DescriptionXandYPositions, "Description X and Y Positions", "0,0");
  SKV_SCRIPT_ATTRIBUTE(double, _SpacebetweenLines, "Space between Lines", 12);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _OptionCursorActor, "Option Cursor Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CursorAnimations, "Cursor Animations", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _MenuCursorOffsets, "Menu Cursor Offsets", "0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _MenuCursorActor, "Menu Cursor Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MenuInformation, "Menu Information", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Hide, "Hide", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _InitialMenuMode, "Initial Menu Mode", "");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _MenuCursorType, "Menu Cursor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _MenuWindowType, "Menu Window Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _MenutoPause, "Menu to Pause", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _HideMenu, "Hide Menu", false);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _ExitMenuSound, "Exit Menu Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CycleItemsSound, "Cycle Items Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _WrapAround, "Wrap Around", true);
  SKV_SCRIPT_ATTRIBUTE(double, _FadeTime, "Fade Time", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MenuOpacity, "Menu Opacity", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _AnalogSensitivity, "Analog Sensitivity", 25);
  SKV_SCRIPT_ATTRIBUTE(bool, _UsedControl, "Used Control", false);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _ControlSelectSound, "Control Select Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CursorUse, "Cursor Use", "Options,Controls");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _HighlightFont, "Highlight Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _OptionsKeyUsage, "Options Key Usage", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ControlsKeyUsage, "Controls Key Usage", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _StartOpen, "Start Open", true);
  SKV_SCRIPT_ATTRIBUTE(SceneRef, _ScenetoSwitch, "Scene to Switch", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SwitchScenetoClose, "Switch Scene to Close", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _GamepadSaveName, "Gamepad Save Name", "GamepadFile");
  SKV_SCRIPT_ATTRIBUTE(bool, _Blink, "Blink", false);
  SKV_SCRIPT_ATTRIBUTE(double, _BlinkTime, "Blink Time", 15);
  SKV_SCRIPT_ATTRIBUTE(double, _BlinkTicks, "Blink Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _GamepadTranslator, "Gamepad Translator", defaultGamepadTranslator());
  SKV_SCRIPT_ATTRIBUTE(double, _CursorTweenTime, "Cursor Tween Time", 0.1);
  SKV_SCRIPT_ATTRIBUTE(bool, _SettingAll, "Setting All", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConnectedControllers, "Connected Controllers", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _BlockedInputs, "Blocked Inputs", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ScrollbarStyle, "Scrollbar Style", "");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ScrollbarActorType, "Scrollbar Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _ScrollbarActor, "Scrollbar Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ScrollbarUsedImage, "Scrollbar Used Image", "0/0");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ControlIconType, "Control Icon Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ControlIconOffsets, "Control Icon Offsets", "0,0");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _ControlIconActor, "Control Icon Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ControlIconActorsList, "Control Icon Actors List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseControlIcons, "Use Control Icons", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ControlConfigGameAttributeMap, "Control Config Game Attribute Map",
                       defaultControlConfigGameAttributeMap());
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowInput, "Show Input", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _MenuActorsMap, "Menu Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CompletedConditions, "Completed Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CheckKey, "Check Key", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _InformationConditions, "Information Conditions",
                       defaultInformationConditions());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ControlValuesOffsets, "Control Values Offsets", defaultControlValuesOffsets());
  SKV_SCRIPT_ATTRIBUTE(Text, _KeyboardOffsets, "Keyboard Offsets", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _GamepadOffsets, "Gamepad Offsets", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _KeyboardDefaultControls, "Keyboard Default Controls", "KeyboardDefault");
  SKV_SCRIPT_ATTRIBUTE(Text, _GamepadDefaultControls, "Gamepad Default Controls", "GamepadDefault");
  SKV_SCRIPT_ATTRIBUTE(Text, _GamepadStoredValues, "Gamepad Stored Values", "Gamepad");
  SKV_SCRIPT_ATTRIBUTE(Text, _KeyboardStoredValues, "Keyboard Stored Values", "Keyboard");
  SKV_SCRIPT_ATTRIBUTE(Text, _GamepadStoredAnimations, "Gamepad Stored Animations", "GamepadAnimations");
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ValuestoSet, "Values to Set", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _InputCooldown, "Input Cooldown", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedXPosition, "Used X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedYPosition, "Used Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _OldResolution, "Old Resolution", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ControlConfiguration, "Control Configuration", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ControlsOrder, "Controls Order", defaultControlsOrder());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ControlsMap, "Controls Map", defaultControlsMap());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _GamepadValuesMap, "Gamepad Values Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _GamepadAnimationsMap, "Gamepad Animations Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BlockedInputsMap, "Blocked Inputs Map", defaultBlockedInputsMap());
  SKV_SCRIPT_ATTRIBUTE(Text, _PlayerIdentifier, "Player Identifier", "P#");
  SKV_SCRIPT_ATTRIBUTE(double, _PlayerNumber, "Player Number", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedPlayerPrefix, "Used Player Prefix", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedGamepadPrefix, "Used Gamepad Prefix", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _GamepadSlotCheck, "Gamepad Slot Check", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _UsedControlName, "Used Control Name", runtime::Dynamic());
  SKV_SCRIPT_ATTRIBUTE(Text, _PreviousControl, "Previous Control", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofPlayers, "Number of Players", 1);
  SKV_SCRIPT_ATTRIBUTE(double, _ScrollbarY, "Scrollbar Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ScrollbarMaxHeight, "Scrollbar Max Height", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ScrollbarCurrentHeight, "Scrollbar Current Height", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ScrollbarMinimumHeight, "Scrollbar Minimum Height", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ScrollbarCurrentY, "Scrollbar Current Y", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _FontsMap, "Fonts Map", defaultFontsMap());
  SKV_SCRIPT_ATTRIBUTE(Text, _OptionsFontKey, "Options Font Key", "Menu");
  SKV_SCRIPT_ATTRIBUTE(Text, _ItemsFontKey, "Items Font Key", "Menu");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFontKey, "Used Font Key", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _DescriptionFontKey, "Description Font Key", "Menu");
  SKV_SCRIPT_ATTRIBUTE(bool, _UniqueControls, "Unique Controls", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentGamepad, "Current Gamepad", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SetupControlsValue, "Setup Controls Value", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _LastInput, "Last Input", "");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _ShowInputFont, "Show Input Font", nullptr);

  static runtime::ArrayRef defaultMenuOptions();
  static runtime::ArrayRef defaultDisplayPositions();
  static runtime::MapRef defaultGamepadTranslator();
  static runtime::MapRef defaultControlConfigGameAttributeMap();
  static runtime::MapRef defaultInformationConditions();
  static runtime::MapRef defaultControlValuesOffsets();
  static runtime::ArrayRef defaultControlsOrder();
  static runtime::MapRef defaultControlsMap();
  static runtime::MapRef defaultBlockedInputsMap();
  static runtime::MapRef defaultFontsMap();

  void init() override;
  // What the menu tells the player of a save that failed; empty when none did.
  const std::string& saveFault() const { return _saveFault; }
  // What it tells of a key it cannot take; empty when it tells nothing of one.
  const std::string& keyRefused() const { return _KeyRefused; }

  // Opening, fading and closing.
  SKV_CUSTOM_EVENT(CallControls);
  SKV_CUSTOM_EVENT(ShowMenu);
  SKV_CUSTOM_EVENT(HideMenu);
  SKV_CUSTOM_EVENT(CloseMenu);
  SKV_CUSTOM_EVENT(RestartMenu);
  SKV_CUSTOM_EVENT(StopMenu);
  // Moving through the options and the controls.
  SKV_CUSTOM_EVENT(NextOption);
  SKV_CUSTOM_EVENT(PreviousOption);
  SKV_CUSTOM_EVENT(NextItem);
  SKV_CUSTOM_EVENT(PreviousItem);
  SKV_CUSTOM_EVENT(SetFont);
  // The binding stores, defaults, leaving, capture and gamepad names.
  SKV_CUSTOM_EVENT(SetupControls);
  SKV_CUSTOM_EVENT(LoadControls);
  SKV_CUSTOM_EVENT(SetDefault);
  SKV_CUSTOM_EVENT(CloseControls);
  SKV_CUSTOM_EVENT(SetControl);
  SKV_CUSTOM_EVENT(SetAllControls);
  SKV_CUSTOM_EVENT(TranslateGamepad);
  SKV_CUSTOM_EVENT(TextFromFile);
  SKV_CUSTOM_EVENT(InformationCheck);

  static runtime::ArrayRef _customBlock_GetControlKeysList(const Text& control);
  SKV_STATIC(_customBlock_GetControlKeysList);
  static std::string _customBlock_GetNameofKey(double keyCode);
  SKV_STATIC(_customBlock_GetNameofKey);
  static void _customBlock_MapKeytoControl(double keyCode, const Text& control);
  SKV_STATIC(_customBlock_MapKeytoControl);
  static void _customBlock_UnmapKeyfromControl(const Text& control);
  SKV_STATIC(_customBlock_UnmapKeyfromControl);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_AnyKey(runtime::Dynamic event);
  SKV_METHOD(_event_AnyKey);
  void _event_AnyButton(const Text& id);
  SKV_METHOD(_event_AnyButton);
  void _event_SelectKey(bool pressed, bool released);
  SKV_METHOD(_event_SelectKey);
  void _event_CloseMenuKey(bool pressed, bool released);
  SKV_METHOD(_event_CloseMenuKey);
  void _event_UpKey(bool pressed, bool released);
  SKV_METHOD(_event_UpKey);
  void _event_DownKey(bool pressed, bool released);
  SKV_METHOD(_event_DownKey);
  void _event_LeftKey(bool pressed, bool released);
  SKV_METHOD(_event_LeftKey);
  void _event_RightKey(bool pressed, bool released);
  SKV_METHOD(_event_RightKey);

 private:
  // ---- the binding stores (SetControls.cpp) ----
  runtime::ArrayRef cached(const std::string& text) const;
  void refreshConnectedControllers();
  // The player and gamepad prefixes of player n.
  void setPrefixes(double n);
  std::string storeName(const Text& attribute) const;
  // The game attribute whose map holds the gamepad bindings of player n's controller.
  std::string controllerAttributeName(double n);
  // The drawing chooses it every frame and leaves a damaged attribute to the events to report.
  void chooseControllerMap(double n, bool quiet = false);
  // A key code or input id read back from a store, checked before the input system
  // gets it; nothing (and the log line) for a bad one.
  std::optional<std::int32_t> storedKeyCode(const runtime::Dynamic& value, const std::string& where) const;
  runtime::ArrayRef storedInputIds(const runtime::Dynamic& value, const std::string& where) const;
  // ---- capture and defaults (SetControlsCapture.cpp) ----
  void playMenuSound(const SoundRef& sound) const;
  std::string currentControl() const;
  void afterCapture();
  void saveAndSwitch();
  void switchToClose();
  void saveGamepadFile();
  // Looked at every frame: a key without a code pressed while the menu waits for a key.
  void watchKeysWithoutCode();
  // ---- the menu (SetControlsMenu.cpp) ----
  void fadeMenuTo(double target);
  void teardown(bool withExitSound);
  Actor* makeMenuActor(const ActorTypeRef& type, double x, double y);
  double textWidth(const FontRef& font) const;
  void placeControlCursor(bool glide);
  void placeOptionCursor(bool glide);
  // The option the menu's pointer is on, said in the behaviour's commentary (the log at
  // its debug level) as the menu opens and as the pointer moves.
  void sayOption() const;
  bool inputGateOpen() const;
  void repeatCheck(bool vertical, bool forward);
  // ---- drawing (SetControlsDrawing.cpp) ----
  void applyQueuedBindings();
  void drawWindow(const runtime::ArrayRef& parts);
  void drawPicture(const Picture& picture, double x, double y) const;
  void drawText(const std::string& text, double x, double y) const;
  Picture resized(const Picture& picture, double width, double height);
  void drawScrollbar();
  void drawOptions();
  void drawControlRows();
  void drawValue(std::size_t row, const std::string& control, const std::string& layout, bool keyboard);
  void drawDescription();
  void drawNote(const std::string& note, double x, double y);
  void drawCursor(const ActorRef& cursor, std::size_t animationPiece);
  void drawInformation();
  void drawInputDisplay(zorbyne::graphics::G& g);

  // What the menu tells the player when leaving, or a gamepad capture, could not save
  // the bindings.
  std::string _saveFault;
  // What it tells of a key pressed that it cannot take, while it waits for another;
  // read by name too, so that the menu's information entries can give way to it. And
  // the presses of keys without a code it has seen.
  std::string _KeyRefused;
  SKV_FIELD(_KeyRefused);
  std::int64_t _keysWithoutCodeSeen = 0;
  // Whether it waited for a key at the last frame, to say when it starts to.
  bool _waitedForKey = false;
  // A close saved while the scene fades, which switches once the fade is over.
  bool _closeWaits = false;
  // The resized windows and scrollbars, built again only when their size or looks change.
  pack::ResizedWindows _windows;
  // The note as last laid out in lines.
  struct LaidOutNote {
    std::string text;
    FontRef font;
    double room = 0;
    std::vector<std::string> lines;
  } _note;
};

}  // namespace scripts
