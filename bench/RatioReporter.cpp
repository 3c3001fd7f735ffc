/*
 * Extends the console reporter to gather, as each benchmark's report arrives, the wall and
 * processor time, iterations and bytes of its counted runs, keyed by function name. An operation's
 * runs get their ratio_to_plain counter from the plain benchmark's totals at that moment, so the
 * counter appears only when the plain benchmark was reported first. PrintRatios reads the totals
 * once every benchmark has run.
 */
#include "bench/RatioReporter.h"

#include "bench/BenchFigures.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double Megabyte = 1e6;

std::string Fixed(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string RatioText(double ratio) {
    // A ratio of 0 stands for an unknown one and prints as n/a.
    return ratio > 0 ? Fixed(ratio, "%.2fx") : std::string("n/a");
}

} // namespace

TRatioReporter::TRatioReporter(std::vector<TPair> pairs)
    : ConsoleReporter(ConsoleTableOptions()), FPairs(std::move(pairs)) {}

// A report holds the runs of one benchmark and their aggregates, or (with
// --benchmark_report_aggregates_only) the aggregates alone.
bool TRatioReporter::HasTimedRuns(const std::vector<Run>& reports) {
    return std::any_of(reports.begin(), reports.end(), [](const Run& run) {
        return run.run_type == Run::RT_Iteration && !run.error_occurred;
    });
}

bool TRatioReporter::Counts(const Run& run, bool timedRuns) {
    // Runs without iterations are left out, since AddRatio divides by the run's iterations.
    const bool counted = timedRuns ? run.run_type == Run::RT_Iteration : run.aggregate_name == "mean";
    return counted && !run.error_occurred && run.iterations > 0;
}

void TRatioReporter::ReportRuns(const std::vector<Run>& reports) {
    const bool timedRuns = HasTimedRuns(reports);
    // A copy, because ratio counters are added to the runs before they are printed and reports is
    // const.
    std::vector<Run> shown = reports;
    for (Run& run : shown) {
        if (!Counts(run, timedRuns))
            continue;
        Record(run);
        AddRatio(run);
    }
    ConsoleReporter::ReportRuns(shown);
}

void TRatioReporter::AddRatio(Run& run) const {
    const TPair* pair = PairOf(run.run_name.function_name);
    if (!pair)
        return;
    const auto plain = FTotals.find(pair->Plain);
    const double plainSeconds = plain != FTotals.end() ? plain->second.SecondsPerIteration() : 0;
    // Seconds per iteration over the plain's: 0.5 s over 10 iterations is 50 ms, which over a
    // plain 25 ms gives 2.
    if (plainSeconds > 0)
        run.counters["ratio_to_plain"] = run.real_accumulated_time / run.iterations / plainSeconds;
}

void TRatioReporter::Record(const Run& run) {
    TTotals& totals = FTotals[run.run_name.function_name];
    totals.Seconds += run.real_accumulated_time;
    totals.CpuSeconds += run.cpu_accumulated_time;
    totals.Iterations += static_cast<double>(run.iterations);
    // The benchmarks measure wall time, so their byte rate is per second of it.
    const auto rate = run.counters.find("bytes_per_second");
    // Rate times seconds gives back the bytes: 200e6 bytes per second over 0.5 s adds 1e8 bytes.
    if (rate != run.counters.end())
        totals.Bytes += rate->second.value * run.real_accumulated_time;
}

const TRatioReporter::TPair* TRatioReporter::PairOf(const std::string& operation) const {
    for (const TPair& pair : FPairs) {
        // The first pair naming the operation wins, so an operation that heads several pairs gets
        // its counter from the first pair's plain benchmark.
        if (pair.Operation == operation)
            return &pair;
    }
    return nullptr;
}

double TRatioReporter::Ratio(const TPair& pair, double (TTotals::*time)() const) const {
    const auto operation = FTotals.find(pair.Operation);
    const auto plain = FTotals.find(pair.Plain);
    if (operation == FTotals.end() || plain == FTotals.end() || (plain->second.*time)() <= 0)
        return 0;
    // The member pointer picks wall or processor time for both sides alike.
    return (operation->second.*time)() / (plain->second.*time)();
}

void TRatioReporter::PrintRatios(std::ostream& out) const {
    std::string summary;
    for (const TPair& pair : FPairs) {
        const auto operation = FTotals.find(pair.Operation);
        const auto plain = FTotals.find(pair.Plain);
        // Speed lines appear only when both benchmarks ran, but the summary still names every
        // pair, with n/a for a missing one.
        if (operation != FTotals.end() && plain != FTotals.end()) {
            out << pair.Label << Fixed(operation->second.BytesPerSecond() / Megabyte, " %8.1f MB/s, ")
                << pair.PlainLabel << Fixed(plain->second.BytesPerSecond() / Megabyte, " %8.1f MB/s") << '\n';
            if (pair.CompareCpu) {
                out << pair.Label << " CPU"
                    << Fixed(operation->second.CpuSecondsPerIteration() * 1e3, " %8.1f ms, ")
                    << pair.PlainLabel << " CPU"
                    << Fixed(plain->second.CpuSecondsPerIteration() * 1e3, " %8.1f ms") << '\n';
            }
        }
        if (!summary.empty())
            summary += ", ";
        const std::string wall = RatioText(Ratio(pair, &TTotals::SecondsPerIteration));
        if (pair.CompareCpu)
            summary += pair.Label + " CPU: " + RatioText(Ratio(pair, &TTotals::CpuSecondsPerIteration)) +
                       " " + pair.PlainLabel + " (wall: " + wall + ")";
        else
            summary += pair.Label + ": " + wall + " " + pair.PlainLabel;
    }
    out << summary << '\n';
}
