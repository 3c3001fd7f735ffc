/*
 * Classifies a file name as sound or video by its extension alone through the MIME database, so
 * the file's contents are never read and a missing file still gets a type.
 */
#include "platform/media/MediaTypes.h"

#include <QMimeDatabase>

bool IsMediaFile(const QString& fileName) {
    const QString type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
    return type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/"));
}
