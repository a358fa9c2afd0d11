#pragma once
// The moves of a fly-cut pass and the holes a transition must avoid. A fly-path element (TFlyCurve, and its
// kinds TFlyLine and TFlyCircle) is one move of the cutting head along a curve of the curve package: a cut, or
// a fly gap in which the head moves without cutting (connectors between passes are gaps too). An element only
// refers to its curve and never frees it. A pass (TFlyCurves) owns its elements in path order, and it owns the
// curves that its builder made for it (TLinearSegmentList::BuildResult); curves of elements that the host adds
// stay the host's. The hole set (TFlyHoles) owns its hole curves and indexes them by box.

#include <cstdint>
#include <memory>

#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/containers/OwnValueDic.h"
#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TFlyCurve {
public:
    /// An element on no curve: parameter 0, a cut, port 0.
    TFlyCurve() = default;
    /// An element on `curve` (not owned; nullptr allowed) entered at `pathStartParam`. `refShape` is the
    /// host's tag of the shape the move belongs to; it is accepted and not kept.
    TFlyCurve(TGeCurve2D* curve, double pathStartParam, bool isFlyGap, int channelPort, std::intptr_t refShape = 0);
    TFlyCurve(const TFlyCurve&) = delete;
    TFlyCurve& operator=(const TFlyCurve&) = delete;
    virtual ~TFlyCurve() = default;

    [[nodiscard]] TGeCurve2D* GeCurve() const { return FGeCurve; }
    void SetGeCurve(TGeCurve2D* curve) { FGeCurve = curve; }
    /// The curve parameter at which the move starts (for closed curves entered elsewhere than their start).
    [[nodiscard]] double PathStartParam() const { return FPathStartParam; }
    void SetPathStartParam(double param) { FPathStartParam = param; }
    /// True for a move without cutting.
    [[nodiscard]] bool IsFlyGap() const { return FIsFlyGap; }
    void SetIsFlyGap(bool isFlyGap) { FIsFlyGap = isFlyGap; }
    /// The channel of the cutting head that makes the move.
    [[nodiscard]] int ChannelPort() const { return FChannelPort; }
    void SetChannelPort(int port) { FChannelPort = port; }

    /// Copies the curve reference, the parameter, the gap flag and the port into `dest`.
    virtual void AssignTo(TFlyCurve& dest) const;
    /// A new element of this element's own class, on the same curve, with the same values.
    [[nodiscard]] std::unique_ptr<TFlyCurve> Clone() const;

    /// The point of the curve at PathStartParam. An element without a curve throws EAssertionFailed.
    [[nodiscard]] TPoint2D GetPathStart() const;
    /// PathStartParam := the curve's parameter of `start` (tolerance DefTol). Throws as GetPathStart does.
    void SetPathStart(const TPoint2D& start);

protected:
    /// An empty element of the same class, for Clone.
    [[nodiscard]] virtual std::unique_ptr<TFlyCurve> NewOfSameClass() const { return std::make_unique<TFlyCurve>(); }

private:
    TGeCurve2D* FGeCurve = nullptr;
    double FPathStartParam = 0.0;
    bool FIsFlyGap = false;
    int FChannelPort = 0;
};

/// An element whose curve is a TGeLine2D.
class TFlyLine : public TFlyCurve {
public:
    using TFlyCurve::TFlyCurve;

    /// The curve as a line; a curve of another class or none throws Exception "FlyLine Create Error!".
    [[nodiscard]] TGeLine2D& GeLine() const;
    /// The value segment of GeLine; throws as GeLine does.
    [[nodiscard]] TLine2D Line2D() const { return GeLine().ToLine2D(); }

protected:
    [[nodiscard]] std::unique_ptr<TFlyCurve> NewOfSameClass() const override { return std::make_unique<TFlyLine>(); }
};

/// An element whose curve is a TGeCircularArc2D (a hole or a round contour).
class TFlyCircle : public TFlyCurve {
public:
    using TFlyCurve::TFlyCurve;

    /// The curve as an arc; a curve of another class or none throws Exception "FlyCircle Create Error!".
    [[nodiscard]] TGeCircularArc2D& GeCircle() const;
    /// Centre, radius and the arc's clockwise flag (a negative sweep); throws as GeCircle does.
    [[nodiscard]] TCircle2D Circle2D() const;

protected:
    [[nodiscard]] std::unique_ptr<TFlyCurve> NewOfSameClass() const override {
        return std::make_unique<TFlyCircle>();
    }
};

/// A class of element: makes an empty element of TFlyCurve or a descendant.
using TFlyCurveClass = std::unique_ptr<TFlyCurve> (*)();

/// One pass: its elements in path order, owned.
class TFlyCurves : public TObjectList<TFlyCurve> {
public:
    TFlyCurves() : TObjectList<TFlyCurve>(true) {}

    /// The start point of the first element's curve; (0, 0) for an empty pass.
    [[nodiscard]] TPoint2D StartPoint() const;
    /// The end point of the last element's curve; (0, 0) for an empty pass.
    [[nodiscard]] TPoint2D EndPoint() const;
    /// Runs the pass the other way: the elements in reverse order, each curve reversed in place, and each
    /// element's entry point kept where it was on its reversed curve.
    void ReverseDir();

    /// Takes over a curve for elements of this pass; it lives until Clear or the end of the pass.
    TGeCurve2D& AdoptCurve(std::unique_ptr<TGeCurve2D> curve);
    /// The number of curves the pass owns.
    [[nodiscard]] int OwnedCurveCount() const { return FOwnedCurves.Count(); }
    /// Frees the elements and the curves the pass owns.
    void Clear();

private:
    TObjectList<TGeCurve2D> FOwnedCurves;
};

/// The owning dictionary from a curve to itself: the set of hole curves, which it frees.
template <typename T>
using TGeToDataDic = TOwnValueDic<T*, T>;

/// The holes of the sheet's parts: an owning set of curves with an R-tree of their boxes.
class TFlyHoles {
public:
    TFlyHoles() : FRTree(8) {}
    TFlyHoles(const TFlyHoles&) = delete;
    TFlyHoles& operator=(const TFlyHoles&) = delete;

    /// Adds `curve` to the set, which owns it from then on, and indexes it by its bounding box. A curve that
    /// is already in the set is left as it is (the set keeps owning it); nullptr is ignored. A curve whose box
    /// is not finite throws EParamError and is freed.
    void AddHole(std::unique_ptr<TGeCurve2D> curve);
    /// Takes `curve` out of the index and frees it; a curve that is not in the set is ignored.
    void RemoveHole(const TGeCurve2D* curve);
    [[nodiscard]] bool Contains(const TGeCurve2D* curve) const { return FDic.ContainsKey(const_cast<TGeCurve2D*>(curve)); }
    [[nodiscard]] int Count() const { return FDic.Count(); }
    /// The index of the hole curves by bounding box (TCrossTool::CheckCrossWithHoles searches it).
    [[nodiscard]] TRTree<TGeCurve2D*>& RTree() { return FRTree; }

private:
    // Declared first so that it goes last: the tree only names the curves that the dictionary frees.
    TGeToDataDic<TGeCurve2D> FDic;
    TRTree<TGeCurve2D*> FRTree;
};

}  // namespace vornalgo
