// "Dialog Interface": a dialog text made ready for the typewriter. Inline commands
// are cut out of the words they stand in and recorded against those words' numbers;
// value commands and clock formats change the text itself.
#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/dialogs/DialogInterface.h"
#include "scripts/pack/time/TimeCount.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::Log;

namespace {

struct Check {
  const char* opening;
  const char* name;  // the name in the command map; none for the two that change the text
};
// Checked once per word in this order: every check takes the first "=", "<" and ">"
// of its word, so several commands in one word are read right only in this order.
constexpr Check CHECKS[] = {{"<i=", "Interrupt"}, {"<br>", "Break"},      {"<n>", "Next"},  {"<w=", "Wait"},
                            {"<p=", "Portrait"},  {"<s=", "Sound"},       {"<e=", "Event"}, {"<f=", "Font"},
                            {"<t=", "Tremble"},   {"<o=", "Oscillation"}, {"<v=", nullptr}, {"<Format=", nullptr}};

std::string wordAt(const std::string& text, double number) { return textOf(elementAtNumber(split(text, " "), number)); }

// From the first "<" through the first ">".
std::string tokenOf(const std::string& word) {
  const auto open = word.find('<');
  const auto close = word.find('>');
  if (open == std::string::npos || close == std::string::npos || close < open) return "";
  return word.substr(open, close - open + 1);
}
// After the first "=" and before the first ">".
std::string argumentOf(const std::string& word) {
  const auto eq = word.find('=');
  const auto close = word.find('>');
  if (eq == std::string::npos || close == std::string::npos || close <= eq) return "";
  return word.substr(eq + 1, close - eq - 1);
}
// A command with nothing to close it: it is no command and stays in the text.
bool unclosed(const std::string& word, const std::string& opening) {
  return word.find('>', word.find(opening) + opening.size() - 1) == std::string::npos;
}

}  // namespace

void Design_676_676_DialogInterface::_customBlock_DisplayDialog(const Text& text) {
  _customEvent_FinishDialog();
  _TexttoDraw = text;
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _TexttoDisplay = _TexttoDraw;
  _StartingDrawingWordCount = 0;
  _SpecialCommandsMap->clear();
  _CurrentWord = -1;
  const std::size_t n = wordCount(textOf(_TexttoDisplay));
  for (std::size_t pass = 0; pass < n; ++pass) {
    _CurrentWord += 1;
    for (const Check& c : CHECKS) {
      const std::string w = wordAt(textOf(_TexttoDisplay), _CurrentWord);
      if (!contains(w, c.opening)) continue;
      if (unclosed(w, c.opening)) {
        Log::warn("Dialog command " + std::string(c.opening) + " without its \">\" is shown as text: " + w);
        continue;
      }
      const std::string opening = c.opening;
      if (opening == "<v=") insertValue(w);
      else if (opening == "<Format=") formatTime(w);
      else if (opening == "<br>" || opening == "<n>") cutTag(opening, c.name);
      else cutCommand(w, opening, c.name);
    }
  }
  _CurrentWord = -1;
  _Text = "";
  _CurrentCharacter = -1;
  _customEvent_StartDialog();
}

// Splits the working text after the first occurrence of `at` into the two parts.
static void cutAfter(const std::string& text, const std::string& at, Text& first, Text& last) {
  const auto pos = text.find(at);
  const std::size_t end = pos == std::string::npos ? text.size() : pos + at.size();
  first = text.substr(0, end);
  last = text.substr(end);
}

void Design_676_676_DialogInterface::cutCommand(const std::string& word, const std::string&, const std::string& name) {
  _SpecialCommandsMap->set(name + runtime::formatNumber(_CurrentWord), argumentOf(word));
  cutAfter(textOf(_TexttoDisplay), ">", _FirstPart, _LastPart);
  _TexttoDisplay = removeAll(textOf(_FirstPart), tokenOf(word)) + textOf(_LastPart);
}

void Design_676_676_DialogInterface::cutTag(const std::string& tag, const std::string& name) {
  _SpecialCommandsMap->set(name + runtime::formatNumber(_CurrentWord), name);
  cutAfter(textOf(_TexttoDisplay), tag, _FirstPart, _LastPart);
  _TexttoDisplay = removeAll(textOf(_FirstPart), tag) + textOf(_LastPart);
}

// "<v=name,source[,List:i|Map:k|k]>": a game attribute ("[Value]") or an attribute of
// a scene behaviour, or an element of one.
void Design_676_676_DialogInterface::insertValue(const std::string& word) {
  _ValueGetter = argumentOf(word);
  const ArrayRef p = parts(_ValueGetter);
  const std::string p0 = pieceText(p, 0);
  const std::string p1 = pieceText(p, 1);
  const std::string behavior = replaceAll(p1, "_", " ");
  cutAfter(textOf(_TexttoDisplay), ">", _FirstPart, _LastPart);
  Dynamic v;
  if (sizeOf(p) >= 3 && contains(pieceText(p, 2), "List:")) {
    const double i = std::trunc(asNumber(Dynamic(removeAll(pieceText(p, 2), "List:"))));
    Dynamic source;
    if (p1 == "[Value]") {
      if (gameAttribute(p0).isNull()) setGameAttribute(p0, newList());
      source = gameAttribute(p0);
    } else {
      source = getValueForScene(behavior, p0);
    }
    v = elementAtNumber(listOf(source), i);
  } else if (sizeOf(p) >= 3) {
    const std::string k = removeAll(pieceText(p, 2), "Map:");
    Dynamic source;
    if (contains(p1, "[Value]")) {
      if (gameAttribute(p0).isNull()) setGameAttribute(p0, newMap());
      source = gameAttribute(p0);
    } else {
      source = getValueForScene(behavior, p0);
    }
    v = entryOf(mapOf(source), k);
  } else {
    v = p1 == "[Value]" ? gameAttribute(p0) : getValueForScene(behavior, p0);
  }
  const std::string t = textOf(v);
  _FirstPart = replaceAll(textOf(_FirstPart), tokenOf(word), t);
  _CurrentWord += static_cast<double>(wordCount(t)) - 1;
  _TexttoDisplay = textOf(_FirstPart) + textOf(_LastPart);
}

// number"<Format=a/b>": the number becomes a clock time, minutes a seconds b hundredths.
void Design_676_676_DialogInterface::formatTime(const std::string& word) {
  const std::string text = textOf(_TexttoDisplay);
  const auto open = text.find('<');
  const auto close = text.find('>');
  _FirstPart = text.substr(0, open);
  _LastPart = text.substr(close + 1);
  const ArrayRef format = split(argumentOf(word), "/");
  const ArrayRef words = split(textOf(_FirstPart), " ");
  const double x = asNumber(elementAtNumber(words, _CurrentWord));
  std::string joined;
  for (std::size_t i = 0; i < sizeOf(words); ++i) {
    if (i > 0) joined += " ";
    joined += static_cast<double>(i) == _CurrentWord
                  ? Design_666_666_TimeCount::_customBlock_FormatTimer(x, pieceText(format, 0), pieceText(format, 1))
                  : textOf(elementAt(words, i));
  }
  _Text = joined;
  _TexttoDisplay = joined + textOf(_LastPart);
}

}  // namespace scripts
