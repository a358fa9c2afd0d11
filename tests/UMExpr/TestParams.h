/*
 * Gives expression tests a parameter whose id and known flag are fixed at construction while its
 * value can change, and wraps constants and shared parameters as expressions.
 */
#pragma once
// A host parameter for the expression tests, and a short way to make one.

#include <cstdint>
#include <memory>

#include <vornalgo/algorithms/UMExpr.h>

namespace vornalgo::testing {

class TTestParam : public IParam {
public:
    TTestParam(std::int64_t id, double value, bool known) : FID(id), FValue(value), FKnown(known) {}
    [[nodiscard]] std::int64_t GetID() const override { return FID; }
    [[nodiscard]] double GetValue() const override { return FValue; }
    [[nodiscard]] bool IsKnown() const override { return FKnown; }
    // Changes the value alone: a parameter made with known = false still answers false from
    // IsKnown() afterwards.
    void SetValue(double value) { FValue = value; }

private:
    std::int64_t FID;
    double FValue;
    bool FKnown;
};

inline std::shared_ptr<TTestParam> NewParam(std::int64_t id, double value = 0.0, bool known = false) {
    return std::make_shared<TTestParam>(id, value, known);
}

inline TMExprPtr C(double value) { return TMExpr::From(value); }
inline TMExprPtr P(const std::shared_ptr<TTestParam>& param) { return TMExpr::From(param); }

}  // namespace vornalgo::testing
