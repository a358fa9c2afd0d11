/*
 * Exercises the platform helpers: rounding, checked integer arithmetic, assertions, number
 * formatting and parsing, lists, flag sets, random numbers and debug output. The cases sit mostly
 * on boundaries, such as ties, the ends of the integer ranges and the index one past a list. The
 * random seed, the locales and the debug sink outlive a single test, so tests that need a seed set
 * it first, and those that change a locale or the sink put it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>

#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FlagSet.h"
#include "vornalgo/platform/IntArith.h"
#include "vornalgo/platform/List.h"
#include "vornalgo/platform/NumberFormat.h"
#include "vornalgo/platform/Random.h"
#include "vornalgo/platform/Rounding.h"

namespace vornalgo {
namespace {

TEST(Rounding, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        std::int64_t nearest, floor, ceil;
    };
    // 1.4999999999999998 is the largest double below 1.5 and must not count as a tie.
    // 4503599627370497 is 2^52 + 1: adding 0.5 to it would itself round to the even 2^52 + 2, so
    // an implementation that adds a half would fail here.
    const Case cases[] = {
        {2.5, 2, 2, 3},   {-2.5, -2, -3, -2}, {3.5, 4, 3, 4},    {0.5, 0, 0, 1},
        {-0.5, 0, -1, 0}, {1.4999999999999998, 1, 1, 2},      {-7.5, -8, -8, -7},
        {4503599627370497.0, 4503599627370497, 4503599627370497, 4503599627370497},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt64(c.value), c.nearest) << c.value;
        EXPECT_EQ(FloorToInt64(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt64(c.value), c.ceil) << c.value;
    }
    // Truncation drops the fraction towards zero, where the floor of -2.7 would be -3.
    EXPECT_EQ(ToInt64(-2.7, rdTrunc), -2);
}

TEST(Rounding, NanAndOutOfRangeThrow) {
    EXPECT_THROW((void)RoundToInt64(std::nan("")), EConvertError);
    EXPECT_THROW((void)RoundToInt64(1e300), EConvertError);
    EXPECT_THROW((void)RoundToInt64(-std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_THROW((void)RoundToInt64(9223372036854775808.0), EConvertError);  // 2^63
    // The range is lopsided: -2^63 is exactly a double and still valid, while its positive
    // counterpart above is one too large.
    EXPECT_EQ(RoundToInt64(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW((void)RoundToInt32(2147483647.5), EConvertError);  // ties up to 2^31
    // The range applies to the rounded value: -2147483648.4 lies below the 32-bit minimum but
    // rounds to it. The minimum is written as a difference because 2147483648 does not fit a
    // 32-bit int.
    EXPECT_EQ(RoundToInt32(-2147483648.4), -2147483647 - 1);
}

// std::nearbyint in the default rounding mode rounds ties to even: an independent oracle.
TEST(Rounding, AgreesWithNearbyIntOnRandomValuesAndTies) {
    const double cases[] = {0.49999999999999994, -0.49999999999999994, 4503599627370495.5, -4503599627370495.5,
                            4503599627370496.0, 9.2e18, -9.2e18, 1e15 + 0.5, 123456.5, -123457.5};
    for (double value : cases) EXPECT_EQ(RoundToInt64(value), static_cast<std::int64_t>(std::nearbyint(value))) << value;
    TRandom::SetSeed(11);
    for (int i = 0; i < 100000; ++i) {
        // The factor lies in [-0.5, 0.5) and the exponent in 0 to 59, so magnitudes stay within
        // 2^58 and the casts to int64 below are defined.
        const double value = std::ldexp(TRandom::NextDouble() - 0.5, static_cast<int>(TRandom::NextInt(60)));
        const double tie = std::floor(value) + 0.5;
        ASSERT_EQ(RoundToInt64(value), static_cast<std::int64_t>(std::nearbyint(value))) << value;
        ASSERT_EQ(RoundToInt64(tie), static_cast<std::int64_t>(std::nearbyint(tie))) << tie;
        ASSERT_EQ(RoundHalfEven(tie), std::nearbyint(tie)) << tie;
    }
}

TEST(Rounding, RoundToDigitsKeepsDecimalsAndTies) {
    // The digit argument is a power of ten: -5 keeps five decimals, 2 rounds to hundreds.
    EXPECT_DOUBLE_EQ(RoundToDigits(1.23456789, -5), 1.23457);
    // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes to 12 and 37.5 to 38.
    EXPECT_DOUBLE_EQ(RoundToDigits(0.125, -2), 0.12);
    EXPECT_DOUBLE_EQ(RoundToDigits(0.375, -2), 0.38);
    EXPECT_DOUBLE_EQ(RoundToDigits(1250.0, 2), 1200.0);
    // A value far beyond int64 comes back unchanged instead of throwing, unlike in RoundToInt64.
    EXPECT_DOUBLE_EQ(RoundToDigits(1e300, -5), 1e300);
    EXPECT_THROW((void)RoundToDigits(std::nan(""), -3), EConvertError);
}

TEST(CheckedArithmetic, OverflowThrowsAndExactResultsPass) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_THROW((void)CheckedAdd(kMax, 1), EIntOverflow);
    EXPECT_THROW((void)CheckedSub(kMin, 1), EIntOverflow);
    // 2^32 × 2^31 = 2^63, one more than the maximum; the negative product further down is exactly
    // -2^63 and fits.
    EXPECT_THROW((void)CheckedMul(std::int64_t{1} << 32, std::int64_t{1} << 31), EIntOverflow);
    EXPECT_THROW((void)CheckedNeg(kMin), EIntOverflow);
    EXPECT_THROW((void)CheckedAdd32(2147483647, 1), EIntOverflow);
    EXPECT_THROW((void)CheckedMul32(65536, 32768), EIntOverflow);
    EXPECT_EQ(CheckedMul(-(std::int64_t{1} << 31), std::int64_t{1} << 32), kMin);
    EXPECT_EQ(WrappingAdd(kMax, 1), kMin);
    EXPECT_EQ(WrappingNeg(kMin), kMin);
}

TEST(CheckedArithmetic, ProductsOf128BitsAreExact) {
    constexpr std::int64_t big = (std::int64_t{1} << 62) - 1;
    // (2^62 - 1)^2 = 2^124 - 2^63 + 1, built from shifts so that the expected value does not
    // depend on the multiplication under test.
    const Int128 expected = (static_cast<Int128>(1) << 124) - (static_cast<Int128>(1) << 63) + 1;
    EXPECT_TRUE(Int128Mul(big, big) == expected);
    EXPECT_TRUE(Int128Mul(-big, big) == -expected);
    EXPECT_TRUE(Int128Mul(-big, -big) == expected);
    // Products that differ by one in 2^124 still compare apart.
    EXPECT_EQ(CompareProducts(big, big, big - 1, big + 1), 1);
    EXPECT_EQ(CompareProducts(-big, big, big, -big), 0);
    // The right side is -(big^2 - 1), one greater than -big^2, so the left product is the smaller.
    EXPECT_EQ(CompareProducts(-big, big, -(big - 1), big + 1), -1);
}

TEST(Assertions, ThrowWithOurOwnSourcePosition) {
    try {
        VORNALGO_ASSERT(1 + 1 == 3);
        // Reached only when the macro does not throw; without it the test would pass silently.
        FAIL() << "no throw";
    } catch (const EAssertionFailed& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find("Assertion failure"), std::string::npos) << message;
        EXPECT_NE(message.find("RuntimeTests.cpp:"), std::string::npos) << message;
    }
    // Every failure of the library is one std::runtime_error.
    EXPECT_THROW(throw EGeometry("x"), std::runtime_error);
    EXPECT_THROW(throw ELinkedList("x"), Exception);
}

TEST(NumberFormat, IgnoresTheProcessLocale) {
    // A comma-decimal locale, both for the C runtime (when the machine has one) and for C++ streams.
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so the bare new needs no delete. The C locale is
    // set separately below, because a locale with a custom facet has no name to pass on to
    // setlocale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A null name only queries. The result is copied because later setlocale calls may overwrite
    // the returned buffer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) break;

    EXPECT_EQ(FormatFixed(1.5, 2), "1.50");
    EXPECT_EQ(FormatFixed(-0.123456789, 16), "-0.1234567890000000");
    EXPECT_EQ(FormatFixed(2.345, 0), "2");
    EXPECT_EQ(FormatFloat(0.1), "0.1");
    EXPECT_DOUBLE_EQ(ParseFloat(" -12.5e1 "), -125.0);
    EXPECT_DOUBLE_EQ(ParseFloat("+3.25"), 3.25);
    EXPECT_EQ(ParseInt("-42"), -42);

    // The checks above use EXPECT, which carries on after a failure, so a wrong result does not
    // leave the comma locales in place for later tests.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

TEST(NumberFormat, BadTextThrows) {
    for (const char* text : {"", "1,5", "abc", "1.5x", "+-1", "--1"}) EXPECT_THROW((void)ParseFloat(text), EConvertError) << text;
    EXPECT_THROW((void)ParseInt("99999999999999999999"), EConvertError);
    EXPECT_THROW((void)ParseInt("1.0"), EConvertError);
}

TEST(Lists, IndicesAreCheckedAndLeaveTheListAsItWas) {
    TList<int> list{1, 2, 3};
    EXPECT_THROW((void)list[3], ERangeError);
    EXPECT_THROW((void)list[-1], ERangeError);
    // Insert accepts an index equal to the count, as the append at 3 below shows, but nothing
    // beyond it.
    EXPECT_THROW(list.Insert(5, 9), ERangeError);
    // The second argument is a count: two elements from index 2 would run past the end of a list
    // of three.
    EXPECT_THROW(list.DeleteRange(2, 2), ERangeError);
    EXPECT_EQ(list, (TList<int>{1, 2, 3}));
    list.Insert(3, 4);
    list.Delete(0);
    EXPECT_EQ(list, (TList<int>{2, 3, 4}));
    TList<int> empty;
    EXPECT_THROW((void)empty.Last(), ERangeError);
}

// Counts its live instances in a counter owned by the test, which must outlive them.
struct Tracked {
    explicit Tracked(int& alive) : FAlive(alive) { ++FAlive; }
    ~Tracked() { --FAlive; }
    int& FAlive;
};

TEST(Lists, ObjectListOwnershipIsVisible) {
    int alive = 0;
    {
        TObjectList<Tracked> owning(true);
        owning.Add(std::make_unique<Tracked>(alive));
        owning.Add(std::make_unique<Tracked>(alive));
        owning.Add(std::make_unique<Tracked>(alive));
        owning.Delete(0);
        EXPECT_EQ(alive, 2);
        // Extract hands the object to the caller: the list shrinks to one element, but nothing is
        // destroyed, so two stay alive.
        std::unique_ptr<Tracked> taken = owning.Extract(0);
        EXPECT_EQ(owning.Count(), 1);
        EXPECT_EQ(alive, 2);
        Tracked local(alive);
        // An owning list refuses an object passed by reference, and a borrowing list refuses a
        // unique_ptr, so ownership cannot be mixed within one list.
        EXPECT_THROW(owning.Add(local), EAssertionFailed);

        TObjectList<Tracked> borrowing(false);
        borrowing.Add(local);
        borrowing.Add(*taken);
        EXPECT_THROW(borrowing.Add(std::make_unique<Tracked>(alive)), EAssertionFailed);
    }
    // The block destroys borrowing first, then local, taken and owning. The count returns to zero
    // only if borrowing deletes nothing, owning deletes its last element and the rejected
    // unique_ptr still frees its object.
    EXPECT_EQ(alive, 0);
}

enum TColourFlag : std::uint8_t { cfRed, cfGreen, cfBlue };

TEST(FlagSets, BehaveAsSets) {
    const TFlagSet<TColourFlag> warm{cfRed, cfGreen};
    const TFlagSet<TColourFlag> cold{cfBlue, cfGreen};
    // The operators follow set algebra: * intersects, - takes the difference and + unites.
    EXPECT_EQ(warm * cold, TFlagSet<TColourFlag>{cfGreen});
    EXPECT_EQ(warm - cold, TFlagSet<TColourFlag>{cfRed});
    EXPECT_TRUE((warm + cold).Contains(cfBlue));
    EXPECT_TRUE(TFlagSet<TColourFlag>{cfRed}.IsSubsetOf(warm));
    EXPECT_TRUE(TFlagSet<TColourFlag>{}.IsEmpty());
}

TEST(Random, FixedSeedGivesOneSequence) {
    TRandom::SetSeed(TRandom::kDefaultSeed);
    const double first = TRandom::NextDouble();
    const std::int64_t second = TRandom::NextInt(1000);
    TRandom::SetSeed(TRandom::kDefaultSeed);
    // The draws repeat in the same order as before; exact equality is right because the same seed
    // must replay the same values.
    EXPECT_EQ(TRandom::NextDouble(), first);
    EXPECT_EQ(TRandom::NextInt(1000), second);
    for (int i = 0; i < 1000; ++i) {
        const double d = TRandom::NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const std::int64_t n = TRandom::NextInt(7);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 7);
    }
    // A bound of 0 leaves no value in the half-open range, and the result is defined as 0.
    EXPECT_EQ(TRandom::NextInt(0), 0);
}

TEST(DebugOutput, GoesToTheInstalledSinkOnly) {
    OutputDebugStr("discarded");
    std::string seen;
    // The sink holds a reference to the local string, so it must be removed before the test
    // returns.
    SetDebugSink([&seen](std::string_view text) { seen += text; });
    OutputDebugStr("hello");
    // An empty function uninstalls the sink, and later output is dropped again.
    SetDebugSink({});
    OutputDebugStr("discarded again");
    EXPECT_EQ(seen, "hello");
}

}  // namespace
}  // namespace vornalgo
