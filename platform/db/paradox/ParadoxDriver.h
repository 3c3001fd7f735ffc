#pragma once

#include "platform/db/core/TableDriver.h"
#include "platform/db/paradox/ParadoxStructure.h"

// The Paradox table driver: .DB data files with their .PX primary index and .MB
// blob file, levels 4, 5 and 7, protected tables included. Paradox 3 tables and
// index files are refused as of an unknown type.
class TParadoxDriver : public TTableDriver {
public:
    // ".DB".
    QString DefaultExtension() const override;
    // ".PX", ".MB", ".X??", ".Y??", ".VAL", ".TV".
    QStringList FamilyPatterns() const override;
    void CheckStructure(const TTableStructure& structure) const override;
    TTableStructure ReadStructure(const QString& dataFile, const QStringList& passwords) const override;
    void CreateTable(const QString& dataFile, const TTableStructure& structure) const override;
    // CreateTable with choices the structure does not make (the block size).
    void CreateTable(const QString& dataFile, const TTableStructure& structure,
                     const TParadoxCreateOptions& options) const;
    std::unique_ptr<TTableFile> Open(const QString& dataFile, TOpenMode mode,
                                     const QStringList& passwords) const override;
};

// The driver's one instance.
const TParadoxDriver& ParadoxDriver();
