/*
 * Converts direction codes to and from arrow-key codes, and to unit vectors, opposites and quarter
 * turns. The switch-based conversions name each value they accept and send the rest to
 * FailParameter, which puts the method's name in the exception text. RotateN90Degrees works by
 * position instead: QuarterOf finds the direction in kQuarters and ModWithDivisor brings the
 * turned position back into the table.
 */
#include "vornalgo/algorithms/TaloType/values/Dir.h"

#include <string>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// Being [[noreturn]], it lets the default branches below end without a return value.
[[noreturn]] void FailParameter(const char* method) {
    throw Exception(std::string("[Error] TDirUtils.") + method + ": 参数错误");
}

// The axis directions counted counter-clockwise from +X.
constexpr TDir kQuarters[4] = {drRight, drUp, drLeft, drDown};

// The result -1 marks drAny and the diagonals, which have no place in kQuarters; test for it
// before using the result as an index.
int QuarterOf(TDir dir) {
    for (int quarter = 0; quarter < 4; ++quarter)
        if (kQuarters[quarter] == dir) return quarter;
    return -1;
}

}  // namespace

TDir TDirUtils::WindowsDirToDir(int windowsDir) {
    switch (windowsDir) {
        case 37: return drLeft;
        case 38: return drUp;
        case 39: return drRight;
        case 40: return drDown;
        default: FailParameter("WindowsDirToDir");
    }
}

int TDirUtils::DirToWindowsDir(TDir dir) {
    switch (dir) {
        case drLeft: return 37;
        case drUp: return 38;
        case drRight: return 39;
        case drDown: return 40;
        default: FailParameter("DirToWindowsDir");
    }
}

TPoint2D TDirUtils::DirToVec(TDir dir) {
    switch (dir) {
        case drLeft: return {-1.0, 0.0};
        case drRight: return {1.0, 0.0};
        case drDown: return {0.0, -1.0};
        case drUp: return {0.0, 1.0};
        default: FailParameter("DirToVec");
    }
}

TDir TDirUtils::Reverse(TDir dir) {
    switch (dir) {
        case drLeft: return drRight;
        case drRight: return drLeft;
        case drDown: return drUp;
        case drUp: return drDown;
        case drLeftDown: return drRightUp;
        case drRightUp: return drLeftDown;
        case drLeftUp: return drRightDown;
        case drRightDown: return drLeftUp;
        default: FailParameter("Reverse");
    }
}

TDir TDirUtils::RotateN90Degrees(TDir oriDir, int n) {
    const int quarter = QuarterOf(oriDir);
    if (quarter < 0) FailParameter("RotateN90Degrees");
    // The sum wraps in 32 bits; 2^32 is a multiple of 4, so the wrap does not change the quarter.
    const int turned = static_cast<int>(static_cast<std::uint32_t>(quarter) + static_cast<std::uint32_t>(n));
    // The floored remainder keeps the index in 0..3 for negative turns too: drRight with n = -1
    // gives turned = -1, index 3, drDown.
    return kQuarters[ModWithDivisor(turned, 4)];
}

int TDirUtils::ModWithDivisor(int dividend, int divisor) {
    if (divisor == 0) throw EIntOverflow("Division by zero");
    // The one quotient that does not fit (INT_MIN / -1) has remainder 0.
    if (divisor == -1) return 0;
    int remainder = dividend % divisor;
    // The % operator takes the dividend's sign, so a nonzero remainder of the wrong sign is moved
    // by one divisor: -7 % 3 is -1 and becomes 2.
    if ((divisor > 0 && remainder < 0) || (divisor < 0 && remainder > 0)) remainder += divisor;
    return remainder;
}

}  // namespace vornalgo
