/*
 * Vector arithmetic on expressions: each operation combines component nodes into new expressions,
 * and numbers come out only when Eval runs. Node guards the components whose methods are called.
 * Results refer to the operands' nodes, so a component may take part in many expressions at once.
 */
#include "vornalgo/algorithms/UMExpr/MExprVector.h"

#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

// A component that an operation builds on; a missing one fails here rather than deep inside a walk.
TMExpr& Node(const TMExprPtr& component) {
    VORNALGO_ASSERT(component != nullptr);
    return *component;
}

}  // namespace

TMExprVector::TMExprVector(const TPoint3D& point) : TMExprVector(point.X, point.Y, point.Z) {}

TMExprVector::TMExprVector(double x, double y, double z)
    : FX(TMExpr::From(x)), FY(TMExpr::From(y)), FZ(TMExpr::From(z)) {}

TMExprVector::TMExprVector(const std::shared_ptr<IParam>& x, const std::shared_ptr<IParam>& y,
                           const std::shared_ptr<IParam>& z)
    : FX(TMExpr::From(x)), FY(TMExpr::From(y)), FZ(TMExpr::From(z)) {}

TMExprVector TMExprVector::Plus(const TMExprVector& b) const {
    return {Node(FX).EPlus(b.FX), Node(FY).EPlus(b.FY), Node(FZ).EPlus(b.FZ)};
}

TMExprVector TMExprVector::Minus(const TMExprVector& b) const {
    return {Node(FX).EMinus(b.FX), Node(FY).EMinus(b.FY), Node(FZ).EMinus(b.FZ)};
}

TMExprVector TMExprVector::ScaledBy(const TMExprPtr& s) const {
    return {Node(FX).ETimes(s), Node(FY).ETimes(s), Node(FZ).ETimes(s)};
}

TMExprPtr TMExprVector::Dot(const TMExprVector& b) const {
    return Node(FX).ETimes(b.FX)->EPlus(Node(FY).ETimes(b.FY))->EPlus(Node(FZ).ETimes(b.FZ));
}

// Each component leaves out its own axis: (1, 0, 0) x (0, 1, 0) gives (0*0 - 0*1, 0*0 - 1*0, 1*1 -
// 0*0) = (0, 0, 1).
TMExprVector TMExprVector::Cross(const TMExprVector& b) const {
    return {Node(FY).ETimes(b.FZ)->EMinus(Node(FZ).ETimes(b.FY)),
            Node(FZ).ETimes(b.FX)->EMinus(Node(FX).ETimes(b.FZ)),
            Node(FX).ETimes(b.FY)->EMinus(Node(FY).ETimes(b.FX))};
}

TMExprPtr TMExprVector::Magnitude() const {
    return Node(FX).ESquare()->EPlus(Node(FY).ESquare())->EPlus(Node(FZ).ESquare())->ESqrt();
}

// The quotient is built once and shared by the three products. For (3, 4, 0) and s = 10 the
// magnitude is 5, the factor 2 and the result (6, 8, 0).
TMExprVector TMExprVector::WithMagnitude(const TMExprPtr& s) const { return ScaledBy(s->EDiv(Magnitude())); }

TPoint3D TMExprVector::Eval() const { return {Node(FX).Eval(), Node(FY).Eval(), Node(FZ).Eval()}; }

}  // namespace vornalgo
