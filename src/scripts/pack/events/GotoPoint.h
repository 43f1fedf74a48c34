// The pack's "Go to Point": walks its actor to a point or along a path of point maps
// ({"x", "y", "move"}) by shouting the movement messages its "Player Control" answers
// (walk, run, jump, stop, drop down), or steers a floating actor with impulses. The
// event manager's "Go to Point" command sends it its targets and reads `_PointReached`.
//
// GotoPoint.cpp holds the targets and paths, GotoPointDriver.cpp the per-step driver.
#pragma once

#include <array>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

// Keeps one target at a time, either a lone point or the current entry of a path, as state shared
// by the target methods and the driver's handlers. A target call writes the coordinates, movement
// type and starting centre, then raises `_Follow`; `_event_Updated` and the other handlers are
// attached by `init`, which has to run before any target is given. Settings such as ranges and
// slowdown rates are held as comma-separated text and read as numbers through private getters.
class Design_660_660_GotoPoint : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(Design_660_660_GotoPoint)
  SKV_SCRIPT_ATTRIBUTE(Text, _MovementType, "Movement Type", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _XandYRanges, "X and Y Ranges", "5,5,5,5");
  // Factors for the x and y speed of a floating actor when following stops; "1,1" changes nothing.
  SKV_SCRIPT_ATTRIBUTE(Text, _SlowdownRates, "Slowdown Rates", "1,1");
  // With a path, this pair is copied from the current point's "x" and "y" entries, so editing a
  // point map afterwards does not move the target.
  SKV_SCRIPT_ATTRIBUTE(double, _XPoint, "X Point", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _YPoint, "Y Point", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Follow, "Follow", false);
  SKV_SCRIPT_ATTRIBUTE(double, _YOffsetTerrainDetection, "Y Offset Terrain Detection", 4);
  // Lowered whenever following starts, so a reader must not take a value from before the newest
  // target.
  SKV_SCRIPT_ATTRIBUTE(bool, _PointReached, "Point Reached", false);
  SKV_SCRIPT_ATTRIBUTE(double, _BottomDistance, "Bottom Distance", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WaitTime, "Wait Time", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _DistancefromEdge, "Distance from Edge", 4);
  // Read by `init` to choose the first movement type and again when following stops. Switching it
  // in between leaves `_MovementType` alone.
  SKV_SCRIPT_ATTRIBUTE(bool, _FloatAfterPoints, "Float After Points", false);
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _DummyList, "Dummy List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _Acceleration, "Acceleration", 0.1);
  // Holds two separate empty lists after `init`, under "Right" and "Left".
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _DummyMap, "Dummy Map", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _TopSpeed, "Top Speed", 0);
  // Refers to the path's own map, not a copy, so stopping empties that map for its other holders
  // too.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _CurrentPoint, "Current Point", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _LastPoint, "Last Point", nullptr);
  // Must be above 0 for `_customEvent_CancelTimer` to have an effect.
  SKV_SCRIPT_ATTRIBUTE(double, _CancelTime, "Cancel Time", 4);
  // Counts from 0 within `_UsedList`, not within the path the caller passed.
  // `_customBlock_SetPath` reads it to find the point being approached before setting it back to
  // 0.
  SKV_SCRIPT_ATTRIBUTE(double, _PointIndex, "Point Index", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _UseCancelTimer, "Use Cancel Timer", false);
  // The list belongs to this behaviour, but the point maps in it are shared with the caller. It is
  // empty while a single point is the target.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _UsedList, "Used List", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _CancelTicks, "Cancel Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _FacingValueName, "Facing Value Name", "Facing");
  // Looked up by movement word; changing an entry's value gives that word another message without
  // touching its key.
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _MovementTriggers, "Movement Triggers", defaultMovementTriggers());
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _DebugColor, "Debug Color", 0x008080);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _DebugColorTargetPoint, "Debug Color Target Point", 0xFF00FF);
  SKV_SCRIPT_ATTRIBUTE(double, _JumpRange, "Jump Range", 50);
  // The actor's centre at the moment the target was set. `_customEvent_FollowPoint` does not
  // refresh it.
  SKV_SCRIPT_ATTRIBUTE(double, _InitialX, "Initial X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _InitialY, "Initial Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _PointReachedTicks, "Point Reached Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _GetDistance, "Get Distance", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _OnGround, "On Ground", false);
  SKV_SCRIPT_ATTRIBUTE(double, _TilestoDuck, "Tiles to Duck", 1);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsDucking, "Is Ducking", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Crawl, "Crawl", false);
  SKV_SCRIPT_ATTRIBUTE(double, _TakeDistanceTicks, "Take Distance Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WobbleAngle, "Wobble Angle", 45);
  SKV_SCRIPT_ATTRIBUTE(double, _WobbleInterval, "Wobble Interval", 0.5);
  SKV_SCRIPT_ATTRIBUTE(bool, _HandleWobble, "Handle Wobble", false);
  SKV_SCRIPT_ATTRIBUTE(double, _WobbleState, "Wobble State", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _AddedAngle, "Added Angle", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _IsColliding, "Is Colliding", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Collided, "Collided", false);
  // Counts within the caller's path and is written only when a new path is joined part-way; a path
  // taken whole leaves the old value. With three points skipped it is 3.
  SKV_SCRIPT_ATTRIBUTE(double, _NewPathStartingPointIndex, "New Path Starting Point Index", 0);

  // Static because it builds an attribute's default and needs nothing from an instance. Each call
  // makes a new map, so editing one result does not alter another.
  static runtime::MapRef defaultMovementTriggers();

  void init() override;

  // ---- targets (GotoPoint.cpp) ----
  void _customBlock_GoToPoint(double x, double y, const Text& movementType);
  SKV_METHOD(_customBlock_GoToPoint);
  void _customBlock_SetPath(const runtime::ArrayRef& path, const Text& movementType);
  SKV_METHOD(_customBlock_SetPath);
  // Resumes the target already stored, without changing its coordinates or path.
  void _customEvent_FollowPoint();
  SKV_METHOD(_customEvent_FollowPoint);
  void _customEvent_StopFollowPoint();
  SKV_METHOD(_customEvent_StopFollowPoint);
  void _customEvent_CancelTimer();
  SKV_METHOD(_customEvent_CancelTimer);
  // Takes effect without interrupting the current target.
  void _customEvent_StartFloat() { _FloatAfterPoints = true; }
  SKV_METHOD(_customEvent_StartFloat);
  void _customEvent_StopFloat() { _FloatAfterPoints = false; }
  SKV_METHOD(_customEvent_StopFloat);

  // ---- the driver (GotoPointDriver.cpp) ----
  void _customEvent_Get();
  SKV_METHOD(_customEvent_Get);
  void _customEvent_HorizontalMovement();
  SKV_METHOD(_customEvent_HorizontalMovement);
  void _customEvent_TakeDistance();
  SKV_METHOD(_customEvent_TakeDistance);
  void _event_Updated(double elapsedTime);
  // `init` attaches this handler by its name as a string, as it does the drawing and collision
  // handlers, so renaming one means changing the string there too.
  SKV_METHOD(_event_Updated);
  void _event_Drawing(Ref<zorbyne::graphics::G> g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _event_ActorAny(Ref<Collision> event);
  SKV_METHOD(_event_ActorAny);

 private:
  // Ranges L, R, U, D (0 to 3) and slowdowns x, y (0, 1) from their split texts.
  const std::array<double, 4>& ranges();
  const std::array<double, 2>& slowdowns();
  bool inside(double x, double y);
  void trigger(const char* word);
  void face(const char* side);
  bool solid(double y, double x);
  // The common last step of the three ways to start following; the target has to be stored before
  // it is called.
  void followPoint();
  void floatSteps();
  void walkingSteps();
  void pointReached();

  // Kept as members because the getters return references to the number arrays these supply, which
  // must outlast the call.
  pack::PieceNumbers<4> rangeNumbers_;
  pack::PieceNumbers<2> slowdownNumbers_;
};

}  // namespace scripts
