// Writing and reading every record of a table of 100,000 records through the
// table layer (TTable), as a Paradox table and as a dBASE table, beside pxlib's
// own write of such a Paradox table and its reads of the very file our writer
// made, and a plain read of that file's bytes; and a batch move of those records
// into a new Paradox table, beside a plain write of as many bytes. The "Growth"
// benchmarks run our writes and reads at 10,000 to 100,000 records and fit their
// times to O(N); the summary gives each one's time at 100,000 over its time at
// 10,000, from the means when only aggregates are reported.
//
// All measure wall time. A write creates the table, appends every record (each
// post goes to the file at once) and closes it, which makes the files durable
// (fsync). A read opens the table, visits every record reading every field with
// its typed getter, and closes it; the files are in the page cache. The batch
// move opens the Paradox table, copies (batCopy) its records into a new table and
// closes that, which makes its files durable; the plain write writes a file of
// the new table's size and makes it durable (fsync of the file and its folder),
// as an object file is saved, so that both sides wait for the disk alike.

#include "bench/PlainFile.h"
#include "bench/RatioReporter.h"
#include "platform/db/BatchMove.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>

// pxlib's header declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int Rows = 100000;

// The benchmark's eight fields, which Paradox, dBASE and pxlib all hold.
struct TBenchField {
    const char* Name;
    TFieldType Type;
    int Size;
    char PxType;
};

constexpr std::array<TBenchField, 8> BenchFields = {{{"Id", TFieldType::ftInteger, 0, pxfLong},
                                                     {"Name", TFieldType::ftString, 30, pxfAlpha},
                                                     {"City", TFieldType::ftString, 20, pxfAlpha},
                                                     {"Amount", TFieldType::ftFloat, 0, pxfNumber},
                                                     {"Count", TFieldType::ftSmallint, 0, pxfShort},
                                                     {"Day", TFieldType::ftDate, 0, pxfDate},
                                                     {"Flag", TFieldType::ftBoolean, 0, pxfLogical},
                                                     {"Code", TFieldType::ftString, 8, pxfAlpha}}};

constexpr std::array<const char*, 8> Cities = {"Aberdeen",  "Bordeaux", "Cordoba",  "Dresden",
                                               "Eindhoven", "Florence", "Goteborg", "Hamburg"};

// The values of record i, the same in every format.
struct TBenchRow {
    int32_t Id;
    QByteArray Name;
    const char* City;
    double Amount;
    int16_t Count;
    TDateTime Day;
    bool Flag;
    QByteArray Code;
};

TBenchRow RowOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Customer %06d Smith", i);
    char code[16];
    std::snprintf(code, sizeof code, "C%05d", i % 100000);
    return {i + 1,
            name,
            Cities[std::size_t(i) % Cities.size()],
            i * 1.25 + 0.5,
            int16_t(i % 30000),
            EncodeDate(2000, 1, 1) + i % 3650,
            i % 3 == 0,
            code};
}

// The folder of the tables, beside the executable in the build tree so that the
// files are on the disk the project is built on rather than in memory.
class TBenchFolder {
public:
    TBenchFolder() : FFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/table-XXXXXX")) {
        if (!FFolder.isValid())
            throw EFCreateError(FFolder.errorString());
    }
    QString Path() const { return FFolder.path(); }
    QString File(const QString& name) const { return FFolder.filePath(name); }

private:
    QTemporaryDir FFolder;
};

TBenchFolder& Folder() {
    static TBenchFolder folder;
    return folder;
}

// The tables the writes make and those the reads read are apart, so that a
// failed write never leaves a read with a partial table.
QString TableName(const char* use, const char* extension, int rows) {
    return QStringLiteral("%1%2%3").arg(QLatin1String(use)).arg(rows).arg(QLatin1String(extension));
}

void WriteTable(const QString& tableName, int rows) {
    TTable table;
    table.SetDatabaseName(Folder().Path());
    table.SetTableName(tableName);
    for (const TBenchField& field : BenchFields)
        table.FieldDefs().Add(QString::fromLatin1(field.Name), field.Type, field.Size);
    table.CreateTable();
    table.Open();
    std::array<TField*, BenchFields.size()> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = table.FieldByName(QString::fromLatin1(BenchFields[i].Name));
    for (int i = 0; i < rows; ++i) {
        const TBenchRow row = RowOf(i);
        table.Append();
        fields[0]->SetAsInteger(row.Id);
        fields[1]->SetAsString(QString::fromLatin1(row.Name));
        fields[2]->SetAsString(QString::fromLatin1(row.City));
        fields[3]->SetAsFloat(row.Amount);
        fields[4]->SetAsInteger(row.Count);
        fields[5]->SetAsDateTime(row.Day);
        fields[6]->SetAsBoolean(row.Flag);
        fields[7]->SetAsString(QString::fromLatin1(row.Code));
        table.Post();
    }
    table.Close();
}

// Reads every field of every record; answers how many records there were.
int ReadTable(const QString& tableName) {
    TTable table;
    table.SetDatabaseName(Folder().Path());
    table.SetTableName(tableName);
    table.SetReadOnly(true);
    table.Open();
    std::array<TField*, BenchFields.size()> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = table.FieldByName(QString::fromLatin1(BenchFields[i].Name));
    int count = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        benchmark::DoNotOptimize(fields[0]->AsInteger());
        benchmark::DoNotOptimize(fields[1]->AsString());
        benchmark::DoNotOptimize(fields[2]->AsString());
        benchmark::DoNotOptimize(fields[3]->AsFloat());
        benchmark::DoNotOptimize(fields[4]->AsInteger());
        benchmark::DoNotOptimize(fields[5]->AsDateTime());
        benchmark::DoNotOptimize(fields[6]->AsBoolean());
        benchmark::DoNotOptimize(fields[7]->AsString());
        ++count;
    }
    table.Close();
    return count;
}

// The table of rows records written by our writer, made once for the reads.
QString ReadyTable(const char* extension, int rows) {
    static std::map<QString, bool> made;
    const QString name = TableName("READ", extension, rows);
    if (!made[name]) {
        WriteTable(name, rows);
        made[name] = true;
    }
    return name;
}

// pxlib's side: a document that is closed and deleted however the block ends.
class TPxDocument {
public:
    TPxDocument() : FDocument(PX_new()) {
        if (!FDocument)
            throw EOutOfMemory(QString::fromLatin1(SOutOfMemory));
    }
    ~TPxDocument() {
        if (FOpen)
            PX_close(FDocument);
        PX_delete(FDocument);
    }
    TPxDocument(const TPxDocument&) = delete;
    TPxDocument& operator=(const TPxDocument&) = delete;

    pxdoc_t* Get() const { return FDocument; }
    void Opened() { FOpen = true; }

private:
    pxdoc_t* FDocument;
    bool FOpen = false;
};

void FreeValues(pxdoc_t* document, pxval_t** values, int count) {
    for (int i = 0; i < count; ++i) {
        if (values[i]->type == pxfAlpha && !values[i]->isnull && values[i]->value.str.val)
            document->free(document, values[i]->value.str.val);
        document->free(document, values[i]);
    }
    document->free(document, values);
}

// Reads every value of every record with pxlib; answers how many records there were.
int PxlibRead(const QString& fileName) {
    TPxDocument document;
    if (PX_open_file(document.Get(), QFile::encodeName(fileName).constData()) < 0)
        throw EFOpenError(QStringLiteral("pxlib cannot open ") + fileName);
    document.Opened();
    const int records = PX_get_num_records(document.Get());
    const int fields = PX_get_num_fields(document.Get());
    for (int r = 0; r < records; ++r) {
        pxval_t** values = PX_retrieve_record(document.Get(), r);
        if (!values)
            throw EReadError(QStringLiteral("pxlib cannot read record %1").arg(r));
        for (int f = 0; f < fields; ++f)
            benchmark::DoNotOptimize(values[f]->value.lval);
        FreeValues(document.Get(), values, fields);
    }
    return records;
}

// Writes the rows with pxlib into a new unkeyed table.
void PxlibWrite(const QString& fileName, int rows) {
    QFile::remove(fileName);
    TPxDocument document;
    pxdoc_t* doc = document.Get();
    // pxlib frees the field list and names with the document.
    auto* fields =
        static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * BenchFields.size(), "fields"));
    int recordSize = 0;
    std::array<int, BenchFields.size()> sizes{};
    for (std::size_t i = 0; i < BenchFields.size(); ++i) {
        const TBenchField& field = BenchFields[i];
        sizes[i] = field.PxType == pxfAlpha     ? field.Size
                   : field.PxType == pxfNumber  ? 8
                   : field.PxType == pxfShort   ? 2
                   : field.PxType == pxfLogical ? 1
                                                : 4;
        fields[i] = {PX_strdup(doc, field.Name), field.PxType, sizes[i], 0};
        recordSize += sizes[i];
    }
    if (PX_create_file(doc, fields, int(BenchFields.size()), QFile::encodeName(fileName).constData(),
                       pxfFileTypNonIndexDB) < 0)
        throw EFCreateError(QStringLiteral("pxlib cannot create ") + fileName);
    document.Opened();
    QByteArray record(recordSize, '\0');
    for (int i = 0; i < rows; ++i) {
        const TBenchRow row = RowOf(i);
        char* at = record.data();
        QByteArray name = row.Name, city = row.City, code = row.Code;
        PX_put_data_long(doc, at, 4, row.Id);
        PX_put_data_alpha(doc, at += 4, 30, name.data());
        PX_put_data_alpha(doc, at += 30, 20, city.data());
        PX_put_data_double(doc, at += 20, 8, row.Amount);
        PX_put_data_short(doc, at += 8, 2, row.Count);
        PX_put_data_long(doc, at += 2, 4, DateTimeToDays(row.Day));
        PX_put_data_byte(doc, at += 4, 1, row.Flag ? 1 : 0);
        PX_put_data_alpha(doc, at += 1, 8, code.data());
        if (PX_put_record(doc, record.data()) < 0)
            throw EWriteError(QStringLiteral("pxlib cannot write record %1").arg(i));
    }
}

// Runs a benchmark's body; an error ends the benchmark with its message instead
// of the program. fileName: the file whose size counts as the bytes processed.
void Guarded(benchmark::State& state, int rows, const std::function<QString()>& body) {
    try {
        const QString fileName = body();
        const int64_t size = QFileInfo(fileName).size();
        state.SetBytesProcessed(state.iterations() * size);
        state.SetItemsProcessed(state.iterations() * rows);
        state.SetLabel(std::to_string(rows) + " records, " + std::to_string(size) + " bytes");
        state.SetComplexityN(rows);
    } catch (const Exception& error) {
        state.SkipWithError(error.what());
    }
}

void Write(benchmark::State& state, const char* extension, int rows) {
    Guarded(state, rows, [&] {
        const QString name = TableName("WRITE", extension, rows);
        for (auto _ : state)
            WriteTable(name, rows);
        return Folder().File(name);
    });
}

void Read(benchmark::State& state, const char* extension, int rows) {
    Guarded(state, rows, [&] {
        const QString name = ReadyTable(extension, rows);
        for (auto _ : state)
            if (ReadTable(name) != rows)
                throw EReadError(QStringLiteral("%1 did not read whole").arg(name));
        return Folder().File(name);
    });
}

void BM_ParadoxWrite(benchmark::State& state) {
    Write(state, ".DB", Rows);
}

void BM_DbaseWrite(benchmark::State& state) {
    Write(state, ".DBF", Rows);
}

void BM_PxlibWrite(benchmark::State& state) {
    Guarded(state, Rows, [&] {
        const QString fileName = Folder().File(QStringLiteral("PXLIB.DB"));
        for (auto _ : state)
            PxlibWrite(fileName, Rows);
        return fileName;
    });
}

void BM_ParadoxRead(benchmark::State& state) {
    Read(state, ".DB", Rows);
}

void BM_DbaseRead(benchmark::State& state) {
    Read(state, ".DBF", Rows);
}

// pxlib reading the file our Paradox writer made.
void BM_PxlibRead(benchmark::State& state) {
    Guarded(state, Rows, [&] {
        const QString fileName = Folder().File(ReadyTable(".DB", Rows));
        for (auto _ : state)
            if (PxlibRead(fileName) != Rows)
                throw EReadError(QStringLiteral("pxlib did not read the table whole"));
        return fileName;
    });
}

// The same Paradox file's bytes, read plainly.
void BM_PlainRead(benchmark::State& state) {
    Guarded(state, Rows, [&] {
        const QString fileName = Folder().File(ReadyTable(".DB", Rows));
        for (auto _ : state)
            benchmark::DoNotOptimize(ReadPlainFile(fileName));
        return fileName;
    });
}

// The Paradox table of our writer moved into a new Paradox table: each time the
// source is opened (its records read) and the records copied into a new table,
// which is closed and so made durable.
void BM_ParadoxBatchMove(benchmark::State& state) {
    Guarded(state, Rows, [&] {
        const QString sourceName = ReadyTable(".DB", Rows);
        const QString name = TableName("MOVE", ".DB", Rows);
        for (auto _ : state) {
            TTable source;
            source.SetDatabaseName(Folder().Path());
            source.SetTableName(sourceName);
            source.SetReadOnly(true);
            source.Open();
            TTable destination;
            destination.SetDatabaseName(Folder().Path());
            destination.SetTableName(name);
            TBatchMove move;
            move.SetSource(&source);
            move.SetDestination(&destination);
            move.SetMode(TBatchMode::batCopy);
            move.Execute();
            if (move.MovedCount() != Rows)
                throw EWriteError(QStringLiteral("the batch move did not move every record"));
        }
        return Folder().File(name);
    });
}

// As many bytes as the Paradox table of our writer has, written plainly and made
// durable (fsync) as the batch move makes its table.
void BM_PlainWrite(benchmark::State& state) {
    Guarded(state, Rows, [&] {
        const int64_t size = QFileInfo(Folder().File(ReadyTable(".DB", Rows))).size();
        const QString fileName = Folder().File(QStringLiteral("PLAIN.BIN"));
        for (auto _ : state)
            WritePlainFile(fileName, size);
        return fileName;
    });
}

void BM_ParadoxWriteGrowth(benchmark::State& state) {
    Write(state, ".DB", int(state.range(0)));
}

void BM_DbaseWriteGrowth(benchmark::State& state) {
    Write(state, ".DBF", int(state.range(0)));
}

void BM_ParadoxReadGrowth(benchmark::State& state) {
    Read(state, ".DB", int(state.range(0)));
}

void BM_DbaseReadGrowth(benchmark::State& state) {
    Read(state, ".DBF", int(state.range(0)));
}

BENCHMARK(BM_PlainRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PxlibRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParadoxRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbaseRead)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PxlibWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParadoxWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DbaseWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParadoxBatchMove)->UseRealTime()->Unit(benchmark::kMillisecond);

void GrowthSizes(benchmark::internal::Benchmark* benchmark) {
    for (const int rows : {10000, 20000, 50000, 100000})
        benchmark->Arg(rows);
    benchmark->UseRealTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_ParadoxWriteGrowth)->Apply(GrowthSizes);
BENCHMARK(BM_DbaseWriteGrowth)->Apply(GrowthSizes);
BENCHMARK(BM_ParadoxReadGrowth)->Apply(GrowthSizes);
BENCHMARK(BM_DbaseReadGrowth)->Apply(GrowthSizes);

// The ratio report, plus the growth of each "Growth" benchmark: its time per
// iteration at the largest size over that at the smallest. The runs that count
// are those the ratios count, so that the growth is printed from the means
// when only aggregates are reported.
class TTableBenchReporter : public TRatioReporter {
public:
    using TRatioReporter::TRatioReporter;

    void ReportRuns(const std::vector<Run>& reports) override {
        const bool timedRuns = HasTimedRuns(reports);
        for (const Run& run : reports) {
            const int64_t records = RecordsOf(run);
            if (!Counts(run, timedRuns) || records <= 0)
                continue;
            TTotal& total = FTimes[run.run_name.function_name][records];
            total.Seconds += run.real_accumulated_time;
            total.Iterations += static_cast<double>(run.iterations);
        }
        TRatioReporter::ReportRuns(reports);
    }

    void PrintGrowth(std::ostream& out) const {
        for (const auto& [name, times] : FTimes) {
            if (times.size() < 2 || name.find("Growth") == std::string::npos)
                continue;
            const int64_t smallN = times.begin()->first;
            const int64_t largeN = times.rbegin()->first;
            const double smallTime = times.begin()->second.PerIteration();
            const double largeTime = times.rbegin()->second.PerIteration();
            char line[160];
            std::snprintf(line, sizeof line,
                          "%s: %lld records %.3f s, %lld records %.3f s, %.1fx for %.0fx the records",
                          name.c_str(), static_cast<long long>(smallN), smallTime,
                          static_cast<long long>(largeN), largeTime, largeTime / smallTime,
                          double(largeN) / double(smallN));
            out << line << '\n';
        }
    }

private:
    // Wall time and iterations of the runs at one size.
    struct TTotal {
        double Seconds = 0;
        double Iterations = 0;
        double PerIteration() const { return Seconds / Iterations; }
    };

    // The records a run wrote or read: its complexity N, which aggregates do not
    // carry, else its benchmark's argument.
    static int64_t RecordsOf(const Run& run) {
        return run.complexity_n > 0 ? run.complexity_n : std::strtoll(run.run_name.args.c_str(), nullptr, 10);
    }

    std::map<std::string, std::map<int64_t, TTotal>> FTimes;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PX_boot();
    TTableBenchReporter reporter(
        {{"Paradox read", "BM_ParadoxRead", "pxlib read", "BM_PxlibRead"},
         {"Paradox write", "BM_ParadoxWrite", "pxlib write", "BM_PxlibWrite"},
         {"pxlib read", "BM_PxlibRead", "plain read", "BM_PlainRead"},
         {"dBASE read", "BM_DbaseRead", "Paradox read", "BM_ParadoxRead"},
         {"dBASE write", "BM_DbaseWrite", "Paradox write", "BM_ParadoxWrite"},
         {"Paradox batch move", "BM_ParadoxBatchMove", "plain write with fsync", "BM_PlainWrite"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    reporter.PrintGrowth(std::cout);
    benchmark::Shutdown();
    PX_shutdown();
    return 0;
}
