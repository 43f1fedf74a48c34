/*
 * Hands the tween classes, the easing holders and the curve classes to the runtime registry in
 * three batches. Nothing else happens here, and no tween is created or started.
 */
#include "zorbyne/utils/motion/MotionClasses.h"

#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/EasingConstants.h"
#include "zorbyne/utils/motion/TweenFloat.h"
#include "zorbyne/utils/motion/TweenFloat2.h"
#include "zorbyne/utils/motion/TweenManager.h"
#include "zorbyne/utils/motion/TweenTimer.h"

namespace zorbyne::utils::motion {

void registerMotionClasses(runtime::Registry& registry) {
  registry.addAll<TweenManager, TweenObject, TweenFloat, TweenFloat2, TweenTimer, EasingFunction, Easing,
                  EasingConstants>();
  // This list and the next one mirror the entries of EasingFunctions.h by hand. A curve added
  // there still compiles when it is left out here, but is not registered.
  registry.addAll<Linear, SineIn, SineOut, SineInOut, SineOutIn, QuadIn, QuadOut, QuadInOut, QuadOutIn, CubicIn,
                  CubicOut, CubicInOut, CubicOutIn, QuartIn, QuartOut, QuartInOut, QuartOutIn, QuintIn, QuintOut,
                  QuintInOut, QuintOutIn>();
  registry.addAll<ExpoIn, ExpoOut, ExpoInOut, ExpoOutIn, CircIn, CircOut, CircInOut, CircOutIn, BounceIn, BounceOut,
                  BounceInOut, BounceOutIn, BackIn, BackOut, BackInOut, BackOutIn, ElasticIn, ElasticOut, ElasticInOut,
                  ElasticOutIn, WarpOut, WarpIn, WarpInOut, WarpOutIn>();
}

}  // namespace zorbyne::utils::motion
