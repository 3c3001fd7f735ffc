/*
 * Finds the phrase catalog's settings file and reads the table password from it. The chosen file
 * name is held in one function-local static, so a call to SetPhraseSettingsFileName changes the
 * file that every later PhraseSettingsFileName and ReadTablePassword call uses.
 */
#include "catalogs/phrases/PhraseSettings.h"

#include "platform/ini/IniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvessa {

namespace {

QString& ChosenSettingsFile() {
    // Starts empty, which PhraseSettingsFileName takes to mean the program folder's default file.
    static QString fileName;
    return fileName;
}

} // namespace

QString PhraseSettingsFileName() {
    // A name that was set wins; setting an empty name brings the default back.
    if (!ChosenSettingsFile().isEmpty())
        return ChosenSettingsFile();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(SPhraseSettingsName));
}

void SetPhraseSettingsFileName(const QString& fileName) {
    ChosenSettingsFile() = fileName;
}

QString ReadTablePassword() {
    const QString fileName = PhraseSettingsFileName();
    QString password;
    // TIniFile reads a missing file as an empty one; it is not created by reading.
    if (QFileInfo::exists(fileName)) {
        const TIniFile settings(fileName);
        password = settings.ReadString(QString::fromLatin1(SPhraseDatabaseSection),
                                       QString::fromLatin1(SPhrasePasswordKey), QString());
    }
    // An absent file, section or key and an empty value all end up here alike, because ReadString
    // falls back to an empty string.
    if (password.isEmpty())
        throw Exception(Format(SNoTablePassword, {QDir::toNativeSeparators(fileName)}));
    return password;
}

} // namespace orvessa
