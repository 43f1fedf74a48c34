// The pack's "Text Input": a scene menu on which the player types a text, such as a
// name, by choosing cells of an on-screen character grid or on the keyboard, with a
// column of options beside it (keyboard, erase, case, default, clear, confirm). The
// confirmed text goes into the game attribute that "Text Global Value Name" names.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/Repainting.h"
#include "scripts/pack/WindowPieces.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

class Design_699_699_TextInput : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_699_699_TextInput)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  using ActorTypeRef = zorbyne::behavior::Script::ActorType;

  SKV_SCRIPT_ATTRIBUTE(Text, _TextGlobalValueName, "Text Global Value Name", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentRow, "Current Row", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentColumn, "Current Column", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentText, "Current Text", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CharacterPositions, "Character Positions", defaultPositions());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterData, "Character Data", defaultCharacters());
  SKV_SCRIPT_ATTRIBUTE(Text, _NextRowControl, "Next Row Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _PreviousRowControl, "Previous Row Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _NextColumnControl, "Next Column Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _PreviousColumnControl, "Previous Column Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectCharacterControl, "Select Character Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _EraseCharacterControl, "Erase Character Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ConfirmTextControl, "Confirm Text Control", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TextPosition, "Text Position", "0.25,4,0.13,1,0");
  SKV_SCRIPT_ATTRIBUTE(bool, _KeyboardInput, "Keyboard Input", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _MenuWindowActor, "Menu Window Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _MenuImage, "Menu Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MenuWindows, "Menu Windows", defaultWindows());
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _MenuInstance, "Menu Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _OldResolution, "Old Resolution", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _TextInputActive, "Text Input Active", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _UsedValue, "Used Value", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DefaultTextValue, "Default Text Value", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _CurrentFont, "Current Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _HighlightFont, "Highlight Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _HighlightFontUse, "Highlight Font Use", "Options,Characters");
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentOption, "Current Option", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MenuOptions, "Menu Options", defaultOptions());
  SKV_SCRIPT_ATTRIBUTE(FontRef, _MenuFont, "Menu Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _OptionsKeyUsage, "Options Key Usage", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _MenuMode, "Menu Mode", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _InitialMenuMode, "Initial Menu Mode", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CharacterLimit, "Character Limit", 16);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _ColumnLoop, "Column Loop", 0);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CycleSound, "Cycle Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _SelectCharacterSound, "Select Character Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _ConfirmSound, "Confirm Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CancelSound, "Cancel Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _MenuWindowType, "Menu Window Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _StartActive, "Start Active", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextCase, "Text Case", "None");
  SKV_SCRIPT_ATTRIBUTE(double, _MinimumCharacters, "Minimum Characters", 4);
  SKV_SCRIPT_ATTRIBUTE(bool, _FreeOptions, "Free Options", true);
  SKV_SCRIPT_ATTRIBUTE(double, _FastMoveCounter, "Fast Move Counter", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _FastMoveTimes, "Fast Move Times", "0.3,0.1");
  SKV_SCRIPT_ATTRIBUTE(Text, _DescriptionXandYPositions, "Description X and Y Positions", "3,88.5");
  SKV_SCRIPT_ATTRIBUTE(double, _SpacebetweenLines, "Space between Lines", 12);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _MenuCursorType, "Menu Cursor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _MenuCursorActor, "Menu Cursor Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CursorAnimations, "Cursor Animations", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _MenuCursorOffsets, "Menu Cursor Offsets", "0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _CursorUse, "Cursor Use", "Options,Characters");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _OptionCursorActor, "Option Cursor Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CursorTweenTime, "Cursor Tween Time", 0.1);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _BlockedNames, "Blocked Names", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _StoppedMenu, "Stopped Menu", false);
  SKV_SCRIPT_ATTRIBUTE(double, _FadeTime, "Fade Time", 0.3);
  SKV_SCRIPT_ATTRIBUTE(double, _MenuOpacity, "Menu Opacity", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _MenuActorsMap, "Menu Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MenuInformation, "Menu Information", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CompletedConditions, "Completed Conditions", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CheckKey, "Check Key", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _InformationConditions, "Information Conditions", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _ActorCharacterDisplay, "Actor Character Display", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedDescription, "Used Description", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _MinimumCharactersWarning, "Minimum Characters Warning",
                       "Name must be bigger than 4 characters.");
  SKV_SCRIPT_ATTRIBUTE(Text, _BlockedStringWarning, "Blocked String Warning", "Prohibited name detected.");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _FailSound, "Fail Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ConfirmTextTriggers, "Confirm Text Triggers", defaultTriggers());
  SKV_SCRIPT_ATTRIBUTE(Text, _CharacterDataSetGameAttributeName, "Character Data Set Game Attribute Name", "");

  static runtime::ArrayRef defaultPositions();
  static runtime::MapRef defaultCharacters();
  static runtime::ArrayRef defaultWindows();
  static runtime::ArrayRef defaultOptions();
  static runtime::ArrayRef defaultTriggers();

  void init() override;

  // Opening, closing and pausing.
  SKV_CUSTOM_EVENT(CallTextInput);
  SKV_CUSTOM_EVENT(CloseTextInput);
  SKV_CUSTOM_EVENT(RestartMenu);
  SKV_CUSTOM_EVENT(StopMenu);
  // Editing and confirming.
  SKV_CUSTOM_EVENT(SelectCharacter);
  SKV_CUSTOM_EVENT(EraseCharacter);
  SKV_CUSTOM_EVENT(ClearText);
  SKV_CUSTOM_EVENT(DefaultText);
  SKV_CUSTOM_EVENT(ConfirmText);
  // Character sets, letter case and menu modes.
  SKV_CUSTOM_EVENT(SetCharacterSet);
  SKV_CUSTOM_EVENT(UpperCase);
  SKV_CUSTOM_EVENT(LowerCase);
  SKV_CUSTOM_EVENT(CycleCase);
  SKV_CUSTOM_EVENT(PickCharacter);
  SKV_CUSTOM_EVENT(PickOption);
  // Keyboard typing.
  SKV_CUSTOM_EVENT(KeyboardOn);
  SKV_CUSTOM_EVENT(KeyboardOff);
  // Moving the highlight.
  SKV_CUSTOM_EVENT(NextRow);
  SKV_CUSTOM_EVENT(PreviousRow);
  SKV_CUSTOM_EVENT(NextColumn);
  SKV_CUSTOM_EVENT(PreviousColumn);
  SKV_CUSTOM_EVENT(NextOption);
  SKV_CUSTOM_EVENT(PreviousOption);
  SKV_CUSTOM_EVENT(TextFromFile);
  SKV_CUSTOM_EVENT(InformationCheck);

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  // Each key press, and while the menu is open each character of the window system's
  // text input (layouts, dead keys, composed letters) as a key event of its own; the
  // character code goes through charFromCharCode.
  void _event_AnyKey(const runtime::Dynamic& event);
  SKV_METHOD(_event_AnyKey);

 private:
  runtime::ArrayRef pieces(const std::string& text) const;
  double offset(std::size_t i) const;
  void playMenuSound(const SoundRef& sound) const;
  // The menu opacity tween, made on first use.
  void fadeTo(double target);
  void createCursors();
  void createCellActors();
  void finishClosing();
  void moveGridCursor();
  void moveOptionCursor(const runtime::ArrayRef& option);
  void handOver();
  // What confirming did with the text, said in the behaviour's commentary (the log at its
  // debug level): "took", or refused it and why.
  void sayConfirmed(const std::string& how, const std::string& text) const;
  // Whether the character typed is taken: one the menu font draws, of a script it takes.
  bool takesTyped(std::int32_t charCode) const;
  double rowLength(double row) const;
  // Per-step steps.
  void handleDirections();
  void selectPressed();
  void repeatHeldMoves();
  // Drawing steps.
  void prepareMenuImage();
  void drawWindow(const std::string& kind, const std::string& name, double x, double y, double w, double h);
  void drawWindows();
  void drawOptions();
  void drawEnteredText();
  void drawGrid();
  void drawDescription();
  void drawCursors();
  void drawInformation();
  void drawText(const std::string& text, double x, double y, const FontRef& font);
  void drawFrame(const ActorRef& actor, double x, double y);
  double width(const std::string& text, const FontRef& font) const;

  // The resized windows, built again only when their size or looks change.
  pack::ResizedWindows _windows;
  // The menu image's painting, done again only when what it paints changes.
  pack::Repainting _painting;
};

}  // namespace scripts
