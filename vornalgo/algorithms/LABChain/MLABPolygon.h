#pragma once
// TMLABPolygon: an outline of lines, arcs and cubic Beziers held as rising chains of lines and arcs
// (TMLABChain), so that contact and point questions need no sampling. The constructor replaces the Beziers by
// arcs and lines (TCadBasicAlgo::Bezier2Arcs), cuts every arc at its circle's top and bottom (PreProcessing)
// and splits the result into runs that rise or fall in running order; horizontal lines join the run they
// occur in, leading ones the first run. Every chain is stored rising (falling runs reversed), the FNext links
// follow the running order (a ring when the outline is closed) and the chains are sorted by FLeft.
//
// The polygon is built once and then queried. The list's transforms move the chains and keep their bounds,
// but restore neither the chain order nor the chains' monotony; chains cannot be rotated (TMLABChain).

#include <memory>

#include "vornalgo/algorithms/LABChain/MLABChain.h"
#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"
#include "vornalgo/algorithms/TaloType/curves/LABSegline.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TMLABPolygon : public TVGeometry2DList<TMLABChain> {
public:
    /// An empty polygon, not closed.
    explicit TMLABPolygon(bool ownsObjects = true) : TVGeometry2DList<TMLABChain>(ownsObjects) {}
    /// The chains of `polyline`, which is only read. IsClosed tells whether its first start and last end
    /// agree within 1e-6; a closed outline's first and last runs are merged when they run the same way.
    /// `tol` is the tolerance of the Bezier fitting and of the point equality in the arc cutting. An empty
    /// polyline gives no chains. The chains are made here, so the polygon must own them (`ownsObjects`
    /// False fails an assertion). Bezier2Arcs's EParamError passes through for a polyline with a Bezier and
    /// a `tol` that is not positive.
    TMLABPolygon(const TLABPolyline& polyline, double tol, bool ownsObjects = true);

    /// A new, empty TMLABPolygon, not closed.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TMLABChain>> New(bool ownsObjects) const override;
    /// A copy with IsClosed; an owning polygon clones its chains and rebuilds the FNext links among the
    /// copies, a borrowing one shares them.
    [[nodiscard]] std::unique_ptr<IVGeometry2D> Clone() const override;

    /// A new polyline of lines and arcs only: the Beziers replaced by Bezier2Arcs(…, tol) and every arc cut at
    /// its circle's top and bottom (points equal within tol), so that each piece lies in one half of its
    /// circle; a full circle becomes three pieces, or two half circles when it starts at the top or bottom.
    /// Then every segment starts exactly at its predecessor's end (a closed polygon's first at the last one's
    /// end), and arcs with |bulge| below 1e-6 or ends within 1e-6 become lines. Reads IsClosed.
    [[nodiscard]] std::unique_ptr<TLABPolyline> PreProcessing(const TLABPolyline& polyline, double tol) const;
    /// The arc piece lies in the right half of its circle: a rising piece turning counter-clockwise or a
    /// falling one turning clockwise (heights compared within 1e-6); a level piece, or a bulge of 0, by the
    /// centre lying at or left of the chord's middle. `tol` is not read.
    [[nodiscard]] static bool IsRightArc(const TLABSegline& seg, double tol = 0.0);

    /// Some chain of this polygon and some chain of `polygon` touch or cross within `tol`
    /// (TMLABChain::IsOverlap), comparing only chains whose X ranges meet within tol. A polygon wholly inside
    /// the other without touching it does not cross it.
    [[nodiscard]] bool IsCrossWith(const TMLABPolygon& polygon, double tol) const;
    /// srOn on a chain (within 1e-8), else srIn or srOut, by the chains that pass right of `pnt` at its height.
    /// A polygon that is not closed throws Exception "Polygon is not closed!".
    [[nodiscard]] TShapeRelation RelationWithPoint(const TPoint2D& pnt) const;

    [[nodiscard]] bool IsClosed() const { return FIsClosed; }

private:
    bool FIsClosed = false;
};

}  // namespace vornalgo
