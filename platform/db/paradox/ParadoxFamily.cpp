/*
 * Finds the files that share a Paradox table's base name by listing the data file's folder and
 * comparing complete base names without regard to case. Suffix patterns then pick out either all
 * family files or only secondary indexes. ParadoxCompanion returns an existing file with the
 * wanted extension, or builds the name for a new one.
 */
#include "platform/db/paradox/ParadoxFamily.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The data file's folder entries whose base name is the table's, case-blind.
QStringList SameBaseEntries(const QString& dataFile) {
    const QFileInfo info(dataFile);
    const QString base = info.completeBaseName();
    QStringList entries;
    // Hidden and system files are listed too, in name order, which is the order ParadoxCompanion
    // falls back on.
    const QStringList all = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : all) {
        const QFileInfo candidate(entry);
        // The data file itself also passes here; the suffix patterns, which have no DB, keep it
        // out of the family lists.
        if (candidate.completeBaseName().compare(base, Qt::CaseInsensitive) == 0 &&
            !candidate.suffix().isEmpty())
            entries.append(entry);
    }
    return entries;
}

bool IsFamilyExtension(const QString& suffix) {
    static const QRegularExpression pattern(QStringLiteral("^(PX|MB|VAL|TV|[XY][0-9A-F]{2}|[XY]G[0-9A-F])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(suffix).hasMatch();
}

bool IsSecondaryIndexExtension(const QString& suffix) {
    static const QRegularExpression pattern(QStringLiteral("^([XY][0-9A-F]{2}|[XY]G[0-9A-F])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(suffix).hasMatch();
}

QStringList FamilyEntries(const QString& dataFile, bool (*accepts)(const QString&)) {
    const QDir dir = QFileInfo(dataFile).dir();
    QStringList files;
    for (const QString& entry : SameBaseEntries(dataFile))
        if (accepts(QFileInfo(entry).suffix()))
            files.append(dir.filePath(entry));
    return files;
}

} // namespace

QString ParadoxCompanion(const QString& dataFile, const QString& extension) {
    const QFileInfo info(dataFile);
    const QString exact = info.completeBaseName() + QLatin1Char('.') + extension;
    const QStringList entries = SameBaseEntries(dataFile);
    QString found;
    for (const QString& entry : entries) {
        if (QFileInfo(entry).suffix().compare(extension, Qt::CaseInsensitive) != 0)
            continue;
        // The exact spelling replaces any earlier find; otherwise the first match in listing order
        // is kept.
        if (entry == exact || found.isEmpty())
            found = entry;
    }
    if (!found.isEmpty())
        return info.dir().filePath(found);
    const QString suffix = info.suffix();
    // Only an all-lowercase suffix with letters counts: t.db gives t.mb, while T.Db or a name
    // without a suffix gives T.MB.
    const bool lower = !suffix.isEmpty() && suffix == suffix.toLower() && suffix != suffix.toUpper();
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') +
                               (lower ? extension.toLower() : extension.toUpper()));
}

QStringList ParadoxFamilyFiles(const QString& dataFile) {
    return FamilyEntries(dataFile, IsFamilyExtension);
}

QStringList ParadoxSecondaryIndexFiles(const QString& dataFile) {
    return FamilyEntries(dataFile, IsSecondaryIndexExtension);
}
