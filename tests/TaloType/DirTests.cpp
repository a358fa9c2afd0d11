/*
 * Checks the direction helpers: conversion to and from arrow key codes, unit vectors, reversal,
 * quarter turns and the signed remainder. The checks lean on each other, comparing a turn or a
 * reversal with what happens to the unit vector, so a direction mapped wrongly in one helper shows
 * up against another. Diagonals can be reversed but have no key code, unit vector or quarter turn,
 * and drAny is refused wherever it is tried.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/TaloType/values/Dir.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;

constexpr TDir kAxes[] = {drLeft, drRight, drDown, drUp};
// Includes the diagonals but not drAny, which has no opposite.
constexpr TDir kAllReal[] = {drLeft, drRight, drDown, drUp, drLeftDown, drLeftUp, drRightDown, drRightUp};

TEST(DirUtils, ArrowKeyCodesRoundTripAndRejectOthers) {
    // The codes 37 to 40 are the Windows arrow keys left, up, right and down; 36 and 41 below are
    // the nearest codes on either side.
    for (int code = 37; code <= 40; ++code) EXPECT_EQ(TDirUtils::DirToWindowsDir(TDirUtils::WindowsDirToDir(code)), code);
    EXPECT_EQ(TDirUtils::WindowsDirToDir(37), drLeft);
    EXPECT_EQ(TDirUtils::WindowsDirToDir(38), drUp);
    ExpectFailure<Exception>([] { (void)TDirUtils::WindowsDirToDir(36); }, "[Error] TDirUtils.WindowsDirToDir: 参数错误");
    ExpectFailure<Exception>([] { (void)TDirUtils::WindowsDirToDir(41); }, "[Error] TDirUtils.WindowsDirToDir: 参数错误");
    ExpectFailure<Exception>([] { (void)TDirUtils::DirToWindowsDir(drAny); }, "[Error] TDirUtils.DirToWindowsDir: 参数错误");
    ExpectFailure<Exception>([] { (void)TDirUtils::DirToWindowsDir(drRightUp); }, "[Error] TDirUtils.DirToWindowsDir: 参数错误");
}

TEST(DirUtils, VectorsAndReversal) {
    EXPECT_EQ(TDirUtils::DirToVec(drLeft), TPoint2D(-1, 0));
    EXPECT_EQ(TDirUtils::DirToVec(drRight), TPoint2D(1, 0));
    EXPECT_EQ(TDirUtils::DirToVec(drDown), TPoint2D(0, -1));
    EXPECT_EQ(TDirUtils::DirToVec(drUp), TPoint2D(0, 1));
    ExpectFailure<Exception>([] { (void)TDirUtils::DirToVec(drLeftDown); }, "[Error] TDirUtils.DirToVec: 参数错误");
    for (TDir dir : kAllReal) {
        EXPECT_NE(TDirUtils::Reverse(dir), dir);
        EXPECT_EQ(TDirUtils::Reverse(TDirUtils::Reverse(dir)), dir);
    }
    for (TDir dir : kAxes) EXPECT_EQ(TDirUtils::DirToVec(TDirUtils::Reverse(dir)), -TDirUtils::DirToVec(dir));
    EXPECT_EQ(TDirUtils::Reverse(drLeftUp), drRightDown);
    EXPECT_EQ(TDirUtils::Reverse(drLeftDown), drRightUp);
    ExpectFailure<Exception>([] { (void)TDirUtils::Reverse(drAny); }, "[Error] TDirUtils.Reverse: 参数错误");
}

TEST(DirUtils, RotateN90DegreesTurnsByQuarters) {
    // Positive counts turn counter-clockwise, and only the count modulo 4 matters: -6 is the same
    // as 2, so left becomes right.
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drLeft, -6), drRight);
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drUp, -1), drRight);
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drRight, 5), drUp);
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drRight, 1), drUp);
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drDown, 1), drRight);
    for (TDir dir : kAxes) {
        EXPECT_EQ(TDirUtils::RotateN90Degrees(dir, 4), dir);
        EXPECT_EQ(TDirUtils::RotateN90Degrees(dir, -4), dir);
        EXPECT_EQ(TDirUtils::RotateN90Degrees(dir, 2), TDirUtils::Reverse(dir));
        // A quarter turn counter-clockwise turns the unit vector the same way.
        EXPECT_EQ(TDirUtils::DirToVec(TDirUtils::RotateN90Degrees(dir, 1)), TDirUtils::DirToVec(dir).RotateCcw90());
        EXPECT_EQ(TDirUtils::DirToVec(TDirUtils::RotateN90Degrees(dir, -1)), TDirUtils::DirToVec(dir).RotateCw90());
    }
    // Turn counts near the ends of the 32-bit range wrap without changing the quarter.
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drRight, INT_MAX), drDown);
    // INT_MAX is 3 modulo 4, three quarters counter-clockwise or one clockwise, so up becomes
    // right. INT_MIN is a multiple of 4 and changes nothing.
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drUp, INT_MAX), drRight);
    EXPECT_EQ(TDirUtils::RotateN90Degrees(drRight, INT_MIN), drRight);
    ExpectFailure<Exception>([] { (void)TDirUtils::RotateN90Degrees(drLeftUp, 1); }, "[Error] TDirUtils.RotateN90Degrees: 参数错误");
    ExpectFailure<Exception>([] { (void)TDirUtils::RotateN90Degrees(drAny, 0); }, "[Error] TDirUtils.RotateN90Degrees: 参数错误");
}

TEST(DirUtils, ModWithDivisorTakesTheDivisorsSign) {
    struct Case {
        int dividend, divisor, remainder;
    };
    // Unlike the % operator, a nonzero remainder has the sign of the divisor: -7 % 3 is -1, and
    // adding 3 gives 2. INT_MIN with -1 needs its own handling, as the quotient overflows an int
    // and % is undefined there.
    const Case cases[] = {{-7, 3, 2},  {7, -3, -2}, {-6, 3, 0},       {6, 3, 0}, {7, 3, 1},
                          {-7, -3, -1}, {0, 5, 0},  {INT_MIN, -1, 0}, {INT_MIN, 3, 1}, {INT_MAX, -2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(TDirUtils::ModWithDivisor(c.dividend, c.divisor), c.remainder) << c.dividend << " mod " << c.divisor;
    EXPECT_THROW((void)TDirUtils::ModWithDivisor(5, 0), EIntOverflow);
}

}  // namespace
}  // namespace vornalgo
