#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// The console report, plus how an operation compares with the plain file transfer
// it is measured against: each run of the operation gets a counter
// "ratio_to_plain" (its time over the plain transfer's, so 2 means half the
// speed) once the plain transfer has run, and PrintRatios sums it all up. The
// report is plain text, without colours, so that it reads the same in a file.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // An operation and the plain transfer of the same bytes it is compared with;
    // with CompareCpu also by the processor time of each, for operations whose
    // wall time is mostly waiting (for the disk).
    struct TPair {
        std::string Label;
        std::string Operation;
        std::string PlainLabel;
        std::string Plain;
        bool CompareCpu = false;
    };

    explicit TRatioReporter(std::vector<TPair> pairs);

    void ReportRuns(const std::vector<Run>& reports) override;

    // Whether a run of a report counts: the report's timed runs, or when it has
    // none (--benchmark_report_aggregates_only) their mean. timedRuns: of
    // HasTimedRuns(the report).
    static bool Counts(const Run& run, bool timedRuns);
    static bool HasTimedRuns(const std::vector<Run>& reports);
    // Prints the speed of each operation and of its plain transfer in MB/s (10^6
    // bytes; the library's own columns count 2^20), and the processor time of
    // each where compared, then one line
    // "save CPU: Nx plain write (wall: Nx), load: Nx plain read": an operation
    // compared by processor time is headed by that ratio.
    void PrintRatios(std::ostream& out) const;

private:
    // The runs of one benchmark: wall and processor time and bytes summed over its
    // iterations.
    struct TTotals {
        double Seconds = 0;
        double CpuSeconds = 0;
        double Iterations = 0;
        double Bytes = 0;
        double SecondsPerIteration() const { return Iterations > 0 ? Seconds / Iterations : 0; }
        double CpuSecondsPerIteration() const { return Iterations > 0 ? CpuSeconds / Iterations : 0; }
        double BytesPerSecond() const { return Seconds > 0 ? Bytes / Seconds : 0; }
    };

    void Record(const Run& run);
    // Gives a run of an operation its counter "ratio_to_plain".
    void AddRatio(Run& run) const;
    // The operation's time per iteration over its plain transfer's, by wall or by
    // processor time; 0 when either is unknown.
    double Ratio(const TPair& pair, double (TTotals::*time)() const) const;
    const TPair* PairOf(const std::string& operation) const;

    std::vector<TPair> FPairs;
    std::map<std::string, TTotals> FTotals;
};
