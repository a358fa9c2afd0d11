#pragma once
// The segments of a monotone piece as noding sees them. Each TChainEdge is one segment of a piece, from its
// lower point to its next one, with the nodes where the piece is to be cut: its two own ends first (item 0 at
// parameter 0, item 1 at parameter 1), then the cuts in the order noding finds them.

#include <cstddef>
#include <memory>
#include <vector>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/MergeSort.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TMChainExtend;

/// A node on a segment: where it lies, its parameter on the segment (0 start, 1 end) and its kind.
struct TCutNode {
    TPoint2D FPos;
    double FPara = 0.0;
    UPolygonGetter::TNodeType FType = UPolygonGetter::ntLineEndNote;

    [[nodiscard]] static TCutNode Create(const TPoint2D& point, UPolygonGetter::TNodeType type, double parameter) {
        return TCutNode{point, parameter, type};
    }
};

/// The nodes of one segment. Most segments never get a cut, so their two end nodes are held in place and only
/// a segment with cuts allocates. Indices are checked.
class TCutNodes {
public:
    TCutNodes() = default;
    TCutNodes(const TCutNodes& other) { *this = other; }
    TCutNodes& operator=(const TCutNodes& other);

    [[nodiscard]] int Count() const { return FCount; }
    [[nodiscard]] bool IsEmpty() const { return FCount == 0; }
    [[nodiscard]] TCutNode& operator[](int index) { return Data()[Checked(index)]; }
    [[nodiscard]] const TCutNode& operator[](int index) const { return Data()[Checked(index)]; }
    [[nodiscard]] const TCutNode& Last() const { return (*this)[FCount - 1]; }
    int Add(const TCutNode& node);
    /// Stable sort with a three-way comparer or a "less" predicate (see StableSort).
    template <typename Compare>
    void Sort(Compare compare) {
        StableSort(Data(), Data() + FCount, std::move(compare));
    }

    [[nodiscard]] const TCutNode* begin() const { return Data(); }
    [[nodiscard]] const TCutNode* end() const { return Data() + FCount; }

private:
    static constexpr int kInPlace = 2;
    [[nodiscard]] TCutNode* Data() { return FCount > kInPlace ? FMore->data() : FInPlace; }
    [[nodiscard]] const TCutNode* Data() const { return FCount > kInPlace ? FMore->data() : FInPlace; }
    [[nodiscard]] int Checked(int index) const {
        if (index < 0 || index >= FCount) FailListIndex(index, FCount);
        return index;
    }

    TCutNode FInPlace[kInPlace];
    // Every node once there are more than kInPlace; held through a pointer, as a drawing has millions of
    // segments and few of them are cut.
    std::unique_ptr<std::vector<TCutNode>> FMore;
    int FCount = 0;
};

class TChainEdge {
public:
    /// The segment from point `idx1` to point `idx2` of `chain`, with its two end nodes.
    TChainEdge(int idx1, int idx2, const TMChainExtend& chain);
    /// The segment point1 -> point2 with no nodes at all.
    TChainEdge(const TPoint2D& point1, const TPoint2D& point2) : FLine(point1, point2) {}

    /// Appends the start node (parameter 0) and the end node (parameter 1), both ntLineEndNote.
    void AddNode();
    /// Records a cut at `point`, parameter `t` on this segment. A cut within 1e-4 (in parameter) of an end
    /// whose grid point it shares turns that end into a cut node instead (at the segment's end also the next
    /// segment's start); cuts outside [0, 1] are ignored.
    void AddCutNode(const TPoint2D& point, double t);
    /// |start Y - end Y| <= 1e-8.
    [[nodiscard]] bool IsHorizontal() const;
    /// Intersects the two segments and records the cuts on both; True when they cross or touch. A crossing
    /// within 0.001 of this segment's end (tried first) or start is taken at that end. Without a single
    /// crossing, each end of either segment that lies within 0.001 of the other segment (and within a tenth
    /// of its own segment's length, and within 1e-4 of the other's parameter range) touches it there.
    /// Segments shorter than 1e-12 meet nothing.
    bool IntersectWith(TChainEdge& chainEdge);

    [[nodiscard]] const TCutNodes& CutNodes() const { return FCutNodes; }

    TVLine2D FLine;
    TCutNodes FCutNodes;
    /// The next segment of the same piece; nullptr for the last. Not owned.
    TChainEdge* FNext = nullptr;

private:
    /// The end `point` of this segment (own parameter `ownParam`) touches `other` when it lies close enough.
    bool TouchEndOn(const TPoint2D& point, double ownParam, TChainEdge& other);
};

/// The segments of one piece, in order; they live as long as the list, at stable addresses once built.
class TChainEdges {
public:
    TChainEdges() = default;
    // Segments point at their neighbours inside this list: a copy would point into the original.
    TChainEdges(const TChainEdges&) = delete;
    TChainEdges& operator=(const TChainEdges&) = delete;

    /// Every piece being noded holds one: they live in a slab pool (SlabPool.h), as the pieces do.
    static void* operator new(std::size_t size);
    static void operator delete(void* edges, std::size_t size) noexcept;

    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] bool IsEmpty() const { return FItems.empty(); }
    [[nodiscard]] TChainEdge& operator[](int index);
    [[nodiscard]] const TChainEdge& operator[](int index) const;
    /// Replaces the list by one segment a pair of consecutive points of `chain`, linked through FNext.
    void Build(const TMChainExtend& chain);
    void Clear() { FItems.clear(); }

    /// The segment sweep of two lists: segments AStart .. AEnd - 1 of this list against BStart .. BEnd - 1 of
    /// `objEdges`, both rising, inside the X window [left, right]. The lower of the two current segments
    /// advances, so each pair inside the window is tested at most once. True when any pair met.
    bool IntersectWith(int aStart, int aEnd, TChainEdges& objEdges, int bStart, int bEnd, double left, double right);

    /// Not used by part extraction; True after creation.
    bool FIsAvailable = true;

    [[nodiscard]] std::vector<TChainEdge>::iterator begin() { return FItems.begin(); }
    [[nodiscard]] std::vector<TChainEdge>::iterator end() { return FItems.end(); }
    [[nodiscard]] std::vector<TChainEdge>::const_iterator begin() const { return FItems.begin(); }
    [[nodiscard]] std::vector<TChainEdge>::const_iterator end() const { return FItems.end(); }

private:
    std::vector<TChainEdge> FItems;
};

}  // namespace vornalgo
