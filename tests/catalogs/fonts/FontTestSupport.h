#pragma once

#include "tests/support/TempDir.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace qlafont {

// A program folder of its own for a test: the alias file with the alias "qla" on
// this folder, the settings file with the password "tulvor" and a catalog table
// protected with it, whose rows have the given categories; the session reads
// this alias file and starts without passwords, and the user's runtime folder
// is a folder of the test's.
class FontCatalogFolder {
public:
    inline static const QString Password = QStringLiteral("tulvor");

    explicit FontCatalogFolder(const QStringList& categories);
    ~FontCatalogFolder();

    QString SettingsFile() const { return FDir.File(QStringLiteral("qlafont.INI")); }
    // Gives the row recNo (from 1) the font name name and the sample picture sample.
    void PutSample(int recNo, const QString& name, const QImage& sample) const;
    const TempDir& Dir() const { return FDir; }

    // The table password as the generated settings file of the program folder has it.
    static QString ProgramSettingsFile();

private:
    TempDir FDir;
    QByteArray FOldRuntimeDir;
};

} // namespace qlafont
