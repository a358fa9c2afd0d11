/*
 * Orders an edge's ends by Y, takes its inverse slope from the ordered ends, and answers later
 * slope and position queries from those stored values.
 */
#include "vornalgo/algorithms/clipping/Edge.h"

#include <utility>

#include "vornalgo/platform/IntArith.h"

namespace vornalgo {

void SetEdgeGeometry(TEdge& e, const TIntPoint& from, const TIntPoint& to) {
    // On equal Y `from` becomes Bot, so a horizontal keeps the direction it was given.
    if (from.Y >= to.Y) {
        e.Bot = from;
        e.Top = to;
    } else {
        e.Top = from;
        e.Bot = to;
    }
    e.Dx = GetDx(e.Bot, e.Top);
}

bool SlopesEqual(const TEdge& e1, const TEdge& e2, bool useFullRange) {
    return SlopesEqual(TIntPoint{}, TIntPoint{CheckedSub(e1.Top.X, e1.Bot.X), CheckedSub(e1.Top.Y, e1.Bot.Y)},
                       TIntPoint{}, TIntPoint{CheckedSub(e2.Top.X, e2.Bot.X), CheckedSub(e2.Top.Y, e2.Bot.Y)},
                       useFullRange);
}

std::int64_t TopXExtended(const TEdge& e, std::int64_t dy) {
    const long double offset = static_cast<long double>(e.Dx) * static_cast<long double>(dy);
    return CheckedAdd(e.Bot.X, RoundToInt64(static_cast<double>(offset)));
}

// Dx needs no update, since it is Horizontal whichever way the edge runs.
void ReverseHorizontal(TEdge& e) { std::swap(e.Top.X, e.Bot.X); }

}  // namespace vornalgo
