/*
 * Checks BeginBusy and EndBusy, which keep a nesting count and show the wait cursor as an
 * application override cursor, and RefreshCursor. SetUp resets the count. TearDown ends any busy
 * state left open and pops every override cursor, so each test starts with no override.
 */
#include "foundation/winutil/BusyCursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace {

// The shape on top of the override cursors; Qt::ArrowCursor stands for none.
Qt::CursorShape ShownCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor == nullptr ? Qt::ArrowCursor : cursor->shape();
}

class BusyCursorTest : public ::testing::Test {
protected:
    void SetUp() override { ResetBusyCount(); }
    // EndBusy runs only while the count is positive. ResetBusyCount then handles a negative count,
    // which further EndBusy calls would only push lower.
    void TearDown() override {
        while (BusyCount() > 0)
            EndBusy();
        ResetBusyCount();
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
};

TEST_F(BusyCursorTest, NestedBusyKeepsTheHourglassUntilTheOutermostEnd) {
    BeginBusy();
    BeginBusy();
    EXPECT_EQ(BusyCount(), 2);
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
    EndBusy();
    EXPECT_EQ(BusyCount(), 1);
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
    EndBusy();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Changing the top cursor to an arrow between the two begins checks that each BeginBusy sets the
// wait cursor again. The two ends still leave no override cursor.
TEST_F(BusyCursorTest, EveryBeginSetsTheHourglassAgain) {
    BeginBusy();
    QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
    BeginBusy();
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
    EndBusy();
    EndBusy();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyCursorTest, UnmatchedEndMakesTheCountNegative) {
    EndBusy();
    // From -1, BeginBusy brings the count to 0 but still shows the wait cursor, and the following
    // EndBusy does not remove it. The sequence -1 → 0 → 1 → 0 ends with no override cursor at all.
    EXPECT_EQ(BusyCount(), -1);
    BeginBusy();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
    // The normal cursor returns only when the count comes down from 1 to 0.
    EndBusy();
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
    BeginBusy();
    BeginBusy();
    EndBusy();
    EXPECT_EQ(BusyCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyCursorTest, OtherOverrideCursorsStayBalanced) {
    // A cursor set outside the busy calls is still on top after a begin/end pair, and one restore
    // removes it.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    BeginBusy();
    EndBusy();
    EXPECT_EQ(ShownCursor(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyCursorTest, RefreshCursorAcceptsAnyForm) {
    // A null form is accepted, and refreshing a shown form leaves its own cursor shape unchanged.
    RefreshCursor(nullptr);
    QWidget form;
    form.setCursor(Qt::SizeAllCursor);
    form.show();
    RefreshCursor(&form);
    EXPECT_EQ(form.cursor().shape(), Qt::SizeAllCursor);
}

} // namespace
