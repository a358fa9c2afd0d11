// Formulas of segments and points built from the host's parameters.

#include "vornalgo/algorithms/UMExpr/MExpr.h"

namespace vornalgo {

namespace {

struct TDirection {
    TMExprPtr Dx;
    TMExprPtr Dy;
};

TDirection Direction(const std::shared_ptr<IParam>& sx, const std::shared_ptr<IParam>& sy,
                     const std::shared_ptr<IParam>& ex, const std::shared_ptr<IParam>& ey) {
    TDirection direction;
    TMExpr::GetVecExpr(sx, sy, ex, ey, direction.Dx, direction.Dy);
    return direction;
}

}  // namespace

void TMExpr::GetVecExpr(const std::shared_ptr<IParam>& lineSX, const std::shared_ptr<IParam>& lineSY,
                        const std::shared_ptr<IParam>& lineEX, const std::shared_ptr<IParam>& lineEY, TMExprPtr& dx,
                        TMExprPtr& dy) {
    dx = From(lineEX)->EMinus(From(lineSX));
    dy = From(lineEY)->EMinus(From(lineSY));
}

TMExprPtr TMExpr::GetDotMul(const TMExprPtr& dax, const TMExprPtr& day, const TMExprPtr& dbx,
                            const TMExprPtr& dby) {
    return dax->ETimes(dbx)->EPlus(day->ETimes(dby));
}

TMExprPtr TMExpr::GetCrossMul(const TMExprPtr& dax, const TMExprPtr& day, const TMExprPtr& dbx,
                              const TMExprPtr& dby) {
    return dax->ETimes(dby)->EMinus(day->ETimes(dbx));
}

TMExprPtr TMExpr::PPDisSqr(const std::shared_ptr<IParam>& paramSX, const std::shared_ptr<IParam>& paramSY,
                           const std::shared_ptr<IParam>& paramEX, const std::shared_ptr<IParam>& paramEY) {
    const TDirection d = Direction(paramSX, paramSY, paramEX, paramEY);
    return d.Dx->ESquare()->EPlus(d.Dy->ESquare());
}

TMExprPtr TMExpr::PPDis(const std::shared_ptr<IParam>& paramSX, const std::shared_ptr<IParam>& paramSY,
                        const std::shared_ptr<IParam>& paramEX, const std::shared_ptr<IParam>& paramEY) {
    return PPDisSqr(paramSX, paramSY, paramEX, paramEY)->ESqrt();
}

TMExprPtr TMExpr::PPDis(const TMExprPtr& dx, const TMExprPtr& dy) {
    return dx->ESquare()->EPlus(dy->ESquare())->ESqrt();
}

TMExprPtr TMExpr::PointToLineDis(const std::shared_ptr<IParam>& paramX, const std::shared_ptr<IParam>& paramY,
                                 const std::shared_ptr<IParam>& paramSX, const std::shared_ptr<IParam>& paramSY,
                                 const std::shared_ptr<IParam>& paramEX, const std::shared_ptr<IParam>& paramEY) {
    const TMExprPtr sx = From(paramSX);
    const TMExprPtr sy = From(paramSY);
    const TMExprPtr dx = From(paramEX)->EMinus(sx);
    const TMExprPtr dy = From(paramEY)->EMinus(sy);
    const TMExprPtr cross = dx->ETimes(sy->EMinus(From(paramY)))->EMinus(dy->ETimes(sx->EMinus(From(paramX))));
    return cross->EDiv(PPDis(dx, dy));
}

void TMExpr::DotCrossExpr(const std::shared_ptr<IParam>& lineASX, const std::shared_ptr<IParam>& lineASY,
                          const std::shared_ptr<IParam>& lineAEX, const std::shared_ptr<IParam>& lineAEY,
                          const std::shared_ptr<IParam>& lineBSX, const std::shared_ptr<IParam>& lineBSY,
                          const std::shared_ptr<IParam>& lineBEX, const std::shared_ptr<IParam>& lineBEY,
                          TMExprPtr& dotExpr, TMExprPtr& crossExpr) {
    const TDirection a = Direction(lineASX, lineASY, lineAEX, lineAEY);
    const TDirection b = Direction(lineBSX, lineBSY, lineBEX, lineBEY);
    dotExpr = GetDotMul(a.Dx, a.Dy, b.Dx, b.Dy);
    crossExpr = GetCrossMul(a.Dx, a.Dy, b.Dx, b.Dy);
}

void TMExpr::DotCrossMolMulExpr(const std::shared_ptr<IParam>& lineASX, const std::shared_ptr<IParam>& lineASY,
                                const std::shared_ptr<IParam>& lineAEX, const std::shared_ptr<IParam>& lineAEY,
                                const std::shared_ptr<IParam>& lineBSX, const std::shared_ptr<IParam>& lineBSY,
                                const std::shared_ptr<IParam>& lineBEX, const std::shared_ptr<IParam>& lineBEY,
                                TMExprPtr& dotExpr, TMExprPtr& crossExpr, TMExprPtr& molMul) {
    const TDirection a = Direction(lineASX, lineASY, lineAEX, lineAEY);
    const TDirection b = Direction(lineBSX, lineBSY, lineBEX, lineBEY);
    dotExpr = GetDotMul(a.Dx, a.Dy, b.Dx, b.Dy);
    crossExpr = GetCrossMul(a.Dx, a.Dy, b.Dx, b.Dy);
    molMul = PPDis(a.Dx, a.Dy)->ETimes(PPDis(b.Dx, b.Dy));
}

void TMExpr::SinCosExpr(const std::shared_ptr<IParam>& lineASX, const std::shared_ptr<IParam>& lineASY,
                        const std::shared_ptr<IParam>& lineAEX, const std::shared_ptr<IParam>& lineAEY,
                        const std::shared_ptr<IParam>& lineBSX, const std::shared_ptr<IParam>& lineBSY,
                        const std::shared_ptr<IParam>& lineBEX, const std::shared_ptr<IParam>& lineBEY,
                        TMExprPtr& sinExpr, TMExprPtr& cosExpr) {
    TMExprPtr dotExpr;
    TMExprPtr crossExpr;
    TMExprPtr molMul;
    DotCrossMolMulExpr(lineASX, lineASY, lineAEX, lineAEY, lineBSX, lineBSY, lineBEX, lineBEY, dotExpr, crossExpr,
                       molMul);
    sinExpr = crossExpr->EDiv(molMul);
    cosExpr = dotExpr->EDiv(molMul);
}

}  // namespace vornalgo
