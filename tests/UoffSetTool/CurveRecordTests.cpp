#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "OffsetTestSupport.h"
#include "tests/support/ExpectNear.h"

namespace vornalgo {
namespace {

using testing::ExpectNear;
constexpr double kPi = std::numbers::pi;

TEST(CurveRecords, CalcPathRecordsEveryVertex) {
    TGeCurve2Ds chain;
    chain.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(1, 0)));
    chain.Add(std::make_unique<TGeLine2D>(TPoint2D(1, 0), TPoint2D(1, 1)));
    TIntPointInfoDic dic;
    TPath path;
    chain.CalcPath(0.01, dic, path);
    EXPECT_EQ(path, (TPath{{0, 0}, {100000, 0}, {100000, 100000}}));
    TIntPointInfos* middle = nullptr;
    ASSERT_TRUE(dic.GetValue({100000, 0}, middle));
    ASSERT_EQ(middle->Count(), 2);
    EXPECT_EQ(*middle->begin(), TIntPointInfo(1.0, 0, chain.Item(0)));
    EXPECT_EQ(*std::next(middle->begin()), TIntPointInfo(0.0, 1, chain.Item(1)));

    // Closed: the repeated first point leaves the path but keeps its record.
    chain.Add(std::make_unique<TGeLine2D>(TPoint2D(1, 1), TPoint2D(0, 0)));
    TIntPointInfoDic closedDic;
    chain.CalcPath(0.01, closedDic, path);
    EXPECT_EQ(path.size(), 3u);
    TIntPointInfos* first = nullptr;
    ASSERT_TRUE(closedDic.GetValue({0, 0}, first));
    EXPECT_EQ(first->Count(), 2);
    TPoint2D pos;
    EXPECT_TRUE(closedDic.GetActualPos({100000, 0}, pos));
    ExpectNear(pos, {1, 0});
    EXPECT_FALSE(closedDic.GetActualPos({7, 3}, pos));
    ExpectNear(pos, {7e-5, 3e-5});
    const auto copy = closedDic.Clone();
    EXPECT_EQ(copy->Count(), closedDic.Count());
}

// 40,000 chains sampled one by one into one dictionary: each call must add to the table, not copy it (making
// room for the exact new total on every call made this quadratic).
TEST(CurveRecords, ManyChainsIntoOneDictionary) {
    constexpr int kChains = 40000;
    TGeCurve2DsContainer chains;
    TIntPointInfoDic dic;
    TPath path;
    for (int k = 0; k < kChains; ++k) {
        TGeCurve2Ds& chain = chains[chains.Add(std::make_unique<TGeCurve2Ds>())];
        chain.Add(std::make_unique<TGeLine2D>(TPoint2D(k, 0), TPoint2D(k, 1)));
        chain.CalcPath(0.01, dic, path);
    }
    EXPECT_EQ(dic.Count(), 2 * kChains);
    TIntPointInfos* last = nullptr;
    ASSERT_TRUE(dic.GetValue({100000LL * (kChains - 1), 100000}, last));
    ASSERT_EQ(last->Count(), 1);
    EXPECT_EQ(*last->begin(), TIntPointInfo(1.0, 0, chains.Last().Item(0)));
}

TEST(CurveRecords, RecordSetsAndTheirOrder) {
    const TGeLine2D line1({0, 0}, {1, 0});
    const TGeLine2D line2({1, 0}, {1, 1});
    const TGeCircularArc2D arc({0, 0}, 1.0, 0.0, kPi);
    TIntPointInfos infos;
    infos.Add({0.5, 3, &arc});
    infos.Add({0.0, 1, &line1});
    infos.Add({0.0, 2, &line2});
    const TIntPointInfoList sorted = infos.GetInfoList();
    ASSERT_EQ(sorted.Count(), 3);
    EXPECT_EQ(sorted[0].FOwner, &line2);
    EXPECT_EQ(sorted[1].FOwner, &line1);
    EXPECT_EQ(sorted[2].FOwner, &arc);
    // Into a list in use: it holds the same sorted records and nothing of before.
    TIntPointInfoList reused;
    reused.Add({0.7, 9, &line1});
    infos.GetInfoList(reused);
    EXPECT_EQ(reused.Items(), sorted.Items());

    TIntPointInfos other;
    other.Add({0.9, 7, &line1});
    other.Add({0.1, 8, &arc});
    const auto common = infos.IntersectionTo(other);
    EXPECT_EQ(common->Count(), 2);
    EXPECT_FALSE(common->IsContainsInfoOwner(&line2));
    EXPECT_EQ(infos.Count(), 3);
    infos.Intersection(other);
    EXPECT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos.Clone()->Count(), 2);

    // Exact crossings of line2 (x = 1) with the arc (the upper half circle of radius 1) and with line1.
    TIntPointInfos edge;
    edge.Add({0.0, 0, &line2});
    const TList<TIntersect2D> crossings = edge.GetCrossPos(other);
    ASSERT_EQ(crossings.Count(), 2);
    for (const TIntersect2D& crossing : crossings) ExpectNear(crossing.Point(), {1, 0}, 1e-9);
    TIntPointInfos moved;
    moved.Add({0.3, 1, &line2});
    moved.Add({0.3, 2, &line1});
    moved.Add({0.3, 4, &arc});
    const TGeLine2D far({5, 5}, {6, 6});
    moved.Add({0.3, 5, &far});
    moved.UpdateByActCross(crossings[0]);
    EXPECT_EQ(moved.Count(), 3);  // the far line does not pass through the crossing
    // Every record through (1, 0) takes its parameter there.
    for (const TIntPointInfo& info : moved) ExpectNear(info.GetPos(), {1, 0}, 1e-9);
}

TEST(CurveRecords, UnionCountsCrossingsOnlyWhenItChangesThePaths) {
    TGeCurve2Ds square;
    const TPoint2D corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int k = 0; k < 4; ++k) square.Add(std::make_unique<TGeLine2D>(corners[k], corners[(k + 1) % 4]));
    TIntPointInfoDic dic;
    TPaths paths(1);
    square.CalcPath(0.01, dic, paths[0]);
    TPaths united;
    int crossings = -1;
    dic.CalcUnionAndCrossByClipper(paths, pftNonZero, united, crossings);
    EXPECT_EQ(crossings, 0);
    EXPECT_EQ(united.size(), 1u);

    // A figure eight: its crossing gets exact records of both crossing lines.
    TGeCurve2Ds bowTie;
    const TPoint2D tie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    for (int k = 0; k < 4; ++k) bowTie.Add(std::make_unique<TGeLine2D>(tie[k], tie[(k + 1) % 4]));
    TIntPointInfoDic tieDic;
    bowTie.CalcPath(0.01, tieDic, paths[0]);
    tieDic.CalcUnionAndCrossByClipper(paths, pftNonZero, united, crossings);
    EXPECT_GE(crossings, 1);
    EXPECT_EQ(united.size(), 2u);
    TIntPointInfos* center = nullptr;
    ASSERT_TRUE(tieDic.GetValue({500000, 500000}, center));
    ASSERT_EQ(center->Count(), 2);
    EXPECT_TRUE(center->IsContainsInfoOwner(bowTie.Item(0)));
    EXPECT_TRUE(center->IsContainsInfoOwner(bowTie.Item(2)));
    for (const TIntPointInfo& info : *center) EXPECT_NEAR(info.FParam, 0.5, 1e-12);

    // Records held back as samples reach the dictionary only when the union changed the paths, and then as
    // CalcPath would have put them there, followed by the crossings' records.
    const auto expectSameDictionary = [](const TIntPointInfoDic& actual, const TIntPointInfoDic& expected) {
        ASSERT_EQ(actual.Count(), expected.Count());
        for (auto a = actual.begin(), e = expected.begin(); e != expected.end(); ++a, ++e) {
            EXPECT_EQ(a->Key, e->Key);
            EXPECT_TRUE(std::equal(a->Value->begin(), a->Value->end(), e->Value->begin(), e->Value->end()));
        }
    };
    for (const TGeCurve2Ds* chain : {&square, &bowTie}) {
        std::vector<TPathSample> samples;
        TPaths held(1);
        chain->CalcPath(0.01, samples, held[0]);
        TIntPointInfoDic heldDic;
        int heldCrossings = -1;
        heldDic.CalcUnionAndCrossByClipper(held, samples, pftNonZero, united, heldCrossings);
        TIntPointInfoDic direct;
        chain->CalcPath(0.01, direct, paths[0]);
        EXPECT_EQ(held, paths);
        direct.CalcUnionAndCrossByClipper(paths, pftNonZero, united, crossings);
        EXPECT_EQ(heldCrossings, crossings);
        if (chain == &square) {
            EXPECT_TRUE(heldDic.IsEmpty());
        } else {
            expectSameDictionary(heldDic, direct);
        }
    }
}

TEST(CurveRecords, RebuildFromPolygons) {
    // A pie slice: line, quarter arc, line; the union leaves its polygon unchanged.
    TGeCurve2Ds slice;
    slice.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 0), TPoint2D(10, 0)));
    slice.Add(std::make_unique<TGeCircularArc2D>(TPoint2D(0, 0), 10.0, 0.0, kPi / 2));
    slice.Add(std::make_unique<TGeLine2D>(TPoint2D(0, 10), TPoint2D(0, 0)));
    TIntPointInfoDic dic;
    TPaths paths(1);
    slice.CalcPath(0.01, dic, paths[0]);
    TPaths united;
    int crossings = -1;
    dic.CalcUnionAndCrossByClipper(paths, pftNonZero, united, crossings);
    EXPECT_EQ(crossings, 0);
    TPath closed = paths[0];
    closed.push_back(closed.front());
    std::unique_ptr<TGeCurve2Ds> rebuilt;
    dic.GetCurvesByPath(closed, rebuilt);
    ASSERT_EQ(rebuilt->Count(), 3);
    for (int k = 0; k < 3; ++k) {
        ExpectNear(rebuilt->Item(k)->StartPoint(), slice.Item(k)->StartPoint(), 1e-12);
        ExpectNear(rebuilt->Item(k)->EndPoint(), slice.Item(k)->EndPoint(), 1e-12);
    }
    const auto* arc = testing::AsArc(rebuilt->Item(1));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->GetSweepAngle(), kPi / 2, 1e-12);

    // Run backwards, the pieces are reversed so that the chain stays continuous.
    TPath backwards(closed.rbegin(), closed.rend());
    dic.GetCurvesByPath(backwards, rebuilt);
    ASSERT_EQ(rebuilt->Count(), 3);
    EXPECT_NEAR(testing::AsArc(rebuilt->Item(1))->GetSweepAngle(), -kPi / 2, 1e-12);
    for (int k = 1; k < 3; ++k) ExpectNear(rebuilt->Item(k - 1)->EndPoint(), rebuilt->Item(k)->StartPoint(), 1e-12);

    // A vertex without records inside the first line: the walk links the vertices with straight lines.
    TPath interrupted = {{0, 0}, {500000, 0}, {1000000, 0}};
    dic.GetCurvesByPath(interrupted, rebuilt);
    ASSERT_EQ(rebuilt->Count(), 2);
    ExpectNear(rebuilt->Item(0)->EndPoint(), {5, 0}, 1e-12);

    dic.GetCurvesByPath(TPath{{0, 0}}, rebuilt);
    EXPECT_TRUE(rebuilt->IsEmpty());
}

}  // namespace
}  // namespace vornalgo
