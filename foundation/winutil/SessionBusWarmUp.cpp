#include "foundation/winutil/SessionBusWarmUp.h"

#include <QDBusConnection>

// Qt keeps one session bus connection for every thread of the program: the one
// made here is the one the menu bar and the accessibility support are given.
std::jthread StartSessionBusWarmUp() {
    return std::jthread([] { QDBusConnection::sessionBus(); });
}
