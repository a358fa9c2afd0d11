#pragma once
// Checks that an operation throws a given failure class with a given message.

#include <gtest/gtest.h>

#include <string>

namespace vornalgo::testing {

template <typename Failure, typename Operation>
void ExpectFailure(Operation&& operation, const std::string& message) {
    try {
        operation();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.what(), message);
    }
}

}  // namespace vornalgo::testing
