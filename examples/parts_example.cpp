// Part extraction as a CAD/CAM host calls it: the loose curves of a drawing (a plate with two holes, a tail
// left on the plate's corner, a slot whose outline has a gap, and one hole drawn twice) go into
// TPartGetter::GetParts; each part is printed with its status and polygons, and all are drawn into
// parts_example.svg.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <vornalgo/algorithms/UPolygonGetter.h>
#include <vornalgo/platform/NumberFormat.h>

using namespace vornalgo;

namespace {

const char* const kPolygonTypes[] = {"ptNormal", "ptDangling", "ptBridge", "ptCommon",
                                     "ptIntersectSelf", "ptTouchOut", "ptUnNormal", "ptRepeat"};
const char* const kOutlineTypes[] = {"optClose", "optConvex", "optOffset"};
const char* const kStatusNames[] = {"pstPartNormal", "pstPartUnNormal", "pstPartOutSideOpen", "pstPartInSideOpen",
                                    "pstPartExInIntersect", "pstPartCommon", "pstPartIntersectSelf", "pstNested",
                                    "pstPartRepeat", "pstPartInSideIntersect", "PstPartForceSet"};

std::string StatusText(TPartStatus status) {
    std::string text = "[";
    for (int flag = pstPartNormal; flag <= PstPartForceSet; ++flag) {
        if (!status.Contains(static_cast<TPartStatusType>(flag))) continue;
        if (text.size() > 1) text.append(", ");
        text.append(kStatusNames[flag]);
    }
    text.append("]");
    return text;
}

std::unique_ptr<TVPolyline2D> Polyline(std::initializer_list<TPoint2D> points) {
    auto polyline = std::make_unique<TVPolyline2D>();
    for (const TPoint2D& point : points) polyline->Add(point);
    return polyline;
}

std::string SvgPath(const TVPolyline2D& polyline, const char* fill, const char* stroke) {
    std::string text = "<polygon points=\"";
    for (const TPoint2D& p : polyline) {
        text.append(FormatFixed(p.X, 3)).append(",").append(FormatFixed(70 - p.Y, 3)).append(" ");
    }
    text.append("\" fill=\"").append(fill).append("\" fill-opacity=\"0.5\" stroke=\"").append(stroke);
    text.append("\" stroke-width=\"0.3\"/>\n");
    return text;
}

}  // namespace

int main() {
    // Entity keys are the host's own handles; part extraction never follows them.
    static const int entities[6] = {};
    TPointerPolyline2Ds drawing;
    const auto addEntity = [&drawing](const int& entity, std::unique_ptr<TVPolyline2D> polyline) {
        auto list = std::make_unique<TVPolyline2DList>(true);
        list->Add(std::move(polyline));
        drawing.Add(&entity, std::move(list));
    };
    addEntity(entities[0], Polyline({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}));        // plate
    addEntity(entities[1], Polyline({{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}}));    // hole
    addEntity(entities[2], Polyline({{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}}));    // the same hole again
    addEntity(entities[3], Polyline({{60, 20}, {80, 20}, {80, 40}, {60, 40}, {60, 20.0004}}));  // hole, closed in place
    addEntity(entities[4], Polyline({{100, 60}, {106, 66}}));                                // tail on the corner
    addEntity(entities[5], Polyline({{40, 45}, {55, 45}, {55, 52}, {40, 52}, {40, 47}}));   // slot with a gap

    std::unique_ptr<TPartExtends> parts;
    TPartGetter::GetParts(drawing, parts, true, 0.5, 0.1, 0.5);

    std::printf("GetParts(DoDividePolygon True, OpenAmplifyFactor 0.5, MinDanglingLen 0.1, OffsetFactor 0.5): "
                "%d parts\n", parts->Count());
    std::ofstream svg("parts_example.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-5 -5 120 85\" width=\"960\" height=\"680\">\n";
    svg << "<rect x=\"-5\" y=\"-5\" width=\"120\" height=\"85\" fill=\"white\"/>\n";
    const char* const fills[] = {"#9ecae1", "#fdae6b", "#a1d99b", "#bcbddc"};
    for (int i = 0; i < parts->Count(); ++i) {
        const TPartExtend& part = (*parts)[i];
        std::printf("part %d %s, %d polygons\n", i, StatusText(part.FStatus).c_str(), part.Count());
        for (int k = 0; k < part.Count(); ++k) {
            TPartPolygon& polygon = part[k];
            const TVRect2D box = polygon.FPolygon.BoundBox();
            std::printf("  polygon %d %s %s, %d points, box (%s, %s)-(%s, %s), area %s\n", k,
                        kPolygonTypes[polygon.FStatus], kOutlineTypes[polygon.FOutStatus], polygon.FPolygon.Count(),
                        FormatFixed(box.Left, 3).c_str(), FormatFixed(box.Bottom, 3).c_str(),
                        FormatFixed(box.Right, 3).c_str(), FormatFixed(box.Top, 3).c_str(),
                        FormatFixed(polygon.Area(), 3).c_str());
            svg << SvgPath(polygon.FPolygon, k == 0 ? fills[i % 4] : "white", "#252525");
        }
    }
    svg << "</svg>\n";
    std::printf("wrote parts_example.svg\n");
    return svg.good() ? 0 : 1;
}
