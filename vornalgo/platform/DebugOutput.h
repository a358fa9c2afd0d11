#pragma once
// Where the library sends diagnostic text that no caller asked for (a failure it swallowed, for instance).
// By default the text is discarded; a host may install a sink of its own.

#include <functional>
#include <string_view>

namespace vornalgo {

using TDebugSink = std::function<void(std::string_view text)>;

/// Installs `sink` (an empty function restores the default, which discards everything).
void SetDebugSink(TDebugSink sink);

/// Hands `text` to the installed sink.
void OutputDebugStr(std::string_view text);

}  // namespace vornalgo
