#pragma once

#include <QString>
#include <QStringList>

// What a folder holds, to see whether something wrote into it: one line per
// file or folder below it ("name|size|modified"), sorted; the folders named in
// skip (relative to folder) are left out with what they hold.
QStringList FolderState(const QString& folder, const QStringList& skip = {});
