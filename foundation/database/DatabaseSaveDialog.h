#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// The dialog that asks for the name of a new database table: a save dialog with
// a title, a filter list ("Paradox (*.db)|*.db|..."), a default extension that
// follows the chosen filter, a prompt before an existing file is replaced, and
// only existing folders accepted.
class TDatabaseSaveDialog {
public:
    QString Title;
    // Without its dot: "db".
    QString DefaultExt;
    // Pairs of description and pattern, all separated by "|".
    QString Filter;
    // The chosen filter, from 1.
    int FilterIndex = 1;
    QString InitialDir;
    QString FileName;

    // Shows the dialog; true when a name was chosen (FileName and FilterIndex
    // then say which).
    bool Execute(QWidget* parent = nullptr);

    // Test seam: while a hook is set, Execute calls it instead of showing a
    // window; it may set FileName and FilterIndex and answers as the user would.
    using THook = std::function<bool(TDatabaseSaveDialog& dialog)>;
    static void SetHook(THook hook);

    // The descriptions of Filter, in order.
    QStringList FilterNames() const;
    // The extension of filter index's pattern ("db" for "*.db"), from 1.
    QString FilterExtension(int index) const;
};
