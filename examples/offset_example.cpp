// A host offsets a cutting contour: a 40 x 20 plate with rounded corners and a half-round notch, made of lines
// and arcs. It offsets the contour outwards by 2 with round joins and inwards by 1.5 with miter joins, prints
// every offset curve by kind and draws the contour (black), the outward offset (red) and the inward one (blue)
// into offset_example.svg.

#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include <vornalgo/algorithms/UoffSetTool.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {


std::string Point(const TPoint2D& p) { return "(" + FormatFixed(p.X, 3) + ", " + FormatFixed(p.Y, 3) + ")"; }

// Turns the curve into sample points joined by straight segments, so lines, arcs and whole chains
// all go through the same code. SVG's Y axis points down, so each Y is mirrored as 30 - Y: the
// plate's top edge at 20 lands at 10, and the outward offset's lowest edge at -2 lands at 32,
// inside the view box set in main.
std::string SvgPath(const TGeCurve2D& curve, const char* stroke) {
    TDynPoints2D points;
    curve.GetSamplePoints(0.01, points);
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i)
        d += (i == 0 ? "M" : "L") + FormatFixed(points[i].X, 3) + " " + FormatFixed(30 - points[i].Y, 3) + " ";
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"0.2\"/>\n";
}

// Reads the outcome from the tool as well as from the result, so call it after that tool's
// CalcOffset.
void Print(const char* title, const TCADOffsetTool& tool, const TGeCurve2Ds& result) {
    std::printf("%s: %d chain(s), Succeed %s, DelCurvesCnt %d\n", title, result.Count(),
                tool.Succeed() ? "True" : "False", tool.DelCurvesCnt());
    for (const TGeCurve2D* chain : result) {
        // A reference cast throws std::bad_cast when it fails, so each chain in the result must be
        // a composite curve.
        const auto& composite = dynamic_cast<const TGeCompositeCurve2D&>(*chain);
        for (int i = 0; i < composite.GetCurveCount(); ++i) {
            const TGeCurve2D& piece = composite.GetCurve(i);
            // The pointer cast gives null for a piece that is not an arc; such a piece is printed
            // as a line, by its two ends only.
            if (const auto* arc = dynamic_cast<const TGeCircularArc2D*>(&piece)) {
                std::printf("  arc  %s -> %s  centre %s radius %s sweep %s\n", Point(arc->StartPoint()).c_str(),
                            Point(arc->EndPoint()).c_str(), Point(arc->GetCenter()).c_str(),
                            FormatFixed(arc->GetRadius(), 3).c_str(), FormatFixed(arc->GetSweepAngle(), 4).c_str());
            } else {
                std::printf("  line %s -> %s\n", Point(piece.StartPoint()).c_str(), Point(piece.EndPoint()).c_str());
            }
        }
    }
}

}  // namespace

int main() {
    // Counter-clockwise: bottom edge with a notch of radius 4, corner arcs of radius 3.
    TGeCompositeCurve2D contour;
    // Each piece starts where the one before it ends, and the last arc comes back to (3, 0), which
    // closes the contour.
    contour.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(3, 0), TPoint2D(16, 0)));
    // The last two arguments are start angle and sweep. Angle pi starts the arc at (16, 0), and
    // the negative sweep runs clockwise through (20, 4) to (24, 0), so the notch cuts up into the
    // plate, while the corner arcs sweep positively.
    contour.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(20, 0), 4.0, kPi, -kPi));
    contour.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(24, 0), TPoint2D(37, 0)));
    contour.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(37, 3), 3.0, -kPi / 2, kPi / 2));
    contour.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(40, 3), TPoint2D(40, 17)));
    contour.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(37, 17), 3.0, 0.0, kPi / 2));
    contour.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(37, 20), TPoint2D(3, 20)));
    contour.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(3, 17), 3.0, kPi / 2, kPi / 2));
    contour.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(0, 17), TPoint2D(0, 3)));
    contour.AddCurve(std::make_unique<TGeCircularArc2D>(TPoint2D(3, 3), 3.0, kPi, kPi / 2));

    // A positive distance goes outwards here. Geometrically the corner radii grow from 3 to 5,
    // while the concave notch shrinks from 4 to 2.
    TCADOffsetTool outward(2.0, 0.01, jtRound, 0.1, true);
    const std::unique_ptr<TGeCurve2Ds> grown = outward.CalcOffset(contour);
    Print("outward by 2, round joins", outward, *grown);

    // The negative distance reverses this: corner radii shrink from 3 to 1.5 and the notch radius
    // grows from 4 to 5.5.
    TCADOffsetTool inward(-1.5, 0.01, jtMiter, 0.1, true);
    const std::unique_ptr<TGeCurve2Ds> shrunk = inward.CalcOffset(contour);
    Print("inward by 1.5, miter joins", inward, *shrunk);

    std::ofstream svg("offset_example.svg");
    // Both axes have the same scale, 960 / 48 = 600 / 30 = 20 pixels per unit, so arcs stay round.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-4 4 48 30\" width=\"960\" height=\"600\">\n";
    svg << "<rect x=\"-4\" y=\"4\" width=\"48\" height=\"30\" fill=\"white\"/>\n";
    svg << SvgPath(contour, "black");
    for (const TGeCurve2D* chain : *grown) svg << SvgPath(*chain, "red");
    for (const TGeCurve2D* chain : *shrunk) svg << SvgPath(*chain, "blue");
    svg << "</svg>\n";
    std::printf("wrote offset_example.svg\n");
    return 0;
}
