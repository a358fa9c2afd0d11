// Fixed-seed fuzz of closed-path clipping against brute-force oracles: random subjects and clips on a coarse
// grid (shared vertices, collinear overlaps, touching edges) and in general position, every operation, every
// pair of fill rules, every combination of StrictlySimple, ReverseSolution and PreserveCollinear, paths and
// tree form. A few thousand cases run in the suite; VORNALGO_FUZZ_CASES=N runs N (VORNALGO_FUZZ_FIRST=K starts
// at case K, to replay one case found by a long run). The first 20 faults are reported in full, every one with
// VORNALGO_FUZZ_REPORT set.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {


constexpr int kSuiteCases = 3000;
// Only the presence of the variable counts, so a value of 0 raises the limit as well.
const int kReported = std::getenv("VORNALGO_FUZZ_REPORT") != nullptr ? 1000000 : 20;
constexpr std::uint64_t kSeed = 0x32F0221E;

// strtoll reads text that does not start with a number as 0, so the fallback stands in only for an
// unset variable.
std::int64_t EnvironmentCount(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text == nullptr ? fallback : std::strtoll(text, nullptr, 10);
}

// Holds what MakeCase draws and CheckCase runs. The order of the members matters, since
// FoundCasesStayMended fills the struct by position.
struct TFuzzCase {
    TPaths subjects;
    TPaths clips;
    TClipType clipType = ctIntersection;
    TPolyFillType subjectFill = pftEvenOdd;
    TPolyFillType clipFill = pftEvenOdd;
    TInitOptions options;
};

// A random path of 3 to 14 vertices: on the grid 0..6 (scaled by 1e5) or anywhere in [0, 1e8).
TPath RandomPath(bool coarse) {
    // NextInt(n) draws from 0 to n - 1, so a grid path has 3 to 8 vertices and only one in general
    // position can reach 14.
    const int count = 3 + int(TRandom::NextInt(coarse ? 6 : 12));
    TPath path;
    for (int i = 0; i < count; ++i) {
        // Seven values for each coordinate leave 49 places, which makes repeated vertices and
        // collinear edges common. The braces fix that X is drawn before Y.
        if (coarse) path.push_back({100000 * TRandom::NextInt(7), 100000 * TRandom::NextInt(7)});
        else path.push_back({TRandom::NextInt(100000000), TRandom::NextInt(100000000)});
    }
    return path;
}

// Case `index` of the sequence, independent of every other case.
TFuzzCase MakeCase(std::int64_t index) {
    // The product wraps modulo 2^64, which unsigned arithmetic defines; case 0 uses kSeed itself.
    // Later draws for the case, the sample points in CheckCase included, continue this stream.
    TRandom::SetSeed(kSeed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(index));
    TFuzzCase c;
    // The order of the draws is part of a case's identity: adding, dropping or swapping one makes
    // a case number noted earlier stand for a different case.
    const bool coarse = TRandom::NextInt(2) == 0;
    const int subjects = 1 + int(TRandom::NextInt(3));
    // With 0 clip paths a union or a difference is just the filled subject, and an intersection is
    // empty.
    const int clips = int(TRandom::NextInt(3));
    for (int i = 0; i < subjects; ++i) c.subjects.push_back(RandomPath(coarse));
    for (int i = 0; i < clips; ++i) c.clips.push_back(RandomPath(coarse));
    // These casts rely on the enumerators of both types running from 0 to 3.
    c.clipType = static_cast<TClipType>(TRandom::NextInt(4));
    c.subjectFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    c.clipFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    // Three bits, one for each option: 5, binary 101, sets ioStrictlySimple and
    // ioPreserveCollinear and leaves ioReverseSolution out.
    const std::int64_t options = TRandom::NextInt(8);
    if (options & 1) c.options.Include(ioStrictlySimple);
    if (options & 2) c.options.Include(ioReverseSolution);
    if (options & 4) c.options.Include(ioPreserveCollinear);
    return c;
}

// Writes the paths as nested braces, close to the initialisers in FoundCasesStayMended, so that a
// reported case can be carried over there. The comma after the last vertex is legal in a braced
// list.
std::string Describe(const TFuzzCase& c) {
    std::ostringstream text;
    const auto paths = [&](const TPaths& set) {
        text << "{";
        for (const TPath& path : set) {
            text << "{";
            for (const TIntPoint& p : path) text << "{" << p.X << ", " << p.Y << "}, ";
            text << "}, ";
        }
        text << "}";
    };
    text << "subjects ";
    paths(c.subjects);
    text << " clips ";
    paths(c.clips);
    text << " clipType " << int(c.clipType) << " fills " << int(c.subjectFill) << " " << int(c.clipFill)
         << " strict " << c.options.Contains(ioStrictlySimple) << " reverse " << c.options.Contains(ioReverseSolution)
         << " collinear " << c.options.Contains(ioPreserveCollinear);
    return text.str();
}

// Each winding number becomes in or out by its own input's fill rule, then the operation combines
// the two. A point filled in both inputs is in the intersection and the union but not in the
// difference or the XOR. OracleArea and the sampling in CheckCase both decide through this
// function.
bool InResult(const TFuzzCase& c, int subjectWinding, int clipWinding) {
    const bool inSubject = testing::Filled(subjectWinding, c.subjectFill);
    const bool inClip = testing::Filled(clipWinding, c.clipFill);
    switch (c.clipType) {
        case ctIntersection: return inSubject && inClip;
        case ctUnion: return inSubject || inClip;
        case ctDifference: return inSubject && !inClip;
        case ctXor: return inSubject != inClip;
    }
    return false;
}

// An input edge turned so that Y grows along it. The direction it had in its path survives in
// winding, and subject selects which of the two counts it changes.
struct TOracleEdge {
    double x1, y1, x2, y2;  // y1 < y2
    int winding;            // what passing it from left to right adds: -1 upward, +1 downward
    bool subject;
};

// The area of the operation's region from the winding numbers of the inputs, in Double, by horizontal slabs
// between every vertex height and every height where two input edges cross: inside a slab no edges cross, so
// the region is a row of trapezoids whose winding numbers follow from the edges to their left.
double OracleArea(const TFuzzCase& c) {
    std::vector<TOracleEdge> edges;
    const auto add = [&](const TPaths& set, bool subject) {
        for (const TPath& path : set) {
            for (std::size_t i = 0; i < path.size(); ++i) {
                const TIntPoint& a = path[i];
                const TIntPoint& b = path[(i + 1) % path.size()];
                // A horizontal edge never spans a slab, and the interpolation in the sweep below
                // divides by the edge's height. Its Y still enters heights through the sloped
                // edges next to it.
                if (a.Y == b.Y) continue;
                // In the square (0,0), (1,0), (1,1), (0,1) the right side rises in Y and gets -1,
                // the left side falls and gets +1. From left to right the count runs 0, 1, 0, so a
                // ring of positive area winds +1.
                if (a.Y < b.Y) edges.push_back({double(a.X), double(a.Y), double(b.X), double(b.Y), -1, subject});
                else edges.push_back({double(b.X), double(b.Y), double(a.X), double(a.Y), 1, subject});
            }
        }
    };
    add(c.subjects, true);
    add(c.clips, false);
    std::vector<double> heights;
    for (const TOracleEdge& e : edges) {
        heights.push_back(e.y1);
        heights.push_back(e.y2);
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const TOracleEdge& e = edges[i];
            const TOracleEdge& f = edges[j];
            const double ex = e.x2 - e.x1, ey = e.y2 - e.y1, fx = f.x2 - f.x1, fy = f.y2 - f.y1;
            const double denominator = ex * fy - ey * fx;
            // Parallel edges have no single crossing. Where collinear ones overlap, the overlap
            // starts and ends at vertices, whose heights are in the list already.
            if (denominator == 0) continue;
            // t and u are the fractions along e and f at which their lines meet. For e from (0,0)
            // to (2,2) and f from (2,0) to (0,2) the denominator is 8, t and u are both 0.5, and
            // the height added is 1.
            const double t = ((f.x1 - e.x1) * fy - (f.y1 - e.y1) * fx) / denominator;
            const double u = ((f.x1 - e.x1) * ey - (f.y1 - e.y1) * ex) / denominator;
            if (t > 0 && t < 1 && u > 0 && u < 1) heights.push_back(e.y1 + t * ey);
        }
    }
    std::sort(heights.begin(), heights.end());
    // Only equal values go. Heights that differ by rounding alone leave a very thin slab, which
    // adds next to nothing to the area.
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    double area = 0.0;
    std::vector<std::pair<double, const TOracleEdge*>> crossing;
    for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
        // The sides are straight, so the width at mid height times the slab's height is the area
        // of the trapezoids, apart from rounding. Mid height also keeps clear of the vertices.
        const double y = 0.5 * (heights[k] + heights[k + 1]);
        crossing.clear();
        for (const TOracleEdge& e : edges)
            if (e.y1 < y && e.y2 > y) crossing.emplace_back(e.x1 + (y - e.y1) * (e.x2 - e.x1) / (e.y2 - e.y1), &e);
        // Coincident edges may come in either order, since the gap between them has no width.
        std::sort(crossing.begin(), crossing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int subjectWinding = 0;
        int clipWinding = 0;
        double width = 0.0;
        // Each edge changes its own input's count before the gap to its right is judged. The last
        // edge is left out because closed paths bring both counts back to 0 after it.
        for (std::size_t i = 0; i + 1 < crossing.size(); ++i) {
            (crossing[i].second->subject ? subjectWinding : clipWinding) += crossing[i].second->winding;
            if (InResult(c, subjectWinding, clipWinding)) width += crossing[i + 1].first - crossing[i].first;
        }
        area += width * (heights[k + 1] - heights[k]);
    }
    return area;
}

double Perimeter(const TPaths& paths) {
    double length = 0.0;
    for (const TPath& path : paths)
        for (std::size_t i = 0; i < path.size(); ++i) length += path[i].DistanceTo(path[(i + 1) % path.size()]);
    return length;
}

// Winding number of the result rings about `p`, an outline counting +1 (-1 with ReverseSolution).
int ResultWinding(const TPaths& solution, const TIntPoint& p) {
    // A hole counts against the outline around it: a point in the hole sums to 0, and one on an
    // island inside that hole to 1.
    int winding = 0;
    for (const TPath& ring : solution)
        if (PointInPolygon(p, ring) == 1) winding += Area(ring) > 0 ? 1 : -1;
    return winding;
}

// Works in integers and without PointInPolygon, so it can judge ResultWinding. It counts the edges
// that pass p on its right: for (5,5) in the square (0,0), (10,0), (10,10), (0,10) only the edge
// at X = 10 counts, giving 1, the same sign as in OracleArea.
int WindingOf(const TPaths& paths, const TIntPoint& p) {
    int winding = 0;
    for (const TPath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TIntPoint& a = path[i];
            const TIntPoint& b = path[(i + 1) % path.size()];
            const int side = CompareProducts(b.X - a.X, p.Y - a.Y, p.X - a.X, b.Y - a.Y);
            // An edge includes its end of smaller Y but not the other, so a path passing through a
            // vertex level with p is counted once there, and horizontal edges not at all.
            if (a.Y <= p.Y && b.Y > p.Y && side > 0) ++winding;
            if (a.Y > p.Y && b.Y <= p.Y && side < 0) --winding;
        }
    }
    return winding;
}

// p lies on the segment a-b, strictly between its ends.
bool InsideEdge(const TIntPoint& p, const TIntPoint& a, const TIntPoint& b) {
    // Turn drops points off the line through a and b; the box test below then drops those beyond
    // either end. An edge of zero length contains no point, as its box is just a.
    if (p == a || p == b || testing::Turn(a, b, p) != 0) return false;
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

// Finds places where a ring touches itself. As in the other checks, an empty text means that no
// fault was found.
std::string CheckStrictRing(const TPath& ring) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j)
            if (ring[i] == ring[j]) return "a strict ring passes a vertex twice";
        // The two edges that meet at ring[i] need no exception, since InsideEdge is false at an
        // edge's ends.
        for (std::size_t j = 0; j < n; ++j)
            if (InsideEdge(ring[i], ring[j], ring[(j + 1) % n])) return "a strict ring has a vertex inside its own edge";
    }
    return {};
}

// Matches the rings of the two result forms, then leaves the tree itself to TreeFault. Rings are
// compared vertex by vertex from their first one, so both forms must start a ring at the same
// vertex.
std::string CheckTree(const TFuzzCase& c, const TPolyTree& tree, const TPaths& solution) {
    const bool reverse = c.options.Contains(ioReverseSolution);
    TPaths contours = ClosedPathsFromPolyTree(tree);
    TPaths rings = solution;
    // The set algorithms below need both lists sorted by this one order.
    const auto before = [](const TPath& a, const TPath& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](const TIntPoint& p, const TIntPoint& q) {
                                                return p.X < q.X || (p.X == q.X && p.Y < q.Y);
                                            });
    };
    std::sort(contours.begin(), contours.end(), before);
    std::sort(rings.begin(), rings.end(), before);
    // The tree leaves out holes narrower than a unit that lie in no outline.
    TPaths kept;
    // Duplicates count: a contour that the tree holds twice must be in the paths twice for the
    // sizes to agree.
    std::set_intersection(rings.begin(), rings.end(), contours.begin(), contours.end(), std::back_inserter(kept), before);
    if (kept.size() != contours.size()) return "the tree has a contour that the paths result has not";
    TPaths left;
    std::set_difference(rings.begin(), rings.end(), contours.begin(), contours.end(), std::back_inserter(left), before);
    for (const TPath& ring : left) {
        // A hole has negative area, or positive area with ReverseSolution.
        const bool hole = (Area(ring) < 0) != reverse;
        // A strip of length L and width w has twice the area 2Lw and a perimeter near 2L, so the
        // limit is a width of about one unit. At 1000 by 0.37, 740 against 2000.74 passes; at 1000
        // by 2, 4000 against 2004 is a fault.
        if (!hole || 2.0 * std::fabs(Area(ring)) >= Perimeter({ring}))
            return "the tree leaves out a ring that is no sliver of a hole";
    }
    return testing::TreeFault(tree, reverse);
}

// The first fault found in case `c`, or an empty text.
std::string CheckCase(const TFuzzCase& c) {
    // One clipper serves both Execute calls below, so the paths and the tree answer the same
    // problem.
    TClipper clipper(c.options);
    clipper.AddPaths(c.subjects, ptSubject, true);
    clipper.AddPaths(c.clips, ptClip, true);
    TPaths solution;
    if (!clipper.Execute(c.clipType, solution, c.subjectFill, c.clipFill)) {
        // Only a clipper that holds no path fails; intake drops degenerate ones.
        return solution.empty() ? std::string{} : "a failed run left a solution";
    }
    // ReverseSolution flips the sign of each ring's area; multiplying by this lets the checks
    // below expect the same values either way.
    const double sign = c.options.Contains(ioReverseSolution) ? -1.0 : 1.0;
    const double area = sign * testing::TotalArea(solution);
    const double expected = OracleArea(c);
    // Result vertices lie on whole units, so edges can shift from their true lines. Moving an edge
    // of length L sideways by d changes the area by about L × d, so the summed perimeters allow
    // for a shift of about one unit.
    const double allowance = Perimeter(solution) + Perimeter(c.subjects) + Perimeter(c.clips);
    if (std::fabs(area - expected) > allowance)
        return "area " + std::to_string(area) + " against the oracle's " + std::to_string(expected);

    TPaths inputs = c.subjects;
    inputs.insert(inputs.end(), c.clips.begin(), c.clips.end());
    const TIntRect bounds = GetBounds(inputs);
    // Errors that cancel out in the total area can still show at single points. The draws continue
    // the stream that MakeCase seeded, so replaying a case by its number tries the same points.
    for (int k = 0; k < 16; ++k) {
        // The + 1 brings Right and Bottom within reach and keeps the argument at 1 or more when
        // the box is flat.
        const TIntPoint p{bounds.Left + TRandom::NextInt(bounds.Right - bounds.Left + 1),
                          bounds.Top + TRandom::NextInt(bounds.Bottom - bounds.Top + 1)};
        // This close to an edge, rounding may have put the point on the other side, so neither
        // answer could be called wrong.
        if (testing::DistanceToPaths(p, c.subjects) < 2 || testing::DistanceToPaths(p, c.clips) < 2 ||
            testing::DistanceToPaths(p, solution) < 2)
            continue;
        const bool inside = InResult(c, WindingOf(c.subjects, p), WindingOf(c.clips, p));
        // The value must be exactly 1 or 0, so two overlapping outlines fail with 2 even though
        // the point is rightly inside.
        if (ResultWinding(solution, p) * int(sign) != (inside ? 1 : 0))
            return "the result's winding number is wrong at " + testing::Text(p);
    }
    for (const TPath& ring : solution) {
        if (ring.size() < 3) return "a ring of fewer than 3 vertices";
        const std::string stretch = testing::SharedStretch(ring);
        if (!stretch.empty()) return "a ring runs along one stretch twice: " + stretch;
        if (c.options.Contains(ioStrictlySimple)) {
            const std::string fault = CheckStrictRing(ring);
            if (!fault.empty()) return fault;
        }
    }

    TPolyTree tree;
    // The same clipper has just succeeded with the same operation and fill rules, so a failure
    // counts as a fault here, unlike in the first run.
    if (!clipper.Execute(c.clipType, tree, c.subjectFill, c.clipFill)) return "the tree form failed";
    return CheckTree(c, tree, solution);
}

TEST(ClipperFuzz, ClosedPathsAgreeWithTheOracles) {
    // VORNALGO_FUZZ_FIRST=1234 with VORNALGO_FUZZ_CASES=1 runs case 1234 alone, just as it ran
    // within a longer sweep.
    const std::int64_t first = EnvironmentCount("VORNALGO_FUZZ_FIRST", 0);
    const std::int64_t count = EnvironmentCount("VORNALGO_FUZZ_CASES", kSuiteCases);
    int failures = 0;
    for (std::int64_t index = first; index < first + count; ++index) {
        const TFuzzCase c = MakeCase(index);
        const std::string fault = CheckCase(c);
        if (fault.empty()) continue;
        // The counter goes on past the limit so that the closing check shows the full number.
        // ADD_FAILURE does not end the test.
        if (++failures <= kReported) ADD_FAILURE() << "case " << index << ": " << fault << "\n  " << Describe(c);
    }
    EXPECT_EQ(failures, 0) << "of " << count << " cases";
}

// Cases the fuzz found, kept as they were found. Each names what went wrong before it was mended.
TEST(ClipperFuzz, FoundCasesStayMended) {
    const auto with = [](std::initializer_list<TInitOption> options) {
        TInitOptions set;
        for (const TInitOption option : options) set.Include(option);
        return set;
    };
    struct TNamedCase {
        const char* name;
        TFuzzCase c;
    };
    // The values follow the members of TFuzzCase: subjects, clips, operation, subject fill, clip
    // fill, options.
    const TNamedCase cases[] = {
        {"a horizontal bridge between two pieces that share no vertex",
         {{{{600000, 0}, {200000, 500000}, {100000, 0}, {400000, 500000}, {200000, 0}, {400000, 300000}},
           {{500000, 0}, {100000, 500000}, {400000, 300000}, {600000, 200000}, {100000, 300000}, {300000, 300000}}},
          {{{300000, 200000}, {400000, 600000}, {500000, 300000}, {100000, 300000}, {600000, 500000}},
           {{200000, 400000}, {400000, 0}, {600000, 400000}, {400000, 300000}, {0, 500000}, {0, 400000}, {100000, 0},
            {200000, 200000}}},
          ctXor, pftPositive, pftNegative, with({ioReverseSolution})}},
        {"a sloped tail out to a loop and back",
         {{{{0, 100000}, {0, 400000}, {400000, 100000}},
           {{300000, 100000}, {100000, 500000}, {300000, 200000}, {400000, 500000}, {400000, 500000}},
           {{500000, 300000}, {300000, 600000}, {200000, 0}, {100000, 300000}}},
          {{{300000, 200000}, {400000, 500000}, {0, 300000}, {0, 300000}, {500000, 200000}, {100000, 200000},
            {300000, 500000}, {100000, 100000}}},
          ctXor, pftNegative, pftNonZero, with({ioReverseSolution, ioPreserveCollinear})}},
        {"a sloped bridge",
         {{{{300000, 600000}, {0, 0}, {500000, 200000}, {400000, 300000}},
           {{600000, 200000}, {400000, 600000}, {100000, 0}, {0, 100000}, {100000, 100000}, {500000, 500000}},
           {{400000, 400000}, {100000, 400000}, {200000, 200000}, {300000, 300000}, {400000, 100000}, {0, 0},
            {400000, 0}}},
          {{{100000, 200000}, {400000, 300000}, {600000, 100000}},
           {{300000, 200000}, {100000, 200000}, {200000, 200000}, {300000, 0}, {300000, 500000}, {400000, 600000}}},
          ctXor, pftEvenOdd, pftNegative, with({ioReverseSolution, ioPreserveCollinear})}},
        {"a strict cut leaves a hole oriented as an outline",
         {{{{100000, 0}, {100000, 500000}, {200000, 100000}, {500000, 300000}, {500000, 0}, {400000, 200000}}},
          {{{500000, 600000}, {100000, 400000}, {0, 100000}, {100000, 200000}, {200000, 100000}},
           {{500000, 100000}, {100000, 100000}, {0, 200000}, {400000, 0}}},
          ctUnion, pftPositive, pftEvenOdd, with({ioStrictlySimple})}},
        {"a hole whose every vertex touches its outline, one a rounding step outside",
         {{{{500000, 500000}, {600000, 200000}, {400000, 400000}, {500000, 0}, {300000, 200000}},
           {{600000, 100000}, {600000, 100000}, {600000, 100000}, {200000, 100000}, {600000, 500000}, {400000, 600000},
            {100000, 300000}, {300000, 300000}}},
          {{{200000, 100000}, {600000, 600000}, {100000, 200000}, {500000, 500000}, {300000, 200000}, {100000, 300000},
            {400000, 200000}},
           {{500000, 400000}, {500000, 100000}, {100000, 100000}, {200000, 300000}, {200000, 400000}}},
          ctXor, pftEvenOdd, pftNonZero, {}}},
        {"a hole with a vertex 1.09 units off its outline's rounded edge",
         {{{{100000, 300000}, {100000, 0}, {100000, 200000}, {300000, 500000}, {600000, 200000}}},
          {{{600000, 600000}, {600000, 200000}, {200000, 300000}, {400000, 500000}, {600000, 100000}, {0, 600000}},
           {{300000, 200000}, {300000, 500000}, {100000, 200000}, {400000, 500000}, {300000, 500000}, {100000, 0},
            {0, 300000}, {0, 400000}}},
          ctXor, pftPositive, pftEvenOdd, with({ioStrictlySimple})}},
        {"a hole sliver, 0.37 units wide, that rounding left outside every outline",
         {{{{400000, 100000}, {400000, 600000}, {0, 300000}, {500000, 100000}, {0, 100000}, {600000, 200000},
            {400000, 200000}, {0, 0}},
           {{400000, 200000}, {600000, 100000}, {0, 600000}, {200000, 0}, {400000, 300000}},
           {{100000, 600000}, {200000, 100000}, {100000, 500000}, {200000, 500000}, {300000, 600000}, {500000, 400000},
            {100000, 300000}}},
          {{{600000, 0}, {100000, 100000}, {0, 400000}},
           {{0, 100000}, {200000, 400000}, {100000, 100000}, {400000, 200000}, {600000, 500000}, {400000, 100000},
            {600000, 100000}, {0, 600000}}},
          ctXor, pftPositive, pftPositive, with({ioStrictlySimple})}},
    };
    // A failure shows the fault's text beside the name, and the remaining cases still run.
    for (const TNamedCase& named : cases) EXPECT_EQ(CheckCase(named.c), "") << named.name;
}

}  // namespace
}  // namespace vornalgo
