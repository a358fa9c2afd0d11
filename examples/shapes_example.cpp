// A host measures a part outline for nesting: its convex hull, minimum-area bounding rectangle, width, diameter,
// triangulation, mid-line, the smallest circle around it and the largest circle inside it; it asks whether the
// outline is simple, how it lies against a plate, whether it has mirror axes, under which turn a moved copy
// matches it and under which turn a square plate covers itself. It prints what each call returns and draws the
// outline, the hull, the rectangle, the triangles, the mid-line and both circles into shapes_example.svg.

#include <cstdio>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include <vornalgo/algorithms/ShapeApp.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

// Mirrors Y as 70 - Y because SVG's Y axis points down. With closed set, the Z command draws the
// last edge, so the points need not repeat the first corner; an empty list gives an empty path.
std::string SvgPoints(const TVPolyline2D& points, bool closed, const char* fill, const char* stroke, double width) {
    std::string d;
    for (int i = 0; i < points.Count(); ++i)
        d += (i == 0 ? "M" : "L") + FormatFixed(points[i].X, 2) + " " + FormatFixed(70 - points[i].Y, 2) + " ";
    return "<path d=\"" + d + (closed ? "Z" : "") + "\" fill=\"" + fill + "\" stroke=\"" + stroke + "\" stroke-width=\"" +
           FormatFixed(width, 2) + "\"/>\n";
}

}  // namespace

int main() {
    // An L-shaped bracket with a notch, counter-clockwise.
    const TVPolyline2D part{{0, 0}, {60, 0}, {60, 15}, {35, 15}, {30, 25}, {25, 15}, {15, 15}, {15, 50}, {0, 50}};
    // The hull bridges the inner corner with an edge from (60, 15) to (15, 50). That cuts a
    // triangle of 45 * 35 / 2 = 787.5 off the 60 by 50 bounding box and leaves an area of 2212.5.
    const auto hull = TConvexHullCalculator::CalcConvexHull(part);
    TVPoint2DList box;
    const double boxArea = TPolygonBasicAlgo::PointSetMABB(part, box);
    TPoint2D direction;
    // The call also fills direction, so it stands in its own statement: within one printf call the
    // order in which arguments are evaluated is not fixed.
    const double width = TPolygonBasicAlgo::SimpleWidth(part, direction);
    // The farthest corners are (60, 0) and (0, 50), sqrt(6100) or about 78.102 apart.
    const double diameter = TPolygonBasicAlgo::SimpleDiameter(part);
    // Each triangle is three indices into part, so the drawing loop below must look them up in
    // this same, unchanged outline. A full triangulation of nine corners has 9 - 2 = 7 triangles.
    const TList<TList<int>> triangles = TPolygonBasicAlgo::TriangleDivide(part);
    // The generator is a temporary that is gone after this statement, so the mid-line must not
    // depend on it. The printing below calls First and Last, which need at least one point.
    const auto midLine = TPolyMidLinesGenerator(part).GetMidLines();
    // The smallest circle has the segment from (60, 0) to (0, 50) as its diameter: centre (30,
    // 25), radius about 39.051. The corner (0, 0) lies on it too.
    const TVCircle2D circle = TPointsBasicAlgo::FindMinCircle(part);
    std::printf("hull: %d points, area %s\n", hull->Count(), FormatFixed(hull->Area(), 2).c_str());
    std::printf("minimum-area rectangle: area %s\n", FormatFixed(boxArea, 2).c_str());
    std::printf("width %s along (%s, %s), diameter %s\n", FormatFixed(width, 3).c_str(), FormatFixed(direction.X, 1).c_str(),
                FormatFixed(direction.Y, 1).c_str(), FormatFixed(diameter, 3).c_str());
    std::printf("triangulation: %d triangles\n", triangles.Count());
    std::printf("mid-line: %d points from (%s, %s) to (%s, %s)\n", midLine->Count(), FormatFixed(midLine->First().X, 2).c_str(),
                FormatFixed(midLine->First().Y, 2).c_str(), FormatFixed(midLine->Last().X, 2).c_str(),
                FormatFixed(midLine->Last().Y, 2).c_str());
    std::printf("enclosing circle: centre (%s, %s), radius %s\n", FormatFixed(circle.Center.X, 3).c_str(),
                FormatFixed(circle.Center.Y, 3).c_str(), FormatFixed(circle.Radius, 3).c_str());

    // The region's ring repeats its first corner at the end, as the square's does further down.
    // The corner is added to a copy, so part keeps its nine points and the triangle indices stay
    // valid.
    TVPolyline2D closed = part;
    closed.Add(part[0]);
    TVHPolygonList region;
    region.Add(std::make_unique<TVHPolygon>());
    region[0].Add(std::make_unique<TVPolyline2D>(closed));
    // Geometrically the best spot is the corner of the L, where a circle touches both axes and the
    // inner corner (15, 15): (15 - r) * sqrt(2) = r gives r of about 8.787, centred at (r, r).
    const TVCircle2D inscribed = TMaxInscribedCircle::MIC(region, 100);
    std::printf("inscribed circle: centre (%s, %s), radius %s\n", FormatFixed(inscribed.Center.X, 3).c_str(),
                FormatFixed(inscribed.Center.Y, 3).c_str(), FormatFixed(inscribed.Radius, 3).c_str());
    const TVPolyline2D plate{{-5, -5}, {70, -5}, {70, 60}, {-5, 60}};
    std::printf("simple: %s; PolyContains(part, plate) = %d (-1: inside)\n", TPolygonBasicAlgo::IsSimple(part) ? "yes" : "no",
                TPolygonBasicAlgo::PolyContains(part, plate, 1e-6, 1e-9));
    int axisCount = 0;
    std::unique_ptr<TList<TVLine2D>> axes;
    const bool mirrored = TSymmetry::IsAxisSymmetry(part, axisCount, axes);
    TVPolyline2D turned;
    const double angle = M_PI / 6;
    // Turns each corner counter-clockwise about the origin, then moves it 100 to the right: (60,
    // 0) becomes about (151.962, 30).
    for (const TPoint2D& p : part)
        turned.Add(TPoint2D(p.X * std::cos(angle) - p.Y * std::sin(angle) + 100, p.X * std::sin(angle) + p.Y * std::cos(angle)));
    // The PolyEqual result is printed as degrees without conversion, unlike the CalcSymmetry
    // result below.
    std::printf("mirror axes: %s (%d); a copy turned by 30 degrees and moved matches at %s degrees\n", mirrored ? "yes" : "no",
                axisCount, FormatFixed(TSymmetry::PolyEqual(part, turned, 1e-3), 1).c_str());
    TVHPolygonList square;
    square.Add(std::make_unique<TVHPolygon>());
    square[0].Add(std::make_unique<TVPolyline2D>(TVPolyline2D{{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}));
    TPoint2D centre;
    // The result is in radians, hence the factor 180 / pi when it is printed: a quarter turn, pi /
    // 2, shows as 90.0. The call fills centre, so it must finish before the printf reads it.
    const double turn = TSymmetryFinder::CalcSymmetry(square, 2, 3, centre, 0.01);
    std::printf("a square plate covers itself after %s degrees about (%s, %s)\n", FormatFixed(turn * 180 / M_PI, 1).c_str(),
                FormatFixed(centre.X, 2).c_str(), FormatFixed(centre.Y, 2).c_str());

    std::ofstream svg("shapes_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-10 -10 90 90\" width=\"900\" height=\"900\">\n";
    svg << "<rect x=\"-10\" y=\"-10\" width=\"90\" height=\"90\" fill=\"white\"/>\n";
    // SVG paints later elements over earlier ones, so the circles come first and the filled
    // triangles go in before the part's outline and the mid-line, which would otherwise be partly
    // covered.
    svg << "<circle cx=\"" << FormatFixed(circle.Center.X, 3) << "\" cy=\"" << FormatFixed(70 - circle.Center.Y, 3) << "\" r=\""
        << FormatFixed(circle.Radius, 3) << "\" fill=\"none\" stroke=\"#bcbddc\" stroke-width=\"0.3\"/>\n";
    svg << "<circle cx=\"" << FormatFixed(inscribed.Center.X, 3) << "\" cy=\"" << FormatFixed(70 - inscribed.Center.Y, 3)
        << "\" r=\"" << FormatFixed(inscribed.Radius, 3) << "\" fill=\"none\" stroke=\"#756bb1\" stroke-width=\"0.3\"/>\n";
    svg << SvgPoints(TVPolyline2D(box.Items()), true, "none", "#fdae6b", 0.3);
    svg << SvgPoints(*hull, true, "none", "#9ecae1", 0.4);
    for (const TList<int>& t : triangles)
        svg << SvgPoints(TVPolyline2D{part[t[0]], part[t[1]], part[t[2]]}, true, "#e5f5e0", "#a1d99b", 0.15);
    svg << SvgPoints(part, true, "none", "#31a354", 0.4);
    // The mid-line is an open path, so no closing edge is drawn between its ends.
    svg << SvgPoints(*midLine, false, "none", "#de2d26", 0.4);
    svg << "</svg>\n";
    std::printf("wrote shapes_example.svg\n");
    // If the file could not be opened, the stream stays in its failed state through all the
    // writes, so this one test at the end still returns 1.
    return svg.good() ? 0 : 1;
}
