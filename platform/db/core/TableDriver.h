#pragma once

#include "platform/db/core/TableFile.h"
#include "platform/db/core/TableStructure.h"

#include <memory>

#include <QString>
#include <QStringList>

enum class TOpenMode { omRead, omReadWrite };

// One table format. Drivers own the bytes of their files; the table above them
// owns locking, name resolution, record order, key checks and the edit buffer.
// Every method raises EDBEngineError on failure.
class TTableDriver {
public:
    virtual ~TTableDriver() = default;

    // ".DB", ".DBF", ".TXT".
    virtual QString DefaultExtension() const = 0;
    // The companions' extensions, "?" matching one character: ".PX", ".MB", ".X??", ...
    virtual QStringList FamilyPatterns() const = 0;
    // Raises when the format cannot hold the structure: names, types, sizes, keys.
    virtual void CheckStructure(const TTableStructure& structure) const = 0;
    // The structure of an existing table, read without its records. passwords are
    // the session's, each tried in turn (Paradox).
    virtual TTableStructure ReadStructure(const QString& dataFile, const QStringList& passwords) const = 0;
    // Validates first, writes the new family beside the old one under temporary
    // names, then renames it into place (companions first, the data file last) and
    // removes stale companions, so that a failure leaves the old table as it was.
    virtual void CreateTable(const QString& dataFile, const TTableStructure& structure) const = 0;
    virtual std::unique_ptr<TTableFile> Open(const QString& dataFile, TOpenMode mode,
                                             const QStringList& passwords) const = 0;
};
