#pragma once
// Curve offsetting (module UoffSetTool), for hosts: exact offsets of lines, arcs and composite curves of lines
// and arcs by a signed distance, with round, square or miter joins, cleaned of their loops through the clipping
// engine and rebuilt as lines and arcs. Library code includes the single header it needs.
//
//   UoffSetTool/CADOffsetTool.h    TCADOffsetTool, the entry point
//   UoffSetTool/CurveChains.h      TGeCurve2Ds, TGeCurve2DsContainer, TAngleValue, TOffCurveInfo, TCurveInfos
//   UoffSetTool/ConnectCurveTool.h TCalcConnectCurveTool, the join curves at corners
//   UoffSetTool/IntPointInfo.h     the records of integer vertices, the union with exact crossings, the rebuild
//   UoffSetTool/OffsetSettings.h   ShowInfo, ClipperTime, MaMethodTime

#include "vornalgo/algorithms/UoffSetTool/CADOffsetTool.h"
#include "vornalgo/algorithms/UoffSetTool/ConnectCurveTool.h"
#include "vornalgo/algorithms/UoffSetTool/CurveChains.h"
#include "vornalgo/algorithms/UoffSetTool/IntPointInfo.h"
#include "vornalgo/algorithms/UoffSetTool/OffsetSettings.h"
