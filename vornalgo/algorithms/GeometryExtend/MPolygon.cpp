/*
 * Splits outlines into chains that rise in Y and answers point, overlap, orientation and area
 * questions on them, for single polygons, outlines with holes and lists of those. The outline
 * constructor does the splitting once: it cuts the points into chains, links them into a ring,
 * stores them bottom up and sorts them by left bound. Area and the conversion to polylines walk
 * the ring, while point and overlap tests go through the list. The classes with holes build their
 * answers from those of TMPolygon. Code that edits chains afterwards has to keep ring, sort order,
 * X bounds and stored box in step.
 */
#include "vornalgo/algorithms/GeometryExtend/MPolygon.h"

#include <algorithm>

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/MathUtils.h"

namespace vornalgo {

namespace {

constexpr double kTol = 1e-6;

int Cmp(double a, double b) { return CompareValue(a, b, kTol); }

/// `to` lies higher than `from` beyond the tolerance: a level step counts as falling.
bool Rises(const TPoint2D& to, const TPoint2D& from) { return Cmp(to.Y, from.Y) > 0; }

// Points are compared with the first one and not with their neighbour, so many tiny steps cannot
// add up to an unnoticed slope.
bool IsLevel(const TMChain& chain) {
    for (const TPoint2D& point : chain)
        if (!TMathUtils::FloatEquals(point.Y, chain.First().Y, kTol)) return false;
    return true;
}

/// Where pt lies against chain c, given the points (low, high) around its height: 1 on the chain, 2 left of
/// it, 0 right of it.
int CheckPtIsOnOrLeft(const TMChain& chain, int low, int high, const TPoint2D& pt) {
    // Two neighbouring points at different heights bracket pt on one segment, whose X at pt's
    // height decides. Otherwise the range is a single vertex or a level run, and pt is compared
    // with its X extent.
    if (std::abs(low - high) == 1 && std::abs(chain[low].Y - chain[high].Y) > kTol) {
        double x = 0.0;
        double t = 0.0;
        if (!TVLine2D(chain[low], chain[high]).CalculateX(pt.Y, x, t))
            throw Exception("[Error] TMPolygon.PointIsIn.CheckPtIsOnOrLeft: 计算错误");
        const int side = Cmp(pt.X, x);
        return side == 0 ? 1 : side < 0 ? 2 : 0;
    }
    double minX = chain[low].X;
    double maxX = chain[low].X;
    // The points between low and high count too, as a level run may double back and reach further
    // than its ends.
    for (int i = std::min(low, high); i <= std::max(low, high); ++i) {
        minX = std::min(minX, chain[i].X);
        maxX = std::max(maxX, chain[i].X);
    }
    if (Cmp(pt.X, minX) < 0) return 2;
    return Cmp(pt.X, maxX) <= 0 ? 1 : 0;
}

}  // namespace

// The chains are built in running order and reversed at the end where the outline runs downwards.
TMPolygon::TMPolygon(const TVPolyline2D& polyline, const void* oriInf, bool ownsObjects)
    : TVGeometry2DList<TMChain>(ownsObjects), OriInf(oriInf) {
    // The chains made below have no other owner, so a borrowing list could not hold them.
    VORNALGO_ASSERT(ownsObjects);
    const int n = polyline.Count();
    if (n == 0) return;
    TObjectList<TMChain> chains;
    auto open = [&](bool positive, const TPoint2D& first) {
        auto chain = std::make_unique<TMChain>();
        chain->FPositive = positive;
        chain->Add(first);
        TMChain* added = chain.get();
        if (!chains.IsEmpty()) chains.Last().FNext = added;
        chains.Add(std::move(chain));
        return added;
    };
    // One point (which counts as closed) or a closed pair gives a single chain on itself.
    const int start = polyline.IsClosed(kTol) && n > 1 ? 1 : 0;
    // The first chain begins at the polyline's last point. On a closed outline that point stands
    // for point 0, which is why start is 1 there and the loop below skips point 0.
    TMChain* first = open(n > 1 && Rises(polyline[start], polyline[n - 1]), polyline[n - 1]);
    if (n - start < 3) {
        if (n > 1) first->Add(polyline[start]);
        first->FNext = first;
    } else {
        // A turning point ends one chain and begins the next, so both hold it. The closed square
        // (0,0), (10,0), (10,10), (0,10), (0,0) gives a falling chain (0,0)-(10,0), a rising one
        // (10,0)-(10,10) and a falling one (10,10)-(0,10). The closing segment is still open after
        // the loop and is added by the branches below.
        for (int i = start; i <= n - 2; ++i) {
            chains.Last().Add(polyline[i]);
            const bool rising = Rises(polyline[i + 1], polyline[i]);
            if (rising != chains.Last().FPositive) open(rising, polyline[i]);
        }
        // Rejoins a run that was cut only because the polyline happens to start in its middle. The
        // head's link has to be taken over before the head is deleted.
        auto absorbFirst = [&chains] {
            TMChain& head = chains.First();
            TMChain& tail = chains.Last();
            for (const TPoint2D& point : head) tail.Add(point);
            tail.FNext = head.FNext;
            chains.Delete(0);
        };
        if (start == 1) {
            if (chains.Count() == 1) {
                first->FNext = first;
                first->Add(first->First());
            } else {
                // A level head is flagged as falling but fits either direction, so the tail takes
                // it first. In the square the tail becomes (10,10), (0,10), (0,0), (10,0), and two
                // chains remain. Behind a rising tail the new head rises as well, and the next
                // test joins those two, so that directions keep alternating.
                if (IsLevel(chains.First())) absorbFirst();
                if (chains.Count() > 1 && chains.First().FPositive == chains.Last().FPositive) {
                    absorbFirst();
                } else {
                    TMChain& tail = chains.Last();
                    tail.FNext = &chains.First();
                    if (!tail.Last().Equals(chains.First().First(), kTol)) tail.Add(chains.First().First());
                }
            }
        } else {
            // An open outline: the segment from its last point back to its first belongs to no chain.
            TMChain& head = chains.First();
            // The last point moves from the front of the head to the end of the tail, its place in
            // running order. A head left with one point has no segment, and its successor starts
            // at that same point.
            chains.Last().Add(head.First());
            head.Delete(0);
            if (head.Count() == 1) chains.Delete(0);
            chains.Last().FNext = &chains.First();
        }
    }
    for (TMChain* chain : chains)
        if (!chain->FPositive) chain->Reverse();
    FBoundBox = chains.First().BoundBox();
    for (TMChain* chain : chains) FBoundBox = FBoundBox.Expand(chain->BoundBox());
    // Taken from the back, so that moving many chains costs no shifting of the rest.
    chains.Reverse();
    while (!chains.IsEmpty()) Add(chains.Extract(chains.Count() - 1));
    // TestOverlap leaves its inner loop early on the strength of this order, so changing a left
    // bound later calls for a new sort.
    Sort([](const TMChain& a, const TMChain& b) { return Compare(a, b) < 0; });
}

std::unique_ptr<TVGeometry2DList<TMChain>> TMPolygon::New(bool ownsObjects) const {
    return std::make_unique<TMPolygon>(ownsObjects);
}

std::unique_ptr<IVGeometry2D> TMPolygon::Clone() const {
    auto copy = std::make_unique<TMPolygon>(OwnsObjects());
    copy->FBoundBox = FBoundBox;
    if (!OwnsObjects()) {
        for (TMChain* chain : *this) copy->Add(*chain);
        return copy;
    }
    // Cloned chains come without FNext, and a link may point to a chain further on in the list.
    // All copies must therefore exist before the second loop translates the links.
    THashMap<const TMChain*, TMChain*> copies;
    for (TMChain* chain : *this) {
        std::unique_ptr<IVGeometry2D> clone = chain->Clone();
        auto* cloned = static_cast<TMChain*>(clone.release());
        copy->Add(std::unique_ptr<TMChain>(cloned));
        copies.Add(chain, cloned);
    }
    for (TMChain* chain : *this) {
        if (chain->FNext == nullptr) continue;
        TMChain* next = nullptr;
        const bool own = copies.TryGetValue(chain->FNext, next);
        VORNALGO_ASSERT(own);
        copies[chain]->FNext = next;
    }
    return copy;
}

int TMPolygon::Compare(const TMChain& left, const TMChain& right) {
    // The difference of the flags is -1 when only left is empty, 1 when only right is, and 0 for
    // two empty chains, which have no first point to compare.
    if (left.IsEmpty() || right.IsEmpty()) return static_cast<int>(right.IsEmpty()) - static_cast<int>(left.IsEmpty());
    const int byLeft = Cmp(left.FLeft, right.FLeft);
    return byLeft != 0 ? byLeft : Cmp(left.First().Y, right.First().Y);
}

std::uint8_t TMPolygon::PointIsIn(const TPoint2D& pt) const {
    // The parity of the chains to the right of pt decides. In the square from (0,0) to (10,10),
    // the point (5,5) lies left of the chain at X 10, which toggles, and right of the edge at X 0,
    // which does not: one toggle, inside.
    bool inside = false;
    for (const TMChain* chain : *this) {
        if (chain->IsEmpty() || Cmp(pt.Y, chain->First().Y) < 0 || Cmp(pt.Y, chain->Last().Y) > 0) continue;
        const auto [low, high] = chain->GetRangeIdsByPt(pt);
        if (low == -1) continue;
        const int side = CheckPtIsOnOrLeft(*chain, low, high, pt);
        if (side == 1) return 2;
        // A chain counts for the heights from its start up to, not including, its upper end.
        if (side == 2 && Cmp(chain->Last().Y, pt.Y) != 0) inside = !inside;
    }
    return inside ? 1 : 0;
}

bool TMPolygon::TestOverlap(const TMPolygon& polygon) const {
    for (const TMChain* a : *this) {
        for (const TMChain* b : polygon) {
            // The other polygon's chains are sorted by their left bounds.
            if (b->FLeft - kTol > a->FRight) break;
            // A chain that ends too far left is only skipped, because the right bounds are in no
            // order and a later chain may still reach a.
            if (b->FRight + kTol >= a->FLeft && a->IsOverlap(*b)) return true;
        }
    }
    return false;
}

std::uint8_t TMPolygon::PolyIsIn(const TMPolygon&) const { return 0; }

const TMChain& TMPolygon::RingNext(const TMChain& chain) const {
    VORNALGO_ASSERT(chain.FNext != nullptr);
    return *chain.FNext;
}

bool TMPolygon::IsClockwise() const {
    const TMChain& chain0 = First();
    // The walk must start on a falling chain, since it goes two links at a time and relies on the
    // alternation to meet falling chains only.
    const TMChain* start = chain0.FPositive ? &RingNext(chain0) : &chain0;
    // Every second chain of the ring from a falling one is falling; its first stored point is its lowest.
    const TMChain* lowest = nullptr;
    double minY = 1.7e308;
    const TMChain* chain = start;
    int steps = 0;
    do {
        if (chain->First().Y < minY) {
            minY = chain->First().Y;
            lowest = chain;
        }
        chain = &RingNext(RingNext(*chain));
        VORNALGO_ASSERT(++steps <= Count());
    } while (chain != start);
    VORNALGO_ASSERT(lowest != nullptr);
    const TMChain& rising = RingNext(*lowest);
    const TPoint2D& bottom = (*lowest)[0];
    // Both vectors leave the bottom vertex: `in` points back along the falling chain, against the
    // running direction, and `out` forward along the rising one. Swapping them would invert the
    // answer.
    const TPoint2D in = ((*lowest)[1] - bottom).Normal();
    const TPoint2D out = (rising[1] - bottom).Normal();
    return in.CrossMul(out) > 0.0;
}

TList<TPoint2D> TMPolygon::RunningPoints() const {
    TList<TPoint2D> points;
    if (IsEmpty()) return points;
    if (Count() == 1) {
        points.AddRange(First().Items());
        return points;
    }
    const TMChain* chain = &First();
    int steps = 0;
    do {
        // The next chain begins with the point the previous one ended on, so that point is dropped
        // first. For a closed outline the start point stays at the end of the list as well.
        if (!points.IsEmpty()) points.Delete(points.Count() - 1);
        const auto& items = chain->Items();
        if (chain->FPositive)
            points.AddRange(items);
        else
            for (auto it = items.rbegin(); it != items.rend(); ++it) points.Add(*it);
        chain = &RingNext(*chain);
        VORNALGO_ASSERT(++steps <= Count());
    } while (chain != &First());
    return points;
}

double TMPolygon::Area() const {
    TList<TPoint2D> points = RunningPoints();
    // The walk ends on the point it started from; each vertex is visited once.
    if (points.Count() > 1 && points.First() == points.Last()) points.Delete(points.Count() - 1);
    const int n = points.Count();
    if (n < 3) return 0.0;
    // Shoelace sum over X times the Y difference of the neighbours. The counter-clockwise square
    // of side 10 gives 100 + 0 + 0 + 100 = 200, hence an area of 100.
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const TPoint2D& prev = points[i == 0 ? n - 1 : i - 1];
        const TPoint2D& next = points[i == n - 1 ? 0 : i + 1];
        sum += points[i].X * (next.Y - prev.Y);
    }
    return sum / 2.0;
}

// A common shift leaves the chains' order and directions as they were, so moving the box is all
// that remains to do.
void TMPolygon::Translate(const TPoint2D& vector) {
    TVGeometry2DList<TMChain>::Translate(vector);
    FBoundBox.Left += vector.X;
    FBoundBox.Right += vector.X;
    FBoundBox.Top += vector.Y;
    FBoundBox.Bottom += vector.Y;
}

// First is called only for its check: it throws on an empty polygon before an empty polyline could
// be returned.
std::unique_ptr<TVPolyline2D> TMPolygon::ToVPolyline2D() const {
    (void)First();
    return std::make_unique<TVPolyline2D>(RunningPoints());
}

void TMPolygon::WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const {
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) WriteDumpText(f, "\n\n");
        (*this)[i].WriteToFile(f, color, highPrecision);
    }
}

std::unique_ptr<TVGeometry2DList<TMPolygon>> TMPolygonList::New(bool ownsObjects) const {
    return std::make_unique<TMPolygonList>(ownsObjects);
}

int TMPolygonList::Compare(const TMPolygon& left, const TMPolygon& right) {
    const double a = left.BoundBox().Left;
    const double b = right.BoundBox().Left;
    return a < b ? -1 : a > b ? 1 : 0;
}

std::unique_ptr<TVHPolygon> TMPolygonList::TransToTVGSPolygon() const {
    auto polygon = std::make_unique<TVHPolygon>(true);
    for (const TMPolygon* member : *this) polygon->Add(member->ToVPolyline2D());
    return polygon;
}

TMHPolygon::TMHPolygon(const TVHPolygon& polygon) : TMPolygonList(true) {
    for (const TVPolyline2D* loop : polygon)
        if (loop->Count() > 1) Add(std::make_unique<TMPolygon>(*loop, nullptr, true));
}

std::unique_ptr<TVGeometry2DList<TMPolygon>> TMHPolygon::New(bool ownsObjects) const {
    return std::make_unique<TMHPolygon>(true, ownsObjects);
}

std::unique_ptr<IVGeometry2D> TMHPolygon::Clone() const {
    std::unique_ptr<IVGeometry2D> copy = TMPolygonList::Clone();
    static_cast<TMHPolygon&>(*copy).FIsClockwise = FIsClockwise;
    return copy;
}

TVRect2D TMHPolygon::BoundBox() const {
    TVRect2D box = TVRect2D::InvalidRect;
    for (const TMPolygon* member : *this) box = box.Expand(member->BoundBox());
    return box;
}

bool TMHPolygon::PointIsIn(const TPoint2D& point) const {
    if (IsEmpty()) return false;
    const std::uint8_t outline = First().PointIsIn(point);
    // Only a point strictly inside the outline needs the holes. With an outline from 0 to 10 and a
    // hole from 4 to 6, (5,5) is rejected by the hole, while (4,5) on its edge still belongs to
    // the region.
    if (outline != 1) return outline == 2;
    for (int i = 1; i < Count(); ++i) {
        const std::uint8_t hole = (*this)[i].PointIsIn(point);
        if (hole == 1) return false;
        if (hole == 2) return true;
    }
    return true;
}

bool TMHPolygon::ClipTest(const TMPolygonList& polygons) const {
    for (const TMPolygon* a : *this)
        for (const TMPolygon* b : polygons)
            if (a->TestOverlap(*b)) return true;
    return false;
}

bool TMHPolygon::IsCrossWith(const TMHPolygon& polygon) const {
    if (IsEmpty() || polygon.IsEmpty()) return false;
    if (ClipTest(polygon)) return true;
    // No boundaries meet at this point, so each outline lies wholly on one side of the other's
    // loops and a single point of it stands for the whole.
    const TPoint2D theirs = polygon.First().First().First();
    const TPoint2D ours = First().First().First();
    if (First().PointIsIn(theirs) == 0 && polygon.First().PointIsIn(ours) == 0) return false;
    // An outline strictly inside a hole shares nothing with the solid part, although it passed the
    // outline test above.
    for (int i = 1; i < Count(); ++i)
        if ((*this)[i].PointIsIn(theirs) == 1) return false;
    for (int i = 1; i < polygon.Count(); ++i)
        if (polygon[i].PointIsIn(ours) == 1) return false;
    return true;
}

TMHPolygonList::TMHPolygonList(const TVHPolygonList& polygons) : TVGeometry2DList<TMHPolygon>(true) {
    for (const TVHPolygon* polygon : polygons) Add(std::make_unique<TMHPolygon>(*polygon));
}

std::unique_ptr<TVGeometry2DList<TMHPolygon>> TMHPolygonList::New(bool ownsObjects) const {
    return std::make_unique<TMHPolygonList>(ownsObjects);
}

bool TMHPolygonList::TestOverlap(const TMHPolygonList& polygons) const {
    // Only boundaries are compared: a region lying wholly inside another without touching it does
    // not count here, unlike in IsCrossWith.
    for (const TMHPolygon* a : *this)
        for (const TMHPolygon* b : polygons)
            if (a->ClipTest(*b)) return true;
    return false;
}

}  // namespace vornalgo
