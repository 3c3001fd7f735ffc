/*
 * Finds files by name regardless of letter case, by listing a folder and comparing its entries
 * case-insensitively with the exact spelling preferred, and names new companion files so that
 * their extension follows the case of the data file's extension.
 */
#include "platform/rtl/CaseBlindFiles.h"

#include "platform/rtl/FileNames.h"

#include <algorithm>

#include <QDir>
#include <QFile>

QStringList CaseVariants(const QString& folder, const QString& name) {
    // An empty folder means the current one.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QStringList variants;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            variants += entry;
        }
    }
    std::sort(variants.begin(), variants.end(), [&name](const QString& a, const QString& b) {
        if ((a == name) != (b == name)) {
            return a == name;
        }
        // Names other than the exact spelling compare by their encoded bytes, so the order does
        // not depend on the locale.
        return QFile::encodeName(a) < QFile::encodeName(b);
    });
    QStringList paths;
    for (const QString& variant : variants) {
        paths += dir.filePath(variant);
    }
    return paths;
}

QString FindFileCaseBlind(const QString& folder, const QString& name) {
    const QStringList variants = CaseVariants(folder, name);
    return variants.isEmpty() ? QString() : variants.front();
}

QString ExtensionInStyleOf(const QString& dataFile, const QString& extension) {
    const QString model = ExtractFileExt(dataFile);
    QString styled = extension;
    for (qsizetype i = 0; i < styled.size(); ++i) {
        // Each character follows the model character at the same place; past the model's end it
        // follows the model's last character, and with no model it is upper case. For example,
        // ".Tx" styles ".SCH" as ".Sch".
        const QChar modelChar = i < model.size() ? model[i] : (model.isEmpty() ? QChar(u'A') : model.back());
        styled[i] = modelChar.isLower() ? styled[i].toLower() : styled[i].toUpper();
    }
    return styled;
}

QString CompanionFile(const QString& dataFile, const QString& extension) {
    const QString folder = ExtractFileDir(dataFile);
    const QString baseName = ChangeFileExt(ExtractFileName(dataFile), QString());
    const QString existing = FindFileCaseBlind(folder, baseName + extension);
    // A companion that exists in any case is used ahead of the styled name, so no second file is
    // made beside it.
    return existing.isEmpty() ? ChangeFileExt(dataFile, ExtensionInStyleOf(dataFile, extension)) : existing;
}
