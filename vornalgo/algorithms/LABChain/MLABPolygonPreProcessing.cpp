#include <cmath>

#include "vornalgo/algorithms/GeometryExtend/CadBasicAlgo.h"
#include "vornalgo/algorithms/LABChain/MLABPolygon.h"
#include "vornalgo/platform/BezierSegment2D.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

namespace {

/// Every Bezier of `polyline` replaced by its arcs and lines.
std::unique_ptr<TLABPolyline> ReplaceBeziers(const TLABPolyline& polyline, double tol) {
    auto result = std::make_unique<TLABPolyline>();
    for (const TLABSegline& seg : polyline) {
        if (seg.SegType != stBezier) {
            result->Add(seg);
            continue;
        }
        for (const TArc2D& arc : TCadBasicAlgo::Bezier2Arcs(TBezierSegment2D(seg.P1, seg.P2, seg.P3, seg.P4), tol)) {
            if (arc.IsLine)
                result->Add(TLABSegline(arc.StartPoint(), arc.EndPoint()));
            else
                result->Add(TLABSegline(arc.StartPoint(), arc.EndPoint(), arc.Center, arc.Bulge()));
        }
    }
    return result;
}

/// Cuts one arc at its circle's top T and bottom B into pieces that each lie in one half of the circle.
class TArcCutter {
public:
    TArcCutter(const TLABSegline& arc, double tol, TList<TLABSegline>& out)
        : FArc(arc), FCentre(arc.P2), FRadius(arc.P1.DistanceTo(arc.P2)), FTop(FCentre + TPoint2D(0.0, FRadius)),
          FBottom(FCentre - TPoint2D(0.0, FRadius)), FCounterClockwise(arc.Bulge > 0.0), FTol(tol), FOut(out) {}

    void Run() {
        if (FArc.IsCircle())
            CutCircle();
        else
            CutArc();
    }

private:
    void CutCircle() {
        const TPoint2D& start = FArc.P1;
        if (Same(start, FTop)) {
            Half(FTop, FBottom);
            Half(FBottom, FTop);
        } else if (Same(start, FBottom)) {
            Half(FBottom, FTop);
            Half(FTop, FBottom);
        } else {
            // F is where the circle leaves the left half, G where it leaves the right half.
            const TPoint2D& f = FCounterClockwise ? FBottom : FTop;
            const TPoint2D& g = FCounterClockwise ? FTop : FBottom;
            if (start.X <= FCentre.X) {
                Piece(start, f);
                Half(f, g);
                Piece(g, FArc.P4);
            } else {
                Piece(start, g);
                Half(g, f);
                Piece(f, FArc.P4);
            }
        }
    }

    void CutArc() {
        const TPoint2D& p1 = FArc.P1;
        const TPoint2D& p4 = FArc.P4;
        const bool startRight = p1.X >= FCentre.X;
        const bool endRight = p4.X > FCentre.X ? true : p4.X < FCentre.X ? false : startRight;
        // Counter-clockwise the right half rises and the left falls; clockwise the reverse. `pass` is the
        // extreme point at which the arc leaves its start's half, `turn` the one at which it leaves the other.
        const TPoint2D& leaveRight = FCounterClockwise ? FTop : FBottom;
        const TPoint2D& leaveLeft = FCounterClockwise ? FBottom : FTop;
        const TPoint2D& pass = startRight ? leaveRight : leaveLeft;
        const TPoint2D& turn = startRight ? leaveLeft : leaveRight;
        // Within its start's half the arc runs the half's way (up on a rising half, down on a falling one).
        const bool halfRises = startRight == FCounterClockwise;
        if (startRight == endRight) {
            const bool staysInHalf = halfRises ? p1.Y < p4.Y : p1.Y > p4.Y;
            if (staysInHalf) {
                Keep();
                return;
            }
            // Counter-clockwise from the right and clockwise from the left the start may sit on the extreme
            // point; the other two cases may only end on it.
            const bool startMayBeExtreme = startRight;
            if (!(startMayBeExtreme && Same(p1, pass))) Piece(p1, pass);
            Half(pass, turn);
            if (!Same(p4, turn)) Piece(turn, p4);
            return;
        }
        if (startRight && Same(p1, pass)) {
            Keep();
            return;
        }
        Piece(p1, pass);
        Piece(pass, p4);
    }

    bool Same(const TPoint2D& a, const TPoint2D& b) const { return a.Equals(b, FTol); }
    void Keep() { FOut.Add(FArc); }
    void Half(const TPoint2D& from, const TPoint2D& to) { FOut.Add(TLABSegline(from, to, FCentre, FCounterClockwise ? 1.0 : -1.0)); }
    void Piece(const TPoint2D& from, const TPoint2D& to) {
        const TPoint2D a = from - FCentre;
        const TPoint2D d = to - FCentre;
        const double bulge = FCounterClockwise ? std::tan(d.AngleFrom(a) / 4.0) : -std::tan(a.AngleFrom(d) / 4.0);
        FOut.Add(TLABSegline(from, to, FCentre, bulge));
    }

    const TLABSegline& FArc;
    const TPoint2D FCentre;
    const double FRadius;
    const TPoint2D FTop;
    const TPoint2D FBottom;
    const bool FCounterClockwise;
    const double FTol;
    TList<TLABSegline>& FOut;
};

}  // namespace

std::unique_ptr<TLABPolyline> TMLABPolygon::PreProcessing(const TLABPolyline& polyline, double tol) const {
    const std::unique_ptr<TLABPolyline> linesAndArcs = ReplaceBeziers(polyline, tol);
    TList<TLABSegline> pieces;
    for (const TLABSegline& seg : *linesAndArcs) {
        // An arc of next to no sweep becomes its chord below; its ends, level or equal to rounding, cannot
        // tell which way it runs, and cutting would read it as a turn all the way round its circle.
        if (seg.SegType == stArc && !(std::fabs(seg.Bulge) < 1e-6))
            TArcCutter(seg, tol, pieces).Run();
        else
            pieces.Add(seg);
    }
    // The pieces join exactly, so that the chains' height comparisons see one point at every joint.
    for (int i = 1; i < pieces.Count(); ++i) pieces[i].P1 = pieces[i - 1].P4;
    if (FIsClosed && !pieces.IsEmpty()) pieces[0].P1 = pieces.Last().P4;
    auto result = std::make_unique<TLABPolyline>();
    for (const TLABSegline& seg : pieces) {
        if (std::fabs(seg.Bulge) < 1e-6 || seg.P1.Equals(seg.P4, 1e-6))
            result->Add(TLABSegline(seg.P1, seg.P4));
        else
            result->Add(seg);
    }
    return result;
}

}  // namespace vornalgo
