#pragma once
// The exported settings of the fly-cut toolkit: global, writable by the host, unsynchronised (set them before
// planning starts, not while another thread plans). Lengths are drawing units.

namespace vornalgo::flyscanAlgo {

/// Grouping tolerance of scan-line intercepts, for the host; nothing in the library reads it.
extern double InterceptTolerance;
/// Radians (3 degrees). Segments within it of a quarter turn count as vertical; half of it is the angle band
/// within which TLinearSegments::CompareAngleIntercept takes two directions as one.
extern double AngleTolerance;
/// For the host; nothing in the library reads it.
extern double MaxConnectDistance;
/// For the host; nothing in the library reads it.
extern double MaxScanLineLength;
/// For the host; nothing in the library reads it.
extern double MinScanLineLength;
/// Length of the straight lead-out and lead-in of a connector.
extern double ScanConnectSegLength;
/// Length of the control arms of the three-piece Bezier connector.
extern double BezierControlLength;
/// Degrees: the smallest joint angle the three-piece Bezier connector accepts.
extern double MaxSharpAngle;
/// 1: a connector that is not a single smooth cubic is always the four-point polyline.
extern int ConnectStyle;
/// The gap along a scan line above which a pass gets a straight gap move between two cuts.
extern double CamSampleLen;

}  // namespace vornalgo::flyscanAlgo

namespace vornalgo::flyscanAlgo {

/// Radians (about 60.12 degrees): the largest angle between a pose direction and the chord to the other pose
/// for which a single smooth connector cubic is built.
inline constexpr double SmoothBezierMaxAngle = 1.049291946298991;

}  // namespace vornalgo::flyscanAlgo
