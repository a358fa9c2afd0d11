#pragma once
// TMExprVector, a vector of three expressions with the vector arithmetic of expressions.

#include <memory>

#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/platform/Point3D.h"

namespace vornalgo {

/// Three component expressions. The vector holds its components by std::shared_ptr like any other holder of
/// nodes; the results of the operations refer to the components instead of copying them.
class TMExprVector {
public:
    /// All three components nullptr.
    TMExprVector() = default;
    TMExprVector(TMExprPtr x, TMExprPtr y, TMExprPtr z) : FX(std::move(x)), FY(std::move(y)), FZ(std::move(z)) {}
    /// Three new constant nodes.
    explicit TMExprVector(const TPoint3D& point);
    TMExprVector(double x, double y, double z);
    /// Three new parameter nodes.
    TMExprVector(const std::shared_ptr<IParam>& x, const std::shared_ptr<IParam>& y,
                 const std::shared_ptr<IParam>& z);

    [[nodiscard]] const TMExprPtr& X() const { return FX; }
    [[nodiscard]] const TMExprPtr& Y() const { return FY; }
    [[nodiscard]] const TMExprPtr& Z() const { return FZ; }

    /// The component sums and differences.
    [[nodiscard]] TMExprVector Plus(const TMExprVector& b) const;
    [[nodiscard]] TMExprVector Minus(const TMExprVector& b) const;
    /// Each component times `s`, one `s` node shared by all three.
    [[nodiscard]] TMExprVector ScaledBy(const TMExprPtr& s) const;
    /// ((X * b.X) + (Y * b.Y)) + (Z * b.Z).
    [[nodiscard]] TMExprPtr Dot(const TMExprVector& b) const;
    /// (Y * b.Z - Z * b.Y, Z * b.X - X * b.Z, X * b.Y - Y * b.X).
    [[nodiscard]] TMExprVector Cross(const TMExprVector& b) const;
    /// Sqrt((Square(X) + Square(Y)) + Square(Z)).
    [[nodiscard]] TMExprPtr Magnitude() const;
    /// ScaledBy(s / Magnitude): the direction with length `s` (a zero vector gives the division replacement).
    [[nodiscard]] TMExprVector WithMagnitude(const TMExprPtr& s) const;
    /// The values of the three components; a nullptr component throws EAssertionFailed.
    [[nodiscard]] TPoint3D Eval() const;

private:
    TMExprPtr FX;
    TMExprPtr FY;
    TMExprPtr FZ;
};

}  // namespace vornalgo
