#pragma once
// Builders shared by the clipping tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/IntArith.h"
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

/// Sign of the turn a -> b -> c, exact.
inline int Turn(const TIntPoint& a, const TIntPoint& b, const TIntPoint& c) {
    return CompareProducts(b.X - a.X, c.Y - a.Y, b.Y - a.Y, c.X - a.X);
}

inline std::string Text(const TIntPoint& p) {
    std::ostringstream text;
    text << "(" << p.X << ", " << p.Y << ")";
    return text.str();
}

/// Two edges of the ring that run along one stretch of a line (a zero-width bridge or spike); empty
/// when none.
inline std::string SharedStretch(const TPath& ring) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TIntPoint& a = ring[i];
        const TIntPoint& b = ring[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            const TIntPoint& c = ring[j];
            const TIntPoint& d = ring[(j + 1) % n];
            if (Turn(a, b, c) != 0 || Turn(a, b, d) != 0) continue;
            // Collinear: the stretch is shared when the projections overlap by more than a point.
            const bool byX = a.X != b.X;
            std::int64_t lo1 = byX ? a.X : a.Y, hi1 = byX ? b.X : b.Y, lo2 = byX ? c.X : c.Y, hi2 = byX ? d.X : d.Y;
            if (lo1 > hi1) std::swap(lo1, hi1);
            if (lo2 > hi2) std::swap(lo2, hi2);
            if (std::max(lo1, lo2) < std::min(hi1, hi2)) return Text(a) + "-" + Text(b) + " and " + Text(c) + "-" + Text(d);
        }
    }
    return {};
}

/// Distance from `p` to the nearest edge of the closed paths.
inline double DistanceToPaths(const TIntPoint& p, const TPaths& paths) {
    double best = INFINITY;
    for (const TPath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TIntPoint& a = path[i];
            const TIntPoint& b = path[(i + 1) % path.size()];
            const double dx = double(b.X) - a.X;
            const double dy = double(b.Y) - a.Y;
            const double length2 = dx * dx + dy * dy;
            double t = length2 > 0 ? ((double(p.X) - a.X) * dx + (double(p.Y) - a.Y) * dy) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y));
        }
    }
    return best;
}

/// The first fault of a result tree's placement, or an empty text: a node oriented against IsHole (outlines
/// positive, or negative with `reverse`), a vertex of a node outside its parent by more than rounding explains,
/// or a node that lies inside one of its siblings. Slivers less than a unit wide are only checked for
/// orientation.
inline std::string TreeFault(const TPolyTree& tree, bool reverse) {
    // Vertices of `inner` strictly outside `outer` farther than rounding explains (a vertex and the ends of the
    // edge it touches each move up to 0.71), and vertices strictly inside it.
    const auto outsideAndInside = [](const TPath& inner, const TPath& outer) {
        int outside = 0;
        int inside = 0;
        for (const TIntPoint& p : inner) {
            const int where = PointInPolygon(p, outer);
            if (where == 1) ++inside;
            if (where == 0 && DistanceToPaths(p, {outer}) > 2.0) ++outside;
        }
        return std::pair{outside, inside};
    };
    for (const auto& owned : tree.AllNodes()) {
        const TPolyNode& node = *owned;
        if (node.IsOpen()) continue;
        if ((Area(node.Contour()) > 0) == (node.IsHole() != reverse)) return "a node is oriented against IsHole";
        // A sliver thinner than a unit is a rounding artefact: where it lies is up to the rounding.
        double perimeter = 0.0;
        for (std::size_t i = 0; i < node.Contour().size(); ++i)
            perimeter += node.Contour()[i].DistanceTo(node.Contour()[(i + 1) % node.Contour().size()]);
        if (2.0 * std::fabs(Area(node.Contour())) < perimeter) continue;
        const TPolyNode* parent = node.Parent();
        if (parent != &tree && outsideAndInside(node.Contour(), parent->Contour()).first > 0)
            return "a node has a vertex outside its parent";
        for (int i = 0; i < parent->ChildCount(); ++i) {
            const TPolyNode* sibling = parent->GetChild(i);
            if (sibling == &node || sibling->IsOpen()) continue;
            const auto [outside, inside] = outsideAndInside(node.Contour(), sibling->Contour());
            if (outside == 0 && 2 * inside > static_cast<int>(node.Contour().size()))
                return "a node lies inside its sibling";
        }
    }
    return {};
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
