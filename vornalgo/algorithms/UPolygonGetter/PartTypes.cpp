#include "vornalgo/algorithms/UPolygonGetter/PartTypes.h"

#include <cmath>
#include <limits>

#include "vornalgo/platform/Rounding.h"

namespace vornalgo {

double MinPolyRelationTol = 5e-05;

namespace {

constexpr double kGridPerUnit = 1000.0;

// Ceil(value * 1000) of the exact product, as a whole Double: rounding the product to a Double first would send
// 0.002 (whose Double lies above it) to 2 instead of 3.
double CeilThousandfoldWhole(double value) {
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        // The product of a 53-bit value and 1000 (10 bits) is exact in a 64-bit mantissa.
        const long double product = static_cast<long double>(value) * static_cast<long double>(kGridPerUnit);
        return static_cast<double>(std::ceil(product));
    } else {
        // The rounding error of the Double product, exactly: an integral product that is a hair too low or high.
        const double product = value * kGridPerUnit;
        const double error = std::fma(value, kGridPerUnit, -product);
        const double up = std::ceil(product);
        return up == product && error > 0.0 ? up + 1.0 : up;
    }
}

// Doubles from 2^52 up in magnitude are whole: five decimals of them are no finer.
constexpr double kAllIntegral = 4503599627370496.0;
constexpr double kFiveDecimals = 1e5;

// The grid value of one coordinate. Every key of the graph goes through here, millions a drawing, so the usual
// case is done without the long double (whose rounding mode switch stalls the pipeline) and without range
// checks: a scaled coordinate below 2^52 rounds half to even as RoundToDigits rounds it, its product with 1000
// stays below 2^53, where the Double product and its exact error (fma) give the same ceiling as the 64-bit
// product. NaN, infinities and larger values take the checked path.
std::int64_t GridValue(double coordinate) {
    const double scaled = coordinate * kFiveDecimals;
    if (std::fabs(scaled) < kAllIntegral) {
        const double rounded = static_cast<double>(RoundToInt64(scaled)) / kFiveDecimals;
        const double product = rounded * kGridPerUnit;
        const double up = std::ceil(product);
        if (up == product && std::fma(rounded, kGridPerUnit, -product) > 0.0) return static_cast<std::int64_t>(up) + 1;
        return static_cast<std::int64_t>(up);
    }
    return CeilToInt64(CeilThousandfoldWhole(RoundToDigits(coordinate, -5)));
}

}  // namespace

TIntPoint TransToInt(const TPoint2D& point) {
    return TIntPoint{GridValue(point.X), GridValue(point.Y)};
}

TPoint2D TransToTVPoint(const TIntPoint& point) {
    return TPoint2D(static_cast<double>(point.X) / kGridPerUnit, static_cast<double>(point.Y) / kGridPerUnit);
}

bool SameGridPoint(const TPoint2D& a, const TPoint2D& b) {
    // Most points compared are one point twice (a cut at a segment's own end, the ends of pieces cut from one
    // another): their grid points are one without a conversion. Below 2^52 / 1e5 in magnitude the conversion
    // cannot fail, so skipping it there changes no answer and no error.
    constexpr double kNeverFails = kAllIntegral / kFiveDecimals;
    if (a.X == b.X && a.Y == b.Y && std::fabs(a.X) < kNeverFails && std::fabs(a.Y) < kNeverFails) return true;
    return TransToInt(a) == TransToInt(b);
}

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
