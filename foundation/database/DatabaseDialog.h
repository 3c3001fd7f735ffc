#pragma once

#include "foundation/database/EditFieldType.h"
#include "platform/db/Table.h"

#include <QObject>
#include <QPointer>
#include <QString>

inline constexpr const char* SNoDataSet =
    "You must set the value of the DataSet property in the TDatabaseDialog component named '%s'.";

// Lets the user define the fields of a new table, or change those of an existing
// one, in the field-list editor (TEditDatabaseForm). The component's name (the
// object name) appears in its message.
class TDatabaseDialog : public QObject {
public:
    explicit TDatabaseDialog(QObject* owner = nullptr);
    ~TDatabaseDialog() override;

    // The types the field editor offers (besides those the table already has);
    // all at first. The empty set stores {eftString}.
    TFieldTypeSet AllowedFieldTypes() const { return FAllowedFieldTypes; }
    void SetAllowedFieldTypes(TFieldTypeSet types);
    // Ask before a field is deleted; on at first.
    bool ConfirmDeletion() const { return FConfirmDeletion; }
    void SetConfirmDeletion(bool confirm) { FConfirmDeletion = confirm; }
    // The table; none again when it is destroyed.
    TTable* DataSet() const { return FDataSet; }
    void SetDataSet(TTable* dataSet) { FDataSet = dataSet; }
    // Where the new table's name is asked first.
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& folder) { FInitialDir = folder; }

    // Runs the editor; true when the user confirmed it and the table was made.
    // Without a data set it shows an error and answers false.
    bool Execute();

private:
    TFieldTypeSet FAllowedFieldTypes = TFieldTypeSet::All();
    bool FConfirmDeletion = true;
    QPointer<TTable> FDataSet;
    QString FInitialDir;
};
