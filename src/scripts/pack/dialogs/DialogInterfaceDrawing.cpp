// "Dialog Interface": each drawn frame counts the pop-in, pop-out and interrupt
// waits, paces the typewriter and paints the window: box, text with each
// character's motion, name, indicator and portrait.
#include "scripts/pack/dialogs/DialogInterface.h"

#include <cmath>
#include <numbers>

#include "runtime/Convert.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Callers that must tell a missing entry from a zero test `hasKey` first.
double number(const MapRef& m, const char* key) { return asNumber(entryOf(m, key)); }

}  // namespace

// Paints into the dialog's own picture and uses none of its arguments. The waits come before the
// `_DrawText` test, so they run on even while no text is shown.
void Design_676_676_DialogInterface::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  if (!behaviorEnabled()) return;
  // A timer of 3 goes 2, 1, 0 and the sound plays on the third frame. Typing can start on that
  // same frame, as the test further down then sees 0.
  if (_UsedPopTimer > 0) {
    _UsedPopTimer -= 1;
    if (_UsedPopTimer <= 0) {
      _UsedPopTimer = 0;
      playDialogSound(_SoundtoPlay, true);
    }
  }
  // Closing counts up: -2 goes to -1, then 0, and the dialog finishes on the second frame. The
  // return keeps the closed dialog from being typed or painted again.
  if (_UsedPopTimer < 0) {
    _UsedPopTimer += 1;
    if (_UsedPopTimer >= 0) {
      _UsedPopTimer = 0;
      _customEvent_FinishDialog();
      return;
    }
  }
  if (_InterruptTimer > 0) {
    _InterruptTimer -= 1;
    if (_InterruptTimer <= 0) {
      _InterruptTimer = 0;
      _customEvent_NextPart();
    }
  }
  _customEvent_AccelerateCheck();
  if (!_DrawText) return;
  if (_DrawMode == "Actor") {
    ScriptImages::setXForImage(_DialogTextInstance, self().getX(true) + _UsedX);
    ScriptImages::setYForImage(_DialogTextInstance, self().getY(true) + _UsedY);
  }
  // Typing waits for both pops, so no character is used up while the window is still opening or
  // closing.
  if (_UsedPopTimer == 0) {
    if (_UsedDelay == "Instant") typeInstantly();
    else typeAtPace();
  }
  // Done before painting, so a new indicator already appears in this frame.
  if (_Finished) windowDone();
  // Tested again because the calls above can change both values. When this returns, the picture is
  // left as it was.
  if (!_DrawText || _UsedPopTimer != 0) return;
  // The picture is rebuilt from nothing on each frame, and the order of the calls below is the
  // stacking order: the box lies at the bottom and the portrait on top.
  ScriptImages::clearImage(_DialogTextImage.picture());
  if (!(_BackgroundType == "No Background")) paintBox();
  fontAndTrembleAtStart();
  paintText();
  paintName();
  paintIndicator();
  paintPortrait();
}

// Runs the normal typing step over and over within one frame until the window is finished or the
// delay stops being "Instant".
void Design_676_676_DialogInterface::typeInstantly() {
  if (_Finished) return;
  _Mute = true;
  // The text length is the upper limit of steps, so the loop ends even if no step finishes the
  // window. It is taken before the loop, so it stays fixed while the steps run.
  const std::size_t n = textOf(_TexttoDisplay).size();
  for (std::size_t i = 0; i < n; ++i) {
    // Clearing the flag and the ticks makes each step look as if its delay had already passed.
    _DrawCharacter = false;
    _DelayTicks = 0;
    _customEvent_DrawDialog();
    _customEvent_AccelerateCheck();
    if (_Finished || !(_UsedDelay == "Instant")) break;
  }
  _Mute = false;
  // "-" is left out since it cannot be read as a channel number.
  if (_SoundtoPlay && !(_SoundChannel == "-"))
    stopSoundOnChannel(static_cast<std::int32_t>(asNumber(_SoundChannel.toDynamic())));
}

// A delay of d frames types one character every d frames; 0 and 1 one a frame.
void Design_676_676_DialogInterface::typeAtPace() {
  _customEvent_DrawDialog();
  if (!_DrawCharacter) return;
  _DelayTicks += 1;
  // With a delay of 3 the ticks go 1, 2, 3 and the third frame clears the way for the next
  // character. Delays of 0 and 1 are both met by the first tick.
  if (_DelayTicks >= asNumber(_UsedDelay.toDynamic())) {
    _DrawCharacter = false;
    _DelayTicks = 0;
  }
}

// Called on each frame while the window stays finished, so its steps must bear repeating; only the
// indicator is guarded by a latch.
void Design_676_676_DialogInterface::windowDone() {
  if (isPresent(_PortraitActor)) _PortraitActor->setAnimation(textOf(_IdleAnimation));
  // Must come before the indicator is made, since its animation depends on this flag.
  if (_CurrentCharacter >= static_cast<double>(textOf(_TexttoDisplay).size())) _DialogComplete = true;
  if (!(_EnableInput && _InterruptTimer == 0 && _CreateNextDialogIndicator && !_CreateIndicator)) return;
  // Latched before the type is checked, so a dialog without an indicator type does not try again
  // on each frame.
  _CreateIndicator = true;
  if (!_NextDialogIndicator) return;
  _Indicator = createRecycledActor(_NextDialogIndicator, self().getX(true), self().getY(true), 0);
  if (!isPresent(_Indicator)) return;
  _Indicator->anchorToScreen();
  _Indicator->setAnimation(pieceText(parts(_IndicatorAnimation), _DialogComplete ? 1 : 0));
  // The actor only supplies frames that `paintIndicator` copies into the dialog picture; drawn by
  // itself as well, it would show twice.
  _Indicator->disableActorDrawing();
}

// Refreshes the box image if it can have changed, then places it under the text.
void Design_676_676_DialogInterface::paintBox() {
  const ArrayRef m = parts(_BackgroundMargin);
  const ArrayRef t = parts(_TextXandYPositions);
  const std::string type = textOf(_BackgroundType);
  // An actor with a single frame always looks the same, so its stored image is kept; from two
  // frames on it is copied again to follow the animation.
  const bool animated = contains(type, "Actor") && isPresent(_DialogBox) && _DialogBox->getNumFrames() >= 2;
  if (contains(type, "Variable") || animated) {
    // The width is the one left by the last painted frame, because the text is painted after the
    // box. A widest row of 100 with margins of 3 gives 106, and two rows of 10 give a height of
    // 26.
    const double w = _LongestLineWidth + pieceNumber(m, 2) + pieceNumber(m, 3);
    const double h = _LineSpace * static_cast<double>(sizeOf(_LinesofText)) + pieceNumber(m, 0) + pieceNumber(m, 1);
    const auto frame = [&] { return ScriptImages::getImageForActor(_DialogBox.get()); };
    if (type == "Actor") _BackgroundImage = frame();
    else if (type == "Actor Resize") _BackgroundImage = resized(frame(), _BackgroundWidth, _BackgroundHeight);
    else if (type == "Actor Variable") _BackgroundImage = resized(frame(), w, h);
    else if (type == "Image Variable")
      _BackgroundImage = resized(dataImage(textOf(_DialogBoxImage), "Dialog Box Image"), w, h);
    else if (type == "Box Variable") {
      _BackgroundImage = ScriptImages::newImage(whole(w), whole(h));
      ScriptImages::fillImage(_BackgroundImage.picture(), _BackgroundColor);
    }
  }
  double x = 0, y = 0;
  if (_BackgroundPosition == "") {
    // Starts at the text origin, shifts left by the alignment share of the text width, then by the
    // left margin, so the text ends up inside the margins. The default lists give 0 + 3 - 0 - 3 =
    // 0.
    x = pieceNumber(t, 0) * _CanvasWidth + pieceNumber(t, 1) -
        pieceNumber(t, 4) * textWidthOf(_DialogFont, textOf(_TextWidth)) - pieceNumber(m, 2);
    y = pieceNumber(t, 2) * _CanvasHeight + pieceNumber(t, 3) - pieceNumber(m, 0);
  } else {
    const ArrayRef p = parts(_BackgroundPosition);
    x = pieceNumber(p, 0);
    y = pieceNumber(p, 1);
  }
  ScriptImages::drawImageOnImage(_BackgroundImage.picture(), _DialogTextImage.picture(), whole(x), whole(y));
}

// The font and tremble of the last commands at or before the window's first word.
void Design_676_676_DialogInterface::fontAndTrembleAtStart() {
  // Starts again from the defaults on each frame, because `paintText` changes the font and tremble
  // as it passes commands. A command from an earlier window still counts here.
  _UsedFont = _DialogFont;
  _TrembleRate = 0;
  _FontStart = 0;
  _TrembleStart = 0;
  _DrawingWordCount = _StartingDrawingWordCount;
  for (const auto& [k, v] : _SpecialCommandsMap->entries()) {
    if (contains(k, "Font")) {
      const double word = asNumber(Dynamic(k.substr(4)));
      // Keeps the highest word number not past the window's start, whatever order the map gives.
      // With commands at words 2, 5 and 9 and a window starting at word 6, word 5 wins.
      if (word >= _FontStart && _DrawingWordCount >= word) {
        _FontStart = word;
        _UsedFont = Design_671_671_FontbyName::_customBlock_FontbyName(textOf(v));
      }
    }
    if (contains(k, "Tremble")) {
      const double word = asNumber(Dynamic(k.substr(7)));
      if (word >= _TrembleStart && _DrawingWordCount >= word) {
        _TrembleStart = word;
        _TrembleRate = asNumber(v);
      }
    }
  }
}

// Paints the rows character by character, since font, tremble and motion can differ within a line,
// and measures the rows on the way for the box, name, indicator and portrait.
void Design_676_676_DialogInterface::paintText() {
  const ArrayRef t = parts(_TextXandYPositions);
  const double originX = pieceNumber(t, 0) * _CanvasWidth + pieceNumber(t, 1);
  const double originY = pieceNumber(t, 2) * _CanvasHeight + pieceNumber(t, 3);
  _CharacterIndex = _InitialCharacterIndex;
  _ListIndex = 0;
  const ArrayRef lines = copyList(_LinesofText);
  for (const Dynamic& entry : *lines) {
    _CharacterDrawingPosition = 0;
    _CharacterIndex += _ListIndex;
    // Makes sure this row has a slot, as the width is read and written by row number below.
    if (static_cast<double>(sizeOf(_LinesWidth)) < _ListIndex + 1) _LinesWidth->push_back(0.0);
    // Blanks at the ends of a row would otherwise raise the word count and widen the row.
    _TexttoDraw = std::string(trimmedBlanks(textOf(entry)));
    const std::string line = textOf(_TexttoDraw);
    const std::size_t row = static_cast<std::size_t>(_ListIndex);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const std::string c = line.substr(i, 1);
      const std::string word = runtime::formatNumber(_DrawingWordCount);
      if (hasKey(_SpecialCommandsMap, "Font" + word))
        _UsedFont = Design_671_671_FontbyName::_customBlock_FontbyName(textOf(_SpecialCommandsMap->get("Font" + word)));
      if (hasKey(_SpecialCommandsMap, "Tremble" + word))
        _TrembleRate = asNumber(_SpecialCommandsMap->get("Tremble" + word));
      // Counted after the command lookup, so a space still belongs to the word before it and a new
      // command starts with the next word's first letter.
      if (c == " ") _DrawingWordCount += 1;
      _CharacterXOffset = 0;
      _CharacterYOffset = 0;
      if (hasKey(_CharacterProperties, runtime::formatNumber(_CharacterIndex))) moveCharacter();
      // Drawn anew for each character on each frame, which makes the text shake; it adds to the
      // slide and wave.
      _CharacterXOffset += randomFloatBetween(-_TrembleRate, _TrembleRate);
      _CharacterYOffset += randomFloatBetween(-_TrembleRate, _TrembleRate);
      if (_CharacterDrawingPosition > asNumber(elementAt(_LinesWidth, row)))
        (*_LinesWidth)[row] = _CharacterDrawingPosition;
      // The alignment share of the row's width is taken off: origin 160, share 0.5 and a row width
      // of 100 start the row at 110.
      const double x = _CharacterXOffset + _CharacterDrawingPosition + originX -
                       pieceNumber(t, 4) * asNumber(elementAt(_LinesWidth, row));
      const double y = _ListIndex * _LineSpace + originY + _CharacterYOffset;
      if (_UsedFont) ScriptImages::drawTextOnImage(_DialogTextImage.picture(), c, whole(x), whole(y), _UsedFont);
      // Advances by the width in the font now in force, so a font change in mid-row keeps the
      // spacing right.
      _CharacterDrawingPosition += textWidthOf(_UsedFont, c);
      _LongestLineWidth = std::max(_LongestLineWidth, _CharacterDrawingPosition);
      _CharacterIndex += 1;
      _LastCharacterIndex = std::max(_LastCharacterIndex, _CharacterIndex);
    }
    // The line break takes the place of the trimmed blank: after "Hello big" has used words 0 and
    // 1, the next row starts at word 2.
    _DrawingWordCount += 1;
    _ListIndex += 1;
  }
  _ListIndex = 0;
}

// Slide in from the character's first displacement, then wave.
void Design_676_676_DialogInterface::moveCharacter() {
  const std::string index = runtime::formatNumber(_CharacterIndex);
  _DummyMap = newMap();
  // Works on a copy of the character's entry; the new values go back into the map at the end.
  for (const auto& [k, v] : mapOf(_CharacterProperties->get(index))->entries()) _DummyMap->set(k, v);
  MapRef m = _DummyMap;
  const double progress = number(m, "Progress");
  // An offset of exactly 0 means the slide is over, while a missing one means it has not begun.
  // InitialX 10 and Speed 0.25 from progress 0 give 10, 7.5, 5, 2.5 and 0 on successive frames.
  if (!(hasKey(m, "Xoffset") && number(m, "Xoffset") == 0)) {
    m->set("Xoffset", number(m, "InitialX") - progress * number(m, "InitialX"));
    _CharacterXOffset = number(m, "Xoffset");
  }
  if (!(hasKey(m, "Yoffset") && number(m, "Yoffset") == 0)) {
    m->set("Yoffset", number(m, "InitialY") - progress * number(m, "InitialY"));
    _CharacterYOffset = number(m, "Yoffset");
  }
  if (progress < 1) {
    // Moved on after use, so the first frame shows the full displacement. Capping at 1 makes the
    // offset land on exactly 0, which ends the slide, and not overshoot it.
    const double next = progress + number(m, "Speed");
    m->set("Progress", next >= 1 ? 1.0 : next);
  }
  const double pi = std::numbers::pi;
  // The wave is added to the slide. The speed divides the progress, so a larger value waves more
  // slowly. At progress 0 the sine starts x at rest, while the cosine below starts y at its full
  // amplitude.
  if (hasKey(m, "Xamp") && number(m, "Xamp") != 0)
    _CharacterXOffset =
        std::sin(pi * 0.5 * number(m, "OscillationProgress") / number(m, "Xspeed") * RADIANS_PER_DEGREE) *
            number(m, "Xamp") +
        _CharacterXOffset;
  if (hasKey(m, "Yamp") && number(m, "Yamp") != 0)
    _CharacterYOffset =
        std::cos(pi * 0.5 * number(m, "OscillationProgress") / number(m, "Yspeed") * RADIANS_PER_DEGREE) *
            number(m, "Yamp") +
        _CharacterYOffset;
  if (hasKey(m, "OscillationProgress")) m->set("OscillationProgress", number(m, "OscillationProgress") + 1);
  MapRef copy = newMap();
  for (const auto& [k, v] : m->entries()) copy->set(k, v);
  _CharacterProperties->set(index, copy);
}

void Design_676_676_DialogInterface::paintName() {
  // An empty name leaves out its background as well as the text.
  if (_UsedName == "") return;
  const std::string type = textOf(_NameBackgroundType);
  const ArrayRef b = parts(_NameBackgroundMargin);
  // Only an animated actor background is copied again here; other kinds use the image already
  // stored.
  if (!(type == "No Background") && contains(type, "Actor") && isPresent(_NameBackgroundActor) &&
      _NameBackgroundActor->getNumFrames() >= 2) {
    const ArrayRef dims = parts(_NameBoxDimensions);
    const auto frame = ScriptImages::getImageForActor(_NameBackgroundActor.get());
    if (type == "Actor") _NameBackgroundImage = frame;
    else if (type == "Actor Resize") _NameBackgroundImage = resized(frame, pieceNumber(dims, 0), pieceNumber(dims, 1));
    else if (type == "Actor Variable")
      _NameBackgroundImage =
          resized(frame, textWidthOf(_NameFont, textOf(_UsedName)) + pieceNumber(b, 2) + pieceNumber(b, 3),
                  lineHeightOf(_NameFont) + pieceNumber(b, 0) + pieceNumber(b, 1));
  }
  const ArrayRef n = parts(_NameXandYPositions);
  const ArrayRef t = parts(_TextXandYPositions);
  const double nameWidth = textWidthOf(_NameFont, textOf(_UsedName));
  double x = 0, y = 0;
  // Relative to the text, the name's two fraction pieces are ignored and its pixel pieces count
  // from the left edge of the widest row.
  if (pieceText(n, 5) == "Dialog") {
    x = pieceNumber(t, 0) * _CanvasWidth + pieceNumber(t, 1) + pieceNumber(n, 1) -
        pieceNumber(t, 4) * _LongestLineWidth + pieceNumber(n, 4) * nameWidth;
    y = pieceNumber(t, 2) * _CanvasHeight + pieceNumber(t, 3) + pieceNumber(n, 3);
  } else {
    // On a canvas 640 wide, "0.5,0,0,4,0.5" with a name 80 wide gives x = 320 - 40 = 280 and y =
    // 4.
    x = pieceNumber(n, 0) * _CanvasWidth + pieceNumber(n, 1) - pieceNumber(n, 4) * nameWidth;
    y = pieceNumber(n, 2) * _CanvasHeight + pieceNumber(n, 3);
  }
  // Drawn before the name so that it lies underneath, and moved out by the left and top margins.
  if (!(type == "No Background"))
    ScriptImages::drawImageOnImage(_NameBackgroundImage.picture(), _DialogTextImage.picture(),
                                   whole(x - pieceNumber(b, 2)), whole(y - pieceNumber(b, 0)));
  if (_NameFont)
    ScriptImages::drawTextOnImage(_DialogTextImage.picture(), textOf(_UsedName), whole(x), whole(y), _NameFont);
}

void Design_676_676_DialogInterface::paintIndicator() {
  if (!(_CreateNextDialogIndicator && _CreateIndicator)) return;
  const ArrayRef i = parts(_IndicatorXandYPositions);
  const ArrayRef t = parts(_TextXandYPositions);
  double x = 0, y = 0;
  // Relies on `paintText` having run in this frame, since `_CharacterDrawingPosition` still holds
  // the end of the last row. The y lies below the last row: origin 3, three rows of 10 and an
  // offset of 2 give 35.
  if (pieceText(i, 4) == "Dialog") {
    x = pieceNumber(t, 0) * _CanvasWidth + pieceNumber(t, 1) + pieceNumber(i, 1) +
        pieceNumber(t, 4) * _CharacterDrawingPosition;
    y = pieceNumber(t, 2) * _CanvasHeight + pieceNumber(t, 3) + _LineSpace * static_cast<double>(sizeOf(_LinesofText)) +
        pieceNumber(i, 3);
  } else {
    x = pieceNumber(i, 0) * _CanvasWidth + pieceNumber(i, 1);
    y = pieceNumber(i, 2) * _CanvasHeight + pieceNumber(i, 3);
  }
  ScriptImages::drawImageOnImage(ScriptImages::getImageForActor(_Indicator.get()), _DialogTextImage.picture(), whole(x),
                                 whole(y));
}

// Copies the portrait actor's current frame each time, so its speaking and idle animations show in
// the dialog picture.
void Design_676_676_DialogInterface::paintPortrait() {
  if (!_UsePortrait) return;
  const ArrayRef p = parts(_PortraitXandYPositions);
  const ArrayRef t = parts(_TextXandYPositions);
  double x = 0, y = 0;
  // As with the name, the pixel pieces count from the left edge of the widest row, so a centred
  // portrait moves left as that row grows.
  if (pieceText(p, 4) == "Dialog") {
    x = pieceNumber(t, 0) * _CanvasWidth + pieceNumber(t, 1) + pieceNumber(p, 1) -
        pieceNumber(t, 4) * _LongestLineWidth;
    y = pieceNumber(t, 2) * _CanvasHeight + pieceNumber(t, 3) + pieceNumber(p, 3);
  } else {
    x = pieceNumber(p, 0) * _CanvasWidth + pieceNumber(p, 1);
    y = pieceNumber(p, 2) * _CanvasHeight + pieceNumber(p, 3);
  }
  ScriptImages::drawImageOnImage(ScriptImages::getImageForActor(_PortraitActor.get()), _DialogTextImage.picture(),
                                 whole(x), whole(y));
}

}  // namespace scripts
