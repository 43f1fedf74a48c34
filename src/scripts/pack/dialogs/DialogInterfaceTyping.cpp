// "Dialog Interface": one step of the typewriter (one more character, its sound, the
// word and line bookkeeping, line and window breaks, the inline commands of the word
// reached, the new character's motion) and the proceed control.
#include "scripts/pack/dialogs/DialogInterface.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/graphics/fonts/Font.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Types the dialog text one character per step. A step moves the character counters on, lets a new
// word wrap or end the window, runs the commands recorded for that word, and then rebuilds the
// current line. _CurrentCharacter counts through the whole text, whereas _DrawnCharacters counts
// within the window, so the two part after the first window. _Finished halts the typing until the
// proceed control closes the dialog or asks for the next part.
std::size_t lengthOf(const Text& t) { return textOf(t).size(); }
// The character at a position of the text; empty outside it.
std::string characterAt(const Text& t, double i) {
  const std::string& s = t.str();
  // Written as a negation so that NaN is refused too. The counters start at -1 and run past the
  // end, so both cases do occur.
  if (!(i >= 0) || i >= static_cast<double>(s.size())) return "";
  return s.substr(static_cast<std::size_t>(i), 1);
}
// Must build keys just as cutCommand and cutTag do, name first and then the formatted word number,
// or commands would not be found.
std::string key(const char* name, double word) { return name + runtime::formatNumber(word); }

}  // namespace

void Design_676_676_DialogInterface::_customEvent_DrawDialog() {
  _InitialTexttoDisplay = _TexttoDisplay;
  _DialogComplete = false;
  _Dismissed = false;
  _TextFormatted = false;
  // One call types at most one character: further calls stop here until _DrawCharacter is cleared
  // again, as NextPart and FinishDialog do.
  if (_DrawCharacter) return;
  _DrawCharacter = true;
  if (_Finished) return;
  if (isPresent(_PortraitActor)) _PortraitActor->setAnimation(textOf(_SpeakingAnimation));
  // Runs before the counters move, so it judges the character of the step before.
  typingSound();
  _CurrentCharacter += 1;
  _DrawnCharacters += 1;
  // Has to come before runCommands, which looks commands up by the _CurrentWord set here.
  startWord();
  if (lineIsFull(_LineBreak) && static_cast<double>(sizeOf(_LinesofText)) < _MaximumAmountofLines) {
    _LineBreak += 1;
    _StartofNewLine = _DrawnCharacters;
  }
  runCommands();
  lineText();
  characterMotion();
  if (_LongestLineWidth == 0)
    _LongestLineWidth = textWidthOf(_DialogFont, characterAt(_TexttoDisplay, _CurrentCharacter));
  // Keeps the line with the most characters, which need not be the widest in pixels.
  for (const Dynamic& line : *_LinesofText)
    if (textOf(line).size() > lengthOf(_TextWidth)) _TextWidth = textOf(line);
  if (_SingleWindow && lineIsFull(_MaximumAmountofLines - 1)) {
    scroll();
    _LineBreak -= 1;
  }
  // Lines lag one character behind, so the end needs extra steps. For "Hi" the line shows "H" at
  // index 1 and "Hi" at index 2, and index 3 exceeds the length 2 and finishes.
  if ((!_SingleWindow && lineIsFull(_MaximumAmountofLines - 1)) ||
      _CurrentCharacter > static_cast<double>(lengthOf(_TexttoDisplay))) {
    _Finished = true;
    playDialogSound(_FinishDrawingSound, false);
  }
}

// Whether entry `entry` of the window's lines holds exactly a full line.
bool Design_676_676_DialogInterface::lineIsFull(double entry) {
  const Dynamic line = elementAtNumber(_LinesofText, entry);
  return !line.isNull() && static_cast<double>(textOf(line).size()) == _MaxLength;
}

void Design_676_676_DialogInterface::typingSound() {
  if (_Mute) return;
  const std::string c = characterAt(_TexttoDisplay, _CurrentCharacter);
  // Spaces make no sound, nor do accelerated characters when the setting asks for that.
  if (c == " " || (_NoSoundwhenAccelerated && _IsAccelerated)) return;
  if (!(_ListofSounds == "")) {
    const ArrayRef names = parts(_ListofSounds);
    const auto count = static_cast<std::int32_t>(sizeOf(names));
    // A new random pick for each character; with three names the index runs from 0 to 2.
    _SoundperCharacter = getSoundByName(pieceText(names, static_cast<std::size_t>(randomInt(0, count - 1))));
  }
  if (_SoundperCharacter) playSoundOn(_SoundperCharacter, _SoundChannel.toDynamic());
}

void Design_676_676_DialogInterface::startWord() {
  const std::string c = characterAt(_TexttoDisplay, _CurrentCharacter);
  if (c == " ") {
    _Proceedtonextword = false;
    return;
  }
  // The flag means the present word is already counted. A space clears it, so only a word's first
  // character gets past this line.
  if (_Proceedtonextword) return;
  _Proceedtonextword = true;
  const ArrayRef words = split(textOf(_TexttoDisplay), " ");
  // Held at the last word's index: with five words it does not pass 4.
  _CurrentWord = std::min(_CurrentWord + 1, static_cast<double>(sizeOf(words)) - 1);
  const Dynamic line = elementAtNumber(_LinesofText, std::trunc(_LineBreak));
  if (line.isNull()) return;
  const double word = static_cast<double>(textOf(elementAtNumber(words, std::trunc(_CurrentWord))).size());
  // A word that would exactly fill the line also moves on: with a maximum of 20, a line of 15 and
  // a word of 5 wrap.
  if (!(static_cast<double>(textOf(line).size()) + word >= _MaxLength)) return;
  // Tells runCommands that this step has wrapped already, so a Break on the same word does not add
  // a second line.
  _TextFormatted = true;
  if (static_cast<double>(sizeOf(_LinesofText)) >= _MaximumAmountofLines) {
    if (_SingleWindow) {
      scroll();
      _StartofNewLine = _DrawnCharacters;
    } else {
      // The word begins the next window.
      _Finished = true;
      // The counters step back so that, after NextPart, the next step meets this character again
      // and counts its word anew.
      _CurrentCharacter -= 1;
      _DrawnCharacters -= 1;
      _CurrentWord -= 1;
    }
  } else {
    _LineBreak += 1;
    _StartofNewLine = _DrawnCharacters;
  }
}

// The commands of the word reached, in this order; a command that waits for the
// window to go on stays in the map.
void Design_676_676_DialogInterface::runCommands() {
  // Kept apart from _CurrentWord, which Next lowers below; lookups and removals must use the same
  // number.
  const double word = _CurrentWord;
  const MapRef& commands = _SpecialCommandsMap;
  const auto take = [&](const char* name) {
    const std::string k = key(name, word);
    // Only reads the entry. Each command removes its own once it has acted, so one that is held
    // back is tried again at a later character of the word.
    return hasKey(commands, k) ? std::optional<std::string>(textOf(commands->get(k))) : std::nullopt;
  };
  if (auto v = take("Interrupt")) {
    // Sound, Oscillation and Event check these flags and so wait until the dialog goes on.
    _Finished = true;
    _Interrupted = true;
    _InterruptTimer = asNumber(Dynamic(*v));
    commands->remove(key("Interrupt", word));
  }
  if (take("Break")) {
    if (!_TextFormatted) {
      // _LineBreak counts from 0: with three lines allowed, 2 is the last, and 2 + 1 >= 3 means no
      // line is left.
      if (_LineBreak + 1 >= _MaximumAmountofLines) {
        if (_SingleWindow) {
          scroll();
          _StartofNewLine = _DrawnCharacters;
        } else {
          _Finished = true;
          _CurrentCharacter -= 1;
        }
      } else {
        _LineBreak += 1;
        _StartofNewLine = _DrawnCharacters;
      }
    }
    commands->remove(key("Break", word));
  }
  if (auto v = take("Wait")) {
    _DelaysBetweenCharacters = *v;
    parts(_DelaysBetweenCharacters);
    commands->remove(key("Wait", word));
  }
  if (auto v = take("Portrait"); v && !_Interrupted) {
    const ArrayRef p = parts(*v);
    _IdleAnimation = pieceText(p, 0);
    _SpeakingAnimation = pieceText(p, 1);
    commands->remove(key("Portrait", word));
  }
  if (take("Next")) {
    _Finished = true;
    // Steps back so the word opens the next window; the entry is removed, so it does not end that
    // window as well.
    _CurrentCharacter -= 1;
    _DrawnCharacters -= 1;
    _CurrentWord -= 1;
    commands->remove(key("Next", word));
  }
  if (auto v = take("Sound"); v && !_Finished && !_Interrupted) {
    const ArrayRef p = parts(*v);
    _SoundtoPlay = getSoundByName(pieceText(p, 0));
    if (_SoundtoPlay) {
      const double channel = std::trunc(pieceNumber(p, 1));
      playSoundOnChannel(_SoundtoPlay, static_cast<std::int32_t>(channel));
      // Filed under the channel so that FinishDialog can stop it.
      _SoundsMap->set(runtime::formatNumber(pieceNumber(p, 1)), getSoundLength(_SoundtoPlay));
    }
    commands->remove(key("Sound", word));
  }
  if (auto v = take("Oscillation"); v && !_Finished && !_Interrupted) {
    if (*v == "end") {
      // An oscillation stays in force for the characters that follow until "end" empties these
      // values.
      _UsedSineMotionProperties->clear();
    } else {
      const ArrayRef p = parts(*v);
      _UsedSineMotionProperties->set("Xamp", pieceNumber(p, 0));
      _UsedSineMotionProperties->set("Xspeed", pieceNumber(p, 1));
      _UsedSineMotionProperties->set("Yamp", pieceNumber(p, 2));
      _UsedSineMotionProperties->set("Yspeed", pieceNumber(p, 3));
      _UsedSineMotionProperties->set("OscillationProgress", 0.0);
    }
    commands->remove(key("Oscillation", word));
  }
  if (auto v = take("Event"); v && !_Finished && !_Interrupted) {
    // Removed before the shout, so whatever the event sets off finds the command already gone.
    commands->remove(key("Event", word));
    shoutEvent(self(), *v);
  }
}

// The lines show the text up to the previous character; then the character joins it.
void Design_676_676_DialogInterface::lineText() {
  // With no line before it, a line takes all of _Text; otherwise it starts at _StartofNewLine.
  // With a start of 10 and 14 characters in _Text, it shows characters 10 to 13.
  const std::string previous = textOf(elementAtNumber(_LinesofText, std::trunc(_LineBreak) - 1));
  const Dynamic line =
      previous == "null"
          ? Dynamic(textOf(_Text))
          : Dynamic(textOf(_Text).substr(
                std::min(textOf(_Text).size(), static_cast<std::size_t>(std::max(0.0, std::trunc(_StartofNewLine)))),
                static_cast<std::size_t>(std::max(0.0, std::trunc(_DrawnCharacters)))));
  setListElement(_LinesofText, std::trunc(_LineBreak), line, "Line Break");
  _Text = textOf(_Text) + characterAt(_TexttoDisplay, _CurrentCharacter);
}

void Design_676_676_DialogInterface::characterMotion() {
  if (_TextCharacterOffsets == "" && _UsedSineMotionProperties->empty()) return;
  MapRef motion = newMap();
  if (!(_TextCharacterOffsets == "")) {
    const ArrayRef p = parts(_TextCharacterOffsets);
    _DummyMap = newMap();
    _DummyMap->set("Xoffset", pieceNumber(p, 0));
    _DummyMap->set("InitialX", pieceNumber(p, 0));
    _DummyMap->set("Yoffset", pieceNumber(p, 1));
    _DummyMap->set("InitialY", pieceNumber(p, 1));
    _DummyMap->set("Speed", pieceNumber(p, 2));
    _DummyMap->set("Progress", 0.0);
    // Each character gets a map of its own, so its offsets and progress are not shared with its
    // neighbours.
    for (const auto& [k, v] : _UsedSineMotionProperties->entries()) _DummyMap->set(k, v);
    for (const auto& [k, v] : _DummyMap->entries()) motion->set(k, v);
  } else {
    for (const auto& [k, v] : _UsedSineMotionProperties->entries()) motion->set(k, v);
  }
  _CharacterProperties->set(runtime::formatNumber(_CurrentCharacter), motion);
}

// The window's first line goes; the drawing's word and character counters start later.
void Design_676_676_DialogInterface::scroll() {
  const std::string first = textOf(elementAt(_LinesofText, 0));
  // Both counters are advanced from the first line's text, so this must happen before the line is
  // erased.
  _StartingDrawingWordCount += static_cast<double>(wordCount(first));
  _InitialCharacterIndex += static_cast<double>(first.size());
  if (!_LinesofText->empty()) _LinesofText->erase(_LinesofText->begin());
}

void Design_676_676_DialogInterface::_event_ProceedDialogControl(bool pressed, bool) {
  if (!behaviorEnabled() || !pressed) return;
  // An interrupt with a time set cannot be skipped by hand: the press counts only when
  // _InterruptTimer is 0.
  if (!(_Finished && _EnableInput && _UseControls && _InterruptTimer == 0)) return;
  // With text left over, the window was merely full or interrupted, so typing goes on; otherwise
  // the dialog is complete and closes.
  if (_CurrentCharacter >= static_cast<double>(lengthOf(_TexttoDisplay))) {
    _DialogComplete = true;
    _customEvent_StopDialog();
  } else {
    _customEvent_NextPart();
  }
}

}  // namespace scripts
