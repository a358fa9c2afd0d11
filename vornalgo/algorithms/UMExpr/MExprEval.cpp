// Evaluation, partial derivatives and text of expressions.

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "vornalgo/algorithms/UMExpr/MExpr.h"
#include "vornalgo/algorithms/UMExpr/MExprAccess.h"
#include "vornalgo/platform/Exceptions.h"

namespace vornalgo {

namespace {

[[noreturn]] void FailUndefinedKind(const TMExpr& node) {
    FailAssertion(("node of undefined kind " + std::to_string(static_cast<int>(node.Op()))).c_str(), __FILE__,
                  __LINE__);
}

// The replacement value of an evaluation that would leave the Double range, 10 times the boundary.
double ReplacementValue() { return NANRangeBoundary * 10.0; }

double Sign(double value) { return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0); }

// Arcsine and arccosine exist on [-1, 1] only.
double CheckedInverseTrig(double argument, double (*function)(double)) {
    if (argument < -1.0 || argument > 1.0) FailInvalidOp();
    return function(argument);
}

double CheckedLog(double argument) {
    if (argument < 0.0) FailInvalidOp();
    if (argument == 0.0) FailZeroDivide();
    return std::log(argument);
}

double CheckedExp(double argument) {
    const double value = std::exp(argument);
    if (std::isinf(value) && std::isfinite(argument)) throw EFloatingPoint("Floating point overflow");
    return value;
}

double EvalNode(const TMExpr& node, std::span<double> operands) {
    const auto a = [&operands] { return operands[0]; };
    const auto b = [&operands] { return operands[1]; };
    switch (node.Op()) {
        case opParam:
            return ParamOf(node).GetValue();
        case opConstant:
            return node.EValue();
        case opPlus:
            return a() + b();
        case opMinus:
            return a() - b();
        case opTimes:
            return a() * b();
        case opDiv:
            // A NaN numerator stays NaN: it has no sign, and 0 would pass it off as a valid value.
            if (b() == 0.0) return std::isnan(a()) ? a() : Sign(a()) * ReplacementValue();
            return a() / b();
        case opNegate:
            return -a();
        case opSqrt:
            if (a() < 0.0) return -ReplacementValue();
            return std::sqrt(a());
        case opSquare:
            return a() * a();
        case opSin:
            // Only large positive arguments are cut off.
            if (a() >= NANRangeBoundary) return 0.0;
            return std::sin(a());
        case opCos:
            if (a() >= NANRangeBoundary) return 0.0;
            return std::cos(a());
        case opASin:
            return CheckedInverseTrig(a(), [](double x) { return std::asin(x); });
        case opACos:
            return CheckedInverseTrig(a(), [](double x) { return std::acos(x); });
        case opLog:
            return CheckedLog(a());
        case opExp:
            return CheckedExp(a());
        case opAtan2:
            if (a() == 0.0 && b() == 0.0) return ReplacementValue();
            return std::atan2(a(), b());
    }
    FailUndefinedKind(node);
}

}  // namespace

double TMExpr::Eval() const { return PostOrder<double>(*this, EvalNode); }

TMExprPtr TMExpr::EvalAtan2PartialWrt(const TMExprPtr& derivativeA, const TMExprPtr& derivativeB) const {
    const TMExprPtr numerator = FMB->ETimes(derivativeA)->EMinus(FMA->ETimes(derivativeB));
    return numerator->EDiv(FMA->ESquare()->EPlus(FMB->ESquare()));
}

TMExprPtr TMExpr::PartialWrt(const std::shared_ptr<IParam>& param) const {
    VORNALGO_ASSERT(param != nullptr);
    const std::int64_t id = param->GetID();
    return PostOrder<TMExprPtr>(*this, [id](const TMExpr& node, std::span<TMExprPtr> derivatives) -> TMExprPtr {
        const TMExprPtr& a = node.FMA;
        const TMExprPtr& b = node.FMB;
        const auto da = [&derivatives] { return derivatives[0]; };
        const auto db = [&derivatives] { return derivatives[1]; };
        switch (node.FOp) {
            case opParam:
                return From(ParamOf(node).GetID() == id ? 1.0 : 0.0);
            case opConstant:
                return From(0.0);
            case opPlus:
                return da()->EPlus(db());
            case opMinus:
                return da()->EMinus(db());
            case opTimes:
                return a->ETimes(db())->EPlus(b->ETimes(da()));
            case opDiv:
                return da()->ETimes(b)->EMinus(a->ETimes(db()))->EDiv(b->ESquare());
            case opNegate:
                return da()->ENegate();
            case opSqrt:
                return From(0.5)->EDiv(a->ESqrt())->ETimes(da());
            case opSquare:
                return From(2.0)->ETimes(a)->ETimes(da());
            case opSin:
                return a->ECos()->ETimes(da());
            case opCos:
                return a->ESin()->ETimes(da())->ENegate();
            case opASin:
                return From(1.0)->EDiv(From(1.0)->EMinus(a->ESquare())->ESqrt())->ETimes(da());
            case opACos:
                return From(-1.0)->EDiv(From(1.0)->EMinus(a->ESquare())->ESqrt())->ETimes(da());
            case opLog:
                return From(1.0)->EDiv(a)->ETimes(da());
            case opExp:
                // A new Exp node over A, so that the derivative follows A when its parameters change.
                return a->EExp()->ETimes(da());
            case opAtan2:
                return node.EvalAtan2PartialWrt(da(), db());
        }
        FailUndefinedKind(node);
    });
}

namespace {

// A constant in the general format with up to 15 significant digits, '.' as separator in every locale.
std::string ConstantText(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    if (error != std::errc()) throw EConvertError("TMExpr.PrintStr: constant does not fit");
    return std::string(buffer.data(), end);
}

std::string_view FunctionName(TOpType op) {
    switch (op) {
        case opSqrt: return "(Sqrt(";
        case opSquare: return "(Square(";
        case opSin: return "(Sin(";
        case opCos: return "(Cos(";
        case opASin: return "(arcSin(";
        case opACos: return "(arcCos(";
        case opLog: return "(Log(";
        case opExp: return "(Exp(";
        default: return {};
    }
}

std::string_view OperatorText(TOpType op) {
    switch (op) {
        case opPlus: return " + ";
        case opMinus: return " - ";
        case opTimes: return " * ";
        case opDiv: return " / ";
        default: return {};
    }
}

}  // namespace

std::string TMExpr::PrintStr() const {
    // The text is emitted left to right from a stack of pending pieces, each a node still to print or a
    // literal, so that deep expressions print in linear time without recursion.
    struct Piece {
        const TMExpr* Node;
        std::string_view Text;
    };
    std::string text;
    std::vector<Piece> pending{{this, {}}};
    const auto push = [&pending](std::string_view literal) { pending.push_back({nullptr, literal}); };
    const auto pushNode = [&pending](const TMExprPtr& node) { pending.push_back({node.get(), {}}); };
    while (!pending.empty()) {
        const Piece piece = pending.back();
        pending.pop_back();
        if (piece.Node == nullptr) {
            text += piece.Text;
            continue;
        }
        const TMExpr& node = *piece.Node;
        WalkedOperands(node);
        // Pieces go onto the stack in reverse order of output.
        switch (node.FOp) {
            case opParam:
                text += "X[";
                text += std::to_string(ParamOf(node).GetID());
                text += ']';
                break;
            case opConstant:
                text += ConstantText(node.FValue);
                break;
            case opPlus:
            case opMinus:
            case opTimes:
            case opDiv:
                push(")");
                pushNode(node.FMB);
                push(OperatorText(node.FOp));
                pushNode(node.FMA);
                text += '(';
                break;
            case opAtan2:
                push(")");
                pushNode(node.FMB);
                push(" , ");
                pushNode(node.FMA);
                text += "Atan2(";
                break;
            case opNegate:
                push(")");
                pushNode(node.FMA);
                text += "(-";
                break;
            default:
                if (FunctionName(node.FOp).empty()) FailUndefinedKind(node);
                push("))");
                pushNode(node.FMA);
                text += FunctionName(node.FOp);
                break;
        }
    }
    return text;
}

}  // namespace vornalgo
