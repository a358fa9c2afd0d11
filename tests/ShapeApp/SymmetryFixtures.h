#pragma once
// Outlines for the symmetry and congruence tests: regular and rounded polygons, random stars with a chosen
// rotational and mirror symmetry, and rigid copies of outlines (turned, moved, restarted, reversed).

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo::testing {

inline TVPolyline2D Outline(std::initializer_list<TPoint2D> points) { return TVPolyline2D(points); }

/// The same points followed by the first again.
inline TVPolyline2D Closed(const TVPolyline2D& outline) {
    TVPolyline2D closed(outline.Items());
    closed.Add(outline.First());
    return closed;
}

/// Turned counter-clockwise by `degrees` about the origin, then moved by `shift`.
inline TVPolyline2D Turned(const TVPolyline2D& outline, double degrees, TPoint2D shift) {
    TVPolyline2D turned(outline.Items());
    turned.Rotate(degrees * kPi / 180.0);
    turned.Translate(shift);
    return turned;
}

/// The same cyclic outline listed from vertex `start`.
inline TVPolyline2D StartedAt(const TVPolyline2D& outline, int start) {
    TVPolyline2D restarted;
    for (int i = 0; i < outline.Count(); ++i) restarted.Add(outline[(start + i) % outline.Count()]);
    return restarted;
}

inline TVPolyline2D Backwards(const TVPolyline2D& outline) {
    TVPolyline2D reversed(outline.Items());
    reversed.Reverse();
    return reversed;
}

/// x negated: the mirror image, listed in the same order (so clockwise when the original is not).
inline TVPolyline2D Mirrored(const TVPolyline2D& outline) {
    TVPolyline2D mirrored;
    for (const TPoint2D& p : outline) mirrored.Add({-p.X, p.Y});
    return mirrored;
}

inline TVPolyline2D RegularPolygon(int sides, double radius, TPoint2D centre, double phase = 0.0) {
    TVPolyline2D polygon;
    for (int i = 0; i < sides; ++i) {
        const double angle = phase + kTwoPi * i / sides;
        polygon.Add(centre + TPoint2D(std::cos(angle), std::sin(angle)) * radius);
    }
    return polygon;
}

/// A counter-clockwise square of side `side` from (0, 0) whose corners are rounded with `radius`, corner c
/// sampled into pieces[c] edges.
inline TVPolyline2D RoundedSquare(double side, double radius, const std::vector<int>& pieces) {
    const TPoint2D centres[4] = {{side - radius, radius}, {side - radius, side - radius}, {radius, side - radius}, {radius, radius}};
    TVPolyline2D outline;
    for (int c = 0; c < 4; ++c) {
        const double from = -kPi / 2 + c * kPi / 2;
        for (int k = 0; k <= pieces[c]; ++k) {
            const double angle = from + (kPi / 2) * k / pieces[c];
            outline.Add(centres[c] + TPoint2D(std::cos(angle), std::sin(angle)) * radius);
        }
    }
    return outline;
}

/// A star-shaped outline about the origin of `sectors` equal sectors, each holding `perSector` vertices at
/// random radii (40 to 100) and angles. With `mirrored` every sector is symmetric about its middle, so the
/// outline has `sectors` mirror axes as well as its `sectors`-fold rotation.
inline TVPolyline2D SymmetricStar(std::mt19937_64& random, int sectors, int perSector, bool mirrored) {
    std::uniform_real_distribution<double> radius(40.0, 100.0);
    std::uniform_real_distribution<double> unit(0.05, 0.95);
    const double width = kTwoPi / sectors;
    std::vector<double> fractions;
    std::vector<double> radii;
    const int drawn = mirrored ? (perSector + 1) / 2 : perSector;
    for (int i = 0; i < drawn; ++i) fractions.push_back(unit(random) * (mirrored ? 0.5 : 1.0));
    std::sort(fractions.begin(), fractions.end());
    for (int i = 0; i < drawn; ++i) radii.push_back(radius(random));
    if (mirrored) {
        // Odd counts put one vertex on the sector's middle; the rest mirror across it.
        if (perSector % 2 == 1) fractions.back() = 0.5;
        for (int i = drawn - 1 - perSector % 2; i >= 0; --i) {
            fractions.push_back(1.0 - fractions[i]);
            radii.push_back(radii[i]);
        }
    }
    TVPolyline2D star;
    for (int s = 0; s < sectors; ++s)
        for (std::size_t i = 0; i < fractions.size(); ++i) {
            const double angle = width * (s + fractions[i]);
            star.Add(TPoint2D(std::cos(angle), std::sin(angle)) * radii[i]);
        }
    return star;
}

}  // namespace vornalgo::testing
