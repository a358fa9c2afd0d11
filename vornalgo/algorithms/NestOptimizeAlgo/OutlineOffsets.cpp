#include "vornalgo/algorithms/NestOptimizeAlgo/OutlineOffsets.h"

namespace vornalgo::nest_outline {

// The polygon offsetter and the clipping-based outline tests of the shape tools are not part of the library
// yet: until they are, each operation yields nothing and its callers keep their outline.

std::unique_ptr<TVPolyline2DList> OffsetSimpleOutline(const TVPolyline2D&, double, int, double) {
    return std::make_unique<TVPolyline2DList>();
}

std::unique_ptr<TVPolyline2DList> OffsetOutline(const TVPolyline2D&, double, int, double) {
    return std::make_unique<TVPolyline2DList>();
}

std::unique_ptr<TVPolyline2DList> SimplifyOutline(const TVPolyline2D&, double) { return std::make_unique<TVPolyline2DList>(); }

std::unique_ptr<TVPolyline2DList> IntersectOutlines(const TVPolyline2D&, const TVPolyline2D&) {
    return std::make_unique<TVPolyline2DList>();
}

}  // namespace vornalgo::nest_outline
