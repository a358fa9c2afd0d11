#pragma once
// Numbers as text, independent of the process's locale: the decimal separator is always '.'.

#include <string>
#include <string_view>

namespace vornalgo {

/// `value` with exactly `decimals` digits after the point, as printf's "%.Nf" in the C locale
/// (FormatFixed(1.5, 2) = "1.50"; NaN gives "nan", infinities "inf" and "-inf").
[[nodiscard]] std::string FormatFixed(double value, int decimals);

/// The shortest text that reads back as the same Double ("0.1", "1e+300").
[[nodiscard]] std::string FormatFloat(double value);

/// Reads a whole text as a Double: optional sign, digits with '.', optional exponent, surrounding blanks allowed.
/// Throws EConvertError for any other text.
[[nodiscard]] double ParseFloat(std::string_view text);

/// Reads a whole text as a signed 64-bit integer; throws EConvertError for any other text or one out of range.
[[nodiscard]] long long ParseInt(std::string_view text);

}  // namespace vornalgo
