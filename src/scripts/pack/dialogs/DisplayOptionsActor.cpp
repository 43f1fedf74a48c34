// The option window: its set-up (option sets and events split once), opening a set
// with its background window, and pausing, resuming, hiding and removing it.
#include "scripts/pack/dialogs/DisplayOptionsActor.h"

#include <cmath>

#include "scripts/pack/TextDatabase.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

// Splits the option texts into lists once, in init, then builds, shows and takes down the window
// from them. Opening runs through _customEvent_StartOptions, which reads the set's settings,
// builds the background, attaches the text layer and places the cursor. For the Variable modes
// buildBackground relies on fitTexts, which loads the options one by one through takeOption. The
// used position fields are scratch values shared by these steps, so they hold good only until the
// next step computes a position. _Activated and _Draw are kept apart so that input and painting
// can be stopped separately.
runtime::ArrayRef Design_658_658_DisplayOptionsActor::defaultEvents() {
  return runtime::makeArray(
      {"0,Trigger,Actor,DeactivateOptions", "0.2,Trigger,Actor,ClearOptions", "0,Trigger,Actor,StopDialog"});
}

// One set under the key "YesNo". Before the bar: start on option 0, cancel with option 1, image
// Window2, position 0 and 8 by 0 and 108, size 64 by 64. After it, the slash parts two options;
// "Yes" starts at x = 0 * width + 8 and y = 0 * height + 108 and runs events 0, 1 and 2.
runtime::MapRef Design_658_658_DisplayOptionsActor::defaultOptions() {
  return runtime::makeMap({{"YesNo", "0,1,Window2,0,8,0,108,64,64|Yes,0,8,0,108,0,0-1-2/No,0,8,0,119,0,0-1-2"}});
}

void Design_658_658_DisplayOptionsActor::init() {
  _FonttoUse = _OptionsFont;
  _BehaviorSplitValues = newMap();
  // These texts are stored under themselves as keys, so later calls to cached() with the same text
  // find the list ready.
  for (const Text* t : {&_CursorAnimation, &_CursorXandYOffsets, &_BackgroundMargin})
    _BehaviorSplitValues->set(textOf(*t), split(textOf(*t), ","));
  if (_OptionsMap)
    for (const std::string& key : _OptionsMap->keys()) {
      const ArrayRef set = split(textOf(_OptionsMap->get(key)), "|");
      // The prefixes "Settings" and "Options" must match those in settings() and options(), which
      // look the open set up by them.
      _BehaviorSplitValues->set("Settings" + key, split(pieceText(set, 0), ","));
      const ArrayRef entries = split(pieceText(set, 1), "/");
      _BehaviorSplitValues->set("Options" + key, entries);
      // Each option is also stored under its whole text, which is what takeOption asks for. Two
      // options with the same text therefore share one list.
      for (const Dynamic& entry : *entries) _BehaviorSplitValues->set(textOf(entry), split(textOf(entry), ","));
    }
  // The events are replaced in place: after this loop the elements are lists, no longer texts, and
  // runEvent reads them as such.
  if (_OptionEventsList)
    for (Dynamic& event : *_OptionEventsList) event = split(textOf(event), ",");
  // One picture of screen size serves every opening. The instance is made from it here, and
  // drawing later repaints that picture instead of making a new one.
  _OptionsImage = ScriptImages::newImage(getScreenWidth(), getScreenHeight());
  _OptionsInstance = newInstance(_OptionsImage.picture());
  _TextDatabase = newMap();
  // A key that is already set opens its window by itself, but through a timer, so that the rest of
  // init has run first.
  if (!(_ActiveOptionKey == "")) after(20, [this] { _customEvent_StartOptions(); });
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

void Design_658_658_DisplayOptionsActor::_customEvent_TextFromFile() { textFromFile(*this); }

// A text split after set-up is split when first asked for.
runtime::ArrayRef Design_658_658_DisplayOptionsActor::cached(const std::string& key) {
  return splitCached(_BehaviorSplitValues, key, ",");
}
runtime::ArrayRef Design_658_658_DisplayOptionsActor::settings() {
  return listOf(entryOf(_BehaviorSplitValues, "Settings" + textOf(_ActiveOptionKey)));
}
runtime::ArrayRef Design_658_658_DisplayOptionsActor::options() {
  return listOf(entryOf(_BehaviorSplitValues, "Options" + textOf(_ActiveOptionKey)));
}

// Loads option i into the shared fields that textWidth and the drawing read, so it has to run
// before either. The list is copied so that changes to _OptionParameters don't reach the cached
// one. A text holding "FromFile:" goes through the text file step before it is measured.
void Design_658_658_DisplayOptionsActor::takeOption(std::size_t i) {
  _OptionParameters = copyList(cached(textOf(elementAt(options(), i))));
  _TexttoDraw = pieceText(_OptionParameters, 0);
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
}

double Design_658_658_DisplayOptionsActor::textWidth(const FontRef& font) const {
  return textWidthOf(font, textOf(_TexttoDraw));
}

void Design_658_658_DisplayOptionsActor::_customBlock_CallActorOptionSet(const Text& key) {
  // The key is checked before any state changes, so an unknown key leaves the window that is open
  // as it was.
  if (!hasKey(_OptionsMap, textOf(key))) {
    packWarning("Invalid Option Set Key: \"" + textOf(key) + "\" for actor " + self().toString(), *this,
                "_customBlock_CallActorOptionSet");
    return;
  }
  _ActiveOptionKey = key;
  _customEvent_StartOptions();
}

void Design_658_658_DisplayOptionsActor::_customEvent_StartOptions() {
  _Activated = true;
  _Draw = true;
  _HandleOption = false;
  // The settings are read before buildBackground, which needs the image or animation name taken
  // from piece 2.
  const ArrayRef s = settings();
  _CurrentOption = pieceNumber(s, 0);
  _CancelIndex = pieceNumber(s, 1);
  _BackgroundImageNameorAnimation = pieceText(s, 2);
  if (!(_BackgroundMode == "No Background")) buildBackground();
  ScriptImages::attachImageToHUD(_OptionsInstance, 0, 0);
  // The cursor actor is made once and kept over later openings; a cursor already given by
  // attribute is used as it is.
  if (_CreateCursor && !_Cursor) {
    _Cursor = createRecycledActor(_OptionCursorType, 0, 0, FRONT);
    if (isPresent(_Cursor)) {
      _Cursor->setAnimation(pieceText(cached(textOf(_CursorAnimation)), 0));
      // The actor doesn't draw itself: _event_Drawing copies its image onto the options picture.
      _Cursor->disableActorDrawing();
      _Cursor->anchorToScreen();
    }
  }
  if (!isPresent(_Cursor)) return;
  if (_CurrentOption >= 0) _customEvent_CursorPosition();
  _Cursor->setAnimation(pieceText(cached(textOf(_CursorAnimation)), 0));
  _Cursor->setX(_UsedXPosition);
  _Cursor->setY(_UsedYPosition);
}

// The window around the texts: their edges in the font in use, plus the margins.
void Design_658_658_DisplayOptionsActor::fitTexts() {
  const double w = getScreenWidth(), h = getScreenHeight();
  // The edges start inside out, the minimum at the screen size and the maximum at its negative, so
  // that a text on the screen replaces them.
  _BackgroundMinX = w;
  _BackgroundMaxX = -w;
  _BackgroundMinY = h;
  _BackgroundMaxY = -h;
  const ArrayRef m = cached(textOf(_BackgroundMargin));
  for (std::size_t i = 0; i < sizeOf(options()); ++i) {
    takeOption(i);
    const ArrayRef p = _OptionParameters;
    const double tw = textWidth(_FonttoUse);
    const double fh = lineHeightOf(_FonttoUse);
    const double anchor = w * pieceNumber(p, 1) + pieceNumber(p, 2);
    // Piece 5 is the share of the text's width that lies left of the anchor. With anchor 100 and
    // width 40, 0 gives 100 to 140, 0.5 gives 80 to 120, and 1 gives 60 to 100.
    const double left = anchor - pieceNumber(p, 5) * tw, right = anchor + (1 - pieceNumber(p, 5)) * tw;
    const double top = h * pieceNumber(p, 3) + pieceNumber(p, 4), bottom = top + fh;
    _UsedXPosition = left - pieceNumber(m, 2);
    if (_UsedXPosition < _BackgroundMinX) _BackgroundMinX = _UsedXPosition;
    _UsedXPosition = right + pieceNumber(m, 3);
    if (_UsedXPosition > _BackgroundMaxX) _BackgroundMaxX = _UsedXPosition;
    // The margin pieces run top, bottom, left, right. With the default 3s, tops at 108 and 119 and
    // a line height of 10, the window spans y 105 to 132.
    _UsedYPosition = top - pieceNumber(m, 0);
    if (_UsedYPosition < _BackgroundMinY) _BackgroundMinY = _UsedYPosition;
    _UsedYPosition = bottom + pieceNumber(m, 1);
    if (_UsedYPosition > _BackgroundMaxY) _BackgroundMaxY = _UsedYPosition;
  }
}

// The resizing is done by the actor's "Resize Menu Window" behaviour, called by block name, so the
// picture makes a round trip through Dynamic.
Picture Design_658_658_DisplayOptionsActor::window(const Picture& source, double width, double height) {
  return Image::fromDynamic(sayBlock(self(), "Resize Menu Window", "ResizeImage",
                                     runtime::makeArray({Image(source).toDynamic(), Dynamic(width), Dynamic(height)})))
      .picture();
}

// A copy is needed because the result can become _BackgroundImage, which drawing and clearing
// wipe; the actor's own image must not be wiped with it.
Picture Design_658_658_DisplayOptionsActor::actorFrame() {
  return ScriptImages::copyImage(ScriptImages::getImageForActor(_Background.get()));
}

void Design_658_658_DisplayOptionsActor::buildBackground() {
  // The old instance leaves the HUD before _BackgroundInstance is overwritten, since afterwards
  // nothing here could remove it.
  if (_BackgroundCreated) {
    _BackgroundCreated = false;
    ScriptImages::removeImage(_BackgroundInstance);
  }
  const std::string mode = textOf(_BackgroundMode);
  const bool variable = contains(mode, "Variable");
  // This has to come before fitW and fitH are computed below, as they are taken from the edges it
  // sets.
  if (variable) fitTexts();
  if (contains(mode, "Actor") && !_Background) {
    _Background = createRecycledActor(_BackgroundActorType, 0, 0, FRONT);
    if (isPresent(_Background)) {
      _Background->setAnimation(textOf(_BackgroundImageNameorAnimation));
      _Background->disableActorDrawing();
      _Background->anchorToScreen();
    }
  }
  const ArrayRef s = settings();
  const double fitW = _BackgroundMaxX - _BackgroundMinX, fitH = _BackgroundMaxY - _BackgroundMinY;
  const auto box = [&](double w, double h) {
    Picture p = ScriptImages::newImage(whole(w), whole(h));
    ScriptImages::fillImage(p, _BackgroundColor);
    return p;
  };
  const auto file = [&] {
    return dataImage(textOf(_BackgroundImageNameorAnimation), "Background Image Name or Animation");
  };
  // Fixed and Resize modes take their size from settings 7 and 8, Variable modes from the fitted
  // edges; plain Image and Actor keep the size of their source.
  if (mode == "Box Fixed") _BackgroundImage = box(pieceNumber(s, 7), pieceNumber(s, 8));
  else if (mode == "Box Variable") _BackgroundImage = box(fitW, fitH);
  else if (mode == "Image") _BackgroundImage = file();
  else if (mode == "Image Resize") _BackgroundImage = window(file(), pieceNumber(s, 7), pieceNumber(s, 8));
  else if (mode == "Image Variable") _BackgroundImage = window(file(), fitW, fitH);
  else if (mode == "Actor") _BackgroundImage = actorFrame();
  else if (mode == "Actor Resize") _BackgroundImage = window(actorFrame(), pieceNumber(s, 7), pieceNumber(s, 8));
  else if (mode == "Actor Variable") _BackgroundImage = window(actorFrame(), fitW, fitH);
  _BackgroundCreated = true;
  _BackgroundInstance = newInstance(_BackgroundImage.picture());
  if (variable) {
    _UsedXPosition = _BackgroundMinX;
    _UsedYPosition = _BackgroundMinY;
  } else {
    // Each coordinate is a share of the screen plus an offset: pieces 0.5 and -32 on a screen 320
    // wide give x = 128.
    _UsedXPosition = getScreenWidth() * pieceNumber(s, 3) + pieceNumber(s, 4);
    _UsedYPosition = getScreenHeight() * pieceNumber(s, 5) + pieceNumber(s, 6);
  }
  ScriptImages::attachImageToHUD(_BackgroundInstance, whole(_UsedXPosition), whole(_UsedYPosition));
}

// Resumes without reading the settings again, so the highlighted option is kept. Clearing
// _HandleOption lets a new choice be made, and the alpha undoes what _customEvent_HideMenu did to
// the background.
void Design_658_658_DisplayOptionsActor::_customEvent_ActivateOptions() {
  _Activated = true;
  _Draw = true;
  _HandleOption = false;
  if (_BackgroundCreated) setAlpha(_BackgroundInstance, 1);
  if (!isPresent(_Cursor)) return;
  if (_CurrentOption >= 0) _customEvent_CursorPosition();
  _Cursor->setAnimation(pieceText(cached(textOf(_CursorAnimation)), 0));
  _Cursor->setX(_UsedXPosition);
  _Cursor->setY(_UsedYPosition);
}

// _Draw is left alone, so a paused window stays visible and keeps being painted.
void Design_658_658_DisplayOptionsActor::_customEvent_DeactivateOptions() {
  _Activated = false;
  _HandleOption = false;
}

void Design_658_658_DisplayOptionsActor::_customEvent_HideMenu() {
  _Draw = false;
  // With _Draw off nothing repaints this picture, so the last painted texts have to be wiped here.
  ScriptImages::clearImage(_OptionsImage.picture());
  if (_BackgroundCreated) setAlpha(_BackgroundInstance, 0);
}

// Takes the window off the HUD but keeps the options instance and both actors, which
// _customEvent_StartOptions can use again.
void Design_658_658_DisplayOptionsActor::_customEvent_ClearOptions() {
  _Activated = false;
  _HandleOption = false;
  _Draw = false;
  if (_BackgroundImage) ScriptImages::clearImage(_BackgroundImage.picture());
  ScriptImages::clearImage(_OptionsImage.picture());
  ScriptImages::removeImage(_OptionsInstance);
  if (_BackgroundCreated) {
    _BackgroundCreated = false;
    ScriptImages::removeImage(_BackgroundInstance);
  }
}

}  // namespace scripts
