#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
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

} // namespace zv::bench
