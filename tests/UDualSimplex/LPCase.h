#pragma once
// Builds the solver's input form from plain rows in tests: {b, a_1, ..., a_n} per constraint.

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "vornalgo/algorithms/UDualSimplex.h"

namespace vornalgo::testing {

inline TFloatMatrix Rows(const std::vector<std::vector<double>>& rows) {
    TFloatMatrix matrix(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int i = 0; i < matrix.GetRowCnt(); ++i)
        for (int j = 0; j < matrix.GetColCnt(); ++j)
            matrix(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return matrix;
}

inline TIntegerVec Senses(const std::vector<int>& senses) {
    TIntegerVec vec(static_cast<int>(senses.size()));
    for (int i = 0; i < vec.GetSize(); ++i) vec[i] = senses[static_cast<std::size_t>(i)];
    return vec;
}

inline TFloatVector Vector(const std::vector<double>& values) {
    TFloatVector vec(static_cast<int>(values.size()));
    for (int i = 0; i < vec.GetSize(); ++i) vec[i] = values[static_cast<std::size_t>(i)];
    return vec;
}

inline std::vector<double> Values(const TFloatVector& vec) {
    std::vector<double> values;
    for (int i = 0; i < vec.GetSize(); ++i) values.push_back(vec[i]);
    return values;
}

/// One named problem of a table test and what solving it must give.
struct TTableCase {
    std::string name;
    std::vector<std::vector<double>> rows;  // {b, a_1, ..., a_n}
    std::vector<int> senses;                // -1 <=, +1 >=, 0 =
    std::vector<double> c;
    bool maximise;
    TSimSolveStatus status;
    std::optional<std::vector<double>> x;  // expected X (n+1 entries) where it is unique or its first find fixed
    double value;
    int maxIter = 1000;
};

inline void PrintTo(const TTableCase& lpCase, std::ostream* out) { *out << lpCase.name; }

}  // namespace vornalgo::testing
