// "Set Controls": opening, fading and closing the menu; moving through its options
// and controls; its own controls with the held-control repeat; fonts by key.
#include "scripts/pack/controls/SetControls.h"

#include <cmath>

#include "runtime/Trace.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;
using zorbyne::utils::motion::Easing;
using zorbyne::utils::motion::TweenFloat;

namespace {
constexpr std::int32_t FRONT_LAYER = 0;
}

// ---- opening, fading and closing ----

void Design_670_670_SetControls::fadeMenuTo(double target) {
  // One tween is kept under the field's name and reused, so a new fade takes over from a running
  // one instead of both writing the opacity.
  const Dynamic held = attributeTweens->get("_MenuOpacity");
  auto tween = held.isObject() ? std::dynamic_pointer_cast<TweenFloat>(held.getObjectRef()) : nullptr;
  if (!tween) {
    tween = std::make_shared<TweenFloat>();
    // The callback holds a plain pointer because a shared one would make the tween own itself and
    // never be freed. attributeTweens keeps the tween alive.
    TweenFloat* t = tween.get();
    tween->doOnUpdate(zorbyne::utils::motion::callback([this, t] { _MenuOpacity = t->value; }));
    attributeTweens->set("_MenuOpacity", Dynamic(tween));
  }
  // The fade starts from the present opacity, so turning back halfway does not jump. _FadeTime is
  // in seconds: 0.5 becomes 500 milliseconds.
  tween->tween(_MenuOpacity, target, Easing::linear, whole(_FadeTime * 1000));
}

Actor* Design_670_670_SetControls::makeMenuActor(const ActorTypeRef& type, double x, double y) {
  // A menu without the actor type its settings ask for goes on without that actor.
  if (!type) return nullptr;
  return createRecycledActor(type, x, y, FRONT_LAYER);
}

// What is measured is _TexttoDraw, not an argument, so callers must set that field, and fetch any
// text from a file, before asking.
double Design_670_670_SetControls::textWidth(const FontRef& font) const {
  return textWidthOf(font, textOf(_TexttoDraw));
}

// This repeats the label arithmetic of drawControlRows, so the cursor stands beside the text; a
// change to one needs the same change in the other. It adds the screen's scroll, as actors live in
// scene coordinates, and the pixel offsets in pieces 0 and 1 of _MenuCursorOffsets.
void Design_670_670_SetControls::placeControlCursor(bool glide) {
  if (!isPresent(_MenuCursorActor)) return;
  const double w = getScreenWidth(), h = getScreenHeight();
  const ArrayRef o = cached(textOf(_MenuCursorOffsets));
  const std::string c = currentControl();
  _TexttoDraw = pieceText(listOf(entryOf(_ControlsMap, c)), 0);
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _UsedFontKey = _ItemsFontKey;
  _customEvent_SetFont();
  // The difference is the row on the screen: control 7 with _InitialDisplay at 5 is row 2.
  // _InitialDisplay must therefore be brought up to date before the cursor is placed.
  const ArrayRef p = cached(textOf(elementAtNumber(_DisplayPositions, _CurrentControl - _InitialDisplay)));
  const double x =
      getScreenX() + w * pieceNumber(p, 0) / 100 - textWidth(_MenuFont) * pieceNumber(p, 2) + pieceNumber(o, 0);
  const double y = getScreenY() + h * pieceNumber(p, 1) / 100 + pieceNumber(o, 1);
  if (glide) {
    _MenuCursorActor->moveTo(x, y, _CursorTweenTime, Easing::linear);
  } else {
    _MenuCursorActor->setX(x, true, true);
    _MenuCursorActor->setY(y, true, true);
  }
}

// The counterpart for options follows the arithmetic of drawOptions and takes pieces 2 and 3 of
// the offsets. An option's position is in its own entry, since options do not scroll.
void Design_670_670_SetControls::placeOptionCursor(bool glide) {
  if (!isPresent(_OptionCursorActor)) return;
  const double w = getScreenWidth(), h = getScreenHeight();
  const ArrayRef o = cached(textOf(_MenuCursorOffsets));
  const ArrayRef m = cached(textOf(elementAtNumber(_MenuOptions, _CurrentOption)));
  _TexttoDraw = pieceText(m, 0);
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _UsedFontKey = _OptionsFontKey;
  _customEvent_SetFont();
  const double x =
      getScreenX() + w * pieceNumber(m, 1) / 100 - textWidth(_MenuFont) * pieceNumber(m, 3) + pieceNumber(o, 2);
  const double y = getScreenY() + h * pieceNumber(m, 2) / 100 + pieceNumber(o, 3);
  if (glide) {
    _OptionCursorActor->moveTo(x, y, _CursorTweenTime, Easing::linear);
  } else {
    _OptionCursorActor->setX(x, true, true);
    _OptionCursorActor->setY(y, true, true);
  }
}

void Design_670_670_SetControls::sayOption() const {
  // Leaving here saves looking up the option's text when it would not be logged.
  if (runtime::logLevel() < runtime::LogLevel::Debug) return;
  const std::string option = pieceText(cached(textOf(elementAtNumber(_MenuOptions, _CurrentOption))), 0);
  packDebugTrace("Set Controls on \"" + option + "\" (option " + std::to_string(whole(_CurrentOption)) + ")", *this,
                 "sayOption");
}

void Design_670_670_SetControls::_customEvent_CallControls() {
  // A second call while the menu is open would make another set of actors and lose hold of the
  // first.
  if (_MenuOpen) return;
  _MenuOpen = true;
  // _event_Drawing sets this again on its first painting, and until then the keys do nothing.
  _ControlOn = false;
  _MenuMode = _InitialMenuMode;
  _CurrentOption = _CurrentControl = _InitialDisplay = _ControlstoSet = 0;
  _saveFault.clear();
  _customEvent_TranslateGamepad();
  if (sizeOf(_MenuOptions) > 0) sayOption();
  // Fade-in.
  if (_SwitchScenetoClose) {
    // A menu with a scene of its own appears at full opacity at once, and its input is not held
    // back for a fade.
    _MenuOpacity = 100;
  } else {
    fadeMenuTo(100);
    // Keys stay shut during the fade. _customEvent_RestartMenu adds its own 20 milliseconds, so
    // with a _FadeTime of 0.5 they open after about 520.
    _StoppedMenu = true;
    after(_FadeTime * 1000, [this] { _customEvent_RestartMenu(); });
  }
  const double w = getScreenWidth(), h = getScreenHeight();
  const ArrayRef animations = cached(textOf(_CursorAnimations));
  // Control cursor.
  if (contains(textOf(_CursorUse), "Controls")) {
    _MenuCursorActor = makeMenuActor(_MenuCursorType, getScreenX(), getScreenY());
    if (isPresent(_MenuCursorActor)) {
      _MenuCursorActor->setAnimation(pieceText(animations, 0));
      placeControlCursor(false);
      _MenuCursorActor->anchorToScreen();
      // The actor only supplies a position and a picture; drawCursor paints it into the menu
      // image.
      _MenuCursorActor->disableActorDrawing();
    }
  }
  // Option cursor.
  if (sizeOf(_MenuOptions) > 0 && contains(textOf(_CursorUse), "Options")) {
    _OptionCursorActor = makeMenuActor(_MenuCursorType, getScreenX(), getScreenY());
    if (isPresent(_OptionCursorActor)) {
      _OptionCursorActor->setAnimation(pieceText(animations, 1));
      placeOptionCursor(false);
      _OptionCursorActor->anchorToScreen();
      _OptionCursorActor->disableActorDrawing();
    }
  }
  // These actors serve as sources of pictures for the menu image and are not drawn by themselves.
  // A missing type gives null, which the callers check for or later drawing skips.
  const auto makeHidden = [this](const ActorTypeRef& type, double x, double y) -> Actor* {
    Actor* a = makeMenuActor(type, x, y);
    if (a) {
      a->anchorToScreen();
      a->disableActorDrawing();
    }
    return a;
  };
  // Window actor.
  if (_MenuWindowType) _MenuWindowActor = makeHidden(_MenuWindowType, getScreenX(), getScreenY());
  // Scrollbar.
  const ArrayRef d = cached(textOf(_ScrollbarDimensions));
  // Pieces 2 and 1 are percentages of the screen's height, while piece 0, the width, is in pixels.
  // On a height of 600, a piece 2 of 50 gives a bar of 300. Both heights must be known before the
  // background is built below.
  _ScrollbarMaxHeight = h * pieceNumber(d, 2) / 100;
  _ScrollbarMinimumHeight = h * pieceNumber(d, 1) / 100;
  const ArrayRef used = cached(textOf(_ScrollbarUsedImage));
  if (_ScrollbarStyle == "Drawing") {
    _ScrollbarBackgroundImage = ScriptImages::newImage(whole(pieceNumber(d, 0)), whole(_ScrollbarMaxHeight));
    ScriptImages::fillImage(_ScrollbarBackgroundImage.picture(), _ScrollbarBackgroundColor);
  } else if (_ScrollbarStyle == "Image") {
    // Built once per opening from a picture read anew: nothing to keep.
    _ScrollbarBackgroundImage = pack::ResizedWindows::once(
        dataImage(pieceText(used, 1), "Set Controls: Scrollbar Used Image"), pieceNumber(d, 0), _ScrollbarMaxHeight);
  } else if (_ScrollbarStyle == "Actor") {
    _ScrollbarActor = makeHidden(_ScrollbarActorType, getScreenX(), getScreenY());
    if (isPresent(_ScrollbarActor)) {
      // Piece 1 is the background. Its picture is copied because drawScrollbar later switches this
      // same actor to the thumb's animation.
      _ScrollbarActor->setAnimation(pieceText(used, 1));
      _ScrollbarBackgroundImage =
          pack::ResizedWindows::once(ScriptImages::copyImage(ScriptImages::getImageForActor(_ScrollbarActor.get())),
                                     pieceNumber(d, 0), _ScrollbarMaxHeight);
    }
  }
  // Control icons.
  if (_UseControlIcons && sizeOf(_DisplayPositions) > 0)
    for (std::size_t i = 0; i < 2 * sizeOf(_DisplayPositions); ++i)
      if (Actor* icon = makeHidden(_ControlIconType, getScreenX(), getScreenY()))
        _ControlIconActorsList->push_back(Dynamic(static_cast<runtime::Object*>(icon)));
  // Information actors.
  for (std::size_t i = 0; i < sizeOf(_MenuInformation); ++i) {
    const std::string e = textOf((*_MenuInformation)[i]);
    const ArrayRef info = cached("Info" + e);
    // Only entries of the kind "Actor" need something made in advance; the other kinds are drawn
    // straight from their pieces.
    if (pieceText(info, 0) != "Actor") continue;
    // Pieces 3 and 4 are the position in percent. The actor is stored under the entry's name,
    // where drawInformation finds it.
    if (Actor* a = makeHidden(getActorTypeByName(pieceText(info, 1)), w * pieceNumber(info, 3) / 100,
                              h * pieceNumber(info, 4) / 100))
      _MenuActorsMap->set(e, Dynamic(static_cast<runtime::Object*>(a)));
  }
  // Pause the other menu.
  if (!isEmptyText(_MenutoPause)) {
    // The other menu is always stopped but hidden only when _HideMenu asks for it. teardown sends
    // the matching events to bring it back.
    saySceneEvent(textOf(_MenutoPause), "StopMenu");
    if (_HideMenu) saySceneEvent(textOf(_MenutoPause), "HideMenu");
  }
}

void Design_670_670_SetControls::_customEvent_ShowMenu() {
  if (!_MenuOpen) return;
  // Nothing is painted while _Hide is set, so it has to be cleared for the fade to be seen.
  _Hide = false;
  fadeMenuTo(100);
}

void Design_670_670_SetControls::_customEvent_HideMenu() {
  if (!_MenuOpen) return;
  fadeMenuTo(0);
  // The menu goes on being painted until the fade is over. It stays open and keeps its actors, so
  // it can be shown again without being rebuilt.
  after(_FadeTime * 1000, [this] {
    _Hide = true;
    // With _Hide set nothing repaints the image, so the last picture would stay in it without
    // this.
    if (_MenuImage) ScriptImages::clearImage(_MenuImage.picture());
  });
}

void Design_670_670_SetControls::_customEvent_StopMenu() {
  if (_MenuOpen) _StoppedMenu = true;
}

void Design_670_670_SetControls::_customEvent_RestartMenu() {
  // The short wait keeps a key pressed at the moment of the restart from acting on this menu as
  // well.
  if (_MenuOpen) after(20, [this] { _StoppedMenu = false; });
}

void Design_670_670_SetControls::_customEvent_CloseMenu() {
  fadeMenuTo(0);
  _SettingAll = false;
  // The menu still counts as open during the fade, so its keys are shut here; the actors and the
  // image are needed until teardown runs at the end.
  if (_MenuOpen) _StoppedMenu = true;
  after(_FadeTime * 1000, [this] { teardown(true); });
}

// This gives back what opening and drawing made, then wakes the other menu. It clears each
// reference after recycling, so no later frame can use an actor that is gone.
void Design_670_670_SetControls::teardown(bool withExitSound) {
  _MenuOpen = false;
  // The loop goes over the fields' addresses so that it can empty the fields themselves and not
  // copies of them.
  for (ActorRef* a : {&_MenuCursorActor, &_MenuWindowActor, &_OptionCursorActor, &_ScrollbarActor})
    if (isPresent(*a)) {
      recycleActor(a->get());
      *a = nullptr;
    }
  for (std::size_t i = 0; i < sizeOf(_ControlIconActorsList); ++i)
    recycleActor(runtime::castObject<Actor>((*_ControlIconActorsList)[i]));
  _ControlIconActorsList = newList();
  _ControlIconActor = nullptr;
  if (_MenuActorsMap) {
    // An information actor may have died while the menu was open, so only living ones are
    // recycled.
    for (const std::string& key : _MenuActorsMap->keys())
      if (Actor* a = runtime::castObject<Actor>(_MenuActorsMap->get(key)); isLive(a) && a->isAlive()) recycleActor(a);
    _MenuActorsMap->clear();
  }
  _CurrentOption = 0;
  _CurrentControl = 0;
  // The HUD instance is removed below. If the old size were kept, the next opening at the same
  // size would not build a new one and the menu would not appear.
  _OldResolution = "";
  if (_MenuImage) ScriptImages::clearImage(_MenuImage.picture());
  ScriptImages::removeImage(_MenuInstance);
  _MenuInstance = nullptr;
  _windows.clear();
  if (withExitSound && hasValue(Dynamic(_ExitMenuSound))) playMenuSound(_ExitMenuSound);
  if (!isEmptyText(_MenutoPause)) {
    // The menu named "Display Options" is woken by an event of its own; other menus get the
    // counterpart of StopMenu.
    saySceneEvent(textOf(_MenutoPause), _MenutoPause == "Display Options" ? "ActivateOptions" : "RestartMenu");
    if (_HideMenu) saySceneEvent(textOf(_MenutoPause), "ShowMenu");
  }
}

// ---- moving through the options and the controls ----

void Design_670_670_SetControls::_customEvent_NextOption() {
  if (!(_MenuOpen && _MenuMode == "PickOption")) return;
  playMenuSound(_CycleItemsSound);
  _CurrentOption += 1;
  // Options wrap at both ends whatever _WrapAround says: with 4 options, the step after 3 leads to
  // 0, and the step back from 0 leads to 3.
  if (_CurrentOption >= static_cast<double>(sizeOf(_MenuOptions))) _CurrentOption = 0;
  sayOption();
  if (!isPresent(_OptionCursorActor)) return;
  // The cursor's animation starts over with each move.
  _OptionCursorActor->setCurrentFrame(0);
  placeOptionCursor(true);
  const std::string e = pieceText(cached(textOf(elementAtNumber(_MenuOptions, _CurrentOption))), 4);
  // Merely moving onto an option such as "Player:1" makes that player the current one, so the
  // control rows show that player's bindings before anything is selected.
  if (contains(e, "Player:")) _PlayerNumber = asNumber(Dynamic(removeAll(e, "Player:")));
}

void Design_670_670_SetControls::_customEvent_PreviousOption() {
  if (!(_MenuOpen && _MenuMode == "PickOption")) return;
  playMenuSound(_CycleItemsSound);
  _CurrentOption -= 1;
  if (_CurrentOption < 0) _CurrentOption = static_cast<double>(sizeOf(_MenuOptions)) - 1;
  sayOption();
  if (!isPresent(_OptionCursorActor)) return;
  _OptionCursorActor->setCurrentFrame(0);
  placeOptionCursor(true);
  const std::string e = pieceText(cached(textOf(elementAtNumber(_MenuOptions, _CurrentOption))), 4);
  if (contains(e, "Player:")) _PlayerNumber = asNumber(Dynamic(removeAll(e, "Player:")));
}

void Design_670_670_SetControls::_customEvent_NextItem() {
  if (!(_MenuOpen && _MenuMode == "PickControl")) return;
  // Moves made while controls are being set are silent.
  if (_ControlstoSet == 0) playMenuSound(_CycleItemsSound);
  const double n = static_cast<double>(sizeOf(_ControlsOrder)), d = static_cast<double>(sizeOf(_DisplayPositions));
  _CurrentControl += 1;
  // Past the last control the selection goes back to the top, and the list with it, or stays on
  // the last one when _WrapAround is off.
  if (_CurrentControl >= n) {
    if (_WrapAround) {
      _CurrentControl = 0;
      _InitialDisplay = 0;
    } else {
      _CurrentControl = n - 1;
    }
  }
  // The list scrolls when the selection leaves the last row. With 5 rows and an increment of 1,
  // moving to control 5 gives 5 > 4, and the list then starts at 1.
  if (_CurrentControl - _InitialDisplay > d - 1) _InitialDisplay += _InitialDisplayIncrement;
  if (!isPresent(_MenuCursorActor)) return;
  _MenuCursorActor->setCurrentFrame(0);
  placeControlCursor(true);
}

void Design_670_670_SetControls::_customEvent_PreviousItem() {
  if (!(_MenuOpen && _MenuMode == "PickControl")) return;
  playMenuSound(_CycleItemsSound);
  const double n = static_cast<double>(sizeOf(_ControlsOrder)), d = static_cast<double>(sizeOf(_DisplayPositions));
  _CurrentControl -= 1;
  if (_CurrentControl < 0) {
    if (_WrapAround) {
      _CurrentControl = n - 1;
      // Wrapping back to the end picks the start that whole increments would reach. With 20
      // controls, 5 rows and an increment of 4, that is ceil(15 / 4) * 4 = 16, and control 19
      // stands in row 3.
      _InitialDisplay = std::ceil((n - d) / _InitialDisplayIncrement) * _InitialDisplayIncrement;
      // With fewer controls than rows the result is negative: 3 controls in 5 rows give -2, so the
      // list starts at 0.
      if (_InitialDisplay < 0) _InitialDisplay = 0;
    } else {
      _CurrentControl = 0;
    }
  }
  // Going up past the first row scrolls back by one increment: a list starting at 4 with control 3
  // selected starts at 0 when the increment is 4.
  if (_CurrentControl - _InitialDisplay < 0) _InitialDisplay -= _InitialDisplayIncrement;
  if (!isPresent(_MenuCursorActor)) return;
  _MenuCursorActor->setCurrentFrame(0);
  placeControlCursor(true);
}

// ---- fonts by key ----

void Design_670_670_SetControls::_customEvent_SetFont() {
  const ArrayRef alternatives = listOf(entryOf(_FontsMap, textOf(_UsedFontKey)));
  // An unknown font key leaves the fonts of the previous text in place.
  if (!alternatives) return;
  // Each alternative holds a condition, a normal font and a highlight font. The loop does not stop
  // at the first match, so the last one that applies wins; a general "-" alternative belongs
  // before the special ones.
  for (std::size_t i = 0; i < alternatives->size(); ++i) {
    const ArrayRef a = listOf((*alternatives)[i]);
    _CheckKey = pieceText(a, 0);
    bool applies = _CheckKey == "-";
    if (!applies) {
      // As for information entries, the condition holds when the check leaves _CheckKey empty.
      _customEvent_InformationCheck();
      applies = _CheckKey == "";
    }
    if (!applies) continue;
    _MenuFont = Design_671_671_FontbyName::_customBlock_FontbyName(pieceText(a, 1).c_str());
    _HighlightFont = Design_671_671_FontbyName::_customBlock_FontbyName(pieceText(a, 2).c_str());
  }
}

// ---- the menu's controls ----

bool Design_670_670_SetControls::inputGateOpen() const {
  // Keys reach the menu when it is open, not stopped, already painted and not waiting for a
  // binding. The last condition keeps a key that is being assigned from also moving the selection.
  return _MenuOpen && !_StoppedMenu && _ControlOn && _ControlstoSet == 0;
}

// The usage settings decide per mode which pair of keys moves the selection. Down and right go
// forward, up and left go back, and the pair not chosen does nothing in that mode.
void Design_670_670_SetControls::_event_DownKey(bool pressed, bool) {
  if (!(pressed && behaviorEnabled() && inputGateOpen())) return;
  if (_OptionsKeyUsage == "Vertical" && _MenuMode == "PickOption") _customEvent_NextOption();
  if (_ControlsKeyUsage == "Vertical" && _MenuMode == "PickControl") _customEvent_NextItem();
}

void Design_670_670_SetControls::_event_UpKey(bool pressed, bool) {
  if (!(pressed && behaviorEnabled() && inputGateOpen())) return;
  if (_OptionsKeyUsage == "Vertical" && _MenuMode == "PickOption") _customEvent_PreviousOption();
  if (_ControlsKeyUsage == "Vertical" && _MenuMode == "PickControl") _customEvent_PreviousItem();
}

void Design_670_670_SetControls::_event_RightKey(bool pressed, bool) {
  if (!(pressed && behaviorEnabled() && inputGateOpen())) return;
  if (_OptionsKeyUsage == "Horizontal" && _MenuMode == "PickOption") _customEvent_NextOption();
  if (_ControlsKeyUsage == "Horizontal" && _MenuMode == "PickControl") _customEvent_NextItem();
}

void Design_670_670_SetControls::_event_LeftKey(bool pressed, bool) {
  if (!(pressed && behaviorEnabled() && inputGateOpen())) return;
  if (_OptionsKeyUsage == "Horizontal" && _MenuMode == "PickOption") _customEvent_PreviousOption();
  if (_ControlsKeyUsage == "Horizontal" && _MenuMode == "PickControl") _customEvent_PreviousItem();
}

void Design_670_670_SetControls::_event_SelectKey(bool pressed, bool) {
  // Select and close also wait for the cooldown, while the movement keys do not.
  if (!(pressed && behaviorEnabled() && inputGateOpen() && _InputCooldown == 0)) return;
  if (_MenuMode == "PickOption") {
    const std::string e = pieceText(cached(textOf(elementAtNumber(_MenuOptions, _CurrentOption))), 4);
    // Closing has its own sound in teardown, so the select sound is left out for that action.
    if (hasValue(Dynamic(_OptionSelectSound)) && e != "CloseControls") playMenuSound(_OptionSelectSound);
    // "Player:2" picks player 2 and goes on to setting controls. Any other action is sent out as a
    // scene event under its own name.
    if (contains(e, "Player:")) {
      _PlayerNumber = asNumber(Dynamic(removeAll(e, "Player:")));
      _customEvent_SetControl();
    } else {
      shoutSceneEvent(e);
    }
  } else if (_MenuMode == "PickControl") {
    playMenuSound(_OptionSelectSound);
    // From here on inputGateOpen is false, the row's values blink and the highlight passes from
    // the label to its value.
    _ControlstoSet = 1;
  }
}

void Design_670_670_SetControls::_event_CloseMenuKey(bool pressed, bool) {
  if (!(pressed && behaviorEnabled() && inputGateOpen() && _InputCooldown == 0)) return;
  _customEvent_CloseControls();
}

// The key events make the first move at once; this adds the repeats while the key stays down. It
// is called once per update, so the counter measures how long the key has been held.
void Design_670_670_SetControls::repeatCheck(bool vertical, bool forward) {
  _FastMoveCounter += 1;
  const ArrayRef times = cached(textOf(_FastMoveTimes));
  // The times are in seconds and the counter takes 100 updates to a second. With 0.5 and 0.1,
  // moves come at counts 50, 60, 70 and so on. An interval of 0 gives no repeats, since the
  // remainder is then not a number and never equals 0.
  const double f = pieceNumber(times, 0) * 100, r = pieceNumber(times, 1) * 100;
  if (!(_FastMoveCounter >= f && std::fmod(_FastMoveCounter - f, r) == 0)) return;
  if (_ControlsKeyUsage != (vertical ? "Vertical" : "Horizontal") || _MenuMode != "PickControl") return;
  if (forward) _customEvent_NextItem();
  else _customEvent_PreviousItem();
}

void Design_670_670_SetControls::_event_Updating(double) {
  // A waiting close is handled before the checks below, so it goes through even when the menu is
  // stopped.
  if (_closeWaits && behaviorEnabled()) switchToClose();
  if (!(behaviorEnabled() && _MenuOpen && !_StoppedMenu && !isEmptyText(_FastMoveTimes) && _MenuMode == "PickControl"))
    return;
  const auto held = [](const Text& control) { return isKeyDown(textOf(control)); };
  // One axis repeats only while both keys of the other are up. With keys of both axes held,
  // neither block runs and the counter keeps its value; with no key held it returns to 0, so the
  // next hold starts with the full first delay.
  if (!held(_RightKey) && !held(_LeftKey)) {
    if (held(_DownKey)) repeatCheck(true, true);
    else if (!held(_UpKey)) _FastMoveCounter = 0;
    if (held(_UpKey)) repeatCheck(true, false);
    else if (!held(_DownKey)) _FastMoveCounter = 0;
  }
  if (!held(_DownKey) && !held(_UpKey)) {
    if (held(_RightKey)) repeatCheck(false, true);
    else if (!held(_LeftKey)) _FastMoveCounter = 0;
    if (held(_LeftKey)) repeatCheck(false, false);
    else if (!held(_RightKey)) _FastMoveCounter = 0;
  }
}

}  // namespace scripts
