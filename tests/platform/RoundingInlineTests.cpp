/*
 * Holds RoundToInt64Inline to the results of RoundToInt64, first on chosen values, then on 100000
 * seeded random values and the tie next to each. NaN, 1e19 and minus infinity must throw
 * EConvertError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/Random.h"
#include "vornalgo/platform/Rounding.h"
#include "vornalgo/platform/RoundingInline.h"

namespace vornalgo {
namespace {

TEST(RoundingInline, AgreesWithTheHelper) {
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 to it gives exactly 1.0, so
    // rounding by floor(x + 0.5) would return 1 instead of 0.
    const double cases[] = {0.0,   -0.0,  0.5,   -0.5,  1.5,   -1.5,  2.5,   -2.5, 0.49999999999999994,
                            -0.49999999999999994, 4503599627370495.5, -4503599627370495.5, 4503599627370496.0,
                            9.2e18, -9.2e18, 1e15 + 0.5, 123456.5, -123457.5};
    for (double value : cases) EXPECT_EQ(RoundToInt64Inline(value), RoundToInt64(value)) << value;
    TRandom::SetSeed(11);
    for (int i = 0; i < 100000; ++i) {
        const double value = std::ldexp(TRandom::NextDouble() - 0.5, int(TRandom::NextInt(60)));
        ASSERT_EQ(RoundToInt64Inline(value), RoundToInt64(value)) << value;
        // From 2^52 up doubles have no fractions, so this sum is then a whole number rather than a
        // tie.
        const double tie = std::floor(value) + 0.5;
        ASSERT_EQ(RoundToInt64Inline(tie), RoundToInt64(tie)) << tie;
    }
    EXPECT_THROW((void)RoundToInt64Inline(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW((void)RoundToInt64Inline(1e19), EConvertError);
    EXPECT_THROW((void)RoundToInt64Inline(-std::numeric_limits<double>::infinity()), EConvertError);
}

}  // namespace
}  // namespace vornalgo
