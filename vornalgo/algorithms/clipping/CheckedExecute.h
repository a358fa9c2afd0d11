#pragma once
// The one way the algorithm modules run a TClipper: Execute reports a failure inside a run only by returning
// False with an empty solution, which a caller that does not read the result would take for "no area".

#include <string>

#include "vornalgo/algorithms/clipping/ClipTypes.h"
#include "vornalgo/algorithms/clipping/Clipper.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace clipping_detail {
[[noreturn]] inline void FailExecute(const char* caller) {
    throw Exception(std::string("[Error] ") + caller + ": 多边形裁剪失败");
}
}  // namespace clipping_detail

/// clipper.Execute(clipType, solution, subjFillType, clipFillType) into `solution` (TPaths or TPolyTree).
/// A clipper that holds no accepted path gives an empty solution, as a boolean operation on nothing does.
/// A run that fails although paths are queued throws Exception "[Error] <caller>: 多边形裁剪失败", `caller`
/// naming the class and operation that asked ("TPolygonBasicAlgo.IsSimple"); the solution is then empty.
/// Open paths into TPaths throw as Execute does.
template <typename TSolution>
void ExecuteClipper(TClipper& clipper, TClipType clipType, TSolution& solution, TPolyFillType subjFillType,
                    TPolyFillType clipFillType, const char* caller) {
    const bool succeeded = clipper.Execute(clipType, solution, subjFillType, clipFillType);
    if (!succeeded && clipper.HasPaths()) clipping_detail::FailExecute(caller);
}

/// The same with one fill rule for subjects and clips.
template <typename TSolution>
void ExecuteClipper(TClipper& clipper, TClipType clipType, TSolution& solution, TPolyFillType fillType,
                    const char* caller) {
    ExecuteClipper(clipper, clipType, solution, fillType, fillType, caller);
}

/// The union of one closed path with itself under `fillType`: its simple pieces, as the rule counts them.
inline TPaths UnitePath(const TPath& path, TPolyFillType fillType, const char* caller) {
    TClipper clipper;
    clipper.AddPath(path, ptSubject, true);
    TPaths united;
    ExecuteClipper(clipper, ctUnion, united, fillType, caller);
    return united;
}

}  // namespace vornalgo
