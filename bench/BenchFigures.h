#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// What the benchmarks share for their figures.

// The console table's options: colours only on a terminal, as the library's own
// console report does, so that a report written into a file is plain text.
inline benchmark::ConsoleReporter::OutputOptions ConsoleTableOptions() {
    return ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                   : benchmark::ConsoleReporter::OO_Tabular;
}

// The median of values; 0 when there are none.
inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The console table, and for a summary the median over each benchmark's runs of
// the wall and processor seconds an iteration takes, by the benchmark's name and
// arguments ("100" for Arg(100)); 0 for a benchmark that did not run or failed.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
    TMedianReporter() : ConsoleReporter(ConsoleTableOptions()) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
                continue;
            TTimes& times = FTimes[{run.run_name.function_name, run.run_name.args}];
            times.Wall.push_back(run.real_accumulated_time / double(run.iterations));
            times.Cpu.push_back(run.cpu_accumulated_time / double(run.iterations));
        }
    }
    double WallSeconds(const std::string& name, const std::string& args = {}) const {
        const auto found = FTimes.find({name, args});
        return found == FTimes.end() ? 0 : Median(found->second.Wall);
    }
    double CpuSeconds(const std::string& name, const std::string& args = {}) const {
        const auto found = FTimes.find({name, args});
        return found == FTimes.end() ? 0 : Median(found->second.Cpu);
    }

private:
    struct TTimes {
        std::vector<double> Wall;
        std::vector<double> Cpu;
    };
    std::map<std::pair<std::string, std::string>, TTimes> FTimes;
};
