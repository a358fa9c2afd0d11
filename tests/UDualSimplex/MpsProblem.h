#pragma once
// Reads an MPS file for the solver tests and turns its finite upper bounds into <= rows, since the solver
// itself knows only x >= 0 and its rows.

#include <cmath>
#include <filesystem>
#include <utility>

#include "vornalgo/algorithms/UDualSimplex.h"

namespace vornalgo::testing {

struct TMpsProblem {
    TFloatMatrix a;
    TIntegerVec senses;
    TFloatVector c;
    bool maximise = false;
    TList<std::pair<double, double>> ranges;
    TList<int> types;
};

inline TMpsProblem ReadWithUpperBoundRows(const std::filesystem::path& file) {
    TMpsProblem lp;
    TLPFile::ReadMPS(file, lp.a, lp.senses, lp.c, lp.maximise, lp.ranges, lp.types);
    for (int j = 0; j < lp.ranges.Count(); ++j) {
        if (std::isnan(lp.ranges[j].second)) continue;
        TInequalityDataList bound;
        bound.AddData(j + 1, 0, -1);
        bound.AddDatato(lp.a, lp.senses);
        lp.a(lp.a.GetRowCnt() - 1, 0) = lp.ranges[j].second;
    }
    return lp;
}

}  // namespace vornalgo::testing
