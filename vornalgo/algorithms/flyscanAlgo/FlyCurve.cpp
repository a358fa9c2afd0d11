/*
 * Implements the path elements, their ordered list and the hole set. An element refers to a curve
 * and stores where the path enters it as a parameter on that curve, so reversing the curve calls
 * for the parameter to be worked out anew. The list can own curves for its elements, and the hole
 * set owns its curves and keeps a box index in step with them.
 */
#include "vornalgo/algorithms/flyscanAlgo/FlyCurve.h"

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

TFlyCurve::TFlyCurve(TGeCurve2D* curve, double pathStartParam, bool isFlyGap, int channelPort, std::intptr_t)
    : FGeCurve(curve), FPathStartParam(pathStartParam), FIsFlyGap(isFlyGap), FChannelPort(channelPort) {}

void TFlyCurve::AssignTo(TFlyCurve& dest) const {
    dest.FGeCurve = FGeCurve;
    dest.FPathStartParam = FPathStartParam;
    dest.FIsFlyGap = FIsFlyGap;
    dest.FChannelPort = FChannelPort;
}

// The copy refers to the same curve object as the original, so reversing that curve through one of
// them changes it for the other too.
std::unique_ptr<TFlyCurve> TFlyCurve::Clone() const {
    std::unique_ptr<TFlyCurve> copy = NewOfSameClass();
    AssignTo(*copy);
    return copy;
}

TPoint2D TFlyCurve::GetPathStart() const {
    VORNALGO_ASSERT(FGeCurve != nullptr);
    return FGeCurve->PointAt(FPathStartParam);
}

void TFlyCurve::SetPathStart(const TPoint2D& start) {
    VORNALGO_ASSERT(FGeCurve != nullptr);
    FPathStartParam = FGeCurve->ParamOf(start, DefTol);
}

TGeLine2D& TFlyLine::GeLine() const {
    // The cast yields null both for a missing curve and for one of another class, so both cases
    // throw.
    auto* line = dynamic_cast<TGeLine2D*>(GeCurve());
    if (line == nullptr) throw Exception("FlyLine Create Error!");
    return *line;
}

TGeCircularArc2D& TFlyCircle::GeCircle() const {
    auto* arc = dynamic_cast<TGeCircularArc2D*>(GeCurve());
    if (arc == nullptr) throw Exception("FlyCircle Create Error!");
    return *arc;
}

TCircle2D TFlyCircle::Circle2D() const {
    const TGeCircularArc2D& arc = GeCircle();
    return {arc.GetCenter(), arc.GetRadius(), arc.GetSweepAngle() < 0.0};
}

TPoint2D TFlyCurves::StartPoint() const {
    if (IsEmpty() || First().GeCurve() == nullptr) return TPoint2D::FZero;
    return First().GeCurve()->StartPoint();
}

TPoint2D TFlyCurves::EndPoint() const {
    if (IsEmpty() || Last().GeCurve() == nullptr) return TPoint2D::FZero;
    return Last().GeCurve()->EndPoint();
}

void TFlyCurves::ReverseDir() {
    Reverse();
    for (int i = 0; i < Count(); ++i) {
        TFlyCurve& element = (*this)[i];
        // The entry is saved as a point because its parameter loses its meaning once the curve is
        // reversed. A line from (0,0) to (10,0) entered at (0,0) is still entered there
        // afterwards, which is now its end. Two elements sharing one curve would reverse it twice.
        const TPoint2D entry = element.GetPathStart();
        element.GeCurve()->Reverse();
        element.SetPathStart(entry);
    }
}

TGeCurve2D& TFlyCurves::AdoptCurve(std::unique_ptr<TGeCurve2D> curve) {
    // The reference is taken before the move empties the pointer; the curve itself stays at its
    // address. The curve must not be null.
    TGeCurve2D& adopted = *curve;
    FOwnedCurves.Add(std::move(curve));
    return adopted;
}

void TFlyCurves::Clear() {
    // Elements go before the curves they may point to.
    TObjectList<TFlyCurve>::Clear();
    FOwnedCurves.Clear();
}

void TFlyHoles::AddHole(std::unique_ptr<TGeCurve2D> curve) {
    if (curve == nullptr) return;
    TGeCurve2D* const key = curve.get();
    if (FDic.ContainsKey(key)) {
        // The set owns this curve already; the second handle must not free it.
        (void)curve.release();
        return;
    }
    FRTree.Insert(key, TVRect2D(key->GetBoundBox()));
    try {
        FDic.Add(key, std::move(curve));
    } catch (...) {
        // Without this removal the index would keep a pointer to a curve the set does not own.
        FRTree.Remove(key);
        throw;
    }
}

void TFlyHoles::RemoveHole(const TGeCurve2D* curve) {
    auto* const key = const_cast<TGeCurve2D*>(curve);
    if (!FDic.ContainsKey(key)) return;
    // The index entry goes first, because removing the dictionary entry frees the curve; the
    // caller's pointer is invalid afterwards.
    FRTree.Remove(key);
    FDic.Remove(key);
}

}  // namespace vornalgo
