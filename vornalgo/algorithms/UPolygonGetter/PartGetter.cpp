#include "vornalgo/algorithms/UPolygonGetter/PartGetter.h"

#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

void TPartGetter::GetParts(TPointerPolyline2Ds& drawing, std::unique_ptr<TPartExtends>& parts, bool doDividePolygon,
                           double openAmplifyFactor, double minDanglingLen, double offsetFactor) {
    VORNALGO_ASSERT(!drawing.IsEmpty());
    TPartGetter getter;
    std::unique_ptr<TTopoLinks> graph;
    {
        // The cut pieces are copied into the graph; they go as soon as it stands, or when it fails.
        const TMChainsScatter scatter(drawing);
        graph = TTopoLinks::CreateTopoLink(*scatter.FChains);
    }
    // Dangling trees go before bridges are sought, and bridges are marked before the faces are walked: the
    // face walk counts bridges, and the entities of open groups decide which faces are ptUnNormal.
    TWork work;
    getter.CollectDanglingPolygons(*graph, minDanglingLen, openAmplifyFactor, offsetFactor, work);
    getter.CollectBridgePolygons(*graph, openAmplifyFactor, offsetFactor, work);
    getter.CollectFacePolygons(*graph, doDividePolygon, work);
    graph.reset();

    auto result = std::make_unique<TPartExtends>(true);
    if (!work.polygons.IsEmpty()) getter.PartPolygonTransToPart(work.polygons, openAmplifyFactor, *result);
    // Handed over only now, so that a failure on the way leaves the caller's list as it was.
    parts = std::move(result);
}

void TPartGetter::CollectDanglingPolygons(TTopoLinks&, double, double, double, TWork&) {}

void TPartGetter::CollectBridgePolygons(TTopoLinks&, double, double, TWork&) {}

void TPartGetter::CollectFacePolygons(TTopoLinks&, bool, TWork&) {}

void TPartGetter::PartPolygonTransToPart(TPartPolygons&, double, TPartExtends&) {}

}  // namespace vornalgo
