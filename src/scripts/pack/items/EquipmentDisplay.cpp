// "Equipment": the display: a canvas of slot labels and equipped item names, icon
// actors for the slots that ask for one, their hidden forms, and the debug listing.
#include "scripts/pack/items/Equipment.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/HudCanvas.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

// The values are matched by position, so their order here must follow the order HudCanvas expects.
pack::HudCanvas Design_691_691_Equipment::canvas() {
  return {_BehaviorSplitValues, _CanvasDimensions, _CanvasPosition, _UsedX, _UsedY, _DisplayImage, _DisplayInstance};
}

// An entry "none,empty|10,5|40,5" becomes the lists "none" and "empty" for Hide, "10" and "5" for
// Slot, and "40" and "5" for Equip. This has to run before drawSlot, which reads only the split
// lists.
void Design_691_691_Equipment::prepareDisplay() {
  canvas().splitSettings();
  _UsedPositions = newMap();
  _CreatedActors = newMap();
  if (_EquipmentDisplayPositions) {
    for (const std::string& slot : _EquipmentDisplayPositions->keys()) {
      ArrayRef parts = split(textOf(_EquipmentDisplayPositions->get(slot)), "|");
      // Only the value under an existing key is replaced, so the list of keys being walked stays
      // right.
      _EquipmentDisplayPositions->set(slot, parts);
      _BehaviorSplitValues->set("Hide" + slot, split(pieceText(parts, 0), ","));
      _BehaviorSplitValues->set("Slot" + slot, split(pieceText(parts, 1), ","));
      // "-" as the third part means that the slot shows no item name: no Equip list is stored, and
      // drawSlot returns before it would need one.
      if (pieceText(parts, 2) != "-") _BehaviorSplitValues->set("Equip" + slot, split(pieceText(parts, 2), ","));
    }
  }
  if (_DrawHUD) _customEvent_CreateHUD();
}

void Design_691_691_Equipment::_customEvent_CreateHUD() {
  _DrawHUD = true;
  // A second call while the display exists changes nothing, so icons are not made twice.
  if (_ActorsCreated || !_EquipmentDisplayPositions || _EquipmentDisplayPositions->empty()) return;
  _ActorsCreated = true;
  canvas().create();
  canvas().layOut(_EquipmentDisplayPositions, "Slot", "Equip", _IconActorType, _UsedPositions, _CreatedActors);
}

void Design_691_691_Equipment::_customEvent_KillHUD() {
  _DrawHUD = false;
  // Cleared so that a later CreateHUD lays everything out again instead of returning early.
  _ActorsCreated = false;
  recycleEach(_CreatedActors);
  canvas().remove();
}

// Lists each slot as "slot:id" in screen coordinates. With the position "5,5" and a line height of
// 12, the third line is drawn at y 29.
void Design_691_691_Equipment::drawListing(zorbyne::graphics::G& g) {
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  if (_DebugFont) g.setFont(_DebugFont);
  g.alpha = 1;
  ArrayRef at = splitCached(_BehaviorSplitValues, textOf(_DebugPosition), ",");
  const double line = lineHeightOf(_DebugFont);
  const std::vector<std::string> slots = _EquippedIDs->keys();
  for (std::size_t i = 0; i < slots.size(); ++i)
    g.drawString(slots[i] + ":" + textOf(_EquippedIDs->get(slots[i])), pieceNumber(at, 0),
                 pieceNumber(at, 1) + static_cast<double>(i) * line);
}

std::string Design_691_691_Equipment::resolved(const std::string& text) {
  // _TexttoDraw is how the text reaches the file lookup and how the answer comes back, so it must
  // be set before the event is called.
  _TexttoDraw = text;
  if (contains(text, "FromFile:")) _customEvent_TextFromFile();
  return textOf(_TexttoDraw);
}

void Design_691_691_Equipment::drawDisplay() {
  if (!_DrawHUD || !_EquipmentDisplayPositions || _EquipmentDisplayPositions->empty()) return;
  // The image is cleared once, ahead of all slots; clearing it in drawSlot would wipe the labels
  // of the slots drawn before.
  if (_DisplayImage) ScriptImages::clearImage(_DisplayImage.picture());
  for (const std::string& k : _EquipmentDisplayPositions->keys()) drawSlot(k);
}

void Design_691_691_Equipment::drawSlot(const std::string& k) {
  ArrayRef parts = listOf(_EquipmentDisplayPositions->get(k));
  ArrayRef h = listOf(entryOf(_BehaviorSplitValues, "Hide" + k));
  ArrayRef s = listOf(entryOf(_BehaviorSplitValues, "Slot" + k));
  ArrayRef e = listOf(entryOf(_BehaviorSplitValues, "Equip" + k));
  const std::string id = textOf(entryOf(_EquippedIDs, k));
  _TexttoDraw = id;
  ActorRef icon = ActorRef::fromDynamic(entryOf(_CreatedActors, k));
  const bool hasIcon = isPresent(icon);
  // The hidden form applies when the equipped id equals the first Hide value. With "none,empty"
  // and the id "none" the icon plays "empty"; with just "none" it disappears. Either way no label
  // or item name is drawn.
  if (pieceText(parts, 0) != "-" && pieceText(h, 0) == id) {
    if (hasIcon && piece(h, 1).isNull()) icon->disableActorDrawing();
    if (hasIcon && !piece(h, 1).isNull()) icon->setAnimation(pieceText(h, 1));
    return;
  }
  if (hasIcon) {
    // Needed after a hidden frame, which may have switched the icon's drawing off.
    icon->enableActorDrawing();
    if (piece(s, 6).isNull()) {
      icon->setAnimation(id);
    } else {
      // The seventh Slot value names an actor value that holds the animation: "Icon[Slot]" for the
      // slot Hand reads "IconHand".
      icon->setAnimation(textOf(self().getActorValue(replaceAll(pieceText(s, 6), "[Slot]", k))));
    }
  } else if (_DisplayImage && _EquipSlotFont) {
    const std::string label = resolved(_SlotNameFromFile ? "FromFile:" + k : k);
    // The sixth Slot value is the share of the text width to move left: at x 100 and width 40, 0.5
    // starts the text at 80 and so centres it.
    const double x =
        asNumber(_UsedPositions->get("SlotX" + k)) - pieceNumber(s, 5) * textWidthOf(_EquipSlotFont, label);
    ScriptImages::drawTextOnImage(_DisplayImage.picture(), label, whole(x),
                                  whole(asNumber(_UsedPositions->get("SlotY" + k))), _EquipSlotFont);
  }
  if (pieceText(parts, 2) == "-" || !_DisplayImage || !_EquippedItemFont) return;
  // An id without a record in the item database is shown as it is.
  MapRef record = mapOf(entryOf(_ItemDatabase, id));
  const std::string item = resolved(record ? textOf(record->get("Name")) : id);
  // Aligned like the label, but by the fifth Equip value: at x 200 and width 60, a value of 1
  // starts the text at 140, so it ends at 200.
  const double x =
      asNumber(_UsedPositions->get("EquipX" + k)) - textWidthOf(_EquippedItemFont, item) * pieceNumber(e, 4);
  ScriptImages::drawTextOnImage(_DisplayImage.picture(), item, whole(x),
                                whole(asNumber(_UsedPositions->get("EquipY" + k))), _EquippedItemFont);
}

}  // namespace scripts
