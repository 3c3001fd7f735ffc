#pragma once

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
