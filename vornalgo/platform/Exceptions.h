#pragma once
// The failures the library raises. Every one derives from Exception, which derives from std::runtime_error,
// so a host can catch the whole library with one handler or a single kind by its class.

#include <cmath>
#include <stdexcept>
#include <string>

namespace vornalgo {

/// Base of every failure of the library. The message is UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

/// A guarded 64-bit or 32-bit integer operation overflowed.
class EIntOverflow : public Exception {
public:
    explicit EIntOverflow(const std::string& message = "Integer overflow") : Exception(message) {}
};

/// An index or value lies outside its allowed range (list indices among them).
class ERangeError : public Exception {
public:
    explicit ERangeError(const std::string& message) : Exception(message) {}
};

/// A value could not be converted: a Double that is NaN or outside the integer range, a malformed number text.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message) : Exception(message) {}
};

/// An operation that is meant to fail as a floating-point error: a division by zero, an invalid operation.
/// Floating-point traps stay masked; such operations test their operands and throw this instead.
class EFloatingPoint : public Exception {
public:
    explicit EFloatingPoint(const std::string& message) : Exception(message) {}
};

/// Reading or writing a file or stream failed.
class EInOutError : public Exception {
public:
    explicit EInOutError(const std::string& message) : Exception(message) {}
};

/// An internal invariant was violated; the message carries the library's source file and line.
class EAssertionFailed : public Exception {
public:
    explicit EAssertionFailed(const std::string& message) : Exception(message) {}
};

/// Failure of the plane value types and matrices.
class EGeometry : public Exception {
public:
    explicit EGeometry(const std::string& message) : Exception(message) {}
};

/// A parameter handed to an operation is invalid.
class EParamError : public Exception {
public:
    explicit EParamError(const std::string& message) : Exception(message) {}
};

/// Misuse of a linked list: a node of another list, or one already removed.
class ELinkedList : public Exception {
public:
    explicit ELinkedList(const std::string& message) : Exception(message) {}
};

/// Throws EAssertionFailed naming the condition and our own source position.
[[noreturn]] void FailAssertion(const char* condition, const char* file, int line);

/// Throws EFloatingPoint for a division whose divisor is 0.
[[noreturn]] void FailZeroDivide();
/// Throws EFloatingPoint for an operation without a defined result (0 / 0, a NaN or an infinite operand).
[[noreturn]] void FailInvalidOp();

/// numerator / denominator, failing where the division would fault with floating-point traps unmasked: a
/// divisor of 0 throws EFloatingPoint (0 / 0 as an invalid operation, anything else as a division by zero).
[[nodiscard]] inline double FloatDivide(double numerator, double denominator) {
    if (denominator == 0.0) {
        if (numerator == 0.0) FailInvalidOp();
        FailZeroDivide();
    }
    return numerator / denominator;
}

/// Fails the way a division by `divisor` would with floating-point traps unmasked, whatever the numerator: 0
/// throws EFloatingPoint as a division by zero, NaN as an invalid operation. For a divisor that scales many
/// values, so that it is refused before any of them is computed.
inline void CheckDivisor(double divisor) {
    if (divisor == 0.0) FailZeroDivide();
    if (std::isnan(divisor)) FailInvalidOp();
}

}  // namespace vornalgo

/// Assertions are on in every build and throw; they never abort the host.
#define VORNALGO_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::vornalgo::FailAssertion(#condition, __FILE__, __LINE__))
