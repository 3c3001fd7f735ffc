// Saving and loading one object file of 100,000 small objects in tables, beside a
// plain sequential write and read of a file of the same size. The plain transfers
// run first, so that the report can give each object-file run its ratio to them.
// All of them measure wall time: the save and the plain write each write a new
// file, make it durable (fsync) and rename it over the old one, which is mostly
// waiting for the disk, so the save is also compared by processor time; the loads
// read a file the page cache holds, as the plain read does, and the "Cold" pair
// reads it from the disk after dropping it from the cache. The report is headed by
// the save's processor time over the plain write's; the loads from the page cache
// are compared by processor time too.

#include "bench/BenchClasses.h"
#include "bench/PlainFile.h"
#include "bench/RatioReporter.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/rtl/Exceptions.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int TableCount = 100;
constexpr int ItemsPerTable = 1000;
// The smaller document, a tenth of the size, against which the growth of the
// times is measured.
constexpr int SmallTableCount = 10;

// The document and its saved file, shared by all the benchmarks. The folder lies
// beside the executable, in the build tree, so that the files are on the disk the
// project is built on rather than in a memory file system.
class TBenchFiles {
public:
    explicit TBenchFiles(int tableCount)
        : FFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/object-file-XXXXXX")),
          FItemCount(tableCount * ItemsPerTable), FDocument(MakeBenchDocument(tableCount, ItemsPerTable)) {
        if (!FFolder.isValid())
            throw EFCreateError(FFolder.errorString());
        SaveObjectFile(ObjectFileName(), FDocument.get());
        FFileSize = QFileInfo(ObjectFileName()).size();
    }

    QString ObjectFileName() const { return FFolder.filePath(QStringLiteral("document.lcp")); }
    QString PlainFileName() const { return FFolder.filePath(QStringLiteral("plain.dat")); }
    const TStored& Document() const { return *FDocument; }
    int64_t FileSize() const { return FFileSize; }
    int ItemCount() const { return FItemCount; }

private:
    QTemporaryDir FFolder;
    int FItemCount;
    std::unique_ptr<TMultiObjectTable> FDocument;
    int64_t FFileSize = 0;
};

TBenchFiles& Files(int tableCount) {
    static std::map<int, std::unique_ptr<TBenchFiles>> files;
    std::unique_ptr<TBenchFiles>& made = files[tableCount];
    if (!made)
        made = std::make_unique<TBenchFiles>(tableCount);
    return *made;
}

// Runs a benchmark's body; an error of the library ends the benchmark with its
// message instead of the program.
void Guarded(benchmark::State& state, const std::function<void(TBenchFiles&)>& body,
             int tableCount = TableCount) {
    try {
        TBenchFiles& files = Files(tableCount);
        body(files);
        state.SetBytesProcessed(state.iterations() * files.FileSize());
        state.SetLabel(std::to_string(files.ItemCount()) + " objects, " + std::to_string(files.FileSize()) +
                       " bytes");
    } catch (const Exception& error) {
        state.SkipWithError(error.what());
    }
}

void BM_PlainWrite(benchmark::State& state) {
    Guarded(state, [&](TBenchFiles& files) {
        for (auto _ : state)
            WritePlainFile(files.PlainFileName(), files.FileSize());
    });
}

// Reads the object file as plain bytes, from the page cache or, fromDisk, after
// dropping the file from it before each read.
void ReadPlainRuns(benchmark::State& state, bool fromDisk, int tableCount = TableCount) {
    Guarded(
        state,
        [&](TBenchFiles& files) {
            for (auto _ : state) {
                if (fromDisk) {
                    state.PauseTiming();
                    DropFileCache(files.ObjectFileName());
                    state.ResumeTiming();
                }
                benchmark::DoNotOptimize(ReadPlainFile(files.ObjectFileName()));
            }
        },
        tableCount);
}

void BM_PlainRead(benchmark::State& state) {
    ReadPlainRuns(state, false);
}

// The plain read of the smaller document's file, to show how much of the loads'
// growth the same bytes read plainly have too: a tenth of the bytes stays in the
// processor's caches from one run to the next, all of them do not.
void BM_PlainReadSmall(benchmark::State& state) {
    ReadPlainRuns(state, false, SmallTableCount);
}

void BM_PlainReadCold(benchmark::State& state) {
    ReadPlainRuns(state, true);
}

bool LoadsWhole(const TBenchFiles& files) {
    const TBenchCounts counts = CountBenchItems(*LoadObjectFile(files.ObjectFileName()));
    return counts.Items == files.ItemCount() && counts.Links == counts.Items / 10;
}

// The saves must have written the whole document: the file they left has the
// size of the first one and loads with every item and link.
void SaveRuns(benchmark::State& state, int tableCount) {
    Guarded(
        state,
        [&](TBenchFiles& files) {
            for (auto _ : state)
                SaveObjectFile(files.ObjectFileName(), &files.Document());
            if (QFileInfo(files.ObjectFileName()).size() != files.FileSize() || !LoadsWhole(files))
                state.SkipWithError("The saved object file does not hold the whole document");
        },
        tableCount);
}

void BM_SaveObjectFile(benchmark::State& state) {
    SaveRuns(state, TableCount);
}

void BM_SaveObjectFileSmall(benchmark::State& state) {
    SaveRuns(state, SmallTableCount);
}

// Finishes freeing a load's objects. The C library (glibc) keeps small freed
// blocks aside and merges them only when a block of 1 KB or more is next asked
// for, which would put the end of freeing 300,000 objects into the next load; one
// such block is asked for here instead. The memory stays with the process (see
// main), as it does in a program that has loaded a document before.
void FinishFreeing() {
    void* volatile block = std::malloc(4096);
    std::free(block);
}

// Loads the object file, from the page cache or, fromDisk, after dropping the file
// from it before each load. Freeing the loaded objects is not part of loading, so
// it is left out of the time, to its end.
void LoadRuns(benchmark::State& state, bool fromDisk, int tableCount = TableCount) {
    Guarded(
        state,
        [&](TBenchFiles& files) {
            if (!LoadsWhole(files)) {
                state.SkipWithError("The object file did not load whole");
                return;
            }
            FinishFreeing();
            for (auto _ : state) {
                if (fromDisk) {
                    state.PauseTiming();
                    DropFileCache(files.ObjectFileName());
                    state.ResumeTiming();
                }
                std::unique_ptr<TStored> root = LoadObjectFile(files.ObjectFileName());
                state.PauseTiming();
                root.reset();
                FinishFreeing();
                state.ResumeTiming();
            }
        },
        tableCount);
}

void BM_LoadObjectFile(benchmark::State& state) {
    LoadRuns(state, false);
}

void BM_LoadObjectFileCold(benchmark::State& state) {
    LoadRuns(state, true);
}

void BM_LoadObjectFileSmall(benchmark::State& state) {
    LoadRuns(state, false, SmallTableCount);
}

BENCHMARK(BM_PlainWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadSmall)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveObjectFileSmall)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjectFileSmall)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveObjectFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjectFile)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadCold)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadObjectFileCold)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Freed memory stays with the process, and large blocks come from the heap as
    // they do once glibc has seen a few freed (32 MB is its own upper bound): every
    // save and load finds the heap as the one before left it, pages included, as
    // in a program that has worked on documents before (see FinishFreeing).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterBenchClasses();
    TRatioReporter reporter(
        {{"save", "BM_SaveObjectFile", "plain synced write", "BM_PlainWrite", true},
         // A load from the page cache waits for nothing, so its processor time is
         // its work; unlike its wall time, it does not grow when another program
         // takes the processor for a while.
         {"load", "BM_LoadObjectFile", "plain read", "BM_PlainRead", true},
         {"load from disk", "BM_LoadObjectFileCold", "plain read from disk", "BM_PlainReadCold"},
         // Growth: ten times the objects should take at most twelve times as long.
         {"save of 100k objects", "BM_SaveObjectFile", "save of 10k", "BM_SaveObjectFileSmall", true},
         {"load of 100k objects", "BM_LoadObjectFile", "load of 10k", "BM_LoadObjectFileSmall", true},
         {"plain read of 100k objects", "BM_PlainRead", "plain read of 10k", "BM_PlainReadSmall", true}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
