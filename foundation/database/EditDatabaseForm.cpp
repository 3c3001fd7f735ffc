/*
 * Edits a table's field list in a grid and, on Create or Modify, makes or restructures the table.
 * Execute refuses CSV tables, closes the data set and calls ReadStructure, which either loads the
 * existing fields (LoadFields, setting FRestructuring) or, for a missing table, gets a name
 * through ChooseNewTable; it then shows the form and reopens the data set if it was active.
 * FFields is the single list that every button, the grid and ApplyStructure work on; FillGrid
 * redraws the grid from it after each change. CloseQuery applies the structure and keeps the form
 * open on errors.
 */
#include "foundation/database/EditDatabaseForm.h"

#include "foundation/database/FieldEditForm.h"
#include "foundation/database/FieldGrid.h"
#include "foundation/database/MergeTableType.h"
#include "foundation/database/NewTableName.h"
#include "foundation/database/RestructureTable.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/TableLocator.h"
#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/core/DBConsts.h"
#include "platform/rtl/Format.h"

#include <algorithm>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

TBitBtn* MakeButton(QWidget* parent, const QString& caption) {
    auto* button = new TBitBtn(parent);
    button->setText(caption);
    return button;
}

// Arrow buttons show only an icon, so the accessible name is their only text.
TBitBtn* MakeArrowButton(QWidget* parent, QStyle::StandardPixmap arrow, const QString& name) {
    auto* button = new TBitBtn(parent);
    button->setIcon(parent->style()->standardIcon(arrow));
    button->setAccessibleName(name);
    return button;
}

// A CSV file's columns are those of its first line: it is not restructured.
bool IsCsvTable(const TTable& table) {
    // With no table name there is nothing to locate, so it is not taken as CSV.
    if (table.TableName().isEmpty())
        return false;
    try {
        const TTableLocation location =
            LocateTable(table.DatabaseName(), table.TableName(), table.TableType());
        return location.Type == TTableType::ttASCII && IsCsvDataFile(location.DataFile);
    } catch (const EDBEngineError&) {
        return false;
    }
}

} // namespace

TTableType TableTypeOfNewName(const QString& fileName, int filterIndex) {
    const TTableType type = MergeTableType(fileName);
    // With the FoxPro filter entry chosen, a name that MergeTableType takes as dBase becomes
    // FoxPro; any other filter entry leaves the type as MergeTableType gives it.
    return type == TTableType::ttDBase && filterIndex == FoxProFilterIndex ? TTableType::ttFoxPro : type;
}

TEditDatabaseForm::TEditDatabaseForm(QWidget* parent)
    : TDialog(parent), FFields(std::make_unique<TDatabaseFieldTable>()) {
    resize(528, 294);
    LFields = new QLabel(QStringLiteral("&Fields:"), this);
    FieldGrid = new TFieldGrid(this);
    FieldGrid->setColumnCount(4);
    FieldGrid->setHorizontalHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Field Type"),
                                          QStringLiteral("Field Size"), QStringLiteral("Field Required")});
    LFields->setBuddy(FieldGrid);
    BAdd = MakeButton(this, QStringLiteral("&Add Field"));
    BDelete = MakeButton(this, QStringLiteral("&Delete Field"));
    BChange = MakeButton(this, QStringLiteral("&Change Field..."));
    BUp = MakeArrowButton(this, QStyle::SP_ArrowUp, QStringLiteral("Up"));
    BDown = MakeArrowButton(this, QStyle::SP_ArrowDown, QStringLiteral("Down"));
    BCreate = MakeButton(this, QStringLiteral("Create"));
    // Create ends the form with mrOk, which CloseQuery takes as the order to apply the structure.
    BCreate->SetModalResult(mrOk);
    BCreate->SetDefault(true);
    // It stays disabled until UpdateButtons finds at least one field.
    BCreate->setEnabled(false);
    Cancel = new TCancelButton(this);
    CreateDialog.Title = QStringLiteral("New Database Name");
    CreateDialog.DefaultExt = QStringLiteral("db");
    CreateDialog.Filter = QLatin1String(SNewDatabaseFilter);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->addWidget(LFields);
    gridColumn->addWidget(FieldGrid);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(BUp);
    arrows->addWidget(BDown);
    auto* buttons = new QVBoxLayout;
    for (TBitBtn* button : {BAdd, BDelete, BChange})
        buttons->addWidget(button);
    buttons->addLayout(arrows);
    buttons->addStretch();
    buttons->addWidget(BCreate);
    buttons->addWidget(Cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(gridColumn, 1);
    layout->addLayout(buttons);

    BAdd->OnClick = [this](QObject* sender) { BAddClick(sender); };
    // Add and Change share one handler, which tells them apart by the sender.
    BChange->OnClick = [this](QObject* sender) { BAddClick(sender); };
    BDelete->OnClick = [this](QObject* sender) { BDeleteClick(sender); };
    BUp->OnClick = [this](QObject* sender) { BUpClick(sender); };
    BDown->OnClick = [this](QObject* sender) { BDownClick(sender); };
    FieldGrid->OnSelectCell = [this](QObject*, int row) { FieldGridSelectCell(row); };
    FieldGrid->OnRowMoved = [this](QObject*, int from, int to) { FieldGridRowMoved(from, to); };
}

TEditDatabaseForm::~TEditDatabaseForm() = default;

int TEditDatabaseForm::Execute() {
    // The check runs before the data set is closed, so a CSV table is left active or not as it
    // was.
    if (IsCsvTable(*FDataSet)) {
        ErrorBox(QString::fromLatin1(SCsvNotCreated));
        return mrCancel;
    }
    FWasActive = FDataSet->Active();
    // The table is closed so its structure can be read and probed for exclusive use.
    FDataSet->Close();
    int result = ReadStructure();
    // mrNone from ReadStructure means go on to the form; any other result ends Execute at once.
    if (result != mrNone)
        return result;
    result = ShowModal();
    // The pointer is guarded: a table destroyed while the form was open is not reopened.
    if (FWasActive && FDataSet)
        FDataSet->Open();
    return result;
}

// The table's fields when it exists; a name for a new table when it does not.
// Only a table that does not exist goes to creating: a table that cannot be read
// is reported, never replaced by an empty one.
int TEditDatabaseForm::ReadStructure() {
    try {
        FDataSet->FieldDefs().Update();
    } catch (const EDBEngineError& e) {
        // Only a missing table leads to creating; any other error ends with mrCancel after the
        // message.
        if (e.ErrorCode() != TDBErrorCode::NoSuchTable) {
            ErrorBox(e.Message());
            return mrCancel;
        }
        if (!ChooseNewTable())
            return mrCancel;
        // LoadFields is skipped, so the list starts empty and FRestructuring stays false.
        setWindowTitle(QLatin1String(SCreateCaption));
        return mrNone;
    }
    // Opening exclusively and closing at once probes whether the table can be had alone; a busy
    // table gets the exclusive-access message.
    FDataSet->SetExclusive(true);
    try {
        FDataSet->Open();
        FDataSet->Close();
    } catch (const EDBEngineError& e) {
        ErrorBox(e.ErrorCode() == TDBErrorCode::TableBusy ? QString::fromLatin1(SNoExclusiveAccess)
                                                          : e.Message());
        return mrCancel;
    }
    LoadFields();
    return mrNone;
}

void TEditDatabaseForm::LoadFields() {
    setWindowTitle(QLatin1String(SRestructureCaption));
    FRestructuring = true;
    const TFieldDefs& definitions = FDataSet->FieldDefs();
    for (int i = 0; i < definitions.Count(); ++i) {
        const TFieldDef& definition = definitions.Items(i);
        auto field = std::make_unique<TDatabaseField>();
        // A first name on a fresh field sets the mapping to that name alone, so a later rename
        // maps back to it.
        field->SetName(definition.Name());
        field->SetFieldType(EditFieldTypeOf(definition.DataType()));
        // Types without a size keep 0 whatever size the definition reports.
        field->SetSize(static_cast<int16_t>(SizeRule(field->FieldType()).HasSize ? definition.Size() : 0));
        field->SetRequired(definition.Required());
        FFields->AddField(std::move(field));
    }
    BCreate->setText(QStringLiteral("Modify"));
}

// A data set with neither a folder nor a table name gets the name chosen in
// CreateDialog, in a folder that takes new files. The chosen path is used as it
// is: on this system upper-casing it would name another file.
bool TEditDatabaseForm::ChooseNewTable() {
    // A data set that already has a folder or a table name is created under that name with no
    // dialog.
    if (!FDataSet->DatabaseName().isEmpty() || !FDataSet->TableName().isEmpty())
        return true;
    if (!ChooseNewTableName(CreateDialog, this))
        return false;
    QFileInfo chosen(CreateDialog.FileName);
    // The filter offers Access, but a chosen .mdb name is refused with SAccessNotSupported.
    if (chosen.suffix().compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0) {
        ErrorBox(QString::fromLatin1(SAccessNotSupported));
        return false;
    }
    // The folder and the file name are stored apart, the type coming from the name and the filter
    // entry chosen.
    FDataSet->SetDatabaseName(chosen.absolutePath());
    FDataSet->SetTableName(chosen.fileName());
    FDataSet->SetTableType(TableTypeOfNewName(chosen.fileName(), CreateDialog.FilterIndex));
    return true;
}

void TEditDatabaseForm::BeforeShowModal() {
    UpdateButtons();
    FillGrid();
    FieldGrid->SetRow(0);
    // Row 0 always exists, since FillGrid keeps one row; the arrow buttons are then set for it.
    FieldGridSelectCell(FieldGrid->Row());
}

void TEditDatabaseForm::SetCell(int row, int column, const QString& text) {
    QTableWidgetItem* item = FieldGrid->item(row, column);
    // Cells are created on first use and reused after that.
    if (!item) {
        item = new QTableWidgetItem;
        FieldGrid->setItem(row, column, item);
    }
    item->setText(text);
}

void TEditDatabaseForm::FillGrid() {
    const int count = FFields->Count();
    // The grid keeps one row even with no fields, blanked below, so a current row always exists.
    FieldGrid->setRowCount(std::max(1, count));
    if (count == 0)
        for (int column = 0; column < FieldGrid->columnCount(); ++column)
            SetCell(0, column, QString());
    for (int i = 0; i < count; ++i) {
        const TDatabaseField* field = FFields->GetItem(i);
        SetCell(i, 0, field->Name());
        SetCell(i, 1, EditFieldTypeName(field->FieldType()));
        // A type without a size shows an empty size cell instead of 0.
        SetCell(i, 2, SizeRule(field->FieldType()).HasSize ? QString::number(field->Size()) : QString());
        SetCell(i, 3, field->Required() ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

void TEditDatabaseForm::UpdateButtons() {
    const bool hasFields = FFields->Count() > 0;
    BDelete->setEnabled(hasFields);
    BChange->setEnabled(hasFields);
    BCreate->setEnabled(hasFields);
    // The arrow buttons depend on the field count too, so they are set again for the current row.
    FieldGridSelectCell(FieldGrid->Row());
}

void TEditDatabaseForm::FieldGridSelectCell(int row) {
    BUp->setEnabled(row > 0);
    // With 3 fields, row 1 enables Down and row 2 does not; with no fields, row 0 is not below -1,
    // so Down is off.
    BDown->setEnabled(row >= 0 && row < FFields->Count() - 1);
}

void TEditDatabaseForm::BAddClick(QObject* sender) {
    // The second argument is true only when Change was pressed.
    TFieldEditForm editor(this, sender == BChange);
    // Buttons are refreshed only when the editor was not cancelled.
    if (editor.ShowModal() != mrCancel)
        UpdateButtons();
}

void TEditDatabaseForm::BDeleteClick(QObject* sender) {
    const int row = FieldGrid->Row();
    // The blank row shown when there are no fields is not a field and is ignored.
    if (row < 0 || row >= FFields->Count())
        return;
    if (FConfirmDelete && !Confirm(Format(SConfirmDeleteField, {FFields->GetItem(row)->Name()})))
        return;
    FFields->Delete(row);
    FillGrid();
    // Deleting row 2 of 3 leaves 2 rows and selects min(2, 1) = 1; deleting the last field leaves
    // the blank row 0.
    FieldGrid->SetRow(std::min(row, FieldGrid->rowCount() - 1));
    UpdateButtons();
}

void TEditDatabaseForm::MoveField(int from, int to) {
    const int count = FFields->Count();
    // Out-of-range ends and a move onto itself do nothing, so Up on row 0 (to -1) and Down on the
    // last row are ignored.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    FFields->Move(from, to);
    FillGrid();
    // The moved field stays current, and the arrows are set for its new place.
    FieldGrid->SetRow(to);
    FieldGridSelectCell(to);
}

void TEditDatabaseForm::BUpClick(QObject* sender) {
    MoveField(FieldGrid->Row(), FieldGrid->Row() - 1);
}

void TEditDatabaseForm::BDownClick(QObject* sender) {
    MoveField(FieldGrid->Row(), FieldGrid->Row() + 1);
}

void TEditDatabaseForm::FieldGridRowMoved(int from, int to) {
    MoveField(from, to);
}

bool TEditDatabaseForm::CloseQuery() {
    if (!TDialog::CloseQuery())
        return false;
    // Cancel, or a data set destroyed meanwhile, closes without applying anything.
    if (ModalResult() == mrCancel || !FDataSet)
        return true;
    try {
        // FRestructuring chooses between changing the loaded table and creating a new one from the
        // list.
        ApplyStructure(*FDataSet, *FFields, FRestructuring);
        return true;
    } catch (const ERestoreError& e) {
        // The table is not what it was: trying again from this list would work on
        // a table the list no longer describes.
        TApplication::HandleException(this, e);
        // This close is refused, and the queued reject then ends the form with a cancel once
        // CloseQuery has returned.
        QMetaObject::invokeMethod(
            this, [this] { reject(); }, Qt::QueuedConnection);
    } catch (const Exception& e) {
        // Any other failure is shown and the form stays open with the same list for another try.
        TApplication::HandleException(this, e);
    }
    return false;
}
