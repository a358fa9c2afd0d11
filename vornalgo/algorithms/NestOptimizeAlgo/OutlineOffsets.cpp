/*
 * Thin adapters that give the shape tools' offsetter and polygon operations one form: an outline
 * goes in and a new list of loops owned by the caller comes out. No state is kept between calls.
 */
#include "vornalgo/algorithms/NestOptimizeAlgo/OutlineOffsets.h"

#include "vornalgo/algorithms/ShapeApp/PolyOffsetter.h"
#include "vornalgo/algorithms/ShapeApp/PolygonBasicAlgo.h"

namespace vornalgo::nest_outline {

std::unique_ptr<TVPolyline2DList> OffsetSimpleOutline(const TVPolyline2D& outline, double delta, int joinType,
                                                      double miterRadian) {
    auto loops = std::make_unique<TVPolyline2DList>();
    // The offsetter writes into the list it is handed, so the list is created first; the false
    // switches off the self-crossing check.
    TPolyOffsetter::OffsetSimplePolyline2(outline, delta, *loops, joinType, false, miterRadian);
    return loops;
}

std::unique_ptr<TVPolyline2DList> OffsetOutline(const TVPolyline2D& outline, double delta, int joinType, double miterRadian) {
    return TPolyOffsetter::OffsetPolyline(outline, delta, static_cast<std::uint8_t>(joinType), miterRadian);
}

std::unique_ptr<TVPolyline2DList> SimplifyOutline(const TVPolyline2D& outline, double rate) {
    return TPolygonBasicAlgo::PolygonSimplify(outline, rate);
}

std::unique_ptr<TVPolyline2DList> IntersectOutlines(const TVPolyline2D& a, const TVPolyline2D& b) {
    return TPolygonBasicAlgo::PolygonIntersection(a, b);
}

}  // namespace vornalgo::nest_outline
