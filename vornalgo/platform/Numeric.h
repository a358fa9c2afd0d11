#pragma once
// TNumeric: real roots of cubic equations.

#include "vornalgo/platform/List.h"

namespace vornalgo {

class TNumeric {
public:
    /// Appends to `roots` the real roots of a*t^3 + b*t^2 + c*t + d = 0 in ascending order and returns how many
    /// it appended. A multiple root is appended once (a root where the polynomial only touches zero counts when
    /// its value there is within rounding error of zero). With a = 0 the equation of lower degree is solved;
    /// an equation whose coefficients are all zero, or one with a non-finite coefficient, gives no roots.
    /// Roots are accurate to a few units in the last place of the polynomial's conditioning.
    static int CubicRoot(double a, double b, double c, double d, TList<double>& roots);
};

}  // namespace vornalgo
