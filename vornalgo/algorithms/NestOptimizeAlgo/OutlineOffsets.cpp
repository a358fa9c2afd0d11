#include "vornalgo/algorithms/NestOptimizeAlgo/OutlineOffsets.h"

#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"

namespace vornalgo::nest_outline {

// The offsetter of closed outlines (TPolyOffsetter::OffsetSimplePolyline2 and OffsetPolyline) is not part of
// the library yet: until it is, both offsets yield nothing and their callers keep their outline.

std::unique_ptr<TVPolyline2DList> OffsetSimpleOutline(const TVPolyline2D&, double, int, double) {
    return std::make_unique<TVPolyline2DList>();
}

std::unique_ptr<TVPolyline2DList> OffsetOutline(const TVPolyline2D&, double, int, double) {
    return std::make_unique<TVPolyline2DList>();
}

std::unique_ptr<TVPolyline2DList> SimplifyOutline(const TVPolyline2D& outline, double rate) {
    return TPolygonBasicAlgo::PolygonSimplify(outline, rate);
}

std::unique_ptr<TVPolyline2DList> IntersectOutlines(const TVPolyline2D& a, const TVPolyline2D& b) {
    return TPolygonBasicAlgo::PolygonIntersection(a, b);
}

}  // namespace vornalgo::nest_outline
