#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <unistd.h>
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
