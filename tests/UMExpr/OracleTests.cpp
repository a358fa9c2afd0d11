// Oracles on random expressions over every kind, with shared sub-expressions: derivatives against central
// differences, and folds against the values before folding. Fixed seeds; VORNALGO_EXPR_ORACLE_ROUNDS=N runs N
// times as many expressions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "tests/UMExpr/TestParams.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {
namespace {

using testing::NewParam;
using testing::TTestParam;

int Rounds() {
    const char* text = std::getenv("VORNALGO_EXPR_ORACLE_ROUNDS");
    return text == nullptr ? 1 : std::max(1, std::atoi(text));
}

// Builds random expressions at fixed parameter values. Every node is kept in a pool from which later nodes
// take operands, so sub-expressions are shared. A node is only made where its value lies well inside the
// domain of its kind, so that small changes of a parameter keep it there.
class TRandomExpressions {
public:
    explicit TRandomExpressions(std::uint64_t seed) : FRandom(seed) {
        for (int i = 0; i < 4; ++i) FParams.push_back(NewParam(i + 1, Uniform(-2.0, 2.0), false));
        FParams.push_back(NewParam(5, Eighths(), true));
    }

    const std::vector<std::shared_ptr<TTestParam>>& Params() const { return FParams; }
    const std::vector<TMExprPtr>& Pool() const { return FPool; }

    TMExprPtr Build(int depth) {
        FBudget = 60;
        return Node(depth);
    }

private:
    static constexpr TOpType kKinds[] = {opPlus, opMinus, opTimes, opDiv,  opNegate, opSqrt, opSquare,
                                         opSin,  opCos,   opASin,  opACos, opLog,    opExp,  opAtan2};

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(FRandom); }
    // Constants, and the known parameter that folds into one, are multiples of 1/8 in [-3, 3]: their sums are
    // exactly 0 or at least 1/8 away from it, so the folds' rule that drops a term within 1e-6 of zero does not
    // blur the comparison.
    double Eighths() { return std::uniform_int_distribution<int>(-24, 24)(FRandom) / 8.0; }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(FRandom)];
    }

    TMExprPtr Keep(TMExprPtr node) {
        FPool.push_back(node);
        return node;
    }

    TMExprPtr Leaf() {
        if (Chance(0.65)) return Keep(TMExpr::From(Pick(FParams)));
        static const std::vector<double> kConstants = {0.0, 1.0, -1.0, 0.5, 2.0, -3.0};
        return Keep(TMExpr::From(Chance(0.5) ? Pick(kConstants) : Eighths()));
    }

    TMExprPtr Operand(int depth) {
        if (!FPool.empty() && Chance(0.25)) return Pick(FPool);
        return Node(depth);
    }

    TMExprPtr Node(int depth) {
        if (depth <= 0 || FBudget <= 0 || Chance(0.1)) return Leaf();
        --FBudget;
        const TMExprPtr a = Operand(depth - 1);
        for (int attempt = 0; attempt < 6; ++attempt) {
            const TOpType kind = kKinds[std::uniform_int_distribution<int>(0, 13)(FRandom)];
            const bool binary = kind <= opDiv || kind == opAtan2;
            const TMExprPtr b = binary ? Operand(depth - 1) : nullptr;
            if (!InsideDomain(kind, a->Eval(), binary ? b->Eval() : 0.0)) continue;
            const TMExprPtr node = a->EAnyOp(kind, b);
            const double value = node->Eval();
            if (std::abs(value) > 1e3 || node->NodesCount() > 3000) continue;
            // The folds take a constant within 1e-6 of 0, 1 or -1 for that number. A value so near one would
            // blur the comparison at 1e-9 once folding has made its node constant (known parameters fold, and
            // gathered terms can cancel the unknown ones).
            if (NearlyNeutral(value)) continue;
            return Keep(node);
        }
        return a;
    }

    static bool NearlyNeutral(double value) {
        for (const double neutral : {0.0, 1.0, -1.0})
            if (value != neutral && std::abs(value - neutral) < 1e-5) return true;
        return false;
    }

    static bool InsideDomain(TOpType kind, double a, double b) {
        switch (kind) {
            case opDiv: return std::abs(b) > 0.1;
            case opSqrt: return a > 0.1;
            case opASin:
            case opACos: return std::abs(a) < 0.9;
            case opLog: return a > 0.1;
            case opExp: return a < 5.0;
            case opAtan2: return std::hypot(a, b) > 0.1 && !(b < 0.0 && std::abs(a) < 0.1);
            default: return true;
        }
    }

    std::mt19937_64 FRandom;
    std::vector<std::shared_ptr<TTestParam>> FParams;
    std::vector<TMExprPtr> FPool;
    int FBudget = 0;
};

// The derivative by central differences, extrapolated twice (Richardson) from three step sizes; NaN where a
// step leaves a domain or where the two extrapolations disagree too much to trust the estimate to 1e-6.
double CentralDifference(const TMExpr& e, TTestParam& param) {
    const double x = param.GetValue();
    const auto difference = [&](double h) {
        param.SetValue(x + h);
        const double up = e.Eval();
        param.SetValue(x - h);
        const double down = e.Eval();
        param.SetValue(x);
        return (up - down) / (2.0 * h);
    };
    const double h = 2e-3;
    double d1 = 0.0;
    double d2 = 0.0;
    double d3 = 0.0;
    try {
        d1 = difference(h);
        d2 = difference(h / 2.0);
        d3 = difference(h / 4.0);
    } catch (const EFloatingPoint&) {
        // A step left the domain of some node.
        param.SetValue(x);
        return std::nan("");
    }
    const double r1 = (4.0 * d2 - d1) / 3.0;
    const double r2 = (4.0 * d3 - d2) / 3.0;
    const double estimate = (16.0 * r2 - r1) / 15.0;
    if (std::abs(r2 - r1) > 1e-7 * std::max(1.0, std::abs(estimate))) return std::nan("");
    return estimate;
}

TEST(MExprOracle, PartialDerivativesAgreeWithCentralDifferences) {
    int compared = 0;
    const int expressions = 300 * Rounds();
    for (int round = 0; round < expressions; ++round) {
        TRandomExpressions random(1000 + static_cast<std::uint64_t>(round));
        const TMExprPtr e = random.Build(1 + round % 20);
        for (const auto& param : random.Params()) {
            const double derivative = e->PartialWrt(param)->Eval();
            const double expected = CentralDifference(*e, *param);
            if (std::isnan(expected)) continue;
            ++compared;
            ASSERT_NEAR(derivative, expected, 1e-6 * std::max(1.0, std::abs(expected)))
                << "round " << round << ", X[" << param->GetID() << "] of " << e->PrintStr();
        }
    }
    EXPECT_GT(compared, expressions * 3);
}

TEST(MExprOracle, FoldsKeepTheValuesOfEveryExpressionSharingTheirNodes) {
    using TFold = std::function<TMExprPtr(const TMExprPtr&)>;
    const std::vector<std::pair<const char*, TFold>> folds = {
        {"FoldConstants", [](const TMExprPtr& e) { return e->FoldConstants(); }},
        {"FoldNegate", [](const TMExprPtr& e) { return e->FoldNegate(); }},
        {"FoldConstantsNonAdjacent", [](const TMExprPtr& e) { return e->FoldConstantsNonAdjacent(); }},
        {"FoldParamNonAdjacent", [](const TMExprPtr& e) { return e->FoldParamNonAdjacent(); }},
    };
    const auto near = [](double actual, double expected) {
        return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
    };
    const int trials = 150 * Rounds();
    for (int trial = 0; trial < trials; ++trial) {
        TRandomExpressions random(5000 + static_cast<std::uint64_t>(trial));
        std::vector<TMExprPtr> roots;
        for (int i = 0; i < 4; ++i) roots.push_back(random.Build(1 + (trial + 5 * i) % 20));
        const std::vector<TMExprPtr> pool = random.Pool();
        std::vector<double> values;
        for (const TMExprPtr& node : pool) values.push_back(node->Eval());
        for (std::size_t f = 0; f < folds.size(); ++f) {
            const TMExprPtr& root = roots[(static_cast<std::size_t>(trial) + f) % roots.size()];
            const double before = root->Eval();
            const TMExprPtr folded = folds[f].second(root);
            ASSERT_TRUE(near(folded->Eval(), before))
                << folds[f].first << ", trial " << trial << ": " << folded->Eval() << " for " << before;
            for (std::size_t i = 0; i < pool.size(); ++i)
                ASSERT_TRUE(near(pool[i]->Eval(), values[i]))
                    << folds[f].first << ", trial " << trial << ", node " << i << ": " << pool[i]->PrintStr();
        }
    }
}

}  // namespace
}  // namespace vornalgo
