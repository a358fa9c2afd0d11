// A host prepares a part for nesting: it grows the part's outline with its hole by a cutting gap, offsets an
// open cut line to one side, and merges a drawing's loose outline, hole and tail into one part. It prints what
// each call returns and draws the part, the grown part, the one-sided offset and the merged part into
// offsets_example.svg.

#include <cstdio>
#include <fstream>
#include <string>

#include <vornalgo/algorithms/ShapeApp.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

std::string SvgPath(const TVPolyline2D& points, bool closed, const char* stroke, double width) {
    std::string d;
    for (int i = 0; i < points.Count(); ++i)
        d += (i == 0 ? "M" : "L") + FormatFixed(points[i].X, 3) + " " + FormatFixed(80 - points[i].Y, 3) + " ";
    return "<path d=\"" + d + (closed ? "Z" : "") + "\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" +
           FormatFixed(width, 2) + "\"/>\n";
}

std::unique_ptr<TVPolyline2D> Square(double x0, double y0, double x1, double y1) {
    return std::make_unique<TVPolyline2D>(TVPolyline2D{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
}

}  // namespace

int main() {
    // A plate 40 by 25 with a square hole, grown by a gap of 2 with round corners.
    TVHPolygon plate;
    plate.Add(Square(0, 0, 40, 25));
    plate.Add(Square(10, 8, 20, 18));
    const auto grown = TPolyOffsetter::OffsetHPolygonTrue(plate, 2.0, 1, 0.0);
    std::printf("grown plate: %d polygon(s), %d loops, area %s (was %s)\n", grown->Count(), (*grown)[0].Count(),
                FormatFixed(grown->Area(), 3).c_str(), FormatFixed(plate.Area(), 3).c_str());

    // A cut line offset by 1.5 to its left, with mitred corners.
    const TVPolyline2D cut{{50, 0}, {60, 10}, {70, 0}};
    const auto parallel = TPolyOffsetter::IsometricNotClosedPolyline(cut, -1.5, 2, 0.0);
    std::printf("one-sided offset: %d points, corner at (%s, %s)\n", parallel->Count(),
                FormatFixed((*parallel)[1].X, 3).c_str(), FormatFixed((*parallel)[1].Y, 3).c_str());

    // A drawing's outline and hole with a tail sticking out on the left, merged with bands of half-width 0.5.
    TVPolyline2DList closed;
    closed.Add(Square(0, 40, 30, 70));
    closed.Add(Square(10, 50, 20, 60));
    TVPolyline2DList open;
    open.Add(std::make_unique<TVPolyline2D>(TVPolyline2D{{-6, 55}, {5, 55}}));
    TVHPolygon merged;
    const int code = TryMerge(closed, open, merged, 0.5);
    std::printf("TryMerge: code %d, %d loops, area %s\n", code, merged.Count(), FormatFixed(merged.Area(), 3).c_str());

    std::ofstream svg("offsets_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-10 0 90 90\" width=\"900\" height=\"900\">\n";
    svg << "<rect x=\"-10\" y=\"0\" width=\"90\" height=\"90\" fill=\"white\"/>\n";
    for (const TVPolyline2D* loop : plate) svg << SvgPath(*loop, true, "#31a354", 0.3);
    for (const TVHPolygon* polygon : *grown)
        for (const TVPolyline2D* loop : *polygon) svg << SvgPath(*loop, true, "#3182bd", 0.3);
    svg << SvgPath(cut, false, "#31a354", 0.3) << SvgPath(*parallel, false, "#de2d26", 0.3);
    for (const TVPolyline2D* loop : merged) svg << SvgPath(*loop, true, "#756bb1", 0.3);
    svg << "</svg>\n";
    std::printf("wrote offsets_example.svg\n");
    return svg.good() ? 0 : 1;
}
