#include "vornalgo/platform/Exceptions.h"

#include <string_view>

namespace vornalgo {

namespace {

// Messages name the file relative to the library root, the same on every machine that builds it.
std::string_view SourceName(std::string_view file) {
    const auto root = file.rfind("vornalgo/");
    return root == std::string_view::npos ? file : file.substr(root);
}

}  // namespace

void FailAssertion(const char* condition, const char* file, int line) {
    std::string message = "Assertion failure (";
    message += condition;
    message += ") at ";
    message += SourceName(file);
    message += ':';
    message += std::to_string(line);
    throw EAssertionFailed(message);
}

void FailZeroDivide() { throw EFloatingPoint("Floating point division by zero"); }

void FailInvalidOp() { throw EFloatingPoint("Invalid floating point operation"); }

}  // namespace vornalgo
