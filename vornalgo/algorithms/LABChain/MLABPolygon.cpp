#include "vornalgo/algorithms/LABChain/MLABPolygon.h"

#include "vornalgo/platform/Exceptions.h"
#include "vornalgo/platform/HashTable.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

namespace {

bool IsHorizontal(const TLABSegline& seg) { return seg.SegType == stLine && seg.P4.Y == seg.P1.Y; }
/// Exactly: an arc whose ends are level counts as falling.
bool Rises(const TLABSegline& seg) { return seg.P4.Y > seg.P1.Y; }

/// The runs of `segments` in running order, linked by FNext; the first takes the leading horizontal lines.
/// Each run is gathered first, so that its chain updates its bounds once.
TObjectList<TMLABChain> SplitIntoRuns(const TLABPolyline& segments) {
    TObjectList<TMLABChain> chains;
    TLABPolyline run;
    bool rising = true;
    bool directed = false;  // the run has a segment that is not horizontal
    auto flush = [&] {
        auto chain = std::make_unique<TMLABChain>();
        chain->FPositive = rising;
        chain->AddRange(run);
        if (!chains.IsEmpty()) chains.Last().FNext = chain.get();
        chains.Add(std::move(chain));
        run.Clear();
    };
    for (const TLABSegline& seg : segments) {
        if (!IsHorizontal(seg)) {
            if (directed && Rises(seg) != rising) flush();
            if (!directed || run.IsEmpty()) rising = Rises(seg);
            directed = true;
        }
        run.Add(seg);
    }
    flush();
    return chains;
}

/// A closed outline: the ring is closed, and when the start lies inside a run, the last run and the first
/// are one run (the last one's segments come first).
void CloseRing(TObjectList<TMLABChain>& chains) {
    TMLABChain& first = chains.First();
    if (chains.Count() >= 2 && first.FPositive == chains.Last().FPositive) {
        auto merged = std::make_unique<TMLABChain>();
        merged->AddRange(chains.Last());
        merged->AddRange(first);
        first.Clear();
        first.AddRange(*merged);
        chains.Delete(chains.Count() - 1);
    }
    chains.Last().FNext = &first;
}

}  // namespace

TMLABPolygon::TMLABPolygon(const TLABPolyline& polyline, double tol, bool ownsObjects)
    : TVGeometry2DList<TMLABChain>(ownsObjects) {
    VORNALGO_ASSERT(ownsObjects);
    FIsClosed = polyline.IsClosed(1e-6);
    const std::unique_ptr<TLABPolyline> segments = PreProcessing(polyline, tol);
    if (segments->IsEmpty()) return;
    TObjectList<TMLABChain> chains = SplitIntoRuns(*segments);
    if (FIsClosed) CloseRing(chains);
    for (TMLABChain* chain : chains) {
        if (chain->FPositive) continue;
        chain->Reverse();
        chain->FPositive = true;
    }
    while (!chains.IsEmpty()) Add(chains.Extract(0));
    Sort([](const TMLABChain& a, const TMLABChain& b) { return a.FLeft < b.FLeft; });
}

std::unique_ptr<TVGeometry2DList<TMLABChain>> TMLABPolygon::New(bool ownsObjects) const {
    return std::make_unique<TMLABPolygon>(ownsObjects);
}

std::unique_ptr<IVGeometry2D> TMLABPolygon::Clone() const {
    auto copy = std::make_unique<TMLABPolygon>(OwnsObjects());
    copy->FIsClosed = FIsClosed;
    if (!OwnsObjects()) {
        for (TMLABChain* chain : *this) copy->Add(*chain);
        return copy;
    }
    // The copies' FNext would still point at this polygon's chains, which die with it.
    THashMap<const TMLABChain*, TMLABChain*> copies;
    for (TMLABChain* chain : *this) {
        auto* cloned = static_cast<TMLABChain*>(chain->Clone().release());
        copy->Add(std::unique_ptr<TMLABChain>(cloned));
        copies.Add(chain, cloned);
    }
    for (TMLABChain* chain : *this) {
        if (chain->FNext == nullptr) continue;
        TMLABChain* next = nullptr;
        const bool own = copies.TryGetValue(chain->FNext, next);
        VORNALGO_ASSERT(own);
        copies[chain]->FNext = next;
    }
    return copy;
}

bool TMLABPolygon::IsRightArc(const TLABSegline& seg, double) {
    const bool centreLeftOfChord = 2.0 * seg.P2.X <= seg.P1.X + seg.P4.X;
    if (seg.Bulge == 0.0) return centreLeftOfChord;
    if (seg.P4.Y + 1e-6 < seg.P1.Y) return seg.Bulge < 0.0;
    if (seg.P4.Y - 1e-6 > seg.P1.Y) return seg.Bulge > 0.0;
    return centreLeftOfChord;
}

}  // namespace vornalgo
