// "Experience": the display. A canvas on the HUD holds gauges, texts and attribute
// values drawn from a list of entries; HUD actors show each type's progress by their
// frame or animation. The drawing listener also drives the experience logic.
#include "scripts/pack/progression/Experience.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/HudCanvas.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Paints progress in two independent ways: onto one HUD image and through separate HUD actors.
// Activating the canvas measures it, attaches it and stores a place for each entry; drawCanvas
// then clears and repaints it from those stored places on later frames. Creating the HUD makes the
// actors from the split positions and files them by type, and updateHUD turns experience within
// the current level into their frames. Both rely on init having filled _BehaviorSplitValues, and
// both are taken down by their own event.
constexpr std::size_t MAX_LEVEL = 2;
// The most characters a number's leading zeros may pad it to.
constexpr double MOST_DIGITS = 64;

}  // namespace

// ---- the drawing listener ----

void Design_697_697_Experience::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  keepContainers();
  if (!behaviorEnabled()) return;
  if (!_ProgressionSet) {
    _ProgressionSet = true;
    // Must come before the loop below, which reads the requirement lists.
    _customEvent_SetProgression();
    // The level itself serves as the index: at level 1, element 1 is the total at which level 2
    // begins.
    for (const std::string& t : _ExperienceTypesMap->keys())
      _NextLevelEXPMap->set(
          t, elementAtNumber(listOf(entryOf(_EXPRequirementValues, t)), whole(asNumber(entryOf(_CurrentLevelMap, t)))));
  }
  // Runs before the canvas is painted, so the picture shows this frame's values, and runs even
  // when there is no canvas.
  _customEvent_ExperienceLogic();
  if (_ActivateDrawing && _CanvasImage) drawCanvas();
}

// The HUD actors are actors of their own and the canvas is attached to the HUD, so both are
// removed explicitly when this actor is killed.
void Design_697_697_Experience::_event_ActorCreated() {
  if (!behaviorEnabled()) return;
  _customEvent_DeactivateDrawing();
  _customEvent_KillHUD();
}

// ---- the canvas ----

pack::HudCanvas Design_697_697_Experience::canvas() {
  // Made anew at each call over the behaviour's own attributes, where the results of measure and
  // makeImage are then read. The initialisers are positional, so their order has to match
  // HudCanvas.
  return {_BehaviorSplitValues, _DrawingCanvasDimensions, _DrawingCanvasPosition, _UsedX, _UsedY,
          _CanvasImage,         _CanvasInstance};
}

void Design_697_697_Experience::_customEvent_ActivateDrawing() {
  keepContainers();
  // A canvas that already exists is left as it is, so a repeated activation does not attach a
  // second one.
  if (_CanvasImage || sizeOf(_ExperienceDrawings) == 0) return;
  Actor& a = self();
  _ActivateDrawing = true;
  // The size comes first: both the image and the placement below depend on _UsedX and _UsedY.
  canvas().measure();
  canvas().makeImage();
  const double screenW = Script::getScreenWidth(), screenH = Script::getScreenHeight();
  ArrayRef p = splitCached(_BehaviorSplitValues, textOf(_DrawingCanvasPosition), ",");
  const bool onActor = textOf(_DrawingCanvasType) == "Actor";
  const double refW = onActor ? a.getWidth() : screenW, refH = onActor ? a.getHeight() : screenH;
  // With "1,-5,0,5,1,0", a screen 640 wide and a canvas 100 wide, x is 640 - 5 - 100 = 535, which
  // leaves a gap of 5 at the right edge; y is 5.
  _UsedCanvasX = refW * pieceNumber(p, 0) + pieceNumber(p, 1) - _UsedX * pieceNumber(p, 4);
  _UsedCanvasY = refH * pieceNumber(p, 2) + pieceNumber(p, 3) - _UsedY * pieceNumber(p, 5);
  // The actor's position is added here but not stored in _UsedCanvasX and _UsedCanvasY, because
  // drawCanvas adds the current one on each frame.
  if (onActor)
    ScriptImages::attachImageToHUD(_CanvasInstance, whole(a.getScreenX() + _UsedCanvasX),
                                   whole(a.getScreenY() + _UsedCanvasY));
  else ScriptImages::attachImageToHUD(_CanvasInstance, whole(_UsedCanvasX), whole(_UsedCanvasY));
  for (std::size_t i = 0; i < sizeOf(_ExperienceDrawings); ++i) {
    const std::string entry = textOf(elementAt(_ExperienceDrawings, i));
    // The entry's text is its key, so equal entries share one place, and an entry placed by an
    // earlier activation keeps that place.
    if (hasKey(_BehaviorSplitValues, entry)) continue;
    ArrayRef fields = split(entry, ",");
    _BehaviorSplitValues->set(entry, fields);
    // A starting value of -1 differs from 0 percent, so even an empty gauge is rendered the first
    // time.
    if (contains(pieceText(fields, 0), "Gauge")) _StoredDrawingValues->set(entry, -1);
    // Worked out now, while _UsedX and _UsedY still hold the canvas size; creating the HUD would
    // overwrite them.
    _BehaviorSplitValues->set("DrawX" + entry, pieceNumber(fields, 2) * _UsedX + pieceNumber(fields, 3));
    _BehaviorSplitValues->set("DrawY" + entry, pieceNumber(fields, 4) * _UsedY + pieceNumber(fields, 5));
  }
}

void Design_697_697_Experience::_customEvent_DeactivateDrawing() {
  // Needs both the flag and the image, so it does nothing when called twice or before any canvas
  // was made.
  if (!_ActivateDrawing || !_CanvasImage) return;
  _ActivateDrawing = false;
  canvas().remove();
}

void Design_697_697_Experience::drawCanvas() {
  Actor& a = self();
  if (textOf(_DrawingCanvasType) == "Actor") {
    // An actor's canvas is moved on each drawing so that it follows the actor over the screen.
    ScriptImages::setXForImage(_CanvasInstance, a.getScreenX() + _UsedCanvasX);
    ScriptImages::setYForImage(_CanvasInstance, a.getScreenY() + _UsedCanvasY);
  }
  // The image keeps its content between frames, so without clearing, a changed number would be
  // drawn over the old one.
  ScriptImages::clearImage(_CanvasImage.picture());
  // List order is painting order: where entries overlap, the later one covers the earlier.
  for (std::size_t i = 0; i < sizeOf(_ExperienceDrawings); ++i) {
    const std::string entry = textOf(elementAt(_ExperienceDrawings, i));
    // An entry added since the canvas was made has no place yet: it waits for the next canvas.
    ArrayRef fields = listOf(entryOf(_BehaviorSplitValues, entry));
    if (!fields) continue;
    const double x = asNumber(entryOf(_BehaviorSplitValues, "DrawX" + entry));
    const double y = asNumber(entryOf(_BehaviorSplitValues, "DrawY" + entry));
    const std::string kind = pieceText(fields, 0);
    if (kind == "Vertical Gauge" || kind == "Horizontal Gauge") drawGauge(entry, fields, x, y);
    else if ((kind == "Text" || kind == "Attribute") && !drawText(entry, fields, x, y, kind == "Attribute")) return;
  }
}

// A gauge is rendered again only when its type's percentage changed; the stored copy
// is drawn on every frame.
void Design_697_697_Experience::drawGauge(const std::string& entry, const ArrayRef& fields, double x, double y) {
  const std::string type = pieceText(fields, 6) == "[Active]" ? textOf(_CurrentExperienceType) : pieceText(fields, 6);
  const std::int32_t b = whole(pieceNumber(fields, 7)), w = whole(pieceNumber(fields, 8)),
                     h = whole(pieceNumber(fields, 9));
  const double p = asNumber(entryOf(_EXPPercentageMap, type));
  const double stored = asNumber(entryOf(_StoredDrawingValues, entry));
  // A type missing from _ExperienceTypesMap is never rendered, so its gauge has no stored picture
  // and nothing is drawn for it below.
  if (!(p == stored) && hasKey(_ExperienceTypesMap, type)) {
    if (hasKey(_ColorsMap, type)) {
      _GaugeBorderColor = whole(asNumber(entryOf(_BehaviorSplitValues, "BorderColor" + type)));
      _GaugeBackgroundColor = whole(asNumber(entryOf(_BehaviorSplitValues, "BGColor" + type)));
      _GaugeColor = whole(asNumber(entryOf(_BehaviorSplitValues, "GaugeColor" + type)));
    }
    // The border is what stays visible around the inner area: with border 1 and an inside of 26 by
    // 3, a picture of 28 by 5 is filled and the background laid on it at 1, 1.
    _DrawImage = ScriptImages::newImage(2 * b + w, 2 * b + h);
    ScriptImages::fillImage(_DrawImage.picture(), _GaugeBorderColor);
    _VariableGaugeImage = ScriptImages::newImage(w, h);
    ScriptImages::fillImage(_VariableGaugeImage.picture(), _GaugeBackgroundColor);
    ScriptImages::drawImageOnImage(_VariableGaugeImage.picture(), _DrawImage.picture(), b, b);
    if (p > 0) {
      const bool vertical = pieceText(fields, 0) == "Vertical Gauge";
      // At 50 percent a width of 26 gives 13. At 1 percent it would round to 0, so at least one
      // pixel shows that the gauge is not empty.
      const std::int32_t f = std::max(rounded(p * (vertical ? h : w) / 100), 1);
      _VariableGaugeImage = vertical ? ScriptImages::newImage(w, f) : ScriptImages::newImage(f, h);
      ScriptImages::fillImage(_VariableGaugeImage.picture(), _GaugeColor);
      // A vertical gauge fills from the bottom: with border 1, height 26 and a filled part of 13,
      // the part starts at y 14 and ends at the lower border.
      ScriptImages::drawImageOnImage(_VariableGaugeImage.picture(), _DrawImage.picture(), b, vertical ? b + h - f : b);
    }
    _StoredDrawingValues->set(entry, entryOf(_EXPPercentageMap, type));
    // Kept under the entry's own key, since _DrawImage is reassigned when the next gauge is
    // rendered.
    _StoredDrawingValues->set("Image" + entry, pictureValue(ScriptImages::copyImage(_DrawImage.picture())));
  }
  // Field 1 is the share of the full width to shift left: for x 100 and width 28, 0 starts at 100,
  // 0.5 at 86 and 1 at 72.
  if (auto picture = pictureOf(entryOf(_StoredDrawingValues, "Image" + entry)))
    ScriptImages::drawImageOnImage(picture, _CanvasImage.picture(), whole(x - pieceNumber(fields, 1) * (2 * b + w)),
                                   whole(y));
}

// A text or an attribute's value; false when an attribute's text is empty, which
// ends this frame's drawing.
bool Design_697_697_Experience::drawText(const std::string& entry, const ArrayRef& fields, double x, double y,
                                         bool attribute) {
  // "-" keeps the font chosen last, which may come from an earlier entry in the list.
  if (pieceText(fields, 6) != "-")
    _DrawingFont = Design_671_671_FontbyName::_customBlock_FontbyName(pieceText(fields, 6));
  if (!attribute) {
    const std::string from = pieceText(fields, 7);
    // Taking the rest of the entry, and not just this piece, keeps commas inside the text: a text
    // "Hello, you" was split in two but is drawn whole.
    const std::size_t at = entry.find(from);
    _TexttoDraw = at == std::string::npos ? std::string() : entry.substr(at);
  } else {
    const Dynamic v = attributeOf(self(), pieceText(fields, 8), pieceText(fields, 7));
    const std::string access = pieceText(fields, 9);
    if (access == "-") {
      _TexttoDraw = textOf(v);
    } else {
      // "List:2" picks the element at index 2 and "Map:Level" the entry of that key.
      if (contains(access, "List:"))
        _TexttoDraw = textOf(elementAtNumber(listOf(v), asNumber(removeAll(access, "List:"))));
      if (contains(access, "Map:")) _TexttoDraw = textOf(entryOf(mapOf(v), removeAll(access, "Map:")));
    }
    if (textOf(_TexttoDraw).empty()) return false;
    // The mere presence of an eleventh field asks for rounding. A number in it is the least count
    // of characters: 7 with "3" becomes "007".
    if (sizeOf(fields) > 10) {
      std::string text = runtime::formatNumber(rounded(asNumber(_TexttoDraw.toDynamic())));
      const double digits = std::min(pieceNumber(fields, 10), MOST_DIGITS);
      while (static_cast<double>(text.size()) < digits) text.insert(0, "0");
      _TexttoDraw = text;
    }
  }
  // Resolved before the width is measured, so the alignment below fits the text that is really
  // drawn.
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  // Without a font there is nothing to draw the text with.
  if (!_DrawingFont) return true;
  const std::string text = textOf(_TexttoDraw);
  _DrawingWidth = textWidthOf(_DrawingFont, text);
  ScriptImages::drawTextOnImage(_CanvasImage.picture(), text, whole(x - pieceNumber(fields, 1) * _DrawingWidth),
                                whole(y), _DrawingFont);
  return true;
}

// ---- the HUD actors ----

void Design_697_697_Experience::_customEvent_CreateHUD() {
  keepContainers();
  if (_DisplayCreated) return;
  // Set before the positions are tested, so the HUD counts as created even when there are none.
  _DisplayCreated = true;
  if (!_DisplayPositionsMap) return;
  for (const std::string& t : _DisplayPositionsMap->keys()) {
    _CreatedDisplayActors = newList();
    ArrayRef settings = listOf(entryOf(_BehaviorSplitValues, "DisplaySettings" + t));
    ArrayRef positions = listOf(entryOf(_BehaviorSplitValues, "DisplayPosition" + t));
    auto type = actorTypeNamed(pieceText(settings, 0));
    // An unknown actor type or an empty position list makes no actors, but the type still gets an
    // empty list below.
    if (type && sizeOf(positions) > 0) {
      _ExperienceDisplayType = type;
      for (std::size_t i = 0; i < positions->size(); ++i) {
        // updateHUD builds the same key, such as "DisplayPositionLevel0", to find this split
        // again; change both together.
        ArrayRef p =
            splitCached(_BehaviorSplitValues, "DisplayPosition" + t + std::to_string(i), pieceText(positions, i), ",");
        // On a screen 480 high, "0,5,1,-50" gives x 5 and y 480 - 50 = 430.
        _UsedX = Script::getScreenWidth() * pieceNumber(p, 0) + pieceNumber(p, 1);
        _UsedY = Script::getScreenHeight() * pieceNumber(p, 2) + pieceNumber(p, 3);
        Actor* made = Script::createRecycledActor(type, _UsedX, _UsedY, Script::FRONT);
        if (!made) continue;
        made->setAnimation(pieceText(p, 4));
        made->setX(_UsedX);
        made->setY(_UsedY);
        _CreatedDisplayActors->push_back(Dynamic(made));
        made->anchorToScreen();
      }
    }
    // The map gets a list of its own, separate from the working list that is replaced for the next
    // type.
    _DisplayActorsMap->set(t, copyList(_CreatedDisplayActors));
  }
}

void Design_697_697_Experience::_customEvent_KillHUD() {
  keepContainers();
  _DisplayCreated = false;
  if (_DisplayActorsMap) {
    for (const std::string& t : _DisplayActorsMap->keys()) {
      ArrayRef actors = listOf(_DisplayActorsMap->get(t));
      for (std::size_t i = 0; i < sizeOf(actors); ++i) {
        ActorRef made = ActorRef::fromDynamic(elementAt(actors, i));
        // An actor may already have gone by other means, so its presence is tested before it is
        // recycled.
        if (isPresent(made)) Script::recycleActor(made.get());
      }
    }
    _DisplayActorsMap->clear();
  }
  if (_CreatedDisplayActors) _CreatedDisplayActors->clear();
}

// A frame or, for numbered animations, the animation of that number.
void Design_697_697_Experience::showFrame(Actor& actor, const ArrayRef& position, double frame) {
  // Animations named by number need a whole number as their name, so a frame of 3.7 selects number
  // 3.
  if (pieceText(position, 4) == "[Animation]") actor.setAnimation(runtime::formatNumber(std::trunc(frame)));
  else actor.setCurrentFrame(whole(frame));
}

void Design_697_697_Experience::updateHUD() {
  for (const std::string& t : _DisplayPositionsMap->keys()) {
    ArrayRef actors = listOf(entryOf(_DisplayActorsMap, t));
    if (sizeOf(actors) == 0) continue;
    ArrayRef settings = listOf(entryOf(_BehaviorSplitValues, "DisplaySettings" + t));
    const double level = numberIn(_CurrentLevelMap, t);
    // Two rules hide a type: "Active" when another type is current, and "Hide" while its level is
    // 0. "Locked" therefore stays out of sight until its first level.
    const bool hidden = (t != textOf(_CurrentExperienceType) && pieceText(settings, 2) == "Active") ||
                        (level == 0 && pieceText(settings, 3) == "Hide");
    // Drawing is switched on again as well as off, so a type reappears once its rule no longer
    // applies.
    for (std::size_t i = 0; i < actors->size(); ++i) {
      ActorRef each = ActorRef::fromDynamic((*actors)[i]);
      if (!isPresent(each)) continue;
      if (hidden) each->disableActorDrawing();
      else each->enableActorDrawing();
    }
    if (hidden) continue;
    const double c = numberIn(_CurrentEXPMap, t), maxLevel = fieldNumber(t, MAX_LEVEL);
    // Experience is a running total, so progress is measured from the start of the level: at level
    // 1, from element 0 to element 1.
    const double start = req(t, level - 1), span = req(t, level) - start;
    // Exactly at the start of a level, field 5 of the position can name an animation to show in
    // place of a frame. The maximum level is excluded because it is shown as full.
    const bool atStart = level != maxLevel && c - start == 0;
    // Frames count from 0, so the last is the count less one; numbered animations state their last
    // number in field 6.
    auto lastFrame = [&](Actor& actor, const ArrayRef& p) {
      return pieceText(p, 4) == "[Animation]" ? pieceNumber(p, 6) : actor.getNumFrames() - 1.0;
    };
    auto position = [&](std::size_t i) {
      return splitCached(_BehaviorSplitValues, "DisplayPosition" + t + std::to_string(i),
                         pieceText(listOf(entryOf(_BehaviorSplitValues, "DisplayPosition" + t)), i), ",");
    };
    if (pieceText(settings, 1) == "Gauge") {
      ActorRef gauge = ActorRef::fromDynamic(actors->back());
      _EXPDisplayActor = gauge;
      if (!isPresent(gauge)) continue;
      ArrayRef p = position(0);
      if (pieceText(p, 5) != "-" && atStart) {
        gauge->setAnimation(pieceText(p, 5));
        continue;
      }
      // With last frame 10 and 50 of a span of 100 gained, frame 5 is shown. Experience beyond the
      // span stops at the last frame, and the maximum level shows it too.
      _NumberofFrames = lastFrame(*gauge, p);
      // A level without a span shows the empty gauge rather than a division by zero.
      _DisplayFrame = level >= maxLevel ? _NumberofFrames
                      : span > 0 ? std::min<double>(rounded((c - start) * _NumberofFrames / span), _NumberofFrames)
                                 : 0;
      showFrame(*gauge, p, _DisplayFrame);
    } else if (pieceText(settings, 1) == "Icon") {
      const double n = static_cast<double>(actors->size());
      for (std::size_t i = 0; i < actors->size(); ++i) {
        ActorRef icon = ActorRef::fromDynamic((*actors)[i]);
        if (!isPresent(icon)) continue;
        ArrayRef p = position(i);
        if (pieceText(p, 5) != "-" && atStart) {
          icon->setAnimation(pieceText(p, 5));
          continue;
        }
        _NumberofFrames = lastFrame(*icon, p);
        // At the maximum level each icon is full, and no span to a further level is needed.
        if (level >= maxLevel) {
          showFrame(*icon, p, _NumberofFrames);
          continue;
        }
        // The icons form one long gauge counted in frames: 4 icons with last frame 5 make 20
        // steps, so 65 of a span of 100 gives 13.
        const double d = span > 0 && _NumberofFrames > 0 ? std::floor((c - start) * n * _NumberofFrames / span) : 0;
        const double full = _NumberofFrames > 0 ? std::floor(d / _NumberofFrames) : 0;
        const double k = static_cast<double>(i);
        // For 13 steps, two icons are full and show frame 5, the third shows the remainder 3 and
        // the fourth shows 0.
        _DisplayFrame = k < full ? _NumberofFrames : k == full ? std::floor(std::fmod(d, _NumberofFrames)) : 0;
        showFrame(*icon, p, _DisplayFrame);
      }
    }
  }
}

}  // namespace scripts
