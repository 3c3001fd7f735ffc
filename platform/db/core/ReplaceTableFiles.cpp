/*
 * Runs the atomic file replacement and turns its file-creation error into an engine error carrying
 * its message and the table.
 */
#include "platform/db/core/ReplaceTableFiles.h"

#include "platform/db/core/DBExceptions.h"

void ReplaceTableFiles(const QString& dataFile, const std::vector<TFileReplacement>& files,
                       const QStringList& obsolete) {
    try {
        ReplaceFilesAtomically(files, obsolete);
    } catch (const EFCreateError& error) {
        throw EDBEngineError(TDBErrorCode::OSError, error.Message(), TableContext(dataFile));
    }
}
