// The single-instance guard.
#include "catalogs/fonts/SingleInstanceGuard.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qlafont {

namespace {

class SingleInstanceGuard : public ::testing::Test {
protected:
    void SetUp() override {
        TSingleInstanceGuard::SetMessageHook([this](const QString& message) { FMessages.append(message); });
    }
    void TearDown() override { TSingleInstanceGuard::SetMessageHook({}); }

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
    first->Loaded();
    EXPECT_FALSE(first->SecondInstance());
    EXPECT_TRUE(FMessages.isEmpty());

    auto second = Guard(&secondWindow, FDir.Path());
    second->Loaded();
    EXPECT_TRUE(second->SecondInstance());
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("Font search is already running.")});
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(secondWindow.geometry(), QRect(screen.width() + 1, screen.height() + 1, 0, 0));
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
    auto guard = Guard(nullptr, file + QStringLiteral("/runtime"));
    guard->Loaded();
    EXPECT_FALSE(guard->SecondInstance());
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(QStringLiteral("The program cannot make sure it runs only once: ")))
        << FMessages[0].toStdString();
}

TEST_F(SingleInstanceGuard, EmptyNameBecomesTheApplicationsName) {
    auto guard = Guard(nullptr, FDir.Path());
    guard->SetAppName(QString());
    guard->Loaded();
    EXPECT_FALSE(guard->AppName().isEmpty());
    EXPECT_EQ(guard->AppName(), QCoreApplication::applicationName());
}

} // namespace

} // namespace qlafont
