/*
 * Formats a gesture event as one line of text with its type, touch id, both positions and payload.
 */
#include "zorbyne/gestures/RoxGestureEvent.h"

#include "runtime/Convert.h"

namespace zorbyne::gestures {

std::string RoxGestureEvent::toString() const {
  using runtime::formatNumber;
  std::string s = type + "(" + std::to_string(touchPointID) + "): local=(" + formatNumber(localX) + "," +
                  formatNumber(localY) + "), stage=(" + formatNumber(stageX) + "," + formatNumber(stageY) + "), extra=";
  // The payload is a point, a number or nothing, so the last branch prints the runtime's text for
  // an empty value.
  if (hasPoint()) {
    auto p = point();
    s += "Point(" + formatNumber(p.x) + "," + formatNumber(p.y) + ")";
  } else if (std::holds_alternative<double>(extra)) {
    s += formatNumber(std::get<double>(extra));
  } else {
    s += runtime::toText(runtime::Dynamic());
  }
  return s;
}

}  // namespace zorbyne::gestures
