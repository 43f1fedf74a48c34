// The text input's editing, character sets, letter case and menu modes, keyboard
// typing, highlight moves on the grid and among the options, and the per-step
// control handling.
#include "scripts/pack/entry/TextInput.h"

#include <cmath>

#include "runtime/Convert.h"
#include "runtime/Trace.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/utils/motion/Easing.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Lets the player build a short text, by picking cells of a character grid or by typing, and
// stores it in a game attribute once it is accepted. Each step _event_Updating reads the controls
// and passes them to handleDirections, selectPressed and repeatHeldMoves, which call the custom
// events; typed keys come in separately through _event_AnyKey. _MenuMode decides whether the
// controls act on the grid or on the options, and _KeyboardInput turns the grid controls off while
// keys are typed. _CurrentText holds the text being built, while _TexttoDraw is a shared working
// value that several methods overwrite. The character data must have gone through
// _customEvent_SetCharacterSet before a cell is picked.
constexpr const char* TRIGGER = "[Trigger]";
constexpr const char* PICK_CHARACTER = "PickCharacter";
constexpr const char* PICK_OPTION = "PickOption";
constexpr std::int32_t BACKSPACE = 8;

// The key of a grid cell in _CharacterData: row first, then column, joined by a comma. The data's
// keys have to be written in the same order and number format, or the cell counts as empty.
std::string cellKey(double row, double column) {
  return runtime::formatNumber(row) + "," + runtime::formatNumber(column);
}

}  // namespace

// ---- editing and confirming ----

void Design_699_699_TextInput::_customEvent_SelectCharacter() {
  if (!_TextInputActive) return;
  const std::string key = cellKey(_CurrentRow, _CurrentColumn);
  const double length = static_cast<double>(characterCount(textOf(_CurrentText)));
  // A grid position without character data acts as a blank key: it adds one space, as long as the
  // limit allows.
  if (!hasKey(_CharacterData, key)) {
    if (length < _CharacterLimit) _CurrentText = textOf(_CurrentText) + " ";
  } else {
    _TexttoDraw = textOf(entryOf(mapOf(_CharacterData->get(key)), "Char"));
    // A cell whose "Char" holds the marker is a command, not a letter: "EraseCharacter[Trigger]"
    // shouts the scene event "EraseCharacter". This is tested before the length, so command cells
    // still work when the text is full.
    if (contains(textOf(_TexttoDraw), TRIGGER)) {
      shoutSceneEvent(removeAll(textOf(_TexttoDraw), TRIGGER));
    } else if (length < _CharacterLimit) {
      // The case is applied to the picked character alone, so changing _TextCase later leaves the
      // letters already entered as they are. With "None" the character goes in as the data has it.
      if (_TextCase == "Upper") _TexttoDraw = upperCase(textOf(_TexttoDraw));
      if (_TextCase == "Lower") _TexttoDraw = lowerCase(textOf(_TexttoDraw));
      _CurrentText = textOf(_CurrentText) + textOf(_TexttoDraw);
    }
  }
  // A "ConfirmText" cell gets no select sound, as _customEvent_ConfirmText plays a sound of its
  // own for each outcome.
  if (removeAll(textOf(_TexttoDraw), TRIGGER) != "ConfirmText") playMenuSound(_SelectCharacterSound);
}

void Design_699_699_TextInput::_customEvent_EraseCharacter() {
  if (!_TextInputActive) return;
  const std::string text = textOf(_CurrentText);
  const std::size_t n = characterCount(text);
  // The count is unsigned, so 0 - 1 would wrap to a huge number; an empty text therefore asks for
  // 0 characters and stays empty. The sound plays in either case.
  _CurrentText = firstCharacters(text, n > 0 ? n - 1 : 0);
  playMenuSound(_CancelSound);
}

void Design_699_699_TextInput::_customEvent_ClearText() {
  if (_TextInputActive) _CurrentText = "";
}

// Replaces the whole text with the default one, and keeps the current text if there is no default.
void Design_699_699_TextInput::_customEvent_DefaultText() {
  if (!_TextInputActive || _DefaultTextValue == "") return;
  _TexttoDraw = _DefaultTextValue;
  // _customEvent_TextFromFile takes its input from _TexttoDraw and leaves its result there, which
  // is why the default passes through that field instead of going straight into _CurrentText.
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _CurrentText = _TexttoDraw;
}

// A name of blanks is no name: the shortest name counts the letters that show, and the
// blanks at either end of the text (spaces of any width, tabs and the invisible ones)
// are not kept.
void Design_699_699_TextInput::_customEvent_ConfirmText() {
  if (!_TextInputActive) return;
  const std::string text(trimmedOfBlanks(textOf(_CurrentText)));
  // The minimum is compared with the trimmed text: with a minimum of 3, "  ab " counts as 2 and is
  // refused. A refusal changes only the description and leaves _CurrentText as entered, blanks
  // included, so the player can go on editing it.
  if (_MinimumCharacters > static_cast<double>(shownLetterCount(text))) {
    _UsedDescription = _MinimumCharactersWarning;
    playMenuSound(_FailSound);
    sayConfirmed("refused as too short", text);
    return;
  }
  // Blocked names match anywhere in the text and in either case: an entry "Bad" also refuses
  // "Sinbad". The first match ends the search.
  const std::string lower = lowerCase(text);
  for (std::size_t i = 0; i < sizeOf(_BlockedNames); ++i)
    if (contains(lower, lowerCase(textOf(elementAt(_BlockedNames, i))))) {
      _UsedDescription = _BlockedStringWarning;
      playMenuSound(_CancelSound);
      sayConfirmed("refused as blocked", text);
      return;
    }
  sayConfirmed("took", text);
  _CurrentText = text;
  // The attribute is written before the input closes, so code that runs on closing already finds
  // the new text there.
  Script::setGameAttribute(textOf(_TextGlobalValueName), Dynamic(text));
  playMenuSound(_ConfirmSound);
  _customEvent_CloseTextInput();
}

// Traces the outcome of a confirmation together with the text itself, at log level Debug or above.
void Design_699_699_TextInput::sayConfirmed(const std::string& how, const std::string& text) const {
  if (runtime::logLevel() >= runtime::LogLevel::Debug)
    packDebugTrace("Text Input " + how + " \"" + text + "\"", *this, "_customEvent_ConfirmText");
}

// ---- character sets, letter case and menu modes ----

void Design_699_699_TextInput::_customEvent_SetCharacterSet() {
  // Turns each cell's text "Char|Type|MarginX|MarginY" into a map with those four entries, in
  // place: "A|Letter|0|2" becomes Char "A", Type "Letter", MarginX "0", MarginY "2".
  // _customEvent_SelectCharacter reads "Char" from these maps, so new data has to pass through
  // here first.
  if (!_CharacterData) return;
  for (const std::string& k : _CharacterData->keys()) {
    _DummyList = split(textOf(_CharacterData->get(k)), "|");
    _DummyMap = runtime::makeMap({{"Char", piece(_DummyList, 0)},
                                  {"Type", piece(_DummyList, 1)},
                                  {"MarginX", piece(_DummyList, 2)},
                                  {"MarginY", piece(_DummyList, 3)}});
    // The cell gets a copy of its own, so later changes made through _DummyMap do not reach the
    // character data.
    _CharacterData->set(k, Dynamic(std::make_shared<runtime::Map>(*_DummyMap)));
  }
}

void Design_699_699_TextInput::_customEvent_UpperCase() { _TextCase = "Upper"; }
void Design_699_699_TextInput::_customEvent_LowerCase() { _TextCase = "Lower"; }

void Design_699_699_TextInput::_customEvent_CycleCase() {
  // "None" means the set has no case to switch and is kept. Otherwise "Upper" turns to "Lower",
  // and everything else to "Upper".
  if (_TextCase == "None") return;
  _TextCase = _TextCase == "Upper" ? "Lower" : "Upper";
}

void Design_699_699_TextInput::_customEvent_PickCharacter() { _MenuMode = PICK_CHARACTER; }

void Design_699_699_TextInput::_customEvent_PickOption() {
  // Without options the mode stays as it was; otherwise the controls would act on an empty list.
  if (sizeOf(_MenuOptions) == 0) return;
  _MenuMode = PICK_OPTION;
  // Piece 5 of an option's text is its description. It is set here because entering the options
  // does not go through _customEvent_NextOption, which sets it for later steps.
  _UsedDescription =
      pieceText(pieces(textOf(elementAtNumber(_MenuOptions, std::trunc(asNumber(Dynamic(_CurrentOption)))))), 5);
}

// ---- keyboard typing ----

void Design_699_699_TextInput::_customEvent_KeyboardOn() {
  _KeyboardInput = true;
  // _event_AnyKey takes keys only in this mode, so typing that is turned on from among the options
  // has to leave them.
  _MenuMode = PICK_CHARACTER;
}

void Design_699_699_TextInput::_customEvent_KeyboardOff() {
  _KeyboardInput = false;
  // Hands control to the options. If there are none, the mode stays "PickCharacter" and the
  // direction controls move over the grid again.
  _customEvent_PickOption();
}

void Design_699_699_TextInput::_event_AnyKey(const Dynamic& event) {
  if (!behaviorEnabled() || !_TextInputActive || !_KeyboardInput || _MenuMode != PICK_CHARACTER) return;
  runtime::Object* e = event.isObject() ? event.getObject() : nullptr;
  if (!e) return;
  const std::int32_t keyCode = runtime::toInt(e->getFieldByName("keyCode"));
  const std::int32_t charCode = runtime::toInt(e->getFieldByName("charCode"));
  const std::string text = textOf(_CurrentText);
  // Backspace comes before the limit test, so a full text can still be shortened.
  if (keyCode == BACKSPACE) {
    const std::size_t n = characterCount(text);
    _CurrentText = firstCharacters(text, n > 0 ? n - 1 : 0) + Script::charFromCharCode(charCode);
    return;
  }
  if (static_cast<double>(characterCount(text)) >= _CharacterLimit) return;
  if (!takesTyped(charCode)) return;
  // Typed letters keep the case they were typed in; _TextCase is applied in
  // _customEvent_SelectCharacter, not here.
  _CurrentText = text + Script::charFromCharCode(charCode);
}

namespace {

// The scripts a menu with a font takes no letter of, whichever of their glyphs the font
// holds (a few ideographs and kana, those its game's own texts use): those written
// without spaces (ideographs, kana, Hangul and their marks), those written right to left
// (Hebrew, Arabic and the others), and the emoji.
bool ofARefusedScript(char32_t c) {
  // Both ends of each range belong to it. Hebrew alef, U+05D0, falls in the first one and is
  // refused even if the font has a glyph for it, while "é", U+00E9, lies below them all.
  return isWrittenWithoutSpaces(c) || (c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) ||
         (c >= 0x1F000 && c <= 0x1FAFF);
}

}  // namespace

// A letter the font cannot draw would show as nothing, yet count towards the shortest
// text taken: it is not typed at all, nor one of a script refused. A menu without a font
// shows no letter at all, and takes them as they come.
bool Design_699_699_TextInput::takesTyped(std::int32_t charCode) const {
  // A code that gives no character is let through without asking the font: the caller then appends
  // an empty string, which leaves the text unchanged.
  if (!_MenuFont || Script::charFromCharCode(charCode).empty()) return true;
  return _MenuFont->drawsCharacter(charCode) && !ofARefusedScript(static_cast<char32_t>(charCode));
}

// ---- moving the highlight on the grid ----

double Design_699_699_TextInput::rowLength(double row) const {
  // _CharacterPositions is a list of rows, each a list of cells, and rows may differ in length.
  // Callers pass a truncated row index.
  return static_cast<double>(sizeOf(listOf(elementAtNumber(_CharacterPositions, row))));
}

// Called when a grid move runs past an edge that borders the options. The caller first sets the
// index back to the edge cell, so the grid highlight is on a real cell when the player returns.
void Design_699_699_TextInput::handOver() { _customEvent_PickOption(); }

void Design_699_699_TextInput::moveGridCursor() {
  playMenuSound(_CycleSound);
  if (!isPresent(_MenuCursorActor)) return;
  _MenuCursorActor->setCurrentFrame(0);
  const MapRef cell = mapOf(elementAtNumber(listOf(elementAtNumber(_CharacterPositions, std::trunc(_CurrentRow))),
                                            std::trunc(_CurrentColumn)));
  // X and Y are percentages of the screen: X 25 on a screen 640 wide gives 160, to which the
  // screen's scroll position and the offset are added. Offsets 0 and 1 belong to the grid cursor,
  // 2 and 3 to the option cursor.
  const double x = getScreenX() + asNumber(entryOf(cell, "X")) / 100 * getScreenWidth() + offset(0);
  const double y = getScreenY() + asNumber(entryOf(cell, "Y")) / 100 * getScreenHeight() + offset(1);
  _MenuCursorActor->moveTo(x, y, _CursorTweenTime, zorbyne::utils::motion::Easing::linear);
}

void Design_699_699_TextInput::_customEvent_NextColumn() {
  if (!_TextInputActive || sizeOf(_CharacterPositions) == 0) return;
  _CurrentColumn += 1;
  const double length = rowLength(std::trunc(_CurrentRow));
  // In a row of 10 cells, a step from column 9 gives 10, which wraps to 0. If the options border
  // the grid on this side, the column goes back to 9 and the options take over instead.
  if (_CurrentColumn >= length) {
    if (_FreeOptions && _OptionsKeyUsage == "Row") {
      _CurrentColumn = length - 1;
      handOver();
    } else {
      _CurrentColumn = 0;
    }
  }
  moveGridCursor();
}

void Design_699_699_TextInput::_customEvent_PreviousColumn() {
  if (!_TextInputActive || sizeOf(_CharacterPositions) == 0) return;
  _CurrentColumn -= 1;
  // A step left from column 0 gives -1, which becomes the last column of the same row, or goes
  // back to 0 when the options take over.
  if (_CurrentColumn < 0) {
    if (_FreeOptions && _OptionsKeyUsage == "Row") {
      _CurrentColumn = 0;
      handOver();
    } else {
      _CurrentColumn = rowLength(std::trunc(_CurrentRow)) - 1;
    }
  }
  moveGridCursor();
}

void Design_699_699_TextInput::_customEvent_NextRow() {
  const double rows = static_cast<double>(sizeOf(_CharacterPositions));
  if (!_TextInputActive || rows == 0) return;
  _CurrentRow += 1;
  if (_CurrentRow >= rows) {
    // With the usage "Column" the row controls lead into the options and out of them again, and
    // the column controls step through them; with "Row" it is the other way round.
    // handleDirections holds the matching table.
    if (_FreeOptions && _OptionsKeyUsage == "Column") {
      _CurrentRow = rows - 1;
      handOver();
    } else {
      _CurrentRow = 0;
    }
  }
  const double length = rowLength(std::trunc(_CurrentRow));
  // The new row may be shorter: coming from column 9 into a row of 4 cells, the highlight lands on
  // column 3.
  if (_CurrentColumn >= length) _CurrentColumn = length - 1;
  moveGridCursor();
}

void Design_699_699_TextInput::_customEvent_PreviousRow() {
  const double rows = static_cast<double>(sizeOf(_CharacterPositions));
  if (!_TextInputActive || rows == 0) return;
  _CurrentRow -= 1;
  // Going up from row 0 wraps to the last row unless the options border the rows. The column is
  // fitted only afterwards, because the row's length depends on where the move ended.
  if (_CurrentRow < 0) {
    if (_FreeOptions && _OptionsKeyUsage == "Column") {
      _CurrentRow = 0;
      handOver();
    } else {
      _CurrentRow = rows - 1;
    }
  }
  const double length = rowLength(std::trunc(_CurrentRow));
  if (_CurrentColumn >= length) _CurrentColumn = length - 1;
  moveGridCursor();
}

// ---- moving the highlight among the options ----

void Design_699_699_TextInput::moveOptionCursor(const ArrayRef& option) {
  // An option's pieces are its text (0), X and Y in percent (1 and 2), the share of the text's
  // width to shift left (3), its event (4) and its description (5).
  if (!isPresent(_OptionCursorActor)) return;
  _OptionCursorActor->setCurrentFrame(0);
  _TexttoDraw = pieceText(option, 0);
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  const double w = width(textOf(_TexttoDraw), _MenuFont);
  // With X 50 on a screen 640 wide, a share of 0.5 and a text 100 wide, the cursor goes to 320 -
  // 50 = 270 before scroll and offset, the left edge of a centred text. The width is that of the
  // text after any "FromFile:" has been resolved.
  const double x =
      getScreenX() + pieceNumber(option, 1) / 100 * getScreenWidth() + offset(2) - pieceNumber(option, 3) * w;
  const double y = getScreenY() + pieceNumber(option, 2) / 100 * getScreenHeight() + offset(3);
  _OptionCursorActor->moveTo(x, y, _CursorTweenTime, zorbyne::utils::motion::Easing::linear);
}

void Design_699_699_TextInput::_customEvent_NextOption() {
  if (!_TextInputActive) return;
  playMenuSound(_CycleSound);
  if (sizeOf(_MenuOptions) == 0) return;  // nothing to step to
  _CurrentOption += 1;
  // Options wrap round: with three of them, a step on from index 2 gives 3 and so 0.
  if (_CurrentOption >= static_cast<double>(sizeOf(_MenuOptions))) _CurrentOption = 0;
  const ArrayRef s = pieces(textOf(elementAtNumber(_MenuOptions, _CurrentOption)));
  _UsedDescription = pieceText(s, 5);
  moveOptionCursor(s);
}

void Design_699_699_TextInput::_customEvent_PreviousOption() {
  if (!_TextInputActive) return;
  playMenuSound(_CycleSound);
  if (sizeOf(_MenuOptions) == 0) return;  // nothing to step to
  _CurrentOption -= 1;
  // A step back from index 0 gives -1, which becomes the last index.
  if (_CurrentOption < 0) _CurrentOption = static_cast<double>(sizeOf(_MenuOptions)) - 1;
  const ArrayRef s = pieces(textOf(elementAtNumber(_MenuOptions, _CurrentOption)));
  _UsedDescription = pieceText(s, 5);
  moveOptionCursor(s);
}

// ---- per-step control handling ----

void Design_699_699_TextInput::_event_Updating(double) {
  if (!behaviorEnabled() || !_TextInputActive || _StoppedMenu) return;
  if (isKeyPressed(textOf(_ConfirmTextControl)))
    for (std::size_t i = 0; i < sizeOf(_ConfirmTextTriggers); ++i)
      shoutSceneEvent(textOf(elementAt(_ConfirmTextTriggers, i)));
  // Directions run before the select control, so when both are pressed in one step the selection
  // acts on the new position and in the new mode.
  handleDirections();
  if (isKeyPressed(textOf(_SelectCharacterControl))) selectPressed();
  // While the keyboard types, erasing is left to Backspace in _event_AnyKey.
  if (isKeyPressed(textOf(_EraseCharacterControl)) && !_KeyboardInput) _customEvent_EraseCharacter();
  repeatHeldMoves();
}

void Design_699_699_TextInput::handleDirections() {
  struct Direction {
    const Text& control;
    const char* leavesWith;  // the key usage whose options this control leaves
    const char* stepsWith;   // the key usage whose options it steps
    void (Design_699_699_TextInput::*option)();
    void (Design_699_699_TextInput::*grid)();
  };
  const Direction directions[] = {
      {_NextColumnControl, "Row", "Column", &Design_699_699_TextInput::_customEvent_NextOption,
       &Design_699_699_TextInput::_customEvent_NextColumn},
      {_PreviousColumnControl, "Row", "Column", &Design_699_699_TextInput::_customEvent_PreviousOption,
       &Design_699_699_TextInput::_customEvent_PreviousColumn},
      {_NextRowControl, "Column", "Row", &Design_699_699_TextInput::_customEvent_NextOption,
       &Design_699_699_TextInput::_customEvent_NextRow},
      {_PreviousRowControl, "Column", "Row", &Design_699_699_TextInput::_customEvent_PreviousOption,
       &Design_699_699_TextInput::_customEvent_PreviousRow},
  };
  // The mode is read anew for each control. With the usage "Row", Next Column pressed among the
  // options returns to the grid without moving on it, and a row control pressed in the same step
  // then already moves there.
  for (const Direction& d : directions) {
    if (!isKeyPressed(textOf(d.control))) continue;
    if (_MenuMode == PICK_OPTION) {
      if (_FreeOptions && _OptionsKeyUsage == d.leavesWith) _MenuMode = PICK_CHARACTER;
      else if (_OptionsKeyUsage == d.stepsWith) (this->*d.option)();
    } else if (!_KeyboardInput) {
      (this->*d.grid)();
    }
  }
}

void Design_699_699_TextInput::selectPressed() {
  if (_MenuMode != PICK_OPTION) {
    if (!_KeyboardInput) _customEvent_SelectCharacter();
    return;
  }
  const ArrayRef s = pieces(textOf(elementAtNumber(_MenuOptions, _CurrentOption)));
  const std::string ev = pieceText(s, 4);
  // "ConfirmText" and "CloseTextInput" are left out so that the select sound does not play over
  // the sound of confirming or closing.
  if (_SelectCharacterSound && ev != "ConfirmText" && ev != "CloseTextInput") playMenuSound(_SelectCharacterSound);
  // An event such as "[Character]Symbols" switches the grid's characters: the rest of the text
  // names the game attribute that holds the new set, whose cells are split before use. Other
  // events are shouted to the scene as they are.
  if (contains(ev, "[Character]")) {
    _CharacterData = mapOf(Script::getGameAttribute(removeAll(ev, "[Character]")));
    _customEvent_SetCharacterSet();
  } else {
    shoutSceneEvent(ev);
  }
}

void Design_699_699_TextInput::repeatHeldMoves() {
  const bool nextColumn = isKeyDown(textOf(_NextColumnControl)),
             previousColumn = isKeyDown(textOf(_PreviousColumnControl)), nextRow = isKeyDown(textOf(_NextRowControl)),
             previousRow = isKeyDown(textOf(_PreviousRowControl));
  // The count starts again once all four controls are up, or when the options or the keyboard take
  // over. A held move that runs into the options therefore stops repeating there.
  if (_MenuMode != PICK_CHARACTER || _KeyboardInput || !(nextColumn || previousColumn || nextRow || previousRow)) {
    _FastMoveCounter = 0;
    return;
  }
  _FastMoveCounter += 1;
  const ArrayRef times = pieces(textOf(_FastMoveTimes));
  // Both times become numbers of steps: 0.5 and 0.25 give 50 and 25, so a held control moves at
  // steps 50, 75, 100 and so on. An interval of 0 makes fmod return NaN, and no move repeats.
  const double delay = pieceNumber(times, 0) * 100, interval = pieceNumber(times, 1) * 100;
  if (!(_FastMoveCounter >= delay && std::fmod(_FastMoveCounter - delay, interval) == 0)) return;
  // Each held control as it is held now, in this order.
  if (isKeyDown(textOf(_NextColumnControl))) _customEvent_NextColumn();
  if (isKeyDown(textOf(_PreviousColumnControl))) _customEvent_PreviousColumn();
  if (isKeyDown(textOf(_NextRowControl))) _customEvent_NextRow();
  if (isKeyDown(textOf(_PreviousRowControl))) _customEvent_PreviousRow();
}

}  // namespace scripts
