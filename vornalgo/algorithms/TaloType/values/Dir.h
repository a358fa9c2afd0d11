#pragma once
// TDir, the direction codes of the library, and TDirUtils, their conversions. Y points up, so drUp is +Y.

#include <cstdint>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

enum TDir : std::uint8_t {
    drAny,        // no particular direction
    drLeft,       // towards -X
    drRight,      // towards +X
    drDown,       // towards -Y
    drUp,         // towards +Y
    drLeftDown,   // diagonal -X -Y
    drLeftUp,     // diagonal -X +Y
    drRightDown,  // diagonal +X -Y
    drRightUp     // diagonal +X +Y
};

class TDirUtils {
public:
    TDirUtils() = delete;

    /// The arrow-key codes of the host's keyboard: 37 drLeft, 38 drUp, 39 drRight, 40 drDown. Any other code
    /// throws Exception "[Error] TDirUtils.WindowsDirToDir: 参数错误".
    [[nodiscard]] static TDir WindowsDirToDir(int windowsDir);
    /// The inverse of WindowsDirToDir; drAny and the diagonals throw Exception
    /// "[Error] TDirUtils.DirToWindowsDir: 参数错误".
    [[nodiscard]] static int DirToWindowsDir(TDir dir);
    /// The unit vector of an axis direction; drAny and the diagonals throw Exception
    /// "[Error] TDirUtils.DirToVec: 参数错误".
    [[nodiscard]] static TPoint2D DirToVec(TDir dir);
    /// The opposite direction (diagonals included); drAny throws Exception "[Error] TDirUtils.Reverse: 参数错误".
    [[nodiscard]] static TDir Reverse(TDir dir);
    /// An axis direction turned by n quarter turns, counter-clockwise for positive n, clockwise for negative
    /// n; any n is accepted. drAny and the diagonals throw Exception "[Error] TDirUtils.RotateN90Degrees: 参数错误".
    [[nodiscard]] static TDir RotateN90Degrees(TDir oriDir, int n);
    /// The floored remainder: the sign of the divisor, (-7, 3) gives 2, (7, -3) gives -2. A divisor of 0
    /// throws EIntOverflow "Division by zero".
    [[nodiscard]] static int ModWithDivisor(int dividend, int divisor);
};

}  // namespace vornalgo
