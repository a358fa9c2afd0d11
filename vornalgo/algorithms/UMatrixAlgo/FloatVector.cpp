/*
 * Implements the vector's arithmetic, norms, comparisons, resizing and text file form on top of a
 * shareable element store. The in-place methods write straight through Data(), while the operators
 * build a fresh vector through Mapped or Combined. Methods that change the length rely on the
 * store detaching from other copies, which makes the order of detaching, fetching the pointer and
 * writing important. Saving and loading form a pair: the reader depends on the blank that the
 * writer puts after each number. Loading collects values in a local list and hands them to the
 * store as its last step.
 */
#include "vornalgo/algorithms/UMatrixAlgo/FloatVector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vornalgo/algorithms/UMatrixAlgo/TextFormat.h"
#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

void CheckMatrixSize(bool sizeIsRight) {
    if (!sizeIsRight) throw EGeometry(kMatrixSizeError);
}

namespace {

// Runs inside the constructors' initialiser lists, so a negative size is rejected before the array
// is created with it.
TMFloatDynArray Sized(int size, double value) {
    CheckMatrixSize(size >= 0);
    return TMFloatDynArray(size, value);
}

// Every element of a new vector is `operation` of the element of `vector` at the same index.
template <typename Operation>
TFloatVector Mapped(const TFloatVector& vector, Operation operation) {
    TFloatVector result(vector.GetSize());
    const double* source = vector.Data();
    double* target = result.Data();
    for (int i = 0; i < vector.GetSize(); ++i) target[i] = operation(source[i]);
    return result;
}

// Every element of a new vector is `operation` of the two elements at the same index; sizes must agree.
template <typename Operation>
TFloatVector Combined(const TFloatVector& a, const TFloatVector& b, Operation operation) {
    CheckMatrixSize(a.GetSize() == b.GetSize());
    TFloatVector result(a.GetSize());
    const double* left = a.Data();
    const double* right = b.Data();
    double* target = result.Data();
    for (int i = 0; i < a.GetSize(); ++i) target[i] = operation(left[i], right[i]);
    return result;
}

double Reciprocal(double divisor) {
    VORNALGO_ASSERT(divisor != 0.0);
    return 1.0 / divisor;
}

}  // namespace

TFloatVector::TFloatVector(int size) : FData(Sized(size, 0.0)) {}

TFloatVector::TFloatVector(int size, double value) : FData(Sized(size, value)) {}

TFloatVector::TFloatVector(std::initializer_list<double> values) : FData(std::vector<double>(values)) {}

TFloatVector::TFloatVector(std::span<const double> values)
    : FData(std::vector<double>(values.begin(), values.end())) {}

TFloatVector::TFloatVector(const TList<double>& values) : FData(values.Items()) {}

// Returns the index so that the accessors can check and subscript in one expression. With size 3,
// indices 0 to 2 pass, while -1 and 3 throw.
int TFloatVector::Checked(int index) const {
    if (index < 0 || index >= GetSize())
        throw ERangeError("Vector index out of bounds (" + std::to_string(index) + "), size " +
                          std::to_string(GetSize()));
    return index;
}

void TFloatVector::SetSize(int size) {
    VORNALGO_ASSERT(size >= 0);
    FData.SetLength(size);
}

TFloatVector TFloatVector::Clone() const { return TFloatVector(FData.Clone()); }

void TFloatVector::Expand(const TFloatVector& vector) {
    // Both lengths are taken before the growth, because GetSize changes with it, for the argument
    // too when a vector appends itself: [1,2] grows to four elements and the first two are copied
    // behind themselves.
    const int oldSize = GetSize();
    const int added = vector.GetSize();
    // Appending nothing returns before SetLength, so the vector goes on sharing its store.
    if (added == 0) return;
    // Grown first: when `vector` shares this store the growth detaches this vector and `vector` keeps the old
    // store; when it is this very vector its elements are still the first `added` ones.
    FData.SetLength(oldSize + added);
    // Both pointers are fetched after the growth, since a change of length may invalidate earlier
    // ones.
    std::copy_n(vector.Data(), added, Data() + oldSize);
}

TFloatVector TFloatVector::SubVector(int start, int count) const {
    // Comparing count with the remaining length avoids the overflow that start + count could run
    // into. With size 5 and start 3, at most 2 elements may be taken; start 5 with count 0 gives
    // an empty vector.
    CheckMatrixSize(start >= 0 && count >= 0 && count <= GetSize() - start);
    return TFloatVector(std::span<const double>(Data() + start, static_cast<std::size_t>(count)));
}

void TFloatVector::ExceptItem(int index) {
    CheckMatrixSize(index >= 0 && index < GetSize());
    // The shift below writes elements, so the store must be private before it; the detaching in
    // SetLength would come too late for other copies. The data pointer is fetched afterwards for
    // the same reason.
    FData.Detach();
    double* data = Data();
    // Moves the tail down one place and leaves a duplicate at the end for SetLength to cut off:
    // removing index 1 from [1,2,3] gives [1,3,3], then [1,3].
    std::copy(data + index + 1, data + GetSize(), data + index);
    FData.SetLength(GetSize() - 1);
}

void TFloatVector::Add(const TFloatVector& vector) {
    CheckMatrixSize(GetSize() == vector.GetSize());
    double* data = Data();
    const double* other = vector.Data();
    for (int i = 0; i < GetSize(); ++i) data[i] += other[i];
}

void TFloatVector::Subtract(const TFloatVector& vector) {
    CheckMatrixSize(GetSize() == vector.GetSize());
    double* data = Data();
    const double* other = vector.Data();
    for (int i = 0; i < GetSize(); ++i) data[i] -= other[i];
}

void TFloatVector::Multiply(double factor) {
    double* data = Data();
    for (int i = 0; i < GetSize(); ++i) data[i] *= factor;
}

void TFloatVector::Divide(double divisor) { Multiply(Reciprocal(divisor)); }

void TFloatVector::Negative() {
    double* data = Data();
    for (int i = 0; i < GetSize(); ++i) data[i] = -data[i];
}

void TFloatVector::Normalize() {
    const double length = Mag();
    // Dividing a zero vector by its length would turn the elements into NaN.
    if (length == 0.0) return;
    double* data = Data();
    // Divides directly instead of multiplying by a reciprocal as Divide does, so each element is
    // rounded once. [3,4] has length 5 and becomes [0.6,0.8].
    for (int i = 0; i < GetSize(); ++i) data[i] /= length;
}

double TFloatVector::MagSqr() const {
    const double* data = Data();
    double sum = 0.0;
    for (int i = 0; i < GetSize(); ++i) sum += data[i] * data[i];
    return sum;
}

double TFloatVector::Mag() const { return std::sqrt(MagSqr()); }

double TFloatVector::Norm1() const {
    const double* data = Data();
    double sum = 0.0;
    for (int i = 0; i < GetSize(); ++i) sum += std::fabs(data[i]);
    return sum;
}

double TFloatVector::NormInf() const {
    // The negative value tells an empty vector from an all-zero one, for which GetAbsMax also
    // returns 0.0.
    if (GetSize() == 0) return -1.0;
    int index = 0;
    return GetAbsMax(index);
}

double TFloatVector::GetAbsMax(int& index) const {
    const double* data = Data();
    double largest = 0.0;
    index = 0;
    for (int i = 0; i < GetSize(); ++i) {
        // The strict comparison keeps the first of equal maxima, so [-3,3] gives 3 with index 0. A
        // NaN element never compares greater and is passed over.
        if (std::fabs(data[i]) > largest) {
            largest = std::fabs(data[i]);
            index = i;
        }
    }
    return largest;
}

// The sign of the tolerance is ignored: with -0.5, a difference of 0.25 passes and one of 0.5 does
// not. A tolerance of 0 rejects even identical vectors unless they are empty. The negated
// comparison also makes a NaN difference count as unequal.
bool TFloatVector::Equls(const TFloatVector& vector, double tol) const {
    if (GetSize() != vector.GetSize()) return false;
    const double* data = Data();
    const double* other = vector.Data();
    const double bound = std::fabs(tol);
    for (int i = 0; i < GetSize(); ++i)
        if (!(std::fabs(data[i] - other[i]) < bound)) return false;
    return true;
}

bool operator==(const TFloatVector& a, const TFloatVector& b) {
    if (a.GetSize() != b.GetSize()) return false;
    // Exact comparison follows floating-point rules: 0.0 equals -0.0, and a vector holding NaN is
    // not equal even to itself.
    for (int i = 0; i < a.GetSize(); ++i)
        if (a.Data()[i] != b.Data()[i]) return false;
    return true;
}

TFloatVector operator+(const TFloatVector& a, const TFloatVector& b) {
    return Combined(a, b, [](double x, double y) { return x + y; });
}

TFloatVector operator-(const TFloatVector& a, const TFloatVector& b) {
    return Combined(a, b, [](double x, double y) { return x - y; });
}

double operator*(const TFloatVector& a, const TFloatVector& b) {
    CheckMatrixSize(a.GetSize() == b.GetSize());
    double sum = 0.0;
    for (int i = 0; i < a.GetSize(); ++i) sum += a.Data()[i] * b.Data()[i];
    return sum;
}

TFloatVector operator*(const TFloatVector& vector, double factor) {
    return Mapped(vector, [factor](double x) { return x * factor; });
}

TFloatVector operator*(double factor, const TFloatVector& vector) { return vector * factor; }

TFloatVector operator/(const TFloatVector& vector, double divisor) { return vector * Reciprocal(divisor); }

TFloatVector operator-(const TFloatVector& vector) {
    return Mapped(vector, [](double x) { return -x; });
}

void TFloatVector::SaveToFile(const std::filesystem::path& fileName, bool onePerLine) const {
    std::string text;
    for (int i = 0; i < GetSize(); ++i) {
        // Both layouts put a blank after each number, and ReadLineValues rejects a number without
        // one.
        if (onePerLine)
            text += matrix_text::FormatFixed20(Data()[i]) + " \r\n";
        else
            text.append(" ").append(matrix_text::FormatFixed20(Data()[i])).append(" ");
    }
    if (!onePerLine) text += "\r\n";
    matrix_text::WriteTextFile(fileName, text);
}

namespace {

// The numbers of one line, each followed by at least one blank as SaveToFile writes them.
void ReadLineValues(const std::filesystem::path& fileName, const std::string& line, std::vector<double>& values) {
    // Each round skips blanks, takes the text up to the next blank and continues from there, so
    // runs of blanks between numbers are accepted. A line that is empty or all blanks adds no
    // values.
    std::size_t position = 0;
    while (true) {
        position = line.find_first_not_of(' ', position);
        if (position == std::string::npos) return;
        const std::size_t end = line.find(' ', position);
        // A number that runs to the end of the line may have been cut short, so it is refused
        // rather than parsed.
        if (end == std::string::npos) throw EInOutError(matrix_text::BadFileMessage(fileName, "missing blank"));
        try {
            values.push_back(ParseFloat(std::string_view(line).substr(position, end - position)));
        } catch (const EConvertError&) {
            throw EInOutError(matrix_text::BadFileMessage(fileName, "invalid numeric input"));
        }
        position = end;
    }
}

}  // namespace

void TFloatVector::LoadFromFile(const std::filesystem::path& fileName, bool onePerLine) {
    std::vector<std::string> lines = matrix_text::ReadTextLines(fileName);
    std::vector<double> values;
    if (onePerLine) {
        for (const std::string& line : lines) {
            // The count before the call shows how many numbers this line added. An empty line adds
            // none and a line with two adds two; both are refused.
            const std::size_t before = values.size();
            ReadLineValues(fileName, line, values);
            if (values.size() != before + 1)
                throw EInOutError(matrix_text::BadFileMessage(fileName, "not one number on a line"));
        }
    } else {
        while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
        // Trailing empty lines have been dropped by now, but the first line is kept even when
        // empty, so a file with a single empty line loads as an empty vector.
        if (lines.empty()) throw EInOutError(matrix_text::BadFileMessage(fileName, "read beyond end of file"));
        if (lines.size() > 1) throw EInOutError(matrix_text::BadFileMessage(fileName, "more than one line"));
        ReadLineValues(fileName, lines.front(), values);
    }
    FData.Assign(std::move(values));
}

void TFloatVector::TestShow(const std::string& title, bool onePerLine) const {
    if (onePerLine) {
        OutputDebugStr(title);
        for (int i = 0; i < GetSize(); ++i)
            OutputDebugStr(std::to_string(i) + ": " + matrix_text::FormatFixed20(Data()[i]) + " ");
        return;
    }
    // In this layout the title and all elements go out in a single call, so they form one line of
    // output.
    std::string line = title + " ";
    for (int i = 0; i < GetSize(); ++i) line.append(" ").append(matrix_text::FormatFixed20(Data()[i])).append(" ");
    OutputDebugStr(line);
}

}  // namespace vornalgo
