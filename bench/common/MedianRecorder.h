#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zv::bench {

// Remembers each benchmark's median time (ms) so a summary can set figures side by side.
class MedianRecorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                ms[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

using BenchmarkFunction = void (*)(benchmark::State&);

// Registers each benchmark in milliseconds of real time, five repetitions reported as
// aggregates, runs those the command line selects and prints every median; returns them.
inline std::map<std::string, double>
RunRealTimeMedians(int& argc, char** argv, std::span<const std::pair<const char*, BenchmarkFunction>> benches)
{
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    MedianRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    std::printf("\n");
    for (const auto& [name, ms] : recorder.ms)
        std::printf("%s %.2f ms\n", name.c_str(), ms);
    return recorder.ms;
}

} // namespace zv::bench
