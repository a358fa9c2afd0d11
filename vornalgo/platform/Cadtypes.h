#pragma once
// The plane value types of the value-type package `geometry` (module Cadtypes), for hosts: points, segments,
// arcs, circles, cubic Bezier segments, rectangles, matrices, triangles, intervals, tolerances, the tolerant
// comparisons and the cubic solver. Library code includes the single header it needs instead.

#include "vornalgo/platform/Arc2D.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/CadIntPoint.h"
#include "vornalgo/platform/Circle2D.h"
#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/FloatCompare.h"
#include "vornalgo/platform/GeInterval.h"
#include "vornalgo/platform/GeTolerance.h"
#include "vornalgo/platform/IntersectPoint2D.h"
#include "vornalgo/platform/Line2D.h"
#include "vornalgo/platform/Matrix2D.h"
#include "vornalgo/platform/Numeric.h"
#include "vornalgo/platform/Point2D.h"
#include "vornalgo/platform/Point3D.h"
#include "vornalgo/platform/Rect2D.h"
#include "vornalgo/platform/Triangle2D.h"
