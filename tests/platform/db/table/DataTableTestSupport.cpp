/*
 * Supports the table tests with a scoped switch of the session's alias file and a test driver
 * built over the ASCII driver. TestDriver forwards checks, creation and opening to the ASCII
 * driver, with indexes stripped on the way in. Through Shown, it adds a primary key over its first
 * KeyFields fields, plus its ReadOnlyReason, on the way out. Each opened file is a TestFile
 * holding a reference to the driver, so the driver must outlive it. Appends, updates and deletes
 * pass through Write, which counts them or throws, and flushes are counted too.
 */
#include "tests/platform/db/table/DataTableTestSupport.h"

#include "platform/db/Session.h"
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>

namespace {

// Delegates to the ASCII driver's file, counting and failing writes and showing
// the test driver's structure.
class TestFile : public TTableFile {
public:
    // FStructure reads FFile, which works only because FFile is declared, and so initialised,
    // before it. Reordering the fields would read a moved-from pointer.
    TestFile(const TestDriver& driver, std::unique_ptr<TTableFile> file)
        : FDriver(driver), FFile(std::move(file)), FStructure(driver.Shown(FFile->Structure())) {}

    const TTableStructure& Structure() const override { return FStructure; }
    // In key order, as a keyed format keeps them.
    std::vector<TRecord> ReadRecords() override {
        // A stable sort over the first KeyFields values gives key order and keeps records with
        // equal keys in the order read. With KeyFields 0 the comparator always returns false, so
        // the order is left as it came.
        std::vector<TRecord> records = FFile->ReadRecords();
        const std::size_t keys = std::size_t(FDriver.KeyFields);
        std::stable_sort(records.begin(), records.end(), [keys](const TRecord& a, const TRecord& b) {
            for (std::size_t i = 0; i < keys && i < a.Values.size(); ++i) {
                // Values are compared under code page 1252, and the first key field that differs
                // decides.
                if (const int order = CompareValues(a.Values[i], b.Values[i], 1252); order != 0) {
                    return order < 0;
                }
            }
            return false;
        });
        return records;
    }
    void AppendRecord(TRecord& record) override {
        // Write runs before the inner call, so a failing write throws before the file is changed,
        // and it is not counted.
        FDriver.Write();
        FFile->AppendRecord(record);
    }
    void UpdateRecord(const TRecord& record) override {
        FDriver.Write();
        FFile->UpdateRecord(record);
    }
    void DeleteRecord(const TRecord& record) override {
        FDriver.Write();
        FFile->DeleteRecord(record);
    }
    // Emptying and batch bounds are neither counted nor failed.
    void Empty() override { FFile->Empty(); }
    void BeginBatch() override { FFile->BeginBatch(); }
    void EndBatch() override { FFile->EndBatch(); }
    void Flush(const std::vector<const TRecord*>& records) override {
        // Flushes is mutable, so it can be counted through the const driver reference.
        ++FDriver.Flushes;
        FFile->Flush(records);
    }

private:
    const TestDriver& FDriver;
    std::unique_ptr<TTableFile> FFile;
    TTableStructure FStructure;
};

// Takes the structure by value, so the caller's copy keeps its indexes.
TTableStructure WithoutIndexes(TTableStructure structure) {
    structure.Indexes.clear();
    return structure;
}

} // namespace

// FFormer is read from the session in the initialiser list, before the body points the session at
// the new file. FDir, declared first, already exists by then.
AliasFile::AliasFile(const QByteArray& text) : FFormer(Session().ConfigFile()) {
    Session().SetConfigFile(FDir.WriteFile(QStringLiteral("Aliases.ini"), text));
}

// Puts back the alias file that was current at construction.
AliasFile::~AliasFile() {
    Session().SetConfigFile(FFormer);
}

QString TestDriver::DefaultExtension() const {
    return AsciiDriver().DefaultExtension();
}

QStringList TestDriver::FamilyPatterns() const {
    return AsciiDriver().FamilyPatterns();
}

void TestDriver::CheckStructure(const TTableStructure& structure) const {
    // The ASCII driver never receives the key that Shown adds; ReadStructure puts the key back on
    // the structure it returns.
    AsciiDriver().CheckStructure(WithoutIndexes(structure));
}

TTableStructure TestDriver::ReadStructure(const QString& dataFile, const QStringList& passwords) const {
    return Shown(AsciiDriver().ReadStructure(dataFile, passwords));
}

void TestDriver::CreateTable(const QString& dataFile, const TTableStructure& structure) const {
    AsciiDriver().CreateTable(dataFile, WithoutIndexes(structure));
}

std::unique_ptr<TTableFile> TestDriver::Open(const QString& dataFile, TOpenMode mode,
                                             const QStringList& passwords) const {
    return std::make_unique<TestFile>(*this, AsciiDriver().Open(dataFile, mode, passwords));
}

TTableStructure TestDriver::Shown(TTableStructure structure) const {
    // Example: KeyFields 2 on Name, Age and Born gives one primary unique index over Name and Age.
    // A count above the number of fields stops at the last field. Any indexes the structure had
    // are replaced.
    if (KeyFields > 0) {
        TIndexDefData key;
        key.Options = TIndexOption::ixPrimary | TIndexOption::ixUnique;
        for (int i = 0; i < KeyFields && i < int(structure.Fields.size()); ++i) {
            key.Fields.append(structure.Fields[std::size_t(i)].Name);
        }
        structure.Indexes = {key};
    }
    // Copied even when empty, so the driver's setting always replaces the file's.
    structure.ReadOnlyReason = ReadOnlyReason;
    return structure;
}

void TestDriver::Write() const {
    // Example with FailWritesAfter 2: writes with Writes at 0 and 1 pass, raising it to 1 and 2.
    // The third finds 2 >= 2 and throws without counting, so every later write fails as well.
    if (FailWritesAfter >= 0 && Writes >= FailWritesAfter) {
        throw EDBEngineError(TDBErrorCode::OSError, QStringLiteral("No space left on device"), QString());
    }
    ++Writes;
}

std::unique_ptr<TTable> PeopleTable(const QString& folder, const QString& name) {
    auto table = std::make_unique<TTable>();
    table->SetDatabaseName(folder);
    table->SetTableName(name);
    return table;
}

void CreatePeople(const QString& folder, const std::vector<std::pair<QString, int>>& rows,
                  const QString& name) {
    // Born is never set, so it stays as Append leaves it.
    auto table = PeopleTable(folder, name);
    table->FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    table->FieldDefs().Add(QStringLiteral("Age"), TFieldType::ftSmallint);
    table->FieldDefs().Add(QStringLiteral("Born"), TFieldType::ftDate);
    table->CreateTable();
    table->Open();
    for (const auto& [person, age] : rows) {
        table->Append();
        table->FieldByName(QStringLiteral("Name"))->SetAsString(person);
        table->FieldByName(QStringLiteral("Age"))->SetAsInteger(age);
        table->Post();
    }
    table->Close();
}

QStringList Names(TTable& table) {
    QStringList names;
    // Starts at First whatever the current record is.
    for (table.First(); !table.Eof(); table.Next()) {
        names.append(table.FieldByName(QStringLiteral("Name"))->AsString());
    }
    return names;
}

void AppendNamed(TTable& table, const QString& name) {
    table.Append();
    table.FieldByName(QStringLiteral("Name"))->SetAsString(name);
    table.Post();
}
