// The text file and the diagnostic text of TFloatMatrix.

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "vornalgo/algorithms/UMatrixAlgo/FloatMatrix.h"
#include "vornalgo/algorithms/UMatrixAlgo/TextFormat.h"
#include "vornalgo/platform/DebugOutput.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

void TFloatMatrix::SaveToFile(const std::filesystem::path& fileName) const {
    std::string text = std::to_string(FRows) + " " + std::to_string(FCols) + "\r\n";
    text.reserve(text.size() + static_cast<std::size_t>(FRows) * (static_cast<std::size_t>(FCols) * 24 + 2));
    for (int r = 0; r < FRows; ++r) {
        for (int c = 0; c < FCols; ++c) {
            text += matrix_text::FormatScientific23(RowData(r)[c]);
            text += ' ';
        }
        text += "\r\n";
    }
    matrix_text::WriteTextFile(fileName, text);
}

namespace {

// Reads one line of the matrix file from left to right: numbers with leading blanks, single-character
// separators that must be what the format puts there.
class TLineReader {
public:
    TLineReader(const std::filesystem::path& fileName, std::string_view line) : FFileName(fileName), FLine(line) {}

    // The next number: leading blanks skipped, then everything up to a blank or the line end.
    template <typename Parse>
    auto Number(Parse parse) {
        while (FPosition < FLine.size() && FLine[FPosition] == ' ') ++FPosition;
        if (FPosition == FLine.size())
            throw EInOutError(matrix_text::BadFileMessage(FFileName, "read beyond end of line"));
        const std::size_t end = std::min(FLine.find(' ', FPosition), FLine.size());
        const std::string_view token = FLine.substr(FPosition, end - FPosition);
        FPosition = end;
        try {
            return parse(token);
        } catch (const EConvertError&) {
            throw EInOutError(matrix_text::BadFileMessage(FFileName, "invalid numeric input"));
        }
    }
    // The separator after a number must be one blank.
    void Blank() {
        const bool isBlank = FPosition < FLine.size() && FLine[FPosition] == ' ';
        VORNALGO_ASSERT(isBlank);
        ++FPosition;
    }
    // The line must end here.
    void LineEnd() const {
        const bool atLineEnd = FPosition == FLine.size();
        VORNALGO_ASSERT(atLineEnd);
    }

private:
    const std::filesystem::path& FFileName;
    std::string_view FLine;
    std::size_t FPosition = 0;
};

}  // namespace

void TFloatMatrix::LoadFromFile(const std::filesystem::path& fileName) {
    const std::vector<std::string> lines = matrix_text::ReadTextLines(fileName);
    if (lines.empty()) throw EInOutError(matrix_text::BadFileMessage(fileName, "read beyond end of file"));
    TLineReader header(fileName, lines[0]);
    const auto readCount = [&fileName](std::string_view token) {
        const long long count = ParseInt(token);
        if (count < 0 || count > INT_MAX)
            throw EInOutError(matrix_text::BadFileMessage(fileName, "invalid matrix size"));
        return static_cast<int>(count);
    };
    const int rows = header.Number(readCount);
    header.Blank();
    const int cols = header.Number(readCount);
    header.LineEnd();
    if (static_cast<long long>(rows) * cols > INT_MAX)
        throw EInOutError(matrix_text::BadFileMessage(fileName, "invalid matrix size"));
    if (static_cast<std::size_t>(rows) >= lines.size())
        throw EInOutError(matrix_text::BadFileMessage(fileName, "read beyond end of file"));
    for (std::size_t extra = static_cast<std::size_t>(rows) + 1; extra < lines.size(); ++extra)
        if (!lines[extra].empty())
            throw EInOutError(matrix_text::BadFileMessage(fileName, "more rows than the header says"));

    // The elements are collected apart and take the matrix's place only once the whole file has been read.
    std::vector<double> values;
    const auto readValue = [](std::string_view token) { return ParseFloat(token); };
    for (int r = 0; r < rows; ++r) {
        TLineReader line(fileName, lines[static_cast<std::size_t>(r) + 1]);
        for (int c = 0; c < cols; ++c) {
            values.push_back(line.Number(readValue));
            line.Blank();
        }
        line.LineEnd();
    }
    FData.Assign(std::move(values));
    FRows = rows;
    FCols = rows == 0 ? 0 : cols;
}

void TFloatMatrix::TestShow(const std::string& title) const {
    OutputDebugStr(title);
    for (int r = 0; r < FRows; ++r) {
        std::string line;
        for (int c = 0; c < FCols; ++c) line.append(" ").append(matrix_text::FormatFixed20(RowData(r)[c])).append(" ");
        OutputDebugStr(line);
    }
}

}  // namespace vornalgo
