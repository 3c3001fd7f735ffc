/*
 * Reserves a fresh table name in a folder by trying the prefix plus four digits with the driver's
 * extension. The folder's existing base names are read once and skipped case-blind. Each remaining
 * candidate is claimed by creating its file with O_EXCL, so a name taken meanwhile by another
 * process gives EEXIST and the next number is tried.
 */
#include "platform/db/UniqueTableName.h"

#include "platform/db/TableDrivers.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

namespace {

constexpr int Names = 10000;
const char* const SNoNameLeft = "The folder %s has no free name for a table beginning with %s.";

// The base names of the folder's files, upper-cased.
QSet<QString> BaseNamesIn(const QString& folder) {
    QSet<QString> names;
    for (const QString& entry :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        names.insert(ChangeFileExt(entry, QString()).toUpper());
    }
    return names;
}

} // namespace

QString UniqueTableName(const QString& folder, const QString& prefix, TTableType type) {
    const QString extension = TableDriver(type).DefaultExtension();
    const QSet<QString> taken = BaseNamesIn(folder);
    // Starting at a random number and wrapping modulo 10000 visits each of the 10000 numbers once;
    // for example, start 9998 tries 9998, 9999, 0000, 0001 and so on.
    const int start = int(QRandomGenerator::global()->bounded(Names));
    for (int i = 0; i < Names; ++i) {
        const QString baseName =
            prefix + QStringLiteral("%1").arg((start + i) % Names, 4, 10, QLatin1Char('0'));
        if (taken.contains(baseName.toUpper())) {
            continue;
        }
        const QString name = baseName + extension;
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int handle = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (handle >= 0) {
            ::close(handle);
            return name;
        }
        // Any failure other than an existing file stops the search at once instead of trying
        // further numbers.
        if (errno != EEXIST) {
            throw EDBEngineError(TDBErrorCode::OSError, QString::fromLocal8Bit(std::strerror(errno)),
                                 TableContext(QDir(folder).filePath(name)));
        }
    }
    throw EDBEngineError(TDBErrorCode::OSError, Format(SNoNameLeft, {folder, prefix}), QString());
}
