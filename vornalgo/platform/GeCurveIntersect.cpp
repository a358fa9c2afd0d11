// Exact common points of lines and arcs.

#include <cmath>
#include <utility>
#include <vector>

#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// Appends `count` hits of `self` (Param1 on it when `selfFirst`, else Param2) with `other`, along `self`.
void AppendHits(const TGeCurve2D& self, const TGeCurve2D& other, TIntersectPoint2D (&hits)[2], int count,
                bool selfFirst, TList<TIntersect2D>& result) {
    TIntersect2D found[2];
    for (int k = 0; k < count; ++k) {
        const double onSelf = selfFirst ? hits[k].Param1 : hits[k].Param2;
        const double onOther = selfFirst ? hits[k].Param2 : hits[k].Param1;
        found[k] = {{&self, onSelf}, {&other, onOther}};
    }
    if (count == 2 && found[1].First.Param < found[0].First.Param) std::swap(found[0], found[1]);
    for (int k = 0; k < count; ++k) result.Add(found[k]);
}

// Arcs of radius above 0 on one circle, centres and radii within tol (as the circles' own test has it).
bool OnOneCircle(const TArc2D& a, const TArc2D& b, const TGeTolerance& tol) {
    return a.Radius > 0.0 && b.Radius > 0.0 && a.Center.DistanceTo(b.Center) <= tol.EqualPoint &&
           std::fabs(a.Radius - b.Radius) <= tol.EqualPoint;
}

// Arcs on one circle share up to two stretches (when their sweeps add up to more than a whole turn), which
// have up to four ends, more than the value arc's two common points hold: every end of either arc that lies
// on the other, distinct within tol, along `self`.
void AppendSharedEnds(const TGeCircularArc2D& self, const TGeCircularArc2D& other, const TGeTolerance& tol,
                      TList<TIntersect2D>& result) {
    const TArc2D& own = self.ToArc2D();
    const TArc2D& their = other.ToArc2D();
    std::vector<TIntersect2D> ends;
    const auto add = [&](const TPoint2D& p, double onSelf, double onOther) {
        for (const TIntersect2D& end : ends)
            if (end.Point().DistanceTo(p) <= tol.EqualPoint) return;
        ends.push_back({{&self, onSelf}, {&other, onOther}});
    };
    double param = 0.0;
    if (their.IsOn(self.StartPoint(), tol, param)) add(self.StartPoint(), 0.0, param);
    if (their.IsOn(self.EndPoint(), tol, param)) add(self.EndPoint(), 1.0, param);
    if (own.IsOn(other.StartPoint(), tol, param)) add(other.StartPoint(), param, 0.0);
    if (own.IsOn(other.EndPoint(), tol, param)) add(other.EndPoint(), param, 1.0);
    StableSort(ends.begin(), ends.end(),
               [](const TIntersect2D& a, const TIntersect2D& b) { return a.First.Param < b.First.Param; });
    for (const TIntersect2D& end : ends) result.Add(end);
}

}  // namespace

void TGeLine2D::IntersectCurve(const TGeCurve2D& other, TList<TIntersect2D>& result, const TGeTolerance& tol) const {
    TIntersectPoint2D hits[2];
    if (const auto* line = dynamic_cast<const TGeLine2D*>(&other)) {
        AppendHits(*this, other, hits, ToLine2D().Intersect(line->ToLine2D(), hits[0], hits[1], tol), true, result);
    } else if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&other)) {
        AppendHits(*this, other, hits, arc->ToArc2D().Intersect(ToLine2D(), hits[0], hits[1], tol), false, result);
    }
}

void TGeCircularArc2D::IntersectCurve(const TGeCurve2D& other, TList<TIntersect2D>& result,
                                      const TGeTolerance& tol) const {
    TIntersectPoint2D hits[2];
    if (const auto* line = dynamic_cast<const TGeLine2D*>(&other)) {
        AppendHits(*this, other, hits, FArc.Intersect(line->ToLine2D(), hits[0], hits[1], tol), true, result);
    } else if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&other)) {
        if (OnOneCircle(FArc, arc->ToArc2D(), tol)) {
            AppendSharedEnds(*this, *arc, tol, result);
            return;
        }
        AppendHits(*this, other, hits, FArc.Intersect(arc->ToArc2D(), hits[0], hits[1], tol), true, result);
    }
}

}  // namespace vornalgo
