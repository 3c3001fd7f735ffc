#pragma once

#include "platform/db/core/TableDriver.h"

// The driver of dBASE III/IV/5 and FoxPro 2.x tables: a .DBF with its memo file,
// .DBT (dBASE) or .FPT (FoxPro). CreateTable writes dBASE IV/5 or, for
// ttFoxPro, FoxPro 2.x; any .DBF is opened by its version byte. Tables with a
// production index (.MDX, .CDX) open read-only, since the index would go stale.
class TDBaseDriver : public TTableDriver {
public:
    QString DefaultExtension() const override;
    QStringList FamilyPatterns() const override;
    void CheckStructure(const TTableStructure& structure) const override;
    TTableStructure ReadStructure(const QString& dataFile, const QStringList& passwords) const override;
    void CreateTable(const QString& dataFile, const TTableStructure& structure) const override;
    std::unique_ptr<TTableFile> Open(const QString& dataFile, TOpenMode mode,
                                     const QStringList& passwords) const override;
};
