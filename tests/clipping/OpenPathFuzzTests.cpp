// Open paths against an exact oracle. Each open subject is cut where it meets the closed edges that matter,
// each piece is classified by the winding numbers at its midpoint (exact, in 128-bit integers), and the open
// part of every run must be pieces of the input line, reversed at most, that cover exactly what the
// operation keeps: inside the clip region for an intersection, outside it for a difference or xor, outside
// both it and the closed subjects' region for a union, each region under its own fill rule. Only rounding
// of the cut points to the integer grid may shift a piece's ends.
//
// VORNALGO_FUZZ_CASES sets the number of runs (default 20,000, a few seconds under the sanitizers).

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
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Random.h"

namespace vornalgo {
namespace {

using testing::Filled;

// Coordinates stay below 2^16, so every product of the oracle fits in 128 bits.
constexpr std::int64_t kGeneralRange = 50000;
constexpr std::int64_t kGridStep = 100;
constexpr std::int64_t kGridCells = 9;
// How far a rounded cut point may lie from the exact cut, along the line and off it.
constexpr double kCutTolerance = 1.5;
constexpr double kOffLineTolerance = 1.0;
// Where the line runs this close to a closed edge, the sweep's rounding of X at every scanbeam may order the
// two either way, so a nearly parallel crossing may move far along the line: there either answer is right.
constexpr double kNearBoundary = 1.0;

// t = Num / Den along a segment, Den > 0.
struct TRatio {
    Int128 Num;
    Int128 Den;
};

bool operator<(const TRatio& a, const TRatio& b) { return a.Num * b.Den < b.Num * a.Den; }
bool operator==(const TRatio& a, const TRatio& b) { return a.Num * b.Den == b.Num * a.Den; }

Int128 Cross(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    return Int128Mul(ax, by) - Int128Mul(ay, bx);
}

TRatio Ratio(Int128 num, Int128 den) { return den < 0 ? TRatio{-num, -den} : TRatio{num, den}; }

// The winding number of a point X = (X, Y) / Den (Den > 0) against a ring, and whether X lies on the ring.
struct TWinding {
    int Number = 0;
    bool OnBoundary = false;
};

void AddRingWinding(const TPath& ring, Int128 x, Int128 y, Int128 den, TWinding& winding) {
    const std::size_t count = ring.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TIntPoint& a = ring[i];
        const TIntPoint& b = ring[(i + 1) % count];
        const Int128 ax = a.X * den;
        const Int128 ay = a.Y * den;
        const Int128 bx = b.X * den;
        const Int128 by = b.Y * den;
        const Int128 side = (b.X - a.X) * (y - ay) - (b.Y - a.Y) * (x - ax);
        if (side == 0 && x >= std::min(ax, bx) && x <= std::max(ax, bx) && y >= std::min(ay, by) &&
            y <= std::max(ay, by))
            winding.OnBoundary = true;
        if (ay <= y && y < by && side > 0) ++winding.Number;
        else if (by <= y && y < ay && side < 0) --winding.Number;
    }
}

// Sets of arc-length positions as sorted, disjoint intervals.
using TIntervals = std::vector<std::pair<double, double>>;

TIntervals Normalized(TIntervals set) {
    StableSort(set, [](const auto& a, const auto& b) { return a.first < b.first; });
    TIntervals result;
    for (const auto& interval : set) {
        if (interval.second <= interval.first) continue;
        if (!result.empty() && interval.first <= result.back().second)
            result.back().second = std::max(result.back().second, interval.second);
        else result.push_back(interval);
    }
    return result;
}

TIntervals Subtract(const TIntervals& from, const TIntervals& removed) {
    TIntervals result;
    for (auto [first, last] : from) {
        for (const auto& cut : removed) {
            if (cut.second <= first || cut.first >= last) continue;
            if (cut.first > first) result.emplace_back(first, cut.first);
            first = std::max(first, cut.second);
            if (first >= last) break;
        }
        if (first < last) result.emplace_back(first, last);
    }
    return result;
}

double Measure(const TIntervals& set) {
    double total = 0.0;
    for (const auto& interval : set) total += interval.second - interval.first;
    return total;
}

double Distance(double x, double y, const TIntPoint& q0, const TIntPoint& q1) {
    const double ex = double(q1.X - q0.X);
    const double ey = double(q1.Y - q0.Y);
    const double length = ex * ex + ey * ey;
    const double u = length == 0.0 ? 0.0 : std::clamp(((x - double(q0.X)) * ex + (y - double(q0.Y)) * ey) / length, 0.0, 1.0);
    return std::hypot(x - (double(q0.X) + u * ex), y - (double(q0.Y) + u * ey));
}

// The part of segment p0 -> p1, as fractions, that lies within kNearBoundary of segment q0 -> q1. The distance
// is convex along the segment, so the part is one interval around the nearest point.
bool NearPart(const TIntPoint& p0, const TIntPoint& p1, const TIntPoint& q0, const TIntPoint& q1, double& from, double& to) {
    const auto distance = [&](double t) {
        return Distance(double(p0.X) + t * double(p1.X - p0.X), double(p0.Y) + t * double(p1.Y - p0.Y), q0, q1);
    };
    double lo = 0.0;
    double hi = 1.0;
    for (int i = 0; i < 100; ++i) {
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (distance(m1) <= distance(m2)) hi = m2;
        else lo = m1;
    }
    const double nearest = 0.5 * (lo + hi);
    if (distance(nearest) > kNearBoundary) return false;
    const auto edge = [&](double inside, double outside) {
        if (distance(outside) <= kNearBoundary) return outside;
        for (int i = 0; i < 60; ++i) {
            const double middle = 0.5 * (inside + outside);
            if (distance(middle) <= kNearBoundary) inside = middle;
            else outside = middle;
        }
        return inside;
    };
    from = edge(nearest, 0.0);
    to = edge(nearest, 1.0);
    return true;
}

// One piece of an open path between two consecutive cuts, as arc-length positions along the path.
struct TPiece {
    double From = 0.0;
    double To = 0.0;
    TWinding Clip;
    TWinding Subject;
};

// An open path with its cumulative arc lengths and its pieces against the closed paths.
struct TOpenLine {
    TPath Path;
    std::vector<double> Start;  // arc length at each vertex
    std::vector<TPiece> Pieces;
    TIntervals NearClip;  // where the line runs along a clip edge, within kNearBoundary
    TIntervals NearSubject;
};

TIntervals NearRings(const TPath& path, const std::vector<double>& start, const TPaths& rings) {
    TIntervals result;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const double length = start[i + 1] - start[i];
        for (const TPath& ring : rings) {
            for (std::size_t k = 0; k < ring.size(); ++k) {
                double from = 0.0;
                double to = 0.0;
                if (NearPart(path[i], path[i + 1], ring[k], ring[(k + 1) % ring.size()], from, to))
                    result.emplace_back(start[i] + from * length, start[i] + to * length);
            }
        }
    }
    return Normalized(result);
}

void AddCuts(const TIntPoint& p0, const TIntPoint& p1, const TPaths& rings, std::vector<TRatio>& cuts) {
    const std::int64_t dx = p1.X - p0.X;
    const std::int64_t dy = p1.Y - p0.Y;
    for (const TPath& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const TIntPoint& q0 = ring[i];
            const TIntPoint& q1 = ring[(i + 1) % ring.size()];
            const std::int64_t ex = q1.X - q0.X;
            const std::int64_t ey = q1.Y - q0.Y;
            const Int128 denom = Cross(dx, dy, ex, ey);
            const Int128 alongLine = Cross(q0.X - p0.X, q0.Y - p0.Y, ex, ey);
            const Int128 alongEdge = Cross(q0.X - p0.X, q0.Y - p0.Y, dx, dy);
            if (denom != 0) {
                const TRatio t = Ratio(alongLine, denom);
                const TRatio u = Ratio(alongEdge, denom);
                if (t.Num >= 0 && t.Num <= t.Den && u.Num >= 0 && u.Num <= u.Den) cuts.push_back(t);
            } else if (alongEdge == 0) {
                // Collinear: the edge's ends cut the line where they lie on it.
                const Int128 length = Int128Mul(dx, dx) + Int128Mul(dy, dy);
                for (const TIntPoint& q : {q0, q1}) {
                    const TRatio t{Int128Mul(q.X - p0.X, dx) + Int128Mul(q.Y - p0.Y, dy), length};
                    if (t.Num > 0 && t.Num < t.Den) cuts.push_back(t);
                }
            }
        }
    }
}

TOpenLine CutLine(const TPath& path, const TPaths& clips, const TPaths& subjects) {
    TOpenLine line;
    line.Path = path;
    double start = 0.0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        line.Start.push_back(start);
        const double length = path[i].DistanceTo(path[i + 1]);
        std::vector<TRatio> cuts{TRatio{0, 1}, TRatio{1, 1}};
        AddCuts(path[i], path[i + 1], clips, cuts);
        AddCuts(path[i], path[i + 1], subjects, cuts);
        StableSort(cuts, [](const TRatio& a, const TRatio& b) { return a < b; });
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        const std::int64_t dx = path[i + 1].X - path[i].X;
        const std::int64_t dy = path[i + 1].Y - path[i].Y;
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const TRatio& a = cuts[c];
            const TRatio& b = cuts[c + 1];
            // The midpoint (Num / Den) of the piece, as an integer point over a common denominator.
            const Int128 num = a.Num * b.Den + b.Num * a.Den;
            const Int128 den = 2 * a.Den * b.Den;
            const Int128 x = path[i].X * den + num * dx;
            const Int128 y = path[i].Y * den + num * dy;
            TPiece piece;
            piece.From = start + length * static_cast<double>(a.Num) / static_cast<double>(a.Den);
            piece.To = start + length * static_cast<double>(b.Num) / static_cast<double>(b.Den);
            for (const TPath& ring : clips) AddRingWinding(ring, x, y, den, piece.Clip);
            for (const TPath& ring : subjects) AddRingWinding(ring, x, y, den, piece.Subject);
            line.Pieces.push_back(piece);
        }
        start += length;
    }
    line.Start.push_back(start);
    line.NearClip = NearRings(path, line.Start, clips);
    line.NearSubject = NearRings(path, line.Start, subjects);
    return line;
}

// Where along one line the operation keeps the input, and where it drops it; elsewhere (on or near a
// boundary) either is right.
struct TExpected {
    TIntervals Kept;
    TIntervals Dropped;
};

TExpected Expected(const TOpenLine& line, TClipType clipType, TPolyFillType subjectFill, TPolyFillType clipFill) {
    TIntervals kept;
    TIntervals dropped;
    for (const TPiece& piece : line.Pieces) {
        if (piece.Clip.OnBoundary || (clipType == ctUnion && piece.Subject.OnBoundary)) continue;
        const bool inClip = Filled(piece.Clip.Number, clipFill);
        const bool inSubject = Filled(piece.Subject.Number, subjectFill);
        bool keep;
        if (clipType == ctIntersection) keep = inClip;
        else if (clipType == ctUnion) keep = !inClip && !inSubject;
        else keep = !inClip;
        (keep ? kept : dropped).emplace_back(piece.From, piece.To);
    }
    TIntervals near = line.NearClip;
    if (clipType == ctUnion) near = Normalized([&] {
        TIntervals both = near;
        both.insert(both.end(), line.NearSubject.begin(), line.NearSubject.end());
        return both;
    }());
    return TExpected{Subtract(Normalized(kept), near), Subtract(Normalized(dropped), near)};
}

// Arc-length position along segment `i` of the point nearest to `pt`, and its distance from the segment.
double ProjectOnSegment(const TOpenLine& line, std::size_t i, const TIntPoint& pt, double& distance) {
    const TDoublePoint a = DoublePoint(line.Path[i]);
    const TDoublePoint b = DoublePoint(line.Path[i + 1]);
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double t = std::clamp(((double(pt.X) - a.X) * dx + (double(pt.Y) - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    distance = std::hypot(double(pt.X) - (a.X + t * dx), double(pt.Y) - (a.Y + t * dy));
    return line.Start[i] + t * (line.Start[i + 1] - line.Start[i]);
}

struct TClaim {
    std::size_t Line;
    double From;
    double To;
};

// Every way `piece` (or its reverse) lies along a line: its inner vertices are consecutive vertices of the
// line, its ends lie on the segments beyond them.
std::vector<TClaim> Placements(const std::vector<TOpenLine>& lines, const TPath& piece) {
    std::vector<TClaim> result;
    for (const TPath& run : {piece, ReversePath(piece)}) {
        const std::size_t inner = run.size() - 2;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const TOpenLine& line = lines[l];
            const std::size_t segments = line.Path.size() - 1;
            // Segment `first` holds run[0], vertices first + 1 .. first + inner are run[1 .. inner], and
            // segment `last` holds the run's last point.
            for (std::size_t first = 0, last = inner; last < segments; ++first, ++last) {
                bool match = true;
                for (std::size_t k = 0; k < inner && match; ++k) match = run[k + 1] == line.Path[first + 1 + k];
                if (!match) continue;
                double d0 = 0.0;
                double d1 = 0.0;
                const double from = ProjectOnSegment(line, first, run.front(), d0);
                const double to = ProjectOnSegment(line, last, run.back(), d1);
                if (d0 > kOffLineTolerance || d1 > kOffLineTolerance) continue;
                result.push_back(TClaim{l, std::min(from, to), std::max(from, to)});
            }
        }
    }
    return result;
}

// Whether the lines pass `pt` as a vertex (an end included) more than once.
bool PassedTwice(const std::vector<TOpenLine>& lines, const TIntPoint& pt) {
    int count = 0;
    for (const TOpenLine& line : lines) count += static_cast<int>(std::count(line.Path.begin(), line.Path.end(), pt));
    return count > 1;
}

// How much of a claim lies where the input is dropped, or where another claim already lies.
double Misplaced(const TClaim& claim, const std::vector<TExpected>& expected, const std::vector<TClaim>& claims) {
    const TIntervals span{{claim.From, claim.To}};
    double wrong = Measure(span) - Measure(Subtract(span, expected[claim.Line].Dropped));
    for (const TClaim& other : claims) {
        if (other.Line == claim.Line)
            wrong += std::max(0.0, std::min(claim.To, other.To) - std::max(claim.From, other.From));
    }
    return wrong;
}

std::string Describe(const TIntervals& set) {
    std::ostringstream out;
    for (const auto& interval : set) out << " [" << interval.first << ", " << interval.second << "]";
    return out.str();
}

std::string Describe(const TPaths& paths) {
    std::ostringstream out;
    out << "{";
    for (const TPath& path : paths) {
        out << "{";
        for (const TIntPoint& p : path) out << "{" << p.X << "," << p.Y << "}";
        out << "}";
    }
    out << "}";
    return out.str();
}

// A depth-first search for a placement of every part of a result; it stops at the first that fits.
struct TPlacementSearch {
    const std::vector<TOpenLine>& Lines;
    const std::vector<TExpected>& Expected;
    const TPaths& Parts;
    const std::vector<std::vector<TClaim>>& Options;
    const std::vector<std::size_t>& Order;
    std::vector<TClaim> Claims;
    std::string Fault;
    long Steps = 0;

    std::string Run() { return Place(0) ? std::string() : Fault; }

    bool Place(std::size_t depth) {
        if (depth == Order.size()) return CoversAllKept();
        const std::size_t index = Order[depth];
        for (const TClaim& placement : Options[index]) {
            if (++Steps > 100000) break;
            if (Misplaced(placement, Expected, Claims) > 2.0 * kCutTolerance) continue;
            Claims.push_back(placement);
            const bool placed = Place(depth + 1);
            Claims.pop_back();
            if (placed) return true;
        }
        if (Fault.empty()) {
            std::ostringstream out;
            out << "a piece lies where nothing is kept, or twice: " << Describe({Parts[index]}) << " at";
            for (const TClaim& placement : Options[index]) {
                out << " line " << placement.Line << " [" << placement.From << ", " << placement.To << "] ("
                    << Misplaced(placement, Expected, Claims) << " misplaced)";
            }
            for (std::size_t l = 0; l < Lines.size(); ++l)
                out << "; line " << l << " keeps" << Describe(Expected[l].Kept) << ", drops" << Describe(Expected[l].Dropped);
            Fault = out.str();
        }
        return false;
    }

    bool CoversAllKept() {
        for (std::size_t l = 0; l < Lines.size(); ++l) {
            TIntervals covered;
            for (const TClaim& claim : Claims) {
                if (claim.Line == l) covered.emplace_back(claim.From, claim.To);
            }
            covered = Normalized(covered);
            for (const auto& span : Expected[l].Kept) {
                const TIntervals missed = Subtract(TIntervals{span}, covered);
                if (Measure(missed) <= 2.0 * kCutTolerance) continue;
                if (Fault.empty()) {
                    std::ostringstream out;
                    out << "line " << l << " misses" << Describe(missed) << "; it keeps" << Describe(Expected[l].Kept);
                    Fault = out.str();
                }
                return false;
            }
        }
        return true;
    }
};

// The first fault of one run's open result, or an empty text.
std::string CheckOpenResult(const std::vector<TOpenLine>& lines, const TPaths& pieces, TClipType clipType,
                            TPolyFillType subjectFill, TPolyFillType clipFill) {
    std::vector<TExpected> expected;
    for (const TOpenLine& line : lines) expected.push_back(Expected(line, clipType, subjectFill, clipFill));
    // Where a line passes one vertex twice, two parts that end there may come back joined into one piece,
    // which still runs along the line without a jump: such a piece is checked as its parts.
    TPaths parts;
    for (const TPath& piece : pieces) {
        if (piece.size() < 2) return "a piece of fewer than 2 points";
        for (std::size_t i = 1; i < piece.size(); ++i) {
            if (piece[i] == piece[i - 1]) return "a piece repeats a point: " + Describe({piece});
        }
        if (!Placements(lines, piece).empty()) {
            parts.push_back(piece);
            continue;
        }
        TPath part{piece[0]};
        for (std::size_t i = 1; i < piece.size(); ++i) {
            part.push_back(piece[i]);
            if (i + 1 < piece.size() && PassedTwice(lines, piece[i])) {
                parts.push_back(part);
                part = TPath{piece[i]};
            }
        }
        parts.push_back(part);
    }
    // A line that runs along itself offers a part several places; the parts with the fewest go first.
    std::vector<std::vector<TClaim>> options;
    for (const TPath& piece : parts) {
        options.push_back(Placements(lines, piece));
        if (options.back().empty()) return "a piece leaves the input line: " + Describe({piece});
    }
    std::vector<std::size_t> order(parts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    StableSort(order, [&options](std::size_t a, std::size_t b) { return options[a].size() < options[b].size(); });
    // Where the lines overlap themselves or each other, the parts are placed by a search: the result is right
    // when some placement puts every part where the input is kept (or may be) and covers all that is kept.
    TPlacementSearch search{lines, expected, parts, options, order, {}, {}, 0};
    return search.Run();
}

std::int64_t Coordinate(bool onGrid) {
    return onGrid ? kGridStep * TRandom::NextInt(kGridCells) : TRandom::NextInt(kGeneralRange);
}

void AppendDistinct(TPath& path, const TIntPoint& p) {
    if (path.empty() || !(path.back() == p)) path.push_back(p);
}

TPath RandomRing(bool onGrid) {
    TPath ring;
    if (TRandom::NextInt(4) == 0) {
        // A rectangle in either orientation: horizontal edges, and many collinear touches on the grid.
        std::int64_t left = Coordinate(onGrid);
        std::int64_t right = Coordinate(onGrid);
        std::int64_t bottom = Coordinate(onGrid);
        std::int64_t top = Coordinate(onGrid);
        ring = TPath{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        if (TRandom::NextInt(2) == 0) ring = ReversePath(ring);
        return ring;
    }
    const std::int64_t count = 3 + TRandom::NextInt(6);
    for (std::int64_t i = 0; i < count; ++i) AppendDistinct(ring, TIntPoint{Coordinate(onGrid), Coordinate(onGrid)});
    return ring;
}

// A polyline of 2 to 7 distinct consecutive points; often its first or last segment is horizontal.
TPath RandomOpenPath(bool onGrid) {
    TPath path;
    const std::int64_t count = 2 + TRandom::NextInt(6);
    const bool flat = TRandom::NextInt(16) == 0;
    const std::int64_t flatY = Coordinate(onGrid);
    for (std::int64_t i = 0; i < count; ++i) AppendDistinct(path, TIntPoint{Coordinate(onGrid), flat ? flatY : Coordinate(onGrid)});
    if (path.size() >= 2 && TRandom::NextInt(3) == 0) path[1].Y = path[0].Y;
    if (path.size() >= 2 && TRandom::NextInt(3) == 0) path[path.size() - 1].Y = path[path.size() - 2].Y;
    TPath distinct;
    for (const TIntPoint& p : path) AppendDistinct(distinct, p);
    return distinct;
}

long FuzzCases(long fallback) {
    const char* text = std::getenv("VORNALGO_FUZZ_CASES");
    if (text == nullptr) return fallback;
    const long value = std::strtol(text, nullptr, 10);
    return value > 0 ? value : fallback;
}

// One run, checked; the first fault found, described with its input, or an empty text.
std::string RunAndCheck(const TPaths& openPaths, const TPaths& closedSubjects, const TPaths& clips,
                        const std::vector<TOpenLine>& lines, TClipType clipType, TPolyFillType subjectFill,
                        TPolyFillType clipFill, std::int64_t optionBits) {
    TInitOptions options;
    if (optionBits & 1) options.Include(ioStrictlySimple);
    if (optionBits & 2) options.Include(ioReverseSolution);
    if (optionBits & 4) options.Include(ioPreserveCollinear);
    TClipper clipper(options);
    clipper.AddPaths(openPaths, ptSubject, false);
    clipper.AddPaths(closedSubjects, ptSubject, true);
    clipper.AddPaths(clips, ptClip, true);
    TPolyTree tree;
    const bool ran = clipper.Execute(clipType, tree, subjectFill, clipFill);
    const TPaths pieces = OpenPathsFromPolyTree(tree);
    const std::string fault = ran ? CheckOpenResult(lines, pieces, clipType, subjectFill, clipFill) : "the run failed";
    if (fault.empty()) return fault;
    std::ostringstream out;
    out << fault << "\n  open " << Describe(openPaths) << "\n  closed subjects " << Describe(closedSubjects)
        << "\n  clips " << Describe(clips) << "\n  operation " << int(clipType) << ", subject rule " << int(subjectFill)
        << ", clip rule " << int(clipFill) << ", options " << optionBits << "\n  result " << Describe(pieces);
    return out.str();
}

// Cases the fuzz found, kept as they were: each under every operation and pair of fill rules.
TEST(OpenPathFuzz, FoundCases) {
    struct Case {
        const char* name;
        TPaths open, closedSubjects, clips;
    };
    const Case cases[] = {
        {"a line that runs back over itself ends on a clip vertex",
         {{{700, 400}, {0, 400}, {600, 0}, {800, 700}, {600, 0}, {100, 400}, {400, 400}},
          {{600, 300}, {800, 300}, {300, 100}, {300, 800}, {700, 400}, {200, 400}}},
         {{{600, 200}, {700, 200}, {700, 0}, {600, 0}}},
         {{{500, 0}, {500, 200}, {100, 400}, {500, 600}, {600, 700}}, {{400, 200}, {600, 200}, {600, 400}, {400, 400}}}},
        // The first path's first two edges end at (400,300) without meeting there: taken for a maximum pair,
        // they left a clip edge in the sweep beyond its top and a piece running off the line to (600,300).
        {"a line that doubles back ends where it started",
         {{{400, 300}, {700, 400}, {400, 300}, {300, 300}, {400, 500}, {0, 100}, {600, 800}},
          {{700, 800}, {500, 0}, {700, 200}, {200, 200}, {500, 400}}},
         {},
         {{{400, 300}, {500, 400}, {400, 200}, {400, 700}, {500, 400}, {600, 200}, {700, 200}, {700, 400}},
          {{600, 300}, {500, 600}, {100, 0}, {800, 400}}}},
        {"a spike whose two edges end at the path's start",
         {{{500, 0}, {0, 500}, {500, 0}, {100, 0}, {500, 400}}},
         {},
         {{{0, 600}, {100, 300}, {500, 500}, {800, 600}}}},
    };
    for (const Case& c : cases) {
        std::vector<TOpenLine> lines;
        for (const TPath& path : c.open) lines.push_back(CutLine(path, c.clips, c.closedSubjects));
        for (int op = 0; op < 4; ++op) {
            for (int subjectFill = 0; subjectFill < 4; ++subjectFill) {
                for (int clipFill = 0; clipFill < 4; ++clipFill) {
                    for (std::int64_t bits : {0, 7}) {
                        const std::string fault =
                            RunAndCheck(c.open, c.closedSubjects, c.clips, lines, static_cast<TClipType>(op),
                                        static_cast<TPolyFillType>(subjectFill), static_cast<TPolyFillType>(clipFill), bits);
                        EXPECT_TRUE(fault.empty()) << c.name << ": " << fault;
                    }
                }
            }
        }
    }
}

TEST(OpenPathFuzz, OpenResultsArePiecesOfTheLineThatTheOperationKeeps) {
    TRandom::SetSeed(0x6F70656E);
    const long cases = FuzzCases(20000);
    long runs = 0;
    int failures = 0;
    while (runs < cases && failures < 5) {
        const bool onGrid = TRandom::NextInt(2) == 0;
        TPaths openPaths;
        const std::int64_t openCount = 1 + TRandom::NextInt(2);
        for (std::int64_t i = 0; i < openCount; ++i) {
            TPath path = RandomOpenPath(onGrid);
            if (path.size() >= 2) openPaths.push_back(path);
        }
        TPaths clips;
        const std::int64_t clipCount = 1 + TRandom::NextInt(2);
        for (std::int64_t i = 0; i < clipCount; ++i) clips.push_back(RandomRing(onGrid));
        TPaths closedSubjects;
        const std::int64_t subjectCount = TRandom::NextInt(3);
        for (std::int64_t i = 0; i < subjectCount; ++i) closedSubjects.push_back(RandomRing(onGrid));
        if (openPaths.empty()) continue;

        std::vector<TOpenLine> lines;
        for (const TPath& path : openPaths) lines.push_back(CutLine(path, clips, closedSubjects));

        // Every operation under every pair of fill rules, each with a random set of options.
        for (int op = 0; op < 4 && failures < 5; ++op) {
            for (int subjectFill = 0; subjectFill < 4 && failures < 5; ++subjectFill) {
                for (int clipFill = 0; clipFill < 4 && failures < 5; ++clipFill) {
                    const std::string fault = RunAndCheck(
                        openPaths, closedSubjects, clips, lines, static_cast<TClipType>(op),
                        static_cast<TPolyFillType>(subjectFill), static_cast<TPolyFillType>(clipFill), TRandom::NextInt(8));
                    ++runs;
                    if (fault.empty()) continue;
                    ++failures;
                    ADD_FAILURE() << fault;
                }
            }
        }
    }
    RecordProperty("runs", std::to_string(runs));
}

}  // namespace
}  // namespace vornalgo
