// A host plans fly cuts over three square parts in a row: it collects their straight edges, groups them into
// scan lines, builds a pass along each, joins the end of the bottom pass to the reversed top pass with a
// connector and a turn transition, and checks paths against the round hole of the middle part. It prints what
// each call returns and draws the cuts (red), the gap moves (blue), the connector (green), the transition
// (orange) and the hole (grey) into flycut_example.svg.

#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include <vornalgo/algorithms/flyscanAlgo.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

std::string Point(const TPoint2D& p) { return "(" + FormatFixed(p.X, 3) + ", " + FormatFixed(p.Y, 3) + ")"; }

std::string SvgCurve(const TGeCurve2D& curve, const char* stroke, bool dashed) {
    TDynPoints2D points;
    curve.GetSamplePoints(0.01, points);
    std::string d;
    for (std::size_t i = 0; i < points.size(); ++i)
        d += (i == 0 ? "M" : "L") + FormatFixed(points[i].X, 3) + " " + FormatFixed(20 - points[i].Y, 3) + " ";
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"0.2\"" +
           (dashed ? " stroke-dasharray=\"0.6 0.4\"" : "") + "/>\n";
}

}  // namespace

int main() {
    // Three 10 x 10 parts 2 apart; every edge is one cut element of port 0 on a curve the host keeps.
    TObjectList<TGeLine2D> edges;
    TObjectList<TFlyCurve> elements;
    TLinearSegments segments;
    for (const double left : {0.0, 12.0, 24.0}) {
        const TPoint2D corners[] = {{left, 0}, {left + 10, 0}, {left + 10, 10}, {left, 10}};
        for (int k = 0; k < 4; ++k) {
            TGeLine2D& edge = edges[edges.Add(std::make_unique<TGeLine2D>(corners[k], corners[(k + 1) % 4]))];
            TFlyCurve& element = elements[elements.Add(std::make_unique<TFlyLine>(&edge, 0.0, false, 0))];
            segments.AddLine(element, edge.ToLine2D());
        }
    }
    TFlyHoles holes;
    holes.AddHole(std::make_unique<TGeCircularArc2D>(TPoint2D(17, 5), 2.0, 0.0, 2.0 * std::numbers::pi));

    // Equal port, angle and intercept make one scan line.
    segments.SortByAngleIntercept();
    TSegmentGroups scanLines;
    for (int i = 0; i < segments.Count();) {
        auto scanLine = std::make_unique<TLinearSegmentList>();
        scanLine->Angle = segments[i].LineAngle;
        scanLine->Intercept = segments[i].Intercept;
        int j = i;
        while (j < segments.Count() && TLinearSegments::CompareAngleIntercept(segments[i], segments[j]) == 0)
            scanLine->Add(segments[j++]);
        scanLines.Add(std::move(scanLine));
        i = j;
    }
    std::printf("%d edges in %d scan lines\n", segments.Count(), scanLines.Count());

    std::ofstream svg("flycut_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-6 3 48 26\" width=\"960\" height=\"520\">\n";
    svg << "<rect x=\"-6\" y=\"3\" width=\"48\" height=\"26\" fill=\"white\"/>\n";
    svg << SvgCurve(*holes.RTree().GetRandomData(), "#969696", false);

    // The horizontal scan lines: the bottom one left to right, the top one back from right to left.
    TFlyCurves bottom;
    TFlyCurves top;
    for (int i = 0; i < scanLines.Count(); ++i) {
        TLinearSegmentList& scanLine = scanLines[i];
        if (scanLine.Angle != 0.0) continue;
        TFlyCurves& pass = scanLine.Intercept == 0.0 ? bottom : top;
        scanLine.BuildResult(pass);
    }
    top.ReverseDir();
    for (const TFlyCurves* pass : {&bottom, &top}) {
        std::printf("pass from %s to %s:", Point(pass->StartPoint()).c_str(), Point(pass->EndPoint()).c_str());
        for (const TFlyCurve* element : *pass) {
            const bool cubic = dynamic_cast<const TGePolyBezier2D*>(element->GeCurve()) != nullptr;
            std::printf(" %s", element->IsFlyGap() ? (cubic ? "gap-cubic" : "gap-line") : "cut");
            svg << SvgCurve(*element->GeCurve(), element->IsFlyGap() ? "#3182bd" : "#de2d26", element->IsFlyGap());
        }
        std::printf("\n");
    }

    // From the end of the bottom pass (heading +X) to the start of the reversed top pass (heading -X).
    const TPoint2D ptOut = bottom.EndPoint();
    const TPoint2D ptIn = top.StartPoint();
    const auto connector = TFlyscanTool::CreateConnectCurve(ptOut, {1, 0}, ptIn, {-1, 0});
    std::printf("connector: %s of length %s\n",
                dynamic_cast<const TGePolyBezier2D*>(connector.get()) != nullptr ? "poly-Bezier" : "polyline",
                FormatFixed(connector->Length(), 3).c_str());
    svg << SvgCurve(*connector, "#31a354", false);

    TTransitionLineFunc transitions;
    transitions.SetMinRadius(1.0);
    double radius = 8.0;
    const auto turn = transitions.CalcTransitionLine(ptOut, {1, 0}, ptIn, {-1, 0}, radius);
    if (turn != nullptr) {
        std::printf("transition: %d pieces, length %s, radius %s, crosses a hole: %s\n", turn->GetCurveCount(),
                    FormatFixed(turn->Length(), 3).c_str(), FormatFixed(radius, 3).c_str(),
                    TCrossTool::CheckCrossWithHoles(*turn, holes.RTree()) ? "yes" : "no");
        svg << SvgCurve(*turn, "#fd8d3c", false);
    }

    // A straight rapid move across the middle part passes over its hole.
    TGeCompositeCurve2D across;
    across.AddCurve(std::make_unique<TGeLine2D>(TPoint2D(12, 5), TPoint2D(22, 5)));
    std::printf("move (12, 5)-(22, 5) crosses a hole: %s\n",
                TCrossTool::CheckCrossWithHoles(across, holes.RTree()) ? "yes" : "no");
    svg << SvgCurve(across, "#756bb1", true);

    svg << "</svg>\n";
    std::printf("wrote flycut_example.svg\n");
    return svg.good() ? 0 : 1;
}
