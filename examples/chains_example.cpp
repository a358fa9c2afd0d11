// A host keeps a part outline as monotone chains to answer many point questions, groups overlapping outlines,
// and cuts a plate in two along a line. It prints what each call returns and draws the outlines, the test
// points (green inside, red outside, blue on the boundary) and the two cut pieces into chains_example.svg.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <vornalgo/algorithms/GeometryExtend.h>
#include <vornalgo/algorithms/SplitPoly.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

std::string SvgPolyline(const TVPolyline2D& polyline, double offsetX, const char* fill, const char* stroke) {
    std::string d;
    for (int i = 0; i < polyline.Count(); ++i)
        d += (i == 0 ? "M" : "L") + FormatFixed(offsetX + polyline[i].X, 2) + " " + FormatFixed(60 - polyline[i].Y, 2) + " ";
    return "<path d=\"" + d + "Z\" fill=\"" + fill + "\" stroke=\"" + stroke + "\" stroke-width=\"0.3\"/>\n";
}

}  // namespace

int main() {
    // An L-shaped plate with a notch, counter-clockwise and closed.
    const TVPolyline2D plate{{0, 0}, {40, 0}, {40, 20}, {25, 20}, {20, 12}, {15, 20}, {10, 20}, {10, 50}, {0, 50}, {0, 0}};
    const TMPolygon chains(plate, nullptr);
    std::printf("plate: %d chains, area %s, clockwise %s\n", chains.Count(), FormatFixed(chains.Area(), 2).c_str(),
                chains.IsClockwise() ? "yes" : "no");

    std::ofstream svg("chains_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-5 -5 110 70\" width=\"880\" height=\"560\">\n";
    svg << "<rect x=\"-5\" y=\"-5\" width=\"110\" height=\"70\" fill=\"white\"/>\n" << SvgPolyline(plate, 0, "#deebf7", "#3182bd");
    const TPoint2D probes[] = {{5, 40}, {20, 15}, {20, 12}, {30, 10}, {30, 30}, {10, 35}, {45, 5}};
    for (const TPoint2D& p : probes) {
        const int where = chains.PointIsIn(p);
        std::printf("point (%s, %s): %s\n", FormatFixed(p.X, 1).c_str(), FormatFixed(p.Y, 1).c_str(),
                    where == 1 ? "inside" : where == 2 ? "on the boundary" : "outside");
        svg << "<circle cx=\"" << FormatFixed(p.X, 2) << "\" cy=\"" << FormatFixed(60 - p.Y, 2) << "\" r=\"0.8\" fill=\""
            << (where == 1 ? "#31a354" : where == 2 ? "#3182bd" : "#de2d26") << "\"/>\n";
    }

    TMPolygonList outlines;
    outlines.Add(std::make_unique<TMPolygon>(plate, nullptr));
    outlines.Add(std::make_unique<TMPolygon>(TVPolyline2D{{40, 5}, {50, 5}, {50, 15}, {40, 15}, {40, 5}}, nullptr));
    outlines.Add(std::make_unique<TMPolygon>(TVPolyline2D{{2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}}, nullptr));
    TMPolyline2DsList groups;
    outlines.Merge(groups);
    std::printf("grouping three outlines: %d groups of", groups.Count());
    for (const TMPolygonList* group : groups) std::printf(" %d", group->Count());
    std::printf("\n");

    const auto pieces = TSplitHelper::SplitPoly(plate, TVLine2D({-5, 31}, {45, 6}));
    std::printf("cut along (-5, 31)-(45, 6): %d pieces\n", pieces->Count());
    const char* colours[] = {"#fdae6b", "#a1d99b", "#bcbddc", "#fa9fb5"};
    int k = 0;
    for (const TVPolyline2D* piece : *pieces) {
        std::printf("  piece of %d points, area %s\n", piece->Count(), FormatFixed(std::abs(piece->Area()), 2).c_str());
        svg << SvgPolyline(*piece, 55, colours[k++ % 4], "#636363");
    }
    svg << "</svg>\n";
    std::printf("wrote chains_example.svg\n");
    return svg.good() ? 0 : 1;
}
