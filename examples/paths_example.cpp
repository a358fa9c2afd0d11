// A host turns loose closed outlines of a part into integer paths at scale 1e5, lets the library nest them into
// polygons with holes through a containment tree, asks where a few points lie, and converts the polygons
// back. It prints what each call returns and draws the polygons and the points into paths_example.svg.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <vornalgo/algorithms/GeometryExtend.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

constexpr double kRate = 1e5;

TVPolyline2D Rectangle(double left, double bottom, double right, double top) {
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}};
}

std::string SvgLoops(const TVHPolygon& polygon) {
    std::string d;
    for (const TVPolyline2D* loop : polygon)
        for (int i = 0; i < loop->Count(); ++i)
            d += (i == 0 ? "M" : "L") + FormatFixed((*loop)[i].X, 2) + " " + FormatFixed(60 - (*loop)[i].Y, 2) + " ";
    return "<path d=\"" + d + "Z\" fill=\"#c7e9c0\" fill-rule=\"evenodd\" stroke=\"#31a354\" stroke-width=\"0.3\"/>\n";
}

}  // namespace

int main() {
    // A plate with two holes and an island standing in the second hole, given outer outline first.
    TVPolyline2DList outlines;
    outlines.Add(std::make_unique<TVPolyline2D>(Rectangle(0, 0, 80, 50)));
    outlines.Add(std::make_unique<TVPolyline2D>(Rectangle(10, 10, 30, 40)));
    outlines.Add(std::make_unique<TVPolyline2D>(Rectangle(45, 10, 70, 40)));
    outlines.Add(std::make_unique<TVPolyline2D>(Rectangle(52, 17, 63, 33)));
    const TPaths paths = TPathUtils::CreatePaths(outlines, kRate);
    std::printf("%zu paths, %d points, area sum %s\n", paths.size(), TPathUtils::GetPathsPointCount(paths),
                FormatFixed(TPathUtils::Area(paths, 2) / (kRate * kRate), 2).c_str());

    const std::unique_ptr<TVPolyline2DTreeList> trees = TPathUtils::CreatePolylineTreeList(paths, kRate);
    const std::unique_ptr<TVHPolygonList> polygons = trees->CreateHPolygons();
    std::printf("%d containment tree(s), %d polygon(s) with holes:\n", trees->Count(), polygons->Count());
    for (const TVHPolygon* polygon : *polygons)
        std::printf("  outline with %d hole(s), area %s\n", polygon->Count() - 1, FormatFixed(polygon->Area(), 2).c_str());

    std::ofstream svg("paths_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-5 5 90 60\" width=\"900\" height=\"600\">\n";
    svg << "<rect x=\"-5\" y=\"5\" width=\"90\" height=\"60\" fill=\"white\"/>\n";
    for (const TVHPolygon* polygon : *polygons) svg << SvgLoops(*polygon);
    const TPoint2D probes[] = {{5, 5}, {20, 25}, {40, 25}, {57, 25}, {48, 25}, {80, 25}, {90, 25}};
    for (const TPoint2D& p : probes) {
        const int material = trees->RelationWith(p);
        const int onPaths = TPathUtils::RelationWithPoint(paths, TPathUtils::CreateIntPoint(p, kRate));
        std::printf("point (%s, %s): %s; even-odd over the paths %s\n", FormatFixed(p.X, 1).c_str(), FormatFixed(p.Y, 1).c_str(),
                    material == 1 ? "material" : material == 0 ? "on an outline" : "not material",
                    onPaths == 1 ? "inside" : onPaths == 0 ? "on" : "outside");
        svg << "<circle cx=\"" << FormatFixed(p.X, 2) << "\" cy=\"" << FormatFixed(60 - p.Y, 2) << "\" r=\"1\" fill=\""
            << (material == 1 ? "#31a354" : material == 0 ? "#3182bd" : "#de2d26") << "\"/>\n";
    }
    svg << "</svg>\n";
    std::printf("wrote paths_example.svg\n");
    return svg.good() ? 0 : 1;
}
