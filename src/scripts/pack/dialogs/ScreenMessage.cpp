// "Screen Message": each message's box image, then its place in the queue of position
// slots, where it ages by 0.01 a step while it has a slot.
#include "scripts/pack/dialogs/ScreenMessage.h"

#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Builds each message as a picture with its text drawn on it and runs the queue that shows these
// on the HUD. A request goes through makeImage, join, removeExcess and
// _customEvent_UpdatePositions in that order, and _event_Updating later ages and removes the shown
// messages. Ticks, images and instances are parallel lists: index i is the same message in each
// and also the number of its position slot, so they must change together. init has to run first,
// since it makes those lists and the map of split settings.
Instance instanceAt(const ArrayRef& list, std::size_t i) {
  return std::dynamic_pointer_cast<zorbyne::graphics::BitmapWrapper>(
      elementAt(list, i).isObject() ? elementAt(list, i).getObjectRef() : nullptr);
}

}  // namespace

// A single slot at the screen's top left corner, so only one message shows at a time.
runtime::ArrayRef Design_667_667_ScreenMessage::defaultPositions() { return runtime::makeArray({"0,0,0,0,0"}); }

void Design_667_667_ScreenMessage::init() {
  // Keyed by the setting's own text, so a setting changed later gets its own entry instead of the
  // pieces of the old text.
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(textOf(_BackgroundMargin), split(textOf(_BackgroundMargin), ","));
  _BehaviorSplitValues->set(textOf(_BoxDimensions), split(textOf(_BoxDimensions), ","));
  for (std::size_t i = 0; i < sizeOf(_MessagePositions); ++i) {
    const std::string entry = textOf(elementAt(_MessagePositions, i));
    _BehaviorSplitValues->set(entry, split(entry, ","));
  }
  _MessageInstances = newList();
  _MessageImages = newList();
  _MessageTicks = newList();
  addListener(self().whenUpdated, handler("_event_Updating"));
}

// A text changed after the start is split when first asked for.
runtime::ArrayRef Design_667_667_ScreenMessage::parts(const std::string& text) {
  return splitCached(_BehaviorSplitValues, text, ",");
}

void Design_667_667_ScreenMessage::_customBlock_ScreenMessage(const Text& text) {
  if (!_MessagesEnabled) return;
  makeBackgroundActor();
  makeImage(textOf(text));
  // Piece 2 of the margins is the left one and gives x, piece 0 is the top one and gives y.
  // Without a font the box joins the queue with no text.
  if (_FonttoUse)
    ScriptImages::drawTextOnImage(_MessageImage.picture(), textOf(text),
                                  whole(pieceNumber(parts(textOf(_BackgroundMargin)), 2)),
                                  whole(pieceNumber(parts(textOf(_BackgroundMargin)), 0)), _FonttoUse);
  // Joining comes first so that the excess is counted with the new message in it, and placing
  // comes last because both steps shift the indices that choose the slots.
  join();
  removeExcess();
  _customEvent_UpdatePositions();
}

// The images leave the HUD while the lists still hold their instances; after the clear there would
// be nothing to remove them by.
void Design_667_667_ScreenMessage::_customEvent_StopDisplay() {
  for (std::size_t i = 0; i < sizeOf(_MessageInstances); ++i)
    ScriptImages::removeImage(instanceAt(_MessageInstances, i));
  _MessageTicks->clear();
  _MessageInstances->clear();
  _MessageImages->clear();
  if (isPresent(_BackgroundBox)) {
    recycleActor(_BackgroundBox.get());
    _BackgroundBox = nullptr;
  }
}

// ---- the box ----

void Design_667_667_ScreenMessage::makeBackgroundActor() {
  // One actor serves message after message until _customEvent_StopDisplay recycles it. It is only
  // a source for the box picture, so its own drawing is turned off.
  if (_BackgroundBox || !contains(textOf(_BackgroundType), "Actor")) return;
  _BackgroundBox = createRecycledActor(_BackgroundActorType, 0, 0, FRONT);
  if (!isPresent(_BackgroundBox)) return;
  _BackgroundBox->anchorToScreen();
  _BackgroundBox->setAnimation(textOf(_BackgroundBoxImage));
  _BackgroundBox->disableActorDrawing();
}

void Design_667_667_ScreenMessage::makeImage(const std::string& text) {
  const ArrayRef m = parts(textOf(_BackgroundMargin));
  const ArrayRef box = parts(textOf(_BoxDimensions));
  // With margins of 3,3,3,3, a text 80 wide and 12 high gets a box of 86 x 18 in the Variable
  // types.
  const double top = pieceNumber(m, 0), bottom = pieceNumber(m, 1), left = pieceNumber(m, 2), right = pieceNumber(m, 3);
  const double textWidth = textWidthOf(_FonttoUse, text);
  const double textHeight = lineHeightOf(_FonttoUse);
  const auto actorImage = [&] { return ScriptImages::copyImage(ScriptImages::getImageForActor(_BackgroundBox.get())); };
  const auto fileImage = [&] { return dataImage(textOf(_BackgroundBoxImage), "Background Box Image"); };
  const auto resized = [&](const Picture& source, double w, double h) {
    return Image::fromDynamic(sayBlock(self(), "Resize Menu Window", "ResizeImage",
                                       runtime::makeArray({Image(source).toDynamic(), Dynamic(w), Dynamic(h)})));
  };
  const auto filled = [&](double w, double h) {
    Picture p = ScriptImages::newImage(whole(w), whole(h));
    ScriptImages::fillImage(p, _BackgroundColor);
    return Image(p);
  };
  const std::string type = textOf(_BackgroundType);
  if (type == "Actor") _MessageImage = actorImage();
  else if (type == "Actor Resize") _MessageImage = resized(actorImage(), pieceNumber(box, 0), pieceNumber(box, 1));
  else if (type == "Actor Variable")
    _MessageImage = resized(actorImage(), textWidth + left + right, textHeight + top + bottom);
  else if (type == "Image") _MessageImage = fileImage();
  else if (type == "Image Resize") _MessageImage = resized(fileImage(), pieceNumber(box, 0), pieceNumber(box, 1));
  else if (type == "Image Variable")
    _MessageImage = resized(fileImage(), textWidth + left + right, textHeight + top + bottom);
  else if (type == "Box Fixed") _MessageImage = filled(pieceNumber(box, 0), pieceNumber(box, 1));
  else if (type == "Box Variable") _MessageImage = filled(right + left + textWidth, bottom + top + textHeight);
  else if (type == "No Background") _MessageImage = ScriptImages::newImage(whole(textWidth), whole(textHeight));
}

// ---- the queue ----

void Design_667_667_ScreenMessage::join() {
  const Dynamic instance = instanceValue(newInstance(_MessageImage.picture()));
  // The index decides the slot: End puts the newest behind the others, while another style puts it
  // in slot 0 and moves each older message one slot on.
  if (_NewMessageStyle == "End") {
    _MessageTicks->push_back(0.0);
    _MessageImages->push_back(_MessageImage.toDynamic());
    _MessageInstances->push_back(instance);
    ScriptImages::attachImageToHUD(instanceAt(_MessageInstances, sizeOf(_MessageInstances) - 1), 0, 0);
  } else {
    _MessageTicks->insert(_MessageTicks->begin(), 0.0);
    _MessageImages->insert(_MessageImages->begin(), _MessageImage.toDynamic());
    _MessageInstances->insert(_MessageInstances->begin(), instance);
    ScriptImages::attachImageToHUD(instanceAt(_MessageInstances, 0), 0, 0);
  }
}

// The oldest go, whichever end new messages join.
void Design_667_667_ScreenMessage::removeExcess() {
  const std::size_t n = sizeOf(_MessageInstances), p = sizeOf(_MessagePositions);
  // With another excess style the extra messages stay queued at opacity 0 until a slot frees. The
  // test n > p also keeps the unsigned n - p from wrapping.
  if (!(n > p && _ExcessMessageStyle == "Remove")) return;
  // The count is fixed before the list shrinks: 5 messages for 3 slots lose 2. The last index is
  // read anew each time because every removal lowers it.
  for (std::size_t k = 0; k < n - p; ++k) removeMessage(_NewMessageStyle == "End" ? 0 : sizeOf(_MessageInstances) - 1);
}

void Design_667_667_ScreenMessage::removeMessage(std::size_t i) {
  ScriptImages::removeImage(instanceAt(_MessageInstances, i));
  _MessageTicks->erase(_MessageTicks->begin() + static_cast<std::ptrdiff_t>(i));
  _MessageImages->erase(_MessageImages->begin() + static_cast<std::ptrdiff_t>(i));
  _MessageInstances->erase(_MessageInstances->begin() + static_cast<std::ptrdiff_t>(i));
}

void Design_667_667_ScreenMessage::_customEvent_UpdatePositions() {
  const std::size_t n = sizeOf(_MessageImages), p = sizeOf(_MessagePositions);
  const auto* linear = zorbyne::utils::motion::Easing::linear;
  for (std::size_t i = 0; i < n; ++i) {
    const Instance instance = instanceAt(_MessageInstances, i);
    if (i >= p) {
      ScriptImages::fadeImageTo(instance, 0, 0, linear);
      continue;
    }
    if (!instance) continue;
    const ArrayRef at = parts(textOf(elementAt(_MessagePositions, i)));
    const Picture picture = Image::fromDynamic(elementAt(_MessageImages, i)).picture();
    const double w = picture ? sceneUnits(picture->width()) : 0;
    // A slot holds a share of the screen width, an x offset, a share of the screen height, a y
    // offset and the share of the box's width to step back. On a 640 x 480 screen, 0.5,0,1,-40,0.5
    // puts a box 100 wide at x = 320 + 0 - 50 = 270 and y = 480 - 40 = 440.
    _XPosition = getScreenWidth() * pieceNumber(at, 0) + pieceNumber(at, 1) - pieceNumber(at, 4) * w;
    _YPosition = getScreenHeight() * pieceNumber(at, 2) + pieceNumber(at, 3);
    ScriptImages::fadeImageTo(instance, 1, 0, linear);
    ScriptImages::setXForImage(instance, _XPosition);
    ScriptImages::setYForImage(instance, _YPosition);
  }
}

// Only messages with a slot age, and at most one leaves a step.
void Design_667_667_ScreenMessage::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  if (_MessageTicks->empty() || sizeOf(_MessagePositions) == 0) return;
  for (std::size_t i = 0; i < sizeOf(_MessagePositions) && i < sizeOf(_MessageTicks); ++i) {
    (*_MessageTicks)[i] = asNumber((*_MessageTicks)[i]) + STEP_SECONDS;
    if (asNumber((*_MessageTicks)[i]) >= _DisplayDuration) {
      removeMessage(i);
      _customEvent_UpdatePositions();
      // The erase moved the later messages down an index, so the pass stops here and they age
      // again at the next update.
      return;
    }
  }
}

}  // namespace scripts
