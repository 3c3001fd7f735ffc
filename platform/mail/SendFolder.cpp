/*
 * Empties and recreates the folder a mail's documents go into, and removes it at start-up.
 */
#include "platform/mail/SendFolder.h"

#include "platform/mail/Mailer.h"
#include "platform/rtl/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

inline constexpr const char* SSendFolderNotCreated = "Cannot create the folder %s";

} // namespace

void PrepareSendFolder(const QString& folder) {
    // Removing first keeps files of an earlier send out of this one; mkpath also makes missing
    // parent folders.
    RemoveSendFolder(folder);
    if (!QDir().mkpath(folder))
        throw EMailError(Format(SSendFolderNotCreated, {folder}));
}

void RemoveSendFolder(const QString& folder) {
    const QFileInfo info(folder);
    // Only the link itself: what it points to is not ours.
    if (info.isSymLink())
        QFile::remove(folder);
    else if (info.isDir())
        QDir(folder).removeRecursively();
}
