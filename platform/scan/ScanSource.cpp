/*
 * Formats a source as vendor and model, then its device name in parentheses.
 */
#include "platform/scan/ScanSource.h"

QString TScanSource::Title() const {
    return QStringLiteral("%1 %2 (%3)").arg(Vendor, Model, Name);
}
