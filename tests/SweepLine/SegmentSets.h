#pragma once
// Generated segment sets for the intersector oracles: random segments, grids whose segments share ends,
// collinear runs that overlap, vertical and horizontal runs, knots of segments vertical or horizontal within the
// tolerance, stars of many directions through few points, and a grid far from the origin.

#include <cmath>
#include <random>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo::testing {

enum TSegmentSetKind { kRandomSegments, kGridSegments, kCollinearRuns, kAxisRuns, kNearAxisKnots, kStarKnots, kFarGrid };

/// `tol` scales the offsets of the near-axis knots: they stay within 0.4 of it.
inline TList<TVLine2D> MakeSegmentSet(TSegmentSetKind kind, int count, unsigned seed, double tol = 1e-6) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_int_distribution<int> cell(0, 12);
    std::uniform_int_distribution<int> choice(0, 3);
    std::uniform_int_distribution<int> knot(0, 6);
    std::uniform_real_distribution<double> offset(-0.4 * tol, 0.4 * tol);
    TList<TVLine2D> lines;
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case kRandomSegments: {
                const TPoint2D start(coordinate(random), coordinate(random));
                const TPoint2D direction(coordinate(random) - 50.0, coordinate(random) - 50.0);
                lines.Add({start, start + direction * 0.4});
                break;
            }
            case kGridSegments: {
                // Grid points joined to neighbours: shared ends, T-junctions and crossings of diagonals.
                const TPoint2D start(cell(random) * 5.0, cell(random) * 5.0);
                const int steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
                const auto* step = steps[choice(random)];
                const double length = (1 + choice(random)) * 5.0;
                lines.Add({start, start + TPoint2D(step[0], step[1]) * length});
                break;
            }
            case kCollinearRuns: {
                // Pieces of a few lines, overlapping one another.
                const int line = choice(random);
                const TPoint2D origin(0.0, line * 10.0);
                const TPoint2D direction = line % 2 == 0 ? TPoint2D(1.0, 0.5) : TPoint2D(1.0, -0.25);
                const double from = cell(random) * 4.0;
                const double to = from + (1 + cell(random)) * 2.0;
                lines.Add({origin + direction * from, origin + direction * to});
                break;
            }
            case kAxisRuns: {
                const double at = cell(random) * 5.0;
                const double from = cell(random) * 5.0 + (choice(random) == 0 ? 0.5 : 0.0);
                const double to = from + (1 + choice(random)) * 5.0;
                if (choice(random) % 2 == 0) {
                    lines.Add({{from, at}, {to, at}});
                } else {
                    lines.Add({{at, to}, {at, from}});
                }
                break;
            }
            case kNearAxisKnots: {
                // Segments off vertical or horizontal by less than the tolerance, and diagonals, through
                // the points of a small grid; either end first.
                const TPoint2D start(knot(random), knot(random));
                const double length = 1 + choice(random) % 3;
                const double skew = offset(random);
                const TPoint2D steps[] = {{skew, length}, {length, skew}, {length, length}, {length, -length}};
                const TPoint2D end = start + steps[choice(random)];
                lines.Add(choice(random) % 2 == 0 ? TVLine2D{start, end} : TVLine2D{end, start});
                break;
            }
            case kStarKnots: {
                // Sixteen directions through a few points, some pieces running on past them; the ones meant
                // vertical or horizontal are so only up to the rounding of the sine and cosine.
                const TPoint2D centre(2.0 * choice(random), 2.0 * choice(random));
                const double angle = std::uniform_int_distribution<int>(0, 15)(random) * kPi / 8;
                const TPoint2D direction(std::cos(angle), std::sin(angle));
                const double from = choice(random) == 0 ? -coordinate(random) / 50.0 : 0.0;
                const double to = 1.0 + choice(random) % 2;
                lines.Add({centre + direction * from, centre + direction * to});
                break;
            }
            case kFarGrid: {
                const TPoint2D start(987654.0 + knot(random) * 0.5, 123456.0 + knot(random) * 0.5);
                const int steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}};
                const auto* step = steps[choice(random)];
                lines.Add({start, start + TPoint2D(step[0], step[1]) * (0.5 * (1 + choice(random) % 3))});
                break;
            }
        }
    }
    return lines;
}

// Long lines within a few 1e-6 of one another, nearly horizontal, crossed by verticals and diagonals or by
// one another; and stars with nearly parallel pairs through their centre.
inline TList<TVLine2D> MakeFlatLineSet(int kind, unsigned seed) {
    std::mt19937 random(seed);
    const auto real = [&random](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto whole = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    TList<TVLine2D> lines;
    switch (kind) {
        case 0: {
            for (int i = whole(2, 8); i > 0; --i) {
                const double y = 1000 + whole(-3, 3) * 1e-6;
                lines.Add({{-1000 + whole(0, 3) * 100.0, y + whole(-2, 2) * 1e-6}, {3000 - whole(0, 3) * 100.0, y + whole(-2, 2) * 1e-6}});
            }
            for (int i = whole(0, 4); i > 0; --i) {
                const double x = whole(-5, 25) * 100 + whole(0, 1) * real(0, 100);
                lines.Add({{x, 0}, {x, 2000}});
            }
            for (int i = whole(0, 3); i > 0; --i) {
                const double x = real(-1000, 3000);
                const double slope = real(-2, 2);
                lines.Add({{x - 500, 1000 - 500 * slope}, {x + 500, 1000 + 500 * slope}});
            }
            break;
        }
        case 1: {
            for (int i = whole(2, 10); i > 0; --i)
                lines.Add({{real(-1000, 0), 1000 + real(-3e-6, 3e-6)}, {real(2000, 3000), 1000 + real(-3e-6, 3e-6)}});
            for (int i = whole(0, 4); i > 0; --i) {
                const double x = real(-1000, 3000);
                lines.Add({{x, real(0, 999)}, {x + whole(0, 1) * real(-1, 1), real(1001, 2000)}});
            }
            break;
        }
        default: {
            const TPoint2D centre(real(-10, 10), real(-10, 10));
            const double base = real(0, 3.14159);
            for (int i = whole(3, 12); i > 0; --i) {
                const double angle = whole(0, 2) == 0 ? base + whole(-3, 3) * 1e-9 : real(0, 3.14159);
                const TPoint2D direction(std::cos(angle), std::sin(angle));
                const double length = whole(0, 1) == 0 ? 1000 : real(1, 100);
                lines.Add({centre - direction * real(0, length), centre + direction * real(0.5, length)});
            }
        }
    }
    return lines;
}

}  // namespace vornalgo::testing
