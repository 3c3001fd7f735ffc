/*
 * Holds the engine's session state in one object reached through Session(): the password list, a
 * private folder that is either set by the caller or made lazily as a temporary folder, and the
 * alias file's path. Every alias lookup reads the alias file again. AliasSection finds a section
 * case-blind, and AliasPath and AliasDefaultDriver read that section's keys, raising
 * UnknownDatabase when there is no such alias. ResolveDatabase combines these: it tries an alias
 * first, then a folder.
 */
#include "platform/db/Session.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/ini/IniFile.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const char* const SBadPrivateDir = "The folder %s is not an existing folder that can be written.";
const QString PathKey = QStringLiteral("PATH");
const QString DriverKey = QStringLiteral("DEFAULT DRIVER");

// Trims the path and turns each backslash into a slash, so " C:\Data " becomes "C:/Data" before
// any path test.
QString Slashed(const QString& path) {
    QString result = path.trimmed();
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return result;
}

// Marked noreturn so ResolveDatabase can end with this call and needs no return statement after
// it.
[[noreturn]] void UnknownDatabase(const QString& name) {
    throw EDBEngineError(TDBErrorCode::UnknownDatabase, QStringLiteral("Alias: ") + name);
}

} // namespace

TSession::TSession() = default;
TSession::~TSession() = default;

void TSession::AddPassword(const QString& password) {
    // Duplicates are refused by a linear search, so adding the same password twice leaves one
    // entry.
    if (!password.isEmpty() && !FPasswords.contains(password)) {
        FPasswords.append(password);
    }
}

void TSession::RemovePassword(const QString& password) {
    FPasswords.removeAll(password);
}

void TSession::RemoveAllPasswords() {
    FPasswords.clear();
}

QString TSession::PrivateDir() const {
    if (!FPrivateDir.isEmpty()) {
        return FPrivateDir;
    }
    // The temporary folder is made only on the first call while no folder is set. The pointer is
    // mutable so this const getter can create it.
    if (!FOwnPrivateDir) {
        FOwnPrivateDir =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/brevanto-private-XXXXXX"));
        if (!FOwnPrivateDir->isValid()) {
            const QString message = FOwnPrivateDir->errorString();
            // Dropped before throwing, so the next call tries to make a folder again rather than
            // returning the path of an invalid one.
            FOwnPrivateDir.reset();
            throw EDBEngineError(TDBErrorCode::OSError, message, QDir::tempPath());
        }
    }
    return FOwnPrivateDir->path();
}

void TSession::SetPrivateDir(const QString& folder) {
    const QString path = Slashed(folder);
    const QFileInfo info(path);
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || !info.isDir() || !info.isWritable()) {
        throw EDBEngineError(TDBErrorCode::OSError, Format(SBadPrivateDir, {folder}), QString());
    }
    // Stored only after every check passes; cleanPath removes "." and ".." parts and any trailing
    // slash.
    FPrivateDir = QDir::cleanPath(path);
}

QString TSession::ConfigFile() const {
    if (!FConfigFile.isEmpty()) {
        return FConfigFile;
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Aliases.ini"));
}

void TSession::SetConfigFile(const QString& fileName) {
    FConfigFile = fileName;
}

QStringList TSession::GetAliasNames() const {
    return TIniFile(ConfigFile()).ReadSections();
}

QString TSession::AliasSection(const QString& name) const {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) {
        return QString();
    }
    // Compares against the file's section names and returns the file's own spelling, which the key
    // reads then use.
    for (const QString& section : GetAliasNames()) {
        if (section.compare(wanted, Qt::CaseInsensitive) == 0) {
            return section;
        }
    }
    return QString();
}

bool TSession::IsAlias(const QString& name) const {
    return !AliasSection(name).isEmpty();
}

QString TSession::AliasPath(const QString& name) const {
    const QString section = AliasSection(name);
    const QString configFile = ConfigFile();
    const QString path =
        section.isEmpty() ? QString() : Slashed(TIniFile(configFile).ReadString(section, PathKey, QString()));
    if (path.isEmpty()) {
        UnknownDatabase(name);
    }
    // A relative PATH is joined to the folder of the alias file's absolute path, while an absolute
    // PATH is kept by filePath. For example, /app/Aliases.ini with PATH=Catalogs gives
    // /app/Catalogs.
    return QDir::cleanPath(QDir(ExtractFileDir(QFileInfo(configFile).absoluteFilePath())).filePath(path));
}

TTableType TSession::AliasDefaultDriver(const QString& name) const {
    const QString section = AliasSection(name);
    if (section.isEmpty()) {
        UnknownDatabase(name);
    }
    const QString driver =
        TIniFile(ConfigFile()).ReadString(section, DriverKey, QString()).trimmed().toUpper();
    if (driver == QStringLiteral("PARADOX")) {
        return TTableType::ttParadox;
    }
    if (driver == QStringLiteral("DBASE")) {
        return TTableType::ttDBase;
    }
    if (driver == QStringLiteral("FOXPRO")) {
        return TTableType::ttFoxPro;
    }
    if (driver == QStringLiteral("ASCIIDRV")) {
        return TTableType::ttASCII;
    }
    return TTableType::ttDefault;
}

QString TSession::ResolveDatabase(const QString& databaseName) const {
    const QString name = databaseName.trimmed();
    if (name.isEmpty()) {
        return QDir::currentPath();
    }
    // The alias is tried first, so an alias wins over a folder of the same name in the current
    // folder.
    if (IsAlias(name)) {
        return AliasPath(name);
    }
    const QString folder = Slashed(name);
    // A name containing a slash is taken as a path even if no such folder exists. A bare name must
    // be an existing folder relative to the current folder.
    if (folder.contains(QLatin1Char('/')) || QFileInfo(folder).isDir()) {
        return folder;
    }
    UnknownDatabase(name);
}

TSession& Session() {
    // The function-local static is created on the first call and destroyed at program exit, and
    // destroying it deletes the session's own temporary folder.
    static TSession session;
    return session;
}
