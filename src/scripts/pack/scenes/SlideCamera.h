// The pack's "Slide Camera": the camera slid to a target and back.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/pack/PackToolkit.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

// Slides the camera's centre to a target, singly or along a named path of points.
// _customBlock_SlideCamera stores start and target, then a tween runs _MovementProgress from 0 to
// 100 while moveSlide places the camera on the line between them. On each update followPath runs
// before moveSlide, so a point just reached in the path starts moving in the same step. The two
// share _Moving and the slide fields, so a slide asked for during auto-scroll replaces the path's
// current one.
class Design_659_659_SlideCamera : public PackSceneBehavior {
  PACK_SCENE_BEHAVIOR(Design_659_659_SlideCamera)
  SKV_SCRIPT_ATTRIBUTE(double, _CameraX, "Camera X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _CameraY, "Camera Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Moving, "Moving", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _GetPoint, "Get Point", false);
  // Seconds left before the next point: slide time plus pause. "490,270,Strong In/Out,0.5,1" gives
  // 0.5 + 1 = 1.5.
  SKV_SCRIPT_ATTRIBUTE(double, _WaitTicks, "Wait Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _AutoScrollPoints, "Auto-Scroll Points", defaultPoints());
  SKV_SCRIPT_ATTRIBUTE(Text, _AutoScrollMode, "Auto-Scroll Mode", "");
  SKV_SCRIPT_ATTRIBUTE(double, _CurrentPoint, "Current Point", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TargetX, "Target X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MovementProgress, "Movement Progress", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TargetY, "Target Y", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _MovementTicks, "Movement Ticks", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::MapRef, _BehaviorSplitValues, "Behavior Split Values", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _AutoScrollOn, "Auto Scroll On", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Debug, "Debug", false);
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _DebugColor, "Debug Color", 0xFF00FF);

  static runtime::MapRef defaultPoints();

  void init() override;

  void _event_Updated(double elapsedTime);
  SKV_METHOD(_event_Updated);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  // Ends only the slide; auto-scroll stays on and takes its next point when the wait runs out.
  void _customEvent_StopSlide();
  SKV_METHOD(_customEvent_StopSlide);
  void _customEvent_ResumeAutoScroll();
  SKV_METHOD(_customEvent_ResumeAutoScroll);
  void _customEvent_PauseAutoScroll();
  SKV_METHOD(_customEvent_PauseAutoScroll);
  void _customBlock_SlideCamera(double x, double y, double time, const Text& easing);
  SKV_METHOD(_customBlock_SlideCamera);
  void _customBlock_SetAutoScroll(const Text& path);
  SKV_METHOD(_customBlock_SetAutoScroll);

 private:
  // The points of the path of that name; null when there is no such path.
  runtime::ArrayRef pathPoints(const std::string& name);
  runtime::ArrayRef pointFields(const std::string& path, double index, const runtime::Dynamic& point);
  void followPath();
  void moveSlide();
};

}  // namespace scripts
