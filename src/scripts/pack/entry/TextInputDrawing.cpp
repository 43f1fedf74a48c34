// The text input's drawing: every frame while it is open, the whole menu is painted
// into one screen-sized image on the HUD (windows, options, entered text, grid,
// description, cursors, information entries), shown at the menu's opacity; a painting
// of the same steps as the last leaves the image as it is.
#include "scripts/pack/entry/TextInput.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// The two words _MenuMode is compared with. In any other mode neither a cell nor an option is
// highlighted and no cursor is painted.
constexpr const char* PICK_CHARACTER = "PickCharacter";
constexpr const char* PICK_OPTION = "PickOption";

// "Floor", "Round" and "Ceiling" of a shown value; any other word leaves the text.
std::string roundedText(const std::string& text, const std::string& how) {
  // For "2.5", "Floor" gives 2 and "Ceiling" gives 3; for "-2.5" they give -3 and -2.
  const double v = asNumber(Dynamic(text));
  if (how == "Floor") return runtime::formatNumber(std::floor(v));
  if (how == "Round") return runtime::formatNumber(roundedNumber(v));
  if (how == "Ceiling") return runtime::formatNumber(std::ceil(v));
  return text;
}

// The element or entry that "-", "List:<i>" or "Map:<key>" picks from a value.
Dynamic picked(const Dynamic& v, const std::string& how, Dynamic otherwise) {
  // The argument is the part after the first colon: "List:2" picks element 2 and "Map:score" the
  // entry "score". A word that matches none of the forms returns the caller's fallback unchanged.
  const std::string argument = pieceText(split(how, ":"), 1);
  if (how == "-") otherwise = v;
  if (contains(how, "List:")) otherwise = elementAtNumber(listOf(v), asNumber(Dynamic(argument)));
  if (contains(how, "Map:")) otherwise = entryOf(mapOf(v), argument);
  return otherwise;
}

}  // namespace

void Design_699_699_TextInput::drawText(const std::string& text, double x, double y, const FontRef& font) {
  // Text goes to _painting as a step and not straight to the image, so that an unchanged sequence
  // of steps can be recognised. Without a font the text is skipped. Coordinates are made whole
  // numbers first.
  if (font && _MenuImage) _painting.drawText(text, whole(x), whole(y), font);
}

void Design_699_699_TextInput::drawFrame(const ActorRef& actor, double x, double y) {
  if (!isPresent(actor)) return;
  // Paints the actor's current picture, so a caller that wants a certain animation has to set it
  // before this call.
  _painting.drawImage(ScriptImages::getImageForActor(actor.get()), whole(x), whole(y));
}

void Design_699_699_TextInput::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  // _TextInputActive remains true during the closing fade, so the menu is still painted until
  // finishClosing runs.
  if (!behaviorEnabled() || !_TextInputActive) return;
  prepareMenuImage();
  try {
    // The order of these steps is the stacking order: windows lie at the back, and cursors and
    // information entries cover what was painted before them.
    drawWindows();
    drawOptions();
    drawEnteredText();
    drawGrid();
    drawDescription();
    drawCursors();
    drawInformation();
  } catch (...) {
    // The image shows the steps up to the failing one, as painting in place would.
    _painting.end();
    // Passed on after ending the painting, so the begin in prepareMenuImage is matched by an end
    // on this path too.
    throw;
  }
  _painting.end();
  // Opacity runs from 0 to 100 and alpha from 0 to 1. It is set on the instance, outside the
  // recorded steps, so a fade alone does not cause a repainting.
  setAlpha(_MenuInstance, _MenuOpacity / 100);
}

void Design_699_699_TextInput::prepareMenuImage() {
  const std::int32_t w = getScreenWidth(), h = getScreenHeight();
  const std::string key = std::to_string(w) + std::to_string(h);
  // A new image is needed on the first frame after opening, when finishClosing has emptied the
  // key, and whenever the screen size changes.
  if (textOf(_OldResolution) != key || !_MenuImage) {
    // The old instance has to leave the HUD before the field is overwritten, or it would stay on
    // screen with nothing left to remove it by.
    if (_MenuInstance) ScriptImages::removeImage(_MenuInstance);
    _MenuImage = ScriptImages::newImage(w, h);
    _MenuInstance = newInstance(_MenuImage.picture());
    ScriptImages::attachImageToHUD(_MenuInstance, 0, 0);
  }
  _OldResolution = key;
  // Begins a painting on each frame, also when the image is kept; the steps that follow are
  // compared with those of the last painting.
  _painting.begin(_MenuImage.picture());
}

// One window: an actor frame or an image file, resized by the scene's window builder
// for the resize kinds. Positions and sizes are percent of the screen.
void Design_699_699_TextInput::drawWindow(const std::string& kind, const std::string& name, double x, double y,
                                          double w, double h) {
  const double sw = getScreenWidth(), sh = getScreenHeight();
  Picture image;
  if (kind == "Actor" || kind == "Actor Resize") {
    if (!isPresent(_MenuWindowActor)) return;
    // One actor serves all actor windows. Its picture has to be taken right after the animation is
    // set, before the next window changes it again.
    _MenuWindowActor->setAnimation(name);
    image = ScriptImages::getImageForActor(_MenuWindowActor.get());
  } else if (kind == "Image" || kind == "Image Resize") {
    image = sharedDataImage(name, "Menu Windows");
  } else {
    // An unknown kind paints nothing, and the windows after it are still drawn.
    return;
  }
  if (kind == "Actor Resize" || kind == "Image Resize") {
    // Width and height are percent of the screen: 50 on a width of 640 asks for 320. The plain
    // kinds skip this and keep the picture's own size.
    image = _windows(image, w / 100 * sw, h / 100 * sh);
  }
  if (image) _painting.drawImage(image, whole(x / 100 * sw), whole(y / 100 * sh));
}

void Design_699_699_TextInput::drawWindows() {
  // Windows are painted in list order, so a later one covers an earlier one where they overlap.
  for (std::size_t i = 0; i < sizeOf(_MenuWindows); ++i) {
    const ArrayRef s = pieces(textOf(elementAt(_MenuWindows, i)));
    drawWindow(pieceText(s, 0), pieceText(s, 1), pieceNumber(s, 2), pieceNumber(s, 3), pieceNumber(s, 4),
               pieceNumber(s, 5));
  }
}

void Design_699_699_TextInput::drawOptions() {
  const double sw = getScreenWidth(), sh = getScreenHeight();
  for (std::size_t i = 0; i < sizeOf(_MenuOptions); ++i) {
    const Dynamic o = elementAt(_MenuOptions, i);
    const ArrayRef s = pieces(textOf(o));
    _TexttoDraw = pieceText(s, 0);
    if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
    // Options with the same text count as one, under the index of the first. For the list A, B, A
    // the indices are 0, 1, 0, so option 0 being current highlights both A entries.
    std::size_t first = i;
    for (std::size_t j = 0; j < i; ++j)
      if (textOf(elementAt(_MenuOptions, j)) == textOf(o)) {
        first = j;
        break;
      }
    const bool highlighted = _MenuMode == PICK_OPTION && contains(textOf(_HighlightFontUse), "Options") &&
                             _CurrentOption == static_cast<double>(first);
    _CurrentFont = highlighted ? _HighlightFont : _MenuFont;
    const std::string t = textOf(_TexttoDraw);
    // The width is measured in the font actually used, so a centred or right-aligned label keeps
    // its alignment when the highlight font is wider.
    drawText(t, pieceNumber(s, 1) / 100 * sw - pieceNumber(s, 3) * width(t, _CurrentFont), pieceNumber(s, 2) / 100 * sh,
             _CurrentFont);
  }
}

void Design_699_699_TextInput::drawEnteredText() {
  const double sw = getScreenWidth(), sh = getScreenHeight();
  const std::string text = textOf(_CurrentText);
  // The trailing "_" marks that there is room for more. With the limit of 16 it shows up to 15
  // characters and disappears at 16.
  _TexttoDraw = static_cast<double>(characterCount(text)) < _CharacterLimit ? text + "_" : text;
  const ArrayRef t = pieces(textOf(_TextPosition));
  const std::string shown = textOf(_TexttoDraw);
  // Unlike the other positions, these are fractions of the screen plus a fixed offset. With
  // "0.25,4,0.13,1,0" on a 640 by 480 screen, X is 160 + 4 = 164 and Y is 62.4 + 1 = 63.4. The
  // last field is the share of the width to shift left.
  drawText(shown, pieceNumber(t, 0) * sw + pieceNumber(t, 1) - pieceNumber(t, 4) * width(shown, _MenuFont),
           pieceNumber(t, 2) * sh + pieceNumber(t, 3), _MenuFont);
}

void Design_699_699_TextInput::drawGrid() {
  const double sw = getScreenWidth(), sh = getScreenHeight();
  for (std::size_t r = 0; r < sizeOf(_CharacterPositions); ++r) {
    // Starts at -1 because it is raised at the top of the column loop, before its first use;
    // inside the loop it equals c.
    _ColumnLoop = -1;
    const ArrayRef row = listOf(elementAt(_CharacterPositions, r));
    for (std::size_t c = 0; c < sizeOf(row); ++c) {
      _ColumnLoop += 1;
      const MapRef p = mapOf(elementAt(row, c));
      // Keyboard typing turns the cell highlight off, just as drawCursors then leaves out the grid
      // cursor.
      const bool highlighted = _MenuMode == PICK_CHARACTER && !_KeyboardInput &&
                               contains(textOf(_HighlightFontUse), "Characters") &&
                               _CurrentRow == static_cast<double>(r) && _CurrentColumn == _ColumnLoop;
      _CurrentFont = highlighted ? _HighlightFont : _MenuFont;
      const std::string key = std::to_string(r) + "," + std::to_string(c);
      // A position need not have a character. The default fifth row has ten places but only the
      // four characters of "-+_*", so its other six stay blank.
      if (!hasKey(_CharacterData, key)) continue;
      _DummyMap = mapOf(_CharacterData->get(key));
      const std::string type = textOf(entryOf(_DummyMap, "Type"));
      const double x = asNumber(entryOf(p, "X")) / 100 * sw, y = asNumber(entryOf(p, "Y")) / 100 * sh;
      const double mx = asNumber(entryOf(_DummyMap, "MarginX")), my = asNumber(entryOf(_DummyMap, "MarginY"));
      if (type == "Text") {
        const std::string ch = textOf(entryOf(_DummyMap, "Char"));
        // Only "Lower" gives small letters; every other value, the default "None" included, shows
        // capitals.
        _TexttoDraw = _TextCase == "Lower" ? lowerCase(ch) : upperCase(ch);
        const std::string t = textOf(_TexttoDraw);
        const double fh = lineHeightOf(_CurrentFont);
        // Margins are fractions of the glyph's width and the line height. With 0.5, a glyph 10
        // wide placed at X 40 starts at 35.
        drawText(t, x - mx * width(t, _CurrentFont), y - my * fh, _CurrentFont);
      }
      if (contains(type, "[Actor]")) {
        const ActorRef a = ActorRef::fromDynamic(entryOf(_MenuActorsMap, key));
        // The margins are not applied here, because createCellActors already moved the actor by
        // them.
        if (isPresent(a)) drawFrame(a, a->getScreenX(), a->getScreenY());
      }
      if (contains(type, "[Image]")) {
        // The image's own size anchors it by the margins, as a text cell's glyphs do.
        const Picture image = sharedDataImage(removeAll(type, "[Image]"), "Character Data");
        if (image) {
          const double iw = sceneUnits(image->width()), ih = sceneUnits(image->height());
          _painting.drawImage(image, whole(x - mx * iw), whole(y - my * ih));
        }
      }
    }
  }
}

void Design_699_699_TextInput::drawDescription() {
  if (_UsedDescription == "") return;
  _TexttoDraw = _UsedDescription;
  // Resolved before the split below, so "<br>" inside a text from a file also starts a new line.
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  const ArrayRef d = pieces(textOf(_DescriptionXandYPositions));
  const ArrayRef lines = split(textOf(_TexttoDraw), "<br>");
  // Lines share one X and go down by _SpacebetweenLines: with the defaults on a screen 480 high,
  // the first is at 424.8 and the second at 436.8.
  for (std::size_t i = 0; i < sizeOf(lines); ++i)
    drawText(pieceText(lines, i), pieceNumber(d, 0) / 100 * getScreenWidth(),
             pieceNumber(d, 1) / 100 * getScreenHeight() + static_cast<double>(i) * _SpacebetweenLines, _MenuFont);
}

void Design_699_699_TextInput::drawCursors() {
  const ArrayRef animations = pieces(textOf(_CursorAnimations));
  if (_MenuMode == PICK_OPTION && isPresent(_OptionCursorActor)) {
    _OptionCursorActor->setAnimation(pieceText(animations, 1));
    // The cursor's position is in scene coordinates, while the menu image starts at the screen's
    // corner, so the screen's scroll is taken off.
    drawFrame(_OptionCursorActor, _OptionCursorActor->getX() - getScreenX(), _OptionCursorActor->getY() - getScreenY());
  }
  if (_MenuMode == PICK_CHARACTER && !_KeyboardInput && isPresent(_MenuCursorActor)) {
    _MenuCursorActor->setAnimation(pieceText(animations, 0));
    drawFrame(_MenuCursorActor, _MenuCursorActor->getX() - getScreenX(), _MenuCursorActor->getY() - getScreenY());
  }
}

// The information entries, each shown while its condition key's conditions hold.
void Design_699_699_TextInput::drawInformation() {
  const double sw = getScreenWidth(), sh = getScreenHeight();
  for (std::size_t i = 0; i < sizeOf(_MenuInformation); ++i) {
    const std::string e = textOf(elementAt(_MenuInformation, i));
    const std::string k = textOf(entryOf(_BehaviorSplitValues, "ConditionKey" + e));
    // A key of "-" means the entry has no condition and is shown without a check.
    if (k != "-") {
      // The check works on _CheckKey itself, so it is loaded anew for each entry. Still non-empty
      // afterwards, it means the conditions fail and the entry is skipped. As this runs on each
      // frame, entries appear and vanish with their conditions.
      _CheckKey = k;
      _customEvent_InformationCheck();
      if (!(_CheckKey == "")) continue;
    }
    const ArrayRef f = pieces("Info" + e);
    const std::string kind = pieceText(f, 0);
    if (kind == "Menu Window") {
      // The fields are those of a menu window, moved up by one because the entry's kind comes
      // first.
      drawWindow(pieceText(f, 1), pieceText(f, 2), pieceNumber(f, 3), pieceNumber(f, 4), pieceNumber(f, 5),
                 pieceNumber(f, 6));
    } else if (kind == "Actor") {
      // createCellActors stored the actor under the whole entry text. An entry whose actor could
      // not be made is skipped.
      const ActorRef a = ActorRef::fromDynamic(entryOf(_MenuActorsMap, e));
      if (!isPresent(a)) continue;
      a->setAnimation(pieceText(f, 2));
      drawFrame(a, std::trunc(a->getScreenX()), std::trunc(a->getScreenY()));
    } else if (kind == "Image") {
      const Picture image = sharedDataImage(pieceText(f, 3), "Menu Information");
      if (image) _painting.drawImage(image, whole(pieceNumber(f, 1) / 100 * sw), whole(pieceNumber(f, 2) / 100 * sh));
    } else if (kind == "Text") {
      // Fields are kind, X percent, Y percent, share of the width to shift left, font name and
      // text.
      _CurrentFont = Design_671_671_FontbyName::_customBlock_FontbyName(pieceText(f, 4));
      _TexttoDraw = pieceText(f, 5);
      if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
      const std::string whole_ = textOf(_TexttoDraw);
      const double x = pieceNumber(f, 1) / 100 * sw - pieceNumber(f, 3) * width(whole_, _CurrentFont);
      const ArrayRef lines = split(whole_, "<br>");
      for (std::size_t l = 0; l < sizeOf(lines); ++l)
        drawText(pieceText(lines, l), x, pieceNumber(f, 2) / 100 * sh + static_cast<double>(l) * _SpacebetweenLines,
                 _CurrentFont);
    } else if (kind == "Value") {
      _CurrentFont = Design_671_671_FontbyName::_customBlock_FontbyName(pieceText(f, 7));
      const std::string name = pieceText(f, 1), source = pieceText(f, 2), how = pieceText(f, 3);
      // A behaviour is looked for first, so one named like the source takes precedence over the
      // "[Global]" case. It must also be enabled.
      if (Script::sceneHasBehavior(source) && Script::isBehaviorEnabledForScene(source)) {
        _TexttoDraw = textOf(picked(Script::getValueForScene(source, name), how, Dynamic()));
      } else if (source == "[Global]") {
        if (!hasValue(Script::getGameAttribute(name))) {
          // Drawing can write here: a missing attribute is created as an empty list or map, so
          // that the pick below has a container of the right kind to read.
          if (contains(how, "List:")) Script::setGameAttribute(name, Dynamic(newList()));
          if (contains(how, "Map:")) Script::setGameAttribute(name, Dynamic(newMap()));
        }
        _TexttoDraw = textOf(picked(Script::getGameAttribute(name), how, Dynamic()));
      } else {
        // No enabled behaviour of that name: the entry shows nothing rather than a
        // text left over from another entry.
        continue;
      }
      // Rounding comes after the pick, and before the width is measured, so the alignment fits the
      // text that is shown.
      _TexttoDraw = roundedText(textOf(_TexttoDraw), pieceText(f, 8));
      const std::string t = textOf(_TexttoDraw);
      drawText(t, pieceNumber(f, 4) / 100 * sw - pieceNumber(f, 6) * width(t, _CurrentFont),
               pieceNumber(f, 5) / 100 * sh, _CurrentFont);
    }
  }
}

}  // namespace scripts
