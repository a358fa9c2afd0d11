#pragma once
// TSweepLine: the sweep status shared by the segment intersector (TLineIntersector) and the longest cut
// (TMaxCutOff), with the event order, the event objects and the event tree.
//
// Event order: two points are one event point when they agree within 1.1e-6 in X and 1e-13 in Y, or within
// 1e-11 in both; otherwise the higher point comes first, and at one height the one further left. The sweep thus
// runs from top to bottom and, along one height, from left to right.
//
// The status is an ordered set of segments (indices into FLineList) keyed by signed 64-bit integers, so that
// status comparisons cost no geometry. The walk order (First, then Next) visits the keys from the largest to
// the smallest. In the odd sweep modes (1, 3) the sweep line is horizontal and larger keys lie toward larger X;
// in the even modes (0, 2) it is vertical and larger keys lie toward smaller Y.

#include <cstdint>
#include <functional>
#include <memory>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/SBTree.h"

namespace vornalgo {

/// -1, 0 or 1 by the sign of value (0 for NaN): the three-way result of the sweep's comparers.
[[nodiscard]] constexpr int SignOf(double value) { return (value > 0) - (value < 0); }

/// A point that can be ordered.
class TPointKeyContent {
public:
    explicit TPointKeyContent(const TPoint2D& pt) : Pt(pt) {}
    virtual ~TPointKeyContent() = default;
    /// -1, 0 or 1: this content before, at or after `other`.
    [[nodiscard]] virtual int Compare(const TPointKeyContent& other) const = 0;

    TPoint2D Pt;
};

/// A sweep event: ordered by the event order on its point.
class TSweepEvent : public TPointKeyContent {
public:
    using TPointKeyContent::TPointKeyContent;
    [[nodiscard]] int Compare(const TPointKeyContent& other) const override;
};

/// The role of a segment at an event point.
enum : std::uint8_t { kUpperEnd = 0, kLowerEnd = 1, kInteriorCross = 2 };

/// The segments that meet at Pt, each index at most once, with their roles there (kUpperEnd, kLowerEnd,
/// kInteriorCross) in the parallel list status.
class TIntersectEvent : public TSweepEvent {
public:
    explicit TIntersectEvent(const TPoint2D& pt);

    TList<int> Idxs;
    TList<int> status;
};

/// A vertex event of the longest cut: the vertex index (-1 for a synthetic event) and the vertex kind 0..3.
class TEndPtInfo : public TSweepEvent {
public:
    TEndPtInfo(const TPoint2D& pt, int idx, std::uint8_t mode) : TSweepEvent(pt), Idx(idx), Mode(mode) {}

    int Idx;
    std::uint8_t Mode;
};

/// The payload of a status node: an index into FLineList.
struct TLineClass {
    int Line = 0;
};

/// A node of the event tree; it owns its content. In-order (left first) runs from the earliest event; equal
/// contents go right, after those present.
class TSBTreeComp : public TSBTree {
public:
    explicit TSBTreeComp(std::unique_ptr<TPointKeyContent> content) : FContent(std::move(content)) {}

    /// Places Self, a lone node, into the tree of `root`; returns the new root.
    TSBTreeComp& Insert(TSBTreeComp& root);
    /// The first node met from Self downwards whose content compares equal to `content`, or nullptr.
    [[nodiscard]] TSBTreeComp* Search(const TPointKeyContent& content);
    /// The earliest event of the tree Self belongs to (Self must be its root).
    [[nodiscard]] TSBTreeComp& FirstTree();

    std::unique_ptr<TPointKeyContent> FContent;

protected:
    void DestroyContent() noexcept override { FContent.reset(); }
};

/// A status node: a segment with its integer key. The larger-key child is the one visited first.
class TSBTreeIntKey : public TSBTree {
public:
    TSBTreeIntKey(std::int64_t key, int line) : Key(key), Data{line} {}

    /// Places Self, a lone node, into the tree of `root`; equal keys go after those present. Returns the root.
    TSBTreeIntKey& Insert(TSBTreeIntKey& root);
    /// Walk order: the first node (largest key) of the tree of `root`, the next (smaller key) and the previous.
    [[nodiscard]] static TSBTreeIntKey* FirstTree(TSBTreeIntKey* root);
    [[nodiscard]] TSBTreeIntKey* NextTree() const { return Cast(TSBTree::NextTree()); }
    [[nodiscard]] TSBTreeIntKey* PreviousTree() const { return Cast(TSBTree::PreviousTree()); }
    /// The node at 0-based walk position i of the tree of `root`, nullptr outside.
    [[nodiscard]] static TSBTreeIntKey* GetIthTree(TSBTreeIntKey* root, int i);
    [[nodiscard]] TSBTreeIntKey* LargerChild() const { return Cast(LeftChild()); }
    [[nodiscard]] TSBTreeIntKey* SmallerChild() const { return Cast(RightChild()); }

    static TSBTreeIntKey* Cast(TSBTree* node) { return static_cast<TSBTreeIntKey*>(node); }

    std::int64_t Key;
    TLineClass Data;
};

/// The sweep status; used through TLineIntersector and TMaxCutOff.
class TSweepLine {
public:
    TSweepLine();
    TSweepLine(const TSweepLine&) = delete;
    TSweepLine& operator=(const TSweepLine&) = delete;
    /// Frees what is left of the status.
    virtual ~TSweepLine();

    /// The event order (see the head of this file): -1 Left first, 0 one event point, 1 Right first.
    [[nodiscard]] static int Compare(const TPoint2D& left, const TPoint2D& right);
    /// The tolerances of Compare: one event point within kEventWidth in X and kEventLevel in Y (at heights
    /// closer than kEventLevel X alone decides the order), or within kEventNear in both.
    static constexpr double kEventWidth = 1.1e-6;
    static constexpr double kEventLevel = 1e-13;
    static constexpr double kEventNear = 1e-11;

    /// The key interval between FTreeLeft and FTreeRight: Upper is FTreeLeft's key (else FTreeRight's + 1e13,
    /// else 5e13), Lower FTreeRight's key (else FTreeLeft's - 1e13, else -5e13). Returns Upper - Lower.
    std::int64_t GetKeyRange(std::int64_t& upper, std::int64_t& lower) const;
    /// Completes a neighbour search that has set FTreeLeft: FTreeRight becomes its walk successor, or the
    /// first node when FTreeLeft is nil (nil for an empty status).
    virtual void FindNeibours();
    /// The position of segment `line` at `pt` in the current mode: X at pt's height (pt.X for a segment
    /// horizontal within 1e-6) in the odd modes, minus Y at pt's X (minus pt.Y when vertical) in the even ones.
    [[nodiscard]] double GetKey(int line, const TPoint2D& pt) const;
    [[nodiscard]] static int GetLine(const TSBTreeIntKey* node) { return node->Data.Line; }
    /// Side tests of pt against segment `line`: 1 on its line, -1 on the larger-key side, 0 on the smaller.
    /// GetPtOnLine decides by the cross product (on the line below 1.21e-12). GetPtOnLine2 measures from the
    /// foot of the perpendicular: on the line within 1.1e-6 in X and 1e-6 (flag) or 1e-11 in Y, else by the X
    /// offset beyond 1.1e-7, else by GetPtOnLine.
    [[nodiscard]] int GetPtOnLine(int line, const TPoint2D& pt) const;
    [[nodiscard]] int GetPtOnLine2(int line, const TPoint2D& pt, bool flag) const;
    /// The status node below `node` whose segment passes through pt by GetPtOnLine, or nil.
    [[nodiscard]] TSBTreeIntKey* SearchLine(TSBTreeIntKey* node, const TPoint2D& pt) const;
    /// Default AngComparer: by the direction angle of each segment turned upward, the larger angle first.
    [[nodiscard]] int CompareLineAngle(int left, int right) const;
    /// Re-keys the whole status by position at pt (ties by AngComparer): keys -1e13, -9.9e12, ... from the
    /// smallest position on.
    void ReConstruct(const TPoint2D& pt);
    /// Re-spaces the keys in walk order to 1e12, 1e12 - 1e10, ..., keeping the order.
    void ReConstructSimp();

    /// Returns the new root after inserting `node` (itself when the status is empty).
    static TSBTreeIntKey* InsertTree(TSBTreeIntKey* node, TSBTreeIntKey* root);
    /// Unlinks and frees `node` (which must be in the tree of `root`); returns the new root.
    static TSBTreeIntKey* DeleteTree(TSBTreeIntKey* node, TSBTreeIntKey* root);

protected:
    /// The direction of segment `line` turned upward (a horizontal one toward -X).
    [[nodiscard]] TPoint2D UpwardVector(int line) const;
    void InsertStatus(int line, std::int64_t key);
    void DeleteStatus(TSBTreeIntKey* node) { FStatusStruct = DeleteTree(node, FStatusStruct); }

    double FDigit = 1e-10;
    std::uint8_t FSweepMode = 1;
    TList<TVLine2D> FLineList;
    TSBTreeIntKey* FTreeLeft = nullptr;
    TSBTreeIntKey* FTreeRight = nullptr;
    TSBTreeIntKey* FStatusStruct = nullptr;
    std::function<int(int, int)> AngComparer;
    std::function<int(const TPoint2D&, const TPoint2D&)> PtComparer;
};

}  // namespace vornalgo
