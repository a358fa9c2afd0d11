// Records of integer vertices, and the refinement of the crossings a union records into exact ones.

#include "vornalgo/algorithms/UoffSetTool/IntPointInfo.h"

#include <string>

#include "vornalgo/algorithms/GeometryExtend/PathUtils.h"
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

namespace {

bool IsLine(const TGeCurve2D* curve) { return dynamic_cast<const TGeLine2D*>(curve) != nullptr; }
bool IsArc(const TGeCurve2D* curve) { return dynamic_cast<const TGeCircularArc2D*>(curve) != nullptr; }

bool IsEndOf(const TIntPoint& point, const TEdge& edge) { return point == edge.Bot || point == edge.Top; }

}  // namespace

TPoint2D TIntPointInfo::GetPos() const {
    VORNALGO_ASSERT(FOwner != nullptr);
    return FOwner->PointAt(FParam);
}

bool TIntPointInfos::Add(const TIntPointInfo& info) {
    for (const TIntPointInfo& present : *this)
        if (present == info) return false;
    if (FCount < kInline)
        FInline[static_cast<std::size_t>(FCount)] = info;
    else
        FMore.push_back(info);
    ++FCount;
    return true;
}

void TIntPointInfos::Union(const TIntPointInfos& other) {
    if (&other == this) return;
    for (const TIntPointInfo& info : other) Add(info);
}

TIntPointInfoList TIntPointInfos::GetInfoList() const {
    TIntPointInfoList list;
    GetInfoList(list);
    return list;
}

void TIntPointInfos::GetInfoList(TIntPointInfoList& list) const {
    list.Clear();
    list.SetCapacity(Count());
    for (const TIntPointInfo& info : *this) list.Add(info);
    list.Sort([](const TIntPointInfo& a, const TIntPointInfo& b) {
        const bool aLine = IsLine(a.FOwner);
        const bool bLine = IsLine(b.FOwner);
        if (aLine != bLine) return aLine;
        return a.FID > b.FID;
    });
}

std::unique_ptr<TIntPointInfos> TIntPointInfos::IntersectionTo(const TIntPointInfos& infoSet) const {
    auto result = std::make_unique<TIntPointInfos>(*this);
    result->Intersection(infoSet);
    return result;
}

void TIntPointInfos::Intersection(const TIntPointInfos& infoSet) {
    // Built beside this set, not on the heap: every recorded crossing intersects two such sets.
    TIntPointInfos kept;
    for (const TIntPointInfo& info : *this)
        if (infoSet.IsContainsInfoOwner(info.FOwner)) kept.Add(info);
    *this = std::move(kept);
}

bool TIntPointInfos::IsContainsInfoOwner(const TGeCurve2D* curve) const {
    for (const TIntPointInfo& info : *this)
        if (info.FOwner == curve) return true;
    return false;
}

TList<TIntersect2D> TIntPointInfos::GetCrossPos(const TIntPointInfos& infoSet) const {
    TList<TIntersect2D> crossings;
    for (const TIntPointInfo& a : *this) {
        for (const TIntPointInfo& b : infoSet) {
            if (a.FOwner == b.FOwner) continue;
            if (const auto* line = dynamic_cast<const TGeLine2D*>(a.FOwner)) {
                line->IntersectCurve(*b.FOwner, crossings, DefTol);
            } else if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(a.FOwner)) {
                if (IsLine(b.FOwner) || IsArc(b.FOwner)) arc->IntersectCurve(*b.FOwner, crossings, DefTol);
            }
        }
    }
    return crossings;
}

void TIntPointInfos::UpdateByActCross(const TIntersect2D& aCross) {
    const TPoint2D point = aCross.First.Point();
    TIntPointInfos moved;
    for (const TIntPointInfo& info : *this) {
        double param = 0.0;
        if (info.FOwner == aCross.First.Curve) {
            moved.Add({aCross.First.Param, info.FID, info.FOwner});
        } else if (info.FOwner == aCross.Second.Curve) {
            moved.Add({aCross.Second.Param, info.FID, info.FOwner});
        } else if (info.FOwner != nullptr && info.FOwner->IsOn(point, param, DefTol)) {
            moved.Add({param, info.FID, info.FOwner});
        }
    }
    *this = std::move(moved);
}

void TIntPointInfoDic::AddSamples(const std::vector<TPathSample>& samples) {
    // Room is made only in an empty dictionary: reserving the exact new total on every call would copy all
    // entries each time a caller adds its chains one by one (CalcPath into a dictionary), while growing by
    // itself the table doubles.
    if (IsEmpty()) Reserve(static_cast<int>(samples.size()));
    // The joint of two curves comes twice in a row (the end of one, the start of the next): one search serves
    // both. Sets live on the heap, so the one found stays put while the table grows.
    TIntPointInfos* infos = nullptr;
    TIntPoint point;
    for (const TPathSample& sample : samples) {
        if (infos == nullptr || sample.Point != point) {
            point = sample.Point;
            infos = &Ensure(point);
        }
        infos->Add(sample.Info);
    }
}

bool TIntPointInfoDic::GetActualPos(const TIntPoint& intPoint, TPoint2D& pos) const {
    const TIntPointInfos* infos = Lookup(intPoint);
    if (infos != nullptr && !infos->IsEmpty()) {
        pos = infos->begin()->GetPos();
        return true;
    }
    pos = TPathUtils::CreatePoint2D(intPoint, kOffsetPathScale);
    return false;
}

std::unique_ptr<TIntPointInfoDic> TIntPointInfoDic::Clone() const {
    auto copy = std::make_unique<TIntPointInfoDic>();
    for (const auto& entry : *this) copy->Add(entry.Key, entry.Value->Clone());
    return copy;
}

void TIntPointInfoDic::CalcUnionAndCrossByClipper(const TPaths& polyPaths, TPolyFillType fillType,
                                                  TPaths& polygonPaths, int& crossCount) {
    CalcUnionAndCrossByClipper(polyPaths, {}, fillType, polygonPaths, crossCount);
}

void TIntPointInfoDic::CalcUnionAndCrossByClipper(const TPaths& polyPaths, const std::vector<TPathSample>& samples,
                                                  TPolyFillType fillType, TPaths& polygonPaths, int& crossCount) {
    TClipper clipper;
    clipper.SetStoreIntersection(true);
    clipper.SetAllIntersection(true);
    clipper.AddPaths(polyPaths, ptSubject, true);
    polygonPaths.clear();
    ExecuteClipper(clipper, ctUnion, polygonPaths, fillType, pftNonZero, "TIntPointInfoDic.CalcUnionAndCrossByClipper");
    crossCount = 0;
    // An unchanged union made no new vertex: its crossings need no records.
    if (!polygonPaths.empty() && !TPathUtils::Equal(polyPaths, polygonPaths)) {
        AddSamples(samples);
        AddCrossPointInfo(clipper.StoreIntersectList(), crossCount);
    }
}

void TIntPointInfoDic::AddCrossPointInfo(const TList<TIntersectNode>& list, int& count) {
    count = 0;
    for (const TIntersectNode& node : list) {
        TIntPointInfos firstEdge;
        TIntPointInfos secondEdge;
        GetEdgePointInfo(node, firstEdge, secondEdge);
        if (firstEdge.IsEmpty() || secondEdge.IsEmpty()) {
            // Not mapped to curves, but it still sends the caller down the rebuild.
            ++count;
            continue;
        }
        const TList<TIntersect2D> crossings = firstEdge.GetCrossPos(secondEdge);
        if (crossings.IsEmpty()) continue;
        const TPoint2D point = TPathUtils::CreatePoint2D(node.Pt, kOffsetPathScale);
        int nearest = 0;
        for (int k = 1; k < crossings.Count(); ++k)
            if (crossings[k].Point().DistanceTo(point) < crossings[nearest].Point().DistanceTo(point)) nearest = k;

        TIntPointInfos* existing = Lookup(node.Pt);
        TIntPointInfos fresh;
        TIntPointInfos& infos = existing != nullptr ? *existing : fresh;
        const int before = infos.Count();
        infos.Union(firstEdge);
        infos.Union(secondEdge);
        infos.UpdateByActCross(crossings[nearest]);
        if (existing != nullptr) {
            if (infos.Count() > before) ++count;
        } else if (!fresh.IsEmpty()) {
            ++count;
            Add(node.Pt, std::make_unique<TIntPointInfos>(std::move(fresh)));
        }
    }
}

void TIntPointInfoDic::GetEdgePointInfo(const TIntersectNode& node, TIntPointInfos& firstEdge,
                                        TIntPointInfos& secondEdge) const {
    firstEdge = TIntPointInfos();
    secondEdge = TIntPointInfos();
    if (node.Edge1 == nullptr || node.Edge2 == nullptr) return;
    // A vertex shared by both edges is no new vertex.
    if (IsEndOf(node.Pt, *node.Edge1) && IsEndOf(node.Pt, *node.Edge2)) return;
    const auto curvesOf = [this](const TEdge& edge, TIntPointInfos& target) {
        if (const TIntPointInfos* bottom = Lookup(edge.Bot)) target.Union(*bottom);
        // Only the curves that own the whole edge: those with records at both its ends.
        if (const TIntPointInfos* top = Lookup(edge.Top)) target.Intersection(*top);
    };
    curvesOf(*node.Edge1, firstEdge);
    curvesOf(*node.Edge2, secondEdge);
}

void TIntPointInfoDic::ShowPath(const TPath& polygonPath) const {
    if (!ShowInfo) return;
    for (std::size_t i = 0; i < polygonPath.size(); ++i) ShowNode(polygonPath[i], static_cast<int>(i));
}

void TIntPointInfoDic::ShowNode(const TIntPoint& node, int idx) const {
    if (!ShowInfo) return;
    // Built by appending: g++ 12 warns falsely about chains of operator+ on temporaries.
    std::string text("(");
    text.append(std::to_string(idx)).append(")-").append(std::to_string(node.X)).append(" ");
    text.append(std::to_string(node.Y)).append("---");
    if (const TIntPointInfos* infos = Lookup(node)) {
        for (const TIntPointInfo& info : *infos) {
            text.append("  曲线: ").append(std::to_string(info.FID));
            text.append("  参数: ").append(FormatFloat(info.FParam));
        }
    }
    OutputDebugStr(text);
}

void TIntPointInfoDic::ShowEdge(const TEdge&) const {}

}  // namespace vornalgo
