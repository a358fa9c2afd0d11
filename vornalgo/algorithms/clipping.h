#pragma once
// The polygon clipping engine: boolean operations on integer polygons and polylines under four fill rules,
// result trees of outlines and holes, and the recording of every edge crossing a run meets.
//
//   TPath subject{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
//   TPath clip{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
//   TClipper clipper;
//   clipper.AddPath(subject, ptSubject, true);
//   clipper.AddPath(clip, ptClip, true);
//   TPaths solution;
//   clipper.Execute(ctIntersection, solution, pftNonZero, pftNonZero);  // one ring of area 25
//
// Coordinates are integers within ±HiRange (2^62 - 1); callers scale their units (1e5 in most calls) and
// divide results by the same factor. Orientation: Y up, counter-clockwise rings have positive Area.
// TIntPoint, the path routines and the tree are described in the headers included below; TClipper in
// clipping/Clipper.h, path intake and recorded crossings in clipping/ClipperBase.h.
// Offsetting by a signed distance with square, round and miter joins: TClipperOffset in clipping/ClipperOffset.h;
// simplification and vertex clean-up in clipping/PathCleanup.h; Minkowski sums and differences in
// clipping/Minkowski.h. The algorithm modules run a clipper through ExecuteClipper (clipping/CheckedExecute.h),
// which turns a failed run into an exception.

#include "vornalgo/algorithms/clipping/CheckedExecute.h"
#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/ClipperBase.h"
#include "vornalgo/algorithms/clipping/ClipperOffset.h"
#include "vornalgo/algorithms/clipping/Edge.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/algorithms/clipping/Minkowski.h"
#include "vornalgo/algorithms/clipping/PathCleanup.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/algorithms/clipping/PolyTree.h"
