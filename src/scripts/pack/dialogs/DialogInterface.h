// The pack's "Dialog Interface": a dialog text with inline commands, typed character
// by character into a window with a box, a speaker name, a portrait, a next-window
// indicator and sounds, moved on by the proceed control. Other behaviours call its
// blocks and events by name and watch `_DialogComplete` and `_Dismissed`.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

// Shared state for one dialog, worked on by several source files. The upper fields are settings,
// many of them comma lists that stay text and are read through `parts`; the lower ones change as
// the dialog runs. `init` builds the maps and lists first and then hooks up the handlers. Drawing
// drives the pace: a drawn frame counts the waits, types, then repaints the dialog picture, while
// the update step only looks after sound channels.
class Design_676_676_DialogInterface : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_676_676_DialogInterface)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  using ActorTypeRef = zorbyne::behavior::Script::ActorType;
  using Picture = std::shared_ptr<platform::bitmap::BitmapData>;

  // ---- settings ----
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DialogFont, "Dialog Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDisplay, "Text to Display", "");
  SKV_SCRIPT_ATTRIBUTE(double, _MaxLength, "Max Length", 35);
  // Height of one text row in pixels. Row n is drawn n times this below the text origin, and the
  // box height uses it too: 3 rows of 10 with margins of 3 and 3 give 36.
  SKV_SCRIPT_ATTRIBUTE(double, _LineSpace, "Line Space", 10);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _SoundperCharacter, "Sound per Character", nullptr);
  // Matched by exact names and also by the substrings "Actor" and "Variable", so a new type name
  // must not contain either word by accident. A "Variable" type is rebuilt on each painted frame
  // to fit the text.
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundType, "Background Type", "Box Variable");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _BackgroundColor, "Background Color", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumAmountofLines, "Maximum Amount of Lines", 3);
  SKV_SCRIPT_ATTRIBUTE(bool, _UsePortrait, "Use Portrait", false);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _PortraitType, "Portrait Type", nullptr);
  // Read once, when `init` registers the key listener; a later change to this text does not move
  // that listener to another control.
  SKV_SCRIPT_ATTRIBUTE(Text, _ProceedDialog, "Proceed Dialog", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _NextDialogIndicator, "Next Dialog Indicator", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeakingAnimation, "Speaking Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _IdleAnimation, "Idle Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _AccelerateDialog, "Accelerate Dialog", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateNextDialogIndicator, "Create Next Dialog Indicator", false);
  // Two animation names: the first while more text is to come, the second when the whole dialog is
  // complete.
  SKV_SCRIPT_ATTRIBUTE(Text, _IndicatorAnimation, "Indicator Animation", "0,0");
  SKV_SCRIPT_ATTRIBUTE(bool, _NoSoundwhenAccelerated, "No Sound when Accelerated", false);
  // "Actor" makes the text picture follow the actor on each drawn frame while the dialog is shown.
  SKV_SCRIPT_ATTRIBUTE(Text, _DrawMode, "Draw Mode", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _DialogBoxImage, "Dialog Box Image", "");
  SKV_SCRIPT_ATTRIBUTE(double, _LayerID, "Layer ID", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _BackgroundActorType, "Background Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CharacterName, "Character Name", "");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _NameFont, "Name Font", nullptr);
  // Order is top, bottom, left, right. The first two add to the box height and the last two to its
  // width; top and left also shift the box away from the text origin.
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundMargin, "Background Margin", "3,3,3,3");
  // Fraction of canvas width, pixels added to x, fraction of canvas height, pixels added to y,
  // then the share of the line width to shift left by: 0 aligns left, 0.5 centres, 1 aligns right.
  // On a canvas 640 wide, "0.5,10,0,3,0" puts the origin at 330,3.
  SKV_SCRIPT_ATTRIBUTE(Text, _TextXandYPositions, "Text X and Y Positions", "0,3,0,3,0");
  // Same five numbers as the text position. An optional sixth piece, "Dialog", places the name
  // relative to the text instead of the canvas.
  SKV_SCRIPT_ATTRIBUTE(Text, _NameXandYPositions, "Name X and Y Positions", "0,0,0,0,0");
  // Fraction and pixels for x, then for y. An optional fifth piece, "Dialog", places the indicator
  // relative to the text block.
  SKV_SCRIPT_ATTRIBUTE(Text, _IndicatorXandYPositions, "Indicator X and Y Positions", "0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(Text, _BoxDimensions, "Box Dimensions", "Canvas,Canvas");
  // Laid out like the indicator's list, with the same optional fifth piece "Dialog".
  SKV_SCRIPT_ATTRIBUTE(Text, _PortraitXandYPositions, "Portrait X and Y Positions", "0,0,0,0");
  // Kept as text because "-" is a valid value that names no numbered channel. Code that turns this
  // into a number has to test for "-" first.
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "1");
  SKV_SCRIPT_ATTRIBUTE(Text, _DialogPosition, "Dialog Position", "0,0,0,0,0,0");
  SKV_SCRIPT_ATTRIBUTE(double, _DialogOpacity, "Dialog Opacity", 100);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseControls, "Use Controls", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _DelaysBetweenCharacters, "Delays Between Characters", "3,Instant");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DialogPresets, "Dialog Presets", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _SingleWindow, "Single Window", true);
  SKV_SCRIPT_ATTRIBUTE(Text, _DialogCanvasSize, "Dialog Canvas Size", "Screen,Screen");
  SKV_SCRIPT_ATTRIBUTE(Text, _ListofSounds, "List of Sounds", "");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _FinishDrawingSound, "Finish Drawing Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _NextWindowSound, "Next Window Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CloseDialogSound, "Close Dialog Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _DialogCanvasOriginPoint, "Dialog Canvas Origin Point", "0.5,0,0.5,0");
  SKV_SCRIPT_ATTRIBUTE(double, _PopTimer, "Pop Timer", 10);
  SKV_SCRIPT_ATTRIBUTE(Text, _PopStyle, "Pop Style", "");
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _PopInSound, "Pop In Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _NameBackgroundType, "Name Background Type", "No Background");
  SKV_SCRIPT_ATTRIBUTE(Text, _NameBoxImage, "Name Box Image", "");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _NameBackgroundColor, "Name Background Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _NameBackgroundMargin, "Name Background Margin", "3,3,3,3");
  // Width, then height, used when the name background type is "Actor Resize".
  SKV_SCRIPT_ATTRIBUTE(Text, _NameBoxDimensions, "Name Box Dimensions", "32,32");
  // Empty means the box position is worked out from the text origin, alignment and margins;
  // otherwise it is the box's x and y in canvas pixels.
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundPosition, "Background Position", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _TextCharacterOffsets, "Text Character Offsets", "0,3,0.2");

  // ---- what the dialog keeps while it runs ----
  SKV_SCRIPT_ATTRIBUTE(bool, _DrawText, "Draw Text", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _Text, "Text", "");
  // Set while a typed character waits out its delay. `typeAtPace` counts ticks only while it is
  // set and clears it to let the next one come.
  SKV_SCRIPT_ATTRIBUTE(bool, _DrawCharacter, "Draw Character", false);
  // Starts at -1, before the first character. The dialog counts as complete when this reaches the
  // length of the text to display.
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentCharacter, "Current Character", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _DialogBox, "Dialog Box", nullptr);
  // Holds a string, not a number: `paintBox` measures it in the dialog font to align the box with
  // the text.
  SKV_SCRIPT_ATTRIBUTE(Text, _TextWidth, "Text Width", "");
  SKV_SCRIPT_ATTRIBUTE(double, _DrawnCharacters, "Drawn Characters", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _PortraitActor, "Portrait Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Indicator, "Indicator", nullptr);
  // Latch that keeps `windowDone` from creating a second indicator for the same window;
  // `paintIndicator` also needs it set.
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateIndicator, "Create Indicator", false);
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentWord, "Current Word", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _LinesofText, "Lines of Text", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _LineBreak, "Line Break", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _ListIndex, "List Index", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _StartofNewLine, "Start of New Line", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Finished, "Finished", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Proceedtonextword, "Proceed to next word", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _InitialTexttoDisplay, "Initial Text to Display", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _FirstPart, "First Part", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _LastPart, "Last Part", "");
  // Set by `windowDone` when the finished window reaches the end of the text, and it then selects
  // the second indicator animation.
  SKV_SCRIPT_ATTRIBUTE(bool, _DialogComplete, "Dialog Complete", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Dismissed, "Dismissed", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsAccelerated, "Is Accelerated", false);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _SoundtoPlay, "Sound to Play", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _EnableInput, "Enable Input", false);
  SKV_SCRIPT_ATTRIBUTE(Image, _BackgroundImage, "Background Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _DialogTextInstance, "Dialog Text Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _DialogTextImage, "Dialog Text Image", nullptr);
  // Offset of the text picture from the actor's screen position, with `_UsedY`; applied in the
  // "Actor" draw mode.
  SKV_SCRIPT_ATTRIBUTE(double, _UsedX, "Used X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedY, "Used Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DelayTicks, "Delay Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Interrupted, "Interrupted", false);
  // Inline commands by word: the key is the command's name followed by the word's number, so
  // "Font12" holds a font name and "Tremble12" a rate, both in force from word 12 on. The painting
  // code cuts the number off by the length of the name.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SpecialCommandsMap, "Special Commands Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _UsedFont, "Used Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DrawingWordCount, "Drawing Word Count", 0);
  // Number of the window's first word within the whole text. Painting starts counting here, so
  // commands keyed by word still match in later windows.
  SKV_SCRIPT_ATTRIBUTE(double, _StartingDrawingWordCount, "Starting Drawing Word Count", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _TextFormatted, "Text Formatted", false);
  // Largest random shift in pixels, in either direction on both axes; 0 keeps the characters
  // still.
  SKV_SCRIPT_ATTRIBUTE(double, _TrembleRate, "Tremble Rate", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _FontStart, "Font Start", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TrembleStart, "Tremble Start", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Mute, "Mute", false);
  // Either "Instant" or a number of frames as text, so compare it with "Instant" before reading a
  // number.
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedDelay, "Used Delay", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CharacterDrawingPosition, "Character Drawing Position", 0);
  // Widest row painted so far, in pixels. Painting only raises it, and the box, name and portrait
  // are placed by it.
  SKV_SCRIPT_ATTRIBUTE(double, _LongestLineWidth, "Longest Line Width", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CanvasWidth, "Canvas Width", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CanvasHeight, "Canvas Height", 0);
  // Keyed by the list's text and not by the setting's name, so two settings that both read
  // "3,3,3,3" share one entry; treat the split lists as read-only. A setting that changes simply
  // looks up another key, and old entries can stay.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  // The sign carries the phase: above 0 counts down to the end of the pop-in, below 0 counts up to
  // the end of the pop-out, and 0 lets the text type and paint.
  SKV_SCRIPT_ATTRIBUTE(double, _UsedPopTimer, "Used Pop Timer", 0);
  // Drawn frames left until the next part starts by itself. While it runs, no next-window
  // indicator is made.
  SKV_SCRIPT_ATTRIBUTE(double, _InterruptTimer, "Interrupt Timer", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedName, "Used Name", "");
  SKV_SCRIPT_ATTRIBUTE(double, _BackgroundWidth, "Background Width", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _BackgroundHeight, "Background Height", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _NameBackgroundActor, "Name Background Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Image, _NameBackgroundImage, "Name Background Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _ValueGetter, "Value Getter", "");
  // Channel number as text to the length of the sound the dialog started there. `_event_Updating`
  // drops an entry once that sound is over, so that a later stop does not hit a foreign sound.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _SoundsMap, "Sounds Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  // Character index as text to that character's motion: its first displacement, slide progress and
  // speed, and the wave's amplitudes and speeds. A character without an entry gets no slide or
  // wave.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CharacterProperties, "Character Properties", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CharacterXOffset, "Character X Offset", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CharacterYOffset, "Character Y Offset", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CharacterIndex, "Character Index", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _LastCharacterIndex, "Last Character Index", 0);
  // Index of the window's first character; painting restarts its count from here on each frame, so
  // a character keeps its motion entry.
  SKV_SCRIPT_ATTRIBUTE(double, _InitialCharacterIndex, "Initial Character Index", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _UsedSineMotionProperties, "Used Sine Motion Properties", nullptr);
  // Width of each row in pixels, by row number, used for alignment. `paintText` appends a zero for
  // a row that has no entry yet.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _LinesWidth, "Lines Width", nullptr);

  void init() override;

  // Presets (DialogInterfacePresets.cpp).
  void _customBlock_DialogPreset(const Text& presetName);
  SKV_METHOD(_customBlock_DialogPreset);
  // The text and its inline commands (DialogInterfaceText.cpp).
  void _customBlock_DisplayDialog(const Text& text);
  SKV_METHOD(_customBlock_DisplayDialog);
  // The flow of one dialog (DialogInterfaceFlow.cpp).
  void _customEvent_StartDialog();
  SKV_METHOD(_customEvent_StartDialog);
  void _customEvent_NextPart();
  SKV_METHOD(_customEvent_NextPart);
  // Runs on each drawn frame, even before the text is shown, and again after each step of instant
  // typing, so a change of pace takes effect at once.
  void _customEvent_AccelerateCheck();
  SKV_METHOD(_customEvent_AccelerateCheck);
  void _customEvent_EnableInput();
  SKV_METHOD(_customEvent_EnableInput);
  void _customEvent_DisableInput();
  SKV_METHOD(_customEvent_DisableInput);
  void _customEvent_StopDialog();
  SKV_METHOD(_customEvent_StopDialog);
  // Called from the drawing handler when the pop-out wait ends, and that handler then skips the
  // rest of its frame.
  void _customEvent_FinishDialog();
  SKV_METHOD(_customEvent_FinishDialog);
  void _customEvent_TextFromFile();
  SKV_METHOD(_customEvent_TextFromFile);
  // The typing step and the proceed control (DialogInterfaceTyping.cpp).
  void _customEvent_DrawDialog();
  SKV_METHOD(_customEvent_DrawDialog);
  void _event_ProceedDialogControl(bool pressed, bool released);
  SKV_METHOD(_event_ProceedDialogControl);
  // Each drawn frame (DialogInterfaceDrawing.cpp).
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

  // The parts of a comma list, split once and kept in the split cache.
  runtime::ArrayRef parts(const Text& text);
  // The dialog's sounds go by "Sound Channel"; a numbered channel's sound is listed
  // in `_SoundsMap` so that the dialog can stop it.
  void playDialogSound(const SoundRef& sound, bool listed);

 private:
  // With false it starts a new cache, with true it keeps what is there and adds only missing
  // texts. `init` calls it before anything else.
  void splitSettings(bool refresh);
  // The preset parse of init.
  void parsePresets();
  // Parse steps.
  void cutCommand(const std::string& word, const std::string& opening, const std::string& name);
  void cutTag(const std::string& tag, const std::string& name);
  void insertValue(const std::string& word);
  void formatTime(const std::string& word);
  // Flow steps.
  void placeCanvas();
  // The layer of "Layer ID": the engine warns about an id the scene lacks.
  zorbyne::models::scene::Layer* dialogLayer();
  void prepareBox();
  void prepareNameBox();
  void createPortrait();
  ActorRef createPart(const ActorTypeRef& type, const Text& animation);
  void popIn();
  void paintOpening();
  // Typing steps.
  void typingSound();
  void startWord();
  void runCommands();
  void lineText();
  void characterMotion();
  void scroll();
  bool lineIsFull(double entry);
  // Drawing steps.
  void typeInstantly();
  void typeAtPace();
  void windowDone();
  void paintBox();
  void fontAndTrembleAtStart();
  void paintText();
  void moveCharacter();
  void paintName();
  void paintIndicator();
  void paintPortrait();
  Picture resized(const Picture& image, double width, double height);
};

}  // namespace scripts
