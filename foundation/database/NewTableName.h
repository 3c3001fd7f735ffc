#pragma once

#include <QString>

class QWidget;
class TFileDialog;

inline constexpr const char* SChooseWritableFolder = "Choose a folder you may write to.";

// Asks dialog for the name of a new table until the name chosen lies in a folder
// that takes new files. A name the table could not be made under (a read-only
// folder, such as the program folder) is refused at once, with the file, the
// system's reason and helpContext, before any field of the table is defined,
// and the dialog asked again. False when the user cancelled.
bool ChooseNewTableName(TFileDialog& dialog, QWidget* parent, int helpContext = 0);
