#pragma once
// Checks that a point lies within a tolerance of another, coordinate by coordinate.

#include <gtest/gtest.h>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo::testing {

inline void ExpectNear(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
}

}  // namespace vornalgo::testing
