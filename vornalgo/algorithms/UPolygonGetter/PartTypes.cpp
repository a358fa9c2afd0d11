#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"

#include <cmath>
#include <limits>

#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

double MinPolyRelationTol = 5e-05;

namespace {

constexpr double kGridPerUnit = 1000.0;

// Ceil(value * 1000) of the exact product: rounding the product to a Double first would send 0.002 (whose
// Double lies above it) to 2 instead of 3.
std::int64_t CeilThousandfold(double value) {
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        // The product of a 53-bit value and 1000 (10 bits) is exact in a 64-bit mantissa.
        const long double product = static_cast<long double>(value) * static_cast<long double>(kGridPerUnit);
        const long double up = std::ceil(product);
        return CeilToInt64(static_cast<double>(up));
    } else {
        // The rounding error of the Double product, exactly: an integral product that is a hair too low or high.
        const double product = value * kGridPerUnit;
        const double error = std::fma(value, kGridPerUnit, -product);
        const double up = std::ceil(product);
        return CeilToInt64(up == product && error > 0.0 ? up + 1.0 : up);
    }
}

}  // namespace

TIntPoint TransToInt(const TPoint2D& point) {
    return TIntPoint{CeilThousandfold(RoundToDigits(point.X, -5)), CeilThousandfold(RoundToDigits(point.Y, -5))};
}

TPoint2D TransToTVPoint(const TIntPoint& point) {
    return TPoint2D(static_cast<double>(point.X) / kGridPerUnit, static_cast<double>(point.Y) / kGridPerUnit);
}

bool SameGridPoint(const TPoint2D& a, const TPoint2D& b) { return TransToInt(a) == TransToInt(b); }

TPartPolygon::TPartPolygon(const TVPolyline2D& polygon, TPolygonType status, TOutPolygonType outStatus)
    : FPolygon(polygon), FStatus(status), FOutStatus(outStatus) {}

double TPartPolygon::Area() {
    FArea = FOutStatus == optOffset ? 0.0 : std::fabs(FPolygon.Area());
    return FArea;
}

TVRect2D TPartPolygon::ActualBox() const {
    TVRect2D box = TVRect2D::InvalidRect;
    for (const auto& [key, pieces] : FShapesInf) box.ExpandInPlace(pieces->BoundBox());
    return box;
}

void TPartPolygon::DoConnect() {
    for (const auto& [key, pieces] : FShapesInf) pieces->ConnectPolylines(0.0);
}

std::unique_ptr<TRTree<TPartPolygon*>> TPartPolygons::CreateARtree() const {
    auto tree = std::make_unique<TRTree<TPartPolygon*>>(8);
    for (TPartPolygon* polygon : *this) tree->Insert(polygon, polygon->FPolygon.BoundBox());
    return tree;
}

}  // namespace vornalgo
