/*
 * Declares the access points to the shared easing curves: a typed pointer for each curve, plus two
 * parallel arrays and a lookup by name. The class cannot be instantiated; everything is static and
 * read-only. SKV_STATIC follows each pointer, so a new curve needs both lines as well as its table
 * entries.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "zorbyne/utils/motion/EasingFunctions.h"

namespace zorbyne::utils::motion {

// The table of shared easing instances. Code names a curve by its static;
// the by-name lookup serves reflection only.
class Easing {
  SKV_STATIC_CLASS_EXTERN(Easing, "com.zorbyne.utils.motion.Easing")

  Easing() = delete;

  // One linear curve plus eleven families of four. It sizes both arrays and bounds the loop in
  // byName, so it has to change together with the tables.
  static constexpr std::size_t COUNT = 45;

  // Both the pointer and the curve are const: the static cannot be redirected, and apply is a
  // const method.
  static const Linear* const linear;
  SKV_STATIC(linear);
  // Suffix pattern for the families: In starts slowly, Out ends slowly, InOut is slow at both
  // ends, and OutIn is slow around the middle. At t = 0.25 quadInOut gives 0.125 and quadOutIn
  // gives 0.375.
  static const SineIn* const sineIn;
  SKV_STATIC(sineIn);
  static const SineOut* const sineOut;
  SKV_STATIC(sineOut);
  static const SineInOut* const sineInOut;
  SKV_STATIC(sineInOut);
  static const SineOutIn* const sineOutIn;
  SKV_STATIC(sineOutIn);
  static const QuadIn* const quadIn;
  SKV_STATIC(quadIn);
  static const QuadOut* const quadOut;
  SKV_STATIC(quadOut);
  static const QuadInOut* const quadInOut;
  SKV_STATIC(quadInOut);
  static const QuadOutIn* const quadOutIn;
  SKV_STATIC(quadOutIn);
  static const CubicIn* const cubicIn;
  SKV_STATIC(cubicIn);
  static const CubicOut* const cubicOut;
  SKV_STATIC(cubicOut);
  static const CubicInOut* const cubicInOut;
  SKV_STATIC(cubicInOut);
  static const CubicOutIn* const cubicOutIn;
  SKV_STATIC(cubicOutIn);
  static const QuartIn* const quartIn;
  SKV_STATIC(quartIn);
  static const QuartOut* const quartOut;
  SKV_STATIC(quartOut);
  static const QuartInOut* const quartInOut;
  SKV_STATIC(quartInOut);
  static const QuartOutIn* const quartOutIn;
  SKV_STATIC(quartOutIn);
  static const QuintIn* const quintIn;
  SKV_STATIC(quintIn);
  static const QuintOut* const quintOut;
  SKV_STATIC(quintOut);
  static const QuintInOut* const quintInOut;
  SKV_STATIC(quintInOut);
  static const QuintOutIn* const quintOutIn;
  SKV_STATIC(quintOutIn);
  static const ExpoIn* const expoIn;
  SKV_STATIC(expoIn);
  static const ExpoOut* const expoOut;
  SKV_STATIC(expoOut);
  static const ExpoInOut* const expoInOut;
  SKV_STATIC(expoInOut);
  static const ExpoOutIn* const expoOutIn;
  SKV_STATIC(expoOutIn);
  static const CircIn* const circIn;
  SKV_STATIC(circIn);
  static const CircOut* const circOut;
  SKV_STATIC(circOut);
  static const CircInOut* const circInOut;
  SKV_STATIC(circInOut);
  static const CircOutIn* const circOutIn;
  SKV_STATIC(circOutIn);
  // Bounce values stay between 0 and 1 for times in that range; the curve turns back from the end
  // value without passing it.
  static const BounceIn* const bounceIn;
  SKV_STATIC(bounceIn);
  static const BounceOut* const bounceOut;
  SKV_STATIC(bounceOut);
  static const BounceInOut* const bounceInOut;
  SKV_STATIC(bounceInOut);
  static const BounceOutIn* const bounceOutIn;
  SKV_STATIC(bounceOutIn);
  // Back curves leave the range 0 to 1 on purpose: backIn dips below 0 early, and backOut rises
  // above 1 before settling. Code that uses the result must cope with that.
  static const BackIn* const backIn;
  SKV_STATIC(backIn);
  static const BackOut* const backOut;
  SKV_STATIC(backOut);
  static const BackInOut* const backInOut;
  SKV_STATIC(backInOut);
  static const BackOutIn* const backOutIn;
  SKV_STATIC(backOutIn);
  // Elastic curves swing past their end values as well, several times and with changing size.
  static const ElasticIn* const elasticIn;
  SKV_STATIC(elasticIn);
  static const ElasticOut* const elasticOut;
  SKV_STATIC(elasticOut);
  static const ElasticInOut* const elasticInOut;
  SKV_STATIC(elasticInOut);
  static const ElasticOutIn* const elasticOutIn;
  SKV_STATIC(elasticOutIn);
  // Warp curves are jumps, not gradual motion; warpOutIn also rests at 0.5 in between.
  static const WarpOut* const warpOut;
  SKV_STATIC(warpOut);
  static const WarpIn* const warpIn;
  SKV_STATIC(warpIn);
  static const WarpInOut* const warpInOut;
  SKV_STATIC(warpInOut);
  static const WarpOutIn* const warpOutIn;
  SKV_STATIC(warpOutIn);

  // The static names in table order, and the instances in the same order.
  static const std::array<std::string_view, COUNT>& names();
  // The pointers refer to static instances, so a caller must not delete them.
  static const std::array<const EasingFunction*, COUNT>& all();

  // Exact, case-sensitive static name ("quadInOut"); null for anything else.
  static const EasingFunction* byName(std::string_view name);
};

}  // namespace zorbyne::utils::motion
