/*
 * Runs the registered benchmarks and turns their figures into an exit code. Static Ratio objects
 * add themselves to one shared list before main starts. During the run the reporter keeps the
 * least figure of each benchmark under its name; afterwards printRatios divides the figures in
 * pairs and holds each quotient against its limit.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kqdravo/module.h"
#include "ratio.h"

namespace kqbench {
namespace {

struct Target {
    const char* title;
    const char* measured;
    const char* baseline;
    double limit;
};

std::vector<Target>& targets() {
    // Built on first use, so a static Ratio in another source file can add to it whatever the
    // order of static initialization.
    static std::vector<Target> all;
    return all;
}

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter{OO_None} {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration) record(run);
            // Single repetitions are recorded but not printed; rows appear for the median and for
            // errors.
            if (run.error_occurred || run.aggregate_name == "median") ConsoleReporter::ReportRuns({run});
        }
    }

    /// Answers whether all benchmarks ran and all targets are met.
    bool printRatios() const {
        bool allMet = !hasFailed_;
        std::printf("\n%-72s %8s %8s\n", "Ratio", "measured", "at most");
        for (const auto& [title, measured, baseline, limit] : targets()) {
            // A benchmark that was filtered out or failed has no figure. Its target is skipped,
            // not missed, but a failure has already cleared allMet through hasFailed_.
            if (!figures_.contains(measured) || !figures_.contains(baseline)) continue;
            const double ratio = figures_.at(measured) / figures_.at(baseline);
            std::printf("%-72s %8.3f %8.2f%s\n", title, ratio, limit, ratio <= limit ? "" : "  MISSED");
            allMet = allMet && ratio <= limit;
        }
        return allMet;
    }

private:
    void record(const Run& run) {
        hasFailed_ = hasFailed_ || run.error_occurred;
        if (run.error_occurred) return;
        const auto counter = run.counters.find("figure");
        const double figure = counter != run.counters.end()
                                  ? counter->second.value
                                  : run.cpu_accumulated_time / static_cast<double>(run.iterations);
        const auto& name = run.run_name;
        // The key is the function name and arguments, as in "visitInstances/200000". Repetitions
        // of 12, 10 and 11 leave 10.
        auto& least =
            figures_.try_emplace(name.function_name + (name.args.empty() ? "" : "/") + name.args, figure).first->second;
        least = std::min(least, figure);
    }

    std::map<std::string, double> figures_;
    bool hasFailed_ = false;
};

}  // namespace

Ratio::Ratio(const char* title, const char* measured, const char* baseline, double limit) {
    targets().push_back({title, measured, baseline, limit});
}

}  // namespace kqbench

int main(int argc, char** argv) {
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_min_time=0.2", "--benchmark_time_unit=ms"};
    std::vector<char*> arguments{argv[0]};
    // The defaults come before the caller's options, so a caller's value for the same flag is
    // parsed later and wins.
    for (auto& option : defaults) arguments.push_back(option.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;

    DRAVO_init_module();
    kqbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.printRatios() ? 0 : 1;
}
