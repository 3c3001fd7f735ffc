/*
 * Makes config, data and cache folders inside folder and points the matching XDG variable at each
 * one.
 */
#include "tests/support/TestUserFolders.h"

#include <QDir>

void UseUserFoldersIn(const QString& folder) {
    for (const auto& [variable, name] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
                                         std::pair{"XDG_CACHE_HOME", "cache"}}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        qputenv(variable, path.toUtf8());
    }
}
