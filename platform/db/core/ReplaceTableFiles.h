#pragma once

#include "platform/rtl/AtomicFile.h"

#include <vector>

#include <QString>
#include <QStringList>

// Writes the files of the table dataFile as one save (ReplaceFilesAtomically):
// the new files in the order given (companions first, the data file last), then
// the old table's companions in obsolete removed. A failure raises
// EDBEngineError(OSError) naming the file, its reason and the table.
void ReplaceTableFiles(const QString& dataFile, const std::vector<TFileReplacement>& files,
                       const QStringList& obsolete);
