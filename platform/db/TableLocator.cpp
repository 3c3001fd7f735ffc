/*
 * Works out a table's folder, format and data file from its database name, table name and
 * requested type. LocateTable joins the name to the session's folder for the database. It takes
 * the type from the argument, or for ttDefault from the extension through TypeOfExtension, and
 * appends the driver's default extension when the name has none. It then looks for the file
 * case-blind, keeping the spelling found or the name as given.
 */
#include "platform/db/TableLocator.h"

#include "platform/db/Session.h"
#include "platform/db/TableDrivers.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/db/core/DBConsts.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

TTableType TypeOfExtension(const QString& extension, const QString& databaseName) {
    const QString upper = extension.toUpper();
    if (upper == QStringLiteral(".DB")) {
        return TTableType::ttParadox;
    }
    if (upper == QStringLiteral(".DBF")) {
        return TTableType::ttDBase;
    }
    if (upper == QStringLiteral(".TXT") || upper == QStringLiteral(".CSV")) {
        return TTableType::ttASCII;
    }
    if (upper == QStringLiteral(".MDB")) {
        throw EDBEngineError(TDBErrorCode::UnknownTableType, QString::fromLatin1(SAccessNotSupported),
                             QString());
    }
    // Only an extensionless name under an alias falls back to the alias's driver; an extensionless
    // name under a plain folder gives Paradox.
    if (upper.isEmpty() && Session().IsAlias(databaseName)) {
        const TTableType aliasType = Session().AliasDefaultDriver(databaseName);
        return aliasType == TTableType::ttDefault ? TTableType::ttParadox : aliasType;
    }
    return TTableType::ttParadox;
}

} // namespace

TTableLocation LocateTable(const QString& databaseName, const QString& tableName, TTableType tableType) {
    QString name = tableName.trimmed();
    // Backslashes become slashes before the path is built, so sub\t.db names the file t.db in the
    // folder sub.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty()) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, QString::fromLatin1(SNoTableName), QString());
    }
    TTableLocation location;
    // QDir::filePath keeps an absolute table name as it is, so a table name with an absolute
    // folder overrides the database folder.
    const QString path = QDir(Session().ResolveDatabase(databaseName)).filePath(name);
    location.Folder = ExtractFileDir(path);
    const QString extension = ExtractFileExt(path);
    if (tableType == TTableType::ttDefault) {
        location.Type = TypeOfExtension(extension, databaseName);
    } else {
        location.Type = tableType;
    }
    const QString fileName =
        ExtractFileName(extension.isEmpty() ? path + TableDriver(location.Type).DefaultExtension() : path);
    const QString existing = FindFileCaseBlind(location.Folder, fileName);
    location.Exists = !existing.isEmpty();
    location.DataFile = location.Exists ? existing : QDir(location.Folder).filePath(fileName);
    return location;
}
