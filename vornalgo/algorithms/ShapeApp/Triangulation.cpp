// TPolygonBasicAlgo: ear-clipping triangulation, the best-shaped ear first.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/MergeSort.h"

namespace vornalgo {

namespace {

constexpr double kReflex = -1.0;
constexpr double kClipped = -2.0;

int Sign(double value) { return (value > 0) - (value < 0); }

[[noreturn]] void FailTriangleDivide() { throw Exception("Error In FUNC[TriangleDivide]"); }

/// The working state of one triangulation: the closed copy of the polygon, an R-tree of the vertices still in
/// the ring, every vertex's ear quality and flag, the ring (ascending) and the candidates (by descending
/// quality; of equal ones the earlier inserted first).
class TEarClipper {
public:
    explicit TEarClipper(const TVPolyline2D& poly) : FTree(8) {
        FW = TVPolyline2D(poly.ToTPoint2DList());
        FW.ConnectHeadTail();
        FClockwise = FW.IsClockwise();
        FCount = FW.Count() - 1;
    }

    TList<TList<int>> Run() {
        const int n = FCount;
        if (n < 3) FailTriangleDivide();
        FQuality.assign(static_cast<std::size_t>(n), 0.0);
        FEar.assign(static_cast<std::size_t>(n), true);
        for (int i = 0; i < n; ++i) {
            const TPoint2D& p = FW[i];
            FTree.Insert(i, TVRect2D(p.Y + 0.01, p.X - 0.01, p.Y - 0.01, p.X + 0.01));
            FQuality[static_cast<std::size_t>(i)] = IsReflex(Previous(i), i, Following(i)) ? kReflex : Shape(Previous(i), i, Following(i));
            FCandidates.push_back(i);
            FRing.push_back(i);
        }
        StableSort(FCandidates, [this](int a, int b) { return Quality(a) > Quality(b); });
        for (int i = 0; i < n; ++i) FEar[static_cast<std::size_t>(i)] = IsEar(Previous(i), i, Following(i));
        TList<TList<int>> triangles;
        while (FCandidates.size() > 3) {
            const auto found = std::find_if(FCandidates.begin(), FCandidates.end(), [this](int v) { return FEar[static_cast<std::size_t>(v)]; });
            // A crossing outline, or a repeated vertex that blocks every ear, leaves no ear to clip.
            if (found == FCandidates.end()) FailTriangleDivide();
            const int v = *found;
            const auto at = std::lower_bound(FRing.begin(), FRing.end(), v);
            const std::size_t k = static_cast<std::size_t>(at - FRing.begin());
            const int next = FRing[(k + 1) % FRing.size()];
            const int prev = FRing[(k + FRing.size() - 1) % FRing.size()];
            triangles.Add(TList<int>(std::vector<int>{v, next, prev}));
            FTree.Remove(v);
            FCandidates.erase(found);
            FRing.erase(at);
            Refresh(next, prev, RingAfter(next));
            Refresh(prev, RingBefore(prev), next);
            FQuality[static_cast<std::size_t>(v)] = kClipped;
            for (const int moved : {prev, next}) FCandidates.erase(std::find(FCandidates.begin(), FCandidates.end(), moved));
            for (const int moved : {prev, next}) Reinsert(moved);
        }
        triangles.Add(TList<int>(FCandidates));
        return triangles;
    }

private:
    [[nodiscard]] double Quality(int v) const { return FQuality[static_cast<std::size_t>(v)]; }
    [[nodiscard]] int Previous(int i) const { return i == 0 ? FCount - 1 : i - 1; }
    [[nodiscard]] int Following(int i) const { return i == FCount - 1 ? 0 : i + 1; }
    [[nodiscard]] int RingAfter(int v) const {
        const std::size_t k = static_cast<std::size_t>(std::lower_bound(FRing.begin(), FRing.end(), v) - FRing.begin());
        return FRing[(k + 1) % FRing.size()];
    }
    [[nodiscard]] int RingBefore(int v) const {
        const std::size_t k = static_cast<std::size_t>(std::lower_bound(FRing.begin(), FRing.end(), v) - FRing.begin());
        return FRing[(k + FRing.size() - 1) % FRing.size()];
    }

    [[nodiscard]] double Shape(int p, int c, int q) const { return TPolygonBasicAlgo::MinInternalAngle(FW[p], FW[c], FW[q]); }

    /// On a counter-clockwise polygon a vertex left of the line through its neighbours is reflex; a vertex in
    /// line with them counts as convex there and as reflex on a clockwise polygon.
    [[nodiscard]] bool IsReflex(int p, int c, int q) const {
        const double s = (FW[q] - FW[p]).CrossMul(FW[c] - FW[p]);
        return (s > 0) != FClockwise;
    }

    /// b is an ear between a and c: a convex corner whose triangle holds no other remaining vertex, not even
    /// on its boundary.
    [[nodiscard]] bool IsEar(int a, int b, int c) {
        const double s = (FW[b] - FW[a]).CrossMul(FW[c] - FW[a]);
        if ((s < 0) != FClockwise) return false;
        const TVRect2D box = TVRect2D(FW[a], FW[b]).Expand(FW[c]);
        for (const int q : FTree.Search(box, 1e-6)) {
            if (q == a || q == b || q == c) continue;
            const int s1 = Sign((FW[b] - FW[a]).CrossMul(FW[q] - FW[a]));
            const int s2 = Sign((FW[c] - FW[b]).CrossMul(FW[q] - FW[b]));
            const int s3 = Sign((FW[a] - FW[c]).CrossMul(FW[q] - FW[c]));
            if (std::abs(s1 - s2) <= 1 && std::abs(s3 - s2) <= 1 && std::abs(s1 - s3) <= 1) return false;
        }
        return true;
    }

    void Refresh(int c, int p, int q) {
        FQuality[static_cast<std::size_t>(c)] = IsReflex(p, c, q) ? kReflex : Shape(p, c, q);
        FEar[static_cast<std::size_t>(c)] = IsEar(p, c, q);
    }

    /// Back into the candidates, after those of greater or equal quality.
    void Reinsert(int v) {
        const auto at = std::upper_bound(FCandidates.begin(), FCandidates.end(), Quality(v),
                                         [this](double quality, int other) { return quality > Quality(other); });
        FCandidates.insert(at, v);
    }

    TVPolyline2D FW;
    bool FClockwise = false;
    int FCount = 0;
    TRTree<int> FTree;
    std::vector<double> FQuality;
    std::vector<bool> FEar;
    std::vector<int> FRing;
    std::vector<int> FCandidates;
};

}  // namespace

TList<TList<int>> TPolygonBasicAlgo::TriangleDivide(const TVPolyline2D& poly) { return TEarClipper(poly).Run(); }

double TPolygonBasicAlgo::MinInternalAngle(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c) {
    auto corner = [](const TPoint2D& at, const TPoint2D& p, const TPoint2D& q) {
        const double angle = (q - at).AngleFrom(p - at);
        return angle > std::numbers::pi ? 2 * std::numbers::pi - angle : angle;
    };
    return std::min({corner(a, b, c), corner(b, c, a), corner(c, a, b)});
}

}  // namespace vornalgo
