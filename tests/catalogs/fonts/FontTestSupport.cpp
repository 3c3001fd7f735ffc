/*
 * Sets up a program folder of a test's own. The constructor writes an alias file that points the
 * alias at the folder and a settings file holding the test password. It gives the user runtime
 * folder to a private subfolder and points the session at the alias file. It then creates the
 * catalog table with one row per category and removes every password again, so the code under test
 * has to supply the password from the settings file. PutSample reopens the table with the password
 * for a single edit and removes it afterwards; the destructor undoes the session and environment
 * changes.
 */
#include "tests/catalogs/fonts/FontTestSupport.h"

#include "catalogs/fonts/FontCatalog.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/core/BlobField.h"

#include <QBuffer>
#include <QDir>

namespace qlafont {

FontCatalogFolder::FontCatalogFolder(const QStringList& categories)
    : FOldRuntimeDir(qgetenv("XDG_RUNTIME_DIR")) {
    FDir.WriteFile(QStringLiteral("Aliases.ini"), "[qla]\nPATH=.\n");
    FDir.WriteFile(QStringLiteral("qlafont.INI"), "[Catalog]\nPassword=" + Password.toUtf8() + "\n");
    QDir().mkpath(FDir.File(QStringLiteral("run")));
    // The runtime folder is made readable, writable and searchable by its owner only, as the XDG
    // base directory rules ask of a runtime folder.
    QFile::setPermissions(FDir.File(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", FDir.File(QStringLiteral("run")).toUtf8());
    Session().SetConfigFile(FDir.File(QStringLiteral("Aliases.ini")));
    Session().RemoveAllPasswords();

    TTable table;
    CreateCatalogTable(table, FDir.Path(), Password);
    // The table is password-protected, so the password must be in the session before Open.
    Session().AddPassword(Password);
    table.Open();
    int number = 0;
    for (const QString& category : categories) {
        table.Append();
        // number is incremented before use, so the rows are named "Font 1", "Font 2"… with files
        // "font1.otf"…, and both fields of a row share one number.
        table.FieldByName(QString::fromLatin1(FontNameField))
            ->SetAsString(QStringLiteral("Font %1").arg(++number));
        table.FieldByName(QString::fromLatin1(CategoryField))->SetAsString(category);
        table.FieldByName(QString::fromLatin1(FileNameField))
            ->SetAsString(QStringLiteral("font%1.otf").arg(number));
        table.Post();
    }
    table.Close();
    Session().RemoveAllPasswords();
}

FontCatalogFolder::~FontCatalogFolder() {
    Session().RemoveAllPasswords();
    Session().SetConfigFile(QString());
    // A null saved value means the variable was unset before the test, so it is unset again rather
    // than set to an empty string.
    if (FOldRuntimeDir.isNull()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", FOldRuntimeDir);
    }
}

void FontCatalogFolder::PutSample(int recNo, const QString& name, const QImage& sample) const {
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The picture is stored in the blob as BMP bytes.
    sample.save(&buffer, "BMP");
    Session().AddPassword(Password);
    TTable table;
    table.SetDatabaseName(FDir.Path());
    table.SetTableName(QString::fromLatin1(CatalogTableName));
    table.Open();
    // recNo counts from 1.
    table.SetRecNo(recNo);
    table.Edit();
    table.FieldByName(QString::fromLatin1(FontNameField))->SetAsString(name);
    static_cast<TBlobField*>(table.FieldByName(QString::fromLatin1(SampleField)))->SetAsBytes(bmp);
    table.Post();
    table.Close();
    Session().RemoveAllPasswords();
}

QString FontCatalogFolder::ProgramSettingsFile() {
    return CatalogSettingsFile(QStringLiteral(QLAFONT_PROGRAM_DIR));
}

} // namespace qlafont
