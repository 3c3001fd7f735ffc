// The card editor's cold start: a new process, from its start until the main window
// is shown, painted, activated and idle, as the editor's unattended program reports
// it (brevanto-unattended, tests/support/StartupReport.h; its origin, the process's
// start time in /proc, is kept in clock ticks, so its figures read up to 10 ms
// high), beside the time until this side has read that report and until the
// process has ended (its shut-down included). Each figure is the median of 10
// starts from the same program folder, once with an empty template folder and once
// with 200 templates in it; the first start of each folder, which writes the
// settings, calendar and catalogue "Template.dat" (with the templates: reads them
// all first), is reported apart. The starts run under Xvfb when xvfb-run is
// installed (one server for all of them), else (or with the option --offscreen) on
// Qt's offscreen platform. "Cold" means a new process: the files are in the
// system's file cache after the first start.
//
// Its headline is the start until the main window is mapped, against LibreOffice
// Draw's on the same display (bench/DrawStarter.h) in the same run: both seen from
// outside (bench/WindowMapWatch.h), from the start of the process until the X
// server maps a top-level window of main-window size, in pairs of one start each,
// alternately first; it prints the median of the pairs' ratios, their spread and
// how many shared libraries each process had mapped at that moment. That needs
// Xvfb and LibreOffice; without either the headline says so. Both programs run
// with a session bus, as on a desktop: the one the benchmark was started with, or
// one of its own (dbus-run-session); the headline says which.
//
// This is no Google Benchmark: each start is a process of its own and the first
// start of a folder differs from the later ones.

#include "bench/DrawStarter.h"
#include "bench/WindowMapWatch.h"
#include "carddoc/Card.h"
#include "carddoc/CardClasses.h"
#include "foundation/storage/ObjectFile.h"
#include "tests/support/EditorProgramFolder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int Starts = 10;
constexpr int MappedPairs = 10;
constexpr double MappedGoalRatio = 0.25;
constexpr std::chrono::seconds MappedTimeout{60};
constexpr int TemplateCount = 200;
constexpr double GoalMs = 300;
// Set in the copy of this program that runs under xvfb-run.
constexpr const char* UnderXvfbVariable = "BREVANTO_BENCH_UNDER_XVFB";
// How that copy has a session bus, in words for its report.
constexpr const char* SessionBusText = "BREVANTO_BENCH_SESSION_BUS";
constexpr const char* SessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

// The phases of a start, each from the end of the one before; the first from the
// start of the process. The first paint and the first activation come in either
// order: their phase ends with the later one.
constexpr const char* PhaseLabels[] = {
    "process start to main (loading the program and its libraries)",
    "main to application object made",
    "application to main window made (its start-up)",
    "show()",
    "to first paint and first activation",
    "to idle (first activation work, event queue drained)",
};

std::vector<double> PhasesOf(const TEditorRun& run) {
    const auto at = [&](const char* stage) {
        return double(run.StartupMs.value(QString::fromLatin1(stage)));
    };
    const double settled = std::max(at("painted"), at("activated"));
    return {at("main"),
            at("app") - at("main"),
            at("mainform") - at("app"),
            at("shown") - at("mainform"),
            settled - at("shown"),
            at("total") - settled};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the editor once; a start that failed or showed a message ends the benchmark.
TEditorRun Start(const TEditorProgramFolder& folder, const QString& platform) {
    TEditorRun run = folder.Run({}, platform);
    if (!run.Finished || run.ExitCode != 0 || !run.Messages.isEmpty() || run.StartupMs.isEmpty())
        throw std::runtime_error("the editor did not start cleanly (exit code " +
                                 std::to_string(run.ExitCode) + "):\n" +
                                 (run.Output + run.ErrorOutput).toStdString());
    return run;
}

// The time of each phase (a stage less the one before), the report's total and the
// wall time, as medians over the runs.
struct TFigures {
    std::vector<double> Phases;
    double Total = 0;
    double ReportWall = 0;
    double Wall = 0;
};

TFigures MedianFigures(const std::vector<TEditorRun>& runs) {
    TFigures figures;
    std::vector<double> totals, reportWalls, walls;
    std::vector<std::vector<double>> phases(std::size(PhaseLabels));
    for (const TEditorRun& run : runs) {
        totals.push_back(double(run.StartupMs.value(QStringLiteral("total"))));
        reportWalls.push_back(double(run.ReportWallMs));
        walls.push_back(double(run.WallMs));
        const std::vector<double> times = PhasesOf(run);
        for (std::size_t i = 0; i < times.size(); ++i)
            phases[i].push_back(times[i]);
    }
    figures.Total = Median(totals);
    figures.ReportWall = Median(reportWalls);
    figures.Wall = Median(walls);
    for (const std::vector<double>& phase : phases)
        figures.Phases.push_back(Median(phase));
    return figures;
}

void PrintFigures(const char* title, const TFigures& figures, int runs) {
    std::printf("%s (%s):\n", title, runs == 1 ? "one start" : "median of 10 starts");
    std::printf("  start to idle %.0f ms as reported (goal %.0f ms: %s), %.0f ms until this side read the "
                "report; start to process end %.0f ms\n",
                figures.Total, GoalMs, figures.Total < GoalMs ? "met" : "missed", figures.ReportWall,
                figures.Wall);
    std::size_t largest = 0;
    for (std::size_t i = 0; i < figures.Phases.size(); ++i) {
        std::printf("  %6.0f ms  %s\n", figures.Phases[i], PhaseLabels[i]);
        if (figures.Phases[i] > figures.Phases[largest])
            largest = i;
    }
    std::printf("  %6.0f ms  report read to process end (shut-down, writing the files)\n",
                figures.Wall - figures.ReportWall);
    std::printf("  dominated by: %s\n", PhaseLabels[largest]);
}

TFigures MeasureStarts(const TEditorProgramFolder& folder, const QString& platform) {
    std::vector<TEditorRun> runs;
    for (int i = 0; i < Starts; ++i)
        runs.push_back(Start(folder, platform));
    return MedianFigures(runs);
}

// Small documents of different descriptions, types and layouts.
void WriteTemplates(const QString& folder) {
    const TCardLayout layouts[] = {TCardLayout::BifoldVertical, TCardLayout::BifoldHorizontal,
                                   TCardLayout::TrifoldVertical, TCardLayout::CertificateLandscape,
                                   TCardLayout::Poster};
    constexpr int StandardTypes = 14;
    for (int i = 0; i < TemplateCount; ++i) {
        TCard card(layouts[i % std::size(layouts)], TCardCategory(i % StandardTypes));
        card.SetDescription(QStringLiteral("Template %1 of type %2").arg(i).arg(i % StandardTypes));
        card.LayoutPages();
        SaveObjectFile(QDir(folder).filePath(QStringLiteral("T%1.DTP").arg(i, 3, 10, QLatin1Char('0'))),
                       &card);
    }
}

QString TemplateFolderOf(const TEditorProgramFolder& folder) {
    const QString path = folder.File(QStringLiteral("Template"));
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot make " + path.toStdString());
    return path;
}

// One start of the editor, seen from outside until its main window is mapped.
TDrawStarter::TStart StartEditorMapped(const TEditorProgramFolder& folder, TWindowMapWatch& watch) {
    watch.Arm();
    const auto started = TWindowMapWatch::TClock::now();
    auto mapped = std::async(std::launch::async, [&watch] { return watch.WaitForMainWindow(MappedTimeout); });
    Start(folder, QStringLiteral("xcb"));
    const TWindowMapWatch::TMapped at = mapped.get();
    return {std::chrono::duration<double, std::milli>(at.At - started).count(), at.Libraries};
}

QString LibrariesText(int count) {
    return count < 0 ? QStringLiteral("? libraries") : QStringLiteral("%1 libraries").arg(count);
}

// The headline: the editor's start to its main window mapped against Draw's.
void PrintMappedAgainstDraw(const TEditorProgramFolder& folder, bool underXvfb) {
    const QString draw = TDrawStarter::ProgramFile();
    if (!underXvfb || draw.isEmpty()) {
        std::printf("Editor start to main window mapped: no ratio (%s)\n",
                    !underXvfb ? "needs Xvfb: xvfb-run is not installed or --offscreen was given"
                               : "LibreOffice Draw (soffice) is not installed");
        return;
    }
    TWindowMapWatch watch;
    TDrawStarter drawStarter(draw, watch);
    std::vector<double> ratios, editorMs, drawMs;
    int editorLibraries = -1, drawLibraries = -1;
    for (int i = 0; i < MappedPairs; ++i) {
        TDrawStarter::TStart editor, yardstick;
        if (i % 2 == 0) {
            editor = StartEditorMapped(folder, watch);
            yardstick = drawStarter.Start(watch);
        } else {
            yardstick = drawStarter.Start(watch);
            editor = StartEditorMapped(folder, watch);
        }
        ratios.push_back(editor.MappedMs / yardstick.MappedMs);
        editorMs.push_back(editor.MappedMs);
        drawMs.push_back(yardstick.MappedMs);
        editorLibraries = std::max(editorLibraries, editor.Libraries);
        drawLibraries = std::max(drawLibraries, yardstick.Libraries);
    }
    const double ratio = Median(ratios);
    std::printf("Editor start to main window mapped: %.3fx LibreOffice Draw (goal %.2fx: %s), "
                "the editor with %s mapped\n",
                ratio, MappedGoalRatio, ratio <= MappedGoalRatio ? "met" : "missed",
                qPrintable(LibrariesText(editorLibraries)));
    std::printf("  median of %d paired starts %s, ratios %.2fx to %.2fx; editor %.0f ms (%.0f to %.0f), "
                "Draw %.0f ms (%.0f to %.0f) with %s mapped\n",
                MappedPairs, qPrintable(qEnvironmentVariable(SessionBusText)),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), Median(editorMs),
                *std::min_element(editorMs.begin(), editorMs.end()),
                *std::max_element(editorMs.begin(), editorMs.end()), Median(drawMs),
                *std::min_element(drawMs.begin(), drawMs.end()),
                *std::max_element(drawMs.begin(), drawMs.end()), qPrintable(LibrariesText(drawLibraries)));
    std::fflush(stdout);
}

int RunBenchmark() {
    const bool underXvfb = qEnvironmentVariableIsSet(UnderXvfbVariable);
    const QString platform = underXvfb ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    const QString program = QString::fromUtf8(BREVANTO_PROGRAM_FILE);
    const QString unattended = QString::fromUtf8(BREVANTO_UNATTENDED_FILE);

    const TEditorProgramFolder empty(program, unattended);
    TemplateFolderOf(empty);
    const TFigures firstStart = MedianFigures({Start(empty, platform)});
    PrintMappedAgainstDraw(empty, underXvfb);
    std::printf("Editor cold start, %s\n",
                underXvfb ? qPrintable(QStringLiteral("under Xvfb (xcb platform, no window manager), ") +
                                       qEnvironmentVariable(SessionBusText))
                          : "on Qt's offscreen platform");
    PrintFigures("Empty template folder, first start", firstStart, 1);
    PrintFigures("Empty template folder", MeasureStarts(empty, platform), Starts);

    const TEditorProgramFolder templates(program, unattended);
    WriteTemplates(TemplateFolderOf(templates));
    PrintFigures("200 templates, first start (reads them, writes Template.dat)",
                 MedianFigures({Start(templates, platform)}), 1);
    if (!QFileInfo::exists(templates.UserDataFile(QStringLiteral("Template.dat"))) ||
        QFileInfo::exists(templates.UserDataFile(QStringLiteral("Template/Error"))))
        throw std::runtime_error("the templates were not catalogued");
    PrintFigures("200 templates, later starts", MeasureStarts(templates, platform), Starts);
    return 0;
}

// Runs this program again under its own Xvfb server, when xvfb-run is there and
// the option --offscreen was not given. Without a session bus it gets one of its
// own (dbus-run-session), as every program on a desktop has: both programs ask it
// at start, and without one each tries to start a bus first.
void RestartUnderXvfb(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(UnderXvfbVariable) ||
        std::find(argv + 1, argv + argc, std::string_view("--offscreen")) != argv + argc)
        return;
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        return;
    qputenv(UnderXvfbVariable, "1");
    const QByteArray runner = xvfbRun.toLocal8Bit();
    const QByteArray busRunner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).toLocal8Bit();
    std::vector<char*> arguments;
    if (!qEnvironmentVariableIsSet(SessionBusVariable) && !busRunner.isEmpty()) {
        arguments = {const_cast<char*>(busRunner.constData()), const_cast<char*>("--")};
        qputenv(SessionBusText, "with a session bus of its own");
    } else {
        qputenv(SessionBusText, qEnvironmentVariableIsSet(SessionBusVariable)
                                    ? "with the session bus it was started with"
                                    : "without a session bus (dbus-run-session is not installed)");
    }
    for (const char* argument : {runner.constData(), "-a", "-s", "-screen 0 1280x1024x24 -noreset"})
        arguments.push_back(const_cast<char*>(argument));
    for (char** argument = argv; *argument; ++argument)
        arguments.push_back(*argument);
    arguments.push_back(nullptr);
    std::fflush(stdout);
    execv(arguments[0], arguments.data());
    std::perror("xvfb-run");
}

} // namespace

int main(int argc, char** argv) {
    RestartUnderXvfb(argc, argv);
    // The benchmark's own window system use (writing the templates) stays off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterCardClasses();
    try {
        return RunBenchmark();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
