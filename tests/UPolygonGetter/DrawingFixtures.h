#pragma once
// Small drawings for the part extraction tests: every polyline its own entity unless said otherwise, entity
// keys made up from numbers (part extraction never follows them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"
#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"

namespace vornalgo::testing {

inline const void* EntityKey(int number) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(number + 1) * 16); }

inline std::unique_ptr<TVPolyline2D> Polyline(std::initializer_list<TPoint2D> points) {
    auto polyline = std::make_unique<TVPolyline2D>();
    for (const TPoint2D& point : points) polyline->Add(point);
    return polyline;
}

/// Adds `polyline` as one more entity of its own; returns the polyline for later inspection.
inline TVPolyline2D& AddEntity(TPointerPolyline2Ds& drawing, std::unique_ptr<TVPolyline2D> polyline) {
    auto list = std::make_unique<TVPolyline2DList>(true);
    TVPolyline2D& added = *polyline;
    list->Add(std::move(polyline));
    drawing.Add(EntityKey(drawing.Count()), std::move(list));
    return added;
}

/// A drawing of one entity a polyline.
inline TPointerPolyline2Ds DrawingOf(const std::vector<std::vector<TPoint2D>>& polylines) {
    TPointerPolyline2Ds drawing;
    for (const std::vector<TPoint2D>& points : polylines) {
        auto polyline = std::make_unique<TVPolyline2D>();
        for (const TPoint2D& point : points) polyline->Add(point);
        AddEntity(drawing, std::move(polyline));
    }
    return drawing;
}

inline TPointerPolyline2Ds Drawing(std::initializer_list<std::vector<TPoint2D>> polylines) {
    return DrawingOf(std::vector<std::vector<TPoint2D>>(polylines));
}

/// The cut pieces of a drawing.
inline std::unique_ptr<TMChainExtends> CutPieces(TPointerPolyline2Ds& drawing) {
    TMChainsScatter scatter(drawing);
    return std::move(scatter.FChains);
}

/// The half-edge graph of a drawing.
inline std::unique_ptr<TTopoLinks> GraphOf(TPointerPolyline2Ds& drawing) {
    const TMChainsScatter scatter(drawing);
    return TTopoLinks::CreateTopoLink(*scatter.FChains);
}

/// The contours the outer walk finds in a drawing's graph.
inline TFaces OuterContours(TPointerPolyline2Ds& drawing) {
    const auto graph = GraphOf(drawing);
    graph->SortTopoChainsMax();
    TFaces faces;
    graph->GetOutPolygons(faces);
    return faces;
}

inline std::vector<TPoint2D> Points(const TVPoint2DList& list) { return list.Items(); }

// Every half-edge starts on its node, and its reverse holds its points backwards at the node of its last point
// and points back at it.
inline void ExpectReverseLinksSymmetric(const TTopoLinks& graph) {
    for (const auto& [key, node] : graph) {
        for (const TMChainExtend* edge : *node) {
            ASSERT_NE(edge->FReverseChain, nullptr);
            const TMChainExtend& reverse = *edge->FReverseChain;
            EXPECT_EQ(TransToInt(edge->First()), key);
            EXPECT_EQ(reverse.FReverseChain, edge);
            std::vector<TPoint2D> backwards = Points(*edge);
            std::reverse(backwards.begin(), backwards.end());
            EXPECT_EQ(Points(reverse), backwards);
            const TNodeEdges* far = graph.Lookup(TransToInt(edge->Last()));
            ASSERT_NE(far, nullptr);
            EXPECT_GE(far->IndexOf(&reverse), 0);
        }
    }
}


}  // namespace vornalgo::testing
