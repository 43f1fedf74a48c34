// The pack's "Inventory": the actor's item stacks, kept in a game attribute, with
// caps, multi-stack spills, empty slots, its HUD and a debug listing.
//
// The stack list and the item database are game attributes and so come back from
// saved games, which a player can edit: an entry of the wrong kind or out of range is
// logged as saved data and skipped (see PackToolkit.h, "saved data").
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/support/Recolour.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

namespace pack {
// A forward declaration is enough here because the header uses HudCanvas only as the return type
// of canvas(). A source file that defines or calls canvas() needs the complete type and so must
// include HudCanvas.h.
struct HudCanvas;
}

// Slots are positions in _Inventory, and a stack is a map that carries its item under "ID".
// Drawing first writes each stack's slot number into the stack as "Index", then shows the listing
// and the HUD from the same list. The HUD knows its displays by key: one key links a display's
// settings, its split pieces, its computed positions and its icon actor across four maps, so a key
// must be spelled alike in all of them.
class Design_662_662_Inventory : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_662_662_Inventory)
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _Inventory, "Inventory", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SavedInventoryName, "Saved Inventory Name", "Inventory");
  SKV_SCRIPT_ATTRIBUTE(Text, _ItemDatabaseGameAttributeName, "Item Database Game Attribute Name", "Item Database");
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumAmount, "Maximum Amount", 99);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _MaximumAmountMap, "Maximum Amount Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _MaximumSlots, "Maximum Slots", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _MultiStackItems, "Multi Stack Items", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseEmptySlots, "Use Empty Slots", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _ItemMessage, "Item Message", "[Item] x[Amount]");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ItemDatabase, "Item Database", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ItemIDList, "Item ID List", nullptr);
  // Holds the split pieces of setting texts. The HUD pieces sit under "Name" or "Amount" plus the
  // display key. It starts null and prepareDisplayPositions writes to it without a check, so the
  // map must exist before that step.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedItemName, "Used Item Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentInventoryItem, "Current Inventory Item", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _DummyNumber, "Dummy Number", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _StackCount, "Stack Count", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NumberofStacks, "Number of Stacks", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedMax, "Used Max", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _CapSet, "Cap Set", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _CarryOver, "Carry Over", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _EraseList, "Erase List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _SortList, "Sort List", nullptr);
  // The HUD and the debug listing.
  SKV_SCRIPT_ATTRIBUTE(bool, _DrawHUD, "Draw HUD", false);
  // Each value starts as text with parts between "|" and is replaced by the list of those parts in
  // prepareDisplayPositions. Part 0 decides visibility, part 1 places the name and part 2 places
  // the amount, or is "-" for no amount. A key is an item ID, or a slot number marked with
  // "[Slot]".
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _ItemDisplayPositions, "Item Display Positions", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _CanvasDimensions, "Canvas Dimensions", "Screen,32");
  SKV_SCRIPT_ATTRIBUTE(Text, _CanvasPosition, "Canvas Position", "0,0");
  SKV_SCRIPT_ATTRIBUTE(Image, _DisplayImage, "Display Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(pack::Instance, _DisplayInstance, "Display Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedX, "Used X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _UsedY, "Used Y", 0);
  SKV_SCRIPT_ATTRIBUTE(ActorTypeRef, _IconActorType, "Icon Actor Type", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _ItemNameFont, "Item Name Font", nullptr);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _ItemAmountFont, "Item Amount Font", nullptr);
  // The least number of characters in a drawn amount: with "3", an amount of 7 is drawn as "007".
  // Empty text turns the padding off.
  SKV_SCRIPT_ATTRIBUTE(Text, _DisplaySpaces, "Display Spaces", "");
  // Working text of drawDisplay, first the plain amount and later the padded one. Each display
  // overwrites it, so it means nothing between displays.
  SKV_SCRIPT_ATTRIBUTE(Text, _AmounttoDraw, "Amount to Draw", "");
  // Read by drawDisplay under "NameX", "NameY", "AmountX" and "AmountY", each followed by the
  // display key.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _UsedPositions, "Used Positions", nullptr);
  // Icon actors by display key. Where one is present, it is shown in place of the item's name
  // text.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CreatedActors, "Created Actors", nullptr);
  // Keeps a second CreateHUD from building the canvas and icons again; KillHUD clears it so that
  // they can be rebuilt.
  SKV_SCRIPT_ATTRIBUTE(bool, _ActorsCreated, "Actors Created", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(FontRef, _DebugFont, "Debug Font", nullptr);
  // The "x,y" position of slot 0's row in the listing; later slots follow below it, one line
  // height apart.
  SKV_SCRIPT_ATTRIBUTE(Text, _DebugPosition, "Debug Position", "5,5");
  // The text database.
  SKV_SCRIPT_ATTRIBUTE(Text, _TextDatabaseFileName, "Text Database File Name", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _UsedFileName, "Used File Name", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _TextDatabase, "Text Database", pack::newMap());
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _TexttoDraw, "Text to Draw", "");

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);

  void _customBlock_AddItem(const Text& id, double amount);
  SKV_METHOD(_customBlock_AddItem);
  void _customBlock_RemoveItem(const Text& id, double amount);
  SKV_METHOD(_customBlock_RemoveItem);
  void _customBlock_EraseItem(const Text& id);
  SKV_METHOD(_customBlock_EraseItem);
  double _customBlock_GetAmount(const Text& id);
  SKV_METHOD(_customBlock_GetAmount);
  double _customBlock_GetStacks(const Text& id);
  SKV_METHOD(_customBlock_GetStacks);
  double _customBlock_GetMaxCapacity(const Text& id);
  SKV_METHOD(_customBlock_GetMaxCapacity);
  // Full is defined purely as the opposite of hasRoom(), so a change to what counts as room
  // changes this answer too.
  bool _customBlock_InventoryFull() { return !hasRoom(); }
  SKV_METHOD(_customBlock_InventoryFull);
  bool _customBlock_CheckMaximumAmount(const Text& id);
  SKV_METHOD(_customBlock_CheckMaximumAmount);
  void _customBlock_SetInventoryIndexKey(const Text& key, const Text& value, double slot);
  SKV_METHOD(_customBlock_SetInventoryIndexKey);
  void _customBlock_SwitchItems(double a, double b);
  SKV_METHOD(_customBlock_SwitchItems);
  void _customEvent_Sort();
  SKV_METHOD(_customEvent_Sort);
  void _customEvent_TextFromFile() { pack::textFromFile(*this); }
  SKV_METHOD(_customEvent_TextFromFile);
  void _customEvent_CreateHUD();
  SKV_METHOD(_customEvent_CreateHUD);
  void _customEvent_KillHUD();
  SKV_METHOD(_customEvent_KillHUD);

 private:
  // The item database and the stack list, as init reads them.
  void readItemDatabase();
  void readEntry(const std::string& entry);
  void takeCap(const std::string& id, const std::string& value);
  void makeInitialStacks();
  void takeSavedList();
  // The saved list with every bad entry logged and left out; null when it is no list.
  runtime::ArrayRef checkedList(const runtime::Dynamic& held);

  // Stacks and slots: an empty slot is anything but a stack map.
  runtime::MapRef stackAt(std::size_t i) const;
  bool isStackOf(std::size_t i, const std::string& id) const;
  double amountOf(const runtime::MapRef& stack) const;
  // The drawing code passes a fresh copy of the stack here instead of editing the map that is
  // already in the list.
  void replaceStack(std::size_t i, const runtime::MapRef& stack);
  void setAmount(std::size_t i, double amount);
  bool hasRoom() const;
  void placeStack(const runtime::MapRef& stack);
  double cap(const std::string& id) const;
  bool isMultiStack(const std::string& id) const;
  double askSelf(const char* block, const std::string& id);

  // AddItem's phases and its message.
  bool placeAmount(const std::string& id, double amount);
  void spill(const std::string& id, double amount);
  void showAddition(const std::string& id, double amount);
  void eraseListed();
  void save();
  std::string itemName(const std::string& id);
  std::string resolved(const std::string& text);

  // The HUD and the listing.
  void prepareDisplayPositions();
  void numberStacks();
  void drawListing(zorbyne::graphics::G& g);
  void drawHUD();
  // Takes a display key, not an item ID: a "[Slot]" key must first be resolved to whatever the
  // slot holds.
  void drawDisplay(const std::string& key);
  // Only the icon needs hiding, since name and amount texts vanish when the canvas is cleared for
  // the next drawing.
  void hideIcon(const std::string& key);
  // Builds a new helper from the current attributes at every call, so nothing may be kept in the
  // returned object between calls.
  pack::HudCanvas canvas();
};

}  // namespace scripts
