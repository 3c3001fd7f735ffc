/*
 * A SANE status other than SANE_STATUS_GOOD becomes an EScanError carrying SANE's own text.
 */
#include "platform/scan/ScanErrors.h"

#include <QString>

void CheckSane(SANE_Status status) {
    if (status != SANE_STATUS_GOOD)
        throw EScanError(QString::fromLocal8Bit(sane_strstatus(status)));
}
