/*
 * Sweeps one path along another and returns the outline of the area covered. Each pair of edges,
 * one from either path, gives a parallelogram, and a union run in TClipper merges these into the
 * result. The overload for several paths puts them all into one clipper, so their sweeps merge
 * with each other too.
 */
#include "vornalgo/algorithms/clipping/Minkowski.h"

#include <algorithm>
#include <cstddef>

#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/algorithms/clipping/Paths.h"
#include "vornalgo/algorithms/clipping/UnionRun.h"

namespace vornalgo {

namespace {

// The quads swept by every edge of `path` (closed or open) with every edge of `base` (always closed), each
// counter-clockwise. Point (i, j) is path[i] + base[j], or path[i] - base[j] for a difference.
TPaths Minkowski(const TPath& base, const TPath& path, bool isSum, bool isClosed) {
    const std::size_t baseLen = base.size();
    const std::size_t pathLen = path.size();
    TPaths quads;
    if (baseLen == 0 || pathLen == 0) return quads;
    std::vector<TPath> moved(pathLen);
    for (std::size_t i = 0; i < pathLen; ++i) {
        moved[i].reserve(baseLen);
        for (const TIntPoint& b : base) moved[i].push_back(isSum ? path[i] + b : path[i] - b);
    }
    // An open path has no edge from its last point back to its first: 4 points give 3 edges, or 4
    // when closed. The subtraction can't wrap below zero, as an empty path has already returned.
    const std::size_t edges = isClosed ? pathLen : pathLen - 1;
    quads.reserve(edges * baseLen);
    for (std::size_t i = 0; i < edges; ++i) {
        const TPath& from = moved[i];
        const TPath& to = moved[(i + 1) % pathLen];
        for (std::size_t j = 0; j < baseLen; ++j) {
            const std::size_t next = (j + 1) % baseLen;
            TPath quad{from[j], to[j], to[next], from[next]};
            // Under the non-zero rule, overlapping quads of opposite winding could cancel out and
            // leave gaps.
            if (!Orientation(quad)) std::reverse(quad.begin(), quad.end());
            quads.push_back(std::move(quad));
        }
    }
    return quads;
}

TPath TranslatePath(const TPath& path, const TIntPoint& delta) {
    TPath result;
    result.reserve(path.size());
    for (const TIntPoint& p : path) result.push_back(p + delta);
    return result;
}

TPaths UniteQuads(const TPaths& quads, const char* operation) {
    TClipper clipper;
    const bool hasInput = clipper.AddPaths(quads, ptSubject, true);
    TPaths result;
    RunUnion(clipper, hasInput, pftNonZero, result, operation);
    return result;
}

}  // namespace

TPaths MinkowskiSum(const TPath& pattern, const TPath& path, bool pathIsClosed) {
    return UniteQuads(Minkowski(pattern, path, true, pathIsClosed), "MinkowskiSum");
}

// An empty pattern must return early because pattern[0] is read below.
TPaths MinkowskiSum(const TPath& pattern, const TPaths& paths, TPolyFillType pathFillType, bool pathIsClosed) {
    TPaths result;
    if (pattern.empty()) return result;
    TClipper clipper;
    bool hasInput = false;
    for (const TPath& path : paths) {
        // AddPaths stands left of the || so that it still runs once hasInput is true.
        hasInput = clipper.AddPaths(Minkowski(pattern, path, true, pathIsClosed), ptSubject, true) || hasInput;
        // The quads cover only the band along the path's edges; this shifted copy supplies the
        // interior.
        if (pathIsClosed) hasInput = clipper.AddPath(TranslatePath(path, pattern[0]), ptClip, true) || hasInput;
    }
    RunUnion(clipper, hasInput, pathFillType, result, "MinkowskiSum");
    return result;
}

TPaths MinkowskiDiff(const TPath& poly1, const TPath& poly2) {
    // Points are poly2 minus poly1: (5, 3) in poly2 and (1, 1) in poly1 give (4, 2).
    return UniteQuads(Minkowski(poly1, poly2, false, true), "MinkowskiDiff");
}

}  // namespace vornalgo
