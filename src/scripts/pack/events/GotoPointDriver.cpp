// "Go to Point": the per-step driver. Ground sensing from "Player Control", then the
// walking triggers (run-ups, climbs, drops and edge jumps) or the float impulses, the
// cancel timer, reaching a point, waiting at it and taking the next one; a wall
// touched while walking makes the actor jump; the debug drawing of path and target.
#include "scripts/pack/events/GotoPoint.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Steers an actor along a list of points, one step at a time. A step refreshes the ground state
// first, because the later decisions read it, then either pushes the actor with impulses or shouts
// events that ask for walking and jumping, and last tests whether the point is reached. Reaching
// it starts the wait and then loads the next point. Collisions come in separately: in float mode
// they leave a flag for the next step, on foot they shout a jump at once.
constexpr const char* CONTROL = "Player Control";

// Moves a negative colour up by 2^24, so -1 becomes 16777215 and -16777216 becomes 0; other values
// pass unchanged.
std::int32_t positiveColour(std::int32_t c) { return c < 0 ? c + (1 << 24) : c; }

}  // namespace

// ---- helpers ----

bool Design_660_660_GotoPoint::inside(double x, double y) {
  // Tests the actor's centre, not its bounds, against a box with inclusive edges. ranges() holds
  // left, right, up, down: with x 100 and left and right 8, centres from 92 to 108 count.
  Actor& a = self();
  const double xc = a.getXCenter(), yc = a.getYCenter();
  const auto& r = ranges();
  return x - r[0] <= xc && xc <= x + r[1] && y - r[2] <= yc && yc <= y + r[3];
}

// The word is a key into _MovementTriggers, and the event shouted is the text stored there, so an
// actor can rename its events without changes here.
void Design_660_660_GotoPoint::trigger(const char* word) {
  self().shout(customEvent(textOf(entryOf(_MovementTriggers, word))), nullptr);
}

void Design_660_660_GotoPoint::face(const char* side) { self().setActorValue(textOf(_FacingValueName), Dynamic(side)); }

// Solid tiles on the scene's top layer, as the engine's layer look-up gives it for -1.
bool Design_660_660_GotoPoint::solid(double y, double x) {
  // Note the parameter order, y before x: both are doubles, so swapped arguments would compile and
  // probe another tile.
  auto* layer = gameEngine().getLayerById(-1);
  return Script::tileCollisionAt(Script::getTilePosition(Dynamic(1), y), Script::getTilePosition(Dynamic(0), x), layer);
}

// ---- ground sensing ----

void Design_660_660_GotoPoint::_customEvent_Get() {
  Actor& a = self();
  // "Player Control" must be enabled to be used, while "On Ground" only has to be attached. With
  // neither, the height stands in for the bottom distance and _OnGround keeps its earlier value.
  if (a.isBehaviorEnabled(CONTROL)) {
    _OnGround = asBoolean(attributeOf(a, CONTROL, "_OnGround"));
    _BottomDistance = asNumber(attributeOf(a, CONTROL, "_BottomDistance"));
  } else if (a.hasBehavior("On Ground")) {
    _OnGround = asBoolean(a.getValue("On Ground", "_OnGround"));
    _BottomDistance = asNumber(a.getValue("On Ground", "_BottomDistance"));
  } else {
    _BottomDistance = a.getHeight();
  }
  if (a.isBehaviorEnabled("Duck")) _IsDucking = asBoolean(a.getValue("Duck", "_IsDucking"));
  if (a.isBehaviorEnabled("Walk")) _Crawl = asBoolean(a.getValue("Walk", "_Crawl"));
}

// ---- the step ----

void Design_660_660_GotoPoint::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _customEvent_Get();
  if (!_Follow) {
    // While idle the type returns to its default, so a new path whose points name no movement
    // starts from it. Float mode reads the type as a speed factor, hence "1".
    _MovementType = _FloatAfterPoints ? "1" : "Jump";
    return;
  }
  // Floating goes on during a wait because it also brakes the actor; walking is left out so that
  // it doesn't undo the "Stop" sent at the point.
  if (_FloatAfterPoints) floatSteps();
  else if (!_PointReached) walkingSteps();
  if (_UseCancelTimer) {
    _CancelTicks += STEP_SECONDS;
    // pointReached() zeroes this count, so the limit applies to the stretch between points and not
    // to the whole path.
    if (_CancelTicks >= _CancelTime) return _customEvent_StopFollowPoint();
  }
  const double last = static_cast<double>(sizeOf(_UsedList)) - 1;
  // Standing in the box of _LastPoint ends the following early, skipping the points between. The
  // size test keeps an empty list, where last is -1, out of this.
  if (_OnGround && sizeOf(_UsedList) > 0 && _PointIndex < last &&
      inside(asNumber(entryOf(_LastPoint, "x")), asNumber(entryOf(_LastPoint, "y"))))
    return _customEvent_StopFollowPoint();
  if (inside(_XPoint, _YPoint)) pointReached();
}

// Waits at the point, then takes the next one of the path or ends the following.
void Design_660_660_GotoPoint::pointReached() {
  Actor& a = self();
  // Runs again on each step spent inside the box, so the wait adds up only while the actor stays
  // there.
  _PointReachedTicks += STEP_SECONDS;
  _PointReached = true;
  _GetDistance = false;
  if (_UseCancelTimer) _CancelTicks = 0;
  if (_WaitTime > 0) {
    if (_FloatAfterPoints) {
      a.setXVelocity(a.getXVelocity() * slowdowns()[0]);
      a.setYVelocity(a.getYVelocity() * slowdowns()[1]);
    } else {
      trigger("Stop");
    }
  } else if (!_FloatAfterPoints && !_OnGround) {
    trigger("Stop");
  }
  if (_PointReachedTicks < _WaitTime) return;
  const double last = static_cast<double>(sizeOf(_UsedList)) - 1;
  // On foot, a point in the middle of the path is left only from the ground; the final one also
  // counts in mid-air. The wait has already passed here, so the actor moves on when it lands.
  if (sizeOf(_UsedList) > 0 && !_FloatAfterPoints && !_OnGround && _PointIndex != last) return;
  _PointIndex += 1;
  _PointReachedTicks = 0;
  // With three points, leaving index 2 gives 3 and ends the path. A target without a list has size
  // 0 and ends at once.
  if (_PointIndex >= static_cast<double>(sizeOf(_UsedList))) {
    _PointIndex = 0;
    _customEvent_StopFollowPoint();
    if (_UsedList) _UsedList->clear();
    return;
  }
  _CurrentPoint = mapOf(elementAt(_UsedList, static_cast<std::size_t>(_PointIndex)));
  _PointReached = false;
  // A "-" or a missing "move" keeps the movement type of the previous stretch.
  if (hasKey(_CurrentPoint, "move") && textOf(_CurrentPoint->get("move")) != "-")
    _MovementType = textOf(_CurrentPoint->get("move"));
  _XPoint = asNumber(entryOf(_CurrentPoint, "x"));
  _YPoint = asNumber(entryOf(_CurrentPoint, "y"));
  // The start of the stretch is kept because the run-up picks its direction from it rather than
  // from the present position.
  _InitialX = a.getXCenter();
  _InitialY = a.getYCenter();
}

void Design_660_660_GotoPoint::floatSteps() {
  Actor& a = self();
  // Takes over the flag set by the collision handler and lowers it, so a contact counts for one
  // step unless it is reported again.
  _Collided = _IsColliding;
  _IsColliding = false;
  if (!_Collided) {
    _AddedAngle = 0;
  } else if (!_HandleWobble) {
    _HandleWobble = true;
    _AddedAngle = _WobbleState == 0 ? _WobbleAngle : -_WobbleAngle;
    after(_WobbleInterval * 1000, [this] {
      _HandleWobble = false;
      _WobbleState += 1;
      if (_WobbleState > 1) _WobbleState = 0;
    });
  }
  const double xc = a.getXCenter(), yc = a.getYCenter();
  face(xc >= _XPoint ? "Left" : "Right");
  if (!_PointReached)
    a.applyImpulseInDirection(std::atan2(_YPoint - yc, _XPoint - xc) * DEGREES_PER_RADIAN + _AddedAngle, _Acceleration);
  // In float mode the movement type must be a number: a top speed of 20 with "0.5" gives 10. The
  // axes are capped separately, so a diagonal can be faster than the limit.
  const double limit = _TopSpeed * asNumber(_MovementType.toDynamic());
  if (a.getXVelocity() > limit) a.setXVelocity(limit);
  if (-limit > a.getXVelocity()) a.setXVelocity(-limit);
  if (a.getYVelocity() > limit) a.setYVelocity(limit);
  if (-limit > a.getYVelocity()) a.setYVelocity(-limit);
  const auto& r = ranges();
  const auto& slow = slowdowns();
  // Each axis brakes inside its own band, so an actor already level with the point sideways loses
  // that drift while it still rises or sinks.
  if (_XPoint - r[0] <= xc && xc <= _XPoint + r[1]) a.setXVelocity(a.getXVelocity() * slow[0]);
  if (_YPoint - r[2] <= yc && yc <= _YPoint + r[3]) a.setYVelocity(a.getYVelocity() * slow[1]);
}

void Design_660_660_GotoPoint::walkingSteps() {
  Actor& a = self();
  const std::string type = textOf(_MovementType);
  const auto& r = ranges();
  const double X = _XPoint, Y = _YPoint, L = r[0], R = r[1], U = r[2], D = r[3];
  const double tw = Script::getTileWidth(), th = Script::getTileHeight();
  // The type is searched for words, so one text can combine several, such as walking with edge
  // jumps.
  if (contains(type, "Run") || contains(type, "Dash")) trigger("Run");
  if (contains(type, "Walk") && _OnGround) trigger("StopRun");
  double xc = a.getXCenter(), yc = a.getYCenter();
  // A run-up is needed when the point is nearly straight above or below with a solid tile in
  // between: under a point that is higher, or over one that is lower. With 32-pixel tiles, a
  // centre at 175 is near a point at 200.
  if (!_GetDistance && _OnGround) {
    const bool near = (X - L <= xc && xc <= X + R) || std::fabs(xc - X) <= tw;
    if (near) {
      if (yc > Y && solid(Y + th, X)) _GetDistance = true;
      else if (Y - U > yc && solid(Y - th + 2, X)) _GetDistance = true;
    }
  }
  if (_GetDistance) _customEvent_TakeDistance();
  else if (xc > X + R || X - L > xc) _customEvent_HorizontalMovement();
  xc = a.getXCenter();
  yc = a.getYCenter();
  const double top = a.getY(), feet = top + _BottomDistance;
  if (_OnGround) {
    // y grows downwards, so this is a point below the actor and within its sideways range.
    if (Y - U >= yc && X - L < xc && xc < X + R) trigger("DropDown");
    if (feet > Y + D) {
      trigger("Run");
      trigger("Jump");
    }
    // Edge jumps are meant for points level with or above the feet, or at least _JumpRange away; a
    // near, lower point is reached by walking off. The tile probed lies _DistancefromEdge ahead
    // and slightly under the feet.
    if (contains(type, "Jump") && (feet >= Y || std::fabs(xc - X) >= _JumpRange)) {
      const double ground = top + _BottomDistance + _YOffsetTerrainDetection;
      if (xc >= X && !solid(ground, xc - _DistancefromEdge) && sizeOf(listOf(entryOf(_DummyMap, "Left"))) == 0) {
        trigger("Run");
        trigger("Jump");
        // With the centres exactly level both directions qualify; returning here keeps the jump
        // from being sent twice.
        return;
      }
      if (X >= xc && !solid(ground, xc + _DistancefromEdge) && sizeOf(listOf(entryOf(_DummyMap, "Right"))) == 0) {
        trigger("Run");
        trigger("Jump");
      }
    }
  } else if (Y > feet && std::fabs(xc - X) < _JumpRange) {
    trigger("StopJump");
  }
}

void Design_660_660_GotoPoint::_customEvent_HorizontalMovement() {
  Actor& a = self();
  if (a.getXCenter() >= _XPoint) {
    face("Left");
    trigger("WalkLeft");
    // Needs the exact type "Dash", unlike the word search in walkingSteps(), and shouts fixed
    // event names that bypass _MovementTriggers.
    if (_MovementType == "Dash") a.shout(customEvent("DashLeft"), nullptr);
  } else {
    face("Right");
    trigger("WalkRight");
    if (_MovementType == "Dash") a.shout(customEvent("DashRight"), nullptr);
  }
}

void Design_660_660_GotoPoint::_customEvent_TakeDistance() {
  Actor& a = self();
  const double xc = a.getXCenter(), X = _XPoint, Y = _YPoint;
  _TakeDistanceTicks += 1;
  // After 100 steps without success the run-up is given up and its origin moved to the present
  // spot; the rest of this call still walks, now judged from there.
  if (_TakeDistanceTicks >= 100) {
    _TakeDistanceTicks = 0;
    _GetDistance = false;
    _InitialX = xc;
    _InitialY = a.getY() + a.getHeight();
  }
  // For a higher point the actor backs away on the side it came from. For a lower one it walks on
  // across the point to find an edge, and falling ends the run-up. At equal heights both parts run
  // and the second direction is sent last.
  if (_InitialY >= Y) {
    if (_InitialX >= X) {
      face("Right");
      trigger("WalkRight");
    } else {
      face("Left");
      trigger("WalkLeft");
    }
  }
  if (Y >= _InitialY) {
    if (a.getYVelocity() > 0) {
      _GetDistance = false;
      return;
    }
    if (_InitialX >= X) {
      face("Left");
      trigger("WalkLeft");
    } else {
      face("Right");
      trigger("WalkRight");
    }
  }
  const double tw = Script::getTileWidth();
  // The run-up ends 1.5 tiles away: with 32-pixel tiles and X 200, left of 152 or right of 248.
  // That is wider than the one tile that starts it, so it doesn't restart at once.
  if (X - 1.5 * tw > xc || xc > X + 1.5 * tw) _GetDistance = false;
}

// ---- collisions and drawing ----

void Design_660_660_GotoPoint::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled() || !_Follow) return;
  Collision& c = *event;
  if (c.thisCollidedWithSensor && !c.thisCollidedWithTile) return;
  if (_FloatAfterPoints) {
    _IsColliding = true;
    return;
  }
  for (const auto& point : *c.points) {
    if (!point) continue;
    const double v = roundedNumber(Script::toPixelUnits(point->normalX));
    // Keeps to side contacts with a purely horizontal normal, so floors and ceilings don't cause
    // jumps.
    if (std::fabs(v) == 10 && (c.thisFromRight || c.thisFromLeft)) {
      trigger("Run");
      trigger("Jump");
    }
  }
}

void Design_660_660_GotoPoint::_event_Drawing(Ref<zorbyne::graphics::G> gr, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  zorbyne::graphics::G& g = *gr;
  g.translateToScreen();
  Script::setDrawingLayerToSceneLayer();
  g.fillColor = g.strokeColor = positiveColour(_DebugColor);
  g.strokeSize = 1;
  const double sx = Script::getScreenX(), sy = Script::getScreenY();
  const auto& r = ranges();
  const double L = r[0], R = r[1], U = r[2], D = r[3];
  // Uses the same four ranges as inside(), so the drawn box is the area in which the actor's
  // centre counts as having arrived.
  auto box = [&](double x, double y) {
    g.beginFillPolygon();
    g.addPointToPolygon(x - L - sx, y - U - sy);
    g.addPointToPolygon(x + R - sx, y - U - sy);
    g.addPointToPolygon(x + R - sx, y + D - sy);
    g.addPointToPolygon(x - L - sx, y + D - sy);
    g.endDrawingPolygon();
  };
  for (std::size_t i = 0; i < sizeOf(_UsedList); ++i) {
    MapRef p = mapOf(elementAt(_UsedList, i));
    const double px = asNumber(entryOf(p, "x")), py = asNumber(entryOf(p, "y"));
    g.alpha = 0.25;
    box(px, py);
    g.alpha = 1;
    g.fillPixel(px - sx, py - sy);
    if (i + 1 < sizeOf(_UsedList))
      g.drawLine(px - sx, py - sy, asNumber(entryOf(_LastPoint, "x")) - sx, asNumber(entryOf(_LastPoint, "y")) - sy);
  }
  g.alpha = 0.25;
  g.fillColor = g.strokeColor = positiveColour(_DebugColorTargetPoint);
  box(_XPoint, _YPoint);
  g.alpha = 1;
  Actor& a = self();
  g.fillPixel(_XPoint - sx, _YPoint - sy);
  g.fillPixel(a.getXCenter() - sx, a.getYCenter() - sy);
}

}  // namespace scripts
