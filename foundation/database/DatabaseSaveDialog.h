#pragma once

#include "platform/filedialog/FileDialog.h"

// The dialog that asks for the name of a new database table: a save dialog with
// a title, a filter list ("Paradox (*.db)|*.db|..."), a default extension that
// follows the chosen filter, a prompt before an existing file is replaced, and
// only existing folders accepted. Tests answer it through TFileDialog::SetHook.
class TDatabaseSaveDialog : public TSaveDialog {
public:
    // True when a name in an existing folder was chosen (FileName and
    // FilterIndex then say which).
    bool Execute(QWidget* parent = nullptr) override;
};
