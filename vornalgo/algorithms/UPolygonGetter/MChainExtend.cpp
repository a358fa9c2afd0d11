#include "vornalgo/algorithms/UPolygonGetter/MChainExtend.h"

#include <cmath>
#include <string>

#include "vornalgo/algorithms/ShapeApp/ConvexHullCalculator.h"
#include "vornalgo/algorithms/UPolygonGetter/SlabPool.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// Height steps within this count as level when a polyline is split into monotone pieces.
constexpr double kLevelStep = 1e-12;

// The y-monotone split shared by the working pieces and the plain chains: a new piece starts, at the last
// point of the one before, wherever the direction is not the same rising or falling direction as before (a
// turn, a level step, or a step after level steps at the start). The direction before stays that of the last
// step that was not level.
template <typename Piece, typename Sink>
void SplitMonotone(const TVPoint2DList& points, Sink&& sink) {
    auto piece = std::make_unique<Piece>();
    if (points.Count() < 3) {
        for (const TPoint2D& point : points) piece->Add(point);
        sink(std::move(piece));
        return;
    }
    // Each piece's end is found before it is filled, so that it is filled at its final size. A piece's last
    // point is always the point before, so the test needs no piece.
    int previousDirection = 0;
    int start = 0;
    int i = 1;
    while (true) {
        int end = points.Count() - 1;
        for (; i < points.Count(); ++i) {
            const double rise = points[i].Y - points[i - 1].Y;
            const int direction = rise > kLevelStep ? 1 : (rise < -kLevelStep ? -1 : 0);
            const bool turns = i > 1 && direction * previousDirection < 1;
            if (direction != 0) previousDirection = direction;
            if (turns) {
                // Point i is the next piece's second point.
                end = i - 1;
                ++i;
                break;
            }
        }
        if (piece == nullptr) piece = std::make_unique<Piece>();
        piece->SetCapacity(end - start + 1);
        for (int k = start; k <= end; ++k) piece->Add(points[k]);
        sink(std::move(piece));
        if (end == points.Count() - 1) return;
        start = end;
    }
}

// Reverses a piece that does not rise by more than 1e-6 from its first point to its last.
void TurnUpward(TMChainExtend& piece) {
    if (!piece.IsEmpty() && !(piece.Last().Y > piece.First().Y + 1e-6)) piece.Reverse();
    piece.FPositive = true;
}

// Beyond this magnitude a coordinate has no 64-bit grid value (Ceil(c * 1000) passes 2^63).
constexpr double kLargestCoordinate = 9e15;

bool OnTheGrid(double coordinate) { return std::fabs(coordinate) <= kLargestCoordinate; }

[[noreturn]] void RefuseCoordinate(const TPoint2D& point) {
    const bool finite = std::isfinite(point.X) && std::isfinite(point.Y);
    throw EParamError("[Error] TPartGetter.GetParts: coordinate (" + std::to_string(point.X) + ", " +
                      std::to_string(point.Y) + ") " +
                      (finite ? "lies outside the grid's range of +-9e15" : "is not a finite number"));
}

constinit TSlabPool gPiecePool(sizeof(TMChainExtend));

}  // namespace

void* TMChainExtend::operator new(std::size_t size) { return AllocateFrom(gPiecePool, size); }

void TMChainExtend::operator delete(void* piece, std::size_t size) noexcept { ReleaseTo(gPiecePool, piece, size); }

TMChainExtend::TMChainExtend(const TVPoint2DList& points, const void* oriInf, const void* parent) {
    if (points.Count() < 2) return;
    AddRange(points);
    FPositive = Last().Y > First().Y + 1e-6;
    FOriInf = oriInf;
    FParent = parent;
}

std::unique_ptr<TMChainExtend> TMChainExtend::Copy() const {
    auto copy = std::make_unique<TMChainExtend>();
    copy->AddRange(*this);
    copy->FOriInf = FOriInf;
    copy->FParent = FParent;
    copy->FIsAvailable = FIsAvailable;
    copy->FIsOverLap = FIsOverLap;
    copy->FIndex = FIndex;
    copy->FReverseChain = FReverseChain;
    TurnUpward(*copy);
    return copy;
}

void TMChainExtend::BecomeCopy() {
    ResetBound();
    FIsBridge = false;
    FAngleToXAxis = 0.0;
    FChainEdges.reset();
    FNext = nullptr;
    FNode = nullptr;
    TurnUpward(*this);
}

void TMChainExtend::MergeHorizontalLine() {
    if (Count() < 3) return;
    constexpr double kLevel = 0.001;
    bool deleted = false;
    int i = 0;
    while (i < Count() - 1) {
        const int j = i + 1;
        const TPoint2D& from = (*this)[i];
        if (std::fabs((*this)[j].Y - from.Y) > kLevel) {
            i = j;
            continue;
        }
        // The run goes on while the points stay level and lie beyond the run's second point, seen from its first.
        const TPoint2D second = (*this)[j];
        int inner = 0;
        for (int m = j + 1; m < Count(); ++m) {
            const TPoint2D& next = (*this)[m];
            if (std::fabs(next.Y - from.Y) > kLevel || (next.X - second.X) * (next.X - from.X) < 1e-8) break;
            ++inner;
        }
        if (inner > 0) {
            DeleteRange(j, inner);
            deleted = true;
        }
        i += 2;
    }
    if (deleted) ResetBound();
}

double TMChainExtend::Length() const { return TotalLength(); }

double TMChainExtend::AngleToXAxis() {
    FAngleToXAxis = ((*this)[1] - (*this)[0]).AngleFrom(TPoint2D(1.0, 0.0));
    return FAngleToXAxis;
}

bool TMChainExtend::EqualsTo(const TMChainExtend& chain) const {
    if (Count() != chain.Count()) return false;
    if (IsEmpty()) return true;
    constexpr double kCornerTol = 0.001;
    const TVRect2D box = BoundBox();
    const TVRect2D other = chain.BoundBox();
    if (!TPoint2D(box.Left, box.Bottom).Equals(TPoint2D(other.Left, other.Bottom), kCornerTol) ||
        !TPoint2D(box.Right, box.Top).Equals(TPoint2D(other.Right, other.Top), kCornerTol))
        return false;
    for (int i = 0; i < Count(); ++i)
        if (!SameGridPoint((*this)[i], chain[i])) return false;
    return true;
}

bool TMChainExtend::GetIdxYvalue(double y, bool up, int& idx) const {
    constexpr double kReach = 0.001;
    idx = 0;
    if (IsEmpty()) return false;
    const double firstY = First().Y;
    const double lastY = Last().Y;
    if (up) {
        if (y - kReach > lastY) {
            idx = Count() - 1;
            return true;
        }
        if (y + kReach < firstY) return false;
    } else {
        if (y + kReach < firstY) return true;
        if (y - kReach > lastY) return false;
    }
    int low = 0;
    int high = Count() - 1;
    while (low < high && high - low != 1) {
        // The middle rounded half to even, so that the probes are those of the original numbering.
        const int sum = low + high;
        const int middle = sum / 2 + ((sum % 2 != 0 && (sum / 2) % 2 != 0) ? 1 : 0);
        const double middleY = (*this)[middle].Y;
        if (up ? y >= middleY : y > middleY)
            low = middle;
        else
            high = middle;
    }
    idx = up ? high : low;
    return true;
}

void TMChainExtend::SetIsBridge(bool isBridge, bool changeReverseChain) {
    FIsBridge = isBridge;
    if (changeReverseChain && FReverseChain != nullptr) FReverseChain->FIsBridge = isBridge;
}

void TMChainExtend::ScatterToChainLines() {
    if (FChainEdges == nullptr) FChainEdges = std::make_unique<TChainEdges>();
    FChainEdges->Build(*this);
}

std::unique_ptr<TMChainExtends> TMChainExtends::TransToValid() const {
    auto valid = std::make_unique<TMChainExtends>(true);
    valid->SetCapacity(Count());
    for (const TMChainExtend* chain : *this) {
        std::unique_ptr<TMChainExtend> copy = chain->Copy();
        copy->MergeHorizontalLine();
        copy->FIndex = valid->Count();
        valid->Add(std::move(copy));
    }
    return valid;
}

int TMChainExtends::ValueIndexOf(const TMChainExtend& chain) const {
    for (int i = 0; i < Count(); ++i)
        if (chain.EqualsTo((*this)[i])) return i;
    return -1;
}

std::unique_ptr<TVPolyline2D> TMChainExtends::GetOpenConvexHull() const {
    TVPoint2DList points;
    for (const TMChainExtend* chain : *this) points.AddRange(*chain);
    return TConvexHullCalculator::CalcConvexHull(points);
}

TMChainList::TMChainList(const TVPolyline2D& polyline) : TObjectList<TMChain>(true) {
    SplitMonotone<TMChain>(polyline, [this](std::unique_ptr<TMChain> piece) { Add(std::move(piece)); });
}

void TVPolyline2DExtend::MergeEqualPointsToLocal(const TVPolyline2D& polyline, double accuracy) {
    if (polyline.IsEmpty()) return;
    SetCapacity(Count() + polyline.Count());
    Add(polyline.First());
    for (int i = 1; i < polyline.Count() - 1; ++i)
        if (polyline[i].DistanceTo(Last()) > accuracy) Add(polyline[i]);
    if (polyline.Count() < 2) return;
    if (Count() > 1 && polyline.Last().DistanceTo(Last()) <= accuracy) Delete(Count() - 1);
    Add(polyline.Last());
}

std::unique_ptr<TMChainExtends> TVPolyline2DExtend::TransToTMChainExtends() const {
    auto pieces = std::make_unique<TMChainExtends>(true);
    SplitMonotone<TMChainExtend>(*this, [&pieces](std::unique_ptr<TMChainExtend> piece) {
        pieces->Add(std::move(piece));
    });
    return pieces;
}

void TVPolyline2DExtends::TransToLocalType(TPointerPolyline2Ds& drawing) {
    // Refused before the first polyline is closed, so that a refused drawing is left as it was. The test
    // fails for NaN too.
    for (const auto& [entity, polylines] : drawing)
        for (const TVPolyline2D* polyline : *polylines)
            for (const TPoint2D& point : *polyline)
                if (!OnTheGrid(point.X) || !OnTheGrid(point.Y)) RefuseCoordinate(point);

    constexpr double kCloseGap = 0.001;
    constexpr double kMergeGap = 0.001;
    int pieceNumber = 0;
    for (const auto& [entity, polylines] : drawing) {
        for (TVPolyline2D* polyline : *polylines) {
            // A segment has no inside to close: closed, a short one would become a point and leave a gap in
            // the chain of short segments it belongs to (text drawn as strokes).
            if (polyline->Count() >= 3 && polyline->Last().DistanceTo(polyline->First()) < kCloseGap)
                polyline->Last() = polyline->First();
            if (polyline->Count() < 2) continue;
            auto working = std::make_unique<TVPolyline2DExtend>();
            working->MergeEqualPointsToLocal(*polyline, kMergeGap);
            if (working->Count() < 2) continue;
            // What TransToValid makes of fresh pieces, done in place: a fresh piece has nothing else to copy.
            std::unique_ptr<TMChainExtends> pieces = working->TransToTMChainExtends();
            if (pieces->IsEmpty()) continue;
            for (TMChainExtend* piece : *pieces) {
                TurnUpward(*piece);
                piece->MergeHorizontalLine();
                piece->FOriInf = entity;
                piece->FParent = entity;
                piece->FIndex = pieceNumber++;
            }
            working->LinkValue = std::move(pieces);
            working->ID = Count();
            Add(std::move(working));
        }
    }
}

}  // namespace vornalgo
