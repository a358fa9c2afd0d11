// The sweep that visits only the neighbours that may cross and the edges that end at a beam's top, against the
// sweep that visits every active edge in every beam: recording crossings makes a clipper walk every edge, and
// recording never changes a result, so both runs must give the same rings, point for point. The shapes put
// many edges into a beam that cross at shallow angles, run within a unit of each other, overlap, or spike
// across the others, at coordinates up to the largest magnitude the shortened sweep takes and beyond it.
//
// VORNALGO_SWEEP_CASES=N runs N cases of each kind instead of the suite's few.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "vornalgo/algorithms/clipping.h"
#include "vornalgo/algorithms/clipping/ActiveEdgeIndex.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

std::int64_t CasesOfEachKind() {
    const char* text = std::getenv("VORNALGO_SWEEP_CASES");
    return text == nullptr ? 40 : std::strtoll(text, nullptr, 10);
}

std::int64_t Between(std::int64_t low, std::int64_t high) { return low + TRandom::NextInt(high - low + 1); }

// Long thin triangles standing side by side, leaning a few units either way: their sides run nearly
// parallel over the whole height and cross at shallow angles, where rounding decides the order.
TPaths Slivers(std::int64_t scale) {
    TPaths slivers;
    const int count = 3 + int(TRandom::NextInt(60));
    const std::int64_t height = scale * Between(1000, 100000);
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = scale * Between(0, 40);
        const std::int64_t lean = Between(-8, 8) * (TRandom::NextInt(2) == 0 ? 1 : scale);
        const std::int64_t width = Between(1, 6) * (TRandom::NextInt(3) == 0 ? 1 : scale);
        slivers.push_back({{x, 0}, {x + width, Between(-3, 3)}, {x + lean, height + Between(-3, 3)}});
    }
    return slivers;
}

// A ring of many vertices at radii that jump between near and far: its spikes pass many edges in one beam.
TPath Spikes(std::int64_t scale) {
    TPath ring;
    const int count = 20 + int(TRandom::NextInt(400));
    const double centre = 1000.0 * static_cast<double>(scale);
    for (int i = 0; i < count; ++i) {
        const double angle = 6.283185307179586 * (i + 0.3 * TRandom::NextDouble()) / count;
        const double radius = static_cast<double>(scale) * (TRandom::NextInt(3) == 0 ? 900.0 : 300.0) *
                              (0.8 + 0.4 * TRandom::NextDouble());
        ring.push_back(IntPoint(centre + radius * std::cos(angle), centre + radius * std::sin(angle)));
    }
    return ring;
}

// Rings on a coarse grid: shared vertices, edges that overlap along a stretch, and horizontals.
TPath GridRing(std::int64_t scale) {
    TPath ring;
    const int count = 3 + int(TRandom::NextInt(9));
    for (int i = 0; i < count; ++i) ring.push_back({scale * Between(0, 6), scale * Between(0, 6)});
    return ring;
}

TPath GeneralRing(std::int64_t magnitude) {
    TPath ring;
    const int count = 3 + int(TRandom::NextInt(30));
    for (int i = 0; i < count; ++i) ring.push_back({Between(-magnitude, magnitude), Between(-magnitude, magnitude)});
    return ring;
}

// Bands of slivers stacked one above the other, each of its own width: the number of edges in a beam rises
// and falls past the counts at which the sweep starts and stops checking pairs, within one run.
TPaths Bands() {
    TPaths bands;
    std::int64_t bottom = 0;
    for (int band = 0, count = 2 + int(TRandom::NextInt(5)); band < count; ++band) {
        for (TPath sliver : Slivers(1)) {
            for (TIntPoint& p : sliver) p.Y = bottom + p.Y / 50;
            bands.push_back(sliver);
        }
        bottom += 3000;
    }
    return bands;
}

// A ring whose radius waves `lobes` times around, moved by (dx, dy): a horizontal line meets it a few dozen
// times, on short edges that seldom share an X range with their neighbours, so that the sweep checks pairs from
// few active edges on; a copy moved a little crosses it in few beams, one moved by a unit or two runs beside it.
TPath Waves(int count, int lobes, double scale, double dx, double dy) {
    TPath ring;
    for (int i = 0; i < count; ++i) {
        const double angle = 6.283185307179586 * i / count;
        const double radius = scale * (100.0 + 10.0 * std::sin(lobes * angle));
        ring.push_back(IntPoint(radius * std::cos(angle) + dx, radius * std::sin(angle) + dy));
    }
    return ring;
}

enum TShapeKind { skSlivers, skSpikes, skGrid, skGeneral, skEdgeOfRange, skBeyondRange, skBands, skWaves, skKinds };

void AddShapes(TShapeKind kind, TPaths& subjects, TPaths& clips) {
    const auto add = [&](TPaths& to, const TPath& ring) { to.push_back(ring); };
    switch (kind) {
        case skSlivers:
            subjects = Slivers(TRandom::NextInt(2) == 0 ? 1 : 1000);
            clips = Slivers(TRandom::NextInt(2) == 0 ? 1 : 1000);
            break;
        case skSpikes:
            add(subjects, Spikes(TRandom::NextInt(2) == 0 ? 1 : 10000));
            if (TRandom::NextInt(2) == 0) add(clips, Spikes(1000));
            break;
        case skGrid: {
            const std::int64_t scale = TRandom::NextInt(2) == 0 ? 1 : 100000;
            for (int i = 0, n = 1 + int(TRandom::NextInt(12)); i < n; ++i) add(subjects, GridRing(scale));
            for (int i = 0, n = int(TRandom::NextInt(12)); i < n; ++i) add(clips, GridRing(scale));
            break;
        }
        case skGeneral:
        case skEdgeOfRange:
        case skBeyondRange: {
            const std::int64_t magnitude = kind == skGeneral       ? 100000000
                                           : kind == skEdgeOfRange ? (std::int64_t{1} << 40)
                                                                   : (std::int64_t{1} << 41);
            for (int i = 0, n = 1 + int(TRandom::NextInt(8)); i < n; ++i) add(subjects, GeneralRing(magnitude));
            for (int i = 0, n = int(TRandom::NextInt(8)); i < n; ++i) add(clips, GeneralRing(magnitude));
            break;
        }
        case skBands:
            subjects = Bands();
            clips = Bands();
            break;
        case skWaves: {
            const double scale = TRandom::NextInt(2) == 0 ? 1000.0 : 100000.0;
            const int count = 200 + int(TRandom::NextInt(3000));
            const int lobes = 5 + int(TRandom::NextInt(60));
            add(subjects, Waves(count, lobes, scale, 0.0, 0.0));
            const bool beside = TRandom::NextInt(3) == 0;
            const double dx = beside ? double(Between(-2, 2)) : 0.1 * scale * double(Between(-70, 70));
            const double dy = beside ? double(Between(-2, 2)) : 0.1 * scale * double(Between(-70, 70));
            add(clips, Waves(TRandom::NextInt(2) == 0 ? count : count + 1, lobes, scale, dx, dy));
            if (TRandom::NextInt(3) == 0) add(subjects, Waves(count / 2, lobes + 1, 0.5 * scale, dy, dx));
            break;
        }
        default: break;
    }
}

struct TRun {
    bool ok = false;
    TPaths rings;
};

// An open subject path that zigzags across the box of the other shapes, as a cut line through a sheet.
TPath CutLine(const TPaths& shapes) {
    std::int64_t left = 0, right = 1, bottom = 0, top = 1;
    for (const TPath& path : shapes)
        for (const TIntPoint& p : path) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            bottom = std::min(bottom, p.Y);
            top = std::max(top, p.Y);
        }
    TPath line;
    const int count = 2 + int(TRandom::NextInt(40));
    for (int i = 0; i < count; ++i)
        line.push_back({left + (right - left) * i / (count - 1), Between(bottom, top)});
    return line;
}

// Runs the clip on `clipper`, which holds no paths yet.
TRun RunClipOn(TClipper& clipper, const TPaths& subjects, const TPaths& clips, const TPath& cutLine,
               TClipType clipType, TPolyFillType subjectFill, TPolyFillType clipFill, bool recording, bool tree) {
    clipper.SetStoreIntersection(recording);
    clipper.AddPaths(subjects, ptSubject, true);
    clipper.AddPaths(clips, ptClip, true);
    if (!cutLine.empty()) clipper.AddPath(cutLine, ptSubject, false);
    TRun run;
    if (tree) {
        TPolyTree result;
        run.ok = clipper.Execute(clipType, result, subjectFill, clipFill);
        for (const TPolyNode* node = result.GetFirst(); node != nullptr; node = node->GetNext())
            run.rings.push_back(node->Contour());
    } else {
        run.ok = clipper.Execute(clipType, run.rings, subjectFill, clipFill);
    }
    return run;
}

TRun RunClip(const TPaths& subjects, const TPaths& clips, const TPath& cutLine, TClipType clipType,
             TPolyFillType subjectFill, TPolyFillType clipFill, bool recording, bool tree) {
    TClipper clipper;
    return RunClipOn(clipper, subjects, clips, cutLine, clipType, subjectFill, clipFill, recording, tree);
}

// A random operation, fill rules and result form, and in the tree form now and then a cut line across the
// shapes (open paths come back in the tree form only).
struct TClipCase {
    TClipType Type = ctUnion;
    TPolyFillType SubjectFill = pftEvenOdd;
    TPolyFillType ClipFill = pftEvenOdd;
    bool Tree = false;
    TPath CutLine;
};

TClipCase DrawClipCase(const TPaths& subjects, const TPaths& clips) {
    TClipCase c;
    c.Type = static_cast<TClipType>(TRandom::NextInt(4));
    c.SubjectFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    c.ClipFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
    c.Tree = TRandom::NextInt(2) == 0;
    if (c.Tree && TRandom::NextInt(2) == 0) {
        TPaths all = subjects;
        all.insert(all.end(), clips.begin(), clips.end());
        c.CutLine = CutLine(all);
    }
    return c;
}

// The index's settings, restored however a test ends.
struct TIndexSettings {
    int Minima = TActiveEdgeIndex::MinMinima;
    int Block = TActiveEdgeIndex::FixedBlock;
    TIndexSettings() = default;
    TIndexSettings(const TIndexSettings&) = delete;
    TIndexSettings& operator=(const TIndexSettings&) = delete;
    ~TIndexSettings() {
        TActiveEdgeIndex::MinMinima = Minima;
        TActiveEdgeIndex::FixedBlock = Block;
    }
};

TEST(SweepVisits, SameRingsAsTheWalkOverEveryEdge) {
    const std::int64_t cases = CasesOfEachKind();
    for (int kind = 0; kind < skKinds; ++kind) {
        for (std::int64_t index = 0; index < cases; ++index) {
            TRandom::SetSeed(0x5EED5EE9ULL + 1000003ULL * static_cast<std::uint64_t>(index) + static_cast<std::uint64_t>(kind));
            TPaths subjects;
            TPaths clips;
            AddShapes(static_cast<TShapeKind>(kind), subjects, clips);
            const TClipCase c = DrawClipCase(subjects, clips);
            const TRun visiting = RunClip(subjects, clips, c.CutLine, c.Type, c.SubjectFill, c.ClipFill, false, c.Tree);
            const TRun walking = RunClip(subjects, clips, c.CutLine, c.Type, c.SubjectFill, c.ClipFill, true, c.Tree);
            const std::string where = "kind " + std::to_string(kind) + " case " + std::to_string(index);
            ASSERT_EQ(visiting.ok, walking.ok) << where;
            ASSERT_EQ(visiting.rings, walking.rings) << where;
        }
    }
}

// Triangles that share their corners at one height: many edges end at the top of the same beam, several at one
// point, and they must be taken in the order of the active list, as the walk over every edge meets them.
TEST(SweepVisits, EdgesEndingTogetherLeaveInListOrder) {
    TPaths fans;
    for (int i = 0; i < 40; ++i) {
        const std::int64_t x = 10 * i;
        fans.push_back({{x, 0}, {x + 7, 1000}, {x - 3, 1000}});
        fans.push_back({{x + 5, 1000}, {x, 0}, {x + 10, 0}});
    }
    for (const TClipType clipType : {ctUnion, ctIntersection, ctDifference, ctXor}) {
        for (const TPolyFillType fill : {pftEvenOdd, pftNonZero}) {
            TPaths subjects(fans.begin(), fans.begin() + 40);
            TPaths clips(fans.begin() + 40, fans.end());
            const TRun visiting = RunClip(subjects, clips, {}, clipType, fill, fill, false, false);
            const TRun walking = RunClip(subjects, clips, {}, clipType, fill, fill, true, false);
            ASSERT_TRUE(visiting.ok);
            ASSERT_EQ(visiting.rings, walking.rings) << int(clipType) << " " << int(fill);
        }
    }
}


// A comb whose teeth all point down to one height: each tip is a local minimum, so the whole row enters the
// active list in one batch. `left`, `bottom` and `pitch` are in units; the spine lies `depth` above the tips.
TPath Comb(std::int64_t left, std::int64_t bottom, std::int64_t pitch, int teeth, std::int64_t depth) {
    TPath comb;
    for (int i = 0; i < teeth; ++i) {
        comb.push_back({left + 2 * i * pitch, bottom});
        comb.push_back({left + (2 * i + 1) * pitch, bottom + depth / 2});
    }
    comb.push_back({left + 2 * teeth * pitch, bottom});
    comb.push_back({left + 2 * teeth * pitch, bottom + depth});
    comb.push_back({left, bottom + depth});
    return comb;
}

// A large spiky ring keeps a hundred or more edges active in beams where one or two end, so the sweep checks
// pairs; a comb across its middle brings a large batch of minima at one height, which runs over the index of
// the active list, while the positions of the ring's edges are left behind. Every batch goes through the index
// in the second pass, with blocks of two edges, so that its answers cross blocks among stale edges too.
TEST(SweepVisits, BatchIndexWhileCheckingPairs) {
    const TIndexSettings saved;
    const int savedMinima = saved.Minima;
    const int savedBlock = saved.Block;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint64_t index = 0; index < 24; ++index) {
            TRandom::SetSeed(0xC0FFB17EULL + 7919ULL * index);
            const std::int64_t scale = TRandom::NextInt(2) == 0 ? 1 : 1000;
            TPath ring = Spikes(scale);
            while (ring.size() < 300) ring = Spikes(scale);
            TPaths subjects{ring};
            TPaths clips;
            const int teeth = 40 + int(TRandom::NextInt(120));
            const std::int64_t pitch = scale * Between(2, 6);
            const std::int64_t left = scale * 1000 - teeth * pitch + scale * Between(-200, 200);
            // Where the far spikes cross the height of the tips: 400 to 600 units off the ring's centre.
            const std::int64_t bottom = scale * (1000 + (TRandom::NextInt(2) == 0 ? 1 : -1) * Between(400, 600));
            const TPath comb = Comb(left, bottom, pitch, teeth, scale * Between(20, 300));
            (TRandom::NextInt(2) == 0 ? subjects : clips).push_back(comb);
            if (TRandom::NextInt(2) == 0) clips.push_back(Spikes(scale));
            const auto clipType = static_cast<TClipType>(TRandom::NextInt(4));
            const auto subjectFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
            const auto clipFill = static_cast<TPolyFillType>(TRandom::NextInt(4));
            const bool tree = TRandom::NextInt(2) == 0;
            TActiveEdgeIndex::MinMinima = 1 << 30;
            const TRun walking = RunClip(subjects, clips, {}, clipType, subjectFill, clipFill, true, tree);
            TActiveEdgeIndex::MinMinima = pass == 0 ? savedMinima : 1;
            TActiveEdgeIndex::FixedBlock = pass == 0 ? savedBlock : 2;
            const TRun visiting = RunClip(subjects, clips, {}, clipType, subjectFill, clipFill, false, tree);
            TActiveEdgeIndex::MinMinima = savedMinima;
            TActiveEdgeIndex::FixedBlock = savedBlock;
            const std::string where = "pass " + std::to_string(pass) + " case " + std::to_string(index);
            ASSERT_EQ(visiting.ok, walking.ok) << where;
            ASSERT_EQ(visiting.rings, walking.rings) << where;
        }
    }
}

// Reads how often the index of the active list answered where a new edge goes, over the clipper's runs.
class TIndexProbe : public TClipper {
public:
    std::uint64_t Answers = 0;

protected:
    bool ExecuteInternal() override {
        const bool ok = TClipper::ExecuteInternal();
        Answers = FActiveIndex.Answers();
        return ok;
    }
};

// Long leaning bars over the whole height keep a hundred or more edges active, so the sweep checks pairs; small
// triangles scattered among them start one at a time, each its own local minimum in its own beam, inside and
// outside the bars and each other. Their edges enter the list through the index kept across the beams, with
// blocks of a few edges in the second pass, and each new ring takes its hole state from it. The same clips
// recording their crossings walk the list for every answer.
TEST(SweepVisits, IndexKeptAcrossBeamsServesSingleMinima) {
    const TIndexSettings saved;
    // No batch index: every answer comes from the index kept while the sweep checks pairs.
    TActiveEdgeIndex::MinMinima = 1 << 30;
    const auto cases = static_cast<std::uint64_t>(std::max<std::int64_t>(1, CasesOfEachKind() / 4));
    for (int pass = 0; pass < 2; ++pass) {
        TActiveEdgeIndex::FixedBlock = pass == 0 ? saved.Block : 2;
        for (std::uint64_t index = 0; index < cases; ++index) {
            TRandom::SetSeed(0x1DE7ULL + 104729ULL * index);
            const std::int64_t scale = TRandom::NextInt(2) == 0 ? 1 : 1000;
            const std::int64_t height = scale * 100000;
            TPaths subjects;
            TPaths clips;
            for (int i = 0, bars = 40 + int(TRandom::NextInt(40)); i < bars; ++i) {
                const std::int64_t x = scale * Between(0, 20000);
                const std::int64_t lean = scale * Between(-2000, 2000);
                const std::int64_t width = scale * Between(50, 400);
                TPath bar{{x, 0}, {x + width, 0}, {x + lean + width, height}, {x + lean, height}};
                if (TRandom::NextInt(2) == 0) bar = {bar.rbegin(), bar.rend()};
                (TRandom::NextInt(3) == 0 ? clips : subjects).push_back(bar);
            }
            for (int i = 0, triangles = 300 + int(TRandom::NextInt(300)); i < triangles; ++i) {
                const std::int64_t x = scale * Between(-1000, 21000);
                const std::int64_t y = scale * Between(100, 99000);
                const std::int64_t size = scale * Between(20, 600);
                TPath triangle{{x, y}, {x + size, y + Between(1, size)}, {x + Between(-size, size), y + size}};
                if (TRandom::NextInt(2) == 0) triangle = {triangle.rbegin(), triangle.rend()};
                (TRandom::NextInt(2) == 0 ? clips : subjects).push_back(triangle);
            }
            // A cut line, when drawn, takes its windings from the index too.
            const TClipCase c = DrawClipCase(subjects, clips);
            const TRun walking = RunClip(subjects, clips, c.CutLine, c.Type, c.SubjectFill, c.ClipFill, true, c.Tree);
            TIndexProbe probe;
            const TRun visiting =
                RunClipOn(probe, subjects, clips, c.CutLine, c.Type, c.SubjectFill, c.ClipFill, false, c.Tree);
            const std::string where = "pass " + std::to_string(pass) + " case " + std::to_string(index);
            ASSERT_EQ(visiting.ok, walking.ok) << where;
            ASSERT_EQ(visiting.rings, walking.rings) << where;
            EXPECT_GT(probe.Answers, 200U) << where;
        }
    }
}

}  // namespace
}  // namespace vornalgo
