// The pack's option window ("Display Options Actor"): a short list of choices drawn
// on the HUD over an optional background window, a cursor actor moved by named
// controls, and per option events (a sound, a value, a custom event) run after their
// delays once an option is chosen. Option sets are opened by key.
#pragma once

#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

// Holds the state of one option window, its attributes serving both as settings and as working
// memory for the methods. An option set is opened by key, which fills the current option, the
// cancel index and the background name from the set's text. From then on the update event moves or
// chooses while _Activated is true, and the drawing event repaints while _Draw is true. A choice
// starts timers whose events may in turn call the window's own custom events, as the default
// events do to pause and clear it.
class Design_658_658_DisplayOptionsActor : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_658_658_DisplayOptionsActor)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using SoundRef = std::shared_ptr<zorbyne::models::Sound>;
  using ActorTypeRef = zorbyne::behavior::Script::ActorType;

  SKV_SCRIPT_ATTRIBUTE(Text, _NextOptionKey, "Next Option Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _PreviousOptionKey, "Previous Option Key", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateCursor, "Create Cursor", true);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Cursor, "Cursor", nullptr);
  // Counted from 0; a negative value means that no option is highlighted, and then nothing can be
  // chosen.
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentOption, "Current Option", 0);
  // Drawing switches this for each option, and the measuring steps use whichever font it holds at
  // that moment.
  SKV_SCRIPT_ATTRIBUTE(FontRef, _FonttoUse, "Font to Use", nullptr);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _CycleSound, "Cycle Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);
  // The mode is matched by exact text when the picture is made, but "Variable" and "Actor" are
  // also searched for within it, to fit the texts and to create the background actor.
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundMode, "Background Mode", "Box Variable");
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _BackgroundColor, "Background Color", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _LongestOptionText, "Longest Option Text", "");
  // Two animation names: the first while the cursor moves among the options, the second once one
  // is chosen.
  SKV_SCRIPT_ATTRIBUTE(Text, _CursorAnimation, "Cursor Animation", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Image, _BackgroundImage, "Background Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _BackgroundInstance, "Background Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundImageNameorAnimation, "Background Image Name or Animation", "");
  SKV_SCRIPT_ATTRIBUTE(Image, _OptionsImage, "Options Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _OptionsInstance, "Options Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectOptionKey, "Select Option Key", nullptr);
  // Set by a choice and tested at the start of the next, so a second press can't start the events
  // twice.
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleOption, "Handle Option", false);
  // Each event begins with its delay in seconds and its kind: "0.2,Trigger,Actor,ClearOptions"
  // shouts ClearOptions to the actor after 200 milliseconds. Options refer to events by their
  // place in this list, so reordering it changes what they do.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _OptionEventsList, "Option Events List", defaultEvents());
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _BackgroundActorType, "Background Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Background, "Background", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _BackgroundMargin, "Background Margin", "3,3,3,3");
  SKV_SCRIPT_ATTRIBUTE(Text, _CursorXandYOffsets, "Cursor X and Y Offsets", "0,0");
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _OptionCursorType, "Option Cursor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(FontRef, _OptionsFont, "Options Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _HighlightFont, "Highlight Font", nullptr);
  // Scratch position written by the fitting, background, cursor and drawing steps; read it
  // directly after the step that set it.
  SKV_SCRIPT_ATTRIBUTE(double, _UsedXPosition, "Used X Position", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedYPosition, "Used Y Position", 0);
  SKV_SCRIPT_ATTRIBUTE(SoundRef, _UsedSound, "Used Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CancelOptionKey, "Cancel Option Key", nullptr);
  // Overwritten from the set's second setting at each opening; a negative value turns the cancel
  // control off.
  SKV_SCRIPT_ATTRIBUTE(double, _CancelIndex, "Cancel Index", -1);
  SKV_SCRIPT_ATTRIBUTE(double, _CursorTweenTime, "Cursor Tween Time", 0.1);
  SKV_SCRIPT_ATTRIBUTE(bool, _Draw, "Draw", false);
  // Cache of split texts. Its lists are shared between calls, so copy one before changing it.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  // Each value reads settings, a bar, then options parted by slashes, with commas inside both. An
  // option's pieces are text, x share and offset, y share and offset, alignment, and event numbers
  // joined by hyphens. A drawn text written here therefore can't contain a comma, slash or bar.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _OptionsMap, "Options Map", defaultOptions());
  SKV_SCRIPT_ATTRIBUTE(Text, _ActiveOptionKey, "Active Option Key", "");
  // These four edges are computed for the Variable modes only, margins included.
  SKV_SCRIPT_ATTRIBUTE(double, _BackgroundMaxX, "Background Max X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _BackgroundMinX, "Background Min X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _BackgroundMaxY, "Background Max Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _BackgroundMinY, "Background Min Y", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _OptionParameters, "Option Parameters", nullptr);
  // True while a background instance is on the HUD; it guards the calls that fade or remove that
  // instance.
  SKV_SCRIPT_ATTRIBUTE(bool, _BackgroundCreated, "Background Created", false);

  static runtime::ArrayRef defaultEvents();
  static runtime::MapRef defaultOptions();

  void init() override;

  void _customBlock_CallActorOptionSet(const Text& key);
  SKV_METHOD(_customBlock_CallActorOptionSet);
  void _customEvent_StartOptions();
  SKV_METHOD(_customEvent_StartOptions);
  void _customEvent_ActivateOptions();
  SKV_METHOD(_customEvent_ActivateOptions);
  void _customEvent_DeactivateOptions();
  SKV_METHOD(_customEvent_DeactivateOptions);
  void _customEvent_HideMenu();
  SKV_METHOD(_customEvent_HideMenu);
  void _customEvent_ClearOptions();
  SKV_METHOD(_customEvent_ClearOptions);
  void _customEvent_CursorPosition();
  SKV_METHOD(_customEvent_CursorPosition);
  void _customEvent_NextOption();
  SKV_METHOD(_customEvent_NextOption);
  void _customEvent_PreviousOption();
  SKV_METHOD(_customEvent_PreviousOption);
  void _customEvent_SelectOption();
  SKV_METHOD(_customEvent_SelectOption);
  void _customEvent_TextFromFile();
  SKV_METHOD(_customEvent_TextFromFile);
  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);

 private:
  runtime::ArrayRef cached(const std::string& key);
  runtime::ArrayRef settings();
  runtime::ArrayRef options();
  // Option Parameters and Text to Draw for option i of the open set.
  void takeOption(std::size_t i);
  // Measures _TexttoDraw, so the option has to be loaded first.
  double textWidth(const FontRef& font) const;
  // Opening steps.
  void fitTexts();
  void buildBackground();
  Picture window(const Picture& source, double width, double height);
  Picture actorFrame();
  // Choosing steps.
  void playCycleSound();
  // A time of 0 is used when the highlight first appears, and the tween time for ordinary steps.
  void moveCursor(double seconds);
  void runEvent(const std::string& piece);
};

}  // namespace scripts
