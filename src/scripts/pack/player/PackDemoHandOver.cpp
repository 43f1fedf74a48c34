// "Pack Demo Hand Over": the user's first press, and the line that says what to press.
#include "scripts/pack/player/PackDemoHandOver.h"

#include <algorithm>
#include <cmath>

namespace scripts {

using namespace pack;
using runtime::Dynamic;

void PackDemoHandOver::init() {
  addListener(engineEvents().whenAnyKeyPressed, handler("_event_KeyPressed"));
  addListener(engineEvents().whenAnyGamepadPressed, handler("_event_ButtonPressed"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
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

void PackDemoHandOver::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  const std::string text = textOf(demoHandedOver() ? _Keys : _TakeOver);
  if (text.empty()) return;
  g->translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  if (_Font) g->setFont(_Font);
  const double height = lineHeightOf(_Font), width = Script::getScreenWidth();
  const double top = _LineY >= 0 ? _LineY : Script::getScreenHeight() + _LineY - height;
  g->alpha = _PlateOpacity / 100;
  g->fillColor = _PlateColor;
  g->fillRect(0, top - 1, width, height + 2);
  g->alpha = 1;
  g->drawString(text, std::max(2.0, std::floor((width - textWidthOf(_Font, text)) / 2)), top);
}

}  // namespace scripts
