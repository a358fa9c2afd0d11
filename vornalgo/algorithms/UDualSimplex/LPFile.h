#pragma once
// TLPFile::ReadMPS: a linear program from a free-format MPS file, in the solver's input form.
//
// Accepted: NAME, ROWS (N, L, G and E rows; exactly one N row, the objective), COLUMNS (one or two row-value
// pairs a line; integer columns between MARKER lines 'INTORG' and 'INTEND'), RHS (one or two pairs a line; an
// entry for the objective row is ignored, since c x has no constant), BOUNDS (UP, LO, FX, FR, MI, PL) and
// ENDATA. A comment line whose first token is "*SENSE:Maximize" (any case) asks for maximisation. Tokens are
// separated by blanks, control characters and commas; double quotes enclose a token. Blank lines are skipped.
// Numbers are read with '.' whatever the process's locale.
//
// Every malformed line throws Exception naming the line number: a short line, a data line before ROWS, an
// undefined row or column, an unknown row or bound type, a section the reader does not take (RANGES, OBJSENSE
// and any other), a duplicate name, rows after COLUMNS, a second RHS section, no or several N rows; a number
// that does not convert throws EConvertError, a file that cannot be read EInOutError. After a failure the
// outputs hold what was read up to that line and `cstCoefMatrix` is empty.

#include <filesystem>
#include <utility>

#include "vornalgo/algorithms/UDualSimplex/IntegerVec.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

class TLPFile {
public:
    /// Reads `filePath` (opened as given). `cstCoefMatrix` becomes m x (n+1) with the right-hand sides in
    /// column 0 and the columns in order of first appearance; `inequality` gets -1 (L), +1 (G) or 0 (E) per row,
    /// `cVec` the n objective coefficients, `maxFlag` the sense. Per variable, `varRanges` gets (lower, upper)
    /// with NaN for no bound, (0, NaN) unless BOUNDS says otherwise, and `varTypes` 1 for an integer column,
    /// else 0; both are appended to, not cleared.
    static void ReadMPS(const std::filesystem::path& filePath, TFloatMatrix& cstCoefMatrix, TIntegerVec& inequality,
                        TFloatVector& cVec, bool& maxFlag, TList<std::pair<double, double>>& varRanges,
                        TList<int>& varTypes);
};

}  // namespace vornalgo
