// A constraint-solver host writes the distance of a sketch point from a line as an expression over its own
// parameters, evaluates it, differentiates it with respect to the point's X and prints both, before and
// after folding. Every node made on the way is accounted for by the collection handler.

#include <cstdint>
#include <cstdio>
#include <memory>

#include <vornalgo/algorithms/UMExpr.h>

using namespace vornalgo;

namespace {

// The host's parameter: an identity and a value it keeps and changes itself.
class TSketchParam : public IParam {
public:
    TSketchParam(std::int64_t id, double value) : FID(id), FValue(value) {}
    [[nodiscard]] std::int64_t GetID() const override { return FID; }
    [[nodiscard]] double GetValue() const override { return FValue; }
    [[nodiscard]] bool IsKnown() const override { return false; }
    void SetValue(double value) { FValue = value; }

private:
    std::int64_t FID;
    double FValue;
};

}  // namespace

int main() {
    TMExprs nodes;
    TMExpr::FOnCollection() = [&nodes](const TMExprPtr& node) { nodes.Add(node); };

    // The point (x, y) and a line from (0, 0) to (4, 3).
    auto x = std::make_shared<TSketchParam>(1, 1.0);
    auto y = std::make_shared<TSketchParam>(2, 3.0);
    auto sx = std::make_shared<TSketchParam>(3, 0.0);
    auto sy = std::make_shared<TSketchParam>(4, 0.0);
    auto ex = std::make_shared<TSketchParam>(5, 4.0);
    auto ey = std::make_shared<TSketchParam>(6, 3.0);
    const TMExprPtr distance = TMExpr::PointToLineDis(x, y, sx, sy, ex, ey);
    // A hand-written term: (x + 2.5) * Sin(y).
    const TMExprPtr term = TMExpr::From(x)->EPlus(TMExpr::From(2.5))->ETimes(TMExpr::From(y)->ESin());

    std::printf("distance     = %s\n", distance->PrintStr().c_str());
    std::printf("             = %.6f at (%.1f, %.1f)\n", distance->Eval(), x->GetValue(), y->GetValue());
    const TMExprPtr derivative = distance->PartialWrt(x);
    std::printf("d/dx         = %s\n", derivative->PrintStr().c_str());
    const TMExprPtr folded = derivative->DeepCopy()->FoldConstants();
    std::printf("folded       = %s\n", folded->PrintStr().c_str());
    std::printf("             = %.6f\n", folded->Eval());

    std::printf("term         = %s = %.6f\n", term->PrintStr().c_str(), term->Eval());
    const TMExprPtr termDerivative = term->PartialWrt(y)->FoldConstants();
    std::printf("d/dy         = %s = %.6f\n", termDerivative->PrintStr().c_str(), termDerivative->Eval());

    // The expressions read the parameters anew on every evaluation.
    y->SetValue(-1.0);
    std::printf("at y = -1: distance = %.6f, d/dx = %.6f, d/dy of term = %.6f\n", distance->Eval(),
                derivative->Eval(), termDerivative->Eval());

    TMExpr::FOnCollection() = nullptr;
    std::printf("nodes made   = %d\n", nodes.Count());
    return 0;
}
