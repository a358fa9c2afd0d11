#include "vornalgo/platform/Numeric.h"

#include <array>
#include <limits>

#include "vornalgo/platform/PolynomialRoots.h"

namespace vornalgo {

int TNumeric::CubicRoot(double a, double b, double c, double d, TList<double>& roots) {
    const double coefficients[] = {d, c, b, a};
    const auto polynomial = polynomial::TPolynomial::FromCoefficients(coefficients, 4);
    if (polynomial.Degree < 1) return 0;
    // Degrees up to 2 are solved in closed form over the whole line; a cubic needs finite ends for its pieces.
    const double bound = polynomial.Degree <= 2 ? std::numeric_limits<double>::infinity() : polynomial::RootBound(polynomial);
    std::array<double, polynomial::kMaxDegree> found{};
    const int count = polynomial::RealRoots(polynomial, -bound, bound, found);
    for (int i = 0; i < count; ++i) roots.Add(found[i]);
    return count;
}

}  // namespace vornalgo
