// A host program that only knows the installed headers and the CMake package.
#include <cstdio>

#include <vornalgo/algorithms/TaloType.h>
#include <vornalgo/platform/Rounding.h>

int main() {
    const bool rounds = vornalgo::RoundToInt64(2.5) == 2 && vornalgo::RoundToInt64(3.5) == 4;
    const vornalgo::TVRect2D box = vornalgo::TVRect2D::InvalidRect.Expand(vornalgo::TPoint2D(1, 2));
    const bool ok = rounds && box.IsValid() && box.Area() == 0.0;
    std::puts(ok ? "host linked vornalgo" : "wrong result");
    return ok ? 0 : 1;
}
