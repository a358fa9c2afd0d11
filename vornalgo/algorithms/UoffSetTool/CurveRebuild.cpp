// Exact curves back from a polygon of the clipping engine: runs of vertices on one curve become pieces of that
// curve, everything else straight lines.

#include <algorithm>
#include <array>
#include <cstddef>

#include "vornalgo/algorithms/UoffSetTool/IntPointInfo.h"
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
#include "vornalgo/platform/DebugOutput.h"

namespace vornalgo {

namespace {

// Pieces this close join without a bridge.
constexpr double kGapTol = 1e-6;
// Pieces this short are left out.
constexpr double kShortestPiece = 1e-5;

// The walk over one polygon, appending to the chain as it goes.
class TCurveRebuilder {
public:
    TCurveRebuilder(const TIntPointInfoDic& dic, const TPath& path, TGeCurve2Ds& curves)
        : FDic(dic), FPath(path), FCurves(curves) {}

    void Walk();

private:
    void RestoreCurvePiece(const TGeCurve2D* curve, double from, double to);
    void AddGapLine(const TPoint2D& from, const TPoint2D& to);
    void AddLinkLine(std::size_t i);
    [[nodiscard]] std::size_t Next(std::size_t i) const { return i + 1 == FPath.size() ? 0 : i + 1; }
    [[nodiscard]] TPoint2D ActualPos(std::size_t i) const {
        TPoint2D pos;
        FDic.GetActualPos(FPath[i], pos);
        return pos;
    }
    // The set of vertex i, or nullptr without an entry. The walk asks for a vertex and the one after it, then
    // mostly moves on by one: the last two answers are kept, which halves the searches of the dictionary.
    const TIntPointInfos* Records(std::size_t i) {
        for (const TRecordsOf& known : FKnown)
            if (known.Index == i) return known.Infos;
        TIntPointInfos* infos = nullptr;
        if (!FDic.GetValue(FPath[i], infos)) infos = nullptr;
        FKnown[FOlder] = {i, infos};
        FOlder = 1 - FOlder;
        return infos;
    }

    struct TRecordsOf {
        std::size_t Index = static_cast<std::size_t>(-1);
        const TIntPointInfos* Infos = nullptr;
    };

    const TIntPointInfoDic& FDic;
    const TPath& FPath;
    TGeCurve2Ds& FCurves;
    std::array<TRecordsOf, 2> FKnown{};
    std::size_t FOlder = 0;
    TIntPointInfoList FInfos;  // the sorted records of the vertex in hand, one list for the whole walk
};

void TCurveRebuilder::Walk() {
    const TGeCurve2D* open = nullptr;  // the curve of the open piece
    double from = 0.0;
    double to = 0.0;
    const TGeCurve2D* previous = nullptr;  // the curve of the last piece closed or dropped
    std::size_t i = 0;
    while (i < FPath.size()) {
        const TIntPointInfos* here = Records(i);
        bool link = here == nullptr;
        if (!link) {
            if (here->IsEmpty()) {
                ++i;
                continue;
            }
            const TIntPointInfos* next = Records(Next(i));
            here->GetInfoList(FInfos);
            const TIntPointInfoList& infos = FInfos;
            if (open == nullptr) {
                // A piece starts on a curve that goes on to the next vertex, never on the one just left.
                link = true;
                for (const TIntPointInfo& info : infos) {
                    if (info.FOwner != previous && next != nullptr && next->IsContainsInfoOwner(info.FOwner)) {
                        open = info.FOwner;
                        from = to = info.FParam;
                        ++i;
                        link = false;
                        break;
                    }
                }
                if (!link) continue;
            } else {
                const TIntPointInfo* onOpen = nullptr;
                for (const TIntPointInfo& info : infos) {
                    if (info.FOwner == open) {
                        onOpen = &info;
                        break;
                    }
                }
                if (onOpen != nullptr) {
                    to = onOpen->FParam;
                    const bool goesOn = next != nullptr && next->IsContainsInfoOwner(open);
                    if (goesOn && infos.Count() == 1) {
                        ++i;
                    } else {
                        // The curve ends here, or the vertex is shared: the next piece starts at this vertex.
                        RestoreCurvePiece(open, from, to);
                        previous = open;
                        open = nullptr;
                        if (!goesOn) from = to = 0.0;
                        if (!goesOn && infos.Count() == 1) ++i;
                    }
                    continue;
                }
                link = true;
            }
        }
        previous = open;
        open = nullptr;
        from = to = 0.0;
        AddLinkLine(i);
        ++i;
    }
    RestoreCurvePiece(open, from, to);
    if (FPath.back() == FPath.front() && !FCurves.IsEmpty())
        AddGapLine(FCurves.Last().EndPoint(), FCurves.First().StartPoint());
}

void TCurveRebuilder::RestoreCurvePiece(const TGeCurve2D* curve, double from, double to) {
    if (curve == nullptr || from == to) return;
    std::unique_ptr<TGeCurve2D> piece = curve->GetSubCurve(std::min(from, to), std::max(from, to));
    if (from > to) piece->Reverse();
    if (piece->Length() <= kShortestPiece) return;
    if (!FCurves.IsEmpty()) AddGapLine(FCurves.Last().EndPoint(), piece->StartPoint());
    FCurves.Add(std::move(piece));
}

void TCurveRebuilder::AddGapLine(const TPoint2D& from, const TPoint2D& to) {
    if (from.Equals(to, kGapTol)) return;
    if (ShowInfo) OutputDebugStr("---增加连线---");
    FCurves.Add(std::make_unique<TGeLine2D>(from, to));
}

void TCurveRebuilder::AddLinkLine(std::size_t i) {
    const TPoint2D here = ActualPos(i);
    if (!FCurves.IsEmpty()) AddGapLine(FCurves.Last().EndPoint(), here);
    const TPoint2D next = ActualPos(Next(i));
    if (!here.Equals(next, kGapTol)) FCurves.Add(std::make_unique<TGeLine2D>(here, next));
}

}  // namespace

void TIntPointInfoDic::GetCurvesByPath(const TPath& polygonPath, std::unique_ptr<TGeCurve2Ds>& newCurves) const {
    newCurves = std::make_unique<TGeCurve2Ds>();
    if (polygonPath.size() < 2) return;
    ShowPath(polygonPath);
    TCurveRebuilder(*this, polygonPath, *newCurves).Walk();
}

}  // namespace vornalgo
