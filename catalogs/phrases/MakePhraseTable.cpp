// Build tool: makes the phrase catalog's table in the program folder.
//
//   make_phrase_table <source.txt> <program folder> <password>
//
// Writes "phrase.DB" with its memo file, encrypted with the password, and the
// password into the program's settings file "ORVESSA3.INI". The alias "brevlin"
// comes with the catalogs' alias file (data/Aliases.ini).

#include "catalogs/phrases/PhraseSettings.h"
#include "catalogs/phrases/PhraseSource.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/db/core/FieldDefs.h"
#include "platform/ini/IniFile.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>

namespace orvessa {

namespace {

// Creates the table from scratch in folder and appends one row per entry, in source order. Phrase
// and Keywords take up to 255 characters each, and LongPhrase goes to the memo file.
void MakeTable(const std::vector<TPhraseEntry>& entries, const QString& folder, const QString& password) {
    TTable table;
    table.SetDatabaseName(folder);
    table.SetTableName(QStringLiteral("phrase.DB"));
    // Set before CreateTable so that the file is written encrypted.
    table.SetEncryptionPassword(password);
    table.FieldDefs().Add(QStringLiteral("Phrase"), TFieldType::ftString, 255);
    table.FieldDefs().Add(QStringLiteral("LongPhrase"), TFieldType::ftMemo, 1);
    table.FieldDefs().Add(QStringLiteral("Keywords"), TFieldType::ftString, 255);
    table.CreateTable();
    // Registered with the session before Open, which needs the password to open the encrypted
    // table just created.
    Session().AddPassword(password);
    table.Open();
    for (const TPhraseEntry& entry : entries) {
        table.Append();
        table.FieldByName(QStringLiteral("Phrase"))->SetAsString(entry.Phrase);
        table.FieldByName(QStringLiteral("LongPhrase"))->SetAsString(entry.LongPhrase);
        table.FieldByName(QStringLiteral("Keywords"))->SetAsString(entry.Keywords);
        table.Post();
    }
    table.Close();
}

// Stores the password in the settings file inside the program folder, under the section and key
// that PhraseSettings names.
void WriteSettings(const QString& folder, const QString& password) {
    TIniFile settings(QDir(folder).filePath(QString::fromLatin1(SPhraseSettingsName)));
    settings.WriteString(QString::fromLatin1(SPhraseDatabaseSection), QString::fromLatin1(SPhrasePasswordKey),
                         password);
}

} // namespace

} // namespace orvessa

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // An empty password counts as a usage error, like a wrong argument count, and exits with 2.
    if (arguments.size() != 4 || arguments[3].isEmpty()) {
        std::fprintf(stderr, "usage: make_phrase_table <source.txt> <program folder> <password>\n");
        return 2;
    }
    try {
        const QString folder = QDir(arguments[2]).absolutePath();
        // Makes the folder and any missing parents, so a program folder that does not exist yet
        // still works.
        QDir().mkpath(folder);
        // The source is read before MakeTable runs, so a bad source throws before any table is
        // created.
        orvessa::MakeTable(orvessa::ReadPhraseSource(arguments[1]), folder, arguments[3]);
        // Runs only after the table was made, so a failure while making it leaves the settings
        // file untouched.
        orvessa::WriteSettings(folder, arguments[3]);
    } catch (const Exception& error) {
        std::fprintf(stderr, "make_phrase_table: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
