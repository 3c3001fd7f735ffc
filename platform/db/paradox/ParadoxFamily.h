#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files of a Paradox table beside its data file: the primary index (.PX),
// the blob file (.MB), secondary indexes (.Xnn, .Ynn, .XGn, .YGn), validity
// checks (.VAL) and the table view (.TV). Names are matched case-blind, as the
// engines on case-blind file systems did.

// The companion of dataFile with extension ("PX", "MB"): the existing file of that
// name in any case (the exact spelling first), else the name a new one takes,
// in the case of the data file's extension.
QString ParadoxCompanion(const QString& dataFile, const QString& extension);
// The existing files of the family other than the data file.
QStringList ParadoxFamilyFiles(const QString& dataFile);
// The existing secondary index files of the table.
QStringList ParadoxSecondaryIndexFiles(const QString& dataFile);

// Writes a new family: each file under a temporary name beside its place, made
// durable, then all renamed into place in the order given (companions first,
// the data file last); then the files of stale are removed. A failure before the
// renames leaves every old file as it was. Raises EDBEngineError(OSError).
void WriteParadoxFamily(const std::vector<std::pair<QString, QByteArray>>& files, const QStringList& stale);
