// "Pack Demo Hand Over": the user's first press, and the line that says what to press.
#include "scripts/pack/player/PackDemoHandOver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

void PackDemoHandOver::init() {
  addListener(engineEvents().whenAnyKeyPressed, handler("_event_KeyPressed"));
  addListener(engineEvents().whenAnyGamepadPressed, handler("_event_ButtonPressed"));
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
  show(textOf(demoHandedOver() ? _Keys : _TakeOver));
}

void PackDemoHandOver::_event_KeyPressed(const Dynamic&) { userPressed(); }
void PackDemoHandOver::_event_ButtonPressed(const Dynamic&) { userPressed(); }

// Told at once, inside the press: what the press itself does next (a typed letter, a
// step) is already the user's.
void PackDemoHandOver::userPressed() {
  if (!behaviorEnabled() || DriverInput::active() || demoHandedOver()) return;
  handDemoOver();
  DemoControls::releaseEveryDriver();
  shoutSceneEvent(DEMO_HANDED_OVER);
}

void PackDemoHandOver::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  show(textOf(demoHandedOver() ? _Keys : _TakeOver));
}

namespace {

// Room left free at either end of the line, in scene pixels, so that no text runs to
// the screen's edges.
constexpr double MARGIN = 8;

}  // namespace

void PackDemoHandOver::show(const std::string& text) {
  if (_made && text == _shown) return;
  _shown = text;
  const double height = lineHeightOf(_Font);
  const std::int32_t width = Script::getScreenWidth();
  const std::vector<std::string> lines = linesWithin(text, _Font, width - 2 * MARGIN);
  const std::size_t rows = std::max<std::size_t>(1, lines.size());
  if (!_made || rows != _rows) place(rows, height);
  ScriptImages::clearImage(_textPicture);
  for (std::size_t i = 0; i < lines.size(); ++i)
    ScriptImages::drawTextOnImage(
        _textPicture, lines[i],
        runtime::truncToInt32(std::max(MARGIN, std::floor((width - textWidthOf(_Font, lines[i])) / 2))),
        runtime::truncToInt32(1 + static_cast<double>(i) * height), _Font);
  setAlpha(_plate, text.empty() ? 0 : _PlateOpacity / 100);
}

// The plate and the text's picture, made for so many rows of text, in place of the
// ones before.
void PackDemoHandOver::place(std::size_t rows, double height) {
  if (_made) {
    ScriptImages::removeImage(_plate);
    ScriptImages::removeImage(_text);
  }
  _made = true;
  _rows = rows;
  const std::int32_t width = Script::getScreenWidth();
  const double tall = static_cast<double>(rows) * height;
  const double top = _LineY >= 0 ? _LineY : Script::getScreenHeight() + _LineY - tall;
  const auto plate = ScriptImages::newImage(width, runtime::truncToInt32(tall + 2));
  ScriptImages::fillImage(plate, _PlateColor);
  _plate = newInstance(plate);
  _textPicture = ScriptImages::newImage(width, runtime::truncToInt32(tall + 2));
  _text = newInstance(_textPicture);
  ScriptImages::attachImageToHUD(_plate, 0, runtime::truncToInt32(top - 1));
  ScriptImages::attachImageToHUD(_text, 0, runtime::truncToInt32(top - 1));
}

}  // namespace scripts
