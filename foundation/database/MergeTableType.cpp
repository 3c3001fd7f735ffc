/*
 * Picks a table type from the file name's extension, compared in upper case. .TXT or .CSV gives
 * ASCII, and any other extension gives ttDefault.
 */
#include "foundation/database/MergeTableType.h"

#include "platform/rtl/FileNames.h"

TTableType MergeTableType(const QString& fileName) {
    const QString extension = ExtractFileExt(fileName).toUpper();
    if (extension == QLatin1String(".DB"))
        return TTableType::ttParadox;
    if (extension == QLatin1String(".DBF"))
        return TTableType::ttDBase;
    if (extension == QLatin1String(".TXT") || IsCsvTableName(fileName))
        return TTableType::ttASCII;
    return TTableType::ttDefault;
}

bool IsCsvTableName(const QString& fileName) {
    return ExtractFileExt(fileName).compare(QLatin1String(".CSV"), Qt::CaseInsensitive) == 0;
}
