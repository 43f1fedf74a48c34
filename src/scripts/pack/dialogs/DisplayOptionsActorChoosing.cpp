// The option window: the highlight moved with wrap-around, the cursor placed beside
// it, the four controls read each step, and a chosen option's events run after
// their delays.
#include "scripts/pack/dialogs/DisplayOptionsActor.h"

#include <cmath>

#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

// Moves the highlight, places the cursor beside it and turns a choice into delayed events. The
// update event reads the controls and calls the next, previous and select steps; the first two go
// through moveCursor, which needs the position computed here. This position is the option's left
// edge and top plus the cursor offsets, and it stays unchanged when there is no cursor or no
// highlight. The drawing event then paints the texts and the cursor into the one options picture,
// using the same position pieces.
void Design_658_658_DisplayOptionsActor::_customEvent_CursorPosition() {
  if (!(_CreateCursor && _CurrentOption >= 0)) return;
  takeOption(static_cast<std::size_t>(_CurrentOption));
  const ArrayRef p = _OptionParameters;
  const ArrayRef offsets = cached(textOf(_CursorXandYOffsets));
  const double tw = textWidth(_FonttoUse);
  _UsedXPosition =
      getScreenWidth() * pieceNumber(p, 1) + pieceNumber(p, 2) - pieceNumber(p, 5) * tw + pieceNumber(offsets, 0);
  _UsedYPosition = getScreenHeight() * pieceNumber(p, 3) + pieceNumber(p, 4) + pieceNumber(offsets, 1);
}

void Design_658_658_DisplayOptionsActor::playCycleSound() {
  if (_CycleSound) playSoundOn(_CycleSound, _SoundChannel.toDynamic());
}

void Design_658_658_DisplayOptionsActor::moveCursor(double seconds) {
  if (!isPresent(_Cursor)) return;
  _Cursor->setCurrentFrame(0);
  // The target must be computed first, because moveTo reads the used position fields.
  _customEvent_CursorPosition();
  _Cursor->moveTo(_UsedXPosition, _UsedYPosition, seconds, zorbyne::utils::motion::Easing::linear);
}

void Design_658_658_DisplayOptionsActor::_customEvent_NextOption() {
  if (!_Activated) return;
  playCycleSound();
  const double n = static_cast<double>(sizeOf(options()));
  // From no highlight, the first press lands on option 0 and the cursor is put there without a
  // tween.
  if (_CurrentOption < 0) {
    _CurrentOption = 0;
    moveCursor(0);
    return;
  }
  _CurrentOption += 1;
  // With two options, going on from option 1 gives 2, which is above 1, so the highlight returns
  // to 0.
  if (_CurrentOption > n - 1) _CurrentOption = 0;
  moveCursor(_CursorTweenTime);
}

void Design_658_658_DisplayOptionsActor::_customEvent_PreviousOption() {
  if (!_Activated) return;
  playCycleSound();
  // As a double, n - 1 is -1 for an empty set, which means no highlight; an unsigned count would
  // wrap to a huge index.
  const double n = static_cast<double>(sizeOf(options()));
  if (_CurrentOption < 0) {
    _CurrentOption = n - 1;
    moveCursor(0);
    return;
  }
  _CurrentOption -= 1;
  // With two options, going back from option 0 gives -1, which becomes 1.
  if (_CurrentOption < 0) _CurrentOption = n - 1;
  moveCursor(_CursorTweenTime);
}

// One choice until the window is opened, resumed, paused or cleared again.
void Design_658_658_DisplayOptionsActor::_customEvent_SelectOption() {
  if (_HandleOption || _CurrentOption < 0) return;
  _HandleOption = true;
  if (isPresent(_Cursor)) _Cursor->setAnimation(pieceText(cached(textOf(_CursorAnimation)), 1));
  _OptionParameters = copyList(cached(textOf(elementAt(options(), static_cast<std::size_t>(_CurrentOption)))));
  // Piece 6 lists event numbers: "0-1-2" starts three separate timers, each with its own event's
  // delay.
  const ArrayRef pieces = split(pieceText(_OptionParameters, 6), "-");
  for (const Dynamic& piece : *pieces) {
    const ArrayRef event = listOf(elementAtNumber(_OptionEventsList, std::trunc(asNumber(piece))));
    // The number is kept as text in the timer, and runEvent looks the event up again when the
    // timer fires.
    const std::string index = textOf(piece);
    // Delays are written in seconds: 0.2 becomes 200. With the default events, 0 and 2 are due at
    // once and 1, which clears the window, comes after them.
    after(pieceNumber(event, 0) * 1000, [this, index] { runEvent(index); });
  }
}

// An index that names no event runs nothing.
void Design_658_658_DisplayOptionsActor::runEvent(const std::string& index) {
  const ArrayRef event = listOf(elementAtNumber(_OptionEventsList, std::trunc(asNumber(Dynamic(index)))));
  const std::string kind = pieceText(event, 1);
  if (kind == "Sound") {
    _UsedSound = getSoundByName(pieceText(event, 2));
    if (_UsedSound) playSoundOn(_UsedSound, piece(event, 3));
  } else if (kind == "Set Value") {
    // "Global" writes a game attribute and "Local" a value on this actor; another word writes
    // nothing.
    if (pieceText(event, 2) == "Global") setGameAttribute(pieceText(event, 3), piece(event, 4));
    else if (pieceText(event, 2) == "Local") self().setActorValue(pieceText(event, 3), piece(event, 4));
  } else if (kind == "Trigger") {
    // "Actor" shouts to this actor alone, while any other word shouts to the scene.
    if (pieceText(event, 2) == "Actor") shoutEvent(self(), pieceText(event, 3));
    else shoutSceneEvent(pieceText(event, 3));
  }
}

void Design_658_658_DisplayOptionsActor::_event_Updated(double) {
  if (!behaviorEnabled() || !_Activated) return;
  // Movement is handled before selection, so when both controls are pressed in one step, the newly
  // highlighted option is chosen.
  if (isKeyPressed(textOf(_NextOptionKey))) _customEvent_NextOption();
  if (isKeyPressed(textOf(_PreviousOptionKey))) _customEvent_PreviousOption();
  if (isKeyPressed(textOf(_SelectOptionKey))) _customEvent_SelectOption();
  if (isKeyPressed(textOf(_CancelOptionKey)) && _CancelIndex >= 0) {
    // Cancel takes two presses unless its option is already highlighted: the first moves the
    // highlight there, the second chooses it. With cancel index 1 and option 0 highlighted, the
    // first press only moves to 1.
    if (_CurrentOption == _CancelIndex) {
      _customEvent_SelectOption();
    } else {
      playCycleSound();
      _CurrentOption = _CancelIndex;
      _customEvent_CursorPosition();
      if (isPresent(_Cursor))
        _Cursor->moveTo(_UsedXPosition, _UsedYPosition, 0, zorbyne::utils::motion::Easing::linear);
    }
  }
}

void Design_658_658_DisplayOptionsActor::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  using zorbyne::behavior::ScriptImages;
  if (!behaviorEnabled() || !_Draw) return;
  const std::string mode = textOf(_BackgroundMode);
  // Only an actor with two or more frames needs copying at each drawing; for a still one the
  // picture made at opening is enough.
  if (contains(mode, "Actor") && isPresent(_Background) && _Background->getNumFrames() >= 2) {
    // The picture is wiped first so that the previous frame doesn't show through clear parts of
    // the new one.
    ScriptImages::clearImage(_BackgroundImage.picture());
    const ArrayRef s = settings();
    Picture frame = actorFrame();
    if (mode == "Actor Resize") frame = window(frame, pieceNumber(s, 7), pieceNumber(s, 8));
    else if (mode == "Actor Variable")
      frame = window(frame, _BackgroundMaxX - _BackgroundMinX, _BackgroundMaxY - _BackgroundMinY);
    if (mode == "Actor" || mode == "Actor Resize" || mode == "Actor Variable")
      ScriptImages::drawImageOnImage(frame, _BackgroundImage.picture(), 0, 0);
  }
  ScriptImages::clearImage(_OptionsImage.picture());
  for (std::size_t i = 0; i < sizeOf(options()); ++i) {
    takeOption(i);
    // The font is chosen before the width is measured, so a centred or right-aligned text keeps
    // its anchor even if the highlight font is wider.
    _FonttoUse = _CurrentOption == static_cast<double>(i) ? _HighlightFont : _OptionsFont;
    const ArrayRef p = _OptionParameters;
    _UsedXPosition =
        getScreenWidth() * pieceNumber(p, 1) + pieceNumber(p, 2) - pieceNumber(p, 5) * textWidth(_FonttoUse);
    _UsedYPosition = getScreenHeight() * pieceNumber(p, 3) + pieceNumber(p, 4);
    if (_FonttoUse)
      ScriptImages::drawTextOnImage(_OptionsImage.picture(), textOf(_TexttoDraw),
                                    static_cast<std::int32_t>(_UsedXPosition),
                                    static_cast<std::int32_t>(_UsedYPosition), _FonttoUse);
  }
  // The cursor is painted after the texts, so it lies over them, and at its actor's present place,
  // so a running tween is visible.
  if (_CreateCursor && _CurrentOption >= 0 && isPresent(_Cursor))
    ScriptImages::drawImageOnImage(ScriptImages::getImageForActor(_Cursor.get()), _OptionsImage.picture(),
                                   static_cast<std::int32_t>(_Cursor->getScreenX()),
                                   static_cast<std::int32_t>(_Cursor->getScreenY()));
}

}  // namespace scripts
