#include "tests/catalogs/fonts/FontTestSupport.h"

#include "catalogs/fonts/FontCatalog.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QDir>

FontCatalogFolder::FontCatalogFolder(const QStringList& categories)
    : FOldRuntimeDir(qgetenv("XDG_RUNTIME_DIR")) {
    FDir.WriteFile(QStringLiteral("Aliases.ini"), "[qla]\nPATH=.\n");
    FDir.WriteFile(QStringLiteral("qlafont.INI"), "[Catalog]\nPassword=" + Password.toUtf8() + "\n");
    QDir().mkpath(FDir.File(QStringLiteral("run")));
    QFile::setPermissions(FDir.File(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", FDir.File(QStringLiteral("run")).toUtf8());
    Session().SetConfigFile(FDir.File(QStringLiteral("Aliases.ini")));
    Session().RemoveAllPasswords();

    TTable table;
    table.SetDatabaseName(FDir.Path());
    table.SetTableName(QString::fromLatin1(CatalogTableName));
    table.SetEncryptionPassword(Password);
    table.FieldDefs().Add(QString::fromLatin1(FontNameField), TFieldType::ftString, FontNameSize);
    table.FieldDefs().Add(QString::fromLatin1(DescriptionField), TFieldType::ftMemo, 1);
    table.FieldDefs().Add(QString::fromLatin1(FileNameField), TFieldType::ftString, FileNameSize);
    table.FieldDefs().Add(QString::fromLatin1(CategoryField), TFieldType::ftString, CategorySize);
    table.FieldDefs().Add(QString::fromLatin1(SampleField), TFieldType::ftGraphic, 1);
    table.CreateTable();
    Session().AddPassword(Password);
    table.Open();
    int number = 0;
    for (const QString& category : categories) {
        table.Append();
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
    if (FOldRuntimeDir.isNull()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", FOldRuntimeDir);
    }
}

QString FontCatalogFolder::ProgramSettingsFile() {
    return CatalogSettingsFile(QStringLiteral(QLAFONT_PROGRAM_DIR));
}
