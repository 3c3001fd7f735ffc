/*
 * Test helpers for mail merge: build a table of names, read the current record's name, show that
 * name on a page, answer file dialogs through a hook, and wait for a modal window.
 */
#include "tests/editor/MergeTestSupport.h"

#include "platform/db/core/Field.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/gdi/Canvas.h"

#include <gtest/gtest.h>

namespace brevanto {

void MakeNamesTable(const QString& folder, const QString& name, TTableType type, const QStringList& names) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.SetTableType(type);
    table.FieldDefs().Add(QStringLiteral("Name"), TFieldType::ftString, 20);
    // The table is created, then opened for appending; each name is appended and posted as its own
    // record.
    table.CreateTable();
    table.Open();
    for (const QString& value : names) {
        table.Append();
        table.FieldByName(QStringLiteral("Name"))->SetAsString(value);
        table.Post();
    }
    table.Close();
}

QString CurrentName(const TTable* table) {
    if (!table || !table->Active() || table->IsEmpty())
        return QString();
    return table->FieldByName(QStringLiteral("Name"))->AsString();
}

TMergeNameText::TMergeNameText() {
    MergeFields = true;
}

// The base refresh runs first; then Shown takes the name of BoundTable's current record.
void TMergeNameText::RefreshText() {
    TTestCardObject::RefreshText();
    Shown = CurrentName(BoundTable);
}

void TMergeNameText::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) {
    ++DrawCount;
    const TRect r = GetDeviceRect(canvas);
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetSize(24);
    canvas.TextOut(r.Left + dx, r.Top + dy, Shown);
}

TFileDialogAnswer::TFileDialogAnswer(const QString& fileName) {
    // The hook captures this, so the destructor must clear it; an empty fileName makes the dialog
    // report Cancel.
    TFileDialog::SetHook([this, fileName](TFileDialog& dialog) {
        ++Shown;
        if (fileName.isEmpty())
            return false;
        dialog.FileName = fileName;
        return true;
    });
}

TFileDialogAnswer::~TFileDialogAnswer() {
    TFileDialog::SetHook(nullptr);
}

namespace detail {

void PollForModalOf(std::function<bool(QWidget* dialog)> action, int triesLeft) {
    // Each try waits about 1 ms; WhenModalOf's 5000 retries allow 5001 checks before failing.
    QTimer::singleShot(1, [action, triesLeft] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible() && action(dialog))
            return;
        if (triesLeft > 0)
            PollForModalOf(action, triesLeft - 1);
        else
            ADD_FAILURE() << "the expected modal window did not show";
    });
}

} // namespace detail

} // namespace brevanto
