// A host solves a small linear system and factors its matrix: three equations in three unknowns by Gaussian
// elimination, then the same matrix by LU with row interchanges and by Householder QR. It prints what each
// call returns; the result is numbers, not geometry, so no picture is written.

#include <cstdio>
#include <optional>
#include <string>

#include <vornalgo/algorithms/UMatrixAlgo.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

void PrintMatrix(const char* title, const TFloatMatrix& matrix) {
    std::printf("%s (%d x %d):\n", title, matrix.GetRowCnt(), matrix.GetColCnt());
    for (int r = 0; r < matrix.GetRowCnt(); ++r) {
        std::string line = "   ";
        for (int c = 0; c < matrix.GetColCnt(); ++c) {
            const std::string value = FormatFixed(matrix(r, c), 6);
            line += std::string(value.size() < 12 ? 12 - value.size() : 0, ' ') + value;
        }
        std::printf("%s\n", line.c_str());
    }
}

void PrintVector(const char* title, const TFloatVector& vector) {
    std::string line;
    for (int i = 0; i < vector.GetSize(); ++i) line += (i > 0 ? ", " : "") + FormatFixed(vector[i], 6);
    std::printf("%s: (%s)\n", title, line.c_str());
}

}  // namespace

int main() {
    // 2x +  y -  z =   8
    // -3x - y + 2z = -11
    // -2x + y + 2z =  -3     solution (2, 3, -1)
    TFloatMatrix A(3, 3);
    const double rows[3][3] = {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) A(r, c) = rows[r][c];
    const TFloatVector B{8, -11, -3};
    PrintMatrix("A", A);
    PrintVector("B", B);

    // Gaussian writes its elimination into the matrix and vector it gets, so it gets clones.
    TFloatVector x;
    const bool solved = TLinearSolveTool::Gaussian(x, A.Clone(), B.Clone());
    std::printf("Gaussian returns %s\n", solved ? "True" : "False");
    PrintVector("x", x);
    PrintVector("A * x", A * x);
    std::printf("Determinant: %s\n", FormatFixed(A.Determinant(), 6).c_str());

    TFloatMatrix lu = A.Clone();
    std::optional<TList<int>> interchanges;
    TMatrixDCMPTool::PLU(lu, interchanges);
    std::string record;
    for (const int row : *interchanges) record += (record.empty() ? "" : ", ") + std::to_string(row);
    std::printf("PLU interchange record: (%s)\n", record.c_str());
    PrintMatrix("L below the diagonal, U on and above it", lu);

    TFloatMatrix Q;
    TFloatMatrix R;
    TMatrixDCMPTool::QRDCMP(A, Q, R);
    PrintMatrix("QR: Q (Q * A = R)", Q);
    PrintMatrix("QR: R", R);
    return solved ? 0 : 1;
}
