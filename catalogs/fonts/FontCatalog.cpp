/*
 * Helpers around the font catalog table: they find the settings file and its password, point a
 * table at the catalog, create an empty encrypted catalog, and measure its sample pictures.
 * Reading windows reach the table through its alias, read-only. Creating the table needs a folder
 * and a password.
 */
#include "catalogs/fonts/FontCatalog.h"

#include "platform/db/Table.h"
#include "platform/db/controls/DBImage.h"
#include "platform/db/core/BlobField.h"
#include "platform/ini/IniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qlafont {

QString CatalogSettingsFile(const QString& folder) {
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(dir).filePath(QString::fromLatin1(SettingsFileName));
}

QString CatalogPassword(const QString& settingsFile) {
    QString password;
    // A missing file leaves the password empty, so it fails the same way as a file without the
    // key. A value of only whitespace also counts as empty after trimming.
    if (QFileInfo(settingsFile).isFile()) {
        password =
            TIniFile(settingsFile)
                .ReadString(QString::fromLatin1(CatalogSection), QString::fromLatin1(PasswordKey), QString())
                .trimmed();
    }
    if (password.isEmpty()) {
        // The message names the table and the settings file that was read.
        throw Exception(Format(SNoCatalogPassword, {QString::fromLatin1(CatalogTableName), settingsFile}));
    }
    return password;
}

void UseCatalogTable(TTable& table) {
    table.SetDatabaseName(QString::fromLatin1(CatalogAlias));
    table.SetTableName(QString::fromLatin1(CatalogTableName));
    table.SetReadOnly(true);
}

void CreateCatalogTable(TTable& table, const QString& folder, const QString& password) {
    table.SetDatabaseName(folder);
    table.SetTableName(QString::fromLatin1(CatalogTableName));
    table.SetEncryptionPassword(password);
    TFieldDefs& fields = table.FieldDefs();
    fields.Clear();
    fields.Add(QString::fromLatin1(FontNameField), TFieldType::ftString, FontNameSize);
    // Memo and graphic fields get size 1, while the string fields take the catalog's fixed widths.
    fields.Add(QString::fromLatin1(DescriptionField), TFieldType::ftMemo, 1);
    fields.Add(QString::fromLatin1(FileNameField), TFieldType::ftString, FileNameSize);
    fields.Add(QString::fromLatin1(CategoryField), TFieldType::ftString, CategorySize);
    fields.Add(QString::fromLatin1(SampleField), TFieldType::ftGraphic, 1);
    table.CreateTable();
}

QSize LargestSample(TDataSet& table) {
    const auto* sample = dynamic_cast<const TBlobField*>(table.FieldByName(QString::fromLatin1(SampleField)));
    QSize largest(0, 0);
    // A table without the sample field, or whose field is not a blob field, gives 0 x 0 and leaves
    // the current record where it was.
    if (sample == nullptr) {
        return largest;
    }
    // The controls hear of the walk neither record by record nor when it fails.
    struct TControlsOff {
        TDataSet& Table;
        explicit TControlsOff(TDataSet& table) : Table(table) { Table.DisableControls(); }
        ~TControlsOff() { Table.EnableControls(); }
    } controlsOff(table);
    for (table.First(); !table.Eof(); table.Next()) {
        // Width and height grow separately: samples of 100x40 and 60x80 give 100x80.
        largest = largest.expandedTo(TDBImage::PictureOf(sample->AsBytes()).size());
    }
    // The walk leaves the table at its end, so it is moved back to the first record.
    table.First();
    return largest;
}

} // namespace qlafont
