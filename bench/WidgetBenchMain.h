#pragma once

#include "platform/gdi/FontSubstitutes.h"

#include <benchmark/benchmark.h>

#include <QApplication>

// The main of a benchmark program that needs widgets: Qt's offscreen platform
// unless another is set and the font substitutes; body runs the benchmarks inside
// the application's life.
template <typename TBody>
int RunInBenchmarkApplication(int argc, char** argv, TBody body) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    body();
    benchmark::Shutdown();
    return 0;
}

// The same with a fixture made once inside the application's life (its windows
// go before the application), reached through current while the benchmarks run,
// and reporter if given.
template <typename TFixture>
int RunWidgetBenchmarks(int argc, char** argv, TFixture*& current,
                        benchmark::BenchmarkReporter* reporter = nullptr) {
    return RunInBenchmarkApplication(argc, argv, [&] {
        TFixture fixture;
        current = &fixture;
        benchmark::RunSpecifiedBenchmarks(reporter);
        current = nullptr;
    });
}

// The same with a reporter of the program's own and then the reporter's summary
// (summary gets the reporter).
template <typename TReporter, typename TSummary>
int RunReportedBenchmarks(int argc, char** argv, TSummary summary) {
    return RunInBenchmarkApplication(argc, argv, [&] {
        TReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        summary(reporter);
    });
}
