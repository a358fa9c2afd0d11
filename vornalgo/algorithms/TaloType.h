#pragma once
// The geometric foundation of the library (module TaloType): the one header a host includes for it. Library
// code includes the single header it needs instead. In order:
//
// Values and relations (TaloType/values/):
//   Dir.h             direction codes TDir and their rotations and conversions (TDirUtils)
//   PointL2D.h        TPointL2D, the 64-bit integer point used as a hashable grid key
//   PointRecords.h    the optional point, the bulge vertex and polyline records, the point link
//   Point2DUtils.h    point helpers (TPoint2DUtils) and the point dump
//   ShapeRelation.h   the relation codes of points and shapes (TShapeRelation) and of ranges (TRangeRelation)
//   VRect2D.h         TVRect2D, the axis-parallel box grown from TVRect2D::InvalidRect
//   TextDump.h        the pieces of the diagnostic text dumps
//   Geometry2D.h      IVGeometry2D, the interface of transformable geometry
//   VPoint2DList.h    TVPoint2DList, a point list that is an IVGeometry2D
//   VGeometry2DList.h TVGeometry2DList<T>, an owning list of geometry that is itself an IVGeometry2D
//   CADExtendUtils.h  the signed area of a point sequence
// Lines, circles and arcs (TaloType/lines/):
//   VLine2D.h         TVLine2D, the segment with its relations, crossings and measures
//   VCircle2D.h       TVCircle2D, the circle with its crossings and sampling
//   VArc2D.h          TVArc2D, the circular arc with its constructors, crossings and sampling
//   ArcSampling.h     how many pieces a circle or an arc is sampled into
// Curves (TaloType/curves/):
//   GeometryUtils.h   TGeometryUtils: Bezier crossings, de Casteljau splitting, rigid moves, corner bisectors
//   LABSegline.h      TLABSegline, one line, arc or Bezier segment
//   LABPolyline.h     TLABPolyline and TLABPolylineList, polylines of such segments with a sampled cache
// Polylines (TaloType/polylines/):
//   VPolyline2D.h     TVPolyline2D, the open or closed polyline with its measures, relations and edits
//   VPolyline2DList.h TVPolyline2DList, an owning list of polylines with joining and clean-up
// Polygons with holes (TaloType/polygons/):
//   VHPolygon.h       TVHPolygon, an outline with its holes
//   VHPolygonList.h   TVHPolygonList, an owning list of them, from and to the clipping engine's result trees
//   LABHPolygon.h     TLABHPolygon, a polygon with holes of line/arc/Bezier polylines
// R-trees (TaloType/rtree/):
//   RTree.h           TRTree<T>, the spatial index keyed by TVRect2D boxes
//   RTreeNode.h       TRTreeNode<T>, its nodes
//   QuadraticRTree.h  QuadraticRTree::TRTree and TRRTree2D, the tree with quadratic splits and its contents
//   QuadraticRList.h  QuadraticRTree::TRList and T2DRList, lists of such tree entries
// Then what the foundation's interface speaks in, so that this header alone serves a host: the value types and
// curve objects of platform/, its small generic utilities, the generic containers, and the clipping engine's
// integer paths and result trees that polylines and polygons convert to and from.

#include "vornalgo/algorithms/TaloType/values/Dir.h"
#include "vornalgo/algorithms/TaloType/values/PointL2D.h"
#include "vornalgo/algorithms/TaloType/values/PointRecords.h"
#include "vornalgo/algorithms/TaloType/values/Point2DUtils.h"
#include "vornalgo/algorithms/TaloType/values/ShapeRelation.h"
#include "vornalgo/algorithms/TaloType/values/VRect2D.h"
#include "vornalgo/algorithms/TaloType/values/TextDump.h"
#include "vornalgo/algorithms/TaloType/values/Geometry2D.h"
#include "vornalgo/algorithms/TaloType/values/VPoint2DList.h"
#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/values/CADExtendUtils.h"

#include "vornalgo/algorithms/TaloType/lines/VLine2D.h"
#include "vornalgo/algorithms/TaloType/lines/VCircle2D.h"
#include "vornalgo/algorithms/TaloType/lines/VArc2D.h"
#include "vornalgo/algorithms/TaloType/lines/ArcSampling.h"

#include "vornalgo/algorithms/TaloType/curves/GeometryUtils.h"
#include "vornalgo/algorithms/TaloType/curves/LABSegline.h"
#include "vornalgo/algorithms/TaloType/curves/LABPolyline.h"

#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2DList.h"

#include "vornalgo/algorithms/TaloType/polygons/VHPolygon.h"
#include "vornalgo/algorithms/TaloType/polygons/VHPolygonList.h"
#include "vornalgo/algorithms/TaloType/polygons/LABHPolygon.h"

#include "vornalgo/algorithms/TaloType/rtree/RTree.h"
#include "vornalgo/algorithms/TaloType/rtree/RTreeNode.h"
#include "vornalgo/algorithms/TaloType/rtree/QuadraticRTree.h"
#include "vornalgo/algorithms/TaloType/rtree/QuadraticRList.h"

#include "vornalgo/platform/Cadgeometry.h"
#include "vornalgo/platform/Cadtypes.h"
#include "vornalgo/platform/KMP.h"
#include "vornalgo/platform/ListUtils.h"
#include "vornalgo/platform/MathUtils.h"
#include "vornalgo/platform/Nullable.h"
#include "vornalgo/platform/Tuple2.h"
#include "vornalgo/containers/Collection.h"
#include "vornalgo/containers/Comparer.h"
#include "vornalgo/containers/GeneralSBTree.h"
#include "vornalgo/containers/LinkedList.h"
#include "vornalgo/containers/MinHeap.h"
#include "vornalgo/containers/MultiTree.h"
#include "vornalgo/containers/OwnValueDic.h"
#include "vornalgo/containers/TreeNode.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
