/*
 * Converts numbers to text and back through to_chars and from_chars, which do not consult the
 * locale. The formatters pass NaN and infinities to NonFinite and write other values into a stack
 * buffer. The parsers trim blanks, drop a leading plus and accept a result only when it used up
 * the whole remaining text. Failed conversions in either direction surface as EConvertError.
 */
#include "vornalgo/platform/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string NonFinite(double value) {
    // NaN is tested first because it is not below 0 and would come out as "inf".
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    // 1e308 with 17 decimals needs 309 + 1 + 17 characters and a sign.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc()) throw EConvertError("FormatFixed: value does not fit");
    return std::string(buffer.data(), end);
}

std::string FormatFloat(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) throw EConvertError("FormatFloat: value does not fit");
    return std::string(buffer.data(), end);
}

double ParseFloat(std::string_view text) {
    std::string_view body = Trimmed(text);
    // from_chars does not accept a leading plus, so it is dropped; "+-5" keeps its plus and is
    // rejected instead of reading as -5.
    if (body.size() > 1 && body.front() == '+' && body[1] != '-') body.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (body.empty() || error != std::errc() || end != body.data() + body.size())
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

long long ParseInt(std::string_view text) {
    std::string_view body = Trimmed(text);
    if (body.size() > 1 && body.front() == '+' && body[1] != '-') body.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    // "12.5" yields 12 without an error and stops at the point, so it is the comparison of end
    // that rejects it.
    if (body.empty() || error != std::errc() || end != body.data() + body.size())
        throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

}  // namespace vornalgo
