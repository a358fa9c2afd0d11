// A host prepares a part for nesting: the precise outline (a disc of radius 5 rolled around the part, then
// decimated) and the rough outline of TDiscRoller, the two-chain profile of TPolyInterProfile at level 3, the
// outline simplified within 0.5 by TVPolylineOptimizer and the pieces of TSplitTool two chords deep. It prints
// what the calls return and draws the part, the outlines and the pieces' chords into nesting_example.svg.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <vornalgo/algorithms/NestOptimizeAlgo.h>
#include <vornalgo/algorithms/PolylineSimplify.h>
#include <vornalgo/algorithms/TaloType/values/CADExtendUtils.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

std::string SvgPath(const TList<TPoint2D>& points, const char* stroke, double width) {
    std::string d;
    for (int i = 0; i < points.Count(); ++i)
        d += (i == 0 ? "M" : "L") + FormatFixed(points[i].X, 3) + " " + FormatFixed(120 - points[i].Y, 3) + " ";
    return "<path d=\"" + d + "Z\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" + FormatFixed(width, 2) + "\"/>\n";
}

// A plate of 200 x 100 with a wavy top edge and a slot 6 wide cut into its left side; counter-clockwise.
TDynPoints2D Plate() {
    TDynPoints2D points{{0, 0}, {200, 0}};
    for (int i = 0; i <= 150; ++i) {
        const double x = 200 - 200.0 * i / 150;
        points.emplace_back(x, 100 + 3 * std::sin(x / 5));
    }
    points.insert(points.end(), {{0, 60}, {40, 60}, {40, 54}, {0, 54}});
    return points;
}

}  // namespace

int main() {
    const TDynPoints2D part = Plate();

    TDiscRoller roller(part, 5.0);
    roller.RunSimpleAndDecimate(false);
    const TList<TPoint2D>& precise = roller.PrecisePoints();
    const TList<TPoint2D>& rough = roller.RoughPoints();
    std::printf("part: %d points, area %s\n", static_cast<int>(part.size()), FormatFixed(TCADExtendUtils::CalcArea(part), 2).c_str());
    std::printf("disc roller: radius %s, precise outline %d points (area %s), rough outline %d points, %d bridged pockets recorded\n",
                FormatFixed(roller.Radius(), 2).c_str(), precise.Count(), FormatFixed(TCADExtendUtils::CalcArea(precise), 2).c_str(),
                rough.Count(), roller.OmitedHoles().Count());

    // The same through the interface, as a host that keeps outlines of either kind.
    const std::shared_ptr<IPolyConcave> profile = std::make_shared<TPolyInterProfile>(part, std::uint8_t{3});
    profile->RunSimple(false);
    const TList<TPoint2D> profileOutline = profile->PreciseHull();
    std::printf("two-chain profile: %d points (area %s)\n", profileOutline.Count(),
                FormatFixed(TCADExtendUtils::CalcArea(profileOutline), 2).c_str());

    TVPolyline2D simplified{TList<TPoint2D>(part)};
    simplified.Add(part.front());
    TVPolylineOptimizer::Simplify(simplified, 0.5);
    std::printf("simplified within 0.5: %d points\n", simplified.Count());

    TVPolyline2D closed{TList<TPoint2D>(part)};
    closed.Add(part.front());
    TSplitTool splitter;
    const int pieceCount = splitter.SplitPoly(closed, std::uint8_t{2});
    std::printf("split two chords deep: %d pieces of", pieceCount);
    for (int i = 0; i < splitter.FPoly().Count(); ++i)
        std::printf(" %d", splitter.FPoly()[i].Count());
    std::printf(" points\n");

    std::ofstream svg("nesting_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-15 -15 230 150\" width=\"1150\" height=\"750\">\n";
    svg << "<rect x=\"-15\" y=\"-15\" width=\"230\" height=\"150\" fill=\"white\"/>\n";
    svg << SvgPath(TList<TPoint2D>(part), "#31a354", 0.5);
    svg << SvgPath(precise, "#3182bd", 0.3);
    svg << SvgPath(rough, "#de2d26", 0.2);
    svg << SvgPath(profileOutline, "#756bb1", 0.2);
    svg << SvgPath(simplified, "#fd8d3c", 0.2);
    for (int i = 0; i < splitter.FPoly().Count(); ++i) svg << SvgPath(splitter.FPoly()[i], "#969696", 0.1);
    svg << "</svg>\n";
    std::printf("wrote nesting_example.svg\n");
    return svg.good() ? 0 : 1;
}
