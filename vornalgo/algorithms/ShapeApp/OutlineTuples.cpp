#include "vornalgo/algorithms/ShapeApp/OutlineTuples.h"

#include <cstddef>

#include "vornalgo/platform/GeTolerance.h"

namespace vornalgo::outline_tuples {

namespace {

// Closing points are compared this coarsely: outlines from drawings close within drawing accuracy. A repeated
// vertex inside the outline is dropped only within the default tolerance: dropping points of a dense run by a
// coarser box would depend on the direction the outline is read in and on its rotation.
constexpr TGeTolerance kClosingTolerance{0.001, kDefaultTolerance};

int Cyclic(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

TVPolyline2D WorkingOutline(const TVPolyline2D& outline) {
    // A repeated vertex is a zero-length edge whose corner angles mean nothing; where an outline happens to
    // start between the two copies, the closing rule below would drop one and keep the other.
    TVPolyline2D working;
    for (const TPoint2D& point : outline)
        if (working.IsEmpty() || !DefTol.PointEquals(point, working.Last())) working.Add(point);
    while (!working.IsEmpty() && kClosingTolerance.PointEquals(working.Last(), working.First()))
        working.Delete(working.Count() - 1);
    return working;
}

TElements EveryEdge(const TVPolyline2D& points) {
    const int count = points.Count();
    TElements elements;
    elements.Starts.reserve(static_cast<std::size_t>(count));
    elements.Lengths.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        elements.Starts.push_back(i);
        elements.Lengths.push_back(points[i].DistanceTo(points[Cyclic(i + 1, count)]));
    }
    return elements;
}

std::optional<TElements> MergedElements(const TVPolyline2D& points, double threshold) {
    const int count = points.Count();
    if (count == 0) return std::nullopt;
    const TElements edges = EveryEdge(points);
    std::vector<bool> isShort(static_cast<std::size_t>(count));
    int start = -1;
    for (int i = 0; i < count; ++i) {
        isShort[i] = edges.Lengths[i] < threshold;
        if (!isShort[i] && start < 0) start = i;
    }
    if (start < 0) return std::nullopt;
    if (!isShort[count - 1]) start = 0;

    // A vertex between two short edges lies inside a run; every other vertex starts an element.
    TElements elements;
    for (int step = 0; step < count; ++step) {
        const int vertex = (start + step) % count;
        const bool insideRun = isShort[vertex] && isShort[Cyclic(vertex - 1, count)];
        if (!insideRun) {
            elements.Starts.push_back(vertex);
            elements.Lengths.push_back(0.0);
        }
        elements.Lengths.back() += edges.Lengths[vertex];
    }
    return elements;
}

TElements Reversed(const TElements& elements) {
    const int count = static_cast<int>(elements.Starts.size());
    TElements reversed;
    for (int j = 0; j < count; ++j) {
        reversed.Starts.push_back(elements.Starts[Cyclic(-j, count)]);
        reversed.Lengths.push_back(elements.Lengths[Cyclic(-j - 1, count)]);
    }
    return reversed;
}

std::vector<Tuple2> Tuples(const TVPolyline2D& points, const TElements& elements, TCornerAngle angle) {
    const int count = static_cast<int>(elements.Starts.size());
    std::vector<Tuple2> tuples;
    tuples.reserve(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        const TPoint2D start = points[elements.Starts[j]];
        const TPoint2D toPrevious = start - points[elements.Starts[Cyclic(j - 1, count)]];
        const TPoint2D toNext = start - points[elements.Starts[Cyclic(j + 1, count)]];
        const double corner = angle == caForward ? toNext.AngleFrom(toPrevious) : toPrevious.AngleFrom(toNext);
        tuples.emplace_back(elements.Lengths[j], corner);
    }
    return tuples;
}

std::vector<Tuple2> Doubled(const std::vector<Tuple2>& tuples) {
    std::vector<Tuple2> text(tuples);
    if (!tuples.empty()) text.insert(text.end(), tuples.begin(), tuples.end() - 1);
    return text;
}

}  // namespace vornalgo::outline_tuples
