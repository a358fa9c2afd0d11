/*
 * Turns a free-format MPS stream into the dense matrix, senses, costs, bounds and variable types
 * that the solver takes. Each line is split into tokens, and HandleLine either switches the
 * section or passes the tokens to the parser of the current one. Rows and columns get consecutive
 * indices through two name tables, while coefficients and right-hand sides wait in buffers until
 * BuildMatrix copies them into the matrix. ROWS has to come first because those buffers take their
 * length from the row count.
 */
#include "vornalgo/algorithms/UDualSimplex/LPFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

namespace {

// NaN compares unequal to everything, itself included, so a missing bound is recognised with an
// isnan test, not with ==.
constexpr double kNoBound = std::numeric_limits<double>::quiet_NaN();

// Folds ASCII letters only, whatever the locale. Section words do not go through it: they are
// compared with == and have to be upper case.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

// The cast keeps bytes from 0x80 up, as in UTF-8 names, from turning negative where char is signed
// and passing for control characters. The carriage return that binary mode leaves at the end of a
// CRLF line counts as a separator too.
bool IsSeparator(char c) { return c == ',' || static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }

// Tokens separated by commas and runs of blanks or control characters; a double-quoted token loses its quotes
// and a doubled quote inside stands for one. Single quotes stay part of the token.
std::vector<std::string> SplitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsSeparator(line[at])) {
            ++at;
            continue;
        }
        std::string token;
        // Quoting counts only at the start of a token: a,"b ""c""" 3 gives a, then b "c", then 3.
        // An unclosed quote runs to the end of the line.
        if (line[at] == '"') {
            ++at;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        token += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                token += line[at++];
            }
        } else {
            while (at < line.size() && !IsSeparator(line[at])) token += line[at++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Section names of the format that this reader does not take; meeting one is an error, not data.
bool IsUnsupportedSection(std::string_view word) {
    for (std::string_view name : {"RANGES", "OBJSENSE", "OBJSENCE", "OBJNAME", "SOS", "QUADOBJ", "QMATRIX",
                                  "QSECTION", "QCMATRIX", "CSECTION", "INDICATORS", "PWLOBJ", "GENERAL"})
        if (word == name) return true;
    return false;
}

enum TSection : std::uint8_t { kNoSection, kRows, kColumns, kRhs, kBounds };

class TMpsReader {
public:
    TMpsReader(TFloatMatrix& cstCoefMatrix, TIntegerVec& inequality, TFloatVector& cVec, bool& maxFlag,
               TList<std::pair<double, double>>& varRanges, TList<int>& varTypes)
        : FMatrix(cstCoefMatrix), FInequality(inequality), FCVec(cVec), FMaxFlag(maxFlag), FVarRanges(varRanges),
          FVarTypes(varTypes) {}

    void Read(std::istream& input) {
        std::string line;
        // Reaching the end without ENDATA is no error: the loop ends and the matrix is built from
        // what was read.
        while (std::getline(input, line)) {
            ++FLine;
            FTokens = SplitTokens(line);
            if (FTokens.empty()) continue;
            if (!HandleLine(!line.empty() && !IsSeparator(line[0]))) break;
        }
        // getline stops alike at the end of the file and on a read error; bad() tells them apart,
        // so an interrupted read does not pass for a smaller problem.
        if (input.bad()) throw EInOutError("[Error] TLPFile.ReadMPS: 读文件失败" + LineText());
        BuildMatrix();
    }

private:
    // False at ENDATA: the rest of the file is not read.
    bool HandleLine(bool startsAtColumnOne) {
        const std::string& word = FTokens[0];
        if (word[0] == '*') {
            if (SameText(word, "*SENSE:Maximize")) FMaxFlag = true;
            return true;
        }
        if (word == "NAME") return true;
        if (word == "ENDATA") return false;
        if (word == "ROWS") return Enter(kRows);
        if (word == "COLUMNS") return Enter(kColumns);
        if (word == "BOUNDS") return Enter(kBounds);
        // Inside the RHS section the first token names the right-hand-side set, which is often RHS
        // itself, so the word opens the section only from outside it.
        if (word == "RHS" && FSection != kRhs) return Enter(kRhs);
        if (startsAtColumnOne && IsUnsupportedSection(word))
            Fail("[Error] TLPFile.ReadMPS: 不支持的段 '" + word + "'");
        switch (FSection) {
        case kNoSection: Fail("[Error] TLPFile.ReadMPS: 异常数据");
        case kRows: ParseRow(); break;
        case kColumns: ParseColumn(); break;
        case kRhs: ParseRHS(); break;
        case kBounds: ParseBound(); break;
        }
        return true;
    }

    bool Enter(TSection section) {
        // The coefficient arrays are sized by the rows known when COLUMNS begins, and there is one RHS array.
        if (section == kRows && FColumnsBegun) Fail("[Error] TLPFile.ReadMPS: ROWS 段在 COLUMNS 之后");
        if (section == kRhs) {
            if (FRhs) Fail("[Error] TLPFile.ReadMPS: 第二个 RHS 段");
            FRhs.emplace(static_cast<std::size_t>(FInequality.GetSize()), 0.0);
        }
        // Entering any section but ROWS freezes the row count, so the arrays made for RHS and for
        // each column have equal length and BuildMatrix can index them all by row.
        if (section != kRows) FColumnsBegun = true;
        FSection = section;
        return true;
    }

    // The objective is stored as row -1 and takes no matrix row: N COST, L R1, G R2 gives the
    // indices -1, 0, 1 and the senses -1, 1.
    void ParseRow() {
        ExpectTokens("ParseRow", 2, 2);
        const std::string& type = FTokens[0];
        const std::string& name = FTokens[1];
        if (FRowIndex.ContainsKey(name)) Fail("[Error] TLPFile.ReadMPS.ParseRow: 行名重复 '" + name + "'");
        if (SameText(type, "N")) {
            if (FHasObjective) Fail("[Error] TLPFile.ReadMPS.ParseRow: 目标行 (N) 多于一个");
            FHasObjective = true;
            FRowIndex.Add(name, -1);
            return;
        }
        int sense = 0;
        if (SameText(type, "L"))
            sense = -1;
        else if (SameText(type, "G"))
            sense = 1;
        else if (!SameText(type, "E"))
            Fail("[Error] TLPFile.ReadMPS.ParseRow: 约束错误");
        const int row = FInequality.GetSize();
        FRowIndex.Add(name, row);
        FInequality.SetSize(row + 1);
        FInequality[row] = sense;
    }

    void ParseColumn() {
        // A marker line is as long as a data line with one pair; its second token tells them
        // apart, with the single quotes that SplitTokens keeps.
        if (FTokens.size() >= 2 && SameText(FTokens[1], "'MARKER'")) {
            ExpectTokens("ParseColumn", 3, 3);
            if (SameText(FTokens[2], "'INTORG'"))
                FIntegerFlag = 1;
            else if (SameText(FTokens[2], "'INTEND'"))
                FIntegerFlag = 0;
            else
                Fail("[Error] TLPFile.ReadMPS.ParseColumn: 未知标记 '" + FTokens[2] + "'");
            return;
        }
        ExpectPairs("ParseColumn");
        const int variable = ColumnIndex(FTokens[0]);
        // Three tokens give one pass, five give two. Coefficients are assigned, not added, so a
        // repeated entry for the same row replaces the earlier one.
        for (std::size_t pair = 1; pair + 1 < FTokens.size(); pair += 2) {
            int row = 0;
            if (!FRowIndex.TryGetValue(FTokens[pair], row))
                Fail("[Error] TLPFile.ReadMPS.ParseColumn: 未定义行 '" + FTokens[pair] + "'");
            const double value = Number(FTokens[pair + 1]);
            if (row < 0)
                FCVec[variable] = value;
            else
                FColumns[static_cast<std::size_t>(variable)][static_cast<std::size_t>(row)] = value;
        }
    }

    // Returns the index of a known column or appends a new one. The cost vector, the name table,
    // the buffers and both lists grow together here, which keeps one index valid for all of them.
    // The integer flag is taken at the first appearance, so a later line for the same column does
    // not change its type.
    int ColumnIndex(const std::string& name) {
        int variable = 0;
        if (FColumnIndex.TryGetValue(name, variable)) return variable;
        variable = FCVec.GetSize();
        FColumnIndex.Add(name, variable);
        FCVec.SetSize(variable + 1);
        FVarRanges.Add({0.0, kNoBound});
        FVarTypes.Add(FIntegerFlag);
        FColumns.emplace_back(static_cast<std::size_t>(FInequality.GetSize()), 0.0);
        return variable;
    }

    void ParseRHS() {
        ExpectPairs("ParseRHS");
        for (std::size_t pair = 1; pair + 1 < FTokens.size(); pair += 2) {
            int row = 0;
            if (!FRowIndex.TryGetValue(FTokens[pair], row))
                Fail("[Error] TLPFile.ReadMPS.ParseRHS: 未定义行 '" + FTokens[pair] + "'");
            const double value = Number(FTokens[pair + 1]);
            // c x carries no constant, so a right-hand side on the objective row has nowhere to go.
            if (row >= 0) (*FRhs)[static_cast<std::size_t>(row)] = value;
        }
    }

    // The second token, the name of the bound set, is not used: all sets act on the same ranges,
    // and a later line overrides an earlier one.
    void ParseBound() {
        ExpectTokens("ParseBound", 3, 4);
        const std::string& type = FTokens[0];
        int variable = 0;
        if (!FColumnIndex.TryGetValue(FTokens[2], variable))
            Fail("[Error] TLPFile.ReadMPS.ParseBound: 未定义变量 '" + FTokens[2] + "'");
        // The caller's list may hold entries from before this read; the last FCVec.GetSize() ones
        // belong to this file. With 5 in the list, 3 of them from here, variable 1 is at 5 - 3 + 1
        // = 3.
        auto& range = FVarRanges[FVarRanges.Count() - FCVec.GetSize() + variable];
        // Called only for the types that need a number, so FR, MI and PL pass with three tokens
        // while UP, LO and FX demand the fourth.
        const auto value = [this] {
            ExpectTokens("ParseBound", 4, 4);
            return Number(FTokens[3]);
        };
        if (SameText(type, "UP")) {
            range.second = value();
        } else if (SameText(type, "LO")) {
            range.first = value();
        } else if (SameText(type, "FX")) {
            range.first = range.second = value();
        } else if (SameText(type, "FR")) {
            range = {kNoBound, kNoBound};
        } else if (SameText(type, "MI")) {
            range.first = kNoBound;
        } else if (SameText(type, "PL")) {
            range.second = kNoBound;
        } else {
            Fail("[Error] TLPFile.ReadMPS.ParseBound: 未知变量限制 '" + type + "'");
        }
    }

    // Runs after the last line, so a failure during parsing leaves the matrix as ReadMPS emptied
    // it. Column 0 takes the right-hand sides, or zeros without an RHS section, and the buffer of
    // variable j goes to column j + 1.
    void BuildMatrix() {
        if (!FHasObjective) Fail("[Error] TLPFile.ReadMPS: 没有目标行 (N)");
        const int rows = FInequality.GetSize();
        const int vars = FCVec.GetSize();
        FMatrix.Resize(rows, vars + 1);
        for (int i = 0; i < rows; ++i) {
            const auto row = static_cast<std::size_t>(i);
            FMatrix(i, 0) = FRhs ? (*FRhs)[row] : 0.0;
            for (int j = 0; j < vars; ++j) FMatrix(i, j + 1) = FColumns[static_cast<std::size_t>(j)][row];
        }
    }

    void ExpectTokens(const char* step, std::size_t least, std::size_t most) const {
        if (FTokens.size() < least || FTokens.size() > most)
            Fail(std::string("[Error] TLPFile.ReadMPS.") + step + ": 数据项数错误");
    }
    // A name followed by one or two row-value pairs.
    void ExpectPairs(const char* step) const {
        if (FTokens.size() != 3 && FTokens.size() != 5)
            Fail(std::string("[Error] TLPFile.ReadMPS.") + step + ": 数据项数错误");
    }

    double Number(const std::string& text) const {
        try {
            return ParseFloat(text);
        } catch (const EConvertError&) {
            throw EConvertError("[Error] TLPFile.ReadMPS: 数值错误 '" + text + "'" + LineText());
        }
    }

    [[noreturn]] void Fail(const std::string& message) const { throw Exception(message + LineText()); }
    [[nodiscard]] std::string LineText() const { return " (line " + std::to_string(FLine) + ")"; }

    TFloatMatrix& FMatrix;
    TIntegerVec& FInequality;
    TFloatVector& FCVec;
    bool& FMaxFlag;
    TList<std::pair<double, double>>& FVarRanges;
    TList<int>& FVarTypes;

    TSection FSection = kNoSection;
    bool FColumnsBegun = false;
    bool FHasObjective = false;
    int FIntegerFlag = 0;
    int FLine = 0;
    std::vector<std::string> FTokens;
    THashMap<std::string, int> FRowIndex;
    THashMap<std::string, int> FColumnIndex;
    std::vector<std::vector<double>> FColumns;
    // Holds no value until the RHS section opens, which is also how a second one is detected.
    std::optional<std::vector<double>> FRhs;
};

}  // namespace

void TLPFile::ReadMPS(const std::filesystem::path& filePath, TFloatMatrix& cstCoefMatrix, TIntegerVec& inequality,
                      TFloatVector& cVec, bool& maxFlag, TList<std::pair<double, double>>& varRanges,
                      TList<int>& varTypes) {
    // These have to be empty before the reader starts, since it takes the sizes of inequality and
    // cVec as the next free row and variable index. Clearing them before the file is opened also
    // leaves no stale problem behind when opening fails.
    cstCoefMatrix.FreeData();
    inequality.FreeData();
    cVec.FreeData();
    maxFlag = false;
    std::ifstream input(filePath, std::ios::binary);
    if (!input) throw EInOutError("[Error] TLPFile.ReadMPS: 无法打开文件 " + filePath.string());
    TMpsReader(cstCoefMatrix, inequality, cVec, maxFlag, varRanges, varTypes).Read(input);
}

}  // namespace vornalgo
