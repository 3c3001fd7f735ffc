#include "editor/EventFile.h"

#include "editor/EventTable.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/winutil/MessageBoxes.h"

#include <exception>

#include <QFile>
#include <QFileInfo>

namespace {

// Numbered names tried before keeping the damaged file aside is given up.
constexpr int MaxDamagedFileVariants = 1000;

// Renames the damaged file so that nothing replaces it; false when it stays.
bool KeepDamagedEventFile(const QString& fileName) {
    const QString kept = DamagedEventFileName(fileName);
    // QFile::rename never replaces an existing file.
    return !kept.isEmpty() && QFile::rename(fileName, kept);
}

} // namespace

QString DamagedEventFileName(const QString& fileName) {
    const QString base = fileName + QString::fromLatin1(DamagedEventFileSuffix);
    for (int n = 1; n <= MaxDamagedFileVariants; ++n) {
        const QString candidate = n == 1 ? base : QStringLiteral("%1.%2").arg(base).arg(n);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
    return QString();
}

std::unique_ptr<TEventTable> LoadEventFile(const QString& fileName) {
    // Unregistered classes would make every sound file read as damaged.
    RegisterEventClasses();
    if (!QFileInfo::exists(fileName))
        return std::make_unique<TEventTable>();
    try {
        // A file whose root is null holds no calendar either.
        if (std::unique_ptr<TEventTable> table = LoadObjectFileAs<TEventTable>(fileName))
            return table;
    } catch (const std::exception&) {
        // Whatever the damage, the user hears the same below.
    }
    ErrorBox(QString::fromUtf8(SErrorReadingEventFile));
    auto table = std::make_unique<TEventTable>();
    table->SetModified(KeepDamagedEventFile(fileName));
    return table;
}

bool SaveEventFile(const QString& fileName, TEventTable& table) {
    if (!table.Modified())
        return true;
    try {
        SaveObjectFile(fileName, &table);
    } catch (const std::exception&) {
        ErrorBox(QString::fromUtf8(SErrorWritingEventFile));
        return false;
    }
    table.SetModified(false);
    return true;
}
