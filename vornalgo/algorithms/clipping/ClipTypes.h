#pragma once
// The enumerations of the clipping engine.

#include <cstdint>

#include "vornalgo/platform/FlagSet.h"

namespace vornalgo {

/// The boolean operation of a clipping run.
enum TClipType : std::uint8_t { ctIntersection, ctUnion, ctDifference, ctXor };

/// Which set a path belongs to: the subjects, or the clips they are combined with.
enum TPolyType : std::uint8_t { ptSubject, ptClip };

/// Which points a set of paths covers, by their winding number (+1 inside a counter-clockwise ring, Y up):
/// odd (pftEvenOdd), not 0 (pftNonZero), greater than 0 (pftPositive), less than 0 (pftNegative).
enum TPolyFillType : std::uint8_t { pftEvenOdd, pftNonZero, pftPositive, pftNegative };

/// Options of a clipper: ioReverseSolution (outlines clockwise, holes counter-clockwise; the same rings, only
/// turned), ioStrictlySimple (strictly simple output: no ring passes the same point twice or has a vertex inside
/// one of its own edges; a ring that touched itself is cut there into rings that share that point, and
/// different rings may touch), ioPreserveCollinear (keep collinear vertices that are not spikes).
enum TInitOption : std::uint8_t { ioReverseSolution, ioStrictlySimple, ioPreserveCollinear };
using TInitOptions = TFlagSet<TInitOption>;

/// Which side of its output polygon an edge forms.
enum TEdgeSide : std::uint8_t { esLeft, esRight };

/// Direction of travel along a horizontal.
enum TDirection : std::uint8_t { dRightToLeft, dLeftToRight };

/// How polygon offsetting fills convex corners.
enum TJoinType : std::uint8_t { jtSquare, jtRound, jtMiter };

/// How polygon offsetting treats a path: as a polygon, as a closed line, or as an open line with butt,
/// square or round ends.
enum TEndType : std::uint8_t { etClosedPolygon, etClosedLine, etOpenButt, etOpenSquare, etOpenRound };

}  // namespace vornalgo
