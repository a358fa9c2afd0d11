#pragma once
// The number forms and the file access shared by the vector and matrix text files. Module-private.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vornalgo::matrix_text {

/// "%20.18f": fixed, 18 decimals, right-aligned in at least 20 characters; '.' whatever the locale.
[[nodiscard]] std::string FormatFixed20(double value);

/// The matrix file's form, 23 characters: a sign position (blank unless negative), one digit, '.', 14 digits,
/// 'E', the exponent's sign and four exponent digits (1.5 gives " 1.50000000000000E+0000"). NaN and the
/// infinities are written as "nan", "inf" and "-inf", right-aligned in 23 characters.
[[nodiscard]] std::string FormatScientific23(double value);

/// Writes `text` as the whole content of `fileName` (created or emptied); EInOutError when that fails.
void WriteTextFile(const std::filesystem::path& fileName, const std::string& text);

/// The lines of `fileName`, each without its LF and without a CR before it; a last line without a line end
/// counts too. EInOutError when the file is missing or unreadable.
[[nodiscard]] std::vector<std::string> ReadTextLines(const std::filesystem::path& fileName);

/// The message of a malformed number or a file that ends too early.
[[nodiscard]] std::string BadFileMessage(const std::filesystem::path& fileName, std::string_view what);

}  // namespace vornalgo::matrix_text
