/*
 * Pins the text format of matrices and vectors by writing real temporary files and comparing their
 * bytes, then loads files back. Loading is checked in both directions: well-formed text must
 * reproduce the shape and the values to the written precision, while malformed text must raise and
 * leave the target object untouched. Targets therefore start with recognisable contents before a
 * load that is expected to fail. Two raw byte helpers bypass the code under test, so a fault in
 * saving cannot hide one in loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "MatrixBuilders.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"

namespace vornalgo {
namespace {

using testing::Matrix;
using testing::TTempFile;

// Binary mode keeps carriage returns visible on platforms that translate line ends. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Binary mode writes the line ends exactly as given in the text; earlier contents of the file are
// replaced.
void WriteAll(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
}

TEST(MatrixFileTest, IdentityIsWrittenAsThreeLinesAndReadBack) {
    const TTempFile file("identity.txt");
    TFloatMatrix(2).SaveToFile(file.Path());
    // The header holds rows and columns with no blank at its end. A value has a sign position, 14
    // decimals, a four-digit exponent and a closing blank, which is why two blanks separate
    // non-negative values.
    EXPECT_EQ(ReadAll(file.Path()),
              "2 2\r\n"
              " 1.00000000000000E+0000  0.00000000000000E+0000 \r\n"
              " 0.00000000000000E+0000  1.00000000000000E+0000 \r\n");
    // Starts as a 1 x 1 matrix, so the load has to replace the shape as well as the values.
    TFloatMatrix loaded = Matrix({{5}});
    loaded.LoadFromFile(file.Path());
    EXPECT_EQ(loaded, TFloatMatrix(2));
}

TEST(MatrixFileTest, NumberForms) {
    const TTempFile file("forms.txt");
    Matrix({{1.5, -0.00225, 1e-300, -1.7e308}}).SaveToFile(file.Path());
    // A minus sign takes the place of the leading blank, so columns stay aligned: -0.00225 becomes
    // -2.25000000000000E-0003.
    EXPECT_EQ(ReadAll(file.Path()),
              "1 4\r\n"
              " 1.50000000000000E+0000 -2.25000000000000E-0003  1.00000000000000E-0300 -1.70000000000000E+0308 \r\n");
    // Saving over the longer file must leave nothing of it behind: an empty matrix is just its
    // header.
    TFloatMatrix().SaveToFile(file.Path());
    EXPECT_EQ(ReadAll(file.Path()), "0 0\r\n");
}

TEST(MatrixFileTest, VectorLines) {
    const TTempFile file("vector.txt");
    // With true there is one value per line and no leading blank; with false a blank precedes the
    // value. Both layouts close a value with a blank.
    TFloatVector{1.5}.SaveToFile(file.Path(), true);
    EXPECT_EQ(ReadAll(file.Path()), "1.500000000000000000 \r\n");
    TFloatVector{1.5}.SaveToFile(file.Path(), false);
    EXPECT_EQ(ReadAll(file.Path()), " 1.500000000000000000 \r\n");
    TFloatVector{-2.5, 12}.SaveToFile(file.Path(), true);
    EXPECT_EQ(ReadAll(file.Path()), "-2.500000000000000000 \r\n12.000000000000000000 \r\n");

    for (const bool onePerLine : {true, false}) {
        SCOPED_TRACE(onePerLine);
        const TFloatVector written{0.125, -3, 1e6};
        written.SaveToFile(file.Path(), onePerLine);
        TFloatVector read{9};
        read.LoadFromFile(file.Path(), onePerLine);
        EXPECT_EQ(read, written);
        // read still holds three values here, so size 0 shows that loading an empty vector clears
        // it. In the single-line layout an entirely empty file is refused, so saving must write at
        // least something.
        TFloatVector().SaveToFile(file.Path(), onePerLine);
        read.LoadFromFile(file.Path(), onePerLine);
        EXPECT_EQ(read.GetSize(), 0);
    }
}

TEST(MatrixFileTest, VectorLoadRefusesOtherText) {
    const TTempFile file("badvector.txt");
    // In order: two values on one line, an empty line between values, text that is no number, no
    // blank after the value, a second line in the single-line layout, and an empty file.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1.5 \r\n2.5 3.5 \r\n", true}, {"1.5 \r\n\r\n2 \r\n", true}, {"x \r\n", true},
        {"1.5\r\n", true},              {" 1 \r\n 2 \r\n", false},    {"", false},
    };
    for (const auto& [text, onePerLine] : cases) {
        SCOPED_TRACE(text);
        WriteAll(file.Path(), text);
        TFloatVector vector{7, 8};
        EXPECT_THROW(vector.LoadFromFile(file.Path(), onePerLine), EInOutError);
        // A failed load must not keep values read before the fault, such as the 1.5 that opens
        // several of the texts.
        EXPECT_EQ(vector, (TFloatVector{7, 8}));
    }
    TFloatVector vector{7};
    EXPECT_THROW(vector.LoadFromFile(file.Path().string() + ".missing", true), EInOutError);
    EXPECT_EQ(vector, TFloatVector{7});
}

TEST(MatrixFileTest, RandomMatricesReadBackTo15Digits) {
    std::mt19937_64 random(28);
    const TTempFile file("random.txt");
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int round = 0; round < testing::Rounds(20, 400); ++round) {
        const int rows = static_cast<int>(random() % 7);
        // A matrix without rows gets no columns, but one with rows and no columns is possible and
        // must keep its row count.
        const int cols = rows == 0 ? 0 : static_cast<int>(random() % 7);
        TFloatMatrix written = testing::RandomMatrix(random, rows, cols);
        // Spreads the magnitudes over about sixty powers of ten. With 14 decimals after a leading
        // digit of at least 1, rounding costs at most 5e-15 relative, which fits the 1e-14 bound
        // below.
        for (int i = 0; i < rows * cols; ++i) written.Data()[i] *= std::pow(10.0, exponent(random));
        written.SaveToFile(file.Path());
        TFloatMatrix read;
        read.LoadFromFile(file.Path());
        ASSERT_EQ(read.GetRowCnt(), rows);
        ASSERT_EQ(read.GetColCnt(), cols);
        for (int i = 0; i < rows * cols; ++i)
            EXPECT_LE(std::fabs(read.Data()[i] - written.Data()[i]), 1e-14 * std::fabs(written.Data()[i]));
    }
}

TEST(MatrixFileTest, LineFeedsAloneAreAccepted) {
    const TTempFile file("lf.txt");
    // Also shows that fewer decimals than SaveToFile writes are accepted.
    WriteAll(file.Path(), "2 1\n 1.5E+0000 \n-2.00000000000000E-0001 \n");
    TFloatMatrix read;
    read.LoadFromFile(file.Path());
    EXPECT_EQ(read, Matrix({{1.5}, {-0.2}}));
    // Rows without columns still take a line each, so three empty lines follow the header.
    WriteAll(file.Path(), "3 0\r\n\r\n\r\n\r\n");
    read.LoadFromFile(file.Path());
    EXPECT_EQ(read.GetRowCnt(), 3);
    EXPECT_EQ(read.GetColCnt(), 0);
}

TEST(MatrixFileTest, BadFilesRaiseAndLeaveTheMatrix) {
    const TTempFile file("bad.txt");
    struct Case {
        const char* name;
        std::string text;
        // Selects the expected exception: a wrong or missing blank between or after values raises
        // EAssertionFailed, other faults raise EInOutError. The comma in the header counts as a
        // malformed number, not as a separator fault.
        bool isSeparatorFault;
    };
    // The oversized header asks for 10^10 entries, more than a 32-bit int can count, and must be
    // refused with the ordinary error.
    const std::vector<Case> cases = {
        {"empty file", "", false},
        {"missing row", "2 2\r\n 1.0E+0000  2.0E+0000 \r\n", false},
        {"short row", "1 3\r\n 1.0E+0000  2.0E+0000 \r\n", false},
        {"header too large", "100000 100000\r\n 1.0E+0000 \r\n", false},
        {"negative header", "-1 2\r\n", false},
        {"malformed number", "1 2\r\n 1.0E+0000  1.0X+0000 \r\n", false},
        {"header not a number", "two 2\r\n", false},
        {"more rows than the header", "1 1\r\n 1.0E+0000 \r\n 2.0E+0000 \r\n", false},
        {"no blank after the last value", "1 1\r\n 1.0E+0000\r\n", true},
        {"more values than columns", "1 1\r\n 1.0E+0000  2.0E+0000 \r\n", true},
        {"tab for a blank", "1 1\r\n 1.0E+0000\t\r\n", true},
        {"header with a trailing blank", "1 1 \r\n 1.0E+0000 \r\n", true},
        {"comma in the header", "1,1\r\n 1.0E+0000 \r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file.Path(), c.text);
        TFloatMatrix matrix = Matrix({{1, 2}, {3, 4}});
        if (c.isSeparatorFault)
            EXPECT_THROW(matrix.LoadFromFile(file.Path()), EAssertionFailed);
        else
            EXPECT_THROW(matrix.LoadFromFile(file.Path()), EInOutError);
        EXPECT_EQ(matrix, Matrix({{1, 2}, {3, 4}}));
    }
    TFloatMatrix matrix = Matrix({{1}});
    EXPECT_THROW(matrix.LoadFromFile(file.Path().string() + ".missing"), EInOutError);
    EXPECT_EQ(matrix, Matrix({{1}}));
    // The temporary path is a regular file by now, so nothing can be created beneath it.
    EXPECT_THROW(matrix.SaveToFile(file.Path() / "no" / "folder.txt"), EInOutError);
}

TEST(MatrixFileTest, DamagedFilesNeverHalfLoad) {
    // Files written by SaveToFile with characters replaced, inserted or removed: each load either succeeds with
    // a complete matrix or raises and leaves the matrix as it was.
    std::mt19937_64 random(2803);
    const TTempFile file("damaged.txt");
    // Damage uses the characters of the format itself, so changed files often stay close to valid
    // and reach deeper into the parser than arbitrary bytes would.
    const std::string alphabet = " \r\n0123456789.-+Ee";
    for (int round = 0; round < testing::Rounds(300, 20000); ++round) {
        testing::RandomMatrix(random, 1 + static_cast<int>(random() % 3), 1 + static_cast<int>(random() % 3))
            .SaveToFile(file.Path());
        std::string text = ReadAll(file.Path());
        for (int damage = 1 + static_cast<int>(random() % 3); damage > 0; --damage) {
            // Even a 1 x 1 file is about thirty characters long and at most three are erased, so
            // the size is never 0 in the modulo.
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                // The replacement may equal the old character, so a round can leave the file
                // intact; a successful load is then the right outcome.
                case 0: text[at] = c; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: text.erase(at, 1); break;
            }
        }
        WriteAll(file.Path(), text);
        TFloatMatrix matrix = Matrix({{7}});
        // An exception of another type is not caught and fails the test.
        try {
            matrix.LoadFromFile(file.Path());
            // The saved matrix is at most 3 x 3, so a load that succeeds may not claim more than 9
            // entries.
            EXPECT_LE(matrix.GetRowCnt() * matrix.GetColCnt(), 9);
        } catch (const EInOutError&) {
            EXPECT_EQ(matrix, Matrix({{7}}));
        } catch (const EAssertionFailed&) {
            EXPECT_EQ(matrix, Matrix({{7}}));
        }
    }
}

}  // namespace
}  // namespace vornalgo
