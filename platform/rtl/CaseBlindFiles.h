#pragma once

#include <QString>
#include <QStringList>

// File names keep their case on Linux, while tables name their files case-blind
// ("LABLIST.DB" is also "lablist.db"). These find a file as the engine would.

// The files in folder whose names equal name but for letter case: the exact
// spelling first, then the others in byte order of their names.
QStringList CaseVariants(const QString& folder, const QString& name);
// The path of the file in folder named name but for letter case (the exact
// spelling when it exists, else the first in byte order); empty when none.
QString FindFileCaseBlind(const QString& folder, const QString& name);
// extension (".SCH") spelled in the case style of the extension of dataFile
// (".txt" gives ".sch", ".TXT" ".SCH", ".Txt" ".Sch").
QString ExtensionInStyleOf(const QString& dataFile, const QString& extension);
// The companion file of dataFile with the extension: an existing one found
// case-blind, else the name a new one gets (ExtensionInStyleOf).
QString CompanionFile(const QString& dataFile, const QString& extension);
