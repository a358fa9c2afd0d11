// Pins every result of the clipping engine and the offsetter to the last bit: a hash over every output ring of
// the benchmark workloads and of a fixed-seed corpus of random runs over every operation, fill rule and option,
// both result forms, offsets with every join and end type, and a second Execute on the same clipper or
// offsetter (so that what a run leaves behind for the next one cannot change it). Work on the engine's speed
// must keep these hashes.
//
// The suite runs small workloads and kSuiteCases runs of the corpus. VORNALGO_HASH_CASES=N runs N cases of the
// corpus and the workloads at their benchmark sizes; for the counts in the tables below the hash is checked,
// for any other count it is only printed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ClipWorkloads.h"
#include "vornalgo/algorithms/clipping/ActiveEdgeIndex.h"
#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

constexpr std::int64_t kSuiteCases = 5000;
constexpr std::uint64_t kSeed = 0x5EED14;

struct TRecorded {
    std::int64_t cases;
    std::uint64_t hash;
};
// The hashes of the engine's results, recorded before its speed work began.
constexpr TRecorded kCorpusHashes[] = {{kSuiteCases, 0x8cbcfe0c53655113}, {100000, 0x1a3ca14a6571a512}};
constexpr std::uint64_t kSuiteWorkloadsHash = 0x509d254f7e1cc13f;
constexpr std::uint64_t kFullWorkloadsHash = 0x728c334f2cfaacb5;

std::int64_t RequestedCases() {
    const char* text = std::getenv("VORNALGO_HASH_CASES");
    return text == nullptr ? 0 : std::strtoll(text, nullptr, 10);
}

class THasher {
public:
    void Add(std::uint64_t value) { FHash = CombineHash(FHash, value); }
    void Add(const TPath& path) {
        Add(path.size());
        for (const TIntPoint& p : path) {
            Add(static_cast<std::uint64_t>(p.X));
            Add(static_cast<std::uint64_t>(p.Y));
        }
    }
    void Add(const TPaths& paths) {
        Add(paths.size());
        for (const TPath& path : paths) Add(path);
    }
    // Every node in the tree's own order with its kind and number of children, which fixes the tree's shape.
    void Add(const TPolyTree& tree) {
        Add(static_cast<std::uint64_t>(tree.Total()));
        for (const TPolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
            Add(static_cast<std::uint64_t>(node->IsHole()) * 2 + static_cast<std::uint64_t>(node->IsOpen()));
            Add(static_cast<std::uint64_t>(node->ChildCount()));
            Add(node->Contour());
        }
    }
    void Add(const std::string& text) {
        Add(text.size());
        for (const char c : text) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
    void Add(const TList<TIntersectNode>& nodes) {
        Add(static_cast<std::uint64_t>(nodes.Count()));
        for (int i = 0; i < nodes.Count(); ++i) {
            Add(static_cast<std::uint64_t>(nodes[i].Pt.X));
            Add(static_cast<std::uint64_t>(nodes[i].Pt.Y));
        }
    }
    [[nodiscard]] std::uint64_t Value() const { return FHash; }

private:
    std::uint64_t FHash = 0x14;
};

// Runs `work`, hashing a thrown exception's message in place of its result.
template <typename Work>
void Guarded(THasher& hasher, Work&& work) {
    try {
        work();
        hasher.Add(1);
    } catch (const std::exception& e) {
        hasher.Add(2);
        hasher.Add(std::string(e.what()));
    }
}

void HashClip(THasher& hasher, TClipper& clipper, TClipType clipType, TPolyFillType subjectFill,
              TPolyFillType clipFill, bool tree) {
    Guarded(hasher, [&] {
        if (tree) {
            TPolyTree result;
            hasher.Add(clipper.Execute(clipType, result, subjectFill, clipFill));
            hasher.Add(result);
        } else {
            TPaths result;
            hasher.Add(clipper.Execute(clipType, result, subjectFill, clipFill));
            hasher.Add(result);
        }
    });
}

void HashOffset(THasher& hasher, TClipperOffset& offsetter, double delta, bool tree) {
    Guarded(hasher, [&] {
        if (tree) {
            TPolyTree result;
            offsetter.Execute(result, delta);
            hasher.Add(result);
        } else {
            TPaths result;
            offsetter.Execute(result, delta);
            hasher.Add(result);
        }
    });
}

// Kinds of random paths: shared grid vertices and collinear overlaps, general position, coordinates that need
// the full-range arithmetic, near the range bound, and many-vertex stars that cross often.
enum TPathKind { pkGrid, pkGeneral, pkWide, pkHuge, pkStar, pkKinds };

TPath RandomPath(TPathKind kind) {
    TPath path;
    switch (kind) {
        case pkGrid: {
            const int count = 3 + int(TRandom::NextInt(7));
            for (int i = 0; i < count; ++i) path.push_back({100000 * TRandom::NextInt(7), 100000 * TRandom::NextInt(7)});
            break;
        }
        case pkGeneral: {
            const int count = 3 + int(TRandom::NextInt(12));
            for (int i = 0; i < count; ++i) path.push_back({TRandom::NextInt(100000000), TRandom::NextInt(100000000)});
            break;
        }
        case pkWide: {
            const int count = 3 + int(TRandom::NextInt(8));
            constexpr std::int64_t range = 20000000000;  // beyond the low range: 128-bit products
            for (int i = 0; i < count; ++i)
                path.push_back({TRandom::NextInt(2 * range) - range, TRandom::NextInt(2 * range) - range});
            break;
        }
        case pkHuge: {
            const int count = 3 + int(TRandom::NextInt(5));
            constexpr std::int64_t range = 4611686018427387000;
            for (int i = 0; i < count; ++i)
                path.push_back({TRandom::NextInt(2 * range) - range, TRandom::NextInt(2 * range) - range});
            break;
        }
        default: {
            const int count = 10 + int(TRandom::NextInt(50));
            const double cx = 1e6 * TRandom::NextDouble(), cy = 1e6 * TRandom::NextDouble();
            for (int i = 0; i < count; ++i) {
                const double a = 6.283185307179586 * i / count;
                const double r = 1e6 * (0.2 + TRandom::NextDouble());
                path.push_back(IntPoint(cx + r * std::cos(a), cy + r * std::sin(a)));
            }
            break;
        }
    }
    return path;
}

TPathKind RandomKind() {
    // Huge coordinates mostly overflow; they are rarer, so that most runs make rings.
    const std::int64_t pick = TRandom::NextInt(20);
    if (pick == 0) return pkHuge;
    if (pick < 3) return pkWide;
    if (pick < 8) return pkStar;
    if (pick < 14) return pkGrid;
    return pkGeneral;
}

TPolyFillType RandomFill() { return static_cast<TPolyFillType>(TRandom::NextInt(4)); }
TClipType RandomClipType() { return static_cast<TClipType>(TRandom::NextInt(4)); }

void HashClipCase(THasher& hasher) {
    const TPathKind kind = RandomKind();
    const std::int64_t bits = TRandom::NextInt(64);
    TInitOptions options;
    if (bits & 1) options.Include(ioStrictlySimple);
    if (bits & 2) options.Include(ioReverseSolution);
    if (bits & 4) options.Include(ioPreserveCollinear);
    TClipper clipper(options);
    clipper.SetStoreIntersection((bits & 8) != 0);
    clipper.SetAllIntersection((bits & 16) != 0);
    const bool open = (bits & 32) != 0 && TRandom::NextInt(2) == 0;
    Guarded(hasher, [&] {
        const int subjects = 1 + int(TRandom::NextInt(3));
        for (int i = 0; i < subjects; ++i) hasher.Add(clipper.AddPath(RandomPath(kind), ptSubject, true));
        const int clips = int(TRandom::NextInt(3));
        for (int i = 0; i < clips; ++i) hasher.Add(clipper.AddPath(RandomPath(kind), ptClip, true));
        if (open) hasher.Add(clipper.AddPath(RandomPath(kind), ptSubject, false));
    });
    // The first run in the form that fits the paths, the second in either form (paths with open paths throw).
    HashClip(hasher, clipper, RandomClipType(), RandomFill(), RandomFill(), open || TRandom::NextInt(2) == 0);
    HashClip(hasher, clipper, RandomClipType(), RandomFill(), RandomFill(), TRandom::NextInt(2) == 0);
    hasher.Add(clipper.StoreIntersectList());
}

void HashOffsetCase(THasher& hasher) {
    const TPathKind kind = RandomKind();
    constexpr double kMiterLimits[] = {0.0, 1.0, 2.0, 3.5};
    const double reach = kind == pkGrid ? 3e5 : kind == pkStar ? 5e5 : kind == pkGeneral ? 2e7 : 1e9;
    // Tolerances relative to the reach keep the circles to tens of steps; the default one only on the grid.
    const double kArcTolerances[] = {kind == pkGrid ? 0.0 : 1e-1 * reach, 1e-3 * reach, 1e-2 * reach, 0.2 * reach};
    TClipperOffset offsetter(kMiterLimits[TRandom::NextInt(4)], kArcTolerances[TRandom::NextInt(4)]);
    const int paths = 1 + int(TRandom::NextInt(3));
    for (int i = 0; i < paths; ++i) {
        TPath path = RandomPath(kind);
        if (TRandom::NextInt(8) == 0) path.resize(1 + TRandom::NextInt(2));  // a point, or one segment
        offsetter.AddPath(path, static_cast<TJoinType>(TRandom::NextInt(3)),
                          static_cast<TEndType>(TRandom::NextInt(5)));
    }
    HashOffset(hasher, offsetter, reach * (2.0 * TRandom::NextDouble() - 1.0), TRandom::NextInt(2) == 0);
    HashOffset(hasher, offsetter, reach * (2.0 * TRandom::NextDouble() - 1.0), TRandom::NextInt(2) == 0);
}

std::uint64_t CorpusHash(std::int64_t cases) {
    THasher hasher;
    for (std::int64_t index = 0; index < cases; ++index) {
        TRandom::SetSeed(kSeed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(index));
        THasher one;
        if (TRandom::NextInt(3) == 0) {
            HashOffsetCase(one);
        } else {
            HashClipCase(one);
        }
        hasher.Add(one.Value());
    }
    return hasher.Value();
}

void HashUnion(THasher& hasher, const TPaths& subjects, const TPaths& clips, TClipType clipType, bool tree,
               TInitOptions options = {}) {
    TClipper clipper(options);
    clipper.AddPaths(subjects, ptSubject, true);
    clipper.AddPaths(clips, ptClip, true);
    HashClip(hasher, clipper, clipType, pftNonZero, pftNonZero, tree);
}

// The benchmark workloads; `full` at their benchmark sizes, else smaller ones of the same kinds.
std::uint64_t WorkloadsHash(bool full) {
    using namespace testing;
    THasher hasher;
    // overlay and overlay_sweep
    for (const int n : full ? std::vector<int>{1000, 3000, 10000, 30000, 100000} : std::vector<int>{1000, 10000})
        HashUnion(hasher, {Wavy(n)}, {Wavy(n, 7.0, 3.0)}, ctIntersection, false);
    // union of regular 32-gons
    const int grid = full ? 50 : 12;
    TPaths gons;
    for (int i = 0; i < grid; ++i)
        for (int j = 0; j < grid; ++j) gons.push_back(RegularPolygon(32, 6.0, 10.0 * i, 10.0 * j));
    HashUnion(hasher, gons, {}, ctUnion, false);
    // tree: squares with every (odd, odd) cell missing, as a tree and as paths
    const int cells = full ? 160 : 30;
    TPaths squares;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            if (i % 2 == 0 || j % 2 == 0) {
                const double x = 100.0 * i * kWorkloadScale, y = 100.0 * j * kWorkloadScale, s = 100.0 * kWorkloadScale;
                squares.push_back({IntPoint(x, y), IntPoint(x + s, y), IntPoint(x + s, y + s), IntPoint(x, y + s)});
            }
    HashUnion(hasher, squares, {}, ctUnion, true);
    HashUnion(hasher, squares, {}, ctUnion, false);
    // strict
    const TPath strictRing = Wavy(full ? 160000 : 8000);
    HashUnion(hasher, {strictRing}, {}, ctUnion, false, {ioStrictlySimple});
    // polygon-offset, each join type
    for (const TJoinType join : {jtRound, jtSquare, jtMiter}) {
        TClipperOffset offsetter(2.0, 0.01 * kWorkloadScale);
        offsetter.AddPath(Wavy(2000), join, etClosedPolygon);
        HashOffset(hasher, offsetter, 2.0 * kWorkloadScale, false);
        HashOffset(hasher, offsetter, -2.0 * kWorkloadScale, false);
    }
    // comb: the comb united with itself moved by half a tooth
    const int teeth = full ? 2500 : 300;
    HashUnion(hasher, {Comb(teeth)}, {Comb(teeth, 0.5)}, ctUnion, false);
    // row: disjoint squares in one row
    HashUnion(hasher, SquaresInRow(full ? 8000 : 1000), {}, ctUnion, false);
    // circle-offset: the edges about 628 units long, offset by more than an edge and by a fiftieth of the radius
    const int vertices = full ? 100000 : 10000;
    const double radius = 1e8 * vertices / 1e6;
    for (const double delta : {1000.0, radius / 200.0}) {
        TClipperOffset offsetter(2.0, 0.25);
        offsetter.AddPath(Circle(vertices, radius), jtRound, etClosedPolygon);
        HashOffset(hasher, offsetter, delta, false);
    }
    return hasher.Value();
}

void CheckWorkloads() {
    const bool full = RequestedCases() > 0;
    const std::uint64_t hash = WorkloadsHash(full);
    std::printf("workloads (%s) hash 0x%016llx\n", full ? "full" : "suite", static_cast<unsigned long long>(hash));
    EXPECT_EQ(hash, full ? kFullWorkloadsHash : kSuiteWorkloadsHash);
}

void CheckCorpus() {
    const std::int64_t requested = RequestedCases();
    const std::int64_t cases = requested > 0 ? requested : kSuiteCases;
    const std::uint64_t hash = CorpusHash(cases);
    std::printf("corpus of %lld cases hash 0x%016llx\n", static_cast<long long>(cases),
                static_cast<unsigned long long>(hash));
    for (const TRecorded& recorded : kCorpusHashes) {
        if (recorded.cases != cases) continue;
        EXPECT_EQ(hash, recorded.hash);
    }
}

TEST(ResultHash, Workloads) { CheckWorkloads(); }

TEST(ResultHash, Corpus) { CheckCorpus(); }

// Large batches of minima enter the active list through an index that must answer as the walks do. Here it
// takes every batch, with blocks of a few edges, so that the corpus runs through its splits and its steps
// across blocks.
TEST(ResultHash, ThroughActiveEdgeIndex) {
    struct TForced {
        int minima = TActiveEdgeIndex::MinMinima;
        int block = TActiveEdgeIndex::FixedBlock;
        TForced() {
            TActiveEdgeIndex::MinMinima = 1;
            TActiveEdgeIndex::FixedBlock = 2;
        }
        ~TForced() {
            TActiveEdgeIndex::MinMinima = minima;
            TActiveEdgeIndex::FixedBlock = block;
        }
    } forced;
    CheckCorpus();
    CheckWorkloads();
}

}  // namespace
}  // namespace vornalgo
