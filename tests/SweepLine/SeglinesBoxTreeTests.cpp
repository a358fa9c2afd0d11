/*
 * Holds the box searches behind the R-tree driver to the answers of a plain TRTree<int>. Boxes go
 * into TSeglinesBoxTree and the oracle in the same order, and each box is searched for before it
 * is inserted, so a search finds earlier boxes only. FindEarlierMeetings works out the same hits
 * for all boxes beforehand, or returns false when it declines a set. The last test compares the
 * whole driver, bit for bit, with a simple loop over the oracle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SegmentSets.h"
#include "vornalgo/algorithms/SweepLine.h"
#include "vornalgo/algorithms/SweepLine/SeglinesBoxTree.h"
#include "vornalgo/algorithms/TaloType/rtree/RTree.h"

namespace vornalgo {
namespace {

using seglines_detail::FindEarlierMeetings;
using seglines_detail::TSeglinesBoxTree;

// The number of rounds comes from the environment, 6 when unset. Text that atoi reads as 0, and
// negative numbers, give 1, so the loops run at least once.
int Rounds() {
    const char* value = std::getenv("VORNALGO_SWEEP_ROUNDS");
    return value == nullptr ? 6 : std::max(1, std::atoi(value));
}

// The name is more than a label for messages: SearchesAsTheRTree reads it to decide whether the
// grid must take the set or decline it.
struct TBoxSet {
    std::string name;
    std::vector<TVRect2D> boxes;
    double tol;
};

std::vector<TVRect2D> BoxesOf(const TList<TVLine2D>& lines) {
    std::vector<TVRect2D> boxes;
    for (const TVLine2D& line : lines) boxes.push_back(line.BoundBox());
    return boxes;
}

// Sets that take every path: the grid of meetings, and each reason to search the tree instead (a tolerance of
// 0 or below, a frame round everything, a crowd at one point).
std::vector<TBoxSet> BoxSets(int round) {
    using namespace testing;
    // Sets grow with the round, from 300 boxes in round 0 to 1,050 in round 5. The seed depends on
    // the round alone, so a failing round can be repeated.
    const int count = 300 + 150 * round;
    const unsigned seed = 4100u + static_cast<unsigned>(round);
    std::vector<TBoxSet> sets;
    const std::pair<TSegmentSetKind, const char*> kinds[] = {{kRandomSegments, "random"}, {kGridSegments, "grid"},
                                                             {kCollinearRuns, "collinear"}, {kAxisRuns, "axis"},
                                                             {kStarKnots, "star"}, {kFarGrid, "far grid"}};
    for (const auto& [kind, name] : kinds) sets.push_back({name, BoxesOf(MakeSegmentSet(kind, count, seed)), 1e-6});
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, 300.0);
    std::uniform_real_distribution<double> size(0.0, 12.0);
    std::vector<TVRect2D> mixed;
    for (int i = 0; i < count; ++i) {
        const double x = place(random);
        const double y = place(random);
        // Boxes of every size down to points, some touching exactly at a cell-sized pitch.
        const double w = i % 5 == 0 ? 0.0 : size(random);
        // Zero width comes at every 5th box and zero height at every 7th, so box 35 is a point.
        const double h = i % 7 == 0 ? 0.0 : size(random);
        // TVRect2D takes top, left, bottom, right, with top the larger Y. Every third box is
        // snapped to a cell of 6: x = 14, y = 20 gives 12 to 18 across and 18 to 24 up, sharing
        // exact edges with its neighbours.
        mixed.push_back(i % 3 == 0 ? TVRect2D(std::floor(y / 6) * 6 + 6, std::floor(x / 6) * 6, std::floor(y / 6) * 6,
                                              std::floor(x / 6) * 6 + 6)
                                   : TVRect2D(y + h, x, y, x + w));
    }
    sets.push_back({"mixed", mixed, 1e-6});
    // The same boxes again under other tolerances, so that only the tolerance can change the path
    // taken.
    sets.push_back({"mixed, tolerance 0.5", mixed, 0.5});
    sets.push_back({"mixed, tolerance 0", mixed, 0.0});
    sets.push_back({"mixed, tolerance -1", mixed, -1.0});
    std::vector<TVRect2D> framed = mixed;
    // Put in the middle, so that the first half of the boxes is searched without the frame in the
    // tree and the rest with it.
    framed.insert(framed.begin() + count / 2, TVRect2D(301, -1, -1, 301));
    sets.push_back({"framed", framed, 1e-6});
    std::vector<TVRect2D> crowd;
    // Every box holds the origin, so all pairs meet: 300 boxes make 44,850 meetings.
    for (int i = 0; i < count; ++i) crowd.push_back(TVRect2D(size(random), -size(random), -size(random), size(random)));
    sets.push_back({"crowd", crowd, 1e-6});
    return sets;
}

TEST(SeglinesBoxTree, SearchesAsTheRTree) {
    // After every insertion both trees answer a search of the next box, and of a box already in, alike and in
    // the same order; the meetings found beforehand are the same hits, put in that order by their keys.
    int onGrid = 0;
    int byTree = 0;
    for (int round = 0; round < Rounds(); ++round) {
        for (const auto& [name, boxes, tol] : BoxSets(round)) {
            SCOPED_TRACE(name + " #" + std::to_string(round));
            std::vector<int> start;
            std::vector<int> earlier;
            // When this is false, start and earlier are not read below and only the two trees are
            // compared.
            const bool found = FindEarlierMeetings(boxes, tol, start, earlier);
            ++(found ? onGrid : byTree);
            // Only these outcomes are fixed. The other sets may go either way, and the counters
            // make sure that both ways occurred.
            if (tol <= 0 || name == "crowd") {
                EXPECT_FALSE(found);
            } else if (name == "mixed") {
                EXPECT_TRUE(found);
            }
            TRTree<int> oracle(8);
            TSeglinesBoxTree tree;
            TList<int> expected;
            std::vector<int> hits;
            for (std::size_t p = 0; p < boxes.size(); ++p) {
                // Box p is not in the trees yet, while box p / 2 is, except at p = 0, when both
                // trees are empty.
                for (const TVRect2D& region : {boxes[p], boxes[p / 2]}) {
                    expected.Clear();
                    oracle.Search(region, expected, tol);
                    hits.clear();
                    tree.Search(region, hits, tol);
                    // Compared without sorting: the order of the hits is part of what must agree.
                    ASSERT_EQ(std::vector<int>(expected.begin(), expected.end()), hits) << "box " << p;
                }
                // Searched again because the loop above left the hits of box p / 2 in expected.
                expected.Clear();
                oracle.Search(boxes[p], expected, tol);
                if (found) {
                    std::vector<std::pair<std::uint64_t, int>> keyed;
                    // The meetings of box p are earlier[start[p]] up to, but not including,
                    // earlier[start[p + 1]], so start has one entry more than there are boxes. The
                    // keys are asked for while the tree holds just the boxes before p, the state
                    // that the oracle's search saw.
                    for (int k = start[p]; k < start[p + 1]; ++k) keyed.emplace_back(tree.OrderKey(earlier[k]), earlier[k]);
                    std::sort(keyed.begin(), keyed.end());
                    hits.clear();
                    for (const auto& entry : keyed) hits.push_back(entry.second);
                    ASSERT_EQ(std::vector<int>(expected.begin(), expected.end()), hits) << "meetings of box " << p;
                }
                // Inserted only after all searches for p, and in both trees under the same number;
                // otherwise a box would find itself and the orders could not be compared.
                oracle.Insert(static_cast<int>(p), boxes[p]);
                tree.Insert(static_cast<int>(p), boxes[p]);
            }
        }
    }
    // Without these two checks the test could pass with one of the paths never run.
    EXPECT_GT(onGrid, 0);
    EXPECT_GT(byTree, 0);
}

TEST(SeglinesBoxTree, FindsMeetingsAcrossBandsOfRows) {
    // Enough boxes for the grid to be taken in many bands of rows, with tall boxes that reach over several
    // bands and boxes that touch across a band's border only within the tolerance.
    std::mt19937 random(8800);
    const int count = 24000;
    // One segment to each 100 square units, on a square about 1,549 wide, keeps the set sparse
    // enough for the grid, which the assertion below requires.
    const double side = std::sqrt(100.0 * count);
    std::uniform_real_distribution<double> place(0.0, side);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    std::vector<TVRect2D> boxes;
    for (int i = 0; i < count; ++i) {
        const TPoint2D start(place(random), place(random));
        const double angle = turn(random);
        // One segment in 50 is 150 long instead of 10, which gives the tall boxes.
        const double length = i % 50 == 0 ? 150.0 : 10.0;
        boxes.push_back(TVLine2D(start, start + TPoint2D(std::cos(angle), std::sin(angle)) * length).BoundBox());
        if (i % 97 == 0) {
            const TVRect2D& last = boxes.back();
            // The new box starts 5e-7 above the top of the last one, inside the tolerance of 1e-6,
            // so the two meet only because of it. It is built before push_back can move the
            // storage that last refers to, and last is not used afterwards.
            boxes.push_back(TVRect2D(last.Top + 3.0, last.Left, last.Top + 5e-7, last.Right));
        }
    }
    std::vector<int> start;
    std::vector<int> earlier;
    // An assertion, not an expectation, since the loop below indexes start and earlier.
    ASSERT_TRUE(FindEarlierMeetings(boxes, 1e-6, start, earlier));
    TRTree<int> oracle(8);
    TList<int> expected;
    for (std::size_t p = 0; p < boxes.size(); ++p) {
        expected.Clear();
        oracle.Search(boxes[p], expected, 1e-6);
        std::vector<int> wanted(expected.begin(), expected.end());
        std::vector<int> found(earlier.begin() + start[p], earlier.begin() + start[p + 1]);
        // Both sides are sorted because the grid lists meetings in an order of its own; the order
        // by key is covered by the test above.
        std::sort(wanted.begin(), wanted.end());
        std::sort(found.begin(), found.end());
        ASSERT_EQ(wanted, found) << "box " << p;
        oracle.Insert(static_cast<int>(p), boxes[p]);
    }
}

// The R-tree driver as a plain search of TRTree<int> gives it, for the driver to match bit for bit.
TList<TSeglineIntersectInfo> ByTreeSearch(const TList<TVLine2D>& lines, double minLength, double tol) {
    TList<TSeglineIntersectInfo> result;
    TRTree<int> tree(8);
    TList<int> hits;
    for (int i = 0; i < lines.Count(); ++i) {
        // Written as a negation so that a NaN length is skipped too. A skipped line never enters
        // the tree and so cannot be a hit for a later one.
        if (!(lines[i].Length() > minLength)) continue;
        hits.Clear();
        // The search comes before the insertion of line i, so each pair turns up once, with j < i,
        // and no line meets itself.
        tree.Search(lines[i].BoundBox(), hits, tol);
        for (const int j : hits) {
            std::optional<TSeglineIntersectInfo> info;
            // Boxes that meet do not mean segments that meet: CalcIntersectInfo decides, and info
            // is made anew for each pair so that no earlier result is carried over.
            if (TSeglinesIntersector::CalcIntersectInfo(j, i, lines[j], lines[i], tol, info)) result.Add(*info);
        }
        tree.Insert(i, lines[i].BoundBox());
    }
    return result;
}

// Turns each result into 11 words, 3 for the flag and indices and 8 for the numbers, in the order
// of the list. Equal vectors therefore mean the same results in the same order.
std::vector<std::uint64_t> Bits(const TList<TSeglineIntersectInfo>& infos) {
    std::vector<std::uint64_t> bits;
    for (const auto& info : infos) {
        bits.push_back(info.IsPt);
        bits.push_back(static_cast<std::uint64_t>(info.LineIdxA));
        bits.push_back(static_cast<std::uint64_t>(info.LineIdxB));
        for (const double value : {info.Pt1.X, info.Pt1.Y, info.Pt2.X, info.Pt2.Y, info.ParamA1, info.ParamB1,
                                   info.ParamA2, info.ParamB2}) {
            std::uint64_t word = 0;
            // Copying the bits makes the comparison stricter than == on doubles: 0.0 and -0.0
            // differ, and a last-digit difference shows.
            std::memcpy(&word, &value, sizeof word);
            bits.push_back(word);
        }
    }
    return bits;
}

// Sets spread as drawings are, which the driver pairs on the grid: random segments of length 10, one to each
// 100 square units; a lattice of pitch 10 whose sides share ends, with diagonals, shuffled; collinear pieces
// overlapping along rows and columns.
std::vector<std::pair<std::string, TList<TVLine2D>>> SpreadSets(int round) {
    const int count = 1500 + 500 * round;
    std::mt19937 random(6100u + static_cast<unsigned>(round));
    const double side = std::sqrt(100.0 * count);
    std::uniform_real_distribution<double> place(0.0, side);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    std::vector<std::pair<std::string, TList<TVLine2D>>> sets;
    TList<TVLine2D> scattered;
    for (int i = 0; i < count; ++i) {
        const TPoint2D start(place(random), place(random));
        const double angle = turn(random);
        scattered.Add({start, start + TPoint2D(std::cos(angle), std::sin(angle)) * 10.0});
    }
    sets.emplace_back("scattered", scattered);
    TList<TVLine2D> lattice;
    // About count / 3 cells with two sides each and a diagonal in every third or so. At 1,500 this
    // is 22 by 22 cells, 968 sides and 162 diagonals.
    const int cells = static_cast<int>(std::sqrt(count / 3.0));
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const TPoint2D corner(10.0 * i, 10.0 * j);
            lattice.Add({corner, corner + TPoint2D(10, 0)});
            // Given from the top down, so that starts and ends of different segments share lattice
            // points.
            lattice.Add({corner + TPoint2D(0, 10), corner});
            if ((i + j) % 3 == 0) lattice.Add({corner, corner + TPoint2D(10, 10)});
        }
    // A Fisher-Yates shuffle written out: mt19937 gives the same numbers with every standard
    // library, while the result of std::shuffle may differ between them.
    for (int i = lattice.Count() - 1; i > 0; --i) std::swap(lattice[i], lattice[static_cast<int>(random() % (i + 1))]);
    sets.emplace_back("lattice", lattice);
    TList<TVLine2D> runs;
    for (int i = 0; i < count; ++i) {
        const double row = 10.0 * std::floor(place(random) / 10.0);
        const double at = place(random);
        // Lengths run from 1 to 13 on rows 10 apart, so pieces on one row overlap or leave gaps.
        // Those below 2 are what the minimum length of 2.0 in the test drops.
        const double length = 1.0 + place(random) / side * 12.0;
        // Even pieces run left to right, odd ones from the top down, so both directions of travel
        // occur.
        runs.Add(i % 2 == 0 ? TVLine2D({at, row}, {at + length, row}) : TVLine2D({row, at + length}, {row, at}));
    }
    sets.emplace_back("runs", runs);
    return sets;
}

TEST(SeglinesBoxTree, RTreeDriverGivesTheTreeSearchResults) {
    for (int round = 0; round < Rounds(); ++round) {
        for (const auto& [name, lines] : SpreadSets(round)) {
            std::vector<int> start;
            std::vector<int> earlier;
            // Makes sure that the comparison below covers the grid path; a set the grid declined
            // would only compare one tree search with another.
            EXPECT_TRUE(FindEarlierMeetings(BoxesOf(lines), 1e-6, start, earlier)) << name;
            for (const auto& [minLength, tol] : {std::pair{0.0, 1e-6}, {2.0, 1e-3}}) {
                SCOPED_TRACE(name + " #" + std::to_string(round) + " tol " + std::to_string(tol));
                // The driver must give the same pairs in the same order with identical numbers, so
                // a change to its pairing may not alter even the last bit of a result.
                EXPECT_EQ(Bits(ByTreeSearch(lines, minLength, tol)),
                          Bits(TSeglinesIntersector::GetIntersectInfosByRTree(lines, minLength, tol)));
            }
        }
    }
    // The dense generated sets, which mostly go to the tree's searches, and a tolerance of 0, which always does.
    using namespace testing;
    const std::pair<TSegmentSetKind, const char*> kinds[] = {{kRandomSegments, "random"}, {kGridSegments, "grid"},
                                                             {kCollinearRuns, "collinear"}, {kAxisRuns, "axis"},
                                                             {kNearAxisKnots, "near-axis"}, {kStarKnots, "star"},
                                                             {kFarGrid, "far grid"}};
    for (int round = 0; round < Rounds(); ++round) {
        for (const auto& [kind, name] : kinds) {
            TList<TVLine2D> lines = MakeSegmentSet(kind, 200 + 100 * round, 5300u + static_cast<unsigned>(round));
            // The minimum length of 0.5 leaves out short segments, so the indices reported must
            // still be those of the full list.
            for (const auto& [minLength, tol] : {std::pair{0.0, 1e-6}, {0.5, 1e-3}, {0.0, 0.0}}) {
                SCOPED_TRACE(std::string(name) + " #" + std::to_string(round) + " tol " + std::to_string(tol));
                EXPECT_EQ(Bits(ByTreeSearch(lines, minLength, tol)),
                          Bits(TSeglinesIntersector::GetIntersectInfosByRTree(lines, minLength, tol)));
            }
        }
    }
}

}  // namespace
}  // namespace vornalgo
