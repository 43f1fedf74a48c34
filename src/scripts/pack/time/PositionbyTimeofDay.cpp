// "Position by Time of Day": an actor placed once, shortly after it is made, where
// the position map puts it at the clock's time: a point, a point along a line, a
// point of a path, or hidden away.
#include "scripts/pack/time/PositionbyTimeofDay.h"

#include <cmath>

#include "runtime/Convert.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* CYCLE = "Day and Night Cycle";

// (progress - start) × span / (end - start): how far along the span the clock is. A
// window that starts where it ends is at its start, where the division would fail.
double along(double progress, double start, double end, double span) {
  return end == start ? 0 : (progress - start) * span / (end - start);
}

}  // namespace

void Design_668_668_PositionbyTimeofDay::init() {
  _BehaviorSplitValues = newMap();
  if (!Script::sceneHasBehavior(CYCLE)) return;
  after(30, [this] { place(); });
}

void Design_668_668_PositionbyTimeofDay::place() {
  auto& cycle = sceneBehavior<Design_677_677_DayandNightCycle>(CYCLE);
  _DayProgress = cycle._DayProgress;
  _DayNumber = cycle._DayNumber;
  if (!_PositionMap) return;
  for (const std::string& key : _PositionMap->keys()) {
    ArrayRef t = split(key, ",");
    _BehaviorSplitValues->set("Time", t);
    const bool day = pieceText(t, 0) == "-" || pieceNumber(t, 0) == _DayNumber;
    const double start = pieceNumber(t, 1), end = pieceNumber(t, 2);
    if (!(day && start <= _DayProgress && _DayProgress <= end)) continue;
    placeAt(textOf(_PositionMap->get(key)), start, end);
    return;
  }
}

void Design_668_668_PositionbyTimeofDay::placeAt(const std::string& value, double s, double e) {
  Actor& a = self();
  if (contains(value, "Disable")) {
    ArrayRef p = split(value, ",");
    _BehaviorSplitValues->set("Position", p);
    a.setX(pieceNumber(p, 1));
    a.setY(pieceNumber(p, 2));
    a.setIgnoreGravity(true);
    a.fadeTo(0, 0, linear());
    disableEach(a, _BehaviorstoDisable);
  } else if (contains(value, "Line")) {
    ArrayRef p = split(value, ",");
    _BehaviorSplitValues->set("Position", p);
    const double x1 = pieceNumber(p, 1), y1 = pieceNumber(p, 2), x2 = pieceNumber(p, 3), y2 = pieceNumber(p, 4);
    a.setX(x1 + roundedNumber(along(_DayProgress, s, e, x2 - x1)));
    a.setY(y1 + roundedNumber(along(_DayProgress, s, e, y2 - y1)));
  } else {
    ArrayRef points = split(value, "/");
    _BehaviorSplitValues->set("Position", points);
    _Index = roundedNumber(along(_DayProgress, s, e, static_cast<double>(sizeOf(points)) - 1));
    ArrayRef point = split(textOf(elementAtNumber(points, std::trunc(_Index))), ",");
    a.setX(pieceNumber(point, 0));
    a.setY(pieceNumber(point, 1));
  }
}

}  // namespace scripts
