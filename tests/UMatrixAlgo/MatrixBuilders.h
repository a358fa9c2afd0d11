#pragma once
// Small builders and comparisons for the matrix tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"

namespace vornalgo {

// Readable failure messages: the elements, row by row.
inline void PrintTo(const TFloatVector& vector, std::ostream* out) {
    *out << "(";
    for (int i = 0; i < vector.GetSize(); ++i) *out << (i > 0 ? ", " : "") << vector.GetItem(i);
    *out << ")";
}

inline void PrintTo(const TFloatMatrix& matrix, std::ostream* out) {
    *out << matrix.GetRowCnt() << " x " << matrix.GetColCnt() << " [";
    for (int r = 0; r < matrix.GetRowCnt(); ++r) {
        TFloatVector row;
        matrix.GetRow(r, row);
        *out << (r > 0 ? ", " : "");
        PrintTo(row, out);
    }
    *out << "]";
}

}  // namespace vornalgo

namespace vornalgo::testing {

/// A matrix from its rows; every row must have as many entries as the first.
inline TFloatMatrix Matrix(std::initializer_list<std::initializer_list<double>> rows) {
    TFloatMatrix result;
    for (const auto& row : rows) result.ExpandARow(TFloatVector(row));
    return result;
}

/// rows x cols entries uniform in [-1, 1).
inline TFloatMatrix RandomMatrix(std::mt19937_64& random, int rows, int cols) {
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    TFloatMatrix result(rows, cols);
    for (int i = 0; i < rows * cols; ++i) result.Data()[i] = entry(random);
    return result;
}

inline TFloatVector RandomVector(std::mt19937_64& random, int size) {
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    TFloatVector result(size);
    for (int i = 0; i < size; ++i) result.Data()[i] = entry(random);
    return result;
}

inline void ExpectMatrixNear(const TFloatMatrix& actual, const TFloatMatrix& expected, double tol) {
    ASSERT_EQ(actual.GetRowCnt(), expected.GetRowCnt());
    ASSERT_EQ(actual.GetColCnt(), expected.GetColCnt());
    for (int r = 0; r < actual.GetRowCnt(); ++r)
        for (int c = 0; c < actual.GetColCnt(); ++c)
            EXPECT_NEAR(actual.GetItem(r, c), expected.GetItem(r, c), tol) << "at (" << r << ", " << c << ")";
}

inline void ExpectVectorNear(const TFloatVector& actual, const TFloatVector& expected, double tol) {
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    for (int i = 0; i < actual.GetSize(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "at " << i;
}

/// How many rounds a randomised test runs: `quick` in the ordinary suite, `thorough` when the environment
/// sets VORNALGO_LONG_TESTS.
inline int Rounds(int quick, int thorough) { return std::getenv("VORNALGO_LONG_TESTS") ? thorough : quick; }

/// A file name in the test's temporary folder, removed when the object goes.
class TTempFile {
public:
    explicit TTempFile(const std::string& name)
        : FPath(std::filesystem::temp_directory_path() /
                ("vornalgo_" + std::to_string(std::random_device()()) + "_" + name)) {}
    ~TTempFile() {
        std::error_code ignored;
        std::filesystem::remove(FPath, ignored);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

}  // namespace vornalgo::testing
