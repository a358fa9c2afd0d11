/*
 * Gives the toolkit's writable globals their start values; the planning code reads them at each
 * call, so a change acts from the next call.
 */
#include "vornalgo/algorithms/flyscanAlgo/FlyscanSettings.h"

namespace vornalgo::flyscanAlgo {

double InterceptTolerance = 0.1;
double AngleTolerance = 0.05235987755982989;
double MaxConnectDistance = 20.0;
double MaxScanLineLength = 50.0;
double MinScanLineLength = 0.5;
double ScanConnectSegLength = 0.5;
double BezierControlLength = 1.0;
double MaxSharpAngle = 30.0;
int ConnectStyle = 0;
double CamSampleLen = 0.3;

}  // namespace vornalgo::flyscanAlgo
