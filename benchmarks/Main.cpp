// Runs every result check, then every benchmark (at least five repetitions each), and prints one table row a
// workload: our median, each peer's median, the ratio ours/peer and the check. The same table goes to a CSV file
// whose path is printed last.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using vornalgo::bench::TCheck;

// Collects the median of every "<workload>/<implementation>" benchmark while the console shows the usual output.
class TMedianCollector : public benchmark::ConsoleReporter {
public:
    // Passes the runs on to the console first, then splits each median's name at its first slash
    // into workload and implementation: "hashtable/ours" is stored under "hashtable" as "ours". A
    // name without a slash cannot be paired and is left out of the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Single repetitions and the other aggregates, such as mean and standard deviation,
            // arrive here too and must not overwrite the median.
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const std::string& args = run.run_name.args;
            // The library keeps the size argument apart from the name, so "extract/ours" with
            // argument 32 is joined to "extract/ours/32". It ends up as workload "extract/32",
            // where "extract/geos/32" joins it as the peer.
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            const auto slash = name.find('/');
            if (slash == std::string::npos) continue;
            std::string workload = name.substr(0, slash);
            std::string rest = name.substr(slash + 1);
            // A size argument stays with the workload: "overlay_sweep/ours/1000" -> workload "overlay_sweep/1000".
            const auto argument = rest.find('/');
            if (argument != std::string::npos) {
                workload += rest.substr(argument);
                rest = rest.substr(0, argument);
            }
            // The adjusted time is in the unit that benchmark chose, so it is brought to
            // milliseconds before rows are compared: 2500 microseconds become 2.5.
            const double milliseconds = run.GetAdjustedRealTime() * Scale(run.time_unit);
            // Only the first median of a workload adds it to the list, so rows keep the order of
            // running and a peer adds no second row entry.
            if (FOrder.find(workload) == FOrder.end()) {
                FOrder[workload] = static_cast<int>(FWorkloads.size());
                FWorkloads.push_back(workload);
            }
            FMedians[workload][rest] = milliseconds;
        }
    }

    const std::vector<std::string>& Workloads() const { return FWorkloads; }
    // Not const because indexing the map inserts an empty entry for an unknown workload.
    const std::map<std::string, double>& Medians(const std::string& workload) { return FMedians[workload]; }

private:
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1e-6;
            case benchmark::kMicrosecond: return 1e-3;
            case benchmark::kMillisecond: return 1.0;
            case benchmark::kSecond: return 1e3;
        }
        return 1.0;
    }
    std::vector<std::string> FWorkloads;
    std::map<std::string, int> FOrder;
    std::map<std::string, std::map<std::string, double>> FMedians;
};

// Drops the size argument, so "extract/32" and "extract/100" both find the check "extract".
// Without a slash, find gives npos and substr returns the whole name.
std::string BaseWorkload(const std::string& workload) { return workload.substr(0, workload.find('/')); }

}  // namespace

int main(int argc, char** argv) {
    std::string csvPath = "benchmark-results.csv";
    std::vector<char*> arguments;
    bool repetitionsGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        // This option belongs to the program itself, so it is kept out of the arguments handed to
        // the benchmark library. The 6 below is the length of the prefix.
        if (argument.rfind("--csv=", 0) == 0) {
            csvPath = argument.substr(6);
            continue;
        }
        if (argument.rfind("--benchmark_repetitions", 0) == 0) repetitionsGiven = true;
        arguments.push_back(argv[i]);
    }
    // Initialize takes mutable char pointers, so these are writable arrays and not string
    // literals.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    // The library computes a median only from two or more repetitions, so a caller who asks for
    // one repetition gets an empty table.
    if (!repetitionsGiven) arguments.push_back(repetitions);
    arguments.push_back(aggregatesOnly);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());

    std::map<std::string, TCheck> checks;
    bool allChecksPass = true;
    // Checks run before the timing, which also means that inputs they build on first use are ready
    // when the benchmarks start.
    for (const auto& registered : vornalgo::bench::RegisteredChecks()) {
        TCheck result;
        try {
            result = registered.check();
        } catch (const std::exception& failure) {
            // A check that throws counts as failed, and the remaining checks and the benchmarks
            // still run.
            result = {false, std::string("threw: ") + failure.what()};
        }
        std::printf("check %-24s %s  %s\n", registered.workload.c_str(), result.ok ? "ok  " : "FAIL", result.detail.c_str());
        allChecksPass = allChecksPass && result.ok;
        checks[registered.workload] = result;
    }

    TMedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::ofstream csv(csvPath);
    csv << "workload,ours_ms,peer,peer_ms,ratio,check\n";
    std::printf("\n%-26s %12s  %-16s %12s %8s  %s\n", "workload", "ours (ms)", "peer", "peer (ms)", "ratio", "check");
    for (const std::string& workload : collector.Workloads()) {
        const auto& medians = collector.Medians(workload);
        const auto ours = medians.find("ours");
        const auto check = checks.find(BaseWorkload(workload));
        // A workload whose base name has no registered check shows "none", which does not affect
        // the exit code.
        const std::string verdict = check == checks.end() ? "none" : (check->second.ok ? "ok" : "FAIL");
        // When our own benchmark did not run, for example because a filter left it out, the row
        // shows 0 for our time and for the ratio.
        const double oursMs = ours == medians.end() ? 0.0 : ours->second;
        bool anyPeer = false;
        for (const auto& [implementation, peerMs] : medians) {
            if (implementation == "ours") continue;
            anyPeer = true;
            // Below 1 means ours is faster: 50 ms against a peer's 100 ms gives 0.5. A peer time
            // of 0 gives 0 instead of a division by zero.
            const double ratio = peerMs > 0 ? oursMs / peerMs : 0.0;
            std::printf("%-26s %12.3f  %-16s %12.3f %8.3f  %s\n", workload.c_str(), oursMs, implementation.c_str(), peerMs,
                        ratio, verdict.c_str());
            csv << workload << ',' << oursMs << ',' << implementation << ',' << peerMs << ',' << ratio << ',' << verdict
                << '\n';
        }
        if (!anyPeer) {
            std::printf("%-26s %12.3f  %-16s %12s %8s  %s\n", workload.c_str(), oursMs, "-", "-", "-", verdict.c_str());
            // The four commas leave peer, peer_ms and ratio empty, so the row still has the six
            // columns of the header.
            csv << workload << ',' << oursMs << ",,,," << verdict << '\n';
        }
    }
    csv.close();
    if (!allChecksPass) std::printf("\nA result check FAILED: those times do not count.\n");
    // The table is written even after a failed check, so a calling script has to look at the exit
    // code.
    return allChecksPass ? 0 : 1;
}
