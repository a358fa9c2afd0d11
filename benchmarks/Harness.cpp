/*
 * Keeps the result checks in one shared list, which workloads fill through a static initialiser
 * and the main program reads, and words the outcome when two values are compared.
 */
#include "Harness.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vornalgo::bench {

namespace {

std::vector<TRegisteredCheck>& Checks() {
    // Built on first use, so a registration made during another source file's static
    // initialisation finds a live vector whatever the order.
    static std::vector<TRegisteredCheck> checks;
    return checks;
}

}  // namespace

bool RegisterCheck(const std::string& workload, std::function<TCheck()> check) {
    Checks().push_back({workload, std::move(check)});
    return true;
}

const std::vector<TRegisteredCheck>& RegisteredChecks() { return Checks(); }

double RelativeDifference(double a, double b) {
    const double scale = std::max(std::fabs(a), std::fabs(b));
    // Two zeros would otherwise give 0 / 0.
    return scale == 0 ? 0 : std::fabs(a - b) / scale;
}

TCheck CompareValues(const std::string& what, double ours, double peer, double relative) {
    std::ostringstream text;
    text.precision(12);
    text << what << " ours " << ours << " peer " << peer;
    return {RelativeDifference(ours, peer) <= relative, text.str()};
}

}  // namespace vornalgo::bench
