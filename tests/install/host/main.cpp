// A host program that only knows the installed headers and the CMake package.
#include <cstdio>

#include <vornalgo/platform/Rounding.h>

int main() {
    const bool ok = vornalgo::RoundToInt64(2.5) == 2 && vornalgo::RoundToInt64(3.5) == 4;
    std::puts(ok ? "host linked vornalgo" : "wrong result");
    return ok ? 0 : 1;
}
