// Exact common points of lines and arcs.

#include <utility>

#include "vornalgo/platform/GeCurve2D.h"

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
        AppendHits(*this, other, hits, FArc.Intersect(arc->ToArc2D(), hits[0], hits[1], tol), true, result);
    }
}

}  // namespace vornalgo
