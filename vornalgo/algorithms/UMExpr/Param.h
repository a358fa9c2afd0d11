#pragma once
// IParam, the host's parameter that expressions refer to, and the lists and status codes around it.

#include <cstdint>
#include <memory>

#include "vornalgo/platform/List.h"

namespace vornalgo {

/// A parameter of the host (a coordinate of a sketch point, say). The host implements it and keeps the value;
/// the library only reads it, always anew, and never stores a value of its own. Expressions hold parameters
/// through std::shared_ptr.
class IParam {
public:
    virtual ~IParam() = default;
    /// The identity: two parameters with equal identities are the same parameter.
    [[nodiscard]] virtual std::int64_t GetID() const = 0;
    /// The current value.
    [[nodiscard]] virtual double GetValue() const = 0;
    /// True when the value is fixed: the parameter then counts as a constant.
    [[nodiscard]] virtual bool IsKnown() const = 0;
};

using TIParamList = TList<std::shared_ptr<IParam>>;

/// How many parameters of a list an expression refers to (see TMExpr::ReferencedParams).
enum TIParamStatus : std::uint8_t { psNoParams, psSingleParam, psMultipleParams };

}  // namespace vornalgo
