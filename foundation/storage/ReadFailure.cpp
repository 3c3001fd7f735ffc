/*
 * Turns a failed object-file read into one sentence for the user. The file on disk is checked
 * first, in this order: it exists, it is not a folder, it is readable, it opens, and it starts
 * with the signature. Only a file that passes all of these is judged by the error its read raised.
 */
#include "foundation/storage/ReadFailure.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The signature every object file starts with.
const QByteArray ObjectFileSignature("LCP");

} // namespace

QString ObjectFileReadFailure(const QString& fileName, const std::exception& error) {
    const QFileInfo info(fileName);
    if (!info.exists())
        return QString::fromUtf8(SReadFailureNotFound);
    if (info.isDir())
        return QString::fromUtf8(SReadFailureFolder);
    if (!info.isReadable())
        return QString::fromUtf8(SReadFailureNoPermission);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.read(ObjectFileSignature.size()) != ObjectFileSignature)
        return QString::fromUtf8(SReadFailureNotADocument);
    // An EReadError, or any class derived from it, means the data ran out; any other error means
    // that a record's content could not be read.
    if (dynamic_cast<const EReadError*>(&error))
        return QString::fromUtf8(SReadFailureEndsEarly);
    return QString::fromUtf8(SReadFailureBadRecord);
}
