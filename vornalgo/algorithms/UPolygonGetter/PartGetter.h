#pragma once
// TPartGetter: turns the loose curves of a drawing into parts, closed outlines with their holes, each with a
// status telling what was odd about it. The stages, in order: noding (TMChainsScatter), the half-edge graph
// (TTopoLinks), dangling chains, bridges, faces, and the placing of all polygons into parts.
//
// Kept behaviour: an inner face walk that cannot go on (it meets no usable half-edge before it is back at its
// start) is judged by its grid area like a closed one, so such a walk of positive area still becomes a face.

#include <memory>
#include <unordered_set>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/ChainsGroup.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/algorithms/UPolygonGetter/TopoLinks.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TPartGetter {
public:
    /// GetParts makes one for the length of a call; it holds nothing.
    TPartGetter() = default;

    /// The parts of `drawing` (entity key -> the entity's polylines). `parts` receives a new owning list on
    /// success, in place of (and freeing) a list it held before. The drawing stays the
    /// host's: the only change is the closing of polylines whose ends lie closer than 0.001 (in place).
    /// doDividePolygon: every bounded face becomes a polygon, else only the outer contour of each network.
    /// openAmplifyFactor: the distance that decides which open groups merge, and the margin of open polygons'
    /// boxes when they are placed. minDanglingLen: dangling pieces shorter than this (plus 1e-8) are dropped.
    /// offsetFactor: half-width of the band that closes a line-like open group. Bands and widened outlines are
    /// at least 1e-6 wide on each side, so a factor of zero (or below) widens by that much.
    /// An empty drawing fails an assertion ("Assertion failure ..."); a coordinate that is not finite or lies
    /// beyond +-9e15 (where it has no grid value), a factor that is NaN, infinite or above 1e12 (wider than the
    /// offsetter's 64-bit grid of 1e-6 can hold) or a MinDanglingLen that is NaN throws EParamError before
    /// anything changes. After any throw
    /// `parts` is as it was and nothing leaks.
    static void GetParts(TPointerPolyline2Ds& drawing, std::unique_ptr<TPartExtends>& parts, bool doDividePolygon,
                         double openAmplifyFactor, double minDanglingLen, double offsetFactor);

    /// The part polygons of one call, owned until placement hands each to its part, and the host entities
    /// used by open groups, which turn faces of the same entities into ptUnNormal polygons.
    struct TWork {
        TPartPolygons polygons{true};
        TList<const void*> openEntities;
        std::unordered_set<const void*> openEntitySet;
    };

public:
    // Stages after the graph. Each adds its polygons to work.polygons.

    /// Peels dangling trees off the graph and closes their groups into ptDangling polygons.
    void CollectDanglingPolygons(TTopoLinks& graph, double minDanglingLen, double openAmplifyFactor,
                                 double offsetFactor, TWork& work);
    /// Marks the bridges of the graph and closes their groups into ptBridge polygons.
    void CollectBridgePolygons(TTopoLinks& graph, double openAmplifyFactor, double offsetFactor, TWork& work);
    /// Walks the faces of the graph (every bounded face, or the outer contours) into polygons. Of the inner
    /// walk's ptDangling faces (curves drawn twice: on their own, hanging from a face or joining two) those
    /// whose way out is shorter than minDanglingLen + 1e-8 are dropped, as a dangling piece is: where
    /// crossings lie closer than the grid, noding can leave two pieces on the same two grid points, a sliver
    /// no host drew.
    void CollectFacePolygons(TTopoLinks& graph, bool doDividePolygon, double minDanglingLen, TWork& work);
    /// One polygon a group: the hull of a merged group, a band of half-width offsetFactor around a single
    /// line-like one, else its hull; each group's entities go into work.openEntities.
    void UnlawChainsToPartPolygon(TChainsGroups& groups, TPolygonType type, TWork& work, double offsetFactor);
    /// One polygon a face; a ptNormal face made of an entity used by open groups becomes ptUnNormal. The
    /// polygons take the faces' polylines, grid paths and the points of the pieces they own over, leaving them
    /// empty, and copy the points of borrowed pieces (the inner walk's half-edges).
    void CloseChainsToPartPolygon(TFaces& faces, TWork& work);
    /// Groups the polygons by overlapping boxes (through an R-tree) and nests each group into parts, appended
    /// to `parts`; every polygon moves into exactly one part.
    void PartPolygonTransToPart(TPartPolygons& polygons, double factor, TPartExtends& parts);
    /// The parts of one group of polygons: normal parts first, then the others, each in creation order.
    /// `group` (owning) is handed out whole.
    std::unique_ptr<TPartExtends> DoOneGroup(TPartPolygons& group, double factor);
    /// The parts of one group indexed for placement (defined with placement).
    struct TPlacedParts;
    /// Places `polygon` into the first of `parts` that accepts it, which then owns it; False when none does.
    /// `index` holds the same parts; a closed polygon tries only the parts it may belong to.
    bool PlaceIntoPart(TPartExtends& parts, TPlacedParts& index, double factor,
                       std::unique_ptr<TPartPolygon>& polygon);
    /// Places `polygon` into part `j` if that part accepts it.
    bool TryPart(TPartExtends& parts, TPlacedParts& index, double factor, int j,
                 std::unique_ptr<TPartPolygon>& polygon);
    /// Where `polygon` belongs against part `index` of `parts` (first polygon `first`, test outline
    /// `outline`): 1 crosses it or lies outside as an open feature, 2 inside, 3 unrelated, 5 touches the
    /// first polygon at a shared grid vertex. An open polygon may move `index` to a later part. `placed`
    /// indexes `parts` and was started on `polygon`.
    int CheckTwoPartPolygon(const TPartExtends& parts, TPlacedParts& placed, double factor, int& index,
                            const TPartPolygon& first, const TVPolyline2D& outline, const TPartPolygon& polygon);
};

}  // namespace vornalgo
