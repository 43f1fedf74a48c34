/*
 * Checks the easing curves against tables of known values and against rules that whole groups of
 * curves share. Each table row names a curve, which is looked up by that name, applied to one time
 * and compared with the precision the row asks for. The rule tests instead walk the full list of
 * curves by index and pick groups out by parts of their names. A renamed curve therefore affects
 * the lookups, and it can also silently leave a group.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/EasingConstants.h"

using namespace zorbyne::utils::motion;

namespace {

// How closely a result must match. Curves built from exact binary fractions can be compared as
// they are, while those using sines, powers or roots depend on the rounding of the maths library.
enum class Prec {
  Exact,  // the double itself
  Sig7,   // given to seven significant digits
  Ulp,    // exact decimal; the double may differ in its last digit
};

// One table row: the curve's lookup name, the time passed in, the value wanted and how strictly to
// compare it.
struct Point {
  const char* name;
  double t;
  double expected;
  Prec prec;
};

// Compares a single row. A failed lookup ends just this call, so the loop over the table goes on
// to the next row.
void check(const Point& p) {
  const EasingFunction* e = Easing::byName(p.name);
  ASSERT_NE(e, nullptr) << p.name;
  const double got = e->apply(p.t);
  // Names the curve and time in failure messages, which would otherwise point at the same shared
  // line for every row.
  SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.t));
  switch (p.prec) {
    case Prec::Exact: EXPECT_EQ(got, p.expected); break;
    case Prec::Sig7: {
      // The power of ten of the leading digit. For 0.07612047 it is 0.01, so the tolerance below
      // is 5e-9, half a unit in the seventh significant digit. The expected value must not be
      // zero: its logarithm is minus infinity and the tolerance would shrink to nothing.
      const double mag = std::pow(10.0, std::floor(std::log10(std::fabs(p.expected))));
      // The last factor adds a sliver of room, so that a value right on the rounding boundary is
      // not rejected.
      EXPECT_NEAR(got, p.expected, 0.5e-6 * mag * 1.0000001);
      break;
    }
    case Prec::Ulp:
      // Relative for values above 1 and absolute below, about 8.9e-16 there. Without the lower
      // limit of 1, small results left over from subtracting larger numbers would be judged too
      // strictly.
      EXPECT_NEAR(got, p.expected, 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(p.expected)));
      break;
  }
}

// Short names that keep the table rows below narrow.
constexpr Prec X = Prec::Exact;
constexpr Prec S7 = Prec::Sig7;
constexpr Prec U = Prec::Ulp;

// Values at a quarter, a half and three quarters of the run.
const Point kQuarters[] = {
    {"sineIn", 0.25, 0.07612047, S7},
    {"sineIn", 0.5, 0.2928932, S7},
    {"sineIn", 0.75, 0.6173166, S7},
    {"sineOut", 0.25, 0.3826834, S7},
    {"sineOut", 0.5, 0.7071068, S7},
    {"sineOut", 0.75, 0.9238795, S7},
    {"sineInOut", 0.25, 0.1464466, S7},
    {"sineInOut", 0.5, 0.49999999999999994, X},
    {"sineInOut", 0.75, 0.8535534, S7},
    {"sineOutIn", 0.25, 0.3535534, S7},
    {"sineOutIn", 0.5, 0.5, X},
    {"sineOutIn", 0.75, 0.6464466, S7},

    {"quadIn", 0.25, 0.0625, X},
    {"quadIn", 0.5, 0.25, X},
    {"quadIn", 0.75, 0.5625, X},
    {"quadOut", 0.25, 0.4375, X},
    {"quadOut", 0.5, 0.75, X},
    {"quadOut", 0.75, 0.9375, X},
    {"quadInOut", 0.25, 0.125, X},
    {"quadInOut", 0.5, 0.5, X},
    {"quadInOut", 0.75, 0.875, X},
    {"quadOutIn", 0.25, 0.375, X},
    {"quadOutIn", 0.5, 0.5, X},
    {"quadOutIn", 0.75, 0.625, X},

    {"cubicIn", 0.25, 0.015625, X},
    {"cubicIn", 0.5, 0.125, X},
    {"cubicIn", 0.75, 0.421875, X},
    {"cubicOut", 0.25, 0.578125, X},
    {"cubicOut", 0.5, 0.875, X},
    {"cubicOut", 0.75, 0.984375, X},
    {"cubicInOut", 0.25, 0.0625, X},
    {"cubicInOut", 0.5, 0.5, X},
    {"cubicInOut", 0.75, 0.9375, X},
    {"cubicOutIn", 0.25, 0.4375, X},
    {"cubicOutIn", 0.5, 0.5, X},
    {"cubicOutIn", 0.75, 0.5625, X},

    {"quartIn", 0.25, 0.00390625, X},
    {"quartIn", 0.5, 0.0625, X},
    {"quartIn", 0.75, 0.31640625, X},
    {"quartOut", 0.25, 0.68359375, X},
    {"quartOut", 0.5, 0.9375, X},
    {"quartOut", 0.75, 0.99609375, X},
    {"quartInOut", 0.25, 0.03125, X},
    {"quartInOut", 0.5, 0.5, X},
    {"quartInOut", 0.75, 0.96875, X},
    {"quartOutIn", 0.25, 0.46875, X},
    {"quartOutIn", 0.5, 0.5, X},
    {"quartOutIn", 0.75, 0.53125, X},

    {"quintIn", 0.25, 0.0009765625, X},
    {"quintIn", 0.5, 0.03125, X},
    {"quintIn", 0.75, 0.2373046875, X},
    {"quintOut", 0.25, 0.7626953125, X},
    {"quintOut", 0.5, 0.96875, X},
    {"quintOut", 0.75, 0.9990234375, X},
    {"quintInOut", 0.25, 0.015625, X},
    {"quintInOut", 0.5, 0.5, X},
    {"quintInOut", 0.75, 0.984375, X},
    {"quintOutIn", 0.25, 0.484375, X},
    {"quintOutIn", 0.5, 0.5, X},
    {"quintOutIn", 0.75, 0.515625, X},

    {"expoIn", 0.25, 0.005524272, S7},
    {"expoIn", 0.5, 0.03125, S7},
    {"expoIn", 0.75, 0.1767767, S7},
    {"expoOut", 0.25, 0.8232233, S7},
    {"expoOut", 0.5, 0.96875, S7},
    {"expoOut", 0.75, 0.9944757, S7},
    {"expoInOut", 0.25, 0.015625, S7},
    {"expoInOut", 0.5, 0.5, X},
    {"expoInOut", 0.75, 0.984375, S7},
    {"expoOutIn", 0.25, 0.484375, S7},
    {"expoOutIn", 0.5, 0.5, X},
    {"expoOutIn", 0.75, 0.515625, S7},

    {"circIn", 0.25, 0.03175416, S7},
    {"circIn", 0.5, 0.1339746, S7},
    {"circIn", 0.75, 0.3385622, S7},
    {"circOut", 0.25, 0.6614378, S7},
    {"circOut", 0.5, 0.8660254, S7},
    {"circOut", 0.75, 0.9682458, S7},
    {"circInOut", 0.25, 0.0669873, S7},
    {"circInOut", 0.5, 0.5, X},
    {"circInOut", 0.75, 0.9330127, S7},
    {"circOutIn", 0.25, 0.4330127, S7},
    {"circOutIn", 0.5, 0.5, X},
    {"circOutIn", 0.75, 0.5669873, S7},

    {"backIn", 0.25, -0.0641365625, U},
    {"backIn", 0.5, -0.0876975, U},
    {"backIn", 0.75, 0.1825903125, U},
    {"backOut", 0.25, 0.8174096875, U},
    {"backOut", 0.5, 1.0876975, U},
    {"backOut", 0.75, 1.0641365625, U},
    {"backInOut", 0.25, -0.09968184375, U},
    {"backInOut", 0.5, 0.5, X},
    {"backInOut", 0.75, 1.09968184375, U},
    {"backOutIn", 0.25, 0.54384875, U},
    {"backOutIn", 0.5, 0.5, X},
    {"backOutIn", 0.75, 0.45615125, U},

    {"bounceIn", 0.25, 0.02734375, X},
    {"bounceIn", 0.5, 0.234375, X},
    {"bounceIn", 0.75, 0.52734375, X},
    {"bounceOut", 0.25, 0.47265625, X},
    {"bounceOut", 0.5, 0.765625, X},
    {"bounceOut", 0.75, 0.97265625, X},
    {"bounceInOut", 0.25, 0.1171875, X},
    {"bounceInOut", 0.5, 0.5, X},
    {"bounceInOut", 0.75, 0.8828125, X},
    {"bounceOutIn", 0.25, 0.3828125, X},
    {"bounceOutIn", 0.5, 0.5, X},
    {"bounceOutIn", 0.75, 0.6171875, X},

    {"elasticIn", 0.25, -0.005524272, S7},
    {"elasticIn", 0.5, -0.015625, S7},
    {"elasticIn", 0.75, 0.08838835, S7},
    {"elasticOut", 0.25, 0.9116117, S7},
    {"elasticOut", 0.5, 1.015625, S7},
    {"elasticOut", 0.75, 1.005524, S7},
    {"elasticInOut", 0.25, -0.0078125, S7},
    {"elasticInOut", 0.5, 0.5, X},
    {"elasticInOut", 0.75, 1.0078125, S7},
    {"elasticOutIn", 0.25, 0.5078125, S7},
    {"elasticOutIn", 0.5, 0.5, X},
    {"elasticOutIn", 0.75, 0.4921875, S7},

    {"warpIn", 0.25, 0, X},
    {"warpIn", 0.5, 0, X},
    {"warpIn", 0.75, 0, X},
    {"warpOut", 0.25, 1, X},
    {"warpOut", 0.5, 1, X},
    {"warpOut", 0.75, 1, X},
    {"warpInOut", 0.25, 0, X},
    {"warpInOut", 0.5, 1, X},
    {"warpInOut", 0.75, 1, X},
    {"warpOutIn", 0.25, 0.5, X},
    {"warpOutIn", 0.5, 0.5, X},
    {"warpOutIn", 0.75, 0.5, X},
};

// Bounds, branch edges and arguments outside 0..1, which are not clamped
// except by the circular curves.
const Point kEdges[] = {
    {"linear", 0.3, 0.3, X},
    {"linear", 1.5, 1.5, X},
    {"linear", -0.5, -0.5, X},

    {"quadIn", -0.5, 0.25, X},
    {"quadOut", 1.5, 0.75, X},
    {"quadInOut", -0.5, 0.5, X},
    {"quadInOut", 1.5, 0.5, X},
    {"quartInOut", -0.5, 0.5, X},
    {"quartInOut", 1.5, 0.5, X},
    {"quartOut", -0.5, -4.0625, X},
    {"cubicOutIn", -0.5, -3.5, X},
    {"cubicOutIn", 1.5, 4.5, X},
    {"quartOutIn", -0.5, -7.5, X},
    {"quartOutIn", 1.5, 8.5, X},
    {"sineOut", 1.5, 0.7071068, S7},

    {"expoIn", 2, 1024, S7},
    {"expoIn", -1, 9.536743e-7, S7},
    {"expoOut", -1, -1023, S7},

    {"circIn", 1, 1, X},
    {"circIn", -1, 1, X},
    {"circIn", 1.0000001, 0, X},
    {"circIn", -1.5, 0, X},
    {"circOut", -0.001, 0, X},
    {"circOut", 2.001, 0, X},
    {"circOut", 1.5, 0.8660254, S7},
    {"circOut", 2, 0, X},
    {"circInOut", -0.6, 0.5, X},
    {"circInOut", 1.6, 0.5, X},
    {"circInOut", -0.25, 0.0669873, S7},
    {"circOutIn", -0.001, 0, X},
    {"circOutIn", 1.001, 1, X},

    {"backIn", 0.5, -0.08769750000000004, X},
    {"backIn", -0.5, -0.7630925, U},

    {"bounceOut", 0.36363636363636365, 0.9999999999999999, X},
    {"bounceOut", -0.5, 1.890625, X},
    {"bounceOut", 1.5, 3.234375, X},

    {"elasticOut", -0.5, 17, S7},

    {"warpIn", 0.999, 0, X},
    {"warpIn", 1, 1, X},
    {"warpIn", 2, 1, X},
    {"warpOut", std::numeric_limits<double>::denorm_min(), 1, X},
    {"warpOut", 0, 0, X},
    {"warpOut", -1, 0, X},
    {"warpOutIn", 0.5, 0.5, X},
    {"warpOutIn", 1, 1, X},
    {"warpOutIn", 3, 1, X},
    {"warpOutIn", -1, 0, X},
    {"warpInOut", 0.4999, 0, X},
};

}  // namespace

TEST(Easing, ValuesAtQuarters) {
  // The rows of a family are linked. cubicIn at 0.75 is 0.75 cubed, 0.421875, and cubicOut at 0.25
  // is 1 minus that, 0.578125. cubicInOut at 0.25 is half of cubicIn at 0.5, 0.0625, and
  // cubicOutIn at 0.25 is half of cubicOut at 0.5, 0.4375. backInOut breaks the pattern: half of
  // backIn at 0.5 would be about -0.0438, but the table wants about -0.0997, a deeper swing.
  for (const Point& p : kQuarters) check(p);
}

TEST(Easing, EdgeValues) {
  // Outside 0..1 the polynomial formulas simply carry on: quartOut at -0.5 is 1 - 1.5^4 = -4.0625,
  // and cubicOutIn at 1.5 is 0.5 + 2^3 / 2 = 4.5. Adding a general clamp to the curves would break
  // these rows.
  for (const Point& p : kEdges) check(p);
}

// An animation has to start and finish exactly on its end values. For the exponential curves this
// needs care: 2^(10 * (t - 1)) is about 0.00098 at 0, not 0, so the formula alone would not pass.
TEST(Easing, EveryCurveIsExactAtBothEnds) {
  for (std::size_t i = 0; i < Easing::COUNT; ++i) {
    const EasingFunction* e = Easing::all()[i];
    SCOPED_TRACE(std::string(Easing::names()[i]));
    EXPECT_EQ(e->apply(0.0), 0.0);
    EXPECT_EQ(e->apply(1.0), 1.0);
    // a negative zero compares equal to zero
    EXPECT_EQ(e->apply(-0.0), 0.0);
  }
  // The loop above cannot see the sign of a zero, so the negative zero that circInOut returns at
  // the start is pinned here. Rearranging its arithmetic could change the sign.
  EXPECT_TRUE(std::signbit(Easing::circInOut->apply(0.0)));
}

TEST(Easing, HalfWayOfInOutAndOutInIsExactlyHalf) {
  for (std::size_t i = 0; i < Easing::COUNT; ++i) {
    const std::string name(Easing::names()[i]);
    // Single-direction curves and linear are left out, as the rule concerns the point where two
    // halves meet.
    if (name.find("InOut") == std::string::npos && name.find("OutIn") == std::string::npos) continue;
    // sineInOut misses one half by a rounding step, as its table row shows, and warpInOut has
    // already jumped to 1 at that point.
    if (name == "sineInOut" || name == "warpInOut") continue;
    EXPECT_EQ(Easing::all()[i]->apply(0.5), 0.5) << name;
  }
  EXPECT_EQ(Easing::warpInOut->apply(0.5), 1.0);
}

// NaN fails every ordered comparison. The warp curves choose between constants, so a NaN ends in
// the branch that returns 1. The others have to pass it on, including the circular ones, whose
// range checks must not turn it into 0.
TEST(Easing, NaNGivesNaNExceptWarpWhichGivesOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (std::size_t i = 0; i < Easing::COUNT; ++i) {
    const std::string name(Easing::names()[i]);
    const double got = Easing::all()[i]->apply(nan);
    // Matches names that begin with "warp".
    if (name.rfind("warp", 0) == 0) {
      EXPECT_EQ(got, 1.0) << name;
    } else {
      EXPECT_TRUE(std::isnan(got)) << name;
    }
  }
}

// Cosine is symmetric around zero and the argument is not clamped, so -0.5 and 0.5 give the same
// result.
TEST(Easing, SineInIsEvenOutsideTheRange) { EXPECT_EQ(Easing::sineIn->apply(-0.5), Easing::sineIn->apply(0.5)); }

TEST(Easing, TableHoldsOneDistinctInstanceOfEachClassInOrder) {
  // The order is part of what is tested, including warpOut standing before warpIn. Code that
  // stores an index into the table would pick another curve if entries moved.
  const char* const expected[] = {
      "linear",       "sineIn",  "sineOut",  "sineInOut",  "sineOutIn",  "quadIn",    "quadOut",    "quadInOut",
      "quadOutIn",    "cubicIn", "cubicOut", "cubicInOut", "cubicOutIn", "quartIn",   "quartOut",   "quartInOut",
      "quartOutIn",   "quintIn", "quintOut", "quintInOut", "quintOutIn", "expoIn",    "expoOut",    "expoInOut",
      "expoOutIn",    "circIn",  "circOut",  "circInOut",  "circOutIn",  "bounceIn",  "bounceOut",  "bounceInOut",
      "bounceOutIn",  "backIn",  "backOut",  "backInOut",  "backOutIn",  "elasticIn", "elasticOut", "elasticInOut",
      "elasticOutIn", "warpOut", "warpIn",   "warpInOut",  "warpOutIn"};
  // Has to stop the test on a mismatch, since the loop below indexes this array up to COUNT.
  ASSERT_EQ(std::size(expected), Easing::COUNT);
  // Collects the addresses. If two names shared an instance, the set would end up smaller than
  // COUNT.
  std::set<const EasingFunction*> seen;
  for (std::size_t i = 0; i < Easing::COUNT; ++i) {
    EXPECT_EQ(Easing::names()[i], expected[i]);
    EXPECT_EQ(Easing::byName(expected[i]), Easing::all()[i]);
    seen.insert(Easing::all()[i]);
  }
  EXPECT_EQ(seen.size(), Easing::COUNT);

  // Names and pointers could agree with each other and still be bound to the wrong class, so a few
  // entries are checked by their dynamic type.
  EXPECT_NE(dynamic_cast<const Linear*>(Easing::all()[0]), nullptr);
  EXPECT_NE(dynamic_cast<const QuadIn*>(Easing::byName("quadIn")), nullptr);
  EXPECT_NE(dynamic_cast<const BounceOutIn*>(Easing::byName("bounceOutIn")), nullptr);
  EXPECT_NE(dynamic_cast<const WarpOut*>(Easing::byName("warpOut")), nullptr);
  // The named members and the lookup must lead to the same instance, which allows curves to be
  // compared by pointer.
  EXPECT_EQ(Easing::byName("quadIn"), Easing::quadIn);
  EXPECT_EQ(Easing::byName("elasticOutIn"), Easing::elasticOutIn);
}

// A wrong case or a mere prefix finds nothing. The answer is a null pointer rather than a fallback
// curve, so callers have to test it before applying.
TEST(Easing, LookupIsExactAndCaseSensitive) {
  EXPECT_EQ(Easing::byName("QuadIn"), nullptr);
  EXPECT_EQ(Easing::byName("quadin"), nullptr);
  EXPECT_EQ(Easing::byName("quad"), nullptr);
  EXPECT_EQ(Easing::byName(""), nullptr);
}

// The base class can be created and applied, but it stays at 0 even at time 1. A derived curve
// that fails to override apply would thus not reach its end value.
TEST(Easing, BaseCurveGivesZero) {
  const EasingFunction base;
  EXPECT_EQ(base.apply(0), 0.0);
  EXPECT_EQ(base.apply(0.5), 0.0);
  EXPECT_EQ(base.apply(1), 0.0);
}

TEST(Easing, Constants) {
  EXPECT_EQ(EasingConstants::PI, 3.141592653589793);
  EXPECT_EQ(EasingConstants::PI_H, 1.5707963267948966);
  EXPECT_EQ(EasingConstants::LN_2, 0.6931471805599453);
  // Ten times the natural logarithm of 2, so that exp(LN_2_10 * x) equals 2^(10 * x).
  EXPECT_EQ(EasingConstants::LN_2_10, 6.931471805599453);
  // The back rows follow from this number: backIn at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) =
  // -0.0876975. Changing it means recalculating those rows.
  EXPECT_EQ(EasingConstants::overshoot, 1.70158);
  EXPECT_EQ(EasingConstants::amplitude, 1.0);
  EXPECT_EQ(EasingConstants::period, 0.0003);
}
