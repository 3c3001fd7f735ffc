#include "platform/gdi/FontDatabaseWarmUp.h"

#include <QFontDatabase>

// Qt's font database guards itself with a lock: a window measuring text meanwhile
// waits for the filling to end and then reads what it filled.
std::jthread StartFontDatabaseWarmUp() {
    return std::jthread([] { QFontDatabase::families(); });
}
