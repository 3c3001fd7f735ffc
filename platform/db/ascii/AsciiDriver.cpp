#include "platform/db/ascii/AsciiDriver.h"

#include "platform/db/ascii/AsciiSchema.h"
#include "platform/db/ascii/AsciiTableFile.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/ReplaceTableFiles.h"
#include "platform/rtl/FileNames.h"

#include <QFileInfo>

namespace {

const QString SchemaExtension = QStringLiteral(".SCH");

QString TableNameOf(const QString& dataFile) {
    return ChangeFileExt(ExtractFileName(dataFile), QString());
}

// The schema of an existing table.
TAsciiSchema SchemaOf(const QString& dataFile) {
    if (!QFileInfo(dataFile).isFile()) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(dataFile));
    }
    return ReadAsciiSchema(CompanionFile(dataFile, SchemaExtension), TableNameOf(dataFile));
}

} // namespace

QString TAsciiDriver::DefaultExtension() const {
    return QStringLiteral(".TXT");
}

QStringList TAsciiDriver::FamilyPatterns() const {
    return {SchemaExtension};
}

void TAsciiDriver::CheckStructure(const TTableStructure& structure) const {
    CheckAsciiStructure(structure);
}

TTableStructure TAsciiDriver::ReadStructure(const QString& dataFile, const QStringList&) const {
    return StructureOf(SchemaOf(dataFile));
}

void TAsciiDriver::CreateTable(const QString& dataFile, const TTableStructure& structure) const {
    CheckAsciiStructure(structure);
    const QByteArray schemaText = AsciiSchemaText(AsciiSchemaFor(structure, TableNameOf(dataFile)));
    const QString schemaFile = ChangeFileExt(dataFile, ExtensionInStyleOf(dataFile, SchemaExtension));
    // A schema of the old table spelled in another case would shadow nothing but
    // confuse people: it goes.
    QStringList stale = CaseVariants(ExtractFileDir(dataFile), TableNameOf(dataFile) + SchemaExtension);
    stale.removeAll(schemaFile);
    // The schema takes its place first, the new empty data file last.
    ReplaceTableFiles(dataFile, {{schemaFile, schemaText, nullptr}, {dataFile, QByteArray(), nullptr}},
                      stale);
}

std::unique_ptr<TTableFile> TAsciiDriver::Open(const QString& dataFile, TOpenMode mode,
                                               const QStringList&) const {
    return std::make_unique<TAsciiTableFile>(dataFile, SchemaOf(dataFile), mode);
}

const TTableDriver& AsciiDriver() {
    static const TAsciiDriver driver;
    return driver;
}
