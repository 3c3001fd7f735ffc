#include "foundation/winutil/SessionBusWarmUp.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace {

// A main window with a menu bar and tool buttons, which ask the session bus, made
// while the warm-up connects; the connection (made, or failed without a bus) is
// the one the program has afterwards.
TEST(SessionBusWarmUp, AWindowMadeBesideItFindsTheSameConnection) {
    bool connected = false;
    QString name;
    {
        const std::jthread warmUp = StartSessionBusWarmUp();
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
        window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Zoom"));
        window.show();
        const QDBusConnection bus = QDBusConnection::sessionBus();
        connected = bus.isConnected();
        name = bus.baseService();
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    EXPECT_EQ(bus.isConnected(), connected);
    EXPECT_EQ(bus.baseService(), name);
}

} // namespace
