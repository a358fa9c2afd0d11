#pragma once
// TMExpr, a node of a symbolic expression over the host's parameters: construction, evaluation, partial
// derivatives, printing, structural queries, copies, substitution, constant folding and the geometric formula
// builders.
//
// Nodes are held by std::shared_ptr and never copied implicitly. An operation builds new nodes that refer to
// existing ones, so one node may be the operand of many and expressions are directed acyclic graphs. Every walk
// follows each path anew: a node shared by two parents is evaluated, differentiated, printed, counted and copied
// once per path (Substitute and FoldConstants change a node reached again only once). Walks use explicit stacks, so depth is bounded by memory only (a chain of 100,000 terms works,
// and freeing it does not recurse either). Only the operations that say so change nodes in place: the setters,
// the two Substitute, Equals (see there) and the folds.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vornalgo/algorithms/UMExpr/Param.h"
#include "vornalgo/platform/List.h"

namespace vornalgo {

/// The kind of a node. A is the first operand, B the second.
enum TOpType : std::uint8_t {
    opParam = 0,       // leaf: a parameter
    opConstant = 20,   // leaf: the constant EValue
    opPlus = 100,      // A + B
    opMinus = 101,     // A - B
    opTimes = 102,     // A * B
    opDiv = 103,       // A / B
    opNegate = 104,    // -A
    opSqrt = 105,      // square root of A
    opSquare = 106,    // A * A
    opSin = 107,       // sine of A (radians)
    opCos = 108,       // cosine of A
    opASin = 109,      // arcsine of A
    opACos = 110,      // arccosine of A
    opLog = 111,       // natural logarithm of A
    opExp = 112,       // e to the power A
    opAtan2 = 113,     // the angle of the vector (B, A)
};

/// Evaluation replaces a value whose size would exceed this bound (see TMExpr::Eval); default 1e11, so the
/// replacement values are +-1e12. Process-wide and not synchronised.
extern double NANRangeBoundary;

class TMExpr;
class TMExprList;
using TMExprPtr = std::shared_ptr<TMExpr>;
/// A list that keeps nodes alive, for instance every node of a computation gathered through FOnCollection.
using TMExprs = TList<TMExprPtr>;
/// The handler type of TMExpr::FOnCollection.
using TOnCollection = std::function<void(const TMExprPtr& node)>;

class TMExpr : public std::enable_shared_from_this<TMExpr> {
    struct TCreateKey {
        explicit TCreateKey() = default;
    };

public:
    /// Use Create or From; the key keeps construction inside the library, so that every node reaches
    /// FOnCollection.
    explicit TMExpr(TCreateKey) {}
    TMExpr(const TMExpr&) = delete;
    TMExpr& operator=(const TMExpr&) = delete;
    /// Frees the node; operands that no one else holds are freed too, without recursion.
    ~TMExpr();

    /// The process-wide handler that receives every new node right after its fields are set (empty by
    /// default: nothing is told). A handler that keeps the nodes in a TMExprs accounts for all of them.
    /// Not synchronised.
    [[nodiscard]] static TOnCollection& FOnCollection();

    // Construction: every operation returns new nodes.

    /// A constant node of value 0.
    [[nodiscard]] static TMExprPtr Create();
    /// A constant node.
    [[nodiscard]] static TMExprPtr From(double value);
    /// A parameter node. Throws EAssertionFailed for a null parameter.
    [[nodiscard]] static TMExprPtr From(const std::shared_ptr<IParam>& param);
    /// A node of kind `op` with Self as first operand and `b` as second (nullptr for a unary kind). A binary
    /// node without `b`, a parameter node made this way (it has no parameter) and a node of undefined kind
    /// throw EAssertionFailed when they are evaluated, differentiated, printed or folded.
    [[nodiscard]] TMExprPtr EAnyOp(TOpType op, const TMExprPtr& b);
    [[nodiscard]] TMExprPtr EPlus(const TMExprPtr& b) { return EAnyOp(opPlus, b); }
    [[nodiscard]] TMExprPtr EMinus(const TMExprPtr& b) { return EAnyOp(opMinus, b); }
    [[nodiscard]] TMExprPtr ETimes(const TMExprPtr& b) { return EAnyOp(opTimes, b); }
    [[nodiscard]] TMExprPtr EDiv(const TMExprPtr& b) { return EAnyOp(opDiv, b); }
    /// The angle of the vector (b, Self).
    [[nodiscard]] TMExprPtr EAtan2(const TMExprPtr& b) { return EAnyOp(opAtan2, b); }
    [[nodiscard]] TMExprPtr ENegate() { return EAnyOp(opNegate, nullptr); }
    [[nodiscard]] TMExprPtr ESqrt() { return EAnyOp(opSqrt, nullptr); }
    [[nodiscard]] TMExprPtr ESquare() { return EAnyOp(opSquare, nullptr); }
    [[nodiscard]] TMExprPtr ESin() { return EAnyOp(opSin, nullptr); }
    [[nodiscard]] TMExprPtr ECos() { return EAnyOp(opCos, nullptr); }
    [[nodiscard]] TMExprPtr EASin() { return EAnyOp(opASin, nullptr); }
    [[nodiscard]] TMExprPtr EACos() { return EAnyOp(opACos, nullptr); }
    [[nodiscard]] TMExprPtr ELog() { return EAnyOp(opLog, nullptr); }
    [[nodiscard]] TMExprPtr EExp() { return EAnyOp(opExp, nullptr); }

    // The fields.

    [[nodiscard]] TOpType Op() const { return FOp; }
    /// The value of a constant node (0 after creation).
    [[nodiscard]] double EValue() const { return FValue; }
    void SetEValue(double value) { FValue = value; }
    /// The parameter of a parameter node, else nullptr.
    [[nodiscard]] const std::shared_ptr<IParam>& Param() const { return FParh; }
    [[nodiscard]] const TMExprPtr& OperandA() const { return FMA; }
    [[nodiscard]] const TMExprPtr& OperandB() const { return FMB; }

    // Queries.

    /// 0 for the leaf kinds, 1 for the unary kinds, 2 for the binary kinds, -1 for any other value.
    [[nodiscard]] int ChildCount() const;
    /// The nodes of the tree, a shared node once per path; -1 when some node has an undefined kind. Throws
    /// EIntOverflow beyond the Integer range.
    [[nodiscard]] int NodesCount() const;
    /// True when no parameter that is not known lies below: constant nodes, known parameters and operators
    /// over them. A node of undefined kind is not constant.
    [[nodiscard]] bool IsConstant() const;
    /// True when a parameter node below has the identity of `param`.
    [[nodiscard]] bool DependsOn(const std::shared_ptr<IParam>& param) const;
    /// Structural equality. Kinds must match; constants are equal within 1e-12 and parameters when they are
    /// the same object; operands are compared in place, and also crosswise for + and *. Square and Cos, being
    /// even, are also equal when their operands are equal up to sign: to see that, negations inside both
    /// operands are normalised in place by FoldNegate (the values stay the same, the structure may change).
    /// False for nullptr.
    [[nodiscard]] bool Equals(const TMExprPtr& obj);
    /// Appends the parameter of every parameter node in pre-order (A before B), duplicates included.
    void ParamsUsed(TIParamList& paramList) const;
    /// Appends the identity of every parameter node in pre-order, duplicates included.
    void ParamsUsed(TList<std::int64_t>& paramList) const;
    /// Whether the expression refers to no parameter of `paramList`, to exactly one (then `refParam` holds it)
    /// or to several (`refParam` nullptr). Membership is by object, not by identity.
    TIParamStatus ReferencedParams(const TIParamList& paramList, std::shared_ptr<IParam>& refParam) const;
    /// Appends a new copy of every leaf (parameters and constants) in pre-order.
    void AddMonoToList(TMExprList& monoList) const;
    /// Walks the tree in pre-order: a node that Equals `objExpr` goes to `outExprs`, else one that Equals
    /// `neObjExpr` to `neOutExprs`; the walk does not descend below a match. Equals may normalise negations.
    void SearchExprEqul(const TMExprPtr& objExpr, const TMExprPtr& neObjExpr, TMExprList& outExprs,
                        TMExprList& neOutExprs);

    // Copies and edits.

    /// Gives `dest` this node's kind, value, parameter, tag and operand references (the operands are shared).
    /// Throws EParamError when `dest` lies below this node, since the expression would then contain itself;
    /// `dest` is then unchanged.
    void AssignTo(TMExpr& dest) const;
    /// A new tree with a new node for every node, a shared node copied once per path.
    [[nodiscard]] TMExprPtr DeepCopy() const;
    /// Like DeepCopy, except that a parameter node becomes a constant of its current value unless its
    /// parameter is in `paramList` (by object) and not known.
    [[nodiscard]] TMExprPtr DeepCopyExceptKnownParam(const TIParamList& paramList) const;
    /// Exchanges the two operands.
    void ReverseEletAB() { std::swap(FMA, FMB); }
    /// In place: every parameter node below whose parameter has the identity of `oldParam` becomes a
    /// constant node of value `value`, also inside shared sub-expressions.
    void Substitute(const std::shared_ptr<IParam>& oldParam, double value);
    /// In place: every parameter node below whose parameter has the identity of `oldParam` gets `newParam`.
    /// `succeed` becomes True when a node changed and is left as it was otherwise. Throws EAssertionFailed for a
    /// null `newParam`.
    void Substitute(const std::shared_ptr<IParam>& oldParam, const std::shared_ptr<IParam>& newParam,
                    bool& succeed);

    // Evaluation, derivatives, text.

    /// The value at the parameters' current values (nothing is cached). With N = NANRangeBoundary: a / 0 is
    /// Sign(a) * 10 N (0 for 0 / 0, NaN for NaN / 0); Sqrt of a negative value is -10 N; Sin and Cos of an argument >= N are 0
    /// (large negative arguments are computed); Atan2(0, 0) is 10 N. Arcsine and arccosine outside [-1, 1], the
    /// logarithm of a negative value and an exponential that overflows throw EFloatingPoint as an invalid
    /// operation or overflow, the logarithm of 0 as a division by zero. A node of undefined kind or without
    /// its operands throws EAssertionFailed.
    [[nodiscard]] double Eval() const;
    /// A new expression for the partial derivative with respect to `param` (parameters compared by
    /// identity; a known parameter too is differentiated). The rules refer to the operands themselves instead
    /// of copying them; the result is not simplified (FoldConstants does that). The derivative of Exp(A) is
    /// Exp(A) * A', a new Exp node over A.
    [[nodiscard]] TMExprPtr PartialWrt(const std::shared_ptr<IParam>& param) const;
    /// The fully parenthesised text, for diagnostics: "((X[1] + 2.5) * (Sin(X[2])))". Parameters print as
    /// "X[" identity "]", constants in the general format with up to 15 significant digits and '.' whatever
    /// the locale.
    [[nodiscard]] std::string PrintStr() const;
    /// Kept for hosts that call it; it does nothing.
    void Show(const std::string& mess, bool flag) const;

    // Simplification. In the rules, X ~ c means that X is constant and its value lies within 1e-6 of c (strictly).

    /// In place, bottom-up: each operand is replaced by its folded form; then a node over constants becomes a
    /// constant of its own value (known parameters fold into their current values), and a binary node follows
    /// the first rule that matches: A + 0, A - 0 and 0 + B give the other operand; 0 - B gives -B; A * 1 and
    /// 1 * A the other operand; A * -1 and -1 * A its negation; A * 0, 0 * A and 0 / B the constant 0; x - x
    /// of one parameter object the constant 0. A negation is folded by FoldNegate. Returns the folded
    /// expression, which may be another node; every node it changes keeps its value up to the 1e-6 of the
    /// rules. A constant sub-expression is evaluated, so the replacement values and failures of Eval apply; a
    /// failure leaves the nodes folded so far in place, with their values.
    TMExprPtr FoldConstants();
    /// Cancels runs of negations: an even run gives what lies below it, an odd run over A - B gives the new
    /// B - A, over Atan2(A, B) the new Atan2(-A, B) with -A folded, over anything else one negation. Applied
    /// to Self and, one level down, to its operands (replaced in place). Returns the result.
    TMExprPtr FoldNegate();
    /// A new expression in which the constants of every chain of sums and differences are gathered into its
    /// first constant (a sum inside a product or a function gathers its own); Self is unchanged.
    [[nodiscard]] TMExprPtr FoldConstantsNonAdjacent() const;
    /// Gathers repeated occurrences of a parameter object in every chain of sums, differences and negations
    /// into one term k * x, then folds constants. Each chain is rewritten on a private copy whose folded form
    /// Self's chain node takes over, so a sub-expression that other expressions share keeps its value.
    /// Returns the result.
    TMExprPtr FoldParamNonAdjacent();

    // Geometric builders (d = E - S for a segment from S to E; every use of a parameter makes a new
    // parameter node unless said otherwise).

    /// dx := EX - SX, dy := EY - SY.
    static void GetVecExpr(const std::shared_ptr<IParam>& lineSX, const std::shared_ptr<IParam>& lineSY,
                           const std::shared_ptr<IParam>& lineEX, const std::shared_ptr<IParam>& lineEY,
                           TMExprPtr& dx, TMExprPtr& dy);
    /// (dax * dbx) + (day * dby).
    [[nodiscard]] static TMExprPtr GetDotMul(const TMExprPtr& dax, const TMExprPtr& day, const TMExprPtr& dbx,
                                             const TMExprPtr& dby);
    /// (dax * dby) - (day * dbx).
    [[nodiscard]] static TMExprPtr GetCrossMul(const TMExprPtr& dax, const TMExprPtr& day, const TMExprPtr& dbx,
                                               const TMExprPtr& dby);
    /// Square(dx) + Square(dy) of the segment from S to E.
    [[nodiscard]] static TMExprPtr PPDisSqr(const std::shared_ptr<IParam>& paramSX,
                                            const std::shared_ptr<IParam>& paramSY,
                                            const std::shared_ptr<IParam>& paramEX,
                                            const std::shared_ptr<IParam>& paramEY);
    /// The length of the segment from S to E: Sqrt(PPDisSqr).
    [[nodiscard]] static TMExprPtr PPDis(const std::shared_ptr<IParam>& paramSX,
                                         const std::shared_ptr<IParam>& paramSY,
                                         const std::shared_ptr<IParam>& paramEX,
                                         const std::shared_ptr<IParam>& paramEY);
    /// Sqrt(Square(dx) + Square(dy)).
    [[nodiscard]] static TMExprPtr PPDis(const TMExprPtr& dx, const TMExprPtr& dy);
    /// The signed distance of the point (X, Y) from the line through S and E:
    /// (dx * (SY - Y) - dy * (SX - X)) / Sqrt(Square(dx) + Square(dy)), negative on the left of the direction
    /// from S to E (Y up). One node per parameter, the S nodes and dx, dy shared; a segment of length 0 gives
    /// the division replacement value.
    [[nodiscard]] static TMExprPtr PointToLineDis(const std::shared_ptr<IParam>& paramX,
                                                  const std::shared_ptr<IParam>& paramY,
                                                  const std::shared_ptr<IParam>& paramSX,
                                                  const std::shared_ptr<IParam>& paramSY,
                                                  const std::shared_ptr<IParam>& paramEX,
                                                  const std::shared_ptr<IParam>& paramEY);
    /// dotExpr := GetDotMul(dA, dB), crossExpr := GetCrossMul(dA, dB) of segments A and B.
    static void DotCrossExpr(const std::shared_ptr<IParam>& lineASX, const std::shared_ptr<IParam>& lineASY,
                             const std::shared_ptr<IParam>& lineAEX, const std::shared_ptr<IParam>& lineAEY,
                             const std::shared_ptr<IParam>& lineBSX, const std::shared_ptr<IParam>& lineBSY,
                             const std::shared_ptr<IParam>& lineBEX, const std::shared_ptr<IParam>& lineBEY,
                             TMExprPtr& dotExpr, TMExprPtr& crossExpr);
    /// As DotCrossExpr, and molMul := PPDis(dA) * PPDis(dB), the product of the two lengths.
    static void DotCrossMolMulExpr(const std::shared_ptr<IParam>& lineASX, const std::shared_ptr<IParam>& lineASY,
                                   const std::shared_ptr<IParam>& lineAEX, const std::shared_ptr<IParam>& lineAEY,
                                   const std::shared_ptr<IParam>& lineBSX, const std::shared_ptr<IParam>& lineBSY,
                                   const std::shared_ptr<IParam>& lineBEX, const std::shared_ptr<IParam>& lineBEY,
                                   TMExprPtr& dotExpr, TMExprPtr& crossExpr, TMExprPtr& molMul);
    /// Sine and cosine of the angle from segment A to segment B: cross / molMul and dot / molMul, sharing one
    /// molMul node; a segment of length 0 gives the division replacement value.
    static void SinCosExpr(const std::shared_ptr<IParam>& lineASX, const std::shared_ptr<IParam>& lineASY,
                           const std::shared_ptr<IParam>& lineAEX, const std::shared_ptr<IParam>& lineAEY,
                           const std::shared_ptr<IParam>& lineBSX, const std::shared_ptr<IParam>& lineBSY,
                           const std::shared_ptr<IParam>& lineBEX, const std::shared_ptr<IParam>& lineBEY,
                           TMExprPtr& sinExpr, TMExprPtr& cosExpr);

private:
    friend struct TMExprAccess;

    static TMExprPtr NewNode(TOpType op, double value, const std::shared_ptr<IParam>& param, const TMExprPtr& a,
                             const TMExprPtr& b, bool tag);
    /// Turns the node into a constant in place; its operands and parameter are released.
    void BecomeConstant(double value);
    /// -1 when the tag is set, else +1: the sign with which the node enters its enclosing sum.
    [[nodiscard]] int GetTagValue() const { return FTag ? -1 : 1; }
    /// Clears the tag of every node below.
    void ClearTag();
    /// Sets each tag below to its own parity of subtracted positions (B of a minus, A of a negation) between
    /// Self and the node, on top of its old value; after ClearTag a set tag means "enters the sum negated".
    void CalcTag();
    [[nodiscard]] TMExprPtr EvalAtan2PartialWrt(const TMExprPtr& derivativeA, const TMExprPtr& derivativeB) const;
    [[nodiscard]] static bool Tol(double a, double b) { return std::abs(b - a) < 1e-6; }

    TOpType FOp = opConstant;
    bool FTag = false;
    double FValue = 0.0;
    std::shared_ptr<IParam> FParh;
    TMExprPtr FMB;
    TMExprPtr FMA;
};

}  // namespace vornalgo
