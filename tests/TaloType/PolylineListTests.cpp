#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <typeinfo>
#include <vector>

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

namespace vornalgo {
namespace {

using Points = std::vector<TPoint2D>;

TVPolyline2D Square(double left, double bottom, double side) {
    return {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}, {left, bottom}};
}

// An owning list of copies of the polylines.
struct TOwned : TVPolyline2DList {
    TOwned(std::initializer_list<TVPolyline2D> polylines) {
        for (const TVPolyline2D& polyline : polylines) Add(std::make_unique<TVPolyline2D>(polyline));
    }
};

std::vector<Points> PointsOf(const TVPolyline2DList& list) {
    std::vector<Points> result;
    for (const TVPolyline2D* polyline : list) result.push_back(polyline->Items());
    return result;
}

// The pairwise search that DeleteRepeat stands for: each later polyline equal to an earlier survivor goes.
std::vector<Points> RepeatsDeletedPairwise(std::vector<Points> polylines, bool checkReverse, double tol) {
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        const TVPolyline2D kept(polylines[i]);
        for (std::size_t j = i + 1; j < polylines.size();) {
            const TVPolyline2D candidate(polylines[j]);
            if (kept.IsEqualTo(candidate, tol) || (checkReverse && kept.IsEqualToReverse(candidate, tol)))
                polylines.erase(polylines.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }
    return polylines;
}

TEST(VPolyline2DList, ClassPathsAndDump) {
    const TOwned list({{{0.5, 1}, {2, 3}}, {{-1.25, 0}}});
    EXPECT_EQ(typeid(*list.New(false)), typeid(TVPolyline2DList));
    const std::unique_ptr<IVGeometry2D> copy = list.Clone();
    ASSERT_EQ(typeid(*copy), typeid(TVPolyline2DList));
    EXPECT_EQ(PointsOf(dynamic_cast<TVPolyline2DList&>(*copy)), PointsOf(list));

    EXPECT_EQ(list.ToPaths(2), (TPaths{{{1, 2}, {4, 6}}, {{-2, 0}}}));  // -2.5 goes to the even -2
    EXPECT_TRUE(TVPolyline2DList().ToPaths(1000).empty());

    std::ostringstream out;
    list.WriteToFile(out, "#000000", false);
    EXPECT_EQ(out.str(), "((0.50, 1.00), (2.00, 3.00))\n((-1.25, 0.00))");
    std::ostringstream none;
    TVPolyline2DList().WriteToFile(none, "", true);
    EXPECT_EQ(none.str(), "");
}

TEST(VPolyline2DList, DistanceTo) {
    const TOwned list({Square(10, 10, 1), {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{-5, -5}}});
    int polylineId = -2;
    int seglineId = -2;
    EXPECT_EQ(list.DistanceTo({2, 4}, polylineId, seglineId), 0.0);  // inside the third segment of the second
    EXPECT_EQ(polylineId, 1);
    EXPECT_EQ(seglineId, 2);
    EXPECT_DOUBLE_EQ(list.DistanceTo({-5, -8}, polylineId, seglineId), 3.0);
    EXPECT_EQ(polylineId, 2);
    EXPECT_EQ(seglineId, 0);
    EXPECT_DOUBLE_EQ(list.DistanceTo({2, 2}, polylineId, seglineId), 2.0);  // three sides as near: the first
    EXPECT_EQ(polylineId, 1);
    EXPECT_EQ(seglineId, 0);

    EXPECT_EQ(TVPolyline2DList().DistanceTo({0, 0}, polylineId, seglineId), 1.7e308);
    EXPECT_EQ(polylineId, -1);
    EXPECT_EQ(seglineId, -1);
    // An empty polyline's box lies nowhere: it used to narrow the search to nothing.
    const TOwned withEmpty({{}, {{0, 0}, {1, 0}}});
    EXPECT_DOUBLE_EQ(withEmpty.DistanceTo({0.5, 3}, polylineId, seglineId), 3.0);
    EXPECT_EQ(polylineId, 1);
}

TEST(VPolyline2DList, DistanceToAgreesWithAllSegments) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> step(-5, 5);
    for (int trial = 0; trial < 100; ++trial) {
        TVPolyline2DList list;
        for (int k = 0; k < 1 + trial % 12; ++k) {
            auto polyline = std::make_unique<TVPolyline2D>(TPoint2D(coordinate(random), coordinate(random)));
            for (int i = 0; i < trial % 7; ++i) polyline->Add(polyline->Last() + TPoint2D(step(random), step(random)));
            list.Add(std::move(polyline));
        }
        const TPoint2D pt(coordinate(random), coordinate(random));
        double expected = 1.7e308;
        for (const TVPolyline2D* polyline : list) {
            if (polyline->Count() == 1) expected = std::min(expected, pt.DistanceTo(polyline->First()));
            for (int s = 0; s + 1 < polyline->Count(); ++s) expected = std::min(expected, polyline->Line(s).SegmentDistanceTo(pt));
        }
        int polylineId = -1;
        int seglineId = -1;
        EXPECT_EQ(list.DistanceTo(pt, polylineId, seglineId), expected) << "trial " << trial;
        ASSERT_GE(polylineId, 0);
        const TVPolyline2D& found = list[polylineId];
        EXPECT_EQ(found.Count() == 1 ? pt.DistanceTo(found.First()) : found.Line(seglineId).SegmentDistanceTo(pt), expected);
    }
}

TEST(VPolyline2DList, DeleteRepeat) {
    TOwned list({{{0, 0}, {1, 0}, {1, 1}},
                                    {{1, 1}, {1, 0}, {0, 0}},
                                    {{0, 0}, {1, 5e-7}, {1, 1}},
                                    {},
                                    {{0, 0}, {1, 0}},
                                    {}});
    TOwned forwardOnly({{{0, 0}, {1, 0}, {1, 1}}, {{1, 1}, {1, 0}, {0, 0}}, {{0, 0}, {1, 5e-7}, {1, 1}}});
    list.DeleteRepeat(true, 1e-6);
    EXPECT_EQ(PointsOf(list), (std::vector<Points>{{{0, 0}, {1, 0}, {1, 1}}, {}, {{0, 0}, {1, 0}}}));
    forwardOnly.DeleteRepeat(false, 1e-6);
    EXPECT_EQ(forwardOnly.Count(), 2);

    // Not transitive: the middle one goes, the last differs from the first and stays.
    TOwned chain({{{0, 0}}, {{0, 0.8e-6}}, {{0, 1.6e-6}}});
    chain.DeleteRepeat(false, 1e-6);
    EXPECT_EQ(PointsOf(chain), (std::vector<Points>{{{0, 0}}, {{0, 1.6e-6}}}));

    // A borrowing list drops its repeats and leaves them whole.
    TVPolyline2D a{{0, 0}, {2, 0}};
    TVPolyline2D b{{2, 0}, {0, 0}};
    TVPolyline2DList borrowed(false);
    borrowed.Add(a);
    borrowed.Add(b);
    borrowed.DeleteRepeat(true, 1e-6);
    EXPECT_EQ(borrowed.Count(), 1);
    EXPECT_EQ(b.Count(), 2);
}

TEST(VPolyline2DList, DeleteRepeatAgreesWithPairwiseSearch) {
    std::mt19937_64 random(3);
    std::uniform_int_distribution<int> cell(0, 3);
    std::uniform_real_distribution<double> jitter(-0.8e-3, 0.8e-3);
    for (int trial = 0; trial < 200; ++trial) {
        // Few distinct shapes on a coarse grid, jittered by up to 0.8 tol: many near and chained repeats.
        std::vector<Points> polylines;
        for (int k = 0; k < 30; ++k) {
            Points points;
            const int count = 1 + cell(random) % 3;
            for (int i = 0; i < count; ++i) points.push_back({cell(random) + jitter(random), cell(random) + jitter(random)});
            if (cell(random) == 0) std::reverse(points.begin(), points.end());
            polylines.push_back(points);
        }
        TVPolyline2DList list;
        for (const Points& points : polylines) list.Add(std::make_unique<TVPolyline2D>(points));
        const bool checkReverse = trial % 2 == 0;
        list.DeleteRepeat(checkReverse, 1e-3);
        ASSERT_EQ(PointsOf(list), RepeatsDeletedPairwise(polylines, checkReverse, 1e-3)) << "trial " << trial;
    }
}

TEST(VPolyline2DList, TryConnectByOrder) {
    TOwned pair({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}});
    pair.TryConnectByOrder(1e-6);
    EXPECT_EQ(PointsOf(pair), (std::vector<Points>{{{0, 0}, {1, 0}, {1, 1}}}));

    TOwned squares({Square(0, 0, 1), Square(0, 0, 2)});
    squares.TryConnectByOrder(1e-6);
    EXPECT_EQ(PointsOf(squares), (std::vector<Points>{Square(0, 0, 1).Items(), Square(0, 0, 2).Items()}));

    // Closed with two points, one point, empty: deleted; the first joins the last across the list's start.
    TOwned mixed({{{5, 5}, {6, 6}}, {{0, 0}, {0, 0}}, {{3, 3}}, {}, {{4, 4}, {5, 5}}});
    mixed.TryConnectByOrder(1e-6);
    EXPECT_EQ(PointsOf(mixed), (std::vector<Points>{{{4, 4}, {5, 5}, {6, 6}}}));
}

TEST(VPolyline2DList, ConnectJoinsInPlace) {
    TOwned pieces({{{0, 0}, {1, 0}}, {{5, 5}, {6, 6}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}, {{0, 0}, {0, 0}}});
    pieces.Connect(1e-6);
    ASSERT_EQ(pieces.Count(), 2);
    EXPECT_EQ(pieces[0].Items(), (Points{{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
    EXPECT_EQ(pieces[1].Items(), (Points{{5, 5}, {6, 6}}));

    // A borrowing list: the host's first piece takes the joined points, the others are only dropped.
    TVPolyline2D a{{0, 0}, {1, 0}};
    TVPolyline2D b{{1, 0}, {1, 1}};
    TVPolyline2DList borrowed(false);
    borrowed.Add(a);
    borrowed.Add(b);
    borrowed.Connect(1e-6);
    ASSERT_EQ(borrowed.Count(), 1);
    EXPECT_EQ(&borrowed[0], &a);
    EXPECT_EQ(a.Items(), (Points{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(b.Items(), (Points{{1, 0}, {1, 1}}));
}

TEST(VPolyline2DList, ConnectPolylines) {
    TOwned triangle({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}});
    triangle.ConnectPolylines(1e-6);
    ASSERT_EQ(triangle.Count(), 1);
    EXPECT_EQ(triangle[0].Count(), 4);
    EXPECT_TRUE(triangle[0].IsClosed(1e-6));
    EXPECT_DOUBLE_EQ(std::fabs(triangle[0].Area()), 0.5);

    TOwned single({{{0, 0}, {1, 0}}});
    single.ConnectPolylines(1e-6);
    EXPECT_EQ(PointsOf(single), (std::vector<Points>{{{0, 0}, {1, 0}}}));

    // A duplicate, also reversed, goes before joining.
    TOwned repeated({{{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}, {{1, 0}, {0, 0}}, {{1, 0}, {2, 1}}});
    repeated.ConnectPolylines(1e-6);
    EXPECT_EQ(PointsOf(repeated), (std::vector<Points>{{{0, 0}, {1, 0}, {2, 1}}, {{5, 5}, {6, 5}}}));

    // Ends (0, 0) and (0.9, 0) meet within 1; the end (1.5, -5) lies between them in an X-then-Y order with
    // that tolerance, which is no order at all.
    TOwned apart({{{-10, 50}, {0, 0}}, {{1.5, -5}, {20, -30}}, {{0.9, 0}, {10, 60}}, {{100, 100}, {110, 100}}});
    apart.ConnectPolylines(1);
    EXPECT_EQ(PointsOf(apart), (std::vector<Points>{{{-10, 50}, {0.9, 0}, {10, 60}}, {{1.5, -5}, {20, -30}}, {{100, 100}, {110, 100}}}));
}

TEST(VPolyline2DList, ConnectPolylinesOnABorrowingList) {
    std::vector<TVPolyline2D> host{{{0, 0}, {1, 0}}, {{7, 7}, {8, 8}}, {{1, 1}, {1, 0}}, {{5, 5}, {6, 6}}, {{1, 1}, {0, 0}}};
    const std::vector<TVPolyline2D> before = host;
    TVPolyline2DList borrowed(false);
    for (TVPolyline2D& piece : host) borrowed.Add(piece);
    borrowed.ConnectPolylines(1e-6);
    // One of the host's pieces holds the triangle; the pieces it absorbed are dropped from the list, not emptied.
    ASSERT_EQ(borrowed.Count(), 3);
    int changed = 0;
    for (std::size_t i = 0; i < host.size(); ++i) {
        const bool listed = borrowed.IndexOf(&host[i]) >= 0;
        if (host[i].Items() == before[i].Items()) continue;
        ++changed;
        EXPECT_TRUE(listed);
        EXPECT_EQ(host[i].Count(), 4);
        EXPECT_TRUE(host[i].IsClosed(1e-6));
    }
    EXPECT_EQ(changed, 1);
    EXPECT_GE(borrowed.IndexOf(&host[1]), 0);
    EXPECT_GE(borrowed.IndexOf(&host[3]), 0);
}

TEST(VPolyline2DList, ConnectPolylinesReassemblesCutOutlines) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> unit(0, 1);
    const double tol = 1e-4;
    for (int trial = 0; trial < 40; ++trial) {
        struct Outline {
            Points Vertices;
            double Area;
        };
        std::vector<Outline> outlines;
        std::vector<Points> pieces;
        for (int k = 0; k < 1 + trial % 6; ++k) {
            // A star-shaped outline of m points, closed, far from the others; cut at random vertexes.
            const int m = 3 + static_cast<int>(unit(random) * 20);
            Points ring;
            for (int i = 0; i < m; ++i) {
                const double angle = kTwoPi * (i + 0.8 * unit(random)) / m;
                const double radius = 1 + unit(random);
                ring.push_back({100.0 * k + radius * std::cos(angle), radius * std::sin(angle)});
            }
            ring.push_back(ring.front());
            outlines.push_back({ring, std::fabs(ShoelaceArea(ring))});
            std::vector<int> cuts{0};
            for (int i = 1; i < m; ++i)
                if (unit(random) < 0.4) cuts.push_back(i);
            cuts.push_back(m);
            for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
                Points piece(ring.begin() + cuts[c], ring.begin() + cuts[c + 1] + 1);
                // The shared ends of two pieces differ by less than the tolerance.
                piece.front() = piece.front() + TPoint2D(0.4 * tol * unit(random), -0.4 * tol * unit(random));
                if (unit(random) < 0.5) std::reverse(piece.begin(), piece.end());
                pieces.push_back(piece);
            }
        }
        std::shuffle(pieces.begin(), pieces.end(), random);
        TVPolyline2DList list;
        for (const Points& piece : pieces) list.Add(std::make_unique<TVPolyline2D>(piece));
        list.ConnectPolylines(tol);

        ASSERT_EQ(list.Count(), static_cast<int>(outlines.size())) << "trial " << trial;
        std::vector<double> areas;
        for (const TVPolyline2D* joined : list) {
            EXPECT_TRUE(joined->IsClosed(tol));
            areas.push_back(std::fabs(joined->Area()));
        }
        std::vector<double> expected;
        for (const Outline& outline : outlines) expected.push_back(outline.Area);
        std::sort(areas.begin(), areas.end());
        std::sort(expected.begin(), expected.end());
        for (std::size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], expected[i], 1e-3) << "trial " << trial;
    }
}

// The rule that ConnectOptimize stands for, by a search of every polyline for every join: each open polyline
// in list order, unless absorbed, absorbs the open polyline of lowest index, not one that absorbed others,
// whose end meets one of its ends, until none is left or it closes.
std::vector<Points> ConnectedByFullSearch(const std::vector<Points>& input, double tol) {
    std::vector<TVPolyline2D> polylines;
    for (const Points& points : RepeatsDeletedPairwise(input, true, tol)) polylines.emplace_back(points);
    const auto isOpen = [tol](const TVPolyline2D& polyline) { return !(polyline.Count() >= 3 && polyline.IsClosed(tol)); };
    const std::size_t count = polylines.size();
    std::vector<bool> dropped(count), absorbedOthers(count);
    for (std::size_t i = 0; i < count; ++i)
        dropped[i] = polylines[i].Count() <= 1 || (polylines[i].Count() <= 2 && polylines[i].IsClosed(tol));
    for (std::size_t i = 0; i < count; ++i) {
        if (dropped[i] || !isOpen(polylines[i])) continue;
        for (;;) {
            TVPolyline2D& chain = polylines[i];
            if (!isOpen(chain)) break;
            std::size_t partner = count;
            for (std::size_t j = 0; j < count && partner == count; ++j) {
                const TVPolyline2D& other = polylines[j];
                if (j == i || dropped[j] || absorbedOthers[j] || !isOpen(other)) continue;
                for (const TPoint2D& end : {chain.First(), chain.Last()})
                    if (other.First().Equals(end, tol) || other.Last().Equals(end, tol)) partner = j;
            }
            if (partner == count) break;
            TVPolyline2D joined;
            EXPECT_TRUE(chain.TryConnect(polylines[partner], joined, tol));
            chain = joined;
            dropped[partner] = true;
            absorbedOthers[i] = true;
        }
    }
    std::vector<Points> result;
    for (std::size_t i = 0; i < count; ++i)
        if (!dropped[i]) result.push_back(polylines[i].Items());
    return result;
}

TEST(VPolyline2DList, ConnectPolylinesAgreesWithTheFullSearch) {
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int> cell(0, 5);
    const double tol = 0.1;
    for (int trial = 0; trial < 150; ++trial) {
        // Ends on a grid of a quarter of the tolerance over few cells: many ends meet exactly, many more
        // within the tolerance, some just beyond it.
        std::vector<Points> polylines;
        for (int k = 0; k < 60; ++k) {
            Points points;
            const int count = 1 + cell(random) % 4;
            for (int i = 0; i < count; ++i) points.push_back({cell(random) * 0.025 + cell(random) / 2, cell(random) * 0.025});
            polylines.push_back(points);
        }
        TVPolyline2DList list;
        for (const Points& points : polylines) list.Add(std::make_unique<TVPolyline2D>(points));
        list.ConnectPolylines(tol);
        ASSERT_EQ(PointsOf(list), ConnectedByFullSearch(polylines, tol)) << "trial " << trial;
    }
}

// n spokes from one common point, each from the centre outwards.
std::vector<Points> Star(int spokes) {
    std::vector<Points> star;
    for (int k = 0; k < spokes; ++k) {
        const double angle = kTwoPi * k / spokes;
        star.push_back({{5, 5}, {5 + 100 * std::cos(angle), 5 + 100 * std::sin(angle)}});
    }
    return star;
}

TEST(VPolyline2DList, AStarOfManySpokesJoinsInPairs) {
    const std::vector<Points> star = Star(16000);
    TVPolyline2DList list;
    for (const Points& points : star) list.Add(std::make_unique<TVPolyline2D>(points));
    // Each spoke and its reversed copy: the copies go.
    TVPolyline2DList repeated;
    for (const Points& points : star) {
        repeated.Add(std::make_unique<TVPolyline2D>(points));
        repeated.Add(std::make_unique<TVPolyline2D>(Points(points.rbegin(), points.rend())));
    }
    repeated.DeleteRepeat(true, 1e-6);
    EXPECT_EQ(PointsOf(repeated), star);
    // Each even spoke takes the next one: the chains run out along the odd spoke and in along the even one.
    list.ConnectPolylines(1e-6);
    ASSERT_EQ(list.Count(), 8000);
    for (int k = 0; k < 8000; ++k) {
        const Points expected{star[2 * k + 1][1], star[2 * k][0], star[2 * k][1]};
        ASSERT_EQ(list[k].Items(), expected) << k;
    }
}

// n spokes whose centres rounding set up to n * 1e-13 apart, all within the tolerance of each other: every
// centre is a position of its own.
std::vector<Points> BlurredStar(int spokes) {
    std::vector<Points> star = Star(spokes);
    for (int k = 0; k < spokes; ++k) star[static_cast<std::size_t>(k)][0] += TPoint2D(1e-13 * k, -1e-13 * (k % 7));
    return star;
}

TEST(VPolyline2DList, AStarOfCentresApartWithinTheToleranceJoins) {
    // Small enough for the full search; ends crowded within the tolerance, with some just beyond it.
    std::vector<Points> small = BlurredStar(300);
    for (int k = 0; k < 300; k += 37) small[static_cast<std::size_t>(k)][0] += TPoint2D(3e-6, 0);
    TVPolyline2DList list;
    for (const Points& points : small) list.Add(std::make_unique<TVPolyline2D>(points));
    list.ConnectPolylines(1e-6);
    EXPECT_EQ(PointsOf(list), ConnectedByFullSearch(small, 1e-6));

    // Walking every position of the cell for every end took minutes here.
    const std::vector<Points> star = BlurredStar(40000);
    TVPolyline2DList large;
    for (const Points& points : star) large.Add(std::make_unique<TVPolyline2D>(points));
    large.ConnectPolylines(1e-6);
    ASSERT_EQ(large.Count(), 20000);
    for (int k = 0; k < 20000; ++k) {
        const Points expected{star[2 * k + 1][1], star[2 * k][0], star[2 * k][1]};
        ASSERT_EQ(large[k].Items(), expected) << k;
    }
}

TEST(VPolyline2DList, SortByArea) {
    TVPolyline2D clockwise = Square(0, 0, 3);
    clockwise.Reverse();
    TOwned list({Square(0, 0, 1), Square(0, 0, 2), clockwise});
    list.SortByArea(true);
    std::vector<double> areas;
    for (const TVPolyline2D* polyline : list) areas.push_back(polyline->Area());
    EXPECT_EQ(areas, (std::vector<double>{-9, 4, 1}));
    list.SortByArea(false);
    areas.clear();
    for (const TVPolyline2D* polyline : list) areas.push_back(std::fabs(polyline->Area()));
    EXPECT_EQ(areas, (std::vector<double>{1, 4, 9}));

    // Equal areas keep their order; a borrowing list holding one polyline twice sorts too.
    TOwned same({Square(0, 0, 1), Square(5, 5, 1), Square(0, 0, 2), Square(9, 9, 1)});
    same.SortByArea(true);
    EXPECT_EQ(same[0].First(), TPoint2D(0, 0));
    EXPECT_EQ(same[1].First(), TPoint2D(0, 0));
    EXPECT_EQ(same[2].First(), TPoint2D(5, 5));
    EXPECT_EQ(same[3].First(), TPoint2D(9, 9));
    TVPolyline2D twice = Square(0, 0, 1);
    TVPolyline2D big = Square(0, 0, 4);
    TVPolyline2DList borrowed(false);
    for (TVPolyline2D* polyline : {&twice, &big, &twice}) borrowed.Add(*polyline);
    borrowed.SortByArea(true);
    EXPECT_EQ(&borrowed[0], &big);
}

}  // namespace
}  // namespace vornalgo
