#pragma once
// The geometric foundation of the library (module TaloType), for hosts: direction codes, integer and optional
// points, point utilities, relation codes, rectangles, line segments, the transformable-geometry
// interface, point lists and geometry lists. Library code includes the single header it needs.

#include "vornalgo/algorithms/TaloType/Dir.h"
#include "vornalgo/algorithms/TaloType/Geometry2D.h"
#include "vornalgo/algorithms/TaloType/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/PointL2D.h"
#include "vornalgo/algorithms/TaloType/PointRecords.h"
#include "vornalgo/algorithms/TaloType/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/TextDump.h"
#include "vornalgo/algorithms/TaloType/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/VLine2D.h"
#include "vornalgo/algorithms/TaloType/VPoint2DList.h"
#include "vornalgo/algorithms/TaloType/VRect2D.h"
#include "vornalgo/algorithms/TaloType/RTree.h"
#include "vornalgo/algorithms/TaloType/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/VPolyline2DList.h"
#include "vornalgo/algorithms/TaloType/VCircle2D.h"
#include "vornalgo/algorithms/TaloType/VArc2D.h"
#include "vornalgo/algorithms/TaloType/GeometryUtils.h"
#include "vornalgo/algorithms/TaloType/CADExtendUtils.h"
#include "vornalgo/algorithms/TaloType/LABSegline.h"
#include "vornalgo/algorithms/TaloType/LABPolyline.h"
#include "vornalgo/algorithms/TaloType/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/LABHPolygon.h"
