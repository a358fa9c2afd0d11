#pragma once
// Outlines and oracles shared by the nesting outline tests.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo::testing {


/// n points at equal angles a at radius 100 + 10 sin(50 a), counter-clockwise, open.
inline TDynPoints2D Wavy(int n, double scale = 1.0) {
    TDynPoints2D points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double r = (100 + 10 * std::sin(50 * a)) * scale;
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

/// A comb of `teeth` teeth of width 40 at pitch 60, height 300, with notches 20 wide and 200 deep opening
/// upward; closed, counter-clockwise, its bottom edge split into 40 collinear pieces.
inline TDynPoints2D Comb(int teeth) {
    const double width = 60.0 * teeth - 20;
    TDynPoints2D points;
    for (int i = 0; i < 40; ++i) points.emplace_back(width * i / 40, 0);
    points.emplace_back(width, 0);
    for (int t = teeth - 1; t >= 0; --t) {
        const double right = 60.0 * t + 40;
        const double left = 60.0 * t;
        points.emplace_back(right, 300);
        points.emplace_back(left, 300);
        if (t > 0) {
            points.emplace_back(left, 100);
            points.emplace_back(left - 20, 100);
        }
    }
    points.emplace_back(0, 0);
    return points;
}

/// A star-shaped simple polygon of n points at random angles and radii in [r0, r1], counter-clockwise, open.
inline TDynPoints2D RandomStar(std::mt19937& random, int n, double r0, double r1, TPoint2D centre = {}) {
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (double& a : angles) a = std::uniform_real_distribution<double>(0, 2 * kPi)(random);
    std::sort(angles.begin(), angles.end());
    TDynPoints2D points;
    for (const double a : angles) {
        const double r = std::uniform_real_distribution<double>(r0, r1)(random);
        points.push_back(centre + TPoint2D(r * std::cos(a), r * std::sin(a)));
    }
    return points;
}

/// A smooth random outline of n points at equal angles: a radius of 80 with eight random harmonics (orders up
/// to 24, amplitudes up to 6), counter-clockwise, open.
inline TDynPoints2D RandomBlob(std::mt19937& random, int n) {
    std::uniform_real_distribution<double> unit(0, 1);
    double order[8], amplitude[8], phase[8];
    for (int k = 0; k < 8; ++k) {
        order[k] = 1 + static_cast<int>(unit(random) * 24);
        amplitude[k] = 6 * unit(random);
        phase[k] = 2 * kPi * unit(random);
    }
    TDynPoints2D points;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        double r = 80;
        for (int k = 0; k < 8; ++k) r += amplitude[k] * std::sin(order[k] * a + phase[k]);
        points.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

/// Distance from p to the closed ring through the points.
inline double DistanceToRing(const std::vector<TPoint2D>& ring, const TPoint2D& p) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ring.size(); ++i)
        best = std::min(best, TLine2D(ring[i], ring[(i + 1) % ring.size()]).DistanceDirect(p));
    return best;
}

/// Winding number of the closed ring around p (0 outside).
inline int Winding(const std::vector<TPoint2D>& ring, const TPoint2D& p) {
    int winding = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const TPoint2D& a = ring[i];
        const TPoint2D& b = ring[(i + 1) % ring.size()];
        const double side = (b - a).CrossMul(p - a);
        if (a.Y <= p.Y) {
            if (b.Y > p.Y && side > 0) ++winding;
        } else if (b.Y <= p.Y && side < 0) {
            --winding;
        }
    }
    return winding;
}

/// Every point lies inside the ring or within tol of it; the worst excess distance, 0 when all do.
inline double WorstOutside(const std::vector<TPoint2D>& ring, const std::vector<TPoint2D>& points, double tol) {
    double worst = 0.0;
    for (const TPoint2D& p : points) {
        if (Winding(ring, p) != 0) continue;
        const double d = DistanceToRing(ring, p);
        if (d > tol) worst = std::max(worst, d);
    }
    return worst;
}

}  // namespace vornalgo::testing
