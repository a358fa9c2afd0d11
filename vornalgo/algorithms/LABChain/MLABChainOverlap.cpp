#include <algorithm>
#include <numbers>

#include "vornalgo/algorithms/LABChain/LineHeight.h"
#include "vornalgo/algorithms/LABChain/MLABChain.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

/// A point tested against a line: on it, or else whether the line lies left of the point.
struct TPointSide {
    bool Hit = false;
    bool LineIsLeft = false;
};

/// The merge walk of IsOverlap over the rising chains A (this) and B, from the bottom up. a and b are the
/// current segments; S1 and S2 record, at the lower and the upper end of a line pair, whether A lies left of B.
class TLABOverlapWalk {
public:
    TLABOverlapWalk(const TMLABChain& a, const TMLABChain& b, double tol) : FA(a), FB(b), FTol(tol) {}

    bool Run() {
        if (FA.IsEmpty() || FB.IsEmpty()) return false;
        if (TMathUtils::FloatLess(FA.Last().P4.Y, FB.First().P1.Y, FTol) ||
            TMathUtils::FloatGreater(FA.First().P1.Y, FB.Last().P4.Y, FTol))
            return false;
        SkipToCommonHeight();
        while (FIndexA < FA.Count() && FIndexB < FB.Count()) {
            if (PairTouches()) return true;
            if (FB[FIndexB].P4.Y <= FA[FIndexA].P4.Y)
                ++FIndexB;
            else
                ++FIndexA;
        }
        if (FIndexB < FB.Count()) return false;
        return LevelTailTouches();
    }

private:
    /// The chain that starts lower skips its segments that end below the other's start; the height ranges
    /// meet, so neither runs out.
    void SkipToCommonHeight() {
        const double d = FA.First().P1.Y - FB.First().P1.Y;
        if (TMathUtils::FloatLess(d, 0.0, FTol)) {
            while (TMathUtils::FloatLess(FA[FIndexA].P4.Y, FB.First().P1.Y, FTol)) ++FIndexA;
        } else if (TMathUtils::FloatGreater(d, 0.0, FTol)) {
            while (TMathUtils::FloatLess(FB[FIndexB].P4.Y, FA.First().P1.Y, FTol)) ++FIndexB;
        }
    }

    bool PairTouches() {
        return FA[FIndexA].SegType == stLine && FB[FIndexB].SegType == stLine ? LinePairTouches() : ArcPairTouches();
    }

    /// B is exhausted: A's level lines at the exact height where B ends are tested against B's last segment.
    bool LevelTailTouches() {
        const int stop = FIndexA;
        const double height = FA[stop].P4.Y;
        FIndexB = FB.Count() - 1;
        for (FIndexA = stop + 1; FIndexA < FA.Count(); ++FIndexA) {
            const TLABSegline& seg = FA[FIndexA];
            if (seg.SegType != stLine || FB[FIndexB].P4.Y != height || seg.P4.Y != height) return false;
            if (FB[FIndexB].SegType == stLine ? LinePairTouches() : ArcPairTouches()) return true;
        }
        return false;
    }

    bool LinePairTouches() {
        if (TMathUtils::FloatEquals(FA[FIndexA].P1.Y, FB[FIndexB].P1.Y, FTol) && SameHeightTouches()) return true;
        const TLABSegline& a = FA[FIndexA];
        const TLABSegline& b = FB[FIndexB];
        // Consecutive line pairs share a height: the side at this pair's start is the one found at the last end.
        if (FIndexA > 0 && FIndexB > 0 && FA[FIndexA - 1].SegType == stLine && FB[FIndexB - 1].SegType == stLine) {
            FSideStart = FSideEnd;
        } else if (b.P1.Y > a.P1.Y) {
            const TPointSide test = PointAgainstLine(b.P1, a);
            if (test.Hit) return true;
            FSideStart = test.LineIsLeft;
        } else {
            const TPointSide test = PointAgainstLine(a.P1, b);
            if (test.Hit) return true;
            FSideStart = !test.LineIsLeft;
        }
        if (b.P4.Y > a.P4.Y) {
            const TPointSide test = PointAgainstLine(a.P4, b);
            if (test.Hit) return true;
            FSideEnd = !test.LineIsLeft;
        } else {
            const TPointSide test = PointAgainstLine(b.P4, a);
            if (test.Hit) return true;
            FSideEnd = test.LineIsLeft;
        }
        return FSideStart != FSideEnd;
    }

    TPointSide PointAgainstLine(const TPoint2D& p, const TLABSegline& line) const {
        if (TMathUtils::FloatEquals(line.P1.Y, line.P4.Y, FTol)) {
            const double lo = std::min(line.P1.X, line.P4.X);
            const double hi = std::max(line.P1.X, line.P4.X);
            if (lo <= p.X && p.X <= hi) return {true, false};
            return {false, p.X > hi};
        }
        const double x = LABChainDetail::XAtHeight(line.P1, line.P4, p.Y);
        if (TMathUtils::FloatEquals(x, p.X, FTol)) return {true, false};
        return {false, x < p.X};
    }

    /// A[a] and B[b] start at one height: each chain's run of segments that start there, their X ranges at that
    /// height, the cursors to the runs' last segments and the side from the ranges' left ends.
    bool SameHeightTouches() {
        const int endA = RunEnd(FA, FIndexA);
        const int endB = RunEnd(FB, FIndexB);
        const double minA = std::min(FA[FIndexA].P1.X, FA[endA].P1.X);
        const double maxA = std::max(FA[FIndexA].P1.X, FA[endA].P1.X);
        const double minB = std::min(FB[FIndexB].P1.X, FB[endB].P1.X);
        const double maxB = std::max(FB[FIndexB].P1.X, FB[endB].P1.X);
        FIndexA = endA;
        FIndexB = endB;
        FSideEnd = minA < minB;
        return TShapeRelationUtils::CalcRegionRelation(minA, maxA, minB, maxB, FTol) != rgDeviate;
    }

    /// The last segment of the run that starts at segment `from`'s start height: the one before the first
    /// segment that starts at another height, or the chain's last segment when every later one starts there
    /// (a level run that ends in the chain's last, rising segment still covers its whole X range).
    int RunEnd(const TMLABChain& chain, int from) const {
        for (int k = from + 1; k < chain.Count(); ++k)
            if (!TMathUtils::FloatEquals(chain[from].P1.Y, chain[k].P1.Y, FTol)) return k - 1;
        return chain.Count() - 1;
    }

    /// At least one of A[a] and B[b] is an arc; the side flags stay as they are.
    bool ArcPairTouches() const {
        const TLABSegline& a = FA[FIndexA];
        const TLABSegline& b = FB[FIndexB];
        TIntersectPoint2D ip1;
        TIntersectPoint2D ip2;
        if (a.SegType == stArc && b.SegType == stArc) {
            const TArc2D arcA = ArcOf(a);
            const TArc2D arcB = ArcOf(b);
            if (arcA.Intersect(arcB, ip1, ip2) > 0) return true;
            if (!arcA.Center.Equals(arcB.Center, FTol) || !TMathUtils::FloatEquals(arcA.Radius, arcB.Radius, FTol))
                return false;
            const auto [startA, endA] = AngularRange(arcA);
            const auto [startB, endB] = AngularRange(arcB);
            return TShapeRelationUtils::CalcRegionRelation(startA, endA, startB, endB, FTol) != rgDeviate;
        }
        if (a.SegType == stArc) return ArcOf(a).Intersect(TLine2D(b.P1, b.P4), ip1, ip2) > 0;
        return ArcOf(b).Intersect(TLine2D(a.P1, a.P4), ip1, ip2) > 0;
    }

    static TArc2D ArcOf(const TLABSegline& seg) { return TArc2D::CreateCenter(seg.P2, seg.P1, seg.P4, seg.Bulge > 0.0); }

    /// The arc's angles turned by a quarter, so that each half circle's angles run without a wrap: the right
    /// half within [0, pi], the left within [pi, 2*pi]; lower end first.
    static std::pair<double, double> AngularRange(const TArc2D& arc) {
        constexpr double kTwoPi = 2.0 * std::numbers::pi;
        double start = arc.StartAngle + std::numbers::pi / 2.0;
        if (start >= kTwoPi) start -= kTwoPi;
        const double end = start + arc.GetSweepAngle();
        return {std::min(start, end), std::max(start, end)};
    }

    const TMLABChain& FA;
    const TMLABChain& FB;
    const double FTol;
    int FIndexA = 0;
    int FIndexB = 0;
    bool FSideStart = false;
    bool FSideEnd = false;
};

}  // namespace

bool TMLABChain::IsOverlap(const TMLABChain& chain, double tol) const { return TLABOverlapWalk(*this, chain, tol).Run(); }

}  // namespace vornalgo
