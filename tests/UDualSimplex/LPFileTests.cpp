/*
 * Feeds small MPS texts to TLPFile::ReadMPS and checks the matrix, senses, objective, ranges and
 * types that come back, or the exception and the line it names. Most cases start from one valid
 * text, kExample, and change a piece of it with Replace. Write puts the text into a folder of the
 * running test, and Read passes that file to the reader and returns what it filled in.
 * ExpectRefused takes the same path for texts that must fail, so its line numbers refer to the
 * changed text, not to kExample. The final test reads randomly damaged copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "LPCase.h"
#include "MpsProblem.h"
#include "vornalgo/algorithms/UDualSimplex.h"

namespace vornalgo {
namespace {

using testing::Rows;
using testing::Values;

// The example problem: min x1 + 2 x2 with x1 + x2 <= 4, x1 >= 1, x1 <= 4.
const std::string kExample =
    "NAME          EXAMPLE\n"
    "ROWS\n"
    " N  COST\n"
    " L  LIM1\n"
    " G  LIM2\n"
    "COLUMNS\n"
    "    X1        COST         1   LIM1         1\n"
    "    X1        LIM2         1\n"
    "    X2        COST         2   LIM1         1\n"
    "RHS\n"
    "    RHS       LIM1         4   LIM2         1\n"
    "BOUNDS\n"
    " UP BND       X1           4\n"
    "ENDATA\n";

using TReadResult = testing::TMpsProblem;

// Each test works in a folder named after itself, created before its body and removed with all
// files after it, even when an ASSERT ended the body early.
class MpsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FFolder = std::filesystem::temp_directory_path() /
                  ("vornalgo_mps_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(FFolder);
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    std::filesystem::path Write(const std::string& text) {
        // The counter gives each text of a test its own file, case0.mps, case1.mps and so on.
        const auto path = FFolder / ("case" + std::to_string(FCount++) + ".mps");
        // Binary mode passes line ends on as they are, which the carriage return test depends on.
        // The stream closes at the end of the statement, before the reader opens the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    TReadResult Read(const std::string& text) {
        // A fresh result for each call, because the reader appends to ranges and types and does
        // not clear them.
        TReadResult result;
        TLPFile::ReadMPS(Write(text), result.a, result.senses, result.c, result.maximise, result.ranges,
                         result.types);
        return result;
    }
    // The read fails with a message that begins with `prefix` and names line `line`.
    void ExpectRefused(const std::string& text, const std::string& prefix, int line) {
        // Only Exception is caught. Something of another type leaves the function and fails the
        // test, so a refusal must come as the library's own error.
        try {
            Read(text);
            ADD_FAILURE() << "read, expected: " << prefix;
        } catch (const Exception& failure) {
            const std::string message = failure.what();
            EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
            EXPECT_NE(message.find("(line " + std::to_string(line) + ")"), std::string::npos) << message;
        }
    }
    // Changes the first occurrence only, in a copy of the text. If `from` is missing, the failure
    // is recorded and the replace then throws std::out_of_range, so a pattern that no longer fits
    // kExample can't go unnoticed.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    }

    std::filesystem::path FFolder;
    int FCount = 0;
};

std::vector<int> Ints(const TIntegerVec& vec) {
    std::vector<int> values;
    for (int i = 0; i < vec.GetSize(); ++i) values.push_back(vec[i]);
    return values;
}

// The N row becomes c and gets no matrix row; the other rows keep their file order, with b in
// column 0. LIM1 with right-hand side 4 and coefficients 1 and 1 gives {4, 1, 1}.
TEST_F(MpsFileTest, ExampleAndTwoPairLines) {
    const TReadResult lp = Read(kExample);
    EXPECT_TRUE(lp.a == Rows({{4, 1, 1}, {1, 1, 0}}));
    EXPECT_EQ(Ints(lp.senses), (std::vector<int>{-1, 1}));
    EXPECT_EQ(Values(lp.c), (std::vector<double>{1, 2}));
    EXPECT_FALSE(lp.maximise);
    ASSERT_EQ(lp.ranges.Count(), 2);
    EXPECT_EQ(lp.ranges[0], (std::pair<double, double>{0, 4}));
    EXPECT_EQ(lp.ranges[1].first, 0.0);
    // NaN stands for "no bound" at that end. It compares unequal to itself, so the pair can't be
    // checked with EXPECT_EQ as the one above.
    EXPECT_TRUE(std::isnan(lp.ranges[1].second));
    EXPECT_EQ(lp.types, (TList<int>{0, 0}));

    TFloatVector x;
    TSimSolveStatus status = tsstUnSolved;
    // The ranges are not passed on, so x1 <= 4 is not enforced here. The optimum x1 = 1, x2 = 0
    // with value 1 keeps to it anyway.
    const double value = TLinearProgramMethod::Solve(lp.a, lp.senses, lp.c, lp.maximise, x, status, false, 100);
    EXPECT_EQ(status, tsstSucceed);
    EXPECT_NEAR(value, 1.0, 1e-12);
}

TEST_F(MpsFileTest, BlankLinesCommasQuotesAndCarriageReturns) {
    std::string text = Replace(kExample, "COLUMNS\n", "COLUMNS\n\n   \t\n");
    // This line starts in the first column, has a quoted name and mixes commas with blanks, and
    // must still read as the same column entry.
    text = Replace(text, "    X2        COST         2", "X2,\"COST\",2");
    // After the insertion the newline sits at at + 1, so the search goes on from at + 2; starting
    // earlier would find the same newline again and never end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, 1, '\r');
    const TReadResult lp = Read(text);
    EXPECT_TRUE(lp.a == Rows({{4, 1, 1}, {1, 1, 0}}));
    EXPECT_EQ(Values(lp.c), (std::vector<double>{1, 2}));
}

// A marker is known by 'MARKER' in second place, in either case, whatever its first name is. The
// column MARKET shows that a similar name in first place stays an ordinary column; it comes after
// the end marker and so has type 0.
TEST_F(MpsFileTest, IntegerMarkersByTheirSecondToken) {
    const std::string markers = Replace(kExample, "    X2        COST         2   LIM1         1\n",
                                        "    INT1      'MARKER'     'INTORG'\n"
                                        "    X2        COST         2   LIM1         1\n"
                                        "    INT1END   'marker'     'intend'\n"
                                        "    MARKET    LIM1         1\n");
    const TReadResult lp = Read(markers);
    EXPECT_EQ(lp.types, (TList<int>{0, 1, 0}));
    // Three variables make four columns, since column 0 holds b; MARKET is therefore column 3.
    EXPECT_EQ(lp.a.GetColCnt(), 4);
    EXPECT_EQ(lp.a(0, 3), 1.0);
}

TEST_F(MpsFileTest, SenseComment) {
    EXPECT_TRUE(Read("*sense:MAXIMIZE\n" + kExample).maximise);
    // With a blank after the star and other capitals the line is a plain comment, and the problem
    // stays a minimisation.
    EXPECT_FALSE(Read("* SENSE:Maximize\n" + kExample).maximise);
}

TEST_F(MpsFileTest, EqualityRowsAndObjectiveRhs) {
    std::string text = Replace(kExample, " G  LIM2", " E  LIM2");
    // A right-hand side for the objective row is accepted, but it adds no matrix row and changes
    // no b.
    text = Replace(text, "    RHS       LIM1         4   LIM2         1\n",
                   "    RHS       LIM1         4   LIM2         1\n    RHS       COST         7\n");
    const TReadResult lp = Read(text);
    EXPECT_EQ(Ints(lp.senses), (std::vector<int>{-1, 0}));
    EXPECT_TRUE(lp.a == Rows({{4, 1, 1}, {1, 1, 0}}));
}

// Bound lines apply in file order to a start of {0, none}. X1 is freed at both ends, fixed at 2.5,
// then loses its lower end to MI, which leaves {none, 2.5}. X2 gets -3 below, and PL keeps the
// upper end open. Without an RHS section b is 0 in both rows.
TEST_F(MpsFileTest, BoundTypesAndNoRhs) {
    std::string text = Replace(kExample, "RHS\n    RHS       LIM1         4   LIM2         1\n", "");
    text = Replace(text, " UP BND       X1           4\n",
                   " FR BND X1\n LO BND X2 -3\n PL BND X2\n FX BND X1 2.5\n MI BND X1\n");
    const TReadResult lp = Read(text);
    EXPECT_TRUE(lp.a == Rows({{0, 1, 1}, {0, 1, 0}}));
    EXPECT_TRUE(std::isnan(lp.ranges[0].first));
    EXPECT_EQ(lp.ranges[0].second, 2.5);
    EXPECT_EQ(lp.ranges[1].first, -3.0);
    EXPECT_TRUE(std::isnan(lp.ranges[1].second));

    const TReadResult free = Read(Replace(kExample, " UP BND       X1           4", " FR BND X1"));
    EXPECT_TRUE(std::isnan(free.ranges[0].first) && std::isnan(free.ranges[0].second));
}

// The preset entries stay in front, so X1 moves to index 1. Code that uses a list index as the
// variable number must pass empty lists.
TEST_F(MpsFileTest, AppendsToTheCallersLists) {
    TReadResult lp;
    lp.ranges.Add({-1, 1});
    lp.types.Add(7);
    TLPFile::ReadMPS(Write(kExample), lp.a, lp.senses, lp.c, lp.maximise, lp.ranges, lp.types);
    EXPECT_EQ(lp.types, (TList<int>{7, 0, 0}));
    EXPECT_EQ(lp.ranges[1], (std::pair<double, double>{0, 4}));
}

// Lines are counted from 1 over the whole file. A line put in front of kExample or taken out
// shifts the expected number.
TEST_F(MpsFileTest, MalformedFilesNameTheirLine) {
    ExpectRefused(Replace(kExample, "    X1        LIM2         1", "    X1        LIMX         1"),
                  "[Error] TLPFile.ReadMPS.ParseColumn: 未定义行", 8);
    ExpectRefused("ROWX\n" + kExample, "[Error] TLPFile.ReadMPS: 异常数据", 1);
    // Section names are matched with their case: "rows" is unknown data, not the ROWS section.
    ExpectRefused(Replace(kExample, "ROWS", "rows"), "[Error] TLPFile.ReadMPS: 异常数据", 2);
    ExpectRefused(Replace(kExample, " G  LIM2", " X  LIM2"), "[Error] TLPFile.ReadMPS.ParseRow: 约束错误", 5);
    ExpectRefused(Replace(kExample, " G  LIM2", " G  LIM1"), "[Error] TLPFile.ReadMPS.ParseRow: 行名重复", 5);
    ExpectRefused(Replace(kExample, "LIM1         4", "LIMZ         4"), "[Error] TLPFile.ReadMPS.ParseRHS: 未定义行",
                  11);
    ExpectRefused(Replace(kExample, "BND       X1", "BND       X9"), "[Error] TLPFile.ReadMPS.ParseBound: 未定义变量",
                  13);
    ExpectRefused(Replace(kExample, " UP BND", " BV BND"), "[Error] TLPFile.ReadMPS.ParseBound: 未知变量限制", 13);
    // UP needs its value as a fourth item, unlike FR, MI and PL, which are read with three.
    ExpectRefused(Replace(kExample, "X1           4", "X1"), "[Error] TLPFile.ReadMPS.ParseBound: 数据项数错误", 13);
    ExpectRefused(Replace(kExample, "    X1        LIM2         1", "    X1        LIM2"),
                  "[Error] TLPFile.ReadMPS.ParseColumn: 数据项数错误", 8);
    ExpectRefused(Replace(kExample, " L  LIM1", " L  LIM1 extra"), "[Error] TLPFile.ReadMPS.ParseRow: 数据项数错误", 4);
    ExpectRefused(Replace(kExample, "    RHS       LIM1         4   LIM2         1", "    RHS       LIM1"),
                  "[Error] TLPFile.ReadMPS.ParseRHS: 数据项数错误", 11);
}

// An unsupported or misplaced section is refused at its header line, before its data is read.
TEST_F(MpsFileTest, SectionsTheReaderDoesNotTake) {
    ExpectRefused(Replace(kExample, "BOUNDS\n", "RANGES\nBOUNDS\n"), "[Error] TLPFile.ReadMPS: 不支持的段 'RANGES'", 12);
    ExpectRefused(Replace(kExample, "ROWS\n", "OBJSENSE\n    MAX\nROWS\n"),
                  "[Error] TLPFile.ReadMPS: 不支持的段 'OBJSENSE'", 2);
    ExpectRefused(Replace(kExample, " L  LIM1\n", " L  LIM1\n N  COST2\n"),
                  "[Error] TLPFile.ReadMPS.ParseRow: 目标行 (N) 多于一个", 5);
    ExpectRefused(Replace(kExample, " N  COST\n", ""), "[Error] TLPFile.ReadMPS.ParseColumn: 未定义行", 6);
    // No column mentions an objective here, so the missing N row is only noticed at ENDATA.
    ExpectRefused("ROWS\n L R1\nCOLUMNS\n X R1 1\nENDATA\n", "[Error] TLPFile.ReadMPS: 没有目标行 (N)", 5);
    ExpectRefused(Replace(kExample, "BOUNDS\n", "ROWS\n L LIM3\nBOUNDS\n"),
                  "[Error] TLPFile.ReadMPS: ROWS 段在 COLUMNS 之后", 12);
    ExpectRefused(Replace(kExample, "ENDATA\n", "RHS\n    RHS LIM1 5\nENDATA\n"),
                  "[Error] TLPFile.ReadMPS: 第二个 RHS 段", 14);
    // A comma separates items, so "4,5" is two of them and the line has six, which fits neither
    // one nor two name and value pairs.
    ExpectRefused(Replace(kExample, "LIM1         4", "LIM1         4,5"), "[Error] TLPFile.ReadMPS.ParseRHS: 数据项数错误",
                  11);
}

TEST_F(MpsFileTest, ReadErrorsOfTheRuntime) {
    TReadResult lp;
    EXPECT_THROW(TLPFile::ReadMPS(FFolder / "missing.mps", lp.a, lp.senses, lp.c, lp.maximise, lp.ranges,
                                  lp.types),
                 EInOutError);
    EXPECT_THROW(Read(Replace(kExample, "LIM1         4", "LIM1         4,0")), Exception);
    // The item count is right here and the number itself is bad, so the error comes as a
    // conversion error.
    EXPECT_THROW(Read(Replace(kExample, "COST         2", "COST         2x")), EConvertError);
}

// Damaged copies of the example: each reads or is refused with an Exception, never anything worse.
TEST_F(MpsFileTest, DamagedFilesNeverCrash) {
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(29);
    // Separators, quotes, row letters, digits and letters of the keywords, so that edits often hit
    // something the reader interprets.
    const std::string alphabet = " \n\t,\"'*ENLGX0123456789.-+eRHSCOLUMNSMARKERINTORG";
    const int rounds = std::getenv("VORNALGO_LONG_FUZZ") ? 20000 : 400;
    for (int round = 0; round < rounds; ++round) {
        std::string text = kExample;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            // Takes out one to six characters, fewer at the end of the text. This is the only edit
            // that can empty it.
            case 0: text.erase(at, 1 + random() % 6); break;
            case 1: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            default: text[at] = alphabet[random() % alphabet.size()]; break;
            }
            // The next edit takes a remainder by the text's size, which must not be 0.
            if (text.empty()) text.assign(1, '\n');
        }
        try {
            const TReadResult lp = Read(text);
            // A damaged text may still be valid; then the result has to be consistent, with one
            // sense for each row.
            EXPECT_EQ(lp.a.GetRowCnt(), lp.senses.GetSize());
        } catch (const Exception&) {
        }
    }
}

}  // namespace
}  // namespace vornalgo
