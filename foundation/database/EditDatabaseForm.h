#pragma once

#include "foundation/database/DatabaseFieldTable.h"
#include "foundation/database/DatabaseSaveDialog.h"
#include "foundation/database/EditFieldType.h"
#include "foundation/dialogs/Dialog.h"
#include "platform/db/Table.h"

#include <memory>

#include <QPointer>

class QLabel;
class TBitBtn;
class TFieldGrid;

// Captions and messages of the structure dialog.
inline constexpr const char* SRestructureCaption = "Restructure Database Fields";
inline constexpr const char* SCreateCaption = "Create Database";
inline constexpr const char* SNoExclusiveAccess = "You do not have exclusive access to the database.";
inline constexpr const char* SConfirmDeleteField = "Are you sure that you want to delete the field '%s'?";
inline constexpr const char* SNewDatabaseFilter =
    "Paradox (*.db)|*.db|Access (*.mdb)|*.mdb|dBase (*.dbf)|*.dbf|FoxPro (*.dbf)|*.dbf|ASCII (*.txt)|*.txt";
// The filter entry that makes a .DBF name a FoxPro table.
inline constexpr int FoxProFilterIndex = 4;

// The table type of a new table's file name: the merge table's kind
// (MergeTableType.h), a ".DBF" FoxPro with the FoxPro filter entry; anything
// else by the engine's rule for its extension (ttDefault).
TTableType TableTypeOfNewName(const QString& fileName, int filterIndex);

// The field-list editor of the structure dialog: the fields of a table to create
// or to restructure, in a grid, with buttons to add, change, delete and move
// them. Closing it with Create (or Modify) makes the table so; an error there is
// shown and the editor stays open, unless the former table could not be put back
// (then it ends with mrCancel).
class TEditDatabaseForm : public TDialog {
    Q_OBJECT
public:
    explicit TEditDatabaseForm(QWidget* parent = nullptr);
    ~TEditDatabaseForm() override;

    QLabel* LFields = nullptr;
    TFieldGrid* FieldGrid = nullptr;
    TBitBtn* BAdd = nullptr;
    TBitBtn* BDelete = nullptr;
    TBitBtn* BChange = nullptr;
    TBitBtn* BUp = nullptr;
    TBitBtn* BDown = nullptr;
    TBitBtn* BCreate = nullptr;
    TBitBtn* Cancel = nullptr;
    TDatabaseSaveDialog CreateDialog;

    TFieldTypeSet AllowedTypes() const { return FAllowedTypes; }
    void SetAllowedTypes(TFieldTypeSet types) { FAllowedTypes = types; }
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool confirm) { FConfirmDelete = confirm; }
    TTable* DataSet() const { return FDataSet; }
    void SetDataSet(TTable* dataSet) { FDataSet = dataSet; }
    TDatabaseFieldTable& Fields() { return *FFields; }
    bool Restructuring() const { return FRestructuring; }

    // Reads the table's fields (or, for a table that does not exist, asks for a
    // new table's name when it has none), shows the editor and gives the data set
    // back its active state. Returns the modal result; mrCancel without showing
    // the editor when the table cannot be had exclusively or cannot be read, and
    // when it is a CSV file, which is not restructured (saying so, the table left
    // as it was).
    int Execute();

    // Shows the fields in the grid.
    void FillGrid();
    // Delete, Change and Create need fields; Up and Down a row to move to.
    void UpdateButtons();
    void FieldGridSelectCell(int row);
    // Add and Change.
    void BAddClick(QObject* sender);
    void BDeleteClick(QObject* sender);
    void BUpClick(QObject* sender);
    void BDownClick(QObject* sender);
    void FieldGridRowMoved(int from, int to);

    // Ending with a result other than mrCancel applies the structure.
    bool CloseQuery() override;

protected:
    void BeforeShowModal() override;

private:
    int ReadStructure();
    void LoadFields();
    bool ChooseNewTable();
    void MoveField(int from, int to);
    void SetCell(int row, int column, const QString& text);

    TFieldTypeSet FAllowedTypes = TFieldTypeSet::All();
    bool FConfirmDelete = true;
    QPointer<TTable> FDataSet;
    std::unique_ptr<TDatabaseFieldTable> FFields;
    bool FRestructuring = false;
    bool FWasActive = false;
};
