/*
 * Checks TFloatVector on short vectors whose results can be worked out by hand: norms, comparison,
 * construction, editing and arithmetic. As with matrices, copies share one store, and in-place
 * arithmetic writes into it, but a change of length detaches the vector first. Operators return
 * new storage. Misuse is told apart by exception type, with EGeometry for sizes that do not fit
 * and ERangeError for element access.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MatrixBuilders.h"
#include "tests/support/ExpectFailure.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"
#include "vornalgo/platform/DebugOutput.h"

namespace vornalgo {
namespace {

using testing::ExpectFailure;
using testing::ExpectVectorNear;

TEST(FloatVectorTest, NormsOfSmallVectors) {
    // Expected results for one vector; absMaxIndex is the position that GetAbsMax writes to its
    // argument.
    struct Case {
        const char* name;
        TFloatVector vector;
        double magSqr, norm1, normInf, absMax;
        int absMaxIndex;
    };
    // For the empty vector NormInf gives -1, while GetAbsMax gives 0 at index 0. In {0, -3, 3} the
    // squares add up to 18 and the absolute values to 6, and of the two equal maxima the first, at
    // index 1, is reported.
    const std::vector<Case> cases = {
        {"empty", TFloatVector(), 0.0, 0.0, -1.0, 0.0, 0},
        {"all zero", TFloatVector(3), 0.0, 0.0, 0.0, 0.0, 0},
        {"first of equal maxima", TFloatVector{0, -3, 3}, 18.0, 6.0, 3.0, 3.0, 1},
        {"negative largest", TFloatVector{1, -4, 2}, 21.0, 7.0, 4.0, 4.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.vector.MagSqr(), c.magSqr);
        EXPECT_EQ(c.vector.Mag(), std::sqrt(c.magSqr));
        EXPECT_EQ(c.vector.Norm2(), c.vector.Mag());
        EXPECT_EQ(c.vector.Norm1(), c.norm1);
        EXPECT_EQ(c.vector.NormInf(), c.normInf);
        // None of the cases expects -7, so the check below proves that the index is written even
        // for an empty vector.
        int index = -7;
        EXPECT_EQ(c.vector.GetAbsMax(index), c.absMax);
        EXPECT_EQ(index, c.absMaxIndex);
    }
}

TEST(FloatVectorTest, EqulsIsStrictAndOperatorIsExact) {
    // The difference is exactly 0.5, and the bound itself does not pass. The matrix version of
    // Equls does accept it.
    EXPECT_FALSE(TFloatVector{1.0}.Equls(TFloatVector{1.5}, 0.5));
    EXPECT_TRUE(TFloatVector{1.0}.Equls(TFloatVector{1.4}, 0.5));
    // The sign of the tolerance is ignored, so -0.5 acts as 0.5.
    EXPECT_TRUE(TFloatVector{1.0}.Equls(TFloatVector{1.4}, -0.5));
    EXPECT_FALSE(TFloatVector{1.0}.Equls(TFloatVector{1.0, 2.0}, 1.0));
    // With no elements there is no difference to test, so even a tolerance of 0 passes.
    EXPECT_TRUE(TFloatVector().Equls(TFloatVector(), 0.0));
    EXPECT_TRUE((TFloatVector{1, 2} == TFloatVector{1, 2}));
    // 2.0000000000000004 is the next double after 2, so a difference in the last bit is enough.
    EXPECT_FALSE((TFloatVector{1, 2} == TFloatVector{1, 2.0000000000000004}));
    EXPECT_FALSE((TFloatVector{1, 2} == TFloatVector{1}));
}

TEST(FloatVectorTest, ConstructionFromValues) {
    // Parentheses mean size and fill value; braces list the elements themselves.
    EXPECT_EQ(TFloatVector(2, 1.5), (TFloatVector{1.5, 1.5}));
    const std::vector<double> values = {3, 4};
    EXPECT_EQ(TFloatVector(std::span<const double>(values)), (TFloatVector{3, 4}));
    EXPECT_EQ(TFloatVector(TList<double>{5, 6}), (TFloatVector{5, 6}));
    EXPECT_EQ(TFloatVector(0).GetSize(), 0);
}

TEST(FloatVectorTest, CopiesShareTheStoreUntilALengthChange) {
    TFloatVector a{1, 2, 3};
    TFloatVector b = a;
    b.SetItem(0, 10);
    EXPECT_EQ(a[0], 10);
    a[1] = 20;
    EXPECT_EQ(b.GetItem(1), 20);
    // The longer b gets its own store with a zero added at the end, so the 30 written next does
    // not reach a.
    b.SetSize(4);
    b.SetItem(2, 30);
    EXPECT_EQ(a, (TFloatVector{10, 20, 3}));
    EXPECT_EQ(b, (TFloatVector{10, 20, 30, 0}));

    TFloatVector c = a.Clone();
    c[0] = -1;
    EXPECT_EQ(a[0], 10);
    EXPECT_FALSE(c.SharesStore(a));

    // Operators return new storage, in-place operations write the shared store.
    TFloatVector d = a;
    const TFloatVector sum = a + d;
    EXPECT_FALSE(sum.SharesStore(a));
    d.Multiply(2);
    EXPECT_EQ(a, (TFloatVector{20, 40, 6}));
}

TEST(FloatVectorTest, RemovingAnElementDetachesFirst) {
    // The other copy keeps its elements in place rather than seeing them moved down.
    TFloatVector a{1, 2, 3, 4};
    const TFloatVector b = a;
    a.ExceptItem(1);
    EXPECT_EQ(a, (TFloatVector{1, 3, 4}));
    EXPECT_EQ(b, (TFloatVector{1, 2, 3, 4}));
    // Index 2 is now the last element, so nothing has to move down. Afterwards the size is 2 and
    // the same index is refused.
    a.ExceptItem(2);
    EXPECT_EQ(a, (TFloatVector{1, 3}));
    ExpectFailure<EGeometry>([&] { a.ExceptItem(2); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { a.ExceptItem(-1); }, kMatrixSizeError);
}

TEST(FloatVectorTest, IndicesAndSizesAreChecked) {
    TFloatVector a{1, 2};
    EXPECT_THROW((void)a.GetItem(2), ERangeError);
    EXPECT_THROW((void)a.GetItem(-1), ERangeError);
    EXPECT_THROW(a.SetItem(2, 0), ERangeError);
    EXPECT_THROW((void)a[5], ERangeError);
    EXPECT_THROW((void)TFloatVector()[0], ERangeError);
    // The refused SetItem changed nothing.
    EXPECT_EQ(a, (TFloatVector{1, 2}));
    ExpectFailure<EGeometry>([] { TFloatVector(-1); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([] { TFloatVector(-2, 1.0); }, kMatrixSizeError);
    // A negative size is an EGeometry in the constructors but an EAssertionFailed here, and the
    // old length stays.
    EXPECT_THROW(a.SetSize(-1), EAssertionFailed);
    EXPECT_EQ(a.GetSize(), 2);
}

TEST(FloatVectorTest, ShapeEditing) {
    TFloatVector a{1, 2, 3};
    a.Expand(TFloatVector{4});
    EXPECT_EQ(a, (TFloatVector{1, 2, 3, 4}));
    // The vector is its own source, so only the four original elements may be appended while it
    // grows to eight.
    a.Expand(a);
    EXPECT_EQ(a, (TFloatVector{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(a.SubVector(2, 3), (TFloatVector{3, 4, 1}));
    // A start equal to the size is allowed when nothing is taken.
    EXPECT_EQ(a.SubVector(8, 0).GetSize(), 0);
    // Of the last two pairs, {6, 3} would end at 9 with only 8 elements, and {9, 0} starts beyond
    // the end although it takes none.
    for (const auto& [start, count] : std::vector<std::pair<int, int>>{{-1, 1}, {0, -1}, {6, 3}, {9, 0}})
        ExpectFailure<EGeometry>([&, s = start, n = count] { (void)a.SubVector(s, n); }, kMatrixSizeError);
    a.FreeData();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(FloatVectorTest, ArithmeticInPlaceAndByOperators) {
    const TFloatVector a{1, -2, 3};
    const TFloatVector b{4, 5, -6};
    EXPECT_EQ(a + b, (TFloatVector{5, 3, -3}));
    EXPECT_EQ(a - b, (TFloatVector{-3, -7, 9}));
    // Between two vectors * is the dot product, a single number, whereas with a number it scales.
    EXPECT_EQ(a * b, 4 - 10 - 18);
    EXPECT_EQ(a * 2.0, (TFloatVector{2, -4, 6}));
    EXPECT_EQ(2.0 * a, (TFloatVector{2, -4, 6}));
    EXPECT_EQ(a / 0.5, (TFloatVector{2, -4, 6}));
    EXPECT_EQ(-a, (TFloatVector{-1, 2, -3}));
    ExpectFailure<EGeometry>([&] { (void)(a + TFloatVector{1}); }, kMatrixSizeError);
    ExpectFailure<EGeometry>([&] { (void)(a * TFloatVector{1}); }, kMatrixSizeError);
    EXPECT_THROW((void)(a / 0.0), EAssertionFailed);

    // Without the clone c would share a's store, and the in-place calls would change a despite its
    // const.
    TFloatVector c = a.Clone();
    c.Add(b);
    c.Subtract(a);
    // Adding b and subtracting a takes {1, -2, 3} to {5, 3, -3} and then to {4, 5, -6}, exact
    // because the values are whole numbers.
    EXPECT_EQ(c, b);
    c.Negative();
    c.Divide(2);
    EXPECT_EQ(c, (TFloatVector{-2, -2.5, 3}));
    EXPECT_THROW(c.Divide(0), EAssertionFailed);
    ExpectFailure<EGeometry>([&] { c.Add(TFloatVector{1}); }, kMatrixSizeError);
    // Neither the division by zero nor the addition of a shorter vector left a partial result.
    EXPECT_EQ(c, (TFloatVector{-2, -2.5, 3}));

    TFloatVector d{3, 4};
    // The length is 5, giving 3/5 and 4/5. A vector of length 0 has no direction and is left as it
    // is.
    d.Normalize();
    ExpectVectorNear(d, TFloatVector{0.6, 0.8}, 1e-15);
    TFloatVector zero(2);
    zero.Normalize();
    EXPECT_EQ(zero, TFloatVector(2));
}

TEST(FloatVectorTest, TestShowGoesToTheDebugSink) {
    std::vector<std::string> lines;
    SetDebugSink([&lines](std::string_view text) { lines.emplace_back(text); });
    // With true the name and each indexed element are separate lines; with false the name and the
    // values share one line.
    TFloatVector{1.5, -2}.TestShow("v", true);
    TFloatVector{1.5}.TestShow("w", false);
    // Detaches the sink, which holds a reference to the local lines, before the test ends.
    SetDebugSink({});
    const std::vector<std::string> expected = {"v", "0: 1.500000000000000000 ", "1: -2.000000000000000000 ",
                                               "w  1.500000000000000000 "};
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace vornalgo
