// "Inventory": the stack numbering, the debug listing and the HUD of item names
// and amounts drawn onto one canvas, with icon actors where a display asks for one.
#include "scripts/pack/items/Inventory.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/HudCanvas.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

// init step 5: the parts of each display and of the canvas settings.
void Design_662_662_Inventory::prepareDisplayPositions() {
  canvas().splitSettings();
  _UsedPositions = newMap();
  _CreatedActors = newMap();
  if (!_ItemDisplayPositions) return;
  for (const std::string& key : _ItemDisplayPositions->keys()) {
    ArrayRef parts = split(textOf(_ItemDisplayPositions->get(key)), "|");
    // The text gives way to its parts because drawDisplay reads this entry as a list. For example
    // "[Empty]|0,5|-" becomes the three parts "[Empty]", "0,5" and "-".
    _ItemDisplayPositions->set(key, parts);
    _BehaviorSplitValues->set("Name" + key, split(pieceText(parts, 1), ","));
    // With "-" no "Amount" entry is made, which is fine because drawDisplay returns before looking
    // for it.
    if (pieceText(parts, 2) != "-") _BehaviorSplitValues->set("Amount" + key, split(pieceText(parts, 2), ","));
  }
}

pack::HudCanvas Design_662_662_Inventory::canvas() {
  return {_BehaviorSplitValues, _CanvasDimensions, _CanvasPosition, _UsedX, _UsedY, _DisplayImage, _DisplayInstance};
}

void Design_662_662_Inventory::_customEvent_CreateHUD() {
  // Set before the early return, so that a call with the icons already made still switches the
  // drawing on.
  _DrawHUD = true;
  if (_ActorsCreated || !_ItemDisplayPositions || _ItemDisplayPositions->empty()) return;
  _ActorsCreated = true;
  canvas().create();
  canvas().layOut(_ItemDisplayPositions, "Name", "Amount", _IconActorType, _UsedPositions, _CreatedActors);
}

void Design_662_662_Inventory::_customEvent_KillHUD() {
  _DrawHUD = false;
  _ActorsCreated = false;
  recycleEach(_CreatedActors);
  canvas().remove();
}

void Design_662_662_Inventory::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  // Numbering comes before both displays and does not depend on them, so "Index" is kept up to
  // date even with the HUD and the listing off.
  numberStacks();
  if (_Debug) drawListing(*g);
  if (_DrawHUD && _ItemDisplayPositions && !_ItemDisplayPositions->empty()) drawHUD();
}

void Design_662_662_Inventory::numberStacks() {
  const std::size_t positions = sizeOf(_Inventory);
  for (std::size_t i = 0; i < positions; ++i) {
    MapRef stack = stackAt(i);
    // Compared as a double because that is how the number is stored. A stack that has not moved is
    // skipped, so copies are made only after a change of slot.
    if (!stack || stack->get("Index") == Dynamic(static_cast<double>(i))) continue;
    // The copy leaves other holders of the map untouched. If slots 1 and 3 shared one map,
    // numbering it in place would leave both saying 3; with copies each slot keeps its own number.
    MapRef fresh = std::make_shared<runtime::Map>(*stack);
    fresh->set("Index", static_cast<double>(i));
    replaceStack(i, fresh);
  }
}

void Design_662_662_Inventory::drawListing(zorbyne::graphics::G& g) {
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  if (_DebugFont) g.setFont(_DebugFont);
  g.alpha = 1;
  ArrayRef at = splitCached(_BehaviorSplitValues, textOf(_DebugPosition), ",");
  const double line = lineHeightOf(_DebugFont);
  for (std::size_t i = 0; i < sizeOf(_Inventory); ++i) {
    MapRef stack = stackAt(i);
    if (!stack) continue;
    const double amount = roundedNumber(amountOf(stack));
    // The row follows the slot index, so an empty slot leaves a gap: with y at 5 and a line height
    // of 12, slot 2 is drawn at 5 + 2 * 12 = 29.
    g.drawString(textOf(stack->get("ID")) + ":" + textOf(Dynamic(static_cast<double>(whole(amount)))),
                 pieceNumber(at, 0), pieceNumber(at, 1) + static_cast<double>(i) * line);
  }
}

void Design_662_662_Inventory::drawHUD() {
  // The canvas keeps its pixels between drawings; without clearing, new amounts would be drawn
  // over the old ones.
  if (_DisplayImage) ScriptImages::clearImage(_DisplayImage.picture());
  for (const std::string& k : _ItemDisplayPositions->keys()) drawDisplay(k);
}

void Design_662_662_Inventory::hideIcon(const std::string& key) {
  ActorRef icon = ActorRef::fromDynamic(entryOf(_CreatedActors, key));
  if (isPresent(icon)) icon->disableActorDrawing();
}

void Design_662_662_Inventory::drawDisplay(const std::string& k) {
  ArrayRef parts = listOf(_ItemDisplayPositions->get(k));
  std::string id = k;
  if (contains(k, "[Slot]")) {
    const double slot = std::trunc(asNumber(Dynamic(removeAll(k, "[Slot]"))));
    // "[Slot]2" gives 2. The test must precede the cast, because converting a negative double to
    // an unsigned type is undefined; it also turns away a NaN.
    MapRef stack = slot >= 0 ? stackAt(static_cast<std::size_t>(slot)) : nullptr;
    id = stack ? textOf(stack->get("ID")) : "null";
    if (id == "null") return hideIcon(k);
  }
  _AmounttoDraw = textOf(Dynamic(_customBlock_GetAmount(Text(id))));
  const std::string shown = pieceText(parts, 0);
  // Part 0 has three forms: "-" shows the display regardless of the amount, "[Empty]" hides it at
  // amount 0, and other text names an actor value that must be true, as a boolean or as the text
  // "true".
  bool visible = shown == "-";
  if (shown == "[Empty]") visible = asNumber(_AmounttoDraw.toDynamic()) != 0;
  if (shown != "-" && shown != "[Empty]") {
    const Dynamic v = self().getActorValue(shown);
    visible = v == Dynamic(true) || textOf(v) == "true";
  }
  if (!visible) return hideIcon(k);
  ArrayRef n = listOf(entryOf(_BehaviorSplitValues, "Name" + k));
  ActorRef icon = ActorRef::fromDynamic(entryOf(_CreatedActors, k));
  if (isPresent(icon)) {
    icon->enableActorDrawing();
    // The item ID doubles as the animation name, so the icon's actor type needs an animation named
    // after the item.
    icon->setAnimation(id);
  } else if (_DisplayImage && _ItemNameFont) {
    const std::string name = itemName(id);
    // Piece 5 is the share of the text's width to shift left: 0 starts at the position, 0.5
    // centres on it and 1 ends there. At position 100 with a width of 40, 0.5 gives 80.
    const double x = asNumber(_UsedPositions->get("NameX" + k)) - textWidthOf(_ItemNameFont, name) * pieceNumber(n, 5);
    ScriptImages::drawTextOnImage(_DisplayImage.picture(), name, whole(x),
                                  whole(asNumber(_UsedPositions->get("NameY" + k))), _ItemNameFont);
  }
  if (pieceText(parts, 2) == "-" || !_DisplayImage || !_ItemAmountFont) return;
  std::string amount = textOf(_AmounttoDraw);
  if (!isEmptyText(_DisplaySpaces)) {
    // The limit of 64 characters in the loop below keeps a huge setting from growing the text
    // without end.
    const double spaces = asNumber(_DisplaySpaces.toDynamic());
    while (spaces > static_cast<double>(amount.size()) && amount.size() < 64) amount.insert(0, "0");
  }
  _AmounttoDraw = amount;
  ArrayRef a = listOf(entryOf(_BehaviorSplitValues, "Amount" + k));
  // Same alignment as for the name, but amounts keep their share in piece 4. The width is measured
  // after padding, so the added zeros count.
  const double x =
      asNumber(_UsedPositions->get("AmountX" + k)) - textWidthOf(_ItemAmountFont, amount) * pieceNumber(a, 4);
  ScriptImages::drawTextOnImage(_DisplayImage.picture(), amount, whole(x),
                                whole(asNumber(_UsedPositions->get("AmountY" + k))), _ItemAmountFont);
}

}  // namespace scripts
