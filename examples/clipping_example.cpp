// A host clips two drawn shapes with the integer engine: a disc and a five-pointed star in drawing units,
// scaled by 1e5 on the way in and back. It prints the area of each boolean operation and draws the inputs
// and the four results into clipping_example.svg.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <vornalgo/algorithms/clipping.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

// One drawing unit becomes 100,000 integer steps, so lengths are divided by kScale on the way back
// and areas by its square.
constexpr double kScale = 1e5;

// The loop stops before a full turn, so the first point isn't repeated at the end; the ring is
// closed by the true passed to AddPath. The corners lie on the circle, so the area falls slightly
// short: 72 segments at radius 35 give about 3843.57, against 3848.45 for the true circle.
TPath Disc(double centerX, double centerY, double radius, int segments) {
    TPath path;
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        path.push_back(IntPoint((centerX + radius * std::cos(angle)) * kScale, (centerY + radius * std::sin(angle)) * kScale));
    }
    return path;
}

TPath Star(double centerX, double centerY, double outer, double inner) {
    TPath path;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, so even i gives a tip and odd i a notch: i = 0
        // is at 90 degrees on the outer radius, i = 1 at 126 on the inner.
        const double angle = std::numbers::pi / 2 + std::numbers::pi * i / 5;
        const double radius = i % 2 == 0 ? outer : inner;
        path.push_back(IntPoint((centerX + radius * std::cos(angle)) * kScale, (centerY + radius * std::sin(angle)) * kScale));
    }
    return path;
}

// One SVG path element of closed rings, even-odd filled so that holes show; Y is flipped to point up.
std::string SvgPath(const TPaths& rings, double offsetX, const char* fill, const char* stroke) {
    std::string d;
    for (const TPath& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // Each ring starts its own subpath inside one d attribute; separate path elements
            // would each be filled alone and cover the holes.
            d += i == 0 ? "M" : "L";
            d += FormatFixed(offsetX + ring[i].X / kScale, 3) + " " + FormatFixed(120.0 - ring[i].Y / kScale, 3) + " ";
        }
        d += "Z ";
    }
    return "<path d=\"" + d + "\" fill=\"" + fill + "\" fill-rule=\"evenodd\" stroke=\"" + stroke +
           "\" stroke-width=\"0.4\"/>\n";
}

}  // namespace

int main() {
    const TPath disc = Disc(50, 55, 35, 72);
    const TPath star = Star(75, 60, 45, 18);

    struct Operation {
        TClipType clipType;
        const char* name;
        TPaths solution;
    };
    std::vector<Operation> operations{
        {ctIntersection, "intersection", {}}, {ctUnion, "union", {}}, {ctDifference, "difference", {}},
        {ctXor, "exclusive or", {}}};

    // The inputs are added once and serve all four Execute calls.
    TClipper clipper;
    clipper.AddPath(disc, ptSubject, true);
    clipper.AddPath(star, ptClip, true);
    std::printf("disc area %s, star area %s\n", FormatFixed(Area(disc) / (kScale * kScale), 2).c_str(),
                FormatFixed(Area(star) / (kScale * kScale), 2).c_str());
    for (Operation& operation : operations) {
        if (!clipper.Execute(operation.clipType, operation.solution, pftNonZero)) {
            std::printf("%s failed\n", operation.name);
            return 1;
        }
        double area = 0.0;
        // Area is signed by ring direction, so a hole, which runs opposite to its outline,
        // subtracts from the sum.
        for (const TPath& ring : operation.solution) area += Area(ring);
        std::printf("%-13s area %10s in %zu ring(s)\n", operation.name,
                    FormatFixed(area / (kScale * kScale), 2).c_str(), operation.solution.size());
    }

    std::ofstream svg("clipping_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 650 130\" width=\"1300\" height=\"260\">\n";
    svg << "<rect width=\"650\" height=\"130\" fill=\"white\"/>\n";
    svg << SvgPath({disc}, 0, "#9ecae1", "#3182bd") << SvgPath({star}, 0, "none", "#e6550d");
    double offsetX = 0;
    for (const Operation& operation : operations) {
        // Advancing before drawing leaves the panel at 0 to the inputs; the results land at 130,
        // 260, 390 and 520, filling the 650 wide view box.
        offsetX += 130;
        // SVG paints in document order, so the grey inputs must precede the result to stay beneath
        // it.
        svg << SvgPath({disc, star}, offsetX, "none", "#bbbbbb");
        svg << SvgPath(operation.solution, offsetX, "#a1d99b", "#31a354");
        svg << "<text x=\"" << FormatFixed(offsetX + 10, 0) << "\" y=\"126\" font-size=\"8\">" << operation.name
            << "</text>\n";
    }
    svg << "<text x=\"10\" y=\"126\" font-size=\"8\">disc and star</text>\n</svg>\n";
    std::printf("wrote clipping_example.svg\n");
    // Stream error bits persist, so this one test also covers a failed open.
    return svg.good() ? 0 : 1;
}
