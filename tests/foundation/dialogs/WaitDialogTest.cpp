/*
 * Tests TWaitDialog, whose Execute shows a TWaitDlg box, calls OnWait once with the box as a
 * QObject*, and returns when that job returns. Execute answers true unless Cancel was pressed, and
 * Cancelled lets the job ask whether it was. The box is examined from inside the job, where it is
 * still shown; the last test checks that an exception from the job leaves Execute with no box left
 * behind.
 */
#include "foundation/dialogs/WaitDialog.h"

#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/WaitDlg.h"
#include "platform/rtl/Exceptions.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// Calls Cancelled until it answers true, a bounded number of times.
bool WaitForCancel(TWaitDialog& wait) {
    // The click is only queued, so Cancelled can see it only by letting pending events run; the
    // 1000-call bound makes a missed click fail instead of hanging.
    for (int i = 0; i < 1000; ++i) {
        if (wait.Cancelled())
            return true;
    }
    return false;
}

TEST(WaitDialogTest, AJobThatReturnsEndsTheWaitWithTrue) {
    TWaitDialog wait;
    wait.SetMessage("Reading the catalogue");
    int calls = 0;
    bool sentByTheBox = false;
    QString message;
    bool cancelShown = false;
    wait.OnWait = [&](QObject* form) {
        ++calls;
        auto* waitForm = qobject_cast<TWaitDlg*>(form);
        sentByTheBox = waitForm != nullptr;
        message = waitForm->WLabel->text();
        cancelShown = waitForm->Cancel->isVisible();
        // Nothing has pressed Cancel yet.
        EXPECT_FALSE(wait.Cancelled());
    };
    EXPECT_TRUE(wait.Execute());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sentByTheBox);
    EXPECT_EQ(message, "Reading the catalogue");
    EXPECT_TRUE(cancelShown);
}

TEST(WaitDialogTest, TheBoxHasADialogFrameWithoutBoxesInItsTitleBar) {
    // Sets the application display name, which the box is expected to take as its title.
    QApplication::setApplicationDisplayName(QStringLiteral("Brevanto"));
    TWaitDialog wait;
    Qt::WindowFlags flags;
    QString title;
    wait.OnWait = [&](QObject* form) {
        flags = static_cast<QWidget*>(form)->windowFlags();
        title = static_cast<QWidget*>(form)->windowTitle();
    };
    EXPECT_TRUE(wait.Execute());
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    // The window-type bits alone must be Qt::Dialog.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint)) << "Cancel is the way to stop the job";
    EXPECT_EQ(title, QStringLiteral("Brevanto"));
}

TEST(WaitDialogTest, PressingCancelIsSeenByCancelledAndEndsTheWaitWithFalse) {
    TWaitDialog wait;
    bool seen = false;
    bool stillShown = false;
    wait.OnWait = [&](QObject* form) {
        auto* waitForm = qobject_cast<TWaitDlg*>(form);
        // The timer's context is the Cancel button, so the queued click is dropped if the button
        // is destroyed first.
        QTimer::singleShot(0, waitForm->Cancel, [waitForm] { waitForm->Cancel->click(); });
        seen = WaitForCancel(wait);
        // Read after Cancel was seen: the box is still shown.
        stillShown = waitForm->isVisible();
    };
    EXPECT_FALSE(wait.Execute());
    EXPECT_TRUE(seen);
    EXPECT_TRUE(stillShown) << "the box stays until the job returns";
}

TEST(WaitDialogTest, CloseEndsTheWaitWithTrueOnceTheJobReturns) {
    TWaitDialog wait;
    bool stillShown = false;
    wait.OnWait = [&](QObject* form) {
        // Close from inside the job does not count as Cancel, so Execute still answers true.
        wait.Close();
        EXPECT_FALSE(wait.Cancelled());
        stillShown = qobject_cast<QWidget*>(form)->isVisible();
    };
    EXPECT_TRUE(wait.Execute());
    EXPECT_TRUE(stillShown);
}

TEST(WaitDialogTest, TheJobRunsOnceThoughTheBoxIsActivatedAgain) {
    TWaitDialog wait;
    int calls = 0;
    QWidget other;
    wait.OnWait = [&](QObject* form) {
        ++calls;
        auto* waitForm = qobject_cast<TWaitDlg*>(form);
        // Another window becomes active and the box is then activated again; calls must stay 1
        // through both activations.
        ASSERT_TRUE(ShowActive(&other));
        waitForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(waitForm));
        QApplication::processEvents();
    };
    EXPECT_TRUE(wait.Execute());
    EXPECT_EQ(calls, 1);
}

TEST(WaitDialogTest, WithoutCancelTheMessageMovesDown) {
    TWaitDialog wait;
    wait.SetNoCancel(true);
    bool cancelShown = true;
    int labelTop = 0;
    wait.OnWait = [&](QObject* form) {
        auto* waitForm = qobject_cast<TWaitDlg*>(form);
        cancelShown = waitForm->Cancel->isVisible();
        // With no Cancel button the label sits at 25.
        labelTop = waitForm->WLabel->y();
        // Escape has no cancel button to click.
        QTest::keyClick(waitForm, Qt::Key_Escape);
        EXPECT_FALSE(wait.Cancelled());
    };
    EXPECT_TRUE(wait.Execute());
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(labelTop, 25);
}

TEST(WaitDialogTest, WhatTheJobRaisesReachesTheCallerAfterTheBoxIsGone) {
    TWaitDialog wait;
    // The exception comes out of Execute with its message intact.
    wait.OnWait = [](QObject*) { throw Exception("disk gone"); };
    try {
        wait.Execute();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "disk gone");
    }
    // No TWaitDlg remains among the top-level windows after the throw.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TWaitDlg*>(window), nullptr);
    EXPECT_FALSE(wait.Cancelled()) << "no box is left to ask";
}

} // namespace
