#pragma once
// Contact and point location on outlines of lines, arcs and Beziers without sampling (module LABChain), for
// hosts: every outline is cut once into rising chains of lines and arcs kept sorted by their left bound.
// Library code includes the single header it needs.
//
//   LABChain/MLABChain.h    TMLABChain, the rising line-arc chain with its bounds and contact walk
//   LABChain/MLABPolygon.h  TMLABPolygon: an outline's chains, their contact and point location
//   LABChain/MLABHPolygon.h TMLABHPolygon (an outline with holes) and TMLABHPolygonList, with IsCrossWith,
//                           Overlap and Contains

#include "vornalgo/algorithms/LABChain/MLABChain.h"
#include "vornalgo/algorithms/LABChain/MLABHPolygon.h"
#include "vornalgo/algorithms/LABChain/MLABPolygon.h"
