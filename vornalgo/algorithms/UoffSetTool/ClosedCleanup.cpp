// Closed composites whose offset holds arcs or round joins: the offset chains are cleaned of their loops by a
// union in the clipping engine and rebuilt as exact lines and arcs.

#include <cmath>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/UoffSetTool/CADOffsetTool.h"
#include "vornalgo/algorithms/UoffSetTool/IntPointInfo.h"
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
#include "vornalgo/platform/HashTable.h"

namespace vornalgo {

namespace {

// Offset boxes are compared with the input's within this.
constexpr double kBoxTol = 1e-6;

int Sign(double value) { return (value > 0.0) - (value < 0.0); }

TPath Closed(const TPath& polygon) {
    TPath path = polygon;
    if (!path.empty()) path.push_back(path.front());
    return path;
}

}  // namespace

std::unique_ptr<TGeCurve2DsContainer> TCADOffsetTool::CalcClosedLwPolyline(TGeCurve2Ds& pieces, bool clockwise) {
    if (pieces.IsEmpty()) return std::make_unique<TGeCurve2DsContainer>();
    FSpecialArcs.Clear();
    TIntPointInfoDic dic;
    TGeCurve2DsContainer candidates;
    TPaths polygons;
    int crossings = 0;
    if (FCheckSelfCross) {
        TPaths paths(1);
        std::vector<TPathSample> samples;
        pieces.CalcPath(FSampleTol, samples, paths[0]);
        dic.CalcUnionAndCrossByClipper(paths, samples, pftNonZero, polygons, crossings);
    }
    if (crossings == 0) {
        std::unique_ptr<TGeCurve2Ds> chain = CalcCurvesOffset(pieces, clockwise);
        // Outlines go on counter-clockwise.
        if (clockwise) chain->ReverseDirection();
        candidates.Add(std::move(chain));
    } else {
        CalcOffCurvesByPaths(dic, polygons, candidates);
    }
    ReplaceSpecialArcsByChords(candidates);
    std::unique_ptr<TGeCurve2DsContainer> result = GetOffResultByClipper(candidates);
    if (ShowInfo) result->TestShowCurves("2结果为：--------------------------");
    return result;
}

void TCADOffsetTool::CalcOffCurvesByPaths(const TIntPointInfoDic& dic, const TPaths& polygons,
                                          TGeCurve2DsContainer& output) {
    std::vector<std::unique_ptr<TGeCurve2Ds>> loops(polygons.size());
    TRect2D box = TRect2D::FNull;
    for (std::size_t k = 0; k < polygons.size(); ++k) {
        dic.GetCurvesByPath(Closed(polygons[k]), loops[k]);
        box = box.Union(loops[k]->GetBoundBox());
    }
    // What is offset is the union of the input, which leaves out parts that enclose nothing (a tail drawn out
    // and back): an outward offset must enclose that union, not the tail.
    if (box != TRect2D::FNull) FCurveBoundBox = box;
    TIntPointInfoDic offsetDic;
    std::vector<TPathSample> samples;
    for (std::unique_ptr<TGeCurve2Ds>& loop : loops) {
        const double area = loop->CalcArea(FSampleTol);
        // Outlines of the union run counter-clockwise and grow with a positive distance, holes shrink.
        std::unique_ptr<TGeCurve2Ds> off = CalcCurvesOffset(*loop, false);
        if (Sign(off->CalcArea(FSampleTol)) == Sign(area)) {
            output.Add(std::move(off));
            continue;
        }
        // The loop turned inside out: only what its offset still encloses the right way round survives.
        offsetDic.Clear();
        samples.clear();
        TPaths paths(1);
        off->CalcPath(FSampleTol, samples, paths[0]);
        TPaths united;
        int crossings = 0;
        offsetDic.CalcUnionAndCrossByClipper(paths, samples, area > 0.0 ? pftPositive : pftNegative, united,
                                             crossings);
        if (crossings != 0) CollectPathsCurves(united, offsetDic, output);
        // The chain is freed: its arcs must not stay among the special ones, whose addresses step 6 compares.
        ForgetSpecialArcs(*off);
    }
}

std::unique_ptr<TGeCurve2DsContainer> TCADOffsetTool::GetOffResultByClipper(TGeCurve2DsContainer& chains) {
    auto result = std::make_unique<TGeCurve2DsContainer>();
    if (chains.IsEmpty()) return result;
    TIntPointInfoDic dic;
    TPaths paths(static_cast<std::size_t>(chains.Count()));
    std::vector<TPathSample> samples;
    for (int k = 0; k < chains.Count(); ++k)
        chains[k].CalcPath(FSampleTol, samples, paths[static_cast<std::size_t>(k)]);
    TPaths polygons;
    int crossings = 0;
    dic.CalcUnionAndCrossByClipper(paths, samples, pftPositive, polygons, crossings);
    FDelCurvesCnt = polygons.empty() ? 1 : static_cast<int>(polygons.size()) - 1;
    if (crossings != 0) {
        CollectPathsCurves(polygons, dic, *result);
    } else {
        // A union without polygons found no area anywhere: a chain's "positive" area is then rounding noise
        // (chords of arcs that turned inside out), and it is no outline.
        for (int k = chains.Count() - 1; k >= 0; --k) {
            if (!polygons.empty() && CheckCurvesValid(chains[k]) && chains[k].CalcArea(FSampleTol) > 0.0)
                result->Add(chains.Extract(k));
            else
                chains.Delete(k);
        }
    }
    return result;
}

void TCADOffsetTool::CollectPathsCurves(const TPaths& polygons, const TIntPointInfoDic& dic,
                                        TGeCurve2DsContainer& output) const {
    for (const TPath& polygon : polygons) {
        std::unique_ptr<TGeCurve2Ds> chain;
        dic.GetCurvesByPath(Closed(polygon), chain);
        if (!chain->IsEmpty() && CheckCurvesValid(*chain)) output.Add(std::move(chain));
    }
}

bool TCADOffsetTool::CheckCurvesValid(const TGeCurve2Ds& chain) const {
    if (!FClosed || FoffSize == 0.0) return true;
    // An inward offset lies inside the input's box, an outward one encloses it.
    if (FoffSize < 0.0) return FCurveBoundBox.Contains(chain.GetBoundBox(), kBoxTol);
    return chain.GetBoundBox().Contains(FCurveBoundBox, kBoxTol);
}

void TCADOffsetTool::ReplaceSpecialArcsByChords(TGeCurve2DsContainer& chains) {
    if (FSpecialArcs.IsEmpty()) return;
    THashSet<const TGeCurve2D*> special;
    for (const TGeCurve2D* arc : FSpecialArcs) special.Add(arc);
    for (TGeCurve2Ds* chain : chains) {
        for (int k = 0; k < chain->Count(); ++k) {
            const TGeCurve2D& curve = (*chain)[k];
            if (special.Contains(&curve))
                chain->SetItem(k, std::make_unique<TGeLine2D>(curve.StartPoint(), curve.EndPoint()));
        }
    }
    FSpecialArcs.Clear();  // the arcs are freed
}

void TCADOffsetTool::ForgetSpecialArcs(const TGeCurve2Ds& chain) {
    if (FSpecialArcs.IsEmpty()) return;
    THashSet<const TGeCurve2D*> freed;
    for (const TGeCurve2D* curve : chain) freed.Add(curve);
    for (int k = FSpecialArcs.Count() - 1; k >= 0; --k)
        if (freed.Contains(FSpecialArcs.Item(k))) FSpecialArcs.Delete(k);
}

}  // namespace vornalgo
