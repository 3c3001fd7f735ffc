#include "catalogs/fonts/FontCatalog.h"

#include "platform/ini/IniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString CatalogSettingsFile(const QString& folder) {
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(dir).filePath(QString::fromLatin1(SettingsFileName));
}

QString CatalogPassword(const QString& settingsFile) {
    QString password;
    if (QFileInfo(settingsFile).isFile()) {
        password =
            TIniFile(settingsFile)
                .ReadString(QString::fromLatin1(CatalogSection), QString::fromLatin1(PasswordKey), QString())
                .trimmed();
    }
    if (password.isEmpty()) {
        throw Exception(Format(SNoCatalogPassword, {QString::fromLatin1(CatalogTableName), settingsFile}));
    }
    return password;
}
