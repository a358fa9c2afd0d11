#pragma once
// TFloatVector: a dense vector of Doubles, indexed from 0, with the storage rules of TMDynArray:
// - a copy (assignment, passing or returning by value) shares the element store, so an element written through
//   one copy shows in every other;
// - a change of length (SetSize, FreeData, Expand, ExceptItem) first gives the vector a private store when the
//   store is shared, so the other copies keep their elements and length; grown elements are 0.0;
// - Clone is an independent deep copy, and the operators always return new storage.
// In place below means that the vector's own store is written, and with it every copy that shares it.
// Shape failures throw EGeometry with kMatrixSizeError before anything changes; an index out of range throws
// ERangeError. Numbers are written and read with '.' whatever the process's locale.

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>

#include "vornalgo/algorithms/UMatrixAlgo/DynArray.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// The message of every shape failure of vectors and matrices.
inline constexpr const char* kMatrixSizeError = "矩阵(向量)尺寸错误!";

/// Throws EGeometry with kMatrixSizeError unless `sizeIsRight`.
void CheckMatrixSize(bool sizeIsRight);

class TFloatVector {
public:
    /// The empty vector.
    TFloatVector() = default;
    /// `size` elements, all 0.0. A negative size throws EGeometry.
    explicit TFloatVector(int size);
    /// `size` elements, all equal to `value`. A negative size throws EGeometry.
    TFloatVector(int size, double value);
    /// A copy of the values in order.
    TFloatVector(std::initializer_list<double> values);
    explicit TFloatVector(std::span<const double> values);
    explicit TFloatVector(const TList<double>& values);

    [[nodiscard]] int GetSize() const { return FData.Length(); }
    /// Length `size`: elements kept up to it, new ones 0.0. A negative size fails an assertion.
    void SetSize(int size);
    /// Length 0.
    void FreeData() { FData.SetLength(0); }

    /// Element `index`; ERangeError unless 0 <= index < GetSize.
    [[nodiscard]] double GetItem(int index) const { return FData.Data()[Checked(index)]; }
    /// Writes element `index` in place; ERangeError unless 0 <= index < GetSize.
    void SetItem(int index, double value) { FData.Data()[Checked(index)] = value; }
    /// Element `index` for reading and writing in place; ERangeError unless 0 <= index < GetSize.
    [[nodiscard]] double& operator[](int index) const { return FData.Data()[Checked(index)]; }
    /// The elements, contiguous, for loops that keep their indices in range themselves; null when empty.
    /// Valid until the length changes.
    [[nodiscard]] double* Data() const { return FData.Data(); }
    /// True when both vectors write into one store (rule of copies above).
    [[nodiscard]] bool SharesStore(const TFloatVector& other) const { return FData.SharesWith(other.FData); }

    [[nodiscard]] TFloatVector Clone() const;
    /// In place: the elements of `vector` appended at the end (a vector may append itself).
    void Expand(const TFloatVector& vector);
    /// A new vector of the `count` elements from `start`. Shape check: start >= 0, count >= 0,
    /// start + count <= GetSize.
    [[nodiscard]] TFloatVector SubVector(int start, int count) const;
    /// Removes element `index`; the later ones move down one place. The vector detaches first, so copies that
    /// shared its store keep their elements. Shape check: 0 <= index < GetSize.
    void ExceptItem(int index);

    /// In place: elementwise sum or difference. Shape check: equal sizes.
    void Add(const TFloatVector& vector);
    void Subtract(const TFloatVector& vector);
    /// In place: every element times `factor`.
    void Multiply(double factor);
    /// In place: every element times 1 / divisor; an assertion fails when divisor = 0.
    void Divide(double divisor);
    /// In place: every element negated.
    void Negative();
    /// In place: every element divided by Mag; a zero vector is left unchanged.
    void Normalize();

    /// The sum of squares (0 for an empty vector).
    [[nodiscard]] double MagSqr() const;
    /// The Euclidean length.
    [[nodiscard]] double Mag() const;
    [[nodiscard]] double Norm2() const { return Mag(); }
    /// The sum of absolute values (0 for an empty vector).
    [[nodiscard]] double Norm1() const;
    /// The largest absolute value; -1.0 for an empty vector.
    [[nodiscard]] double NormInf() const;
    /// The largest absolute value and, in `index`, where it is: of equal maxima the first wins; an empty or
    /// all-zero vector gives 0.0 with index 0.
    [[nodiscard]] double GetAbsMax(int& index) const;
    /// True when the sizes are equal and every |a_i - b_i| < |tol| (strictly).
    [[nodiscard]] bool Equls(const TFloatVector& vector, double tol) const;

    /// Writes the vector as text, '.' as the decimal separator: with `onePerLine` each element on a line of its
    /// own as "%20.18f " (fixed, 18 decimals, right-aligned in 20 characters, one blank), else one line of
    /// " %20.18f " for every element; lines end in CR LF. The file is created or emptied. A file that cannot be
    /// written throws EInOutError.
    void SaveToFile(const std::filesystem::path& fileName, bool onePerLine) const;
    /// Reads what SaveToFile writes with the same `onePerLine` (LF line ends are accepted too). The vector is
    /// replaced only after the whole file is read; a missing file, a malformed number or a line that does not
    /// hold the layout throws EInOutError and leaves the vector as it was.
    void LoadFromFile(const std::filesystem::path& fileName, bool onePerLine);
    /// Diagnostic text through OutputDebugStr (discarded unless the host installed a sink): with `onePerLine`
    /// the title, then one line "index: %20.18f " for each element; else one line of the title, a blank and
    /// " %20.18f " for each element.
    void TestShow(const std::string& title, bool onePerLine) const;

    /// True when the sizes are equal and every pair of elements is exactly equal.
    friend bool operator==(const TFloatVector& a, const TFloatVector& b);
    /// New vectors: elementwise sum or difference. Shape check: equal sizes.
    friend TFloatVector operator+(const TFloatVector& a, const TFloatVector& b);
    friend TFloatVector operator-(const TFloatVector& a, const TFloatVector& b);
    /// The dot product. Shape check: equal sizes.
    friend double operator*(const TFloatVector& a, const TFloatVector& b);
    /// New vectors: every element times `factor`.
    friend TFloatVector operator*(const TFloatVector& vector, double factor);
    friend TFloatVector operator*(double factor, const TFloatVector& vector);
    /// A new vector: every element times 1 / divisor; an assertion fails when divisor = 0.
    friend TFloatVector operator/(const TFloatVector& vector, double divisor);
    /// A new vector: every element negated.
    friend TFloatVector operator-(const TFloatVector& vector);

private:
    explicit TFloatVector(TMFloatDynArray data) : FData(std::move(data)) {}
    [[nodiscard]] int Checked(int index) const;

    TMFloatDynArray FData;
};

}  // namespace vornalgo
