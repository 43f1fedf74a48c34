// "Interact Display": where each position entry places its item (the screen, the
// host, the player, or a key command's place in an earlier text), the actors and text
// images it creates, and the values read from game attributes with their refresh.
#include "scripts/pack/events/InteractDisplay.h"

#include "runtime/Convert.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

// ---- positions ----

void Design_679_679_InteractDisplay::_customEvent_SetPosition() {
  // Field 0 is the reference, 1 and 2 the x factor and offset, 3 and 4 those for y. The results
  // are scene or screen numbers for the creators to use, not yet a placed item.
  ArrayRef f = _DummyList;
  _Reference = pieceText(f, 0);
  const std::string reference = textOf(_Reference);
  if (contains(reference, "[Key]")) {
    const std::string k = removeAll(reference, "[Key]");
    const std::string text = textOf(entryOf(_TextData, k + "Text"));
    // The text image is shifted left by margin times its width, so the key's place is shifted
    // alike: X 40, width 100, margin 0.5 and offset 2 give -8. The factors in fields 1 and 3 are
    // not used here.
    _UsedX = asNumber(entryOf(_TextData, k + "X")) -
             textWidthOf(_FonttoUse, text) * asNumber(entryOf(_TextData, k + "Margin")) + pieceNumber(f, 2);
    _UsedY = asNumber(entryOf(_TextData, k + "Y")) + pieceNumber(f, 4);
    // Taking over the text's own reference makes the item follow the same anchor as the text it
    // belongs to.
    _Reference = textOf(entryOf(_TextData, k + "Reference"));
    _AnchorActor = _Reference == "Self" ? ActorRef(self()) : _PlayerActor;
  } else if (reference == "Screen") {
    // A screen 640 wide with factor 0.5 and offset 10 gives 330.
    _UsedX = Script::getScreenWidth() * pieceNumber(f, 1) + pieceNumber(f, 2);
    _UsedY = Script::getScreenHeight() * pieceNumber(f, 3) + pieceNumber(f, 4);
  } else {
    // A reference that is neither "Self" nor one of the forms above means the player.
    _AnchorActor = reference == "Self" ? ActorRef(self()) : _PlayerActor;
    if (!_AnchorActor) {
      zorbyne::utils::Log::warn("Interact Display: no player actor to place \"" + reference + "\" by");
      _UsedX = _UsedY = 0;
      return;
    }
    // Relative to the anchor's position, which is added later: width 32, factor 0.5 and offset 4
    // give 20.
    _UsedX = _AnchorActor->getWidth() * pieceNumber(f, 1) + pieceNumber(f, 2);
    _UsedY = _AnchorActor->getHeight() * pieceNumber(f, 3) + pieceNumber(f, 4);
  }
}

// ---- values ----

// The value a source selects: the game attribute, an element of its list or an entry
// of its map (a missing attribute is made the empty list or map first).
Dynamic Design_679_679_InteractDisplay::valueOf(const ArrayRef& source, bool store, const std::string& key) {
  const std::string name = pieceText(source, 0);
  const Dynamic selector = piece(source, 1);
  Dynamic value;
  if (!selector.isNull()) {
    const std::string s = textOf(selector);
    if (contains(s, "List:")) {
      if (gameAttribute(name).isNull()) setGameAttribute(name, newList());
      value = elementAtNumber(listOf(gameAttribute(name)), asNumber(Dynamic(removeAll(s, "List:"))));
    } else {
      // A selector without "List:" is taken as a map key, even "-", which the value condition
      // reads as the plain attribute.
      if (gameAttribute(name).isNull()) setGameAttribute(name, newMap());
      value = entryOf(mapOf(gameAttribute(name)), removeAll(s, "Map:"));
    }
  } else {
    value = gameAttribute(name);
  }
  if (store) _ValuesMap->set(key, value);
  return value;
}

void Design_679_679_InteractDisplay::_customEvent_GetValue() {
  const std::string key = textOf(_DummyText);
  // Overwrites the shared list, so callers must have finished reading their position entry from
  // it.
  _DummyList = listOf(entryOf(_ValuestoRetrieve, key));
  if (!_DummyList) {
    zorbyne::utils::Log::warn("Interact Display: no value \"" + key + "\" to retrieve");
    // An unknown key yields the text "null", which the caller then uses like a value.
    _DummyText = "null";
    return;
  }
  _DummyText = textOf(valueOf(_DummyList, true, key));
}

// A changed value is stored as its text and marks the display for an update; one a
// frame.
void Design_679_679_InteractDisplay::refreshValues() {
  if (!_ValuestoRetrieve) return;
  for (const auto& [key, value] : _ValuestoRetrieve->entries()) {
    _DummyList = listOf(value);
    _DummyText = textOf(valueOf(_DummyList, false, key));
    // Compared as text, because creation stores the value itself while this refresh stores its
    // text.
    if (textOf(_DummyText) != textOf(entryOf(_ValuesMap, key))) {
      _ValuesMap->set(key, _DummyText.toDynamic());
      _TextUpdate = true;
      return;
    }
  }
}

// ---- creation ----

void Design_679_679_InteractDisplay::createDisplay() {
  for (std::size_t i = 0; i < sizeOf(_DisplayPositions); ++i) {
    _DummyList = listOf(elementAt(_DisplayPositions, i));
    // Taken before an item is created, since reading a value replaces _DummyList. The same key
    // later ties the actor to its offsets.
    const std::string entryKey = runtime::toText(_DummyList);
    _customEvent_SetPosition();
    _ItemKey = pieceText(_DummyList, 5);
    // An entry naming an unknown item is skipped and the remaining ones are still created.
    if (!hasKey(_DisplayItems, textOf(_ItemKey))) continue;
    _CurrentPosition = listOf(_DisplayItems->get(textOf(_ItemKey)));
    if (pieceText(_CurrentPosition, 0) == "Actor") createActorItem(entryKey);
    if (pieceText(_CurrentPosition, 0) == "Text") createTextItem(entryKey);
  }
}

void Design_679_679_InteractDisplay::createActorItem(const std::string& entryKey) {
  ArrayRef c = _CurrentPosition;
  _DisplayType = Script::getActorTypeByName(pieceText(c, 1));
  if (!_DisplayType) return;
  _DummyText = pieceText(c, 3);
  // "[Self]" puts the new actor on the host's layer; otherwise the field is read as a layer
  // number.
  if (_DummyText == "[Self]") _DummyText = textOf(Dynamic(self().getLayerID()));
  auto* layer = gameEngine().getLayerById(whole(asNumber(_DummyText.toDynamic())));
  const bool screen = _Reference == "Screen";
  // Without an anchor the offsets have nothing to be added to, so no actor is made.
  if (!screen && !_AnchorActor) return;
  const double x = screen ? _UsedX : _AnchorActor->getX() + _UsedX;
  const double y = screen ? _UsedY : _AnchorActor->getY() + _UsedY;
  Script::createRecycledActorOnLayer(_DisplayType, x, y, layer);
  // Must directly follow the creation, as another actor made in between would be picked up
  // instead.
  ActorRef made = lastCreated();
  if (!made) return;
  made->anchorToScreen();
  _CreatedActorsMap->set(entryKey, made.toDynamic());
  // Kept for the update handler, which adds these offsets to the anchor's position again on each
  // step.
  _CreatedActorsData->set(entryKey + "Reference", _Reference.toDynamic());
  _CreatedActorsData->set(entryKey + "X", _UsedX);
  _CreatedActorsData->set(entryKey + "Y", _UsedY);
  _DummyText = pieceText(c, 2);
  // "[Value]keyup" is cut to "keyup", looked up, and the resulting text names the animation.
  // Without the marker no animation is set here.
  if (contains(textOf(_DummyText), "[Value]")) {
    _DummyText = removeAll(textOf(_DummyText), "[Value]");
    _customEvent_GetValue();
    made->setAnimation(textOf(_DummyText));
  }
}

void Design_679_679_InteractDisplay::createTextItem(const std::string& entryKey) {
  ArrayRef c = _CurrentPosition;
  _FonttoUse = Design_671_671_FontbyName::_customBlock_FontbyName(pieceText(c, 1));
  // A fresh list before the text is set, so the loop below doesn't touch keys of earlier texts.
  _TextDataKeyList = newList();
  _TexttoDraw = pieceText(c, 3);
  _customEvent_SetText();
  const double margin = pieceNumber(c, 2);
  for (std::size_t i = 0; i < sizeOf(_TextDataKeyList); ++i) {
    const std::string k = pieceText(_TextDataKeyList, i);
    // Stored for "[Key]" positions, which need margin and text to repeat the shift applied to the
    // image below.
    _TextData->set(k + "Margin", margin);
    _TextData->set(k + "Text", _TexttoDraw.toDynamic());
  }
  Instance image = newInstance(_TextImage.picture());
  _ImageInstancesMap->set(entryKey, instanceValue(image));
  if (!image) return;
  const double width = sceneUnits(image->getWidth());
  // The margin is a share of the width: 0 starts the image at _UsedX, 0.5 centres it there, 1 ends
  // it there.
  const std::int32_t x = whole(_UsedX - margin * width), y = whole(_UsedY);
  if (_Reference == "Screen") ScriptImages::attachImageToHUD(image, x, y);
  else if (_AnchorActor) ScriptImages::attachImageToActor(image, _AnchorActor.get(), x, y, 1);
}

}  // namespace scripts
