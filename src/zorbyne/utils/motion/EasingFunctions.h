/*
 * Declares the easing curves as separate final classes generated by one macro. Each class
 * overrides only apply, and its body has to be defined elsewhere, once per class. A tween holds a
 * const EasingFunction pointer and passes apply its time divided by its duration; TweenFloat and
 * TweenFloat2 use the result as the weight of the end value. The macro is undefined at the end so
 * it does not leak into including files.
 */
#pragma once

#include "zorbyne/utils/motion/EasingFunction.h"

namespace zorbyne::utils::motion {

// Every curve is its own stateless class; Easing holds the one instance of each.
#define SKV_EASING_CLASS(Name)                                         \
  class Name final : public EasingFunction {                           \
    SKV_CLASS(Name, EasingFunction, "com.zorbyne.utils.motion." #Name) \
    constexpr Name() = default;                                        \
    double apply(double t) const override;                             \
    SKV_METHOD(apply);                                                 \
  };

// The runtime name is built from the macro argument, so this entry is known as
// "com.zorbyne.utils.motion.Linear"; renaming an entry changes that name too.
SKV_EASING_CLASS(Linear)

SKV_EASING_CLASS(SineIn)
SKV_EASING_CLASS(SineOut)
SKV_EASING_CLASS(SineInOut)
SKV_EASING_CLASS(SineOutIn)
SKV_EASING_CLASS(QuadIn)
SKV_EASING_CLASS(QuadOut)
SKV_EASING_CLASS(QuadInOut)
SKV_EASING_CLASS(QuadOutIn)
SKV_EASING_CLASS(CubicIn)
SKV_EASING_CLASS(CubicOut)
SKV_EASING_CLASS(CubicInOut)
SKV_EASING_CLASS(CubicOutIn)
SKV_EASING_CLASS(QuartIn)
SKV_EASING_CLASS(QuartOut)
SKV_EASING_CLASS(QuartInOut)
SKV_EASING_CLASS(QuartOutIn)
SKV_EASING_CLASS(QuintIn)
SKV_EASING_CLASS(QuintOut)
SKV_EASING_CLASS(QuintInOut)
SKV_EASING_CLASS(QuintOutIn)

SKV_EASING_CLASS(ExpoIn)
SKV_EASING_CLASS(ExpoOut)
SKV_EASING_CLASS(ExpoInOut)
SKV_EASING_CLASS(ExpoOutIn)
SKV_EASING_CLASS(CircIn)
SKV_EASING_CLASS(CircOut)
SKV_EASING_CLASS(CircInOut)
SKV_EASING_CLASS(CircOutIn)
SKV_EASING_CLASS(BounceIn)
SKV_EASING_CLASS(BounceOut)
SKV_EASING_CLASS(BounceInOut)
SKV_EASING_CLASS(BounceOutIn)
SKV_EASING_CLASS(BackIn)
SKV_EASING_CLASS(BackOut)
SKV_EASING_CLASS(BackInOut)
SKV_EASING_CLASS(BackOutIn)
SKV_EASING_CLASS(ElasticIn)
SKV_EASING_CLASS(ElasticOut)
SKV_EASING_CLASS(ElasticInOut)
SKV_EASING_CLASS(ElasticOutIn)
SKV_EASING_CLASS(WarpOut)
SKV_EASING_CLASS(WarpIn)
SKV_EASING_CLASS(WarpInOut)
SKV_EASING_CLASS(WarpOutIn)

#undef SKV_EASING_CLASS

}  // namespace zorbyne::utils::motion
