// The pack's "Interact Display": while the player touches its actor, stands in a
// region, or always (under a condition on a game attribute), shows actors and text
// images around the actor, the player or on the screen: a key's glyph by the control's
// binding, texts with font, key and value commands, texts from files.
//
// InteractDisplay.cpp: detection, state and clean-up; InteractDisplayItems.cpp:
// positions, display items and values; InteractDisplayText.cpp: inline text commands
// and the text files (through the pack's text database).
#pragma once

#include <memory>

#include "scripts/pack/PackToolkit.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Sound.h"

namespace scripts {

// Holds the settings and the working state of a display whose parts pass data through shared
// fields instead of parameters. A detection event feeds the drawing handler, which has positions
// resolved into _UsedX, _UsedY and _AnchorActor, and then creates an actor or a text image from
// the current item. Because these scratch fields are overwritten item by item, the calls must keep
// their order, and a value needed later has to be copied first.
class Design_679_679_InteractDisplay : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_679_679_InteractDisplay)
  using FontRef = std::shared_ptr<zorbyne::models::Font>;
  using ActorTypeRef = std::shared_ptr<zorbyne::models::actor::ActorType>;

  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _DisplayType, "Display Type", nullptr);
  // The verdict of the current frame for all detection modes and for forcing, not just for
  // contact.
  SKV_SCRIPT_ATTRIBUTE(bool, _IsColliding, "Is Colliding", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Created, "Created", false);
  // Condition as name, selector and expected text, separated by commas. An empty text means no
  // condition, so the check passes.
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalValueName, "Global Value Name", "Display,-,null");
  SKV_SCRIPT_ATTRIBUTE(bool, _HideSprite, "Hide Sprite", false);
  SKV_SCRIPT_ATTRIBUTE(Image, _TextImage, "Text Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _FonttoUse, "Font to Use", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Ref<zorbyne::models::Region>, _DetectionRegion, "Detection Region", nullptr);
  // Rewritten while items are placed and again while they follow, so it holds the anchor of the
  // item handled last.
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _AnchorActor, "Anchor Actor", nullptr);
  // Raised by collision events and consumed by the next drawing; _IsColliding is the lasting form.
  SKV_SCRIPT_ATTRIBUTE(bool, _Collided, "Collided", false);
  // "Collision", "Always" or "Region", matched exactly. With other texts, the empty default
  // included, only _ForceDisplay brings up the display.
  SKV_SCRIPT_ATTRIBUTE(Text, _DetectionMode, "Detection Mode", "");
  SKV_SCRIPT_ATTRIBUTE(Script::SoundRef, _InteractSound, "Interact Sound", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SoundChannel, "Sound Channel", "-");
  SKV_SCRIPT_ATTRIBUTE(bool, _SoundPlayed, "Sound Played", false);
  SKV_SCRIPT_ATTRIBUTE(Ref<Group>, _PlayerGroup, "Player Group", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _FirstPart, "First Part", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _LastPart, "Last Part", "");
  SKV_SCRIPT_ATTRIBUTE(double, _DummyNumber, "Dummy Number", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DrawingWordCount, "Drawing Word Count", 0);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _UsedFont, "Used Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _FontsMap, "Fonts Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WordIncreaseAmount, "Word Increase Amount", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _RetrievedValue, "Retrieved Value", "");
  // Last known value per key of _ValuestoRetrieve; refreshValues() compares against it to notice a
  // change.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ValuesMap, "Values Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ValuePassed, "Value Passed", false);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _PlayerActor, "Player Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ForceDisplay, "Force Display", false);
  // Keyed by the text of the position entry, so entries need to differ to be tracked separately.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CreatedActorsMap, "Created Actors Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ImageInstancesMap, "Image Instances Map", nullptr);
  // Raised when a retrieved value has changed, lowered when the display is erased.
  SKV_SCRIPT_ATTRIBUTE(bool, _TextUpdate, "Text Update", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedX, "Used X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedY, "Used Y", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  // Each entry is a comma-separated text until init() splits it: reference, x factor, x offset, y
  // factor, y offset, item key.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DisplayPositions, "Display Positions", nullptr);
  // Split at "|" by init(). The first part is the kind: "Actor" is followed by type, animation and
  // layer, "Text" by font, margin and the text.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DisplayItems, "Display Items", nullptr);
  // Maps a key to an attribute name and an optional "List:" or "Map:" selector. init() replaces
  // these texts with lists.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ValuestoRetrieve, "Values to Retrieve", defaultValuesToRetrieve());
  // Carries the position entry into _customEvent_SetPosition(), but _customEvent_GetValue()
  // overwrites it with a value's source.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  // Both input and output of _customEvent_GetValue(): the key goes in and the value's text comes
  // out.
  SKV_SCRIPT_ATTRIBUTE(Text, _DummyText, "Dummy Text", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ItemKey, "Item Key", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TextList, "Text List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _Reference, "Reference", "");
  // Reference and offsets of a created actor, under its entry key plus "Reference", "X" or "Y".
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CreatedActorsData, "Created Actors Data", nullptr);
  // Where key commands sit in texts already created. A "[Key]" position reads it, so the text's
  // entry must stand earlier in the list.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextData, "Text Data", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _CurrentPosition, "Current Position", nullptr);
  // Keys belonging to the text being created; createTextItem() adds the margin and the final text
  // to their data.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _TextDataKeyList, "Text Data Key List", nullptr);

  static runtime::MapRef defaultValuesToRetrieve();

  void init() override;

  // ---- detection and state (InteractDisplay.cpp) ----
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);
  void _customEvent_ForceDisplayOn() { _ForceDisplay = true; }
  SKV_METHOD(_customEvent_ForceDisplayOn);
  void _customEvent_ForceDisplayOff() { _ForceDisplay = false; }
  SKV_METHOD(_customEvent_ForceDisplayOff);
  void _customEvent_ValueCheck();
  SKV_METHOD(_customEvent_ValueCheck);
  void _customEvent_EraseDisplay();
  SKV_METHOD(_customEvent_EraseDisplay);
  // ---- positions, items and values (InteractDisplayItems.cpp) ----
  void _customEvent_SetPosition();
  SKV_METHOD(_customEvent_SetPosition);
  void _customEvent_GetValue();
  SKV_METHOD(_customEvent_GetValue);
  // ---- texts (InteractDisplayText.cpp) ----
  void _customEvent_SetText();
  SKV_METHOD(_customEvent_SetText);
  void _customEvent_TextFromFile();
  SKV_METHOD(_customEvent_TextFromFile);

 private:
  bool isPlayer(const Actor* a) const;
  void cleanUp();
  void createDisplay();
  void createActorItem(const std::string& entryKey);
  void createTextItem(const std::string& entryKey);
  void refreshValues();
  // With store set the value is also recorded in _ValuesMap; the refresh passes false so that it
  // can still compare with the old one.
  runtime::Dynamic valueOf(const runtime::ArrayRef& source, bool store, const std::string& key);
};

}  // namespace scripts
