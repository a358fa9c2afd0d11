// Noding and linking of generated segment soups, one entity a segment, against brute-force pair tests.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "DrawingFixtures.h"
#include "tests/support/FuzzRounds.h"

namespace vornalgo {
namespace {

using testing::AddEntity;
using testing::EntityKey;
using testing::ExpectReverseLinksSymmetric;
using testing::GraphOf;
using testing::Polyline;

// One straight input piece. Its ends must differ, because the projections below divide by its
// squared length; Soup makes every segment at least 1.0 long.
struct Segment {
    TPoint2D from;
    TPoint2D to;
};

// The sign tells on which side of `a` the vector `b` points: (1, 0) with (0, 1) gives 1, swapped
// they give -1, and parallel vectors give 0.
double Cross(const TPoint2D& a, const TPoint2D& b) { return a.X * b.Y - a.Y * b.X; }

double DistanceToSegment(const TPoint2D& point, const Segment& segment) {
    const TPoint2D along = segment.to - segment.from;
    // Clamping moves a projection beyond an end back to that end. For (0, 0) to (10, 0) and the
    // point (13, 4), t is 1.3, becomes 1, and the distance is 5 rather than the 4 to the infinite
    // line.
    const double t = std::clamp((point - segment.from).DotMul(along) / along.DotMul(along), 0.0, 1.0);
    return (segment.from + along * t).DistanceTo(point);
}

// Equal input gives an equal graph: the same nodes in the same order, each with the same half-edges in order.
void ExpectSameGraph(const TTopoLinks& graph, const TTopoLinks& again) {
    // The loop below tests only the end of `again`, so equal counts must be settled first or
    // `node` could run past its own end.
    ASSERT_EQ(graph.Count(), again.Count());
    auto node = graph.begin();
    for (auto other = again.begin(); other != again.end(); ++node, ++other) {
        ASSERT_EQ(node->Key, other->Key);
        ASSERT_EQ(node->Value->Count(), other->Value->Count());
        for (int i = 0; i < node->Value->Count(); ++i) {
            EXPECT_EQ((*node->Value)[i].Items(), (*other->Value)[i].Items());
            // Entities are compared by address, which works because both graphs are built from the
            // same drawing.
            EXPECT_EQ((*node->Value)[i].FOriInf, (*other->Value)[i].FOriInf);
        }
    }
}

// A soup of random segments, a third of them ending just off another segment (a T that nearly touches).
std::vector<Segment> Soup(std::mt19937_64& random, int count) {
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Segment> soup;
    while (static_cast<int>(soup.size()) < count) {
        // The first three segments are always free ones, so a target exists before the T branch
        // indexes into the soup.
        if (soup.size() < 3 || unit(random) < 0.65) {
            const TPoint2D from(coordinate(random), coordinate(random));
            const double angle = unit(random) * 2 * M_PI;
            const double length = 2.0 + unit(random) * 30.0;
            soup.push_back({from, from + TPoint2D(std::cos(angle), std::sin(angle)) * length});
            continue;
        }
        const Segment& target = soup[static_cast<std::size_t>(unit(random) * static_cast<double>(soup.size()))];
        const TPoint2D along = target.to - target.from;
        // The target's direction turned by a quarter and scaled to length 1, so the factors
        // applied to it below are plain distances.
        const TPoint2D normal = TPoint2D(-along.Y, along.X) / along.Mag();
        const double side = unit(random) < 0.5 ? -1.0 : 1.0;
        // The foot stays between 5% and 95% of the target, well inside the 0.001 to 0.999 window
        // in which the test looks for touches.
        const TPoint2D foot = target.from + along * (0.05 + 0.9 * unit(random));
        // The gap stays below 0.0009, the largest one the test still judges. As the new segment is
        // at least 1.0 long, the gap is also far below a tenth of its length.
        const TPoint2D end = foot + normal * (side * 0.0009 * unit(random));
        // Away from the target on the end's side, so the new segment does not cross it.
        const double angle = (unit(random) - 0.5) * 2.5;
        // The turn is at most 1.25 radians either way, less than a right angle, so the direction
        // keeps a part of at least cos(1.25), about 0.32, pointing away from the target.
        const TPoint2D away = (normal * side).RotateBy(angle);
        soup.push_back({end + away * (1.0 + unit(random) * 20.0), end});
    }
    return soup;
}

// The entities of the half-edges leaving the nodes within `reach` grid units of `point` on both axes.
std::set<const void*> EntitiesNear(const TTopoLinks& graph, const TPoint2D& point, int reach) {
    std::set<const void*> entities;
    // The search runs over grid keys, so a node that was rounded or merged a little way off the
    // exact point is still found. A reach of 3 means 7 by 7, or 49, lookups.
    const TIntPoint centre = TransToInt(point);
    for (std::int64_t dx = -reach; dx <= reach; ++dx) {
        for (std::int64_t dy = -reach; dy <= reach; ++dy) {
            const TNodeEdges* node = graph.Lookup(TIntPoint{centre.X + dx, centre.Y + dy});
            if (node == nullptr) continue;
            for (const TMChainExtend* edge : *node) entities.insert(edge->FOriInf);
        }
    }
    return entities;
}

// Each round checks the graph both ways: crossings and near touches found by comparing all pairs
// must appear as nodes, and each node must lie close to some input segment. Entities are added in
// soup order, so the index of a segment is also the index given to EntityKey.
TEST(SoupOracle, EveryCrossingAndNearTouchIsANodeAndEveryNodeLiesOnTheInput) {
    std::mt19937_64 random(20261229);
    const int rounds = testing::FuzzRounds(12);
    for (int round = 0; round < rounds; ++round) {
        const std::vector<Segment> soup = Soup(random, 90);
        TPointerPolyline2Ds drawing;
        for (const Segment& segment : soup) AddEntity(drawing, Polyline({segment.from, segment.to}));
        const auto graph = GraphOf(drawing);
        ExpectReverseLinksSymmetric(*graph);
        if (round == 0) ExpectSameGraph(*graph, *GraphOf(drawing));

        int crossings = 0;
        int touches = 0;
        // Filled before the grazing-angle skip, so the touch check further down leaves out every
        // properly crossing pair, including those whose node is not checked.
        std::vector<std::vector<bool>> crossing(soup.size(), std::vector<bool>(soup.size(), false));
        for (std::size_t i = 0; i < soup.size(); ++i) {
            for (std::size_t j = i + 1; j < soup.size(); ++j) {
                const Segment& a = soup[i];
                const Segment& b = soup[j];
                const TPoint2D da = a.to - a.from;
                const TPoint2D db = b.to - b.from;
                const double o1 = Cross(da, b.from - a.from);
                const double o2 = Cross(da, b.to - a.from);
                const double o3 = Cross(db, a.from - b.from);
                const double o4 = Cross(db, a.to - b.from);
                // Each segment must have its ends strictly on opposite sides of the other's line.
                // For (0, 0) to (4, 0) and (1, -1) to (1, 3), the values are -4, 12, 4 and -12, so
                // both products are negative. An end exactly on the other line gives 0 and does
                // not count.
                if (!(o1 * o2 < 0 && o3 * o4 < 0)) continue;
                crossing[i][j] = crossing[j][i] = true;
                // Crossings at a grazing angle are left to the tolerant tests above.
                if (std::fabs(Cross(da, db)) < 1e-3 * da.Mag() * db.Mag()) continue;
                // Solves for the fraction along `a`. In the same example it is 4 / 16 = 0.25,
                // which gives the point (1, 0). The angle test above has already ruled out a
                // divisor near zero.
                const TPoint2D at = a.from + da * (Cross(b.from - a.from, db) / Cross(da, db));
                const std::set<const void*> entities = EntitiesNear(*graph, at, 3);
                EXPECT_TRUE(entities.count(EntityKey(static_cast<int>(i))) && entities.count(EntityKey(static_cast<int>(j))))
                    << "round " << round << ": crossing of " << i << " and " << j << " at " << at.X << ", " << at.Y;
                ++crossings;
            }
        }
        for (std::size_t s = 0; s < soup.size(); ++s) {
            const double ownLength = soup[s].from.DistanceTo(soup[s].to);
            for (const TPoint2D& end : {soup[s].from, soup[s].to}) {
                for (std::size_t t = 0; t < soup.size(); ++t) {
                    if (t == s || crossing[s][t]) continue;
                    const TPoint2D along = soup[t].to - soup[t].from;
                    // Not clamped, unlike in DistanceToSegment, so that ends lying beyond or right
                    // at the target's own ends can be recognised and skipped.
                    const double u = (end - soup[t].from).DotMul(along) / along.DotMul(along);
                    if (u < 0.001 || u > 0.999) continue;
                    const double gap = (soup[t].from + along * u).DistanceTo(end);
                    // Margins below the reach (0.001) and the one-tenth rule keep rounding out of the verdict.
                    if (gap > 0.0009 || gap / ownLength > 0.09) continue;
                    // The target itself must have half-edges leaving a node at this end, which
                    // shows that it was cut there. The reach is 1, tighter than the 3 allowed for
                    // crossings.
                    EXPECT_TRUE(EntitiesNear(*graph, end, 1).count(EntityKey(static_cast<int>(t))))
                        << "round " << round << ": end of " << s << " near " << t;
                    ++touches;
                }
            }
        }
        // The reverse check: a node that noding put away from all segments would pass the pair
        // tests above but fails here.
        for (const auto& [key, node] : *graph) {
            const TPoint2D at = TransToTVPoint(key);
            double nearest = 1e300;
            for (const Segment& segment : soup) nearest = std::min(nearest, DistanceToSegment(at, segment));
            EXPECT_LE(nearest, 0.0025) << "round " << round << ": node off the input at " << at.X << ", " << at.Y;
        }
        // Lower bounds keep the round from passing because the soup had hardly anything to check.
        // About 35% of 87 segments, some 30, are made as near touches.
        EXPECT_GT(crossings, 20);
        EXPECT_GT(touches, 10);
    }
}

// The half-edges of `entity` leaving the nodes within `reach` grid units of `point` on both axes.
int HalfEdgesNear(const TTopoLinks& graph, const TPoint2D& point, int reach, const void* entity) {
    // Counts half-edges rather than distinct entities as EntitiesNear does, because a walk
    // crossing itself is one entity and shows only in the number of its half-edges.
    int count = 0;
    const TIntPoint centre = TransToInt(point);
    for (std::int64_t dx = -reach; dx <= reach; ++dx) {
        for (std::int64_t dy = -reach; dy <= reach; ++dy) {
            const TNodeEdges* node = graph.Lookup(TIntPoint{centre.X + dx, centre.Y + dy});
            if (node == nullptr) continue;
            for (const TMChainExtend* edge : *node) count += edge->FOriInf == entity;
        }
    }
    return count;
}

TEST(SoupOracle, RandomWalksOfManyPiecesAreCutWhereverTheyCrossThemselvesOrEachOther) {
    std::mt19937_64 random(424242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int rounds = testing::FuzzRounds(6);
    for (int round = 0; round < rounds; ++round) {
        // A few long walks: each has dozens of monotone pieces, so its pieces are found through an index.
        struct Walk {
            std::vector<TPoint2D> points;
        };
        std::vector<Walk> walks(4);
        TPointerPolyline2Ds drawing;
        for (Walk& walk : walks) {
            TPoint2D at(unit(random) * 40.0, unit(random) * 40.0);
            for (int step = 0; step < 120; ++step) {
                // The point is stored before the step is taken, so a walk has 120 vertices and 119
                // segments, and the last computed position is dropped.
                walk.points.push_back(at);
                const double angle = unit(random) * 2 * M_PI;
                at = at + TPoint2D(std::cos(angle), std::sin(angle)) * (1.0 + unit(random) * 6.0);
            }
            auto polyline = std::make_unique<TVPolyline2D>();
            // The points are copied because the polyline is moved into the drawing, while the pair
            // tests below still read walk.points.
            for (const TPoint2D& point : walk.points) polyline->Add(point);
            AddEntity(drawing, std::move(polyline));
        }
        const auto graph = GraphOf(drawing);
        ExpectReverseLinksSymmetric(*graph);
        int crossings = 0;
        for (std::size_t w = 0; w < walks.size(); ++w) {
            // Starting at `w` compares each walk with itself and takes each pair of walks once.
            for (std::size_t v = w; v < walks.size(); ++v) {
                const std::vector<TPoint2D>& p = walks[w].points;
                const std::vector<TPoint2D>& q = walks[v].points;
                for (std::size_t i = 0; i + 1 < p.size(); ++i) {
                    // Within one walk, segment i + 1 shares a vertex with segment i, so the first
                    // candidate is i + 2. Looking only forward also counts each self-crossing
                    // once.
                    for (std::size_t j = (w == v ? i + 2 : 0); j + 1 < q.size(); ++j) {
                        const TPoint2D da = p[i + 1] - p[i];
                        const TPoint2D db = q[j + 1] - q[j];
                        const double o1 = Cross(da, q[j] - p[i]);
                        const double o2 = Cross(da, q[j + 1] - p[i]);
                        const double o3 = Cross(db, p[i] - q[j]);
                        const double o4 = Cross(db, p[i + 1] - q[j]);
                        if (!(o1 * o2 < 0 && o3 * o4 < 0)) continue;
                        // The cross product is the product of both lengths and the sine of the
                        // angle between them, so this skips crossings flatter than about 0.001
                        // radians.
                        if (std::fabs(Cross(da, db)) < 1e-3 * da.Mag() * db.Mag()) continue;
                        const TPoint2D at = p[i] + da * (Cross(q[j] - p[i], db) / Cross(da, db));
                        // Crossings close to a vertex or to another crossing are judged by the tolerant rules.
                        bool clear = true;
                        for (const TPoint2D& vertex : {p[i], p[i + 1], q[j], q[j + 1]}) clear = clear && vertex.DistanceTo(at) > 0.01;
                        if (!clear) continue;
                        const void* a = EntityKey(static_cast<int>(w));
                        const void* b = EntityKey(static_cast<int>(v));
                        // A strand passing through a node leaves it in two directions. A
                        // self-crossing has two strands of one entity, hence at least 4
                        // half-edges; two different walks must show at least 2 each.
                        if (a == b)
                            EXPECT_GE(HalfEdgesNear(*graph, at, 3, a), 4) << "round " << round << ": walk " << w << " at " << at.X << ", " << at.Y;
                        else
                            EXPECT_TRUE(HalfEdgesNear(*graph, at, 3, a) >= 2 && HalfEdgesNear(*graph, at, 3, b) >= 2)
                                << "round " << round << ": walks " << w << ", " << v << " at " << at.X << ", " << at.Y;
                        ++crossings;
                    }
                }
            }
        }
        EXPECT_GT(crossings, 100);
    }
}

}  // namespace
}  // namespace vornalgo
