// "Set Controls": the menu painted anew every frame into one screen-sized image on the
// HUD: windows, scrollbar, options, control rows, description, cursors, information
// entries; queued bindings applied first, and the last gamepad input shown.
#include "scripts/pack/controls/SetControls.h"

#include <cmath>

#include "platform/bitmap/BlendMode.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"
#include "zorbyne/utils/Utils.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::Input;
using zorbyne::behavior::ScriptImages;

namespace {

// Layout positions and sizes are kept as percentages of the screen, so they follow its size: 25 of
// a width of 800 gives 200 pixels.
double percentOf(double part, double size) { return part / 100 * size; }

}  // namespace

// The picture is blended over what the menu image already holds, so the order of the calls decides
// what covers what.
void Design_670_670_SetControls::drawPicture(const Picture& picture, double x, double y) const {
  ScriptImages::drawImageOnImage(picture, _MenuImage.picture(), whole(x), whole(y),
                                 platform::display::BlendMode::NORMAL);
}

// A menu without a font for a text draws nothing for it.
void Design_670_670_SetControls::drawText(const std::string& text, double x, double y) const {
  if (!_CurrentFont || !_MenuImage) return;
  ScriptImages::drawTextOnImage(_MenuImage.picture(), text, whole(x), whole(y), _CurrentFont);
}

// Results go through _windows, which teardown empties. Pictures that are rebuilt each time go
// through ResizedWindows::once instead.
Picture Design_670_670_SetControls::resized(const Picture& picture, double width, double height) {
  return _windows(picture, width, height);
}

// Bindings are applied and the cooldown counts down even while the menu is closed or hidden; only
// the painting depends on _MenuOpen and _Hide. The input display at the end is likewise
// independent of the menu and goes straight to g, not into the menu image.
void Design_670_670_SetControls::_event_Drawing(Ref<zorbyne::graphics::G> g, double, double) {
  if (!behaviorEnabled()) return;
  watchKeysWithoutCode();
  applyQueuedBindings();
  // The cooldown is counted in drawn frames. It must end at exactly 0, because the select and
  // close keys test for == 0: without the clamp, 0.5 would become -0.5, and those keys would stay
  // shut until something set the field again.
  if (_InputCooldown > 0) {
    _InputCooldown -= 1;
    if (_InputCooldown < 0) _InputCooldown = 0;
  }
  if (_MenuOpen && !_Hide) {
    const std::int32_t w = getScreenWidth(), h = getScreenHeight();
    // Menu image.
    const std::string key = std::to_string(w) + std::to_string(h);
    // The image and its HUD instance are rebuilt when the screen size changes, the old instance
    // being taken off the HUD first. teardown empties _OldResolution, so each new opening also
    // comes through here.
    if (key != textOf(_OldResolution)) {
      if (_MenuInstance) ScriptImages::removeImage(_MenuInstance);
      _MenuImage = ScriptImages::newImage(w, h);
      _MenuInstance = newInstance(_MenuImage.picture());
      ScriptImages::attachImageToHUD(_MenuInstance, 0, 0);
    }
    _OldResolution = key;
    // Blink timer.
    if (_BlinkTime != 0 && _ControlstoSet > 0) {
      // Ticks are frames. With a _BlinkTime of 30 the flag turns over on every 30th frame while a
      // control waits for its new input, so the values of that row are hidden for 30 frames and
      // shown for 30. A _BlinkTime of 0 turns blinking off.
      _BlinkTicks += 1;
      if (_BlinkTicks >= _BlinkTime) {
        _Blink = !_Blink;
        _BlinkTicks = 0;
      }
    } else {
      // Once nothing waits any more the flag is dropped at once; otherwise a row caught in its
      // hidden half would keep its values hidden.
      _BlinkTicks = 0;
      _Blink = false;
    }
    // inputGateOpen requires this flag, and opening the menu clears it, so keys have no effect
    // until the menu has reached its first painting.
    _ControlOn = true;
    ScriptImages::clearImage(_MenuImage.picture());
    if (_ScrollbarImage) ScriptImages::clearImage(_ScrollbarImage.picture());
    // Windows come first because everything painted after them has to lie on top.
    for (std::size_t i = 0; i < sizeOf(_MenuWindows); ++i) drawWindow(cached(textOf((*_MenuWindows)[i])));
    drawScrollbar();
    drawOptions();
    // Player prefixes and the control configuration of the player shown.
    setPrefixes(_NumberofPlayers > 1 ? roundedNumber(_PlayerNumber) : 0);
    chooseControllerMap(std::trunc(_PlayerNumber), true);
    drawControlRows();
    // Outside PickOption the description is drawn only for a refused key, so the player sees the
    // reason while picking controls too.
    if (_MenuMode == "PickOption" || !_KeyRefused.empty()) drawDescription();
    // The numbers are the pieces of _CursorAnimations: 1 for the option cursor and 0 for the
    // control cursor, the same as when the menu opens.
    drawCursor(_OptionCursorActor, 1);
    if (_MenuMode == "PickControl") drawCursor(_MenuCursorActor, 0);
    drawInformation();
    // The fade runs from 0 to 100 while alpha runs from 0 to 1. It is set on the whole instance,
    // so everything in the menu image fades together.
    setAlpha(_MenuInstance, _MenuOpacity / 100);
  }
  if (g) drawInputDisplay(*g);
}

// Each queued entry is a map with the control's name, the player prefix and, optionally, a key
// code and gamepad buttons. A missing part leaves that kind of binding alone. Key names are read
// back only after the mapping, so they show the new keys.
void Design_670_670_SetControls::applyQueuedBindings() {
  if (!_ValuestoSet || _ValuestoSet->size() == 0) return;
  for (const std::string& key : _ValuestoSet->keys()) {
    // The entry is copied into a field, and the steps below read from that copy.
    _DummyMap = zorbyne::utils::Utils::copyMap(mapOf(_ValuestoSet->get(key)));
    _PreviousControl = textOf(_DummyMap->get("Control"));
    // storedKeyCode may yield no code; the control then keeps the key it had, and the entry's
    // gamepad part is still handled.
    if (_DummyMap->exists("KeyCode"))
      if (const auto code = storedKeyCode(_DummyMap->get("KeyCode"), "the key of " + textOf(_PreviousControl)))
        _customBlock_MapKeytoControl(*code, _PreviousControl);
    if (_DummyMap->exists("GamepadButtons")) {
      const ArrayRef ids =
          storedInputIds(_DummyMap->get("GamepadButtons"), "the gamepad binding of " + textOf(_PreviousControl));
      // Every stored id is joined to the entry's gamepad prefix, so one control can be reached
      // from several buttons of the same pad.
      for (std::size_t i = 0; i < ids->size(); ++i)
        Input::mapJoystickButton(textOf(_DummyMap->get("UsedGamepadPrefix")) + textOf((*ids)[i]),
                                 textOf(_PreviousControl));
    }
    _UsedPlayerPrefix = textOf(_DummyMap->get("UsedPlayerPrefix"));
    // The attribute is set before the map is filled, so the loop below relies on both being the
    // same map.
    const MapRef names = newMap();
    setGameAttribute(storeName(_KeyboardStoredValues), names);
    // The names of all listed controls are read anew, not just that of the changed one, under the
    // player prefix of this entry. The first key in a control's list is the one that gets shown.
    for (std::size_t i = 0; i < sizeOf(_ControlsOrder); ++i) {
      const std::string c = textOf((*_ControlsOrder)[i]);
      _UsedControlName = Dynamic(textOf(_UsedPlayerPrefix) + c);
      _TexttoDraw = zorbyne::Key::nameOfKey(
          whole(asNumber(elementAt(_customBlock_GetControlKeysList(textOf(_UsedControlName).c_str()), 0))));
      names->set(c, Dynamic(textOf(_TexttoDraw)));
    }
  }
  // An empty queue makes the next frame return at the top, so a binding is applied once and not on
  // every frame.
  _ValuestoSet = newMap();
}

// The pieces are: 0 the kind, 1 an animation or image name, 2 and 3 the position, 4 and 5 the
// size, the last four in percent. Width and height count only for the Resize kinds; the plain
// kinds keep the picture's own size. An unknown kind draws nothing.
void Design_670_670_SetControls::drawWindow(const ArrayRef& p) {
  const double w = getScreenWidth(), h = getScreenHeight();
  const std::string kind = pieceText(p, 0);
  const double x = percentOf(pieceNumber(p, 2), w), y = percentOf(pieceNumber(p, 3), h);
  const double width = percentOf(pieceNumber(p, 4), w), height = percentOf(pieceNumber(p, 5), h);
  if (kind == "Actor" || kind == "Actor Resize") {
    if (!isPresent(_MenuWindowActor)) return;
    // One actor serves all windows of this kind: its animation is switched just before its picture
    // is taken, so these two steps must stay together.
    _MenuWindowActor->setAnimation(pieceText(p, 1));
    const Picture frame = ScriptImages::getImageForActor(_MenuWindowActor.get());
    drawPicture(kind == "Actor" ? frame : resized(frame, width, height), x, y);
  } else if (kind == "Image" || kind == "Image Resize") {
    const Picture image = sharedDataImage(pieceText(p, 1), "Set Controls: a menu window");
    drawPicture(kind == "Image" ? image : resized(image, width, height), x, y);
  }
}

// The background was built when the menu opened; the thumb is built here on every frame, since its
// height follows the number of controls. The thumb's place follows _InitialDisplay, the index of
// the first control shown.
void Design_670_670_SetControls::drawScrollbar() {
  if (_ScrollbarStyle == "None" || _ScrollbarStyle == "") return;
  const double w = getScreenWidth(), h = getScreenHeight();
  const ArrayRef at = cached(textOf(_ScrollbarXandYPositions));
  const ArrayRef d = cached(textOf(_ScrollbarDimensions));
  _ScrollbarY = roundedNumber(percentOf(pieceNumber(at, 1), h));
  const double x = whole(percentOf(pieceNumber(at, 0), w));
  drawPicture(_ScrollbarBackgroundImage.picture(), x, _ScrollbarY);
  const double n = static_cast<double>(sizeOf(_ControlsOrder)), rows = static_cast<double>(sizeOf(_DisplayPositions));
  if (n <= rows) {
    // When all controls fit, the thumb fills the whole bar and stays at its top.
    _ScrollbarCurrentHeight = _ScrollbarMaxHeight;
    _ScrollbarCurrentY = _ScrollbarY;
  } else {
    // The thumb takes the share of the bar that the visible rows take of the list: 5 rows of 20
    // controls on a bar of 200 give 50. A long list would shrink it too far, so the minimum height
    // holds it up.
    _ScrollbarCurrentHeight = rows / n * _ScrollbarMaxHeight;
    if (_ScrollbarCurrentHeight < _ScrollbarMinimumHeight) _ScrollbarCurrentHeight = _ScrollbarMinimumHeight;
  }
  const ArrayRef used = cached(textOf(_ScrollbarUsedImage));
  if (_ScrollbarStyle == "Drawing") {
    _ScrollbarImage = ScriptImages::newImage(whole(pieceNumber(d, 0)), whole(_ScrollbarCurrentHeight));
    ScriptImages::fillImage(_ScrollbarImage.picture(), _ScrollbarColor);
  } else if (_ScrollbarStyle == "Actor") {
    if (isPresent(_ScrollbarActor)) {
      // Piece 0 is the thumb's animation. The same actor supplied the background from piece 1 at
      // opening, so the animation has to be set again here.
      _ScrollbarActor->setAnimation(pieceText(used, 0));
      // The thumb is cleared every frame before it is built again: nothing to keep.
      _ScrollbarImage = pack::ResizedWindows::once(ScriptImages::getImageForActor(_ScrollbarActor.get()),
                                                   pieceNumber(d, 0), _ScrollbarCurrentHeight);
    }
  } else if (_ScrollbarStyle == "Image") {
    _ScrollbarImage = pack::ResizedWindows::once(dataImage(pieceText(used, 0), "Set Controls: Scrollbar Used Image"),
                                                 pieceNumber(d, 0), _ScrollbarCurrentHeight);
  }
  // An increment of 0 would make the steps unbounded: the thumb then stays at the top.
  if (n > rows && _InitialDisplayIncrement > 0) {
    // The free length is spread over the scroll steps. With 20 controls, 5 rows, an increment of 4
    // and a bar of 200, the range is 150 and there are 4 steps; _InitialDisplay then ends at 16,
    // and 150 / 16 * 16 puts the thumb 150 below the top, where its height of 50 just fits.
    const double range = _ScrollbarMaxHeight - rows / n * _ScrollbarMaxHeight;
    const double steps = std::ceil((n - rows) / _InitialDisplayIncrement);
    const double y = std::ceil(range / (steps * _InitialDisplayIncrement) * _InitialDisplay + _ScrollbarY);
    // This matters when the thumb was raised to its minimum height. With 100 controls, 5 rows, a
    // bar of 200 and a minimum of 20, the range is 190 but a thumb of 20 may go down only 180.
    const double limit = _ScrollbarMaxHeight - _ScrollbarMinimumHeight + _ScrollbarY;
    _ScrollbarCurrentY = y > limit ? limit : y;
  } else if (n > rows) {
    _ScrollbarCurrentY = _ScrollbarY;
  }
  drawPicture(_ScrollbarImage.picture(), x, _ScrollbarCurrentY);
}

// The pieces of an option are: 0 its text, 1 and 2 its position in percent, 3 its alignment, 4 its
// action and 5 its description.
void Design_670_670_SetControls::drawOptions() {
  const double w = getScreenWidth(), h = getScreenHeight();
  for (std::size_t i = 0; i < sizeOf(_MenuOptions); ++i) {
    const Dynamic e = (*_MenuOptions)[i];
    const ArrayRef p = cached(textOf(e));
    _TexttoDraw = pieceText(p, 0);
    // Text from a file has to be fetched before the drawing below, because textWidth measures
    // whatever _TexttoDraw holds at that moment.
    if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
    _UsedFontKey = _OptionsFontKey;
    // This loads _MenuFont and _HighlightFont for the key just set, so it must run before one of
    // them is chosen.
    _customEvent_SetFont();
    std::size_t first = 0;
    while (first < i && !((*_MenuOptions)[first] == e)) ++first;
    _CurrentFont = _CurrentOption == static_cast<double>(first) ? _HighlightFont : _MenuFont;
    // Piece 3 is the part of the text's width that lies left of the position: 0 starts the text
    // there, 0.5 centres it and 1 ends it there. At 400 with a width of 120 and 0.5, drawing
    // starts at 340.
    drawText(textOf(_TexttoDraw), percentOf(pieceNumber(p, 1), w) - pieceNumber(p, 3) * textWidth(_CurrentFont),
             percentOf(pieceNumber(p, 2), h));
  }
}

// Rows are fixed places on the screen and the list scrolls through them: with _InitialDisplay at
// 5, row 2 shows control 7. The smaller of the two counts limits the loop, so a short list leaves
// the remaining rows empty.
void Design_670_670_SetControls::drawControlRows() {
  const double w = getScreenWidth(), h = getScreenHeight();
  const std::size_t count = std::min(sizeOf(_ControlsOrder), sizeOf(_DisplayPositions));
  for (std::size_t r = 0; r < count; ++r) {
    const double j = std::trunc(static_cast<double>(r) + _InitialDisplay);
    const std::string c = textOf(elementAtNumber(_ControlsOrder, j));
    const bool current = _CurrentControl == static_cast<double>(r) + _InitialDisplay;
    _UsedFontKey = _ItemsFontKey;
    _customEvent_SetFont();
    // The label is highlighted while the player moves through the list. Once a control waits for
    // its input, drawValue highlights the value instead.
    _CurrentFont = _MenuMode == "PickControl" && current && !(_ControlstoSet > 0) ? _HighlightFont : _MenuFont;
    const ArrayRef entry = listOf(entryOf(_ControlsMap, c));
    _TexttoDraw = pieceText(entry, 0);
    if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
    const ArrayRef position = cached(textOf((*_DisplayPositions)[r]));
    // The row's position is kept in fields because drawValue places the key and gamepad values
    // relative to it.
    _UsedXPosition = percentOf(pieceNumber(position, 0), w);
    _UsedYPosition = percentOf(pieceNumber(position, 1), h);
    drawText(textOf(_TexttoDraw), _UsedXPosition - pieceNumber(position, 2) * textWidth(_CurrentFont), _UsedYPosition);
    // Blinking hides only the values; the label of the row has already been drawn.
    if (current && _Blink) continue;
    // Pieces 1 and 2 of a control name its keyboard and gamepad layouts in _ControlValuesOffsets.
    // A layout of "-" means that this kind of value is not shown.
    _KeyboardOffsets = textOf(entryOf(_ControlValuesOffsets, pieceText(entry, 1)));
    _GamepadOffsets = textOf(entryOf(_ControlValuesOffsets, pieceText(entry, 2)));
    if (_KeyboardOffsets != "-") drawValue(r, c, textOf(_KeyboardOffsets), true);
    if (_GamepadOffsets != "-") drawValue(r, c, textOf(_GamepadOffsets), false);
  }
}

// The layout's pieces are: 0 "Icon" or "Text", 1 and 2 the distance from the row in percent of the
// screen, and for text 3 the alignment and 4 the font key. A keyboard value is looked up from the
// current binding, a gamepad value from the stored game attributes.
void Design_670_670_SetControls::drawValue(std::size_t row, const std::string& c, const std::string& layout,
                                           bool keyboard) {
  const double w = getScreenWidth(), h = getScreenHeight();
  const ArrayRef l = cached(layout);
  const bool current = _CurrentControl == static_cast<double>(row) + _InitialDisplay;
  if (keyboard) {
    _UsedControlName = Dynamic(textOf(_UsedPlayerPrefix) + c);
    _TexttoDraw = _customBlock_GetNameofKey(
        asNumber(elementAt(_customBlock_GetControlKeysList(textOf(_UsedControlName).c_str()), 0)));
  }
  if (pieceText(l, 0) == "Icon") {
    // The actor list holds two icons per row, all keyboard icons first and then all gamepad icons.
    // With 6 rows, row 2 uses 2 for the key and 8 for the gamepad.
    const std::size_t index = keyboard ? row : sizeOf(_DisplayPositions) + row;
    _ControlIconActor = runtime::castObject<Actor>(elementAt(_ControlIconActorsList, index));
    if (!isPresent(_ControlIconActor)) return;
    const std::string animation =
        keyboard ? textOf(_TexttoDraw)
                 : textOf(entryOf(mapOf(getGameAttribute(storeName(_GamepadStoredAnimations))), c));
    // For a key, the name found above doubles as the name of the icon's animation.
    _ControlIconActor->setAnimation(animation);
    // These offsets are added as plain pixels, unlike the layout's own distances, which are
    // percentages.
    const ArrayRef offsets = cached(textOf(_ControlIconOffsets));
    drawPicture(ScriptImages::getImageForActor(_ControlIconActor.get()),
                _UsedXPosition + percentOf(pieceNumber(l, 1), w) + pieceNumber(offsets, 0),
                _UsedYPosition + percentOf(pieceNumber(l, 2), h) + pieceNumber(offsets, 1));
  } else if (pieceText(l, 0) == "Text") {
    _UsedFontKey = pieceText(l, 4);
    _customEvent_SetFont();
    _CurrentFont = _MenuMode == "PickControl" && _ControlstoSet > 0 && current ? _HighlightFont : _MenuFont;
    if (!keyboard) _TexttoDraw = textOf(entryOf(mapOf(getGameAttribute(storeName(_GamepadStoredValues))), c));
    drawText(textOf(_TexttoDraw),
             _UsedXPosition + percentOf(pieceNumber(l, 1), w) - pieceNumber(l, 3) * textWidth(_CurrentFont),
             _UsedYPosition + percentOf(pieceNumber(l, 2), h));
  }
}

// A note takes the place of the description. While controls are being picked this runs only with a
// refused key, so the part below the note is reached in PickOption alone.
void Design_670_670_SetControls::drawDescription() {
  const double w = getScreenWidth(), h = getScreenHeight();
  const ArrayRef at = cached(textOf(_DescriptionXandYPositions));
  _UsedFontKey = _DescriptionFontKey;
  // A key the menu cannot take, and a save that failed, are told where the description
  // goes: the key while the menu waits for another, the save until the player leaves
  // again or the menu opens anew.
  if (const std::string& note = _KeyRefused.empty() ? _saveFault : _KeyRefused; !note.empty()) {
    _customEvent_SetFont();
    _CurrentFont = _MenuFont;
    drawNote(note, percentOf(pieceNumber(at, 0), w), percentOf(pieceNumber(at, 1), h));
    return;
  }
  const ArrayRef e = cached(textOf(elementAtNumber(_MenuOptions, _CurrentOption)));
  // The description is the sixth piece, so an option with fewer pieces has none to draw.
  if (sizeOf(e) < 6) return;
  _TexttoDraw = pieceText(e, 5);
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _customEvent_SetFont();
  _CurrentFont = _MenuFont;
  const ArrayRef lines = split(textOf(_TexttoDraw), "<br>");
  for (std::size_t j = 0; j < lines->size(); ++j)
    drawText(textOf((*lines)[j]), percentOf(pieceNumber(at, 0), w),
             percentOf(pieceNumber(at, 1), h) + static_cast<double>(j) * _SpacebetweenLines);
}

// The note in lines that keep as far from the screen's right edge as the description
// starts from its left, in every language (some run longer than the screen is wide), laid
// out again only when the note, its font or the screen's width changes; a note of several
// lines stands centred on the description's line.
void Design_670_670_SetControls::drawNote(const std::string& note, double x, double y) {
  // The left margin is taken off twice, once for each side: a screen of 800 with x at 80 leaves
  // 640 for a line.
  const double room = getScreenWidth() - 2 * x;
  if (note != _note.text || _CurrentFont != _note.font || room != _note.room)
    _note = {note, _CurrentFont, room, linesWithin(note, _CurrentFont, room)};
  // Half of the extra lines go above y: three lines spaced 20 apart start 20 higher, which puts
  // the middle one on y.
  const double top = y - static_cast<double>(_note.lines.size() - 1) * _SpacebetweenLines / 2;
  for (std::size_t j = 0; j < _note.lines.size(); ++j)
    drawText(_note.lines[j], x, top + static_cast<double>(j) * _SpacebetweenLines);
}

// The cursor actor's own drawing is switched off; its picture is copied into the menu image here,
// so it fades with the menu. Its position is in scene coordinates, so the screen's scroll is taken
// off first. A glide shows by itself, as the position is read on every frame.
void Design_670_670_SetControls::drawCursor(const ActorRef& cursor, std::size_t animationPiece) {
  if (!isPresent(cursor)) return;
  cursor->setAnimation(pieceText(cached(textOf(_CursorAnimations)), animationPiece));
  drawPicture(ScriptImages::getImageForActor(cursor.get()), std::trunc(cursor->getX() - getScreenX()),
              std::trunc(cursor->getY() - getScreenY()));
}

// Each entry may carry a condition, and "-" stands for none. Piece 0 of the entry gives its kind,
// which decides what the other pieces mean.
void Design_670_670_SetControls::drawInformation() {
  const double w = getScreenWidth(), h = getScreenHeight();
  for (std::size_t i = 0; i < sizeOf(_MenuInformation); ++i) {
    const std::string e = textOf((*_MenuInformation)[i]);
    const std::string k = textOf(entryOf(_BehaviorSplitValues, "ConditionKey" + e));
    if (k != "-") {
      // _CheckKey carries the question in and the answer out: _customEvent_InformationCheck leaves
      // it empty when the condition holds, and anything else skips the entry.
      _CheckKey = k;
      _customEvent_InformationCheck();
      if (!(_CheckKey == "")) continue;
    }
    const ArrayRef f = cached("Info" + e);
    const std::string kind = pieceText(f, 0);
    if (kind == "Menu Window") {
      // Pieces 1 to 6 move down by one to become the pieces 0 to 5 that drawWindow reads.
      const ArrayRef window =
          runtime::makeArray({piece(f, 1), piece(f, 2), piece(f, 3), piece(f, 4), piece(f, 5), piece(f, 6)});
      drawWindow(window);
    } else if (kind == "Actor") {
      Actor* a = runtime::castObject<Actor>(entryOf(_MenuActorsMap, e));
      // The actor was made at opening, but it may have gone since or never have been made, so it
      // is checked on each frame.
      if (!isLive(a) || !a->isAlive()) continue;
      a->setAnimation(pieceText(f, 2));
      drawPicture(ScriptImages::getImageForActor(a), std::trunc(a->getScreenX()), std::trunc(a->getScreenY()));
    } else if (kind == "Image") {
      drawPicture(sharedDataImage(pieceText(f, 3), "Set Controls: an information image"),
                  percentOf(pieceNumber(f, 1), w), percentOf(pieceNumber(f, 2), h));
    } else if (kind == "Text") {
      _UsedFontKey = pieceText(f, 4);
      _customEvent_SetFont();
      _CurrentFont = _MenuFont;
      _TexttoDraw = pieceText(f, 5);
      if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
      const double width = textWidth(_CurrentFont);
      const ArrayRef lines = split(textOf(_TexttoDraw), "<br>");
      for (std::size_t j = 0; j < lines->size(); ++j)
        drawText(textOf((*lines)[j]), percentOf(pieceNumber(f, 1), w) - pieceNumber(f, 3) * width,
                 percentOf(pieceNumber(f, 2), h) + static_cast<double>(j) * _SpacebetweenLines);
    } else if (kind == "Value") {
      _UsedFontKey = pieceText(f, 7);
      _customEvent_SetFont();
      _CurrentFont = _MenuFont;
      // The source is "[Global]" for a game attribute or else the name of a scene behaviour. The
      // access says which part to show: "-" the value itself, "List:2" its element 2 and
      // "Map:name" its entry under that name.
      const std::string name = pieceText(f, 1), source = pieceText(f, 2), access = pieceText(f, 3);
      const auto colon = access.find(':');
      const std::string after = colon == std::string::npos ? "" : access.substr(colon + 1);
      // A value of a behaviour the scene lacks shows as missing.
      Dynamic v;
      bool read = false;
      if (source == "[Global]") {
        v = getGameAttribute(name);
        // An unset attribute read as a list or map is also stored as an empty one, so drawing this
        // entry can write to the game attributes.
        if (v.isNull() && contains(access, "List:")) setGameAttribute(name, v = newList());
        if (v.isNull() && contains(access, "Map:")) setGameAttribute(name, v = newMap());
        read = true;
      } else if (sceneHasBehavior(source) && isBehaviorEnabledForScene(source)) {
        v = getValueForScene(source, name);
        read = true;
      }
      Dynamic shown;
      if (read && access == "-") shown = v;
      else if (read && contains(access, "List:")) shown = elementAtNumber(listOf(v), asNumber(Dynamic(after)));
      else if (read && contains(access, "Map:")) shown = entryOf(mapOf(v), after);
      _TexttoDraw = textOf(shown);
      const std::string rounding = pieceText(f, 8);
      const double number = asNumber(Dynamic(textOf(_TexttoDraw)));
      // A value of 2.4 shows as 2 with Floor or Round and as 3 with Ceiling. Any other setting
      // leaves the text as it was read.
      if (rounding == "Floor") _TexttoDraw = runtime::toText(Dynamic(std::floor(number)));
      else if (rounding == "Round") _TexttoDraw = runtime::toText(Dynamic(roundedNumber(number)));
      else if (rounding == "Ceiling") _TexttoDraw = runtime::toText(Dynamic(std::ceil(number)));
      drawText(textOf(_TexttoDraw), percentOf(pieceNumber(f, 4), w) - pieceNumber(f, 6) * textWidth(_CurrentFont),
               percentOf(pieceNumber(f, 5), h));
    }
  }
}

void Design_670_670_SetControls::drawInputDisplay(zorbyne::graphics::G& g) {
  if (!(_ShowInput && sizeOf(_ConnectedControllers) > 0 && !(_LastInput == ""))) return;
  g.translateToScreen();
  g.alpha = 1;
  g.setFont(_ShowInputFont);
  const std::string input = textOf(_LastInput);
  // With several players the input text starts with the controller's index and a comma, so "1,..."
  // picks controller 1. With one player the first controller is taken.
  const double k = _NumberofPlayers <= 1 ? 0 : std::trunc(asNumber(Dynamic(input.substr(0, input.find(',')))));
  g.drawString(textOf(elementAtNumber(_ConnectedControllers, k)) + "/" + input, 128, 128);
}

}  // namespace scripts
