// A host solves linear programs: a small continuous LP and a small integer program given in code, then one
// read from an MPS file that it writes into a temporary folder. It prints the status, the objective and the
// solution of each; the results are numbers, so no picture is written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <vornalgo/algorithms/UDualSimplex.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

const char* StatusName(TSimSolveStatus status) {
    switch (status) {
    case tsstSucceed: return "tsstSucceed";
    case tsstMaxIter: return "tsstMaxIter";
    case tsstUnSolved: return "tsstUnSolved";
    }
    return "?";
}

void Report(const char* title, double value, const TFloatVector& x, TSimSolveStatus status) {
    std::string line;
    for (int j = 1; j < x.GetSize(); ++j) line += (j > 1 ? ", " : "") + FormatFixed(x[j], 6);
    std::printf("%s: status %s, objective %s, x = (%s)\n", title, StatusName(status), FormatFixed(value, 6).c_str(),
                line.c_str());
}

// Rows are {b, a_1, ..., a_n}.
TFloatMatrix Constraints(std::initializer_list<std::initializer_list<double>> rows) {
    TFloatMatrix matrix(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (double value : row) matrix(i, j++) = value;
        ++i;
    }
    return matrix;
}

}  // namespace

int main() {
    // max x1 + x2 with x1 + 2 x2 <= 4 and 3 x1 + x2 <= 6: x = (1.6, 1.2), 2.8; the rows' dual values in w.
    TFloatVector x, w;
    TSimSolveStatus status = tsstUnSolved;
    double value = TLinearProgramMethod::Solve(Constraints({{4, 1, 2}, {6, 3, 1}}), TIntegerVec{-1, -1},
                                               TFloatVector{1, 1}, true, x, w, status, false, 1000);
    Report("LP", value, x, status);
    std::printf("   dual values w = (%s, %s)\n", FormatFixed(w[0], 6).c_str(), FormatFixed(w[1], 6).c_str());

    // max 5 x1 + 4 x2 with 6 x1 + 4 x2 <= 24 and x1 + 2 x2 <= 6 in whole numbers: x = (4, 0), 20.
    value = TLinearProgramMethod::Solve(Constraints({{24, 6, 4}, {6, 1, 2}}), TIntegerVec{-1, -1},
                                        TFloatVector{5, 4}, true, x, status, true, 1000);
    Report("Integer program", value, x, status);

    // min x1 + 2 x2 + 3 x3 with x1 + x2 >= 2, x2 + x3 = 3, x1 <= 4, written as MPS and read back.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vornalgo_lp_example";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "small.mps";
    std::ofstream(file) << "NAME SMALL\n"
                           "ROWS\n N COST\n G DEMAND\n E LINK\n L CAP\n"
                           "COLUMNS\n"
                           "    X1 COST 1 DEMAND 1\n    X1 CAP 1\n"
                           "    X2 COST 2 DEMAND 1\n    X2 LINK 1\n"
                           "    X3 COST 3 LINK 1\n"
                           "RHS\n    RHS DEMAND 2 LINK 3\n    RHS CAP 4\n"
                           "ENDATA\n";
    TFloatMatrix a;
    TIntegerVec senses;
    TFloatVector c;
    bool maximise = false;
    TList<std::pair<double, double>> ranges;
    TList<int> types;
    TLPFile::ReadMPS(file, a, senses, c, maximise, ranges, types);
    std::printf("MPS file %s: %d rows, %d columns\n", file.filename().string().c_str(), a.GetRowCnt(),
                a.GetColCnt() - 1);
    value = TLinearProgramMethod::Solve(a, senses, c, maximise, x, status, false, 1000);
    Report("MPS LP", value, x, status);
    std::filesystem::remove_all(folder);
    return 0;
}
