#include "platform/db/ascii/AsciiDriver.h"

#include "platform/db/ascii/AsciiSchema.h"
#include "platform/db/ascii/AsciiTableFile.h"
#include "platform/db/ascii/CsvTableFile.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/ReplaceTableFiles.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/rtl/FileNames.h"

#include <QFileInfo>

namespace {

const QString SchemaExtension = QStringLiteral(".SCH");
const QString CsvExtension = QStringLiteral(".CSV");

QString TableNameOf(const QString& dataFile) {
    return ChangeFileExt(ExtractFileName(dataFile), QString());
}

void CheckDataFile(const QString& dataFile) {
    if (!QFileInfo(dataFile).isFile()) {
        throw EDBEngineError(TDBErrorCode::NoSuchTable, TableContext(dataFile));
    }
}

// The schema beside the data file, found case-blind; empty when there is none
// (the data file is then a CSV file).
QString SchemaFileOf(const QString& dataFile) {
    return FindFileCaseBlind(ExtractFileDir(dataFile), TableNameOf(dataFile) + SchemaExtension);
}

std::unique_ptr<TTableFile> OpenTable(const QString& dataFile, TOpenMode mode) {
    CheckDataFile(dataFile);
    const QString schemaFile = SchemaFileOf(dataFile);
    if (schemaFile.isEmpty()) {
        return std::make_unique<TCsvTableFile>(dataFile, mode);
    }
    return std::make_unique<TAsciiTableFile>(dataFile, ReadAsciiSchema(schemaFile, TableNameOf(dataFile)),
                                             mode);
}

// A CSV file stays as its maker made it.
void CheckNotCsv(const QString& dataFile) {
    const bool csvName = ExtractFileExt(dataFile).compare(CsvExtension, Qt::CaseInsensitive) == 0;
    if (csvName || IsCsvDataFile(dataFile)) {
        throw EDBEngineError(TDBErrorCode::NotSupported, QString::fromLatin1(SCsvNotCreated),
                             TableContext(dataFile));
    }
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

// The data file tells the code page of its text, and a CSV file its fields too.
TTableStructure TAsciiDriver::ReadStructure(const QString& dataFile, const QStringList&) const {
    return OpenTable(dataFile, TOpenMode::omRead)->Structure();
}

void TAsciiDriver::CreateTable(const QString& dataFile, const TTableStructure& structure) const {
    CheckNotCsv(dataFile);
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
    return OpenTable(dataFile, mode);
}

bool IsCsvDataFile(const QString& dataFile) {
    const QFileInfo file(dataFile);
    return file.isFile() && file.size() > 0 && SchemaFileOf(dataFile).isEmpty();
}

const TTableDriver& AsciiDriver() {
    static const TAsciiDriver driver;
    return driver;
}
