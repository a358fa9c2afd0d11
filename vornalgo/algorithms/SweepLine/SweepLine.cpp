/*
 * Keeps the sweep status as a tree of integer keys, so that inserting and walking touch no
 * geometry; segments are measured only in the side tests and in the full re-keying. Once a search
 * has set FTreeLeft, FindNeibours finds the node after it and GetKeyRange turns the two into the
 * interval for a new key. FSweepMode selects the coordinate that orders the segments, for GetKey
 * and GetPtOnLine alike. Inserting or deleting can change the root, so the returned root has to be
 * stored back.
 */
#include "vornalgo/algorithms/SweepLine/SweepLine.h"

#include <cmath>

#include "vornalgo/algorithms/TaloType/rtree/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

// Keys an empty side of the search position is given, and the width taken beyond a lone neighbour.
constexpr std::int64_t kOpenUpper = 50'000'000'000'000;
constexpr std::int64_t kOpenWidth = 10'000'000'000'000;

}  // namespace

// Only the points count, so events of different classes at one event point compare equal.
int TSweepEvent::Compare(const TPointKeyContent& other) const { return TSweepLine::Compare(Pt, other.Pt); }

TIntersectEvent::TIntersectEvent(const TPoint2D& pt) : TSweepEvent(pt) {
    Idxs.SetCapacity(4);
    status.SetCapacity(4);
}

TSBTreeComp& TSBTreeComp::Insert(TSBTreeComp& root) {
    // Anything but "before" goes right, so that equal events keep their insertion order.
    return static_cast<TSBTreeComp&>(InsertBelow(root, [this](const TSBTree& node) {
        return FContent->Compare(*static_cast<const TSBTreeComp&>(node).FContent) != -1;
    }));
}

TSBTreeComp* TSBTreeComp::Search(const TPointKeyContent& content) {
    TSBTreeComp* node = this;
    // Both children are read while the content is compared: in a large tree each would otherwise be a wait of
    // its own after the wait for the content.
    rtree_detail::TTouch touch;
    while (node != nullptr) {
        if (const TSBTree* left = node->LeftChild()) touch.Read(left);
        if (const TSBTree* right = node->RightChild()) touch.Read(right);
        // The node is compared with the content, not the reverse: 1 means the node comes later, so
        // a match lies to its left.
        const int order = node->FContent->Compare(content);
        if (order == 0) return node;
        node = static_cast<TSBTreeComp*>(order == 1 ? node->LeftChild() : node->RightChild());
    }
    return nullptr;
}

TSBTreeComp& TSBTreeComp::FirstTree() {
    TSBTree* node = this;
    while (node->LeftChild() != nullptr) node = node->LeftChild();
    return static_cast<TSBTreeComp&>(*node);
}

TSBTreeIntKey& TSBTreeIntKey::Insert(TSBTreeIntKey& root) {
    return static_cast<TSBTreeIntKey&>(InsertBelow(root, [this](const TSBTree& node) {
        return Key <= static_cast<const TSBTreeIntKey&>(node).Key;
    }));
}

TSBTreeIntKey* TSBTreeIntKey::FirstTree(TSBTreeIntKey* root) {
    if (root == nullptr) return nullptr;
    while (root->LargerChild() != nullptr) root = root->LargerChild();
    return root;
}

// Subtree sizes replace a walk. With three nodes under the larger child, i = 5 skips those and the
// node itself and goes on as i = 1 under the smaller child.
TSBTreeIntKey* TSBTreeIntKey::GetIthTree(TSBTreeIntKey* root, int i) {
    TSBTreeIntKey* node = root;
    while (node != nullptr) {
        const int before = node->LargerChild() == nullptr ? 0 : node->LargerChild()->Size();
        if (i == before) return node;
        if (i < before) {
            node = node->LargerChild();
        } else {
            i -= before + 1;
            node = node->SmallerChild();
        }
    }
    return nullptr;
}

TSweepLine::TSweepLine()
    : AngComparer([this](int left, int right) { return CompareLineAngle(left, right); }),
      PtComparer([](const TPoint2D& left, const TPoint2D& right) { return Compare(left, right); }) {}

TSweepLine::~TSweepLine() {
    if (FStatusStruct != nullptr) FStatusStruct->DestroyAll(true);
}

int TSweepLine::Compare(const TPoint2D& left, const TPoint2D& right) {
    const double dx = left.X - right.X;
    const double dy = left.Y - right.Y;
    // The second test widens the height tolerance only for points that also nearly agree in X:
    // offsets of 5e-12 in both give 0, but with dx = 1e-9 the same dy lets the higher point come
    // first.
    if ((std::fabs(dx) < kEventWidth && std::fabs(dy) < kEventLevel) || (std::fabs(dx) < kEventNear && std::fabs(dy) < kEventNear))
        return 0;
    if (dy < -kEventLevel) return 1;
    if (dy > kEventLevel) return -1;
    return dx <= 0 ? -1 : 1;
}

// The left neighbour has the larger key, as the walk runs downwards. With only FTreeLeft, at key
// 1e12, the interval is -9e12 to 1e12 and the result 1e13.
std::int64_t TSweepLine::GetKeyRange(std::int64_t& upper, std::int64_t& lower) const {
    if (FTreeLeft != nullptr) {
        upper = FTreeLeft->Key;
    } else {
        upper = FTreeRight != nullptr ? FTreeRight->Key + kOpenWidth : kOpenUpper;
    }
    if (FTreeRight != nullptr) {
        lower = FTreeRight->Key;
    } else {
        lower = FTreeLeft != nullptr ? FTreeLeft->Key - kOpenWidth : -kOpenUpper;
    }
    return upper - lower;
}

void TSweepLine::FindNeibours() {
    FTreeRight = FTreeLeft != nullptr ? FTreeLeft->NextTree() : TSBTreeIntKey::FirstTree(FStatusStruct);
}

double TSweepLine::GetKey(int line, const TPoint2D& pt) const {
    const TVLine2D& segment = FLineList[line];
    double position = 0.0;
    double t = 0.0;
    if (FSweepMode % 2 == 1) return segment.CalculateX(pt.Y, position, t) ? position : pt.X;
    return segment.CalculateY(pt.X, position, t) ? -position : -pt.Y;
}

int TSweepLine::GetPtOnLine(int line, const TPoint2D& pt) const {
    const TVLine2D& segment = FLineList[line];
    const double side = TPoint2DUtils::IsLeft(segment.StartPoint, segment.EndPoint, pt);
    if (std::fabs(side) < 1.21e-12) return 1;
    // The order of the ends cancels the segment's direction. In mode 1, a segment from (0,1) to
    // (0,0) has (1,0.5) on its positive side and order -1, giving -1; with the ends exchanged both
    // signs flip and the result is again -1.
    const int order = FSweepMode % 2 == 1 ? Compare(segment.StartPoint, segment.EndPoint)
                                          : PtComparer(segment.StartPoint, segment.EndPoint);
    switch (FSweepMode) {
        case 0: return (order == 1) == (side > 0) ? -1 : 0;
        case 1:
        case 2:
        case 3: return (order == -1) == (side > 0) ? -1 : 0;
        default: return -1;
    }
}

int TSweepLine::GetPtOnLine2(int line, const TPoint2D& pt, bool flag) const {
    const TVLine2D& segment = FLineList[line];
    const TPoint2D foot = segment.EvalPoint(segment.CalcParamByPointProjection(pt));
    const double dx = pt.X - foot.X;
    // A point 5e-7 right of its foot and 1e-8 off in Y is on the line with flag set; without it,
    // the X offset puts it on the larger-key side.
    if (std::fabs(dx) < 1.1e-6 && std::fabs(pt.Y - foot.Y) < (flag ? 1e-6 : 1e-11)) return 1;
    if (dx > 1.1e-7) return -1;
    if (dx < -1.1e-7) return 0;
    return GetPtOnLine(line, pt);
}

// The descent is right only while the key order matches the segments' positions at pt. The hit
// nearest the root is returned, not necessarily the first in walk order.
TSBTreeIntKey* TSweepLine::SearchLine(TSBTreeIntKey* node, const TPoint2D& pt) const {
    while (node != nullptr) {
        const int side = GetPtOnLine(GetLine(node), pt);
        if (side == 1) return node;
        node = side == -1 ? node->LargerChild() : node->SmallerChild();
    }
    return nullptr;
}

TPoint2D TSweepLine::UpwardVector(int line) const {
    const TPoint2D v = FLineList[line].Vector();
    return v.Y < 0 || (v.Y == 0 && v.X > 0) ? -v : v;
}

int TSweepLine::CompareLineAngle(int left, int right) const {
    return SignOf(UpwardVector(right).Angle() - UpwardVector(left).Angle());
}

// Frees every node and builds new ones, so node pointers held from before become invalid; the line
// indices are therefore read out first and both neighbours cleared.
void TSweepLine::ReConstruct(const TPoint2D& pt) {
    TList<int> lines;
    for (TSBTreeIntKey* node = TSBTreeIntKey::FirstTree(FStatusStruct); node != nullptr; node = node->NextTree())
        lines.Add(GetLine(node));
    if (FStatusStruct != nullptr) FStatusStruct->DestroyAll(true);
    FStatusStruct = nullptr;
    FTreeLeft = nullptr;
    FTreeRight = nullptr;
    StableSort(lines.begin(), lines.end(), [this, &pt](int left, int right) {
        const int order = SignOf(GetKey(left, pt) - GetKey(right, pt));
        return order != 0 ? order : AngComparer(left, right);
    });
    for (int i = 0; i < lines.Count(); ++i) InsertStatus(lines[i], std::int64_t{i} * 100'000'000'000 - kOpenWidth);
}

// Changes keys in place, so node pointers stay valid and equal keys become distinct. The third
// node gets 9.8e11.
void TSweepLine::ReConstructSimp() {
    std::int64_t key = 1'000'000'000'000;
    for (TSBTreeIntKey* node = TSBTreeIntKey::FirstTree(FStatusStruct); node != nullptr; node = node->NextTree()) {
        node->Key = key;
        key -= 10'000'000'000;
    }
}

TSBTreeIntKey* TSweepLine::InsertTree(TSBTreeIntKey* node, TSBTreeIntKey* root) {
    return root == nullptr ? node : &node->Insert(*root);
}

TSBTreeIntKey* TSweepLine::DeleteTree(TSBTreeIntKey* node, TSBTreeIntKey* root) {
    // Read before Delete unlinks the node: what Delete returns is the new root only if the node
    // was the root itself.
    const bool wasRoot = node->Parent() == nullptr;
    TSBTreeIntKey* const rest = TSBTreeIntKey::Cast(node->Delete());
    node->DestroyAll(true);
    return wasRoot ? rest : root;
}

void TSweepLine::InsertStatus(int line, std::int64_t key) {
    auto node = std::make_unique<TSBTreeIntKey>(key, line);
    // The tree owns the node from here on, hence the release after the insertion.
    FStatusStruct = InsertTree(node.get(), FStatusStruct);
    node.release();
}

}  // namespace vornalgo
