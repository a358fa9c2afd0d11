/*
 * Turns doubles into padded text and moves whole text files between memory and disk. The
 * formatters only build strings, while the file functions open in binary mode, so line ends are
 * written exactly as given and taken apart by hand on reading. Every stream failure leaves as
 * EInOutError with the file name in it.
 */
#include "vornalgo/algorithms/UMatrixAlgo/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo::matrix_text {

namespace {

// Pads only: text already at `width` or beyond comes back whole. For 18 decimals, 0.5 fills 20
// characters exactly and -0.5 takes 21.
std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string FormatFixed20(double value) { return PadLeft(FormatFixed(value, 18), 20); }

std::string FormatScientific23(double value) {
    // Must come before the digit work below, which relies on finding an 'e' with an exponent after
    // it.
    if (!std::isfinite(value)) return PadLeft(FormatFixed(value, 0), 23);
    std::array<char, 32> buffer{};
    // -0.0 is not negative: it is written with the blank sign position, as 0.0 is.
    const double magnitude = std::fabs(value);
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                            std::chars_format::scientific, 14);
    if (error != std::errc()) throw EConvertError("FormatScientific23: value does not fit");
    // to_chars gives "d.ddddddddddddddde[+-]xx" (two or three exponent digits); the exponent is widened to four.
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t e = text.find('e');
    // Skips the 'e' and the sign, which to_chars always writes. For 1.5e-7 the digits "07" become
    // "0007", giving " 1.50000000000000E-0007". A double has at most three exponent digits, so the
    // subtraction cannot wrap.
    std::string digits(text.substr(e + 2));
    digits.insert(0, 4 - digits.size(), '0');
    std::string result(1, value < 0 ? '-' : ' ');
    result.append(text.substr(0, e));
    result += 'E';
    result += text[e + 1];
    result += digits;
    return result;
}

void WriteTextFile(const std::filesystem::path& fileName, const std::string& text) {
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EInOutError("I/O error: cannot create '" + fileName.string() + "'");
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered text, so a late write error shows only in the state tested
    // afterwards.
    file.close();
    if (!file) throw EInOutError("I/O error: cannot write '" + fileName.string() + "'");
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EInOutError("I/O error: cannot open '" + fileName.string() + "'");
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) throw EInOutError("I/O error: cannot read '" + fileName.string() + "'");
    const std::string text = content.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // `next` is fixed before `end` moves back over a CR. In "a\r\nb", `end` goes from 2 to 1
        // while `next` stays 3, giving "a" and then "b". Text ending in LF adds no empty last
        // line.
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text, start, end - start);
        start = next;
    }
    return lines;
}

std::string BadFileMessage(const std::filesystem::path& fileName, std::string_view what) {
    return "I/O error: " + std::string(what) + " in '" + fileName.string() + "'";
}

}  // namespace vornalgo::matrix_text
