#pragma once
// Builders of the curve offsetting tests: chains of lines and arcs, and the pieces of an offset result.

#include <initializer_list>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/UoffSetTool.h"

namespace vornalgo::testing {

/// A closed or open composite of lines through `points` in order (closed: back to the first).
inline std::unique_ptr<TGeCompositeCurve2D> LineChain(std::initializer_list<TPoint2D> points, bool closed) {
    auto chain = std::make_unique<TGeCompositeCurve2D>();
    const std::vector<TPoint2D> p(points);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) chain->AddCurve(std::make_unique<TGeLine2D>(p[i], p[i + 1]));
    if (closed) chain->AddCurve(std::make_unique<TGeLine2D>(p.back(), p.front()));
    return chain;
}

/// The pieces of every composite of an offset result, in order.
inline std::vector<const TGeCurve2D*> Pieces(const TGeCurve2D& composite) {
    std::vector<const TGeCurve2D*> pieces;
    const auto& c = dynamic_cast<const TGeCompositeCurve2D&>(composite);
    for (int i = 0; i < c.GetCurveCount(); ++i) pieces.push_back(&c.GetCurve(i));
    return pieces;
}

inline const TGeLine2D* AsLine(const TGeCurve2D* curve) { return dynamic_cast<const TGeLine2D*>(curve); }
inline const TGeCircularArc2D* AsArc(const TGeCurve2D* curve) { return dynamic_cast<const TGeCircularArc2D*>(curve); }

/// The signed area of a result curve sampled at 1e-3.
inline double SampledArea(const TGeCurve2D& curve) {
    TGeCurve2Ds one(false);
    one.Add(const_cast<TGeCurve2D&>(curve));
    return one.CalcArea(1e-3);
}

}  // namespace vornalgo::testing
