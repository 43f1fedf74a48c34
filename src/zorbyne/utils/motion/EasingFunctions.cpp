/*
 * Computes the value of each easing curve from a time fraction t, where 0 is the start and 1 the
 * end. The methods are pure functions of t, and the bounce and elastic families share one helper
 * each. InOut and OutIn curves are built from two half-size pieces that meet at t = 0.5. Most
 * curves do not limit t, so a time outside 0 to 1 simply continues the formula: QuadIn gives 4 at
 * t = 2.
 */
#include "zorbyne/utils/motion/EasingFunctions.h"

#include <cmath>

// Every expression below keeps its operation order and grouping on purpose:
// the tuned motion depends on the exact doubles, so nothing is simplified.
// Notation: u = t - 1, d = t + t, v = d - 1, w = d - 2.

namespace zorbyne::utils::motion {

SKV_CLASS_DEFINE(EasingFunction)

namespace {

constexpr double H = 1.5707963267948966;   // double nearest pi/2
constexpr double P = 3.141592653589793;    // double nearest pi
constexpr double L = 6.931471805599453;    // 10 ln 2: exp(L x) = 2^(10x)
constexpr double L2 = 13.862943611198906;  // 20 ln 2
constexpr double S = 1.70158;              // back overshoot
// S + 1. The difference S1 - S = 1 is what brings the back curve to its end value, so the two must
// change together.
constexpr double S1 = 2.70158;
// S times 1.525; R1 is again this plus 1.
constexpr double R = 2.5949095;  // back overshoot for InOut
constexpr double R1 = 3.5949095;
// (11/4) squared, so the first arc reaches 1 exactly where T1 = 4/11 ends it.
constexpr double K = 7.5625;  // bounce arc coefficient
constexpr double T1 = 0.36363636363636365;
constexpr double T2 = 0.7272727272727273;
constexpr double T3 = 0.9090909090909091;
// C2, C3 and C4 are the midpoints of their arcs: C2 = 6/11 lies halfway between 4/11 and 8/11, and
// C4 halfway between T3 and 1.
constexpr double C2 = 0.5454545454545454;
constexpr double C3 = 0.8181818181818182;
constexpr double C4 = 0.9545454545454546;

// Four parabolic arcs; a value equal to a bound belongs to the next arc.
double bounce(double x) {
  // The arcs meet at height 1, and their low points rise to 0.75, 0.9375 and 0.984375, which are 1
  // - 1/4, 1 - 1/16 and 1 - 1/64. Changing one constant alone opens a jump between arcs.
  if (x < T1) return (x * K) * x;
  if (x < T2) {
    const double y = x - C2;
    return (y * K) * y + 0.75;
  }
  if (x < T3) {
    const double y = x - C3;
    return (y * K) * y + 0.9375;
  }
  const double y = x - C4;
  return (y * K) * y + 0.984375;
}

// Sine of period 0.3 in x, a quarter period early; evaluated left to right.
double elasticPhase(double x) { return ((x * 0.001) - 0.000075) * 6.283185307179586 / 0.0003; }

}  // namespace

double Linear::apply(double t) const { return t; }

// ---- sine ----

double SineIn::apply(double t) const {
  // The end tests return exact values, so the ends do not rest on a cosine of a rounded constant.
  if (t == 0) return 0;
  if (t == 1) return 1;
  return 1 - std::cos(t * H);
}

double SineOut::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  return std::sin(t * H);
}

double SineInOut::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  return (std::cos(t * P) - 1) * (-0.5);
}

double SineOutIn::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double d = t + t;
  // The first half is a sine-out at half height, the second a sine-in from 0.5 to 1. At t = 0.25
  // this gives sin(pi/4) * 0.5, about 0.354.
  if (t < 0.5) return std::sin(d * H) * 0.5;
  const double v = d - 1;
  return 1 - std::cos(v * H) * 0.5;
}

// ---- quad ----

double QuadIn::apply(double t) const { return t * t; }

// Equal to 1 - (1 - t)^2: t = 0.5 gives -1.5 * -0.5 = 0.75.
double QuadOut::apply(double t) const { return (t - 2) * (-t); }

double QuadInOut::apply(double t) const {
  const double d = t + t;
  // d * t is 2t^2, which reaches 0.5 at the middle, where the second piece takes over.
  if (d < 1) return d * t;
  const double u = t - 1;
  return 1 - 2 * (u * u);
}

double QuadOutIn::apply(double t) const {
  const double d = t + t;
  if (t < 0.5) return (d * (-0.5)) * (d - 2);
  const double v = d - 1;
  return (v * 0.5) * v + 0.5;
}

// ---- cubic ----

double CubicIn::apply(double t) const { return t * (t * t); }

double CubicOut::apply(double t) const {
  const double u = t - 1;
  // u runs from -1 to 0 and an odd power keeps its sign, so adding 1 gives 0 to 1.
  return (u * u) * u + 1;
}

double CubicInOut::apply(double t) const {
  const double d = t + t;
  if (d < 1) return ((d * 0.5) * d) * d;
  const double w = d - 2;
  return ((w * w) * w + 2) * 0.5;
}

double CubicOutIn::apply(double t) const {
  const double v = (t + t) - 1;
  // One expression serves both halves, because the cube of v is negative before the middle and
  // positive after it: t = 0.25 gives (-0.125 + 1) * 0.5 = 0.4375.
  return ((v * v) * v + 1) * 0.5;
}

// ---- quart ----

double QuartIn::apply(double t) const { return (t * t) * (t * t); }

double QuartOut::apply(double t) const {
  const double u = t - 1;
  // An even power loses the sign of u, so it is subtracted from 1 here.
  return 1 - (u * u) * (u * u);
}

double QuartInOut::apply(double t) const {
  const double d = t + t;
  if (d < 1) return ((d * d) * 0.5) * (d * d);
  const double w = d - 2;
  return ((w * w) * (w * w) - 2) * (-0.5);
}

double QuartOutIn::apply(double t) const {
  const double v = (t + t) - 1;
  const double b = ((v * v) * 0.5) * (v * v);
  // The fourth power is positive on both sides, so the halves need different signs: b = 0.03125
  // gives 0.46875 at t = 0.25 and 0.53125 at t = 0.75.
  if (t < 0.5) return 0.5 - b;
  return b + 0.5;
}

// ---- quint ----

double QuintIn::apply(double t) const { return (t * (t * t)) * (t * t); }

double QuintOut::apply(double t) const {
  const double u = t - 1;
  return (u * (u * u)) * (u * u) + 1;
}

double QuintInOut::apply(double t) const {
  const double d = t + t;
  if (d < 1) return ((d * 0.5) * (d * d)) * (d * d);
  const double w = d - 2;
  return ((w * 0.5) * (w * w)) * (w * w) + 1;
}

double QuintOutIn::apply(double t) const {
  const double v = (t + t) - 1;
  return ((v * (v * v)) * (v * v) + 1) * 0.5;
}

// ---- expo: the bare expressions miss the ends by 2^-10, hence the tests ----

double ExpoIn::apply(double t) const {
  // Only this end needs a test; at t = 1 the exponent is 0 and exp gives exactly 1.
  if (t == 0) return 0;
  return std::exp((t - 1) * L);
}

double ExpoOut::apply(double t) const {
  // The mirror case of ExpoIn: t = 0 gives 1 - 1 = 0 without a test.
  if (t == 1) return 1;
  return 1 - std::exp(t * (-L));
}

double ExpoInOut::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double d = t + t;
  const double v = d - 1;
  if (d < 1) return std::exp(v * L) * 0.5;
  return (2 - std::exp(v * (-L))) * 0.5;
}

double ExpoOutIn::apply(double t) const {
  if (t < 0.5) return (1 - std::exp(t * (-L2))) * 0.5;
  // Here the ends come out exact and the middle does not: the last line would give 0.5 + 2^-11 at
  // t = 0.5.
  if (t == 0.5) return 0.5;
  return (std::exp((t - 1) * L2) + 1) * 0.5;
}

// ---- circ: out-of-range arguments get fixed values instead of a NaN root ----

double CircIn::apply(double t) const {
  // The root needs 1 - t * t to be non-negative, which holds from -1 to 1.
  if (t < -1 || t > 1) return 0;
  return 1 - std::sqrt(1 - t * t);
}

double CircOut::apply(double t) const {
  // (2 - t) * t is negative outside 0 to 2.
  if (t < 0 || t > 2) return 0;
  return std::sqrt((2 - t) * t);
}

double CircInOut::apply(double t) const {
  // The first root needs d >= -1 and the second w <= 1, which gives these bounds for t.
  if (t < -0.5 || t > 1.5) return 0.5;
  const double d = t + t;
  if (d < 1) return (std::sqrt(1 - d * d) - 1) * (-0.5);
  const double w = d - 2;
  return (std::sqrt(1 - w * w) + 1) * 0.5;
}

double CircOutIn::apply(double t) const {
  if (t < 0) return 0;
  if (t > 1) return 1;
  const double v = (t + t) - 1;
  const double q = std::sqrt(1 - v * v);
  if (t < 0.5) return q * 0.5;
  // Equal to 1 - q / 2, so it climbs from 0.5 to 1 as q falls from 1 to 0.
  return ((q - 1) - 1) * (-0.5);
}

// ---- bounce ----

double BounceIn::apply(double t) const { return 1 - bounce(1 - t); }

double BounceOut::apply(double t) const { return bounce(t); }

double BounceInOut::apply(double t) const {
  const double d = t + t;
  // The first half is the bounce run backwards and upside down: at t = 0.25, bounce(0.5) =
  // 0.765625 gives about 0.117.
  if (t < 0.5) return (1 - bounce(1 - d)) * 0.5;
  return bounce(d - 1) * 0.5 + 0.5;
}

double BounceOutIn::apply(double t) const {
  const double d = t + t;
  if (t < 0.5) return bounce(d) * 0.5;
  // The argument runs from 1 down to 0, so the curve goes from about 0.5 to 1.
  return (0.5 - bounce(1 - (d - 1)) * 0.5) + 0.5;
}

// ---- back ----

double BackIn::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  // Negative while t * S1 is less than S: t = 0.2 gives about -0.046. That dip is the pull back
  // before the motion.
  return (t * S1 - S) * (t * t);
}

double BackOut::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double u = t - 1;
  return (u * S1 + S) * (u * u) + 1;
}

double BackInOut::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double d = t + t;
  // At d = 1 the bracket is R1 - R = 1, so this half ends near 0.5, where the other begins.
  if (d < 1) return ((d * R1 - R) * (d * d)) * 0.5;
  const double w = d - 2;
  return ((w * R1 + R) * (w * w) + 2) * 0.5;
}

double BackOutIn::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double v = (t + t) - 1;
  // v is negative here, and the curve rises past 0.5 before returning to it; the second half dips
  // below 0.5 first.
  if (t < 0.5) return (1 + (v * S1 + S) * (v * v)) * 0.5;
  return ((v * 0.5) * v) * (v * S1 - S) + 0.5;
}

// ---- elastic ----

double ElasticIn::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double u = t - 1;
  // The exponential grows from 2^-10 to 1 as u goes from -1 to 0. At u = 0 the phase is -pi/2, so
  // the sine is -1 and the leading minus turns the result into 1.
  return -(std::sin(elasticPhase(u)) * std::exp(u * L));
}

double ElasticOut::apply(double t) const {
  if (t == 0) return 0;
  // Without this test the sine, about 0.5 at t = 1, would leave the end off by about 2^-11.
  if (t == 1) return 1;
  return std::sin(elasticPhase(t)) * std::exp(t * (-L)) + 1;
}

double ElasticInOut::apply(double t) const {
  if (t == 0) return 0;
  if (t == 1) return 1;
  const double d = t + t;
  const double v = d - 1;
  // The swing grows towards the middle here and dies away in the second half. Both pieces approach
  // 0.5 at v = 0, where the sine is -1.
  if (d < 1) return (std::sin(elasticPhase(v)) * std::exp(v * L)) * (-0.5);
  return (std::sin(elasticPhase(v)) * std::exp(v * (-L))) * 0.5 + 1;
}

double ElasticOutIn::apply(double t) const {
  const double d = t + t;
  if (t < 0.5) {
    if (d == 0) return 0;
    return std::sin(elasticPhase(d)) * (std::exp(d * (-L)) * 0.5) + 0.5;
  }
  if (t == 0.5) return 0.5;
  if (t == 1) return 1;
  // x runs from -1 to 0 over the second half, the same span as u in ElasticIn.
  const double x = (d - 1) - 1;
  return 0.5 - std::sin(elasticPhase(x)) * (std::exp(x * L) * 0.5);
}

// ---- warp: steps; a NaN fails every test and lands on 1 ----

double WarpOut::apply(double t) const {
  // The jump comes as soon as t is above 0.
  if (t <= 0) return 0;
  return 1;
}

double WarpIn::apply(double t) const {
  // Holds 0 for the whole tween and jumps when t reaches 1.
  if (t < 1) return 0;
  return 1;
}

double WarpInOut::apply(double t) const {
  if (t < 0.5) return 0;
  return 1;
}

double WarpOutIn::apply(double t) const {
  if (t <= 0) return 0;
  // Rests halfway for the times strictly between the two ends.
  if (t < 1) return 0.5;
  return 1;
}

}  // namespace zorbyne::utils::motion
