/*
 * Tests the stack of window update locks. BeginWindowUpdate pushes a form, or raises the count
 * when the same form is on top, and EndWindowUpdate lowers the top count and pops the entry at
 * zero. Only the top entry's form has painting disabled. ReleaseWindowUpdateLocks empties the
 * stack and lets every form paint again; TearDown calls it so that a failed test leaves no lock
 * for the next one. The cases also cover null forms, an empty stack, a form destroyed while
 * locked, and TWindowUpdatePause.
 */
#include "foundation/winutil/WindowUpdateLock.h"

#include <gtest/gtest.h>
#include <memory>

#include <QWidget>

namespace {

struct Expected {
    QWidget* form;
    uint16_t count;
};

// Compares the live stack, bottom first, with the expected entries. The size is asserted first so
// that indexing cannot run past the end.
void ExpectStack(const std::vector<Expected>& expected) {
    QList<TUpdateLockEntry> stack = UpdateLockStack();
    ASSERT_EQ(stack.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(stack[i].Form, expected[i].form) << "entry " << i;
        EXPECT_EQ(stack[i].Count, expected[i].count) << "entry " << i;
    }
}

class WindowUpdateLockTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseWindowUpdateLocks(); }

    // The widgets are destroyed after TearDown has run, so the locks are released while both still
    // exist.
    QWidget A;
    QWidget B;
};

TEST_F(WindowUpdateLockTest, NestedLocksOfTwoForms) {
    BeginWindowUpdate(&A);
    BeginWindowUpdate(&A);
    BeginWindowUpdate(&B);
    // A's second begin raised its count to 2 instead of pushing; B on top is the only form not
    // painting.
    ExpectStack({{&A, 2}, {&B, 1}});
    EXPECT_EQ(LockedWindow(), &B);
    EXPECT_TRUE(A.updatesEnabled());
    EXPECT_FALSE(B.updatesEnabled());

    EndWindowUpdate();
    ExpectStack({{&A, 2}});
    EXPECT_EQ(LockedWindow(), &A);
    EXPECT_FALSE(A.updatesEnabled());
    EXPECT_TRUE(B.updatesEnabled());

    EndWindowUpdate();
    ExpectStack({{&A, 1}});
    EXPECT_FALSE(A.updatesEnabled());

    EndWindowUpdate();
    ExpectStack({});
    EXPECT_EQ(LockedWindow(), nullptr);
    EXPECT_TRUE(A.updatesEnabled());
}

TEST_F(WindowUpdateLockTest, NullFormAndEmptyStackDoNothing) {
    BeginWindowUpdate(nullptr);
    ExpectStack({});
    EndWindowUpdate();
    ExpectStack({});
    EXPECT_EQ(LockedWindow(), nullptr);
}

TEST_F(WindowUpdateLockTest, FormBelowAnotherGetsANewEntry) {
    BeginWindowUpdate(&A);
    BeginWindowUpdate(&B);
    BeginWindowUpdate(&A);
    // A is already on the stack but not on top, so it gets a fresh entry rather than a higher
    // count.
    ExpectStack({{&A, 1}, {&B, 1}, {&A, 1}});
    EXPECT_EQ(LockedWindow(), &A);
    EXPECT_TRUE(B.updatesEnabled());
}

TEST_F(WindowUpdateLockTest, ReleaseEmptiesTheStackAndLaterEndsDoNothing) {
    BeginWindowUpdate(&A);
    BeginWindowUpdate(&B);
    ReleaseWindowUpdateLocks();
    ExpectStack({});
    EXPECT_TRUE(A.updatesEnabled());
    EXPECT_TRUE(B.updatesEnabled());
    EndWindowUpdate();
    EndWindowUpdate();
    ExpectStack({});
}

TEST_F(WindowUpdateLockTest, FormDestroyedWhileLockedIsSkipped) {
    auto doomed = std::make_unique<QWidget>();
    BeginWindowUpdate(&A);
    BeginWindowUpdate(doomed.get());
    doomed.reset();
    // The destroyed form's entry stays on the stack and reads as null. Ending it must not touch
    // the dead widget, and the lock passes back to A.
    ExpectStack({{&A, 1}, {nullptr, 1}});
    EndWindowUpdate();
    EXPECT_EQ(LockedWindow(), &A);
    EXPECT_FALSE(A.updatesEnabled());
    EndWindowUpdate();
    EXPECT_TRUE(A.updatesEnabled());
}

// A box shown while a form is locked stands in front of it: the form paints
// while it lives and is locked again after, unless the lock ended meanwhile.
TEST_F(WindowUpdateLockTest, APauseLetsTheLockedFormPaintUntilItEnds) {
    BeginWindowUpdate(&A);
    {
        TWindowUpdatePause pause;
        EXPECT_TRUE(A.updatesEnabled());
        ExpectStack({{&A, 1}});
    }
    EXPECT_FALSE(A.updatesEnabled());
    {
        TWindowUpdatePause pause;
        // The lock ends while the pause is alive, so the pause's end must not disable A again.
        EndWindowUpdate();
    }
    EXPECT_TRUE(A.updatesEnabled());
    // Nothing locked: nothing to pause.
    TWindowUpdatePause idle;
    EXPECT_TRUE(B.updatesEnabled());
}

} // namespace
