#include "foundation/database/DatabaseSaveDialog.h"

#include <QDir>
#include <QFileInfo>

bool TDatabaseSaveDialog::Execute(QWidget* parent) {
    if (Hook())
        return Hook()(*this);
    const QString fileName = FileName;
    const int filterIndex = FilterIndex;
    if (!Run(parent, true))
        return false;
    // Only a folder that exists may hold the new table.
    if (QFileInfo(FileName).absoluteDir().exists())
        return true;
    FileName = fileName;
    FilterIndex = filterIndex;
    return false;
}
