#include "foundation/database/RestructureTable.h"

#include "foundation/database/DatabaseFieldTable.h"
#include "foundation/winutil/BusyCursor.h"
#include "platform/db/BatchMove.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/TableDrivers.h"
#include "platform/db/TableLocator.h"
#include "platform/db/UniqueTableName.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void MoveRecords(TDataSet& source, TTable& destination, TBatchMode mode, const QStringList& mappings = {}) {
    TBatchMove move;
    move.SetAbortOnProblem(false);
    move.SetSource(&source);
    move.SetDestination(&destination);
    move.SetMode(mode);
    move.SetMappings(mappings);
    move.Execute();
}

void DefineFields(TTable& table, const TDatabaseFieldTable& fields) {
    table.IndexDefs().Clear();
    table.FieldDefs().Clear();
    for (int32_t i = 0; i < fields.Count(); ++i) {
        const TDatabaseField* field = fields.GetItem(i);
        table.FieldDefs().Add(field->Name(), DatabaseFieldType(field->FieldType()), field->Size(),
                              field->Required());
    }
}

QStringList Mappings(const TDatabaseFieldTable& fields) {
    QStringList mappings;
    for (int32_t i = 0; i < fields.Count(); ++i)
        if (!fields.GetItem(i)->IsNew())
            mappings.append(fields.GetItem(i)->Mapping());
    return mappings;
}

// The structure of the table's file as it is on disk, before the restructure.
TTableStructure StructureOnDisk(const TTable& table) {
    TTableLocation location = LocateTable(table.DatabaseName(), table.TableName(), table.TableType());
    if (!location.Exists)
        return TTableStructure();
    return TableDriver(location.Type).ReadStructure(location.DataFile, Session().Passwords());
}

// The restructured table keeps its format and the code page of its text. A .DBF
// table of no stated type is made in dBASE format; a FoxPro table must stay one,
// or its memos would move to a file FoxPro programs do not read. A table of
// another code page than Windows-1252 keeps it, or its letters would turn to "?".
void KeepFormatAndCodePage(TTable& table) {
    const TTableStructure former = StructureOnDisk(table);
    if (table.TableType() == TTableType::ttDefault && former.Type == TTableType::ttFoxPro)
        table.SetTableType(TTableType::ttFoxPro);
    table.SetCreateCodePage(former.CodePage);
}

// The former table's definitions as the temporary Paradox copy can hold them:
// an auto-increment field keeps its values as an integer, and sizes another
// format leaves open (a dBASE memo's) get Paradox's nearest.
std::vector<TFieldDefData> CopyDefinitions(const std::vector<TFieldDefData>& former) {
    std::vector<TFieldDefData> copy = former;
    for (TFieldDefData& field : copy) {
        field.Required = false;
        if (field.DataType == TFieldType::ftAutoInc)
            field.DataType = TFieldType::ftInteger;
        TSizeRule rule = SizeRule(EditFieldTypeOf(field.DataType));
        field.Size = rule.HasSize ? std::clamp(field.Size, rule.Low, rule.High) : 0;
    }
    return copy;
}

// The former table: its definitions, and a copy of its records in a Paradox
// table of a name no table in its folder has.
class TFormerTable {
public:
    explicit TFormerTable(TTable& table) {
        table.FieldDefs().Update();
        table.IndexDefs().Update();
        FFields = table.FieldDefs().Data();
        FIndexes = table.IndexDefs().Data();
        TTableLocation location = LocateTable(table.DatabaseName(), table.TableName(), table.TableType());
        QString name =
            UniqueTableName(location.Folder, QLatin1String(RestructureCopyPrefix), TTableType::ttParadox);
        FCopy.SetDatabaseName(location.Folder);
        FCopy.SetTableName(name);
        FCopy.SetTableType(TTableType::ttParadox);
        FCopy.SetCreateCodePage(table.CreateCodePage());
        FCopy.SetExclusive(true);
    }
    ~TFormerTable() {
        if (FKeep)
            return;
        try {
            if (FCopy.Exists())
                FCopy.DeleteTable();
        } catch (const Exception&) {
            // A copy that cannot be removed only takes room; the restructure's own
            // outcome is what the user must hear of.
        }
    }
    TFormerTable(const TFormerTable&) = delete;
    TFormerTable& operator=(const TFormerTable&) = delete;

    void CopyRecords(TTable& table) {
        FCopy.FieldDefs().Assign(CopyDefinitions(FFields));
        FCopy.CreateTable();
        MoveRecords(table, FCopy, TBatchMode::batAppend);
    }
    // Makes the table as it was, with its records.
    void Restore(TTable& table) {
        table.FieldDefs().Assign(FFields);
        table.IndexDefs().Assign(FIndexes);
        table.CreateTable();
        MoveRecords(FCopy, table, TBatchMode::batAppend);
    }
    TTable& Copy() { return FCopy; }
    void Keep() { FKeep = true; }

private:
    std::vector<TFieldDefData> FFields;
    std::vector<TIndexDefData> FIndexes;
    TTable FCopy;
    bool FKeep = false;
};

// Appends the copy's records to the new table; on failure puts the former table
// back and raises the first error (ERestoreError when that fails too).
void CopyBack(TTable& table, TFormerTable& former, const QStringList& mappings) {
    try {
        MoveRecords(former.Copy(), table, TBatchMode::batAppend, mappings);
    } catch (const Exception& first) {
        try {
            former.Restore(table);
        } catch (const Exception&) {
            former.Keep();
            throw ERestoreError(Format(SRestoreFailed, {former.Copy().TableFileName()}) + u'\n' +
                                first.Message());
        }
        throw;
    }
}

} // namespace

void ApplyStructure(TTable& table, const TDatabaseFieldTable& fields, bool restructuring) {
    TBusyGuard busy;
    std::unique_ptr<TFormerTable> former;
    if (restructuring) {
        KeepFormatAndCodePage(table);
        former = std::make_unique<TFormerTable>(table);
        former->CopyRecords(table);
    }
    DefineFields(table, fields);
    table.CreateTable();
    if (restructuring)
        CopyBack(table, *former, Mappings(fields));
}
