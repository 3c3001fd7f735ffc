#pragma once

#include "platform/gdi/FontSubstitutes.h"

#include <benchmark/benchmark.h>

#include <QApplication>

// The main of a benchmark program that needs widgets: Qt's offscreen platform
// unless another is set, the font substitutes, and a fixture made once inside the
// application's life (its windows go before the application), reached through
// current while the benchmarks run.
template <typename TFixture>
int RunWidgetBenchmarks(int argc, char** argv, TFixture*& current) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        TFixture fixture;
        current = &fixture;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

// The main of a benchmark program that prints through a reporter of its own and
// then the reporter's summary (summary gets the reporter), with the same set-up.
template <typename TReporter, typename TSummary>
int RunReportedBenchmarks(int argc, char** argv, TSummary summary) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}
