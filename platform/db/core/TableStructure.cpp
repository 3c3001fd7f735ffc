/*
 * Maps each table format to the name shown in messages; ttDefault, and any value outside the
 * listed cases, falls through to "Default".
 */
#include "platform/db/core/TableStructure.h"

QString TableTypeName(TTableType type) {
    switch (type) {
    case TTableType::ttParadox:
        return QStringLiteral("Paradox");
    case TTableType::ttDBase:
        return QStringLiteral("dBASE");
    case TTableType::ttFoxPro:
        return QStringLiteral("FoxPro");
    case TTableType::ttASCII:
        return QStringLiteral("ASCII");
    case TTableType::ttDefault:
        break;
    }
    return QStringLiteral("Default");
}
