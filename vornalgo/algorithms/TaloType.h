#pragma once
// The geometric foundation of the library (module TaloType), for hosts: direction codes, integer and optional
// points, point utilities, relation codes and rectangles. Library code includes the single header it needs.

#include "vornalgo/algorithms/TaloType/Dir.h"
#include "vornalgo/algorithms/TaloType/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/PointL2D.h"
#include "vornalgo/algorithms/TaloType/PointRecords.h"
#include "vornalgo/algorithms/TaloType/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/TextDump.h"
#include "vornalgo/algorithms/TaloType/VRect2D.h"
#include "vornalgo/algorithms/TaloType/RTree.h"
#include "vornalgo/algorithms/TaloType/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/QuadraticRList.h"
#include "vornalgo/algorithms/TaloType/QuadraticRTree.h"
