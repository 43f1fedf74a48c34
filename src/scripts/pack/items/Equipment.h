// The pack's "Equipment": one item per named slot, whose properties set the owner's
// actor values, status modifiers and effect presets; every change undoes the last
// run's effects and applies all equipped items afresh. Equipment actors follow the
// owner; a HUD canvas shows the slots and the equipped items.
//
// The equipment kept in a game attribute and the item database come back from saved
// games: a record or entry of the wrong kind is logged as saved data and skipped.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

namespace pack {
// A forward declaration is enough here because canvas() is only declared in this header; a source
// file that calls it needs the full type from HudCanvas.h.
struct HudCanvas;
}

// Many of the fields below are scratch values that carry a result from one method to the next:
// placeFromValueMap, for one, hands its anchor back to followOwner through _TexttoDraw and
// _ActorYCheck. Such a value holds good only until the next slot or the next method writes it, so
// a new call placed between two steps can spoil the second.
class Design_691_691_Equipment : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_691_691_Equipment)
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _Equipment, "Equipment", defaultEquipment());
  // Slot name to the id of the item in it. It is kept beside _Equipment under the key "IDs", and
  // followOwner compares it with _OldEquipment to notice a change of item.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EquippedIDs, "Equipped IDs", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EquipmentProperties, "Equipment Properties", defaultProperties());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ActorValuesMap, "Actor Values Map", defaultActorValues());
  SKV_SCRIPT_ATTRIBUTE(Text, _DefaultColorMode, "Default Color Mode", "Normal");
  // Name of the game attribute that receives a copy of the equipment in each drawn frame; while it
  // is empty nothing is kept.
  SKV_SCRIPT_ATTRIBUTE(Text, _GlobalValue, "Global Value", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ItemDatabaseGameAttributeName, "Item Database Game Attribute Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ItemDatabase, "Item Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreateEquipment, "Create Equipment", true);
  // Keyed by "id,slot", such as "sword,Hand"; each value is a list. Counted from 0, part 0 names
  // the actor type, 1 and 2 give the point on the equipment actor, 3 and 4 the anchor on the
  // owner, and 5 may be "Back". Part 6, if present, names an actor value holding a map; parts 3,
  // 4, 7 and 8 are then keys into that map.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EquipmentActorParameters, "Equipment Actor Parameters", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Hide, "Hide", false);
  // Slot name to the actor made for it. An entry can outlive its actor, since recycling does not
  // clear it, so readers test isPresent before they use it.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CreatedEquipment, "Created Equipment", nullptr);
  // The id each slot had when its actor was last replaced. A slot without an entry has not been
  // handled yet, which differs from a slot handled with a null id.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _OldEquipment, "Old Equipment", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _UsedColorSwap, "Used Color Swap", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedAuras, "Used Auras", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedAfterImages, "Used After Images", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedParticles, "Used Particles", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ModifiersList, "Modifiers List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SelfTriggers, "Self Triggers", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedProperties, "Used Properties", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedValueName, "Used Value Name", "");
  // Scratch text with several uses: an anchor or radius in followOwner, and both the input and the
  // output of the text file lookup in resolved().
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _EquipmentActor, "Equipment Actor", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentAnimation, "Current Animation", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentFrame, "Current Frame", 0);
  // The point inside the equipment actor that must land on the owner's anchor; followOwner
  // subtracts it from the anchor.
  SKV_SCRIPT_ATTRIBUTE(double, _EquipXOffset, "Equip X Offset", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _EquipYOffset, "Equip Y Offset", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedX, "Used X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedY, "Used Y", 0);
  // The anchor's y, or an angle in degrees when the anchor is a "Radial:" one.
  SKV_SCRIPT_ATTRIBUTE(double, _ActorYCheck, "Actor Y Check", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _EquipAnimation, "Equip Animation", "");
  SKV_SCRIPT_ATTRIBUTE(double, _EquipAngle, "Equip Angle", 0);
  // Split settings by name: "Hide", "Slot" or "Equip" followed by the slot name, as prepareDisplay
  // stores them and drawSlot reads them.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  // The display.
  SKV_SCRIPT_ATTRIBUTE(bool, _DrawHUD, "Draw HUD", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _CanvasDimensions, "Canvas Dimensions", "Screen,32");
  SKV_SCRIPT_ATTRIBUTE(Text, _CanvasPosition, "Canvas Position", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Image, _DisplayImage, "Display Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _DisplayInstance, "Display Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _IconActorType, "Icon Actor Type", nullptr);
  // Starts as one text per slot with parts joined by "|"; prepareDisplay replaces each text with
  // its list of parts, and drawSlot relies on finding lists.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _EquipmentDisplayPositions, "Equipment Display Positions", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _EquipSlotFont, "Equip Slot Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _EquippedItemFont, "Equipped Item Font", nullptr);
  // Coordinates under "SlotX", "SlotY", "EquipX" and "EquipY" followed by the slot name, read by
  // drawSlot.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _UsedPositions, "Used Positions", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CreatedActors, "Created Actors", nullptr);
  // Guards against a second set of icons: CreateHUD sets it before building and KillHUD clears it
  // so that the display can be built again.
  SKV_SCRIPT_ATTRIBUTE(bool, _ActorsCreated, "Actors Created", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SlotNameFromFile, "Slot Name From File", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "5,5");

  static runtime::MapRef defaultEquipment();
  static runtime::MapRef defaultProperties();
  static runtime::MapRef defaultActorValues();

  void init() override;
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);

  void _customBlock_SetEquipment(const Text& slot, const Text& id);
  SKV_METHOD(_customBlock_SetEquipment);
  void _customBlock_SetSlotKey(const Text& key, const Text& value, const Text& slot);
  SKV_METHOD(_customBlock_SetSlotKey);
  runtime::Dynamic _customBlock_GetEquipment(const Text& slot);
  SKV_METHOD(_customBlock_GetEquipment);
  // Whether some slot holds the item of that id.
  bool _customBlock_CheckIfEquipped(const Text& id);
  SKV_METHOD(_customBlock_CheckIfEquipped);
  void _customEvent_EquipmentLogic();
  SKV_METHOD(_customEvent_EquipmentLogic);
  void _customEvent_Get();
  SKV_METHOD(_customEvent_Get);
  // Only the flag changes here; followOwner applies it to each equipment actor in the next drawn
  // frame, and hidden actors still move with the owner.
  void _customEvent_HideEquipment() { _Hide = true; }
  SKV_METHOD(_customEvent_HideEquipment);
  void _customEvent_ShowEquipment() { _Hide = false; }
  SKV_METHOD(_customEvent_ShowEquipment);
  void _customEvent_CreateHUD();
  SKV_METHOD(_customEvent_CreateHUD);
  void _customEvent_KillHUD();
  SKV_METHOD(_customEvent_KillHUD);
  void _customEvent_TextFromFile() { pack::textFromFile(*this); }
  SKV_METHOD(_customEvent_TextFromFile);

  // Saved equipment (Save Status): slot entries must be maps, equipped ids texts.
  std::optional<std::string> refuseRestored(const std::string& field, const runtime::Dynamic& value) const override;

 private:
  // Set-up.
  void readEntries();
  void readItemDatabase();
  void takeGlobalValue();
  // EquipmentLogic's steps.
  void resetActorValues();
  void undoLastRun();
  void applySlot(const std::string& slot);
  void applyProperty(const std::string& slot, const std::string& property);
  void runLogicByMessage();
  // Equipment actors.
  void followOwner(const std::string& slot);
  // Records the id as handled, recycles the slot's old actor and makes the new one where
  // parameters exist for it.
  void replaceEquipmentActor(const std::string& slot, const runtime::Dynamic& id);
  // False means that the actor has been parked on the owner and followOwner must not go on to
  // place it.
  bool placeFromValueMap(Actor& e, const runtime::ArrayRef& p);
  // The display.
  pack::HudCanvas canvas();
  void prepareDisplay();
  void drawListing(zorbyne::graphics::G& g);
  void drawDisplay();
  void drawSlot(const std::string& slot);
  // Returns the text itself, or what the text database puts in its place when it contains
  // "FromFile:"; _TexttoDraw is overwritten either way.
  std::string resolved(const std::string& text);
};

}  // namespace scripts
