/*
 * Walks every entry below folder, hidden and system ones included. Each entry becomes a line of
 * its relative name, its size (-1 for a folder) and its modification time in milliseconds. Two
 * snapshots are equal only when nothing was added, removed, resized or touched.
 */
#include "tests/support/FolderState.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QStringList FolderState(const QString& folder, const QStringList& skip) {
    const QDir root(folder);
    QStringList state;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QString name = root.relativeFilePath(entry.filePath());
        const bool skipped = std::any_of(skip.begin(), skip.end(), [&name](const QString& skipped) {
            // The slash keeps a skip entry "a" from matching "ab", while it still drops "a" and
            // everything in "a/...".
            return name == skipped || name.startsWith(skipped + QLatin1Char('/'));
        });
        if (!skipped) {
            state.append(QStringLiteral("%1|%2|%3")
                             .arg(name)
                             .arg(entry.isDir() ? -1 : entry.size())
                             .arg(entry.lastModified().toMSecsSinceEpoch()));
        }
    }
    // The iterator's order is not fixed, so sorting lets two snapshots compare line by line.
    state.sort();
    return state;
}
