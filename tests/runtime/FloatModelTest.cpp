// The engine relies on exact double results: the build must neither contract
// a*b+c into a fused multiply-add nor enable fast-math.
#include <gtest/gtest.h>

#include <cmath>

namespace {

volatile double va = 1.0 + 0x1p-52;
volatile double vb = 1.0 - 0x1p-52;
volatile double vc = -1.0;

TEST(FloatModel, NoFusedMultiplyAdd) {
  double a = va, b = vb, c = vc;
  // Rounded product is exactly 1.0, so the separate sum is 0; a fused one is -2^-104.
  EXPECT_EQ(a * b + c, 0.0);
  EXPECT_EQ(std::fma(a, b, c), -0x1p-104);
}

TEST(FloatModel, NanStaysUnordered) {
  volatile double z = 0.0;
  double n = z / z;
  EXPECT_TRUE(std::isnan(n));
  EXPECT_FALSE(n == n);
}

}  // namespace
