// The bounded faces of generated drawings against GEOS: the curves noded (GEOSNode) and polygonized
// (GEOSPolygonize), each GEOS polygon taken by the area of its shell, since a hole drawn as its own curve is a
// face of its own here while GEOS subtracts it. Both sides drop slivers below 0.5 square units, which the
// 1/1000 grid may close up or split differently. Longer runs: VORNALGO_FACE_ORACLE_DRAWINGS=<count>.
//
// Longer runs find a few drawings in a thousand that differ (17 of the first 3000), in two known ways: an
// inner ring (or a network of faces) joined to the boundary of its enclosing face by a bridge or at one shared
// vertex is walked around with that face, so the face's area is GEOS's shell less the ring's faces (15 of the
// 17); and a curve end within 0.001 of another curve touches it here, splitting a face that GEOS keeps whole
// (2). Both are fixtures of ARingJoinedToItsFaceIsWalkedWithItAndANearEndTouches.

#include <gtest/gtest.h>
#include <geos_c.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "vornalgo/algorithms/UPolygonGetter.h"

namespace vornalgo {
namespace {

using PointList = std::vector<TPoint2D>;

constexpr double kSliver = 0.5;

double Snap(double value) { return std::round(value * 1000.0) / 1000.0; }

// Rectangles and open polylines of random size on the 1/1000 grid, crossing each other at random.
std::vector<PointList> RandomDrawing(std::mt19937_64& random) {
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    std::uniform_real_distribution<double> size(2.0, 40.0);
    std::uniform_int_distribution<int> count(1, 8);
    std::vector<PointList> curves;
    const int rectangles = count(random);
    for (int i = 0; i < rectangles; ++i) {
        const double left = Snap(coordinate(random));
        const double bottom = Snap(coordinate(random));
        const double right = Snap(left + size(random));
        const double top = Snap(bottom + size(random));
        curves.push_back({{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
    }
    const int lines = count(random) - 1;
    for (int i = 0; i < lines; ++i) {
        PointList line;
        for (int k = 0; k < 3; ++k) line.push_back({Snap(coordinate(random)), Snap(coordinate(random))});
        curves.push_back(line);
    }
    return curves;
}

// 17 to 40 nested rectangles around one centre, each side 1 to 3 units inside the one around it, crossed by a few
// lines and sometimes by a square drawn over the middle ones: outlines whose boxes hold each other, more than
// noding keeps the box hits of, so that it finds their neighbours by their outlines.
std::vector<PointList> NestedDrawing(std::mt19937_64& random) {
    std::uniform_real_distribution<double> step(1.0, 3.0);
    std::uniform_int_distribution<int> count(17, 40);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<PointList> curves;
    double left = -1.0;
    double bottom = -1.0;
    double right = 1.0;
    double top = 1.0;
    const int rectangles = count(random);
    for (int i = 0; i < rectangles; ++i) {
        curves.push_back({{Snap(left), Snap(bottom)}, {Snap(right), Snap(bottom)}, {Snap(right), Snap(top)},
                          {Snap(left), Snap(top)}, {Snap(left), Snap(bottom)}});
        left -= step(random);
        bottom -= step(random);
        right += step(random);
        top += step(random);
    }
    // Lines right across, so that each cuts every rectangle it meets twice and no bridge joins two rings; a line
    // that passes within 0.01 of a corner is drawn again, as within 0.001 it would touch the corner here and not
    // in GEOS, joining that ring to the face around it.
    const double reach = std::max({-left, -bottom, right, top}) + 10.0;
    const auto nearACorner = [&curves, rectangles](const PointList& line) {
        const TPoint2D along = line[1] - line[0];
        for (int r = 0; r < rectangles; ++r)
            for (const TPoint2D& corner : curves[static_cast<std::size_t>(r)]) {
                const TPoint2D offset = corner - line[0];
                const double t = (offset.X * along.X + offset.Y * along.Y) / (along.X * along.X + along.Y * along.Y);
                const TPoint2D foot = line[0] + along * t;
                if (std::hypot(corner.X - foot.X, corner.Y - foot.Y) < 0.01) return true;
            }
        return false;
    };
    const int lines = count(random) % 4;
    for (int i = 0; i < lines; ++i) {
        PointList line;
        do {
            const double from = Snap(unit(random) * (reach - 10.0));
            const double to = Snap(unit(random) * (reach - 10.0));
            line = i % 2 == 0 ? PointList{{-reach, from}, {reach, to}} : PointList{{from, -reach}, {to, reach}};
        } while (nearACorner(line));
        curves.push_back(line);
    }
    if (count(random) % 3 == 0) {
        const double side = Snap(step(random) * 10.0);
        curves.push_back({{-side, -side}, {side, -side}, {side, side}, {-side, side}, {-side, -side}});
    }
    return curves;
}

std::vector<double> OurFaceAreas(const std::vector<PointList>& curves) {
    TPointerPolyline2Ds drawing;
    for (const PointList& points : curves) {
        auto polyline = std::make_unique<TVPolyline2D>();
        for (const TPoint2D& point : points) polyline->Add(point);
        testing::AddEntity(drawing, std::move(polyline));
    }
    const auto graph = testing::GraphOf(drawing);
    (void)graph->GetDanglingTopo(0.0);
    (void)graph->GetBridgeTopo();
    graph->SortTopoChainsMin();
    TFaces faces;
    graph->GetPolygons(faces);
    std::vector<double> areas;
    for (const TFace* face : faces)
        if (face->FPolyline.Area() > kSliver) areas.push_back(face->FPolyline.Area());
    std::sort(areas.begin(), areas.end());
    return areas;
}

std::vector<double> GeosShellAreas(const std::vector<PointList>& curves) {
    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (const PointList& curve : curves) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, static_cast<unsigned>(curve.size()), 2);
        for (std::size_t i = 0; i < curve.size(); ++i)
            GEOSCoordSeq_setXY_r(context, sequence, static_cast<unsigned>(i), curve[i].X, curve[i].Y);
        lines.push_back(GEOSGeom_createLineString_r(context, sequence));
    }
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, lines.data(), static_cast<unsigned>(lines.size()));
    GEOSGeometry* noded = GEOSNode_r(context, all);
    const GEOSGeometry* input[] = {noded};
    GEOSGeometry* polygons = GEOSPolygonize_r(context, input, 1);
    std::vector<double> areas;
    for (int i = 0; i < GEOSGetNumGeometries_r(context, polygons); ++i) {
        const GEOSGeometry* polygon = GEOSGetGeometryN_r(context, polygons, i);
        GEOSGeometry* shell =
            GEOSGeom_createPolygon_r(context, GEOSGeom_clone_r(context, GEOSGetExteriorRing_r(context, polygon)), nullptr, 0);
        double area = 0.0;
        GEOSArea_r(context, shell, &area);
        GEOSGeom_destroy_r(context, shell);
        if (area > kSliver) areas.push_back(area);
    }
    GEOSGeom_destroy_r(context, polygons);
    GEOSGeom_destroy_r(context, noded);
    GEOSGeom_destroy_r(context, all);
    GEOS_finish_r(context);
    std::sort(areas.begin(), areas.end());
    return areas;
}

// The drawings of `generate` from `seed` against GEOS; VORNALGO_FACE_ORACLE_DRAWINGS sets how many.
void ExpectFacesAgreeWithGeos(std::vector<PointList> (*generate)(std::mt19937_64&), std::uint64_t seed) {
    const char* const configured = std::getenv("VORNALGO_FACE_ORACLE_DRAWINGS");
    const int drawings = configured != nullptr ? std::atoi(configured) : 200;
    std::mt19937_64 random(seed);
    int disagreeing = 0;
    for (int d = 0; d < drawings; ++d) {
        const std::vector<PointList> curves = generate(random);
        const std::vector<double> ours = OurFaceAreas(curves);
        const std::vector<double> geos = GeosShellAreas(curves);
        bool same = ours.size() == geos.size();
        for (std::size_t i = 0; same && i < ours.size(); ++i) same = std::fabs(ours[i] - geos[i]) <= 0.05 + 1e-4 * geos[i];
        if (!same) {
            ++disagreeing;
            std::string text;
            for (const double area : ours) text.append(" ").append(std::to_string(area));
            text += " | GEOS";
            for (const double area : geos) text.append(" ").append(std::to_string(area));
            ADD_FAILURE() << "drawing " << d << ": " << ours.size() << " faces, GEOS " << geos.size() << ":" << text;
        }
    }
    EXPECT_EQ(disagreeing, 0);
}

TEST(FaceOracle, BoundedFacesAgreeWithGeosPolygonizeOnGeneratedDrawings) { ExpectFacesAgreeWithGeos(RandomDrawing, 20261229); }

TEST(FaceOracle, FacesOfNestedRectanglesCrossedByLinesAgreeWithGeos) { ExpectFacesAgreeWithGeos(NestedDrawing, 20261230); }

}  // namespace
}  // namespace vornalgo
