// "Pack Demo Hand Over": the user's first press, and the line that says what to press.
#include "scripts/pack/player/PackDemoHandOver.h"

#include <algorithm>
#include <cmath>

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
  shoutSceneEvent(DEMO_HANDED_OVER);
}

void PackDemoHandOver::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  show(textOf(demoHandedOver() ? _Keys : _TakeOver));
}

void PackDemoHandOver::show(const std::string& text) {
  if (_made && text == _shown) return;
  _shown = text;
  const double height = lineHeightOf(_Font);
  const std::int32_t width = Script::getScreenWidth();
  const double top = _LineY >= 0 ? _LineY : Script::getScreenHeight() + _LineY - height;
  if (!_made) {
    _made = true;
    const auto plate = ScriptImages::newImage(width, runtime::truncToInt32(height + 2));
    ScriptImages::fillImage(plate, _PlateColor);
    _plate = newInstance(plate);
    _textPicture = ScriptImages::newImage(width, runtime::truncToInt32(height + 2));
    _text = newInstance(_textPicture);
    ScriptImages::attachImageToHUD(_plate, 0, runtime::truncToInt32(top - 1));
    ScriptImages::attachImageToHUD(_text, 0, runtime::truncToInt32(top - 1));
  }
  ScriptImages::clearImage(_textPicture);
  if (!text.empty())
    ScriptImages::drawTextOnImage(
        _textPicture, text, runtime::truncToInt32(std::max(2.0, std::floor((width - textWidthOf(_Font, text)) / 2))), 1,
        _Font);
  setAlpha(_plate, text.empty() ? 0 : _PlateOpacity / 100);
}

}  // namespace scripts
