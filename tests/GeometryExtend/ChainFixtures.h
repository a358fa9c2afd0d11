#pragma once
// Builders shared by the chain tests: chains from point lists, closed squares, and generated simple outlines.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>

#include "vornalgo/algorithms/GeometryExtend/MChain.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"

namespace vornalgo::testing {

inline TMChain Chain(std::initializer_list<TPoint2D> points) {
    TMChain chain;
    for (const TPoint2D& p : points) chain.Add(p);
    return chain;
}

/// The closed counter-clockwise square with its lower left corner at (left, bottom).
inline TVPolyline2D Square(double left, double bottom, double side) {
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}, {left, bottom}};
}

/// A closed star-shaped outline about (cx, cy): `corners` points at increasing angles, radii drawn from
/// [rMin, rMax]; simple by construction, counter-clockwise.
inline TVPolyline2D Star(std::mt19937_64& random, int corners, double cx, double cy, double rMin, double rMax) {
    std::uniform_real_distribution<double> radius(rMin, rMax);
    std::uniform_real_distribution<double> jitter(0.1, 0.9);
    TVPolyline2D outline;
    const double step = 2.0 * M_PI / corners;
    for (int i = 0; i < corners; ++i) {
        const double angle = (i + jitter(random)) * step;
        const double r = radius(random);
        outline.Add({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    outline.Add(outline.First());
    return outline;
}

/// The winding number of the closed ring `outline` about p (p not on it).
inline int Winding(const TVPolyline2D& outline, const TPoint2D& p) {
    int winding = 0;
    for (int i = 0; i + 1 < outline.Count(); ++i) {
        const TPoint2D& a = outline[i];
        const TPoint2D& b = outline[i + 1];
        const double side = (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y);
        if (a.Y <= p.Y && b.Y > p.Y && side > 0) ++winding;
        if (a.Y > p.Y && b.Y <= p.Y && side < 0) --winding;
    }
    return winding;
}

/// The distance from p to the nearest segment of `outline`.
inline double BoundaryDistance(const TVPolyline2D& outline, const TPoint2D& p) {
    double best = 1e300;
    for (int i = 0; i + 1 < outline.Count(); ++i) best = std::min(best, TVLine2D(outline[i], outline[i + 1]).SegmentDistanceTo(p));
    return best;
}

/// Segments ab and cd cross or touch, by orientation signs (an oracle independent of the library's tests).
inline bool SegmentsMeet(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& d) {
    auto orient = [](const TPoint2D& p, const TPoint2D& q, const TPoint2D& r) {
        const double v = (q.X - p.X) * (r.Y - p.Y) - (q.Y - p.Y) * (r.X - p.X);
        return (v > 0) - (v < 0);
    };
    auto within = [](const TPoint2D& p, const TPoint2D& q, const TPoint2D& r) {
        return std::min(p.X, q.X) <= r.X && r.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= r.Y && r.Y <= std::max(p.Y, q.Y);
    };
    const int o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) || (o3 == 0 && within(c, d, a)) ||
           (o4 == 0 && within(c, d, b));
}

/// Some segment of one closed outline meets some segment of the other (brute force over all pairs).
inline bool BoundariesMeet(const TVPolyline2D& a, const TVPolyline2D& b) {
    for (int i = 0; i + 1 < a.Count(); ++i)
        for (int j = 0; j + 1 < b.Count(); ++j)
            if (SegmentsMeet(a[i], a[i + 1], b[j], b[j + 1])) return true;
    return false;
}

/// The least distance between the two outlines' boundaries, by vertex-to-segment pairs (0 when they cross is not
/// told apart; callers use it only to skip borderline cases).
inline double BoundaryGap(const TVPolyline2D& a, const TVPolyline2D& b) {
    double best = 1e300;
    for (const TPoint2D& p : a) best = std::min(best, BoundaryDistance(b, p));
    for (const TPoint2D& p : b) best = std::min(best, BoundaryDistance(a, p));
    return best;
}

}  // namespace vornalgo::testing
