/*
 * Passes diagnostic text to one sink shared by the whole process; while it is empty, text is
 * dropped.
 */
#include "vornalgo/platform/DebugOutput.h"

#include <utility>

namespace vornalgo {

namespace {

TDebugSink& Sink() {
    static TDebugSink sink;
    return sink;
}

}  // namespace

void SetDebugSink(TDebugSink sink) { Sink() = std::move(sink); }

void OutputDebugStr(std::string_view text) {
    if (const TDebugSink& sink = Sink()) sink(text);
}

}  // namespace vornalgo
