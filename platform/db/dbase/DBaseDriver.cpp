/*
 * Implements the table driver for .DBF tables: the data file's header gives the structure, the
 * memo file and code page complete it, and creation writes a header-only data file and an empty
 * memo file through ReplaceTableFiles.
 */
#include "platform/db/dbase/DBaseDriver.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/ReplaceTableFiles.h"
#include "platform/db/dbase/BinaryFile.h"
#include "platform/db/dbase/DbfStructure.h"
#include "platform/db/dbase/DbfTableFile.h"
#include "platform/db/dbase/DbfTextCodePage.h"
#include "platform/db/dbase/DbtFile.h"
#include "platform/db/dbase/FptFile.h"
#include "platform/db/dbase/TableFamily.h"

#include <QFileInfo>

namespace {

// Serves both as the family patterns and as the extensions searched for stale companions when a
// table is created.
const QStringList Companions = {QStringLiteral(".DBT"), QStringLiteral(".FPT"), QStringLiteral(".MDX"),
                                QStringLiteral(".CDX")};

QByteArray NewMemoFile(const TDbfHeader& header, const QString& dataFile) {
    if (header.MemoFormat() == TMemoFormat::Fpt)
        return TFptFile::EmptyFile();
    // FoxPro tables get an empty .FPT; an empty .DBT is built with the data file's name without
    // its final extension.
    return TDbtFile::EmptyFile(QFileInfo(dataFile).completeBaseName());
}

// The companions of an earlier table of the same name that the new one does not
// have.
QStringList StaleCompanions(const QString& dataFile, const QString& keep) {
    // Every existing .DBT, .FPT, .MDX and .CDX of the family except the new memo file is listed,
    // so a memo file of the other kind or an old index goes.
    QStringList stale;
    for (const QString& extension : Companions)
        for (const QString& file : TableFamily::FindAll(dataFile, extension))
            if (file != keep)
                stale.append(file);
    return stale;
}

} // namespace

QString TDBaseDriver::DefaultExtension() const {
    return QStringLiteral(".DBF");
}

QStringList TDBaseDriver::FamilyPatterns() const {
    return Companions;
}

void TDBaseDriver::CheckStructure(const TTableStructure& structure) const {
    CheckDbfStructure(structure);
}

// Passwords are unused; the header gives the fields and the read-only reason, and with the memo
// file when it opens, the code page.
TTableStructure TDBaseDriver::ReadStructure(const QString& dataFile, const QStringList&) const {
    const TBinaryFile file(dataFile, TBinaryFile::TAccess::Read);
    const TDbfHeader header = ReadDbfHeader(file);
    TTableStructure structure = DbfStructureOf(header);
    structure.ReadOnlyReason = TDbfTableFile::ReadOnlyReason(dataFile, header);
    std::unique_ptr<TMemoFile> memo;
    try {
        memo = TDbfTableFile::OpenMemoFile(dataFile, header, false);
    } catch (const EDBEngineError&) {
        // The structure is read without the memo file; opening the table tells it is missing.
    }
    // When the memo file failed to open, memo is null and the code page is found from the data
    // file and header alone.
    structure.CodePage = DbfTextCodePage(file, header, memo.get());
    return structure;
}

void TDBaseDriver::CreateTable(const QString& dataFile, const TTableStructure& structure) const {
    CheckDbfStructure(structure);
    const TDbfHeader header = DbfHeaderOf(structure);
    const QString memoExtension = TDbfTableFile::MemoExtension(header);
    const QString memoFile =
        memoExtension.isEmpty() ? QString() : TableFamily::NewName(dataFile, memoExtension);
    // The memo file precedes the data file so that the data file is renamed into place last.
    std::vector<TFileReplacement> files;
    if (!memoFile.isEmpty())
        files.push_back({memoFile, NewMemoFile(header, dataFile), nullptr});
    files.push_back({dataFile, DbfHeaderBytes(header) + QByteArray(1, 0x1A), nullptr});
    ReplaceTableFiles(dataFile, files, StaleCompanions(dataFile, memoFile));
}

std::unique_ptr<TTableFile> TDBaseDriver::Open(const QString& dataFile, TOpenMode mode,
                                               const QStringList&) const {
    return std::make_unique<TDbfTableFile>(dataFile, mode);
}
