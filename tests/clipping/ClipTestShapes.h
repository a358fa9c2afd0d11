#pragma once
// Builders shared by the clipping tests.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <vector>

#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {

// Lets the test framework print points.
inline void PrintTo(const TIntPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

}  // namespace vornalgo

namespace vornalgo::testing {

/// The counter-clockwise rectangle (left, bottom) - (right, top), Y up.
inline TPath Rect(std::int64_t left, std::int64_t bottom, std::int64_t right, std::int64_t top) {
    return TPath{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

inline double TotalArea(const TPaths& paths) {
    double area = 0.0;
    for (const TPath& path : paths) area += Area(path);
    return area;
}

/// Whether a point of winding number `winding` lies in the region of a set under `fillType`.
inline bool Filled(int winding, TPolyFillType fillType) {
    switch (fillType) {
        case pftEvenOdd: return winding % 2 != 0;
        case pftNonZero: return winding != 0;
        case pftPositive: return winding > 0;
        case pftNegative: return winding < 0;
    }
    return false;
}

/// Runs one operation on a subject and a clip set, each under its own fill rule, and returns the paths result.
inline TPaths Clip(TClipType clipType, const TPaths& subjects, const TPaths& clips, TPolyFillType subjectFill,
                   TPolyFillType clipFill, TInitOptions options = {}) {
    TClipper clipper(options);
    clipper.AddPaths(subjects, ptSubject, true);
    clipper.AddPaths(clips, ptClip, true);
    TPaths solution;
    EXPECT_TRUE(clipper.Execute(clipType, solution, subjectFill, clipFill));
    return solution;
}

/// The same with one fill rule for both sets.
inline TPaths Clip(TClipType clipType, const TPaths& subjects, const TPaths& clips,
                   TPolyFillType fillType = pftNonZero, TInitOptions options = {}) {
    return Clip(clipType, subjects, clips, fillType, fillType, options);
}

/// A random simple polygon: a star around (centerX, centerY) with `count` vertices (count >= 3) at increasing
/// angles, no two more than half a turn apart, and random radii in [0.2, 1] × radius.
inline TPath RandomStar(double centerX, double centerY, double radius, int count) {
    const double step = 2.0 * std::numbers::pi / count;
    TPath path;
    for (int i = 0; i < count; ++i) {
        const double angle = step * (i + 0.45 * TRandom::NextDouble());
        const double r = radius * (0.2 + 0.8 * TRandom::NextDouble());
        const TIntPoint p = IntPoint(centerX + r * std::cos(angle), centerY + r * std::sin(angle));
        if (path.empty() || !(path.back() == p)) path.push_back(p);
    }
    return path;
}

}  // namespace vornalgo::testing
