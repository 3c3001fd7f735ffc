#pragma once

#include <QString>
#include <QStringList>

// The files beside a .DBF that belong to it: the memo file and the production
// index, named as the table with their own extension (".DBT", ".FPT", ".MDX",
// ".CDX"), in any letter case.
namespace TableFamily {

// The companion of dataFile with extension, found case-blind (the exact spelling
// wins when several differ only in case); empty when there is none.
QString Find(const QString& dataFile, const QString& extension);
// Every companion with extension, in any case.
QStringList FindAll(const QString& dataFile, const QString& extension);
// The name a new companion takes: the table's name with extension in the letter
// case of the data file's own extension ("merge.dbf" -> "merge.dbt").
QString NewName(const QString& dataFile, const QString& extension);

} // namespace TableFamily
