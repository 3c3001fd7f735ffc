/*
 * Helpers for database and dialog tests. One helper keeps re-arming a short timer until a visible
 * modal window is active and a caller's action accepts it. The table helpers each use a fresh
 * TTable bound to a folder and table name. One builds a table from column descriptions, and the
 * others read its field definitions or records back as text, so a test can make a table with one
 * call and check it with another.
 */
#include "tests/foundation/database/DatabaseTestSupport.h"

#include "platform/db/core/Field.h"

#include <QDir>
#include <QTimer>
#include <QWidget>

namespace {

// Each try runs from a 1 ms single-shot timer, so it fires inside whatever event loop is running,
// a modal one included. A retry is queued from the callback rather than nested on the stack, and
// the test fails once 5000 retries have passed without success.
void PollForModal(std::function<bool(QWidget* dialog)> action, int triesLeft) {
    QTimer::singleShot(1, [action, triesLeft] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible() && action(dialog))
            return;
        if (triesLeft > 0)
            PollForModal(action, triesLeft - 1);
        else
            ADD_FAILURE() << "the expected window never showed";
    });
}

} // namespace

void WhenModalReady(std::function<bool(QWidget* dialog)> action) {
    PollForModal(std::move(action), 5000);
}

// Fields are added in column order, so Fields()[i] matches columns[i]. The first column sets the
// record count, and every other column needs at least that many values, since they are indexed
// without a check. An empty column list gives a table with no records.
void MakeTable(const QString& folder, const QString& name, TTableType type,
               const std::vector<TTestColumn>& columns, int codePage) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.SetTableType(type);
    table.SetCreateCodePage(codePage);
    for (const TTestColumn& column : columns)
        table.FieldDefs().Add(column.Name, column.Type, column.Size);
    table.CreateTable();
    table.Open();
    std::size_t records = columns.empty() ? 0 : columns.front().Values.size();
    for (std::size_t record = 0; record < records; ++record) {
        table.Append();
        for (int i = 0; i < int(columns.size()); ++i)
            table.Fields()[i]->SetValue(columns[i].Values[record]);
        table.Post();
    }
    table.Close();
}

QStringList FieldSummary(const QString& folder, const QString& name) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.FieldDefs().Update();
    QStringList summary;
    for (int i = 0; i < table.FieldDefs().Count(); ++i) {
        const TFieldDef& field = table.FieldDefs().Items(i);
        summary.append(
            QStringLiteral("%1:%2:%3").arg(field.Name(), FieldTypeName(field.DataType())).arg(field.Size()));
    }
    return summary;
}

std::vector<QStringList> RecordTexts(const QString& folder, const QString& name) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(name);
    table.Open();
    std::vector<QStringList> records;
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList texts;
        for (int i = 0; i < table.FieldCount(); ++i)
            texts.append(table.Fields()[i]->AsString());
        records.push_back(texts);
    }
    return records;
}

QStringList FilesStartingWith(const QString& folder, const QString& prefix) {
    QStringList found;
    for (const QString& file : QDir(folder).entryList(QDir::Files))
        if (file.startsWith(prefix, Qt::CaseInsensitive))
            found.append(file);
    return found;
}
