/*
 * Formats a colour and a point as dump text and writes text to a stream, turning stream failure
 * into an exception. The formatting functions only build strings; output happens in WriteDumpText
 * alone.
 */
#include "vornalgo/algorithms/TaloType/values/TextDump.h"

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/NumberFormat.h"

namespace vornalgo {

namespace {

constexpr int kHighPrecisionDecimals = 16;
constexpr int kDefaultDecimals = 2;

}  // namespace

std::string DumpColor(std::string_view color) { return color == "#000000" ? std::string() : std::string(color); }

std::string FormatDumpPoint(const TPoint2D& p, bool highPrecision) {
    const int decimals = highPrecision ? kHighPrecisionDecimals : kDefaultDecimals;
    // Appended piece by piece: "(" + a temporary string trips GCC 12's -Wrestrict at -O3 (a false alarm).
    std::string text = "(";
    text += FormatFixed(p.X, decimals);
    text += ", ";
    text += FormatFixed(p.Y, decimals);
    text += ')';
    return text;
}

void WriteDumpText(std::ostream& f, std::string_view text) {
    if (f.good()) {
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
        f.flush();
    }
    // Tested after the flush, so an error that appears only when buffered output is pushed out is
    // reported too. A stream already bad on entry skips the write and also ends here.
    if (!f.good()) throw EInOutError("I/O error: the dump could not be written");
}

}  // namespace vornalgo
