#pragma once
// TMChainsScatter: noding of a whole drawing. It builds the working polylines and their monotone pieces, pairs
// the polylines whose boxes meet through an R-tree (where the boxes meet too many others, hollow polylines by the
// boxes of their outlines, TOutlineBoxes), intersects the pieces of each pair (and the pieces of each
// polyline among themselves) segment by segment, and cuts every piece at the nodes found. Afterwards the cut
// pieces meet only at their end points. Near misses count: an end within 0.001 of another segment (and
// within a tenth of its own segment's length) lies on it, and a cut within 1e-4 in parameter of a segment end
// that shares its grid point becomes that end.

#include <memory>

#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"

namespace vornalgo {

class TMChainsScatter {
public:
    /// Runs the whole noding of `drawing` and keeps the cut pieces in FChains. Closes the drawing's nearly
    /// closed polylines in place (TVPolyline2DExtends::TransToLocalType) and throws as it does.
    explicit TMChainsScatter(TPointerPolyline2Ds& drawing);

    /// A new R-tree (capacity 8) of the working polylines' positions, each under its box grown by 0.001.
    [[nodiscard]] static std::unique_ptr<TRTree<int>> CreateRTree(const TVPolyline2DExtends& polylines);
    /// A new owning list: every piece cut at its cut nodes, numbered in order. Cut points within 1e-4 of the
    /// point before them replace it; a piece left with fewer than two points is dropped. Pieces without
    /// segments give nothing. Sorts the cut nodes of `chains` by parameter on the way.
    [[nodiscard]] static std::unique_ptr<TMChainExtends> ScatterToChains(TMChainExtends& chains);

    /// The cut pieces.
    std::unique_ptr<TMChainExtends> FChains;
};

}  // namespace vornalgo
