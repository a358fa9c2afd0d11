#pragma once
// What lets the integer clipping engine clean up chains of exact lines and arcs: every vertex of a sampled
// chain remembers the curves it came from and their parameters there, and the crossings that a union records
// are turned into exact crossings of those curves, so that the vertices the union made know their curves too.
// TIntPointInfoDic::GetCurvesByPath then rebuilds exact curves from a united polygon.
//
// Scale: integer coordinates are drawing units times 1e5 (TPathUtils::CreateIntPoint, CreatePoint2D).
// Records only name their curves; whoever fills a dictionary keeps the curves alive as long as it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>
#include <functional>
#include <memory>
#include <string>

#include "vornalgo/algorithms/UoffSetTool/CurveChains.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/Edge.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/containers/OwnValueDic.h"
#include "vornalgo/platform/GeCurve2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// The scale between drawing units and the integer paths of curve offsetting.
inline constexpr double kOffsetPathScale = 100000.0;

/// One sample of a curve at an integer vertex: the parameter there, the curve's index in the sampled chain
/// and the curve (not owned). Records are equal when all three fields are.
struct TIntPointInfo {
    double FParam = 0.0;
    const TGeCurve2D* FOwner = nullptr;
    std::int32_t FID = 0;

    TIntPointInfo() = default;
    TIntPointInfo(double param, std::int32_t id, const TGeCurve2D* owner) : FParam(param), FOwner(owner), FID(id) {}

    /// The owner's point at FParam; a record without owner is an assertion failure.
    [[nodiscard]] TPoint2D GetPos() const;

    friend bool operator==(const TIntPointInfo&, const TIntPointInfo&) = default;
};

/// One sample of a sampled chain: its integer vertex and its record, as TGeCurve2Ds::CalcPath makes them.
struct TPathSample {
    TIntPoint Point;
    TIntPointInfo Info;
};

/// A sorted copy of a record set.
using TIntPointInfoList = TList<TIntPointInfo>;

/// All records of one integer vertex: a set that enumerates in insertion order. A vertex seldom holds more than
/// two records (the end of one curve and the start of the next), so two are kept without a heap block and
/// equality is tested by a scan.
class TIntPointInfos {
public:
    class const_iterator {
    public:
        using value_type = TIntPointInfo;
        using reference = const TIntPointInfo&;
        using pointer = const TIntPointInfo*;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        const_iterator(const TIntPointInfos* set, int index) : FSet(set), FIndex(index) {}
        reference operator*() const { return FSet->At(FIndex); }
        pointer operator->() const { return &FSet->At(FIndex); }
        const_iterator& operator++() {
            ++FIndex;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++FIndex;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.FIndex == b.FIndex; }

    private:
        const TIntPointInfos* FSet = nullptr;
        int FIndex = 0;
    };

    [[nodiscard]] int Count() const { return FCount; }
    [[nodiscard]] bool IsEmpty() const { return FCount == 0; }
    /// Adds the record unless an equal one is present; True when added.
    bool Add(const TIntPointInfo& info);
    /// Adds every record of `other` that is not present.
    void Union(const TIntPointInfos& other);
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, FCount}; }

    /// A new set of the same records.
    [[nodiscard]] std::unique_ptr<TIntPointInfos> Clone() const { return std::make_unique<TIntPointInfos>(*this); }
    /// The records sorted: those on a TGeLine2D before all others, each group by FID descending, equal keys
    /// in insertion order.
    [[nodiscard]] TIntPointInfoList GetInfoList() const;
    /// The same into `list`, which is cleared first (a walk over many vertices reuses one list).
    void GetInfoList(TIntPointInfoList& list) const;
    /// A new set of the records of this one whose owner owns some record of `infoSet` (parameters ignored).
    [[nodiscard]] std::unique_ptr<TIntPointInfos> IntersectionTo(const TIntPointInfos& infoSet) const;
    /// Keeps only the records that IntersectionTo(infoSet) would give.
    void Intersection(const TIntPointInfos& infoSet);
    /// Some record has owner `curve`.
    [[nodiscard]] bool IsContainsInfoOwner(const TGeCurve2D* curve) const;
    /// The exact common points of the curves of this set with the other curves of `infoSet`: for every pair of
    /// records of different owners where this one's owner is a line (with a line or an arc) or an arc (with a
    /// line or an arc), IntersectCurve within DefTol, every point in the order found.
    [[nodiscard]] TList<TIntersect2D> GetCrossPos(const TIntPointInfos& infoSet) const;
    /// Moves every record to the exact crossing `aCross`: a record of its first or second curve takes that
    /// curve's parameter, a record of another curve through the crossing point (within DefTol) the parameter
    /// there, and a record of a curve that does not pass through it is dropped.
    void UpdateByActCross(const TIntersect2D& aCross);

private:
    static constexpr int kInline = 2;
    [[nodiscard]] const TIntPointInfo& At(int index) const {
        return index < kInline ? FInline[static_cast<std::size_t>(index)]
                               : FMore[static_cast<std::size_t>(index - kInline)];
    }

    std::array<TIntPointInfo, kInline> FInline{};
    std::vector<TIntPointInfo> FMore;
    int FCount = 0;
};

/// Integer vertex to the records of the curves it lies on; owns the sets.
class TIntPointInfoDic : public TOwnValueDic<TIntPoint, TIntPointInfos> {
public:
    /// The set of `intPoint` in `value`; False (and `value` untouched) without an entry.
    bool GetValue(const TIntPoint& intPoint, TIntPointInfos*& value) const { return TryGetValue(intPoint, value); }
    /// Adds every sample's record to the set of its vertex, in order, making the sets that are missing.
    void AddSamples(const std::vector<TPathSample>& samples);
    /// `pos` := GetPos of the first record of the vertex and True; without records the vertex divided by 1e5
    /// and False.
    bool GetActualPos(const TIntPoint& intPoint, TPoint2D& pos) const;
    /// A deep copy: every set cloned.
    [[nodiscard]] std::unique_ptr<TIntPointInfoDic> Clone() const;

    /// Unites `polyPaths` (closed subjects under `fillType`) into `polygonPaths` while the engine records every
    /// crossing and touch. When the union changed the paths (TPathUtils::Equal is False), the recorded crossings
    /// are turned into exact crossings and their vertices get the records of the curves there; `crossCount`
    /// counts the crossings that added records and those that could not be mapped to curves. An unchanged or
    /// empty union gives 0. Throws as ExecuteClipper does when the union fails.
    void CalcUnionAndCrossByClipper(const TPaths& polyPaths, TPolyFillType fillType, TPaths& polygonPaths,
                                    int& crossCount);
    /// The same for paths whose records are still `samples` (TGeCurve2Ds::CalcPath into samples): they are
    /// added to the dictionary (AddSamples) only when the union changed the paths, before its crossings are
    /// turned into records. An unchanged or empty union leaves the dictionary as it was: most unions of an
    /// outline change nothing and never read a record, so they need not build the sets.
    void CalcUnionAndCrossByClipper(const TPaths& polyPaths, const std::vector<TPathSample>& samples,
                                    TPolyFillType fillType, TPaths& polygonPaths, int& crossCount);

    /// One polygon of a union, with its first point repeated at its end, back as a new owning chain of exact
    /// curves in path order: a run of vertices on one curve becomes the piece of that curve between the
    /// parameters of its first and last vertex (reversed when the polygon runs against the curve), vertices
    /// without usable records are joined by straight lines, gaps above 1e-6 between pieces are bridged by
    /// lines, and pieces not longer than 1e-5 are left out. Fewer than two points give an empty chain.
    void GetCurvesByPath(const TPath& polygonPath, std::unique_ptr<TGeCurve2Ds>& newCurves) const;

    /// Diagnostics for OutputDebugStr when ShowInfo is set; they change nothing. ShowEdge does nothing.
    void ShowPath(const TPath& polygonPath) const;
    void ShowNode(const TIntPoint& node, int idx) const;
    void ShowEdge(const TEdge& edge) const;

private:
    void AddCrossPointInfo(const TList<TIntersectNode>& list, int& count);
    void GetEdgePointInfo(const TIntersectNode& node, TIntPointInfos& firstEdge, TIntPointInfos& secondEdge) const;
};

}  // namespace vornalgo
