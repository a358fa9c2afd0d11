// Strictly simple output on generated input: random closed subjects and clips of 3 to 42 vertices, on a coarse
// grid (many shared vertices and touching edges) and in general position, under every operation and fill rule,
// with and without ReverseSolution and PreserveCollinear, as paths and as a tree. Every ring must pass no location
// twice and have no vertex inside one of its own edges; the area must be that of the same run without
// StrictlySimple; ReverseSolution must only turn the rings. The fixed-seed run takes seconds;
// VORNALGO_FUZZ_CASES asks for more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ClipTestShapes.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using testing::TotalArea;

// The number of generated cases: VORNALGO_FUZZ_CASES when set, else `fallback`.
int FuzzCases(int fallback) {
    const char* text = std::getenv("VORNALGO_FUZZ_CASES");
    if (text == nullptr || *text == '\0') return fallback;
    return std::max(1, std::atoi(text));
}

// A vertex of `ring` (other than the edge's ends) that lies on the edge a -> b.
bool InsideEdge(const TIntPoint& pt, const TIntPoint& a, const TIntPoint& b) {
    if (pt == a || pt == b) return false;
    if (pt.X < std::min(a.X, b.X) || pt.X > std::max(a.X, b.X)) return false;
    if (pt.Y < std::min(a.Y, b.Y) || pt.Y > std::max(a.Y, b.Y)) return false;
    return SlopesEqual(a, pt, b, true);
}

// What keeps `ring` from being strictly simple, or empty.
std::string StrictFault(const TPath& ring) {
    if (ring.size() < 3) return "fewer than 3 vertices";
    TPath sorted = ring;
    std::sort(sorted.begin(), sorted.end(), [](const TIntPoint& a, const TIntPoint& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (sorted[i] == sorted[i - 1])
            return "passes (" + std::to_string(sorted[i].X) + ", " + std::to_string(sorted[i].Y) + ") twice";
    }
    for (std::size_t e = 0; e < ring.size(); ++e) {
        const TIntPoint& a = ring[e];
        const TIntPoint& b = ring[(e + 1) % ring.size()];
        for (const TIntPoint& pt : ring) {
            if (InsideEdge(pt, a, b))
                return "vertex (" + std::to_string(pt.X) + ", " + std::to_string(pt.Y) + ") inside an edge";
        }
    }
    return {};
}

double Perimeter(const TPaths& paths) {
    double length = 0.0;
    for (const TPath& ring : paths) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TIntPoint& a = ring[i];
            const TIntPoint& b = ring[(i + 1) % ring.size()];
            length += std::hypot(double(b.X - a.X), double(b.Y - a.Y));
        }
    }
    return length;
}

TPaths Reversed(TPaths paths) {
    for (TPath& ring : paths) std::reverse(ring.begin(), ring.end());
    return paths;
}

// The contours of a tree with the depth of each, in pre-order: what two trees must share.
std::vector<std::pair<int, TPath>> TreeShape(const TPolyTree& tree) {
    std::vector<std::pair<int, TPath>> shape;
    for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
        int depth = 0;
        for (const TPolyNode* p = node->Parent(); p != nullptr; p = p->Parent()) ++depth;
        shape.emplace_back(depth, node->Contour());
    }
    return shape;
}

struct TStrictCase {
    TPaths subjects, clips;
    TClipType clipType = ctIntersection;
    TPolyFillType subjectFill = pftEvenOdd;
    TPolyFillType clipFill = pftEvenOdd;
    bool preserveCollinear = false;
};

std::string Describe(const TStrictCase& c) {
    std::ostringstream out;
    const auto paths = [&](const TPaths& set) {
        out << "{";
        for (const TPath& path : set) {
            out << "{";
            for (const TIntPoint& p : path) out << "{" << p.X << ", " << p.Y << "}, ";
            out << "}, ";
        }
        out << "}";
    };
    out << "subjects ";
    paths(c.subjects);
    out << " clips ";
    paths(c.clips);
    out << " op " << int(c.clipType) << " fills " << int(c.subjectFill) << "/" << int(c.clipFill)
        << (c.preserveCollinear ? " preserve-collinear" : "");
    return out.str();
}

// Case `index` of the generated sequence; each case seeds the generator itself, so one can be rerun alone.
TStrictCase GenerateCase(int index) {
    TRandom::SetSeed(0x5712C7ULL + static_cast<std::uint64_t>(index));
    const bool coarse = index % 2 == 0;
    // One pair of cases in four has paths of up to 42 vertices, whose rings touch themselves many times over.
    const bool large = index / 2 % 4 == 3;
    const auto point = [&] {
        if (coarse) return IntPoint(100000 * TRandom::NextInt(8), 100000 * TRandom::NextInt(8));
        return IntPoint(TRandom::NextInt(1000000), TRandom::NextInt(1000000));
    };
    const auto pathSet = [&](int fewest, int most) {
        TPaths set;
        const int count = fewest + static_cast<int>(TRandom::NextInt(most - fewest + 1));
        for (int k = 0; k < count; ++k) {
            TPath path;
            const int vertices = 3 + static_cast<int>(TRandom::NextInt(large ? 40 : coarse ? 8 : 12));
            for (int i = 0; i < vertices; ++i) path.push_back(point());
            set.push_back(path);
        }
        return set;
    };
    TStrictCase c;
    c.subjects = pathSet(1, 3);
    c.clips = pathSet(0, 3);
    c.clipType = static_cast<TClipType>(TRandom::NextInt(4));
    c.subjectFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    c.clipFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    c.preserveCollinear = TRandom::NextInt(2) == 1;
    return c;
}

template <typename Result>
bool RunCase(const TStrictCase& c, TInitOptions options, Result& result) {
    if (c.preserveCollinear) options.Include(ioPreserveCollinear);
    TClipper clipper(options);
    clipper.AddPaths(c.subjects, ptSubject, true);
    clipper.AddPaths(c.clips, ptClip, true);
    return clipper.Execute(c.clipType, result, c.subjectFill, c.clipFill);
}

// Every fault of one case, one per line; empty when the case passes.
std::string CheckCase(const TStrictCase& c) {
    std::string faults;
    const auto fault = [&](const std::string& what) { faults += what + "\n"; };
    TPaths plain, strict, reversed;
    TPolyTree strictTree, reversedTree;
    // A run fails only when intake rejects every path, whatever the options.
    const bool accepted = RunCase(c, {}, plain);
    if (RunCase(c, {ioStrictlySimple}, strict) != accepted) return "the strict run and the plain run disagree\n";
    if (!accepted) return {};
    if (!RunCase(c, {ioStrictlySimple, ioReverseSolution}, reversed)) fault("the reversed run failed");
    if (!RunCase(c, {ioStrictlySimple}, strictTree)) fault("the strict tree run failed");
    if (!RunCase(c, {ioStrictlySimple, ioReverseSolution}, reversedTree)) fault("the reversed tree run failed");

    const TPaths treeRings = PolyTreeToPaths(strictTree);
    for (const TPaths* rings : {static_cast<const TPaths*>(&strict), &treeRings}) {
        for (const TPath& ring : *rings) {
            const std::string why = StrictFault(ring);
            if (!why.empty()) fault(std::string(rings == &strict ? "paths" : "tree") + ": a ring " + why);
        }
    }
    // Strict cuts move no boundary; only the points it rounds where an edge passes a touching vertex do, by at
    // most half a unit each, so the allowance is half a unit along the whole boundary.
    const double allowance = 0.5 * Perimeter(plain) + 1.0;
    if (std::fabs(TotalArea(strict) - TotalArea(plain)) > allowance)
        fault("strict area " + std::to_string(TotalArea(strict)) + " against " + std::to_string(TotalArea(plain)));
    if (std::fabs(TotalArea(treeRings) - TotalArea(strict)) > 1e-6 * (1.0 + std::fabs(TotalArea(strict))))
        fault("tree area " + std::to_string(TotalArea(treeRings)) + " against " + std::to_string(TotalArea(strict)));
    if (Reversed(reversed) != strict) fault("ReverseSolution changed more than the orientation (paths)");
    auto turned = TreeShape(reversedTree);
    for (auto& [depth, contour] : turned) std::reverse(contour.begin(), contour.end());
    if (turned != TreeShape(strictTree)) fault("ReverseSolution changed more than the orientation (tree)");
    return faults;
}

// ReverseSolution used to take part in the joins and cuts: this union came back as three rings with it and two
// without. Now it only turns the rings, in paths and in the tree.
TEST(StrictFuzz, ReverseSolutionOnlyTurnsTheRings) {
    const TStrictCase c{{{{10, 10}, {0, 20}, {10, 0}, {0, 30}, {0, 0}}}, {}, ctUnion, pftEvenOdd, pftEvenOdd, false};
    TPaths strict;
    ASSERT_TRUE(RunCase(c, {ioStrictlySimple}, strict));
    EXPECT_EQ(strict.size(), 2u);
    EXPECT_EQ(CheckCase(c), "");
}

// Cases the fuzz runs found, reduced. First two: before rings were cut at their own edges, a vertex of the grid
// (300000, 300000) and a rounded crossing (325000, 525000) were left inside an edge of the ring that reaches them.
TEST(StrictFuzz, FoundCases) {
    const TStrictCase cases[] = {
        {{{{400000, 200000}, {500000, 300000}, {0, 300000}, {200000, 500000}, {100000, 500000}, {200000, 300000},
           {100000, 600000}, {300000, 0}, {300000, 300000}}},
         {}, ctXor, pftPositive, pftPositive, true},
        {{{{700000, 600000}, {700000, 300000}, {200000, 500000}, {600000, 500000}},
          {{300000, 600000}, {700000, 600000}, {200000, 500000}, {200000, 700000}, {700000, 0}, {500000, 300000},
           {100000, 300000}, {700000, 300000}, {200000, 200000}}},
         {{{500000, 600000}, {300000, 300000}, {100000, 600000}},
          {{0, 0}, {200000, 0}, {500000, 0}, {100000, 300000}, {400000, 600000}, {500000, 200000}, {0, 700000},
           {400000, 600000}, {200000, 600000}},
          {{100000, 200000}, {0, 400000}, {700000, 400000}, {700000, 0}, {600000, 600000}, {300000, 500000},
           {100000, 0}}},
         ctXor, pftNonZero, pftEvenOdd, false},
        // Joins that merged rings after strict cuts took the hole state of the wrong ring and turned the joined
        // ring against its area: the strict area was off by up to 10 % (the second also in the tree).
        {{{{600000, 200000}, {0, 0}, {700000, 200000}}},
         {{{600000, 200000}, {200000, 600000}, {100000, 100000}, {100000, 600000}, {700000, 200000}, {300000, 700000},
           {600000, 200000}, {0, 0}, {300000, 400000}, {600000, 200000}, {500000, 0}, {100000, 700000},
           {300000, 500000}, {500000, 600000}},
          {{200000, 200000}, {700000, 600000}, {400000, 700000}},
          {{600000, 200000}, {0, 400000}, {100000, 200000}, {100000, 700000}, {600000, 0}, {200000, 100000}}},
         ctUnion, pftNonZero, pftEvenOdd, true},
        {{{{200000, 0}, {600000, 600000}, {600000, 400000}}, {{400000, 500000}, {700000, 400000}, {300000, 300000}}},
         {{{700000, 700000}, {600000, 100000}, {400000, 100000}, {200000, 600000}, {400000, 0}, {600000, 0},
           {600000, 700000}, {100000, 600000}, {600000, 0}, {200000, 600000}},
          {{0, 600000}, {600000, 400000}, {600000, 700000}},
          {{300000, 500000}, {700000, 600000}, {300000, 200000}, {600000, 600000}, {400000, 200000}, {300000, 300000},
           {500000, 300000}}},
         ctXor, pftNegative, pftNonZero, true},
    };
    for (const TStrictCase& c : cases) EXPECT_EQ(CheckCase(c), "") << Describe(c);
}

// A large ring that needs no cut comes back as the same ring as without StrictlySimple (the strict pass sorts
// the vertices instead of comparing every pair, so this takes no longer than the plain run's order of time).
TEST(StrictFuzz, LargeSimpleRingIsLeftAsItIs) {
    TPath wavy;
    constexpr int kPoints = 10000;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2.0 * 3.141592653589793 * i / kPoints;
        const double radius = 1e7 + 1e6 * std::sin(50.0 * angle);
        wavy.push_back(IntPoint(radius * std::cos(angle), radius * std::sin(angle)));
    }
    const TStrictCase c{{wavy}, {}, ctUnion, pftNonZero, pftNonZero, true};
    TPaths plain, strict;
    ASSERT_TRUE(RunCase(c, {}, plain));
    ASSERT_TRUE(RunCase(c, {ioStrictlySimple}, strict));
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(strict, plain);
    EXPECT_EQ(StrictFault(strict[0]), "");
}

TEST(StrictFuzz, RandomRunsGiveStrictlySimpleRings) {
    const int cases = FuzzCases(800);
    int failed = 0;
    for (int index = 0; index < cases; ++index) {
        const TStrictCase c = GenerateCase(index);
        const std::string faults = CheckCase(c);
        if (faults.empty()) continue;
        if (++failed <= 10) ADD_FAILURE() << "case " << index << ": " << Describe(c) << "\n" << faults;
    }
    EXPECT_EQ(failed, 0) << "of " << cases << " cases";
}

}  // namespace
}  // namespace vornalgo
