#include "editor/common/DamagedFile.h"

#include <QFile>
#include <QFileInfo>

namespace brevanto {

namespace {

// Numbered names tried before keeping the damaged file aside is given up.
constexpr int MaxDamagedFileVariants = 1000;

} // namespace

QString DamagedFileName(const QString& fileName) {
    const QString base = fileName + QString::fromLatin1(DamagedFileSuffix);
    for (int n = 1; n <= MaxDamagedFileVariants; ++n) {
        const QString candidate = n == 1 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return QString();
}

bool KeepDamagedFile(const QString& fileName) {
    const QString kept = DamagedFileName(fileName);
    // QFile::rename never replaces an existing file.
    return !kept.isEmpty() && QFile::rename(fileName, kept);
}

} // namespace brevanto
