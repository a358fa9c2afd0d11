#pragma once
// TVPolyline2DList: a list of polylines that is itself a geometry object, through which the library passes
// groups of outlines (the pieces of a drawing entity, the loops of a polygon with holes, results of offsetting
// and clipping). It owns its polylines by default or only borrows them, as TVGeometry2DList says.
//
// The joining operations (DeleteRepeat, Connect, TryConnectByOrder, ConnectOptimize, ConnectPolylines) change
// the list in place: a polyline that absorbs others gets the joined points, and the polylines dropped from the
// list are freed by an owning list. A borrowing list only drops them and leaves them as they were, so that the
// host's objects stay whole; no joining operation puts a new polyline into the list. A caller must not keep
// references to the polylines of an owning list across them.

#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "vornalgo/algorithms/TaloType/values/VGeometry2DList.h"
#include "vornalgo/algorithms/TaloType/polylines/VPolyline2D.h"
#include "vornalgo/algorithms/clipping/IntPoint.h"
#include "vornalgo/platform/Point2D.h"

namespace vornalgo {

class TVPolyline2DList : public TVGeometry2DList<TVPolyline2D> {
public:
    explicit TVPolyline2DList(bool ownsObjects = true) : TVGeometry2DList<TVPolyline2D>(ownsObjects) {}

    /// A new, empty TVPolyline2DList with the given ownership, so that Clone keeps the class.
    [[nodiscard]] std::unique_ptr<TVGeometry2DList<TVPolyline2D>> New(bool ownsObjects) const override;

    /// One integer path a polyline, in list order: TVPolyline2D::ToPath(rate).
    [[nodiscard]] TPaths ToPaths(double rate) const;
    /// The distance from pt to the nearest polyline, with that polyline's index and the index of its nearest
    /// segment (0 for a polyline of one point); of equally near ones the lowest indexes win. Only polylines
    /// whose boxes come within the smallest box distance (the sum of the X and Y gaps) plus 1e-5 of pt are
    /// measured; segments are pruned by their coordinate ranges. Empty polylines are passed over. No polyline
    /// gives 1.7e308 with both indexes -1.
    double DistanceTo(const TPoint2D& pt, int& polylineId, int& seglineId) const;
    /// Deletes every polyline that equals an earlier one that stays, point by point within tol, or with
    /// doesCheckReverse also in reverse order: the first of each group of equal polylines survives. Empty
    /// polylines are equal to each other. Candidates are found through a grid of first and last points together,
    /// so the cost is about linear in the number of polylines, also where many of them start at one point.
    void DeleteRepeat(bool doesCheckReverse, double tol);
    /// Joins open polylines pairwise by repeated search (quadratic), after DeleteRepeat(True, tol): each open
    /// polyline in turn absorbs every later one that TryConnect joins to it, until it closes (first point equal
    /// to the last within tol, more than two points). Closed polylines of at most two points are deleted.
    void Connect(double tol);
    /// Walking from the last polyline to the first, joins each open polyline of two or more points to the one
    /// before it in the list (the first to the last), which absorbs it, unless that one is closed (within
    /// tol). Polylines of at most one point, and closed ones of at most two, are deleted.
    void TryConnectByOrder(double tol);
    /// Joins open polylines whose ends meet within tol into longer chains. DeleteRepeat(True, tol) goes first;
    /// polylines of at most one point, and closed ones (within tol) of at most two, are deleted. A polyline is
    /// open unless it has at least three points and its first equals its last within tol. Each open polyline
    /// in list order, unless absorbed already, absorbs the open polyline of lowest index whose end meets one of
    /// its ends (TryConnect), again and again until none is left or it closes; a closed chain takes part in no
    /// further join, and a polyline that absorbed others is never absorbed itself. Where more than two ends
    /// meet, the lowest indexes are joined first. Meeting ends are found through a grid of end points gathered by
    /// position, in about linear time, also where many ends meet at one point.
    void ConnectOptimize(double tol);
    /// ConnectOptimize(tol) when the list holds more than one polyline, else nothing.
    void ConnectPolylines(double tol);
    /// Orders the polylines by the absolute value of their Area, larger first when descending; equal areas
    /// keep their order.
    void SortByArea(bool descending);
    /// Every polyline's dump (TVPolyline2D::WriteToFile) with a line break between two and none after the
    /// last. A failing stream throws EInOutError.
    void WriteToFile(std::ostream& f, std::string_view color, bool highPrecision) const;

private:
    // Deletes, in one pass, the polylines at the positions marked; the others keep their order.
    void DeleteMarked(const std::vector<bool>& doomed);
};

}  // namespace vornalgo
