// RelationWithSegLine against an exact oracle on integer coordinates. Pairs whose answer could change within
// the tolerance (an end nearer than kMargin to the other's line but not on it, boxes or collinear pieces
// that nearly touch) are skipped, so that on every pair left the tolerant answer must be the exact one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"

namespace vornalgo {
namespace {

struct TIntPt {
    std::int64_t X, Y;
    friend bool operator==(const TIntPt&, const TIntPt&) = default;
};
struct TIntSeg {
    TIntPt A, B;
};

// Far beyond the test's tolerance of 1e-6 (in drawing units).
constexpr double kMargin = 1e-4;

std::int64_t Cross(const TIntPt& o, const TIntPt& a, const TIntPt& b) {
    return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X);
}
int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

bool InBox(const TIntPt& p, const TIntSeg& s) {
    return std::min(s.A.X, s.B.X) <= p.X && p.X <= std::max(s.A.X, s.B.X) && std::min(s.A.Y, s.B.Y) <= p.Y &&
           p.Y <= std::max(s.A.Y, s.B.Y);
}

bool IsPoint(const TIntSeg& s) { return s.A == s.B; }

double Length(const TIntSeg& s) { return std::hypot(static_cast<double>(s.B.X - s.A.X), static_cast<double>(s.B.Y - s.A.Y)); }

// The exact answer: 0 apart, 1 one common point, 2 a common piece of positive length.
int ExactRelation(const TIntSeg& s, const TIntSeg& t) {
    if (IsPoint(s) && IsPoint(t)) return s.A == t.A ? 1 : 0;
    if (IsPoint(s)) return Cross(t.A, t.B, s.A) == 0 && InBox(s.A, t) ? 1 : 0;
    if (IsPoint(t)) return Cross(s.A, s.B, t.A) == 0 && InBox(t.A, s) ? 1 : 0;
    const int o1 = Sign(Cross(s.A, s.B, t.A)), o2 = Sign(Cross(s.A, s.B, t.B));
    const int o3 = Sign(Cross(t.A, t.B, s.A)), o4 = Sign(Cross(t.A, t.B, s.B));
    if (o1 == 0 && o2 == 0) {
        const bool alongX = s.A.X != s.B.X;
        auto c = [alongX](const TIntPt& p) { return alongX ? p.X : p.Y; };
        const std::int64_t overlap = std::min(std::max(c(s.A), c(s.B)), std::max(c(t.A), c(t.B))) -
                                     std::max(std::min(c(s.A), c(s.B)), std::min(c(t.A), c(t.B)));
        return overlap > 0 ? 2 : (overlap == 0 ? 1 : 0);
    }
    return o1 * o2 <= 0 && o3 * o4 <= 0 ? 1 : 0;
}

// Distance (in integer units) from p to the line of s, when s has a length.
double LineDistance(const TIntSeg& s, const TIntPt& p) {
    return std::fabs(static_cast<double>(Cross(s.A, s.B, p))) / Length(s);
}

// True when a tolerance of kMargin drawing units could change the answer.
bool NearTheTolerance(const TIntSeg& s, const TIntSeg& t, double scale) {
    const double margin = kMargin / scale;
    for (const TIntSeg* seg : {&s, &t}) {
        const double length = Length(*seg);
        if (length > 0 && length < margin) return true;
    }
    auto nearLine = [margin](const TIntSeg& line, const TIntPt& p) {
        if (IsPoint(line)) return false;
        const double distance = LineDistance(line, p);
        return distance > 0 && distance < margin;
    };
    if (nearLine(s, t.A) || nearLine(s, t.B) || nearLine(t, s.A) || nearLine(t, s.B)) return true;
    // Box gaps and collinear overlaps are whole multiples of one unit, far above the margin at every scale
    // used; only near-parallel segments whose ends pass close to the other's line remain, caught above.
    return false;
}

TPoint2D ToPoint(const TIntPt& p, double scale) { return {static_cast<double>(p.X) * scale, static_cast<double>(p.Y) * scale}; }
TVLine2D ToLine(const TIntSeg& s, double scale) { return {ToPoint(s.A, scale), ToPoint(s.B, scale)}; }

// The crossing of two segments that are not collinear, in drawing units.
TPoint2D ExactCrossing(const TIntSeg& s, const TIntSeg& t, double scale) {
    if (IsPoint(s)) return ToPoint(s.A, scale);
    if (IsPoint(t)) return ToPoint(t.A, scale);
    const double dsx = static_cast<double>(s.B.X - s.A.X), dsy = static_cast<double>(s.B.Y - s.A.Y);
    const double denominator = static_cast<double>(Cross({0, 0}, {s.B.X - s.A.X, s.B.Y - s.A.Y}, {t.B.X - t.A.X, t.B.Y - t.A.Y}));
    if (denominator == 0) return ToPoint(Cross(s.A, s.B, t.A) == 0 && InBox(t.A, s) ? t.A : t.B, scale);
    const double numerator =
        static_cast<double>(Cross({0, 0}, {t.A.X - s.A.X, t.A.Y - s.A.Y}, {t.B.X - t.A.X, t.B.Y - t.A.Y}));
    const double along = numerator / denominator;
    return {(static_cast<double>(s.A.X) + dsx * along) * scale, (static_cast<double>(s.A.Y) + dsy * along) * scale};
}

class TPairGenerator {
public:
    explicit TPairGenerator(std::uint64_t seed) : FRandom(seed) {}

    // Mixes general pairs with the special positions where segment tests go wrong: shared ends, an end on
    // the other segment, collinear pieces and points.
    void Next(TIntSeg& s, TIntSeg& t) {
        switch (Draw(0, 5)) {
            case 0:  // anywhere in a wide range
                s = Segment(1000000);
                t = Segment(1000000);
                break;
            case 1:  // a small grid: many touches and collinear pairs
                s = Segment(6);
                t = Segment(6);
                break;
            case 2: {  // along one line
                const TIntPt base = Point(1000), step = Point(7);
                auto at = [&](std::int64_t k) { return TIntPt{base.X + step.X * k, base.Y + step.Y * k}; };
                s = {at(Draw(-10, 10)), at(Draw(-10, 10))};
                t = {at(Draw(-10, 10)), at(Draw(-10, 10))};
                break;
            }
            case 3: {  // an end of t on s (at a lattice point of s) or at an end of s
                const TIntPt a = Point(1000), step = Point(9);
                const std::int64_t n = Draw(1, 8);
                s = {a, {a.X + step.X * n, a.Y + step.Y * n}};
                const std::int64_t k = Draw(0, n);
                t = {{a.X + step.X * k, a.Y + step.Y * k}, Point(1000)};
                break;
            }
            case 4:  // a point against a segment
                s = Segment(8);
                t = {s.A, s.A};
                if (Draw(0, 1) == 1) t.A = t.B = {s.A.X + (s.B.X - s.A.X) / 2, s.A.Y + (s.B.Y - s.A.Y) / 2};
                if (Draw(0, 2) == 0) t.A = t.B = Point(8);
                break;
            default:  // crossing near an end
                s = Segment(100);
                t = {Point(100), {s.B.X + Draw(-1, 1), s.B.Y + Draw(-1, 1)}};
                break;
        }
        if (Draw(0, 1) == 1) std::swap(s, t);
    }

private:
    std::int64_t Draw(std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(FRandom); }
    TIntPt Point(std::int64_t range) { return {Draw(-range, range), Draw(-range, range)}; }
    TIntSeg Segment(std::int64_t range) { return {Point(range), Point(range)}; }

    std::mt19937_64 FRandom;
};

TEST(VLine2DOracle, RelationWithSegLineAgreesWithExactOrientations) {
    // Scales keep every product of coordinates exact in Doubles (below 2^53).
    const double scales[] = {1.0 / 64, 1.0, 1000.0};
    TPairGenerator generator(20240611);
    int checked = 0;
    int byAnswer[3] = {0, 0, 0};
    for (int attempt = 0; checked < 100000; ++attempt) {
        ASSERT_LT(attempt, 200000);
        const double scale = scales[attempt % 3];
        TIntSeg s, t;
        generator.Next(s, t);
        if (NearTheTolerance(s, t, scale)) continue;
        ++checked;
        const int expected = ExactRelation(s, t);
        ++byAnswer[expected];
        const TVLine2D self = ToLine(s, scale), line = ToLine(t, scale);
        TPoint2D p1, p2;
        const int relation = self.RelationWithSegLine(line, p1, p2, 1e-6);
        ASSERT_EQ(relation, expected) << "(" << s.A.X << ", " << s.A.Y << ")-(" << s.B.X << ", " << s.B.Y << ") against ("
                                      << t.A.X << ", " << t.A.Y << ")-(" << t.B.X << ", " << t.B.Y << ") at scale " << scale;
        if (relation == 1) {
            const bool collinear = !IsPoint(s) && !IsPoint(t) && Cross(s.A, s.B, t.A) == 0 && Cross(s.A, s.B, t.B) == 0;
            const TPoint2D exact = collinear ? p1 : ExactCrossing(s, t, scale);
            const double tol = 1e-9 * std::max(1.0, std::max(std::fabs(exact.X), std::fabs(exact.Y)));
            ASSERT_NEAR(p1.X, exact.X, tol);
            ASSERT_NEAR(p1.Y, exact.Y, tol);
            ASSERT_TRUE(self.IsPointOnSegLine(p1, 1e-6 * std::max(1.0, scale)) && line.IsPointOnSegLine(p1, 1e-6 * std::max(1.0, scale)));
        }
        if (relation == 2) {
            // The common piece runs between ends of the two segments, and both lie on both segments.
            for (const TPoint2D& p : {p1, p2}) {
                ASSERT_TRUE(p == self.StartPoint || p == self.EndPoint || p == line.StartPoint || p == line.EndPoint);
                ASSERT_EQ(self.SegmentDistanceTo(p), 0.0);
                ASSERT_EQ(line.SegmentDistanceTo(p), 0.0);
            }
            ASSERT_NE(p1, p2);
        }
    }
    // Every answer is well represented.
    EXPECT_GT(byAnswer[0], 10000);
    EXPECT_GT(byAnswer[1], 10000);
    EXPECT_GT(byAnswer[2], 2000);
}

}  // namespace
}  // namespace vornalgo
