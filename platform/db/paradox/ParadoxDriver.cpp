/*
 * Creates and opens Paradox tables. Creating turns the structure into a header, then gathers the
 * new files in order: a primary index with no records when the header is keyed, an empty blob file
 * when any field is a blob, and the data file last. Every other existing file of the table's
 * family is passed to ReplaceTableFiles alongside them. Reading a structure and opening a table
 * both go through TParadoxTableFile.
 */
#include "platform/db/paradox/ParadoxDriver.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/ReplaceTableFiles.h"
#include "platform/db/paradox/ParadoxBlobFile.h"
#include "platform/db/paradox/ParadoxFamily.h"
#include "platform/db/paradox/ParadoxPrimaryIndex.h"
#include "platform/db/paradox/ParadoxTableFile.h"

#include <algorithm>

#include <QFileInfo>

namespace {

// The header of a new table; a refused structure's error names the table.
TParadoxHeader NewTableHeader(const QString& dataFile, const TTableStructure& structure,
                              const TParadoxCreateOptions& options) {
    try {
        TParadoxHeader header = ParadoxHeaderFor(structure, options);
        BuildParadoxHeader(header, QFileInfo(dataFile).fileName());
        return header;
    } catch (const EDBEngineError& error) {
        // The table context goes first, then a line break and the error's own context when it has
        // one; the error code and engine text are kept.
        const QString table = TableContext(dataFile);
        throw EDBEngineError(error.ErrorCode(), error.EngineText(),
                             error.Context().isEmpty() ? table : table + QLatin1Char('\n') + error.Context());
    }
}

} // namespace

QString TParadoxDriver::DefaultExtension() const {
    return QStringLiteral(".DB");
}

QStringList TParadoxDriver::FamilyPatterns() const {
    return {QStringLiteral(".PX"),  QStringLiteral(".MB"),  QStringLiteral(".X??"),
            QStringLiteral(".Y??"), QStringLiteral(".VAL"), QStringLiteral(".TV")};
}

void TParadoxDriver::CheckStructure(const TTableStructure& structure) const {
    // The header is built and discarded, so a refused structure raises here, without the table
    // name that NewTableHeader adds.
    ParadoxHeaderFor(structure);
}

TTableStructure TParadoxDriver::ReadStructure(const QString& dataFile, const QStringList& passwords) const {
    // A read-only open used only for its structure; the file object is gone when this returns.
    return TParadoxTableFile(dataFile, TOpenMode::omRead, passwords).Structure();
}

void TParadoxDriver::CreateTable(const QString& dataFile, const TTableStructure& structure) const {
    CreateTable(dataFile, structure, TParadoxCreateOptions());
}

void TParadoxDriver::CreateTable(const QString& dataFile, const TTableStructure& structure,
                                 const TParadoxCreateOptions& options) const {
    const TParadoxHeader header = NewTableHeader(dataFile, structure, options);
    std::vector<TFileReplacement> files;
    if (header.Keyed())
        files.push_back({ParadoxCompanion(dataFile, QStringLiteral("PX")),
                         BuildParadoxPrimaryIndex(header, {}, QFileInfo(dataFile).fileName()), nullptr});
    const bool hasBlobs = std::any_of(header.Fields.begin(), header.Fields.end(),
                                      [](const TParadoxField& field) { return field.IsBlob(); });
    if (hasBlobs)
        files.push_back({ParadoxCompanion(dataFile, QStringLiteral("MB")),
                         TParadoxBlobFile::EmptyFile(header.Key), nullptr});
    files.push_back({dataFile, header.Bytes, nullptr});
    // The path comparison is exact, which works because ParadoxCompanion returns an existing
    // file's own spelling: with t.px on disk, t.px is among the new files and drops out, while an
    // old t.X02 stays in the list.
    QStringList stale = ParadoxFamilyFiles(dataFile);
    for (const TFileReplacement& file : files)
        stale.removeAll(file.FileName);
    ReplaceTableFiles(dataFile, files, stale);
}

std::unique_ptr<TTableFile> TParadoxDriver::Open(const QString& dataFile, TOpenMode mode,
                                                 const QStringList& passwords) const {
    return std::make_unique<TParadoxTableFile>(dataFile, mode, passwords);
}

const TParadoxDriver& ParadoxDriver() {
    static const TParadoxDriver driver;
    return driver;
}
