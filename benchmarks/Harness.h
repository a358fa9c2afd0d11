#pragma once
// Shared pieces of the benchmark programs. A workload is benchmarked as "<workload>/ours" and "<workload>/<peer>"
// and registers one result check that compares our answer with the peer's before any time is taken.

#include <functional>
#include <string>
#include <vector>

namespace vornalgo::bench {

/// Outcome of a result check: `ok` false means our answer is wrong and the workload's times do not count.
struct TCheck {
    bool ok = false;
    std::string detail;
};

/// Registers the check of `workload`; returns a value so it can initialise a static at namespace scope.
bool RegisterCheck(const std::string& workload, std::function<TCheck()> check);

struct TRegisteredCheck {
    std::string workload;
    std::function<TCheck()> check;
};
const std::vector<TRegisteredCheck>& RegisteredChecks();

/// Relative difference |a - b| / max(|a|, |b|), 0 when both are 0.
double RelativeDifference(double a, double b);

/// A check that passes when `ours` and `peer` agree within `relative`.
TCheck CompareValues(const std::string& what, double ours, double peer, double relative);

}  // namespace vornalgo::bench
