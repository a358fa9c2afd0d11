#pragma once
// The pieces of the diagnostic text dumps that geometry objects write to a stream the caller opened. Every
// piece is flushed as it is written and no line break is added; a caller that dumps several items writes its
// own separators. Numbers are written without the process's locale.

#include <ostream>
#include <string>
#include <string_view>

#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

/// The colour text as it is dumped: "#000000", the default colour, is written as the empty text.
[[nodiscard]] std::string DumpColor(std::string_view color);

/// "(x, y)": each coordinate with 16 decimals when highPrecision ("%.16f"), else with 2 ("%f").
[[nodiscard]] std::string FormatDumpPoint(const TPoint2D& p, bool highPrecision);

/// Writes `text` to `f` and flushes it. A stream that is not good before or after the write throws
/// EInOutError.
void WriteDumpText(std::ostream& f, std::string_view text);

}  // namespace vornalgo
