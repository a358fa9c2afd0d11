#pragma once
// The exported settings of curve offsetting. Global, writable and unsynchronised: set them before a call.

namespace vornalgo {

/// When True the offsetter composes diagnostic texts and hands them to OutputDebugStr (whose default sink
/// discards them); it changes no result. False by default.
extern bool ShowInfo;
/// Milliseconds taken by the last TCADOffsetTool::CalcOffSetByClipper that got past its closure test; written
/// only. 0 by default.
extern double ClipperTime;
/// Milliseconds taken by the last exact offset (TCADOffsetTool::CalcOffset and its composite step); written
/// only. 0 by default.
extern double MaMethodTime;

}  // namespace vornalgo
