#pragma once

#include "platform/db/core/TableStructure.h"

#include <memory>

#include <QString>
#include <QStringList>

class QTemporaryDir;

// The database engine's session: the passwords tried on protected tables, the
// private folder, and the aliases that name table folders.
//
// Aliases live in the alias file, "Aliases.ini" in the program folder, one
// section per alias:
//
//   [qla]
//   PATH=Catalogs              relative to the alias file's folder, or absolute
//   DEFAULT DRIVER=PARADOX     PARADOX, DBASE, FOXPRO or ASCIIDRV: the type of
//                              table names without an extension (optional)
class TSession {
public:
    TSession();
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // Each password is kept once; empty ones are ignored.
    void AddPassword(const QString& password);
    void RemovePassword(const QString& password);
    void RemoveAllPasswords();
    const QStringList& Passwords() const { return FPasswords; }

    // A folder for the engine's temporary files: by default one of its own in
    // the user's temporary folder, made on first use and removed at exit.
    // Setting it needs an existing, writable, absolute folder ("\" is read as
    // "/"); anything else raises EDBEngineError OSError and keeps the former one.
    QString PrivateDir() const;
    void SetPrivateDir(const QString& folder);

    // The alias file: "Aliases.ini" in the program folder unless set.
    QString ConfigFile() const;
    void SetConfigFile(const QString& fileName);

    QStringList GetAliasNames() const;
    // Case-blind.
    bool IsAlias(const QString& name) const;
    // The alias's folder; an unknown alias, or one without a PATH, raises
    // EDBEngineError UnknownDatabase.
    QString AliasPath(const QString& name) const;
    // ttDefault when the alias names no driver.
    TTableType AliasDefaultDriver(const QString& name) const;

    // The folder a DatabaseName stands for: an alias's folder, else the name as a
    // folder ("\" read as "/"), else (empty) the current folder. A name that is
    // neither an alias nor an existing folder nor a path raises EDBEngineError
    // UnknownDatabase.
    QString ResolveDatabase(const QString& databaseName) const;

private:
    // The alias's section name as the file spells it; empty when there is none.
    QString AliasSection(const QString& name) const;

    QStringList FPasswords;
    QString FPrivateDir;
    mutable std::unique_ptr<QTemporaryDir> FOwnPrivateDir;
    QString FConfigFile;
};

// The program's one session.
TSession& Session();
