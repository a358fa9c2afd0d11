#include "vornalgo/algorithms/clipping/ClipperOffset.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/algorithms/clipping/RecordPool.h"
#include "vornalgo/algorithms/clipping/UnionRun.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

namespace {

// Below this magnitude a Delta offsets nothing: the closed polygons are only united.
constexpr double kZeroOffset = 1e-15;
constexpr double kTwoPi = 6.283185307179586;
// The frame of a shrinking run lies this many units outside the bounds of the raw outlines.
constexpr std::int64_t kFrameMargin = 10;

const char* const kOperation = "TClipperOffset.Execute";

// An offsetter keeps no more than this of emptied outline buffers, and leaves no more to the next one on its
// thread; it holds the raw outline of a ring of about a million vertices offset with round joins.
constexpr std::size_t kKeptOutlineBytes = std::size_t{64} << 20;

// What an offsetter that ends leaves to the next one on its thread.
struct TOffsetMemory {
    std::vector<TPath> SpareOutlines;
};

// An emptied path from `spare`, or a new one when there is none.
TPath TakeOutlineBuffer(std::vector<TPath>& spare) {
    if (spare.empty()) return {};
    TPath path = std::move(spare.back());
    spare.pop_back();
    return path;
}

// Empties `paths`, giving their buffers to `spare` while it holds at most kKeptOutlineBytes. The buffers are
// only a cache: when keeping one fails, it is freed.
void GiveBackOutlineBuffers(TPaths& paths, std::vector<TPath>& spare) noexcept {
    std::size_t bytes = 0;
    for (const TPath& path : spare) bytes += path.capacity() * sizeof(TIntPoint);
    try {
        for (TPath& path : paths) {
            const std::size_t pathBytes = path.capacity() * sizeof(TIntPoint);
            if (pathBytes == 0 || bytes + pathBytes > kKeptOutlineBytes) continue;
            spare.emplace_back();
            bytes += pathBytes;
            path.clear();
            spare.back().swap(path);
        }
    } catch (...) {
    }
    paths.clear();
}

// The raw outlines of a run, whose buffers go back to the spare ones however the run ends.
struct TRawOutlines {
    explicit TRawOutlines(std::vector<TPath>& spare) : Spare(spare) {}
    TRawOutlines(const TRawOutlines&) = delete;
    TRawOutlines& operator=(const TRawOutlines&) = delete;
    ~TRawOutlines() { GiveBackOutlineBuffers(Paths, Spare); }

    TPaths Paths;
    std::vector<TPath>& Spare;
};

[[noreturn]] void ThrowUnionFailed() { throw Exception(std::string(kOperation) + ": the union failed"); }

// `base + offset` rounded to the nearest integer, a tie to the even sum. Rounding the offset alone keeps the
// sum exact for every coordinate magnitude; only a tie needs the parity of `base`.
std::int64_t OffsetCoordinate(std::int64_t base, double offset) {
    std::int64_t step = RoundToInt64(offset);
    if (std::fabs(offset - static_cast<double>(step)) == 0.5 && ((base ^ step) & 1) != 0)
        step += offset > static_cast<double>(step) ? 1 : -1;
    return CheckedAdd(base, step);
}

// The right-hand unit normal of the edge from pt1 to pt2, (0, 0) for equal points.
TDoublePoint GetUnitNormal(const TIntPoint& pt1, const TIntPoint& pt2) {
    if (pt1 == pt2) return {0.0, 0.0};
    const double dx = static_cast<double>(CheckedSub(pt2.X, pt1.X));
    const double dy = static_cast<double>(CheckedSub(pt2.Y, pt1.Y));
    const double f = 1.0 / std::hypot(dx, dy);
    return {dy * f, -dx * f};
}

TDoublePoint Negated(const TDoublePoint& n) { return {-n.X, -n.Y}; }

// Lower means a larger Y, or the same Y and a smaller X.
bool IsLower(const TIntPoint& a, const TIntPoint& b) { return a.Y > b.Y || (a.Y == b.Y && a.X < b.X); }

// The offset of one path at a time by one Delta: the normals of the path, the arc steps and the outline
// being written.
class TPathOffsetter {
public:
    /// New outlines take their buffers from `spare`.
    TPathOffsetter(double delta, double miterLimit, double arcTolerance, std::vector<TPath>& spare);

    /// Appends the raw outlines of `path` (consecutive points distinct, at least one) to `out`.
    void Offset(const TPath& path, TJoinType joinType, TEndType endType, TPaths& out);

private:
    void OffsetSinglePoint(const TIntPoint& p, TJoinType joinType);
    void OffsetClosedPass(int first, int last, int step, TJoinType joinType);
    void OffsetOpen(TJoinType joinType, TEndType endType);
    void ReverseNormalsOfRing();
    void ReverseNormalsOfLine();

    void OffsetPoint(int j, int& k, TJoinType joinType);
    void DoSquare(int j, int k);
    void DoMiter(int j, int k, double r);
    void DoRound(int j, int k);

    // Emits p + Delta × (x, y).
    void Emit(const TIntPoint& p, double x, double y) { EmitOffset(p, FDelta * x, FDelta * y); }
    void EmitOffset(const TIntPoint& p, double dx, double dy) {
        Push(TIntPoint{OffsetCoordinate(p.X, dx), OffsetCoordinate(p.Y, dy)});
    }
    void Push(const TIntPoint& point) { PushBackLarge(*FOutP, point); }
    void NewOutline(TPaths& out) {
        out.push_back(TakeOutlineBuffer(FSpare));
        FOutP = &out.back();
    }

    double FDelta;
    double FSinA = 0.0;  // sine of the turn at the current vertex, clamped to [-1, 1]; 0 for end caps
    double FSin = 0.0;   // sine of one arc step, negative when shrinking
    double FCos = 1.0;
    double FMiterLim;     // the least 1 + cos(turn) that is still mitred
    double FCircleSteps;  // arc steps of a full circle
    double FStepsPerRad;
    const TPath* FInP = nullptr;
    TPath* FOutP = nullptr;
    std::vector<TPath>& FSpare;
    TLargeVector<TDoublePoint> FNorms;  // entry j: the normal of the edge from vertex j to vertex j + 1
};

TPathOffsetter::TPathOffsetter(double delta, double miterLimit, double arcTolerance, std::vector<TPath>& spare)
    : FDelta(delta), FSpare(spare) {
    const double limitSquared = miterLimit * miterLimit;
    FMiterLim = limitSquared > 0.0 ? 2.0 / limitSquared : std::numeric_limits<double>::infinity();

    // The tolerance stays at most a quarter of |Delta|, so the arc-cosine argument never falls below 0.75.
    const double absDelta = std::fabs(delta);
    double tolerance = arcTolerance > 0.0 ? arcTolerance : TClipperOffset::kDefaultArcTolerance;
    tolerance = std::min(tolerance, absDelta * 0.25);
    const double halfStep = std::acos(1.0 - tolerance / absDelta);
    double steps = halfStep > 0.0 ? std::numbers::pi / halfStep : TClipperOffset::kMaxCircleSteps;
    steps = std::min({steps, std::numbers::pi * absDelta, TClipperOffset::kMaxCircleSteps});
    FCircleSteps = steps;
    FSin = std::sin(kTwoPi / steps);
    FCos = std::cos(kTwoPi / steps);
    if (delta < 0.0) FSin = -FSin;
    FStepsPerRad = steps / kTwoPi;
}

void TPathOffsetter::Offset(const TPath& path, TJoinType joinType, TEndType endType, TPaths& out) {
    FInP = &path;
    const int len = static_cast<int>(path.size());
    NewOutline(out);
    if (len == 1) {
        OffsetSinglePoint(path[0], joinType);
        return;
    }
    const bool closed = endType == etClosedPolygon || endType == etClosedLine;
    FNorms.resize(static_cast<std::size_t>(len));
    for (int j = 0; j < len - 1; ++j) FNorms[j] = GetUnitNormal(path[j], path[j + 1]);
    FNorms[len - 1] = closed ? GetUnitNormal(path[len - 1], path[0]) : FNorms[len - 2];

    if (endType == etClosedPolygon) {
        OffsetClosedPass(0, len - 1, 1, joinType);
    } else if (endType == etClosedLine) {
        OffsetClosedPass(0, len - 1, 1, joinType);
        NewOutline(out);
        ReverseNormalsOfRing();
        OffsetClosedPass(len - 1, 0, -1, joinType);
    } else {
        OffsetOpen(joinType, endType);
    }
}

void TPathOffsetter::OffsetSinglePoint(const TIntPoint& p, TJoinType joinType) {
    if (joinType == jtRound) {
        double x = 1.0;
        double y = 0.0;
        for (std::int64_t i = RoundToInt64(FCircleSteps); i > 0; --i) {
            Emit(p, x, y);
            const double x2 = x;
            x = x * FCos - FSin * y;
            y = x2 * FSin + y * FCos;
        }
    } else {
        Emit(p, -1.0, -1.0);
        Emit(p, 1.0, -1.0);
        Emit(p, 1.0, 1.0);
        Emit(p, -1.0, 1.0);
    }
}

// One pass around the ring from vertex `first` to vertex `last` by `step`; the first vertex is joined against
// the normal at `last`, that of the edge which ends in it in the order of the pass.
void TPathOffsetter::OffsetClosedPass(int first, int last, int step, TJoinType joinType) {
    int k = last;
    for (int j = first;; j += step) {
        OffsetPoint(j, k, joinType);
        if (j == last) break;
    }
}

// The ring read backwards: entry j becomes the reversed normal of the edge that ends in vertex j.
void TPathOffsetter::ReverseNormalsOfRing() {
    const int len = static_cast<int>(FNorms.size());
    const TDoublePoint lastNormal = FNorms[len - 1];
    for (int j = len - 1; j > 0; --j) FNorms[j] = Negated(FNorms[j - 1]);
    FNorms[0] = Negated(lastNormal);
}

// An open line read backwards; vertex 0 keeps the normal of its one edge, reversed twice.
void TPathOffsetter::ReverseNormalsOfLine() {
    const int len = static_cast<int>(FNorms.size());
    for (int j = len - 1; j > 0; --j) FNorms[j] = Negated(FNorms[j - 1]);
    FNorms[0] = Negated(FNorms[1]);
}

// One outline around the line: along its right side, round the end cap, back along its left side and round
// the start cap.
void TPathOffsetter::OffsetOpen(TJoinType joinType, TEndType endType) {
    const TPath& path = *FInP;
    const int len = static_cast<int>(path.size());
    const int last = len - 1;
    int k = 0;
    for (int j = 1; j < last; ++j) OffsetPoint(j, k, joinType);

    if (endType == etOpenButt) {
        Emit(path[last], FNorms[last].X, FNorms[last].Y);
        Emit(path[last], -FNorms[last].X, -FNorms[last].Y);
    } else {
        FSinA = 0.0;
        FNorms[last] = Negated(FNorms[last]);
        if (endType == etOpenSquare) DoSquare(last, len - 2);
        else DoRound(last, len - 2);
    }

    ReverseNormalsOfLine();
    k = last;
    for (int j = len - 2; j > 0; --j) OffsetPoint(j, k, joinType);

    if (endType == etOpenButt) {
        Emit(path[0], -FNorms[0].X, -FNorms[0].Y);
        Emit(path[0], FNorms[0].X, FNorms[0].Y);
    } else {
        FSinA = 0.0;
        if (endType == etOpenSquare) DoSquare(0, 1);
        else DoRound(0, 1);
    }
}

// Joins vertex j between the edge of normal k and the edge of normal j. An almost straight vertex gets one
// point and leaves k alone, so that the next vertex is joined against the same older normal.
void TPathOffsetter::OffsetPoint(int j, int& k, TJoinType joinType) {
    const TDoublePoint& nk = FNorms[k];
    const TDoublePoint& nj = FNorms[j];
    const TIntPoint& p = (*FInP)[j];
    FSinA = nk.X * nj.Y - nj.X * nk.Y;
    if (std::fabs(FSinA * FDelta) < 1.0) {
        const double cosA = nk.X * nj.X + nj.Y * nk.Y;
        if (cosA > 0.0) {
            Emit(p, nk.X, nk.Y);
            return;
        }
    } else if (FSinA > 1.0) {
        FSinA = 1.0;
    } else if (FSinA < -1.0) {
        FSinA = -1.0;
    }

    if (FSinA * FDelta < 0.0) {
        // Concave on the side being offset: the union cuts the loop through the vertex away.
        Emit(p, nk.X, nk.Y);
        Push(p);
        Emit(p, nj.X, nj.Y);
    } else {
        switch (joinType) {
            case jtMiter: {
                const double r = 1.0 + (nj.X * nk.X + nj.Y * nk.Y);
                if (r >= FMiterLim) DoMiter(j, k, r);
                else DoSquare(j, k);
                break;
            }
            case jtSquare: DoSquare(j, k); break;
            case jtRound: DoRound(j, k); break;
        }
    }
    k = j;
}

// Cuts the corner by the line perpendicular to its bisector at |Delta| from the vertex.
void TPathOffsetter::DoSquare(int j, int k) {
    const TDoublePoint& nk = FNorms[k];
    const TDoublePoint& nj = FNorms[j];
    const TIntPoint& p = (*FInP)[j];
    const double t = std::fabs(std::tan(std::atan2(FSinA, nk.X * nj.X + nk.Y * nj.Y) / 4.0));
    if (FDelta > 0.0) {
        Emit(p, nk.X - nk.Y * t, nk.Y + nk.X * t);
        Emit(p, nj.X + nj.Y * t, nj.Y - nj.X * t);
    } else {
        Emit(p, nk.X + nk.Y * t, nk.Y - nk.X * t);
        Emit(p, nj.X - nj.Y * t, nj.Y + nj.X * t);
    }
}

// r = 1 + cos(turn) = 2 cos²(turn / 2), so the miter point lies at Delta / cos(turn / 2) from the vertex.
void TPathOffsetter::DoMiter(int j, int k, double r) {
    const TDoublePoint& nk = FNorms[k];
    const TDoublePoint& nj = FNorms[j];
    const double q = FDelta / r;
    EmitOffset((*FInP)[j], q * (nk.X + nj.X), q * (nk.Y + nj.Y));
}

// Rotates from normal k towards normal j in arc steps; the last point lies exactly on normal j.
void TPathOffsetter::DoRound(int j, int k) {
    const TDoublePoint& nk = FNorms[k];
    const TDoublePoint& nj = FNorms[j];
    const TIntPoint& p = (*FInP)[j];
    const double a = std::atan2(FSinA, nk.X * nj.X + nk.Y * nj.Y);
    const std::int64_t steps = std::max<std::int64_t>(RoundToInt64(FStepsPerRad * std::fabs(a)), 1);
    double x = nk.X;
    double y = nk.Y;
    for (std::int64_t i = 0; i < steps; ++i) {
        Emit(p, x, y);
        const double x2 = x;
        x = x * FCos - FSin * y;
        y = x2 * FSin + y * FCos;
    }
    Emit(p, nj.X, nj.Y);
}

// The clean-up union of the raw outlines. A growing run keeps what has a positive winding. A shrinking run
// adds a clockwise frame around everything: inside it the winding is -1 outside the shrunk outlines and 0
// inside them, so the negative rule keeps the frame less the shrunk polygons, whose boundaries come out with
// the orientation of outlines and holes once the reversed solution drops the frame.
class TCleanupUnion {
public:
    TCleanupUnion(const TPaths& rawPaths, double delta) {
        FHasInput = FClipper.AddPaths(rawPaths, ptSubject, true);
        if (delta > 0.0) {
            FFillType = pftPositive;
            return;
        }
        const TIntRect bounds = GetBounds(rawPaths);
        const std::int64_t left = CheckedSub(bounds.Left, kFrameMargin);
        const std::int64_t right = CheckedAdd(bounds.Right, kFrameMargin);
        const std::int64_t top = CheckedSub(bounds.Top, kFrameMargin);
        const std::int64_t bottom = CheckedAdd(bounds.Bottom, kFrameMargin);
        FFrame = TPath{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        FClipper.AddPath(FFrame, ptSubject, true);
        FHasInput = true;
        FClipper.SetReverseSolution(true);
        FFillType = pftNegative;
    }

    /// Runs the union into `solution` (paths or a tree); nothing when no outline was accepted.
    template <typename TSolution>
    void Run(TSolution& solution) {
        RunUnion(FClipper, FHasInput, FFillType, solution, kOperation);
    }

    /// The frame of a shrinking run; empty for a growing one.
    [[nodiscard]] const TPath& Frame() const { return FFrame; }

private:
    TClipper FClipper;
    TPath FFrame;
    TPolyFillType FFillType = pftPositive;
    bool FHasInput = false;
};

// What the raw outline of one shrinking ring encloses with the ring's own orientation: counter-clockwise
// rings where an outline shrinks (Delta < 0), clockwise ones where a hole shrinks (Delta > 0).
// The raw outline is paths `first` to `last` - 1 of `rawPaths`.
TPaths RegionOfShrinkingRing(const TPaths& rawPaths, std::size_t first, std::size_t last, double delta) {
    TClipper clipper;
    clipper.SetReverseSolution(delta > 0.0);
    bool hasInput = false;
    for (std::size_t i = first; i < last; ++i) {
        if (clipper.AddPath(rawPaths[i], ptSubject, true)) hasInput = true;
    }
    TPaths region;
    RunUnion(clipper, hasInput, delta < 0.0 ? pftPositive : pftNegative, region, kOperation);
    return region;
}

// The frame comes back as a ring of its four corners; every other ring lies strictly inside it.
bool IsFrame(const TPath& ring, const TPath& frame) {
    return ring.size() == 4 && GetBounds(TPaths{ring}) == GetBounds(TPaths{frame});
}

// Drops the frame from the result of a shrinking run. It is the first ring, as it holds the lowest minimum.
void RemoveFrame(TPaths& solution, const TPath& frame) {
    const auto found = std::find_if(solution.begin(), solution.end(),
                                    [&frame](const TPath& ring) { return IsFrame(ring, frame); });
    if (found == solution.end()) ThrowUnionFailed();
    solution.erase(found);
}

}  // namespace

TClipperOffset::TClipperOffset(double miterLimit, double arcTolerance)
    : FMiterLimit(miterLimit), FArcTolerance(arcTolerance) {
    TOffsetMemory memory;
    if (TThreadStash<TOffsetMemory>::Take(memory)) FSpareOutlines = std::move(memory.SpareOutlines);
}

TClipperOffset::~TClipperOffset() {
    TOffsetMemory memory;
    memory.SpareOutlines = std::move(FSpareOutlines);
    TThreadStash<TOffsetMemory>::Keep(memory);
}

void TClipperOffset::Clear() {
    FPaths.clear();
    FLowest = TLowest{};
}

void TClipperOffset::AddPath(const TPath& path, TJoinType joinType, TEndType endType) {
    if (path.empty()) return;
    VORNALGO_ASSERT(path.size() < static_cast<std::size_t>(INT_MAX));
    int highI = static_cast<int>(path.size()) - 1;
    if (endType == etClosedPolygon || endType == etClosedLine) {
        while (highI > 0 && path[highI] == path[0]) --highI;
    }
    TOffsetPath stored{TPath{}, joinType, endType};
    ReserveLarge(stored.Path, static_cast<std::size_t>(highI) + 1);
    stored.Path.push_back(path[0]);
    int lowest = 0;
    for (int i = 1; i <= highI; ++i) {
        if (path[i] == stored.Path.back()) continue;
        stored.Path.push_back(path[i]);
        if (IsLower(path[i], stored.Path[lowest])) lowest = static_cast<int>(stored.Path.size()) - 1;
    }
    if (endType == etClosedPolygon && stored.Path.size() < 3) return;
    FPaths.push_back(std::move(stored));
    if (endType != etClosedPolygon) return;
    const int index = static_cast<int>(FPaths.size()) - 1;
    if (FLowest.Path < 0 || IsLower(FPaths[index].Path[lowest], FPaths[FLowest.Path].Path[FLowest.Vertex]))
        FLowest = TLowest{index, lowest};
}

void TClipperOffset::AddPaths(const TPaths& paths, TJoinType joinType, TEndType endType) {
    for (const TPath& path : paths) AddPath(path, joinType, endType);
}

void TClipperOffset::Execute(TPaths& solution, double delta) {
    TRawOutlines raw(FSpareOutlines);
    RawOutlines(delta, raw.Paths);
    TCleanupUnion cleanup(raw.Paths, delta);
    TPaths result;
    cleanup.Run(result);
    if (!cleanup.Frame().empty()) RemoveFrame(result, cleanup.Frame());
    solution = std::move(result);
}

void TClipperOffset::Execute(TPolyTree& solution, double delta) {
    TRawOutlines raw(FSpareOutlines);
    RawOutlines(delta, raw.Paths);
    TCleanupUnion cleanup(raw.Paths, delta);
    TPolyTree tree;
    cleanup.Run(tree);
    if (!cleanup.Frame().empty()) LiftOutOfFrame(tree, cleanup.Frame());
    MoveTree(tree, solution);
}

void TClipperOffset::RawOutlines(double delta, TPaths& rawPaths) {
    if (!std::isfinite(delta)) throw EParamError("TClipperOffset.Execute: Delta is not a finite number");
    FixOrientations();
    rawPaths.clear();
    if (std::fabs(delta) < kZeroOffset) {
        for (const TOffsetPath& stored : FPaths) {
            if (stored.EndType != etClosedPolygon) continue;
            rawPaths.push_back(TakeOutlineBuffer(FSpareOutlines));
            rawPaths.back().assign(stored.Path.begin(), stored.Path.end());
        }
        return;
    }
    TPathOffsetter offsetter(delta, FMiterLimit, FArcTolerance, FSpareOutlines);
    rawPaths.reserve(2 * FPaths.size());
    std::vector<std::pair<std::size_t, std::size_t>> shrinkingRings;  // ranges of raw outlines
    int offsetPaths = 0;
    for (const TOffsetPath& stored : FPaths) {
        // A zero or negative offset only shrinks closed polygons.
        if (delta <= 0.0 && (stored.Path.size() < 3 || stored.EndType != etClosedPolygon)) continue;
        const std::size_t first = rawPaths.size();
        offsetter.Offset(stored.Path, stored.JoinType, stored.EndType, rawPaths);
        ++offsetPaths;
        if (stored.EndType == etClosedPolygon && Orientation(stored.Path) == (delta < 0.0))
            shrinkingRings.emplace_back(first, rawPaths.size());
    }
    // The raw outline of a ring that shrinks the area it encloses (an outline for a negative Delta, a hole for a
    // positive one) has loops at its corners that wind against the ring. United with other paths, such a loop
    // would cancel another outline's area or fill another hole, so each such ring is first reduced to the
    // region it encloses alone. A lone path needs no such step: the final union treats its loops the same way.
    if (offsetPaths < 2 || shrinkingRings.empty()) return;
    TPaths result;
    result.reserve(rawPaths.size());
    TPaths replaced;
    const auto moveRange = [&rawPaths](std::size_t from, std::size_t to, TPaths& into) {
        for (std::size_t i = from; i < to; ++i) into.push_back(std::move(rawPaths[i]));
    };
    std::size_t next = 0;
    for (const auto& [first, last] : shrinkingRings) {
        moveRange(next, first, result);
        TPaths region = RegionOfShrinkingRing(rawPaths, first, last, delta);
        moveRange(first, last, replaced);
        for (TPath& ring : region) result.push_back(std::move(ring));
        next = last;
    }
    moveRange(next, rawPaths.size(), result);
    GiveBackOutlineBuffers(replaced, FSpareOutlines);
    rawPaths.swap(result);
}

void TClipperOffset::FixOrientations() {
    const bool reverseAll = FLowest.Path >= 0 && !Orientation(FPaths[FLowest.Path].Path);
    for (int i = 0; i < static_cast<int>(FPaths.size()); ++i) {
        const TOffsetPath& stored = FPaths[i];
        if ((stored.EndType == etClosedPolygon && reverseAll) ||
            (stored.EndType == etClosedLine && Orientation(stored.Path) == reverseAll))
            ReverseStoredPath(i);
    }
}

// The lowest vertex keeps its place in the reversed path, so later AddPath calls compare against it.
void TClipperOffset::ReverseStoredPath(int index) {
    TPath& path = FPaths[index].Path;
    std::reverse(path.begin(), path.end());
    if (index == FLowest.Path) FLowest.Vertex = static_cast<int>(path.size()) - 1 - FLowest.Vertex;
}

void TClipperOffset::LiftOutOfFrame(TPolyTree& tree, const TPath& frame) {
    if (tree.ChildCount() != 1 || !IsFrame(tree.GetChild(0)->Contour(), frame)) ThrowUnionFailed();
    TPolyNode* frameNode = tree.GetChild(0);
    std::vector<TPolyNode*> outlines = std::move(frameNode->FChilds);
    frameNode->FChilds.clear();
    tree.FChilds.clear();
    if (outlines.empty()) {
        tree.Clear();
        return;
    }
    for (TPolyNode* outline : outlines) tree.AddChild(*outline);
    // The frame leaves the tree altogether, so that every node the tree holds is one of its result rings.
    auto& nodes = tree.FAllNodes;
    nodes.erase(std::find_if(nodes.begin(), nodes.end(), [frameNode](const auto& node) { return node.get() == frameNode; }));
}

void TClipperOffset::MoveTree(TPolyTree& from, TPolyTree& to) {
    to.FAllNodes.swap(from.FAllNodes);
    to.FChilds.swap(from.FChilds);
    for (TPolyNode* child : to.FChilds) child->FParent = &to;
}

}  // namespace vornalgo
