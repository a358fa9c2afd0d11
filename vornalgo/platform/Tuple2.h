#pragma once
// Tuple2: an object holding two Doubles (for outline matching: an edge length and a corner angle) that the
// tolerant sequence matcher TKMP compares with its first virtual operation, Equals.

namespace vornalgo {

class Tuple2 {
public:
    Tuple2() = default;
    Tuple2(double value1, double value2) : Value1(value1), Value2(value2) {}
    Tuple2(const Tuple2&) = default;
    Tuple2& operator=(const Tuple2&) = default;
    virtual ~Tuple2() = default;

    /// Both values agree with the other tuple's within err (a difference of exactly err agrees).
    [[nodiscard]] virtual bool Equals(const Tuple2& other, double err) const;

    double Value1 = 0.0;
    double Value2 = 0.0;
};

}  // namespace vornalgo
