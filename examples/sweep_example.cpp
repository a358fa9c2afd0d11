// A host intersects the cutting lines of a small sheet layout three ways: every meeting point with the
// top-to-bottom sweep, every touching pair with the tolerant intersector, and the longest horizontal cut
// across the sheet's outline within 15 units of its top. It prints what each call returns and draws the
// segments, the crossings and the cut into sweep_example.svg.

#include <cstdio>
#include <fstream>
#include <string>

#include <vornalgo/algorithms/SweepLine.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

std::string Point(const TPoint2D& p) { return "(" + FormatFixed(p.X, 3) + ", " + FormatFixed(p.Y, 3) + ")"; }

// SVG coordinates: Y grows downward, the drawing spans Y 0 to 50.
std::string SvgLine(const TPoint2D& a, const TPoint2D& b, const char* colour, double width) {
    return "<line x1=\"" + FormatFixed(a.X, 3) + "\" y1=\"" + FormatFixed(50 - a.Y, 3) + "\" x2=\"" + FormatFixed(b.X, 3) +
           "\" y2=\"" + FormatFixed(50 - b.Y, 3) + "\" stroke=\"" + colour + "\" stroke-width=\"" + FormatFixed(width, 2) +
           "\"/>\n";
}

}  // namespace

int main() {
    // A sheet outline with a notch, two diagonal cuts crossing, a cut ending on the border, and a cut that
    // overlaps the bottom edge.
    const TVPolyline2D sheet = {{0, 0}, {60, 0}, {60, 40}, {35, 40}, {35, 30}, {25, 30}, {25, 40}, {0, 40}, {0, 0}};
    TList<TVLine2D> lines;
    for (int i = 0; i + 1 < sheet.Count(); ++i) lines.Add({sheet[i], sheet[i + 1]});
    lines.Add({{5, 5}, {55, 35}});
    lines.Add({{5, 35}, {55, 5}});
    lines.Add({{30, 0}, {30, 20}});
    lines.Add({{40, 0}, {70, 0}});

    TLineIntersector intersector(lines, true);
    const int count = intersector.FindInterSect();
    std::printf("TLineIntersector: %d meeting points, completed %s\n", count, intersector.Completed() ? "yes" : "no");
    for (const TIntersectInfo& info : intersector.FResult) {
        std::string segments;
        for (std::size_t k = 0; k < info.IdxList.size(); ++k)
            segments += " " + std::to_string(info.IdxList[k]) + (info.ModeList[k] ? "(end)" : "(through)");
        std::printf("  %s:%s\n", Point(info.PtIntersect).c_str(), segments.c_str());
    }

    const TList<TSeglineIntersectInfo> pairs = TSeglinesIntersector::GetIntersectInfosBySweepline(lines, 0.0, 1e-6);
    std::printf("TSeglinesIntersector (sweep): %d pairs\n", pairs.Count());
    for (const TSeglineIntersectInfo& info : pairs) {
        if (info.IsPt) {
            std::printf("  %d and %d at %s, parameters %s and %s\n", info.LineIdxA, info.LineIdxB, Point(info.Pt1).c_str(),
                        FormatFixed(info.ParamA1, 3).c_str(), FormatFixed(info.ParamB1, 3).c_str());
        } else {
            std::printf("  %d and %d overlap from %s to %s\n", info.LineIdxA, info.LineIdxB, Point(info.Pt1).c_str(),
                        Point(info.Pt2).c_str());
        }
    }
    std::printf("TSeglinesIntersector (R-tree): %d pairs\n",
                TSeglinesIntersector::GetIntersectInfosByRTree(lines, 0.0, 1e-6).Count());

    TMaxCutOff cut(sheet, 15, 1);
    TPoint2D cutStart;
    TPoint2D cutEnd;
    const double single = cut.MaxCutOffLen(true, cutStart, cutEnd);
    TPoint2D totalStart;
    TPoint2D totalEnd;
    const double total = TMaxCutOff(sheet, 15, 1).MaxCutOffLen(false, totalStart, totalEnd);
    std::printf("TMaxCutOff from the top, 15 deep: longest span %s from %s to %s; longest total %s\n",
                FormatFixed(single, 3).c_str(), Point(cutStart).c_str(), Point(cutEnd).c_str(), FormatFixed(total, 3).c_str());

    std::ofstream svg("sweep_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-5 -5 80 60\" width=\"800\" height=\"600\">\n";
    svg << "<rect x=\"-5\" y=\"-5\" width=\"80\" height=\"60\" fill=\"white\"/>\n";
    for (const TVLine2D& line : lines) svg << SvgLine(line.StartPoint, line.EndPoint, "#636363", 0.4);
    svg << SvgLine(cutStart, cutEnd, "#3182bd", 0.8);
    for (const TIntersectInfo& info : intersector.FResult)
        svg << "<circle cx=\"" << FormatFixed(info.PtIntersect.X, 3) << "\" cy=\"" << FormatFixed(50 - info.PtIntersect.Y, 3)
            << "\" r=\"0.8\" fill=\"#de2d26\"/>\n";
    svg << "</svg>\n";
    std::printf("wrote sweep_example.svg\n");
    return svg.good() ? 0 : 1;
}
