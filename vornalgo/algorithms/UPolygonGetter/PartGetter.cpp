#include "vornalgo/algorithms/UPolygonGetter/PartGetter.h"

#include <cmath>
#include <string>
#include <vector>

#include "vornalgo/algorithms/UPolygonGetter/MChainsScatter.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// The widest band or widening the offsetter can make: it works on a grid of 1e-6 in 64-bit integers, whose range
// (about 4.6e12 units) must also hold the drawing and the mitred corners, which reach out twice the width.
constexpr double kWidestWidth = 1e12;

// Checked before anything else: a distance that is not a number, or a width the offsetter cannot make, would fail
// only after the host's nearly closed polylines have been closed in place. An infinite MinDanglingLen drops every
// dangling piece, which is a choice; infinite widths are not.
void CheckDistance(const char* name, double value, bool isWidth) {
    if (std::isnan(value))
        throw EParamError(std::string("[Error] TPartGetter.GetParts: ") + name + " is not a number");
    if (isWidth && std::isinf(value))
        throw EParamError(std::string("[Error] TPartGetter.GetParts: ") + name + " is not a finite number");
    if (isWidth && value > kWidestWidth)
        throw EParamError(std::string("[Error] TPartGetter.GetParts: ") + name + " is out of range (above 1e12)");
}

}  // namespace

void TPartGetter::GetParts(TPointerPolyline2Ds& drawing, std::unique_ptr<TPartExtends>& parts, bool doDividePolygon,
                           double openAmplifyFactor, double minDanglingLen, double offsetFactor) {
    VORNALGO_ASSERT(!drawing.IsEmpty());
    CheckDistance("OpenAmplifyFactor", openAmplifyFactor, true);
    CheckDistance("MinDanglingLen", minDanglingLen, false);
    CheckDistance("OffsetFactor", offsetFactor, true);
    TPartGetter getter;
    std::unique_ptr<TTopoLinks> graph;
    {
        // The cut pieces become the graph's half-edges themselves: no second copy of them is made.
        TMChainsScatter scatter(drawing);
        graph = TTopoLinks::CreateTopoLink(std::move(scatter.FChains));
    }
    // Dangling trees go before bridges are sought, and bridges are marked before the faces are walked: the
    // face walk counts bridges, and the entities of open groups decide which faces are ptUnNormal.
    TWork work;
    getter.CollectDanglingPolygons(*graph, minDanglingLen, openAmplifyFactor, offsetFactor, work);
    getter.CollectBridgePolygons(*graph, openAmplifyFactor, offsetFactor, work);
    getter.CollectFacePolygons(*graph, doDividePolygon, minDanglingLen, work);
    graph.reset();

    auto result = std::make_unique<TPartExtends>(true);
    if (!work.polygons.IsEmpty()) getter.PartPolygonTransToPart(work.polygons, openAmplifyFactor, *result);
    // Handed over only now, so that a failure on the way leaves the caller's list as it was.
    parts = std::move(result);
}

void TPartGetter::CollectDanglingPolygons(TTopoLinks& graph, double minDanglingLen, double openAmplifyFactor,
                                          double offsetFactor, TWork& work) {
    const std::unique_ptr<TTopoLinks> dangling = graph.GetDanglingTopo(minDanglingLen);
    if (dangling->IsEmpty()) return;
    const std::unique_ptr<TChainsGroups> groups = dangling->GroupUnlawChains(openAmplifyFactor);
    UnlawChainsToPartPolygon(*groups, ptDangling, work, offsetFactor);
}

void TPartGetter::CollectBridgePolygons(TTopoLinks& graph, double openAmplifyFactor, double offsetFactor,
                                        TWork& work) {
    const std::unique_ptr<TTopoLinks> bridges = graph.GetBridgeTopo();
    if (bridges->IsEmpty()) return;
    const std::unique_ptr<TChainsGroups> groups = bridges->GroupUnlawChains(openAmplifyFactor);
    UnlawChainsToPartPolygon(*groups, ptBridge, work, offsetFactor);
}

void TPartGetter::CollectFacePolygons(TTopoLinks& graph, bool doDividePolygon, double minDanglingLen,
                                      TWork& work) {
    if (graph.IsEmpty()) return;
    TFaces faces(true);
    if (doDividePolygon) {
        graph.SortTopoChainsMin();
        TFaces walked(true);
        graph.GetPolygons(walked);
        // Taken out from the back, each in constant time, then kept in walk order.
        std::vector<std::unique_ptr<TFace>> taken(static_cast<std::size_t>(walked.Count()));
        for (int i = walked.Count() - 1; i >= 0; --i) taken[static_cast<std::size_t>(i)] = walked.Extract(i);
        for (std::unique_ptr<TFace>& face : taken) {
            // A face walked there and back is twice as long as its way out.
            const bool shortLine =
                face->FPieces.FFlag == ptDangling && face->FPolyline.TotalLength() / 2 < minDanglingLen + 1e-8;
            if (!shortLine) faces.Add(std::move(face));
        }
    } else {
        graph.SortTopoChainsMax();
        graph.GetOutPolygons(faces);
    }
    CloseChainsToPartPolygon(faces, work);
}

namespace {

// A copy of a piece as the host sees it: its points in walk order.
std::unique_ptr<TVPolyline2D> HostCopy(const TVPoint2DList& piece) {
    auto copy = std::make_unique<TVPolyline2D>();
    copy->AddRange(piece);
    return copy;
}

// The same made of a face's own copy of a piece, whose points it takes over (the face's piece is left
// without points): a face's pieces are copies already, and a drawing has hundreds of thousands of them.
std::unique_ptr<TVPolyline2D> TakePoints(TMChainExtend& piece) {
    auto copy = std::make_unique<TVPolyline2D>();
    static_cast<TList<TPoint2D>&>(*copy) = std::move(static_cast<TList<TPoint2D>&>(piece));
    return copy;
}

void AddShape(TPartPolygon& polygon, const void* entity, std::unique_ptr<TVPolyline2D> piece) {
    TVPolyline2DList* pieces = polygon.FShapesInf.Lookup(entity);
    if (pieces == nullptr) pieces = &polygon.FShapesInf.Add(entity, std::make_unique<TVPolyline2DList>(true));
    pieces->Add(std::move(piece));
}

}  // namespace

void TPartGetter::UnlawChainsToPartPolygon(TChainsGroups& groups, TPolygonType type, TWork& work,
                                           double offsetFactor) {
    for (TChainsGroup* group : groups) {
        group->FIsUsed = true;
        std::unique_ptr<TPartPolygon> polygon;
        if (group->FisMerged) {
            group->GetConvexPoly();
            group->FStatus = 1;
            polygon = std::make_unique<TPartPolygon>(group->FConvexPoly, type, optConvex);
        } else if (group->FisSimilarLine) {
            std::unique_ptr<TVPolyline2D> band = group->GetOffsetPoly(offsetFactor, 6);
            group->FOffsetPoly.Clear();
            group->FOffsetPoly.AddRange(*band);
            group->FStatus = -1;
            polygon = std::make_unique<TPartPolygon>(group->FOffsetPoly, type, optOffset);
        } else {
            group->FStatus = 1;
            VORNALGO_ASSERT(!group->FConvexPoly.IsEmpty());
            polygon = std::make_unique<TPartPolygon>(group->FConvexPoly, type, optConvex);
        }
        for (const TMChainExtend* piece : *group) {
            if (piece->FOriInf == nullptr) continue;
            if (work.openEntitySet.insert(piece->FOriInf).second) work.openEntities.Add(piece->FOriInf);
            AddShape(*polygon, piece->FOriInf, HostCopy(*piece));
        }
        polygon->FIndex = work.polygons.Count();
        work.polygons.Add(std::move(polygon));
    }
}

void TPartGetter::CloseChainsToPartPolygon(TFaces& faces, TWork& work) {
    for (TFace* face : faces) {
        const TPolygonType type = face->FPieces.FFlag;
        auto polygon = std::make_unique<TPartPolygon>(TVPolyline2D(), type, optClose);
        polygon->FPolygon = std::move(face->FPolyline);
        if (type == ptCommon || type == ptRepeat || type == ptDangling) polygon->FOutStatus = optOffset;
        for (TMChainExtend* piece : face->FPieces) {
            if (piece->FOriInf == nullptr) continue;
            if (polygon->FStatus == ptNormal && work.openEntitySet.contains(piece->FOriInf)) {
                polygon->FOutStatus = optClose;
                polygon->FStatus = ptUnNormal;
            }
            // The inner walk's faces borrow the graph's half-edges: copied, their points land together in fresh
            // memory, which placement and the host read and free faster than the graph's scattered lists.
            AddShape(*polygon, piece->FOriInf, face->FPieces.OwnsObjects() ? TakePoints(*piece) : HostCopy(*piece));
        }
        if (type == ptIntersectSelf) polygon->FIntersectSelfPoint = face->FSelfTouch;
        polygon->FIndex = work.polygons.Count();
        polygon->FPath = std::move(face->FPath);
        work.polygons.Add(std::move(polygon));
    }
}

}  // namespace vornalgo
