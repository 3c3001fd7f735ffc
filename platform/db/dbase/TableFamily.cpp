/*
 * Finds the companion files of a table, named as the table's base name plus an extension and
 * matched case-blind in the table's folder, and makes the names of new ones. Find tries the
 * spelling NewName would give before it scans the folder.
 */
#include "platform/db/dbase/TableFamily.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A name with no suffix is kept whole; otherwise only the last suffix is dropped ("a.b.dbf" ->
// "a.b").
QString BaseName(const QString& dataFile) {
    const QFileInfo info(dataFile);
    return info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
}

} // namespace

namespace TableFamily {

QStringList FindAll(const QString& dataFile, const QString& extension) {
    const QFileInfo info(dataFile);
    const QString wanted = BaseName(dataFile) + extension;
    QStringList found;
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            found.append(info.dir().filePath(name));
    // Sorted, so that when several spellings differ only in case the order is fixed and Find
    // always takes the same first one.
    found.sort();
    return found;
}

QString Find(const QString& dataFile, const QString& extension) {
    const QString exact = NewName(dataFile, extension);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList found = FindAll(dataFile, extension);
    return found.isEmpty() ? QString() : found.first();
}

QString NewName(const QString& dataFile, const QString& extension) {
    const QFileInfo info(dataFile);
    const QString suffix = info.suffix();
    // Lower case only for a suffix that is all lower case; "t.Dbf" or a name with no suffix gives
    // ".DBT".
    const bool lower = !suffix.isEmpty() && suffix == suffix.toLower();
    return info.dir().filePath(BaseName(dataFile) + (lower ? extension.toLower() : extension.toUpper()));
}

} // namespace TableFamily
