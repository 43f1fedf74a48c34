// The text input: its defaults, set-up, opening with its fade-in and actors, closing
// with its fade-out, and pausing.
#include "scripts/pack/entry/TextInput.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/InformationCheck.h"
#include "scripts/pack/TextDatabase.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenFloat.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;
using zorbyne::utils::motion::TweenFloat;

namespace {

// Key of the opacity tween in attributeTweens. fadeTo looks it up and stores it under this one
// name, so opening and closing share a single tween.
constexpr const char* OPACITY = "_MenuOpacity";

}  // namespace

// Builds one string per row, cells parted by "|" and each cell written "x,y" in percent of the
// screen. The first row starts "6.25,45.3125|12.5,45.3125". init later parses these strings into
// maps, so the separators here and there have to agree.
runtime::ArrayRef Design_699_699_TextInput::defaultPositions() {
  const char* xs[] = {"6.25", "12.5", "18.75", "25", "31.25", "37.5", "43.75", "50", "56.25", "62.5"};
  const char* ys[] = {"45.3125", "52.604", "59.895", "67.1875", "74.479"};
  ArrayRef rows = newList();
  for (const char* y : ys) {
    std::string row;
    for (const char* x : xs) row += (row.empty() ? "" : "|") + std::string(x) + "," + y;
    rows->push_back(Dynamic(row));
  }
  return rows;
}

// Keys are "row,column" counted from 0, so "1,2" holds "M|Text|0.5|0.5". The inner loop stops at
// the terminating zero of the row string, which lets the last row be shorter than the others.
runtime::MapRef Design_699_699_TextInput::defaultCharacters() {
  const char* rows[] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ,.:;", "0123456789", "-+_*"};
  MapRef cells = newMap();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; rows[r][c]; ++c)
      cells->set(std::to_string(r) + "," + std::to_string(c), Dynamic(std::string(1, rows[r][c]) + "|Text|0.5|0.5"));
  return cells;
}

// Fields are kind, name, X, Y, width and height, the last four in percent of the screen. The first
// window starts at 25 and is 50 wide, which centres it across the screen. Order matters, since
// later windows are painted over earlier ones.
runtime::ArrayRef Design_699_699_TextInput::defaultWindows() {
  return runtime::makeArray({"Actor Resize,Window2,25,12.75,50,10", "Actor Resize,Window2,1.5,42,65.625,42",
                             "Actor Resize,Window2,69.0625,28.645,29.0625,54.6875",
                             "Actor Resize,Window2,1.5,87,97,10"});
}

runtime::ArrayRef Design_699_699_TextInput::defaultOptions() {
  return runtime::makeArray({"Keyboard/70.625/31.25/0/KeyboardOn/Input with the keyboard.",
                             "Backspace/70.625/38.541/0/EraseCharacter/Erase last character.",
                             "Upper/70.625/45.3125/0/UpperCase/Turns all characters upper case.",
                             "Lower/70.625/52.604/0/LowerCase/Turns all characters lower case.",
                             "Default/70.625/59.895/0/DefaultText/Reverts text to default value.",
                             "Clear/70.625/67.1875/0/ClearText/Clears the text.",
                             "Confirm/70.625/74.479/0/ConfirmText/Confirms text input."});
}

runtime::ArrayRef Design_699_699_TextInput::defaultTriggers() { return runtime::makeArray({"ConfirmText"}); }

// ---- shared steps ----

runtime::ArrayRef Design_699_699_TextInput::pieces(const std::string& text) const {
  // Looks up the split made by init, with the whole unsplit text as key. A setting changed after
  // init therefore has no entry here until it is split and stored under its new text.
  return listOf(entryOf(_BehaviorSplitValues, text));
}

// Indexes 0 and 1 are the X and Y offsets of the grid cursor, 2 and 3 those of the option cursor.
double Design_699_699_TextInput::offset(std::size_t i) const {
  return pieceNumber(pieces(textOf(_MenuCursorOffsets)), i);
}

// An unset sound means silence, so callers need no check of their own.
void Design_699_699_TextInput::playMenuSound(const SoundRef& sound) const {
  if (sound) playSoundOn(sound, _SoundChannel.toDynamic());
}

double Design_699_699_TextInput::width(const std::string& text, const FontRef& font) const {
  return textWidthOf(font, text);
}

void Design_699_699_TextInput::_customEvent_TextFromFile() { textFromFile(*this); }

// The key to test goes in through _CheckKey and the outcome is read back from it: drawInformation
// takes an empty key as "conditions hold".
void Design_699_699_TextInput::_customEvent_InformationCheck() {
  informationCheck({_BehaviorSplitValues, _CheckKey, _CompletedConditions});
}

// ---- set-up ----

void Design_699_699_TextInput::init() {
  // The split values must exist before anything calls pieces, which covers opening the menu as
  // well as drawing it.
  _BehaviorSplitValues = newMap();
  for (const Text* t :
       {&_TextPosition, &_FastMoveTimes, &_DescriptionXandYPositions, &_MenuCursorOffsets, &_CursorAnimations})
    _BehaviorSplitValues->set(textOf(*t), split(textOf(*t), ","));
  for (std::size_t i = 0; i < sizeOf(_MenuWindows); ++i) {
    const std::string w = textOf(elementAt(_MenuWindows, i));
    _BehaviorSplitValues->set(w, split(w, ","));
  }
  for (std::size_t i = 0; i < sizeOf(_MenuOptions); ++i) {
    const std::string o = textOf(elementAt(_MenuOptions, i));
    _BehaviorSplitValues->set(o, split(o, "/"));
  }
  // An entry has the form "condition key|kind,field,field...". The two parts are stored under the
  // prefixes "ConditionKey" and "Info" followed by the whole entry, which keeps both results apart
  // in the one map.
  for (std::size_t i = 0; i < sizeOf(_MenuInformation); ++i) {
    const std::string e = textOf(elementAt(_MenuInformation, i));
    const ArrayRef parts = split(e, "|");
    _BehaviorSplitValues->set("ConditionKey" + e, piece(parts, 0));
    _BehaviorSplitValues->set("Info" + e, split(pieceText(parts, 1), ","));
  }
  _MenuActorsMap = newMap();
  _TextDatabase = newMap();
  prepareConditions(_BehaviorSplitValues, _InformationConditions);
  // Replaces each row string in place with a list of X and Y maps: "6.25,45.3125|12.5,45.3125"
  // becomes two maps, the first with X 6.25 and Y 45.3125. This has to come before the menu opens,
  // because the cursor and cell actors read the maps.
  for (std::size_t r = 0; r < sizeOf(_CharacterPositions); ++r) {
    _DummyList = newList();
    const ArrayRef cells = split(textOf(elementAt(_CharacterPositions, r)), "|");
    for (std::size_t c = 0; c < sizeOf(cells); ++c) {
      const ArrayRef xy = split(pieceText(cells, c), ",");
      _DummyMap = runtime::makeMap({{"X", pieceNumber(xy, 0)}, {"Y", pieceNumber(xy, 1)}});
      // Stores a copy, so that later use of the scratch field _DummyMap cannot reach into the
      // stored cell.
      _DummyList->push_back(Dynamic(std::make_shared<runtime::Map>(*_DummyMap)));
    }
    (*_CharacterPositions)[r] = Dynamic(copyList(_DummyList));
  }
  // A named game attribute replaces the configured character data, and must do so before the
  // character set is applied on the next step.
  if (!isEmptyText(_CharacterDataSetGameAttributeName))
    _CharacterData = mapOf(Script::getGameAttribute(textOf(_CharacterDataSetGameAttributeName)));
  _customEvent_SetCharacterSet();
  // Opening at the start comes last of the set-up, since it needs the split values, the parsed
  // positions and the character data.
  if (_StartActive) _customEvent_CallTextInput();
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
  addListener(engineEvents().whenAnyKeyPressed, handler("_event_AnyKey"));
}

// ---- opening and closing ----

void Design_699_699_TextInput::fadeTo(double target) {
  // The tween is made once and then reused. It starts from the present _MenuOpacity, so closing
  // halfway through the opening fades down from the level reached and does not jump to 100 first.
  auto tween = runtime::castObject<TweenFloat>(entryOf(attributeTweens, OPACITY));
  if (!tween) {
    auto made = std::make_shared<TweenFloat>();
    // The tween owns this callback. A shared pointer captured in it would make the tween own
    // itself and never be freed, hence the weak one.
    std::weak_ptr<TweenFloat> weak = made;
    made->doOnUpdate(zorbyne::utils::motion::callback([this, weak] {
      if (auto t = weak.lock()) _MenuOpacity = t->value;
    }));
    attributeTweens->set(OPACITY, Dynamic(made));
    tween = made.get();
  }
  // _FadeTime is in seconds and the tween takes milliseconds: 0.3 gives 300.
  tween->tween(_MenuOpacity, target, zorbyne::utils::motion::Easing::linear, whole(_FadeTime * 1000));
}

void Design_699_699_TextInput::_customEvent_CallTextInput() {
  // A second call while open is ignored. It would otherwise create a second set of actors and
  // reset the text being typed.
  if (_TextInputActive) return;
  _TextInputActive = true;
  _CurrentOption = 0;
  _CurrentRow = 0;
  _CurrentColumn = 0;
  _MenuMode = _InitialMenuMode;
  zorbyne::Input::setTextInput(true);
  fadeTo(100);
  // Piece 5 of an option is its description, shown at once because option 0 is the current one
  // after the reset above.
  if (sizeOf(_MenuOptions) > 0) _UsedDescription = pieceText(pieces(textOf(elementAt(_MenuOptions, 0))), 5);
  // The menu stays stopped while it fades in; the timer below releases it, provided the menu is
  // still open by then.
  _StoppedMenu = true;
  after(_FadeTime * 1000, [this] {
    if (_TextInputActive) _StoppedMenu = false;
  });
  const Dynamic stored = Script::getGameAttribute(textOf(_TextGlobalValueName));
  // The default applies only if the attribute holds neither a value nor a string. The string test
  // keeps a stored string even where hasValue does not count it as a value.
  if (!hasValue(stored) && !stored.isString()) {
    _TexttoDraw = _DefaultTextValue;
    // _TexttoDraw is both input and output of the file lookup, so the text passes through it
    // before it becomes _CurrentText.
    if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
    _CurrentText = _TexttoDraw;
  } else {
    _CurrentText = textOf(stored);
  }
  createCursors();
  if (_MenuWindowType) {
    _MenuWindowActor = createRecycledActor(_MenuWindowType, getScreenX(), getScreenY(), FRONT);
    if (isPresent(_MenuWindowActor)) {
      _MenuWindowActor->anchorToScreen();
      // The actor only supplies frames: drawWindow switches its animation and paints the resulting
      // picture into the menu image, so it must not draw itself as well.
      _MenuWindowActor->disableActorDrawing();
    }
  }
  createCellActors();
}

void Design_699_699_TextInput::createCursors() {
  if (!_MenuCursorType) return;
  const double sx = getScreenX(), sy = getScreenY(), sw = getScreenWidth(), sh = getScreenHeight();
  const ArrayRef animations = pieces(textOf(_CursorAnimations));
  if (contains(textOf(_CursorUse), "Characters")) {
    _MenuCursorActor = createRecycledActor(_MenuCursorType, sx, sy, FRONT);
    if (isPresent(_MenuCursorActor)) {
      _MenuCursorActor->setAnimation(pieceText(animations, 0));
      // Starts on cell 0,0, matching the row and column reset on opening. Positions are percent: X
      // 6.25 on a screen 640 wide is 40.
      const MapRef p = mapOf(elementAt(listOf(elementAt(_CharacterPositions, 0)), 0));
      _MenuCursorActor->setX(offset(0) + asNumber(entryOf(p, "X")) / 100 * sw + sx, true, true);
      _MenuCursorActor->setY(offset(1) + asNumber(entryOf(p, "Y")) / 100 * sh + sy, true, true);
      _MenuCursorActor->anchorToScreen();
      _MenuCursorActor->disableActorDrawing();
    }
  }
  if (sizeOf(_MenuOptions) > 0 && contains(textOf(_CursorUse), "Options")) {
    _OptionCursorActor = createRecycledActor(_MenuCursorType, sx, sy, FRONT);
    if (isPresent(_OptionCursorActor)) {
      _OptionCursorActor->setAnimation(pieceText(animations, 1));
      const ArrayRef o = pieces(textOf(elementAt(_MenuOptions, 0)));
      _TexttoDraw = pieceText(o, 0);
      if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
      const double w = width(textOf(_TexttoDraw), _MenuFont);
      // Piece 3 times the label's width is taken off X, as drawOptions does, so the cursor stands
      // by the drawn label: 0 leaves it left-aligned, 0.5 centres it, 1 right-aligns it.
      _OptionCursorActor->setX(offset(2) + (pieceNumber(o, 1) / 100 * sw - pieceNumber(o, 3) * w) + sx, true, true);
      _OptionCursorActor->setY(offset(3) + pieceNumber(o, 2) / 100 * sh + sy, true, true);
      _OptionCursorActor->anchorToScreen();
      _OptionCursorActor->disableActorDrawing();
    }
  }
}

// Actors for actor cells of the grid and for actor information entries.
void Design_699_699_TextInput::createCellActors() {
  const double sw = getScreenWidth(), sh = getScreenHeight();
  if (sizeOf(_CharacterPositions) > 0 && _CharacterData) {
    for (const std::string& k : _CharacterData->keys()) {
      // The key gives the place in the grid: "2,3" is row 2, column 3 of _CharacterPositions.
      _DummyList = split(k, ",");
      _DummyMap = mapOf(_CharacterData->get(k));
      const std::string type = textOf(entryOf(_DummyMap, "Type"));
      if (!contains(type, "[Actor]")) continue;
      const MapRef p = mapOf(elementAtNumber(listOf(elementAtNumber(_CharacterPositions, pieceNumber(_DummyList, 0))),
                                             pieceNumber(_DummyList, 1)));
      if (!_ActorCharacterDisplay) continue;
      ActorRef a = createRecycledActor(_ActorCharacterDisplay, asNumber(entryOf(p, "X")) / 100 * sw,
                                       asNumber(entryOf(p, "Y")) / 100 * sh, FRONT);
      if (!isPresent(a)) continue;
      // Margins are fractions of the actor's own size, so they can only be applied once the actor
      // exists. A margin of 0.5 on both axes centres it on the cell's position.
      a->setX(a->getX() - asNumber(entryOf(_DummyMap, "MarginX")) * a->getWidth(), true, true);
      a->setY(a->getY() - asNumber(entryOf(_DummyMap, "MarginY")) * a->getHeight(), true, true);
      a->anchorToScreen();
      a->setAnimation(removeAll(type, "[Actor]"));
      // Stored under the cell key, with which drawGrid finds it. Information actors share this map
      // under their whole entry text, so closing can recycle both kinds together.
      _MenuActorsMap->set(k, a.toDynamic());
      a->disableActorDrawing();
    }
  }
  for (std::size_t i = 0; i < sizeOf(_MenuInformation); ++i) {
    const std::string e = textOf(elementAt(_MenuInformation, i));
    // For an actor entry the fields are kind, actor type name, animation, X percent and Y percent.
    // The animation is left to drawInformation, which sets it on each painting.
    const ArrayRef info = pieces("Info" + e);
    if (pieceText(info, 0) != "Actor") continue;
    const ActorTypeRef type = getActorTypeByName(pieceText(info, 1));
    if (!type) continue;
    ActorRef a = createRecycledActor(type, pieceNumber(info, 3) / 100 * sw, pieceNumber(info, 4) / 100 * sh, FRONT);
    if (!isPresent(a)) continue;
    a->anchorToScreen();
    _MenuActorsMap->set(e, a.toDynamic());
    a->disableActorDrawing();
  }
}

void Design_699_699_TextInput::_customEvent_CloseTextInput() {
  if (!_TextInputActive) return;
  // Only input stops here. _TextInputActive stays true until the fade ends, because _event_Drawing
  // paints nothing once it is false.
  _StoppedMenu = true;
  fadeTo(0);
  after(_FadeTime * 1000, [this] { finishClosing(); });
}

void Design_699_699_TextInput::finishClosing() {
  _TextInputActive = false;
  zorbyne::Input::setTextInput(false);
  for (ActorRef* field : {&_MenuCursorActor, &_OptionCursorActor, &_MenuWindowActor})
    if (isPresent(*field)) {
      // Each field is cleared after recycling, since a recycled actor may be handed out again for
      // another use.
      recycleActor(field->get());
      *field = nullptr;
    }
  recycleEach(_MenuActorsMap);
  // An empty resolution never equals a real size key, so the next opening builds a new image and
  // instance.
  _OldResolution = "";
  if (_MenuImage) ScriptImages::clearImage(_MenuImage.picture());
  ScriptImages::removeImage(_MenuInstance);
  _MenuInstance = nullptr;
  // Drops the resized windows and the remembered painting, which belong to the image just removed.
  _windows.clear();
  _painting.clear();
}

// Has no effect on a closed menu, and neither has restarting; opening sets the flag itself.
void Design_699_699_TextInput::_customEvent_StopMenu() {
  if (_TextInputActive) _StoppedMenu = true;
}

void Design_699_699_TextInput::_customEvent_RestartMenu() {
  if (_TextInputActive) _StoppedMenu = false;
}

}  // namespace scripts
