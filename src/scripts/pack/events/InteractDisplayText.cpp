// "Interact Display": a text's inline commands ("<f=" a font from a word on, "<k=" the
// place of a key glyph, "<v=" a value's text), its rendering into an image, and the
// texts of the pack's text database.
#include "runtime/Convert.h"
#include "scripts/pack/TextDatabase.h"
#include "scripts/pack/dialogs/FontbyName.h"
#include "scripts/pack/events/InteractDisplay.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// The text between a word's first "=" and its first ">".
std::string argumentOf(const std::string& word) {
  const std::size_t eq = word.find('='), close = word.find('>');
  // For "<f=Big>Hello" this gives "Big". A word without "=" gives an empty text, and one whose ">"
  // is absent or stands before the "=" gives everything after the "=".
  if (eq == std::string::npos) return "";
  if (close == std::string::npos || close < eq) return word.substr(eq + 1);
  return word.substr(eq + 1, close - eq - 1);
}

}  // namespace

void Design_679_679_InteractDisplay::_customEvent_TextFromFile() { textFromFile(*this); }

void Design_679_679_InteractDisplay::_customEvent_SetText() {
  // Starts one below the first index, because each pass of the loop adds 1 before it reads a word.
  _DummyNumber = -1;
  _FontsMap = newMap();
  // Runs before the split, so that the word list is made from the text it leaves behind.
  if (contains(textOf(_TexttoDraw), "FromFile:")) _customEvent_TextFromFile();
  _TextList = splitCached(_BehaviorSplitValues, "Words" + textOf(_TexttoDraw), textOf(_TexttoDraw), " ");
  // Taken once: there is one pass for each word of the text as it was before any command was
  // replaced. Words that a value brings in are stepped over, so they need no passes of their own.
  const std::size_t n = sizeOf(_TextList);
  // The command is cut at the text's first "<" and first ">".
  auto cut = [&] {
    const std::string text = textOf(_TexttoDraw);
    const std::size_t open = text.find('<'), close = text.find('>');
    _FirstPart = open == std::string::npos ? text : text.substr(0, open);
    _LastPart = close == std::string::npos ? std::string() : text.substr(close + 1);
  };
  for (std::size_t step = 0; step < n; ++step) {
    _DummyNumber += 1;
    const auto i = static_cast<std::size_t>(whole(_DummyNumber));
    std::string w = pieceText(_TextList, i);
    if (contains(w, "<f=")) {
      // The key is the word's index as text, made by the same conversion as the lookup in the
      // drawing loop.
      _FontsMap->set(textOf(Dynamic(_DummyNumber)), Dynamic(argumentOf(w)));
      cut();
      _TexttoDraw = textOf(_FirstPart) + textOf(_LastPart);
      _TextList = split(textOf(_TexttoDraw), " ");
    }
    // Read again because the list may have been rebuilt: "<f=Big><k=Use>" is now "<k=Use>" at the
    // same index.
    w = pieceText(_TextList, i);
    if (contains(w, "<k=")) {
      cut();
      _DummyText = argumentOf(w);
      const std::string k = textOf(_DummyText);
      _TextDataKeyList->push_back(Dynamic(k));
      // Earlier commands are already cut out of _FirstPart, so the width covers only text that
      // will be drawn.
      _TextData->set(k + "X", _UsedX + textWidthOf(_FonttoUse, textOf(_FirstPart)));
      _TextData->set(k + "Y", _UsedY);
      _TextData->set(k + "Reference", _Reference.toDynamic());
      _TexttoDraw = textOf(_FirstPart) + textOf(_LastPart);
      _TextList = split(textOf(_TexttoDraw), " ");
    }
    w = pieceText(_TextList, i);
    if (contains(w, "<v=")) {
      cut();
      _DummyText = argumentOf(w);
      // _DummyText carries the argument in, and the text to insert is read back from it
      // afterwards.
      _customEvent_GetValue();
      _WordIncreaseAmount = static_cast<double>(wordCount(textOf(_DummyText))) - 1;
      _TexttoDraw = textOf(_FirstPart) + textOf(_DummyText) + textOf(_LastPart);
      _TextList = split(textOf(_TexttoDraw), " ");
      // A value of three words at index 4 adds 2, giving 6, and the next pass goes on with word 7.
      _DummyNumber += _WordIncreaseAmount;
    }
  }
  _DrawingWordCount = 0;
  _UsedFont = _FonttoUse;
  const std::string text = textOf(_TexttoDraw);
  _TextImage = ScriptImages::newImage(whole(textWidthOf(_FonttoUse, text)), whole(lineHeightOf(_FonttoUse)));
  if (!_TextImage) return;
  for (std::size_t c = 0; c < text.size(); ++c) {
    const std::string key = textOf(Dynamic(_DrawingWordCount));
    // Looked up before a space is counted, so a space is still drawn in the font of the word
    // before it. A font stays in use until a later word names another.
    if (hasKey(_FontsMap, key))
      _UsedFont = Design_671_671_FontbyName::_customBlock_FontbyName(textOf(_FontsMap->get(key)));
    // Counted before the font check, so the word indexes stay right even while there is no font to
    // draw with.
    if (text[c] == ' ') _DrawingWordCount += 1;
    if (!_UsedFont) continue;
    const std::string ch(1, text[c]);
    ScriptImages::drawTextOnImage(_TextImage.picture(), ch, whole(textWidthOf(_UsedFont, ch) * static_cast<double>(c)),
                                  0, _UsedFont);
  }
}

}  // namespace scripts
