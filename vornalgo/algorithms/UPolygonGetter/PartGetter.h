#pragma once
// TPartGetter: turns the loose curves of a drawing into parts, closed outlines with their holes, each with a
// status telling what was odd about it. The stages, in order: noding (TMChainsScatter), the half-edge graph
// (TTopoLinks), dangling chains, bridges, faces, and the placing of all polygons into parts.
//
// Not built yet: dangling chains, bridges, face walking and placement are empty stages, so GetParts nodes and
// links the drawing and hands back an empty list of parts.

#include <memory>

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
    /// offsetFactor: half-width of the band that closes a line-like open group.
    /// An empty drawing fails an assertion ("Assertion failure ..."); a coordinate that is not finite or lies
    /// beyond +-9e15 (where it has no grid value) throws EParamError before anything changes. After any throw
    /// `parts` is as it was and nothing leaks.
    static void GetParts(TPointerPolyline2Ds& drawing, std::unique_ptr<TPartExtends>& parts, bool doDividePolygon,
                         double openAmplifyFactor, double minDanglingLen, double offsetFactor);

private:
    /// The part polygons of one call, owned until placement hands each to its part, and the host entities
    /// used by open groups, which turn faces of the same entities into ptUnNormal polygons.
    struct TWork {
        TPartPolygons polygons{true};
        TList<const void*> openEntities;
    };

    // Stages after the graph. Each adds its polygons to work.polygons.

    /// Peels dangling trees off the graph and closes their groups into ptDangling polygons. Not built yet.
    void CollectDanglingPolygons(TTopoLinks& graph, double minDanglingLen, double openAmplifyFactor,
                                 double offsetFactor, TWork& work);
    /// Marks the bridges of the graph and closes their groups into ptBridge polygons. Not built yet.
    void CollectBridgePolygons(TTopoLinks& graph, double openAmplifyFactor, double offsetFactor, TWork& work);
    /// Walks the faces of the graph (every bounded face, or the outer contours) into polygons. Not built yet.
    void CollectFacePolygons(TTopoLinks& graph, bool doDividePolygon, TWork& work);
    /// Groups the polygons by overlapping boxes and nests each group into parts, appended to `parts`; every
    /// polygon moves into exactly one part. Not built yet.
    void PartPolygonTransToPart(TPartPolygons& polygons, double factor, TPartExtends& parts);
};

}  // namespace vornalgo
