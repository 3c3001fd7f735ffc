// The single-instance guard.
#include "catalogs/fonts/SingleInstanceGuard.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace qlafont {

namespace {

class SingleInstanceGuard : public ::testing::Test {
protected:
    // Every message the guard would show goes into FMessages. TearDown removes the hook so that it
    // never outlives the fixture's list.
    void SetUp() override {
        TSingleInstanceGuard::SetMessageHook([this](const QString& message) { FMessages.append(message); });
    }
    void TearDown() override { TSingleInstanceGuard::SetMessageHook({}); }

    // Every guard made here shares one app name, message and lock folder, so two guards in the
    // same folder contend for the same lock.
    std::unique_ptr<TSingleInstanceGuard> Guard(QWidget* owner, const QString& folder) const {
        auto guard = std::make_unique<TSingleInstanceGuard>(owner);
        guard->SetAppName(QStringLiteral("FontSearchTest"));
        guard->SetErrorMessage(QStringLiteral("Font search is already running."));
        guard->SetLockFolder(folder);
        return guard;
    }

    TempDir FDir;
    QStringList FMessages;
};

TEST_F(SingleInstanceGuard, SecondCopyIsToldAndItsWindowHidden) {
    QWidget firstWindow;
    QWidget secondWindow;
    auto first = Guard(&firstWindow, FDir.Path());
    // The check happens in Loaded; SecondInstance is read only after it.
    first->Loaded();
    EXPECT_FALSE(first->SecondInstance());
    EXPECT_TRUE(FMessages.isEmpty());

    auto second = Guard(&secondWindow, FDir.Path());
    second->Loaded();
    EXPECT_TRUE(second->SecondInstance());
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("Font search is already running.")});
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The second copy's window is moved to just beyond the primary screen's bottom-right corner
    // and given zero size.
    EXPECT_EQ(secondWindow.geometry(), QRect(screen.width() + 1, screen.height() + 1, 0, 0));
}

// The first copy's window comes forward when a second copy starts; the second one
// says so and ends all the same.
TEST_F(SingleInstanceGuard, SecondCopyBringsTheFirstCopysWindowForward) {
    QWidget firstWindow;
    auto first = Guard(&firstWindow, FDir.Path());
    QList<QObject*> requests;
    // The callback receives the guard that got the request, which is checked below to be the first
    // guard.
    first->OnActivateRequest = [&requests](QObject* sender) { requests.append(sender); };
    first->Loaded();
    EXPECT_TRUE(QFileInfo(first->SocketName()).exists());
    // The socket file sits in the same folder as the lock file.
    EXPECT_EQ(QFileInfo(first->SocketName()).path(), QFileInfo(first->LockFileName()).path());

    auto second = Guard(nullptr, FDir.Path());
    second->Loaded();
    EXPECT_TRUE(second->SecondInstance());
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("Font search is already running.")});
    // The request reaches the first guard over a local socket and is handled from the event loop,
    // so the test waits for it for up to 10 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&requests] { return !requests.isEmpty(); }, 10000));
    EXPECT_EQ(requests, QList<QObject*>{first.get()});
    // The second copy listens for nobody.
    EXPECT_TRUE(QFileInfo(first->SocketName()).exists());
}

TEST_F(SingleInstanceGuard, ActivatingShowsTheMinimizedWindowAgain) {
    QWidget window;
    auto guard = Guard(&window, FDir.Path());
    window.showMinimized();
    // ActivateOwner must restore a minimized owner, not only raise it.
    guard->ActivateOwner();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
}

// Anything else that reaches the socket is no request: nothing comes forward.
TEST_F(SingleInstanceGuard, OtherTalkOnTheSocketIsIgnored) {
    auto first = Guard(nullptr, FDir.Path());
    int requests = 0;
    first->OnActivateRequest = [&requests](QObject*) { ++requests; };
    first->Loaded();
    // A line of text, 4096 bytes and the bare word "activate" with nothing after it are each sent
    // and the connection dropped; none of them may count as a request.
    for (const QByteArray& talk : {QByteArray("hello\n"), QByteArray(4096, 'x'), QByteArray("activate")}) {
        QLocalSocket socket;
        socket.connectToServer(first->SocketName());
        ASSERT_TRUE(socket.waitForConnected(10000));
        socket.write(talk);
        ASSERT_TRUE(socket.waitForBytesWritten(10000));
        socket.disconnectFromServer();
    }
    // A proper request after them is still heard, and only that one.
    auto second = Guard(nullptr, FDir.Path());
    second->Loaded();
    ASSERT_TRUE(QTest::qWaitFor([&requests] { return requests > 0; }, 10000));
    // Events are processed once more after the first request so that a late extra request would be
    // counted before the check for exactly one.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
}

TEST_F(SingleInstanceGuard, ASocketLeftByACopyThatEndedIsReplaced) {
    // A plain file already holds the socket's name in the lock folder. The first guard must still
    // listen there, since the second guard's request reaches it.
    FDir.WriteFile(QStringLiteral("FontSearchTest.socket"), "left over");
    auto first = Guard(nullptr, FDir.Path());
    int requests = 0;
    first->OnActivateRequest = [&requests](QObject*) { ++requests; };
    first->Loaded();
    auto second = Guard(nullptr, FDir.Path());
    second->Loaded();
    EXPECT_TRUE(QTest::qWaitFor([&requests] { return requests == 1; }, 10000));
}

TEST_F(SingleInstanceGuard, SecondCopyWithoutMessageShowsNothing) {
    auto first = Guard(nullptr, FDir.Path());
    first->Loaded();
    auto second = Guard(nullptr, FDir.Path());
    second->SetShowErrorMessage(false);
    second->Loaded();
    EXPECT_TRUE(second->SecondInstance());
    EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(SingleInstanceGuard, LockIsFreeAgainWhenTheFirstCopyEnds) {
    auto first = Guard(nullptr, FDir.Path());
    first->Loaded();
    // Destroying the first guard releases its lock, so the next guard in the same folder is a
    // first instance.
    first.reset();
    auto next = Guard(nullptr, FDir.Path());
    next->Loaded();
    EXPECT_FALSE(next->SecondInstance());
}

TEST_F(SingleInstanceGuard, LockLeftByACopyThatEndedIsTakenOver) {
    // A lock file whose process no longer runs: pid 2^22 + 1 is above Linux's pid limit.
    FDir.WriteFile(QStringLiteral("FontSearchTest.lock"), "4194305\nqlafont\n\n");
    auto guard = Guard(nullptr, FDir.Path());
    guard->Loaded();
    EXPECT_FALSE(guard->SecondInstance());
    EXPECT_TRUE(FMessages.isEmpty());
}

TEST_F(SingleInstanceGuard, UnusableFolderIsReportedAndTheProgramRuns) {
    const QString file = FDir.WriteFile(QStringLiteral("plain"), "x");
    // A path below a regular file cannot become a folder. The guard reports this once and lets the
    // program run as the first instance.
    auto guard = Guard(nullptr, file + QStringLiteral("/runtime"));
    guard->Loaded();
    EXPECT_FALSE(guard->SecondInstance());
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("The program cannot make sure it runs only once: ")))
        << FMessages[0].toStdString();
}

TEST_F(SingleInstanceGuard, EmptyNameBecomesTheApplicationsName) {
    auto guard = Guard(nullptr, FDir.Path());
    // An empty app name is replaced by the application's name when Loaded runs.
    guard->SetAppName(QString());
    guard->Loaded();
    EXPECT_FALSE(guard->AppName().isEmpty());
    EXPECT_EQ(guard->AppName(), QCoreApplication::applicationName());
}

} // namespace

} // namespace qlafont
