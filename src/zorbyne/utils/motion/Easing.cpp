/*
 * Owns one constant instance of each easing curve and publishes it in two ways: as a typed static
 * pointer, and as an entry in a table that can be searched by name. names() and all() are parallel
 * arrays, and byName joins them by index. Their order must therefore agree entry for entry. No
 * curve is created or destroyed while the program runs, so the pointers can be kept for its whole
 * life.
 */
#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::utils::motion {

SKV_STATIC_CLASS_DEFINE(Easing)

namespace {

// Constant-initialised, so the table is usable from any static initialiser.
constinit const Linear kLinear{};
// These objects have internal linkage, so other code reaches them through the Easing pointers or
// the table. A new curve needs an instance here, a pointer definition, its declaration in the
// class, an entry at the same position in both arrays, and a larger COUNT.
constinit const SineIn kSineIn{};
constinit const SineOut kSineOut{};
constinit const SineInOut kSineInOut{};
constinit const SineOutIn kSineOutIn{};
constinit const QuadIn kQuadIn{};
constinit const QuadOut kQuadOut{};
constinit const QuadInOut kQuadInOut{};
constinit const QuadOutIn kQuadOutIn{};
constinit const CubicIn kCubicIn{};
constinit const CubicOut kCubicOut{};
constinit const CubicInOut kCubicInOut{};
constinit const CubicOutIn kCubicOutIn{};
constinit const QuartIn kQuartIn{};
constinit const QuartOut kQuartOut{};
constinit const QuartInOut kQuartInOut{};
constinit const QuartOutIn kQuartOutIn{};
constinit const QuintIn kQuintIn{};
constinit const QuintOut kQuintOut{};
constinit const QuintInOut kQuintInOut{};
constinit const QuintOutIn kQuintOutIn{};
constinit const ExpoIn kExpoIn{};
constinit const ExpoOut kExpoOut{};
constinit const ExpoInOut kExpoInOut{};
constinit const ExpoOutIn kExpoOutIn{};
constinit const CircIn kCircIn{};
constinit const CircOut kCircOut{};
constinit const CircInOut kCircInOut{};
constinit const CircOutIn kCircOutIn{};
constinit const BounceIn kBounceIn{};
constinit const BounceOut kBounceOut{};
constinit const BounceInOut kBounceInOut{};
constinit const BounceOutIn kBounceOutIn{};
constinit const BackIn kBackIn{};
constinit const BackOut kBackOut{};
constinit const BackInOut kBackInOut{};
constinit const BackOutIn kBackOutIn{};
constinit const ElasticIn kElasticIn{};
constinit const ElasticOut kElasticOut{};
constinit const ElasticInOut kElasticInOut{};
constinit const ElasticOutIn kElasticOutIn{};
// The warp family lists Out before In, unlike the families above. Both arrays follow this order,
// so swapping one of them alone would make byName return the wrong step.
constinit const WarpOut kWarpOut{};
constinit const WarpIn kWarpIn{};
constinit const WarpInOut kWarpInOut{};
constinit const WarpOutIn kWarpOutIn{};

}  // namespace

// Each pointer keeps the concrete curve type, so code that names a curve knows its exact class,
// while the table holds base pointers. The initialisers are plain addresses of static objects,
// which makes them constant too: no start-up order matters here.
const Linear* const Easing::linear = &kLinear;
const SineIn* const Easing::sineIn = &kSineIn;
const SineOut* const Easing::sineOut = &kSineOut;
const SineInOut* const Easing::sineInOut = &kSineInOut;
const SineOutIn* const Easing::sineOutIn = &kSineOutIn;
const QuadIn* const Easing::quadIn = &kQuadIn;
const QuadOut* const Easing::quadOut = &kQuadOut;
const QuadInOut* const Easing::quadInOut = &kQuadInOut;
const QuadOutIn* const Easing::quadOutIn = &kQuadOutIn;
const CubicIn* const Easing::cubicIn = &kCubicIn;
const CubicOut* const Easing::cubicOut = &kCubicOut;
const CubicInOut* const Easing::cubicInOut = &kCubicInOut;
const CubicOutIn* const Easing::cubicOutIn = &kCubicOutIn;
const QuartIn* const Easing::quartIn = &kQuartIn;
const QuartOut* const Easing::quartOut = &kQuartOut;
const QuartInOut* const Easing::quartInOut = &kQuartInOut;
const QuartOutIn* const Easing::quartOutIn = &kQuartOutIn;
const QuintIn* const Easing::quintIn = &kQuintIn;
const QuintOut* const Easing::quintOut = &kQuintOut;
const QuintInOut* const Easing::quintInOut = &kQuintInOut;
const QuintOutIn* const Easing::quintOutIn = &kQuintOutIn;
const ExpoIn* const Easing::expoIn = &kExpoIn;
const ExpoOut* const Easing::expoOut = &kExpoOut;
const ExpoInOut* const Easing::expoInOut = &kExpoInOut;
const ExpoOutIn* const Easing::expoOutIn = &kExpoOutIn;
const CircIn* const Easing::circIn = &kCircIn;
const CircOut* const Easing::circOut = &kCircOut;
const CircInOut* const Easing::circInOut = &kCircInOut;
const CircOutIn* const Easing::circOutIn = &kCircOutIn;
const BounceIn* const Easing::bounceIn = &kBounceIn;
const BounceOut* const Easing::bounceOut = &kBounceOut;
const BounceInOut* const Easing::bounceInOut = &kBounceInOut;
const BounceOutIn* const Easing::bounceOutIn = &kBounceOutIn;
const BackIn* const Easing::backIn = &kBackIn;
const BackOut* const Easing::backOut = &kBackOut;
const BackInOut* const Easing::backInOut = &kBackInOut;
const BackOutIn* const Easing::backOutIn = &kBackOutIn;
const ElasticIn* const Easing::elasticIn = &kElasticIn;
const ElasticOut* const Easing::elasticOut = &kElasticOut;
const ElasticInOut* const Easing::elasticInOut = &kElasticInOut;
const ElasticOutIn* const Easing::elasticOutIn = &kElasticOutIn;
// The order of these definitions has no effect on lookup; only the positions within the two arrays
// do.
const WarpOut* const Easing::warpOut = &kWarpOut;
const WarpIn* const Easing::warpIn = &kWarpIn;
const WarpInOut* const Easing::warpInOut = &kWarpInOut;
const WarpOutIn* const Easing::warpOutIn = &kWarpOutIn;

const std::array<std::string_view, Easing::COUNT>& Easing::names() {
  // The array is a compile-time constant, so the returned reference stays valid and the first call
  // does no set-up. Position is what counts: "quadInOut" is entry 7, counting from 0. Too many
  // entries would not compile, but too few would leave empty names at the end.
  static constexpr std::array<std::string_view, COUNT> kNames{
      "linear",       "sineIn",  "sineOut",  "sineInOut",  "sineOutIn",  "quadIn",    "quadOut",    "quadInOut",
      "quadOutIn",    "cubicIn", "cubicOut", "cubicInOut", "cubicOutIn", "quartIn",   "quartOut",   "quartInOut",
      "quartOutIn",   "quintIn", "quintOut", "quintInOut", "quintOutIn", "expoIn",    "expoOut",    "expoInOut",
      "expoOutIn",    "circIn",  "circOut",  "circInOut",  "circOutIn",  "bounceIn",  "bounceOut",  "bounceInOut",
      "bounceOutIn",  "backIn",  "backOut",  "backInOut",  "backOutIn",  "elasticIn", "elasticOut", "elasticInOut",
      "elasticOutIn", "warpOut", "warpIn",   "warpInOut",  "warpOutIn",
  };
  return kNames;
}

const std::array<const EasingFunction*, Easing::COUNT>& Easing::all() {
  // Must match kNames position by position: entry 7 here is &kQuadInOut. A missing entry would
  // leave a null pointer at the end, and one left out in the middle would shift the later curves
  // against their names.
  static constexpr std::array<const EasingFunction*, COUNT> kAll{
      &kLinear,       &kSineIn,  &kSineOut,  &kSineInOut,  &kSineOutIn,  &kQuadIn,    &kQuadOut,    &kQuadInOut,
      &kQuadOutIn,    &kCubicIn, &kCubicOut, &kCubicInOut, &kCubicOutIn, &kQuartIn,   &kQuartOut,   &kQuartInOut,
      &kQuartOutIn,   &kQuintIn, &kQuintOut, &kQuintInOut, &kQuintOutIn, &kExpoIn,    &kExpoOut,    &kExpoInOut,
      &kExpoOutIn,    &kCircIn,  &kCircOut,  &kCircInOut,  &kCircOutIn,  &kBounceIn,  &kBounceOut,  &kBounceInOut,
      &kBounceOutIn,  &kBackIn,  &kBackOut,  &kBackInOut,  &kBackOutIn,  &kElasticIn, &kElasticOut, &kElasticInOut,
      &kElasticOutIn, &kWarpOut, &kWarpIn,   &kWarpInOut,  &kWarpOutIn,
  };
  return kAll;
}

const EasingFunction* Easing::byName(std::string_view name) {
  const auto& n = names();
  // A plain scan, at most COUNT comparisons. The whole name must match, so "quadIn" does not stop
  // at "quadInOut". An empty name equals no entry and falls through to null.
  for (std::size_t i = 0; i < COUNT; ++i) {
    if (n[i] == name) return all()[i];
  }
  return nullptr;
}

}  // namespace zorbyne::utils::motion
