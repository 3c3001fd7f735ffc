#pragma once

#include "platform/db/Table.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

// Runs action on the modal window showing, from inside its modal loop, until
// action answers true (it is done). Call it before the code that opens the window.
void WhenModalReady(std::function<bool(QWidget* dialog)> action);

// Runs action once on the next modal window of class TForm.

template <typename TForm>
void WhenShown(std::function<void(TForm&)> action) {
    WhenModalReady([action](QWidget* dialog) {
        auto* form = qobject_cast<TForm*>(dialog);
        if (!form)
            return false;
        action(*form);
        return true;
    });
}

// A field of a test table and the values of its records.
struct TTestColumn {
    QString Name;
    TFieldType Type;
    int Size = 0;
    std::vector<QVariant> Values = {};
};

// Makes the table and fills it (a record per value of the first column).
void MakeTable(const QString& folder, const QString& name, TTableType type,
               const std::vector<TTestColumn>& columns, int codePage = 1252);

// The fields of a table as "Name:Type:Size" and its records as texts.
QStringList FieldSummary(const QString& folder, const QString& name);
std::vector<QStringList> RecordTexts(const QString& folder, const QString& name);

// The table files of a folder whose names begin with prefix (case-blind).
QStringList FilesStartingWith(const QString& folder, const QString& prefix);
