/*
 * Tests input-state tracking. After StartInputStateTracking, key and mouse events that QTest
 * delivers to a shown widget make IsKeyDown report Windows virtual keys as held. GetMouseKeyFlags
 * combines the held buttons and modifiers into MK_ flags. VirtualKeyOf maps Qt key codes to
 * virtual keys and returns 0 for keys that have none. SetUp starts tracking before any simulated
 * input reaches the widget.
 */
#include "foundation/winutil/InputState.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include <QTest>
#include <QWidget>

namespace {

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Called in every test's SetUp, ahead of the first simulated event.
        StartInputStateTracking();
        FWidget.resize(100, 100);
        // The widget is shown so that QTest has a target for its events. The mouse point (10, 10)
        // used later lies inside its 100 by 100 area.
        FWidget.show();
    }

    QWidget FWidget;
};

TEST_F(InputStateTest, KeysAreDownBetweenPressAndRelease) {
    // Function keys are consecutive virtual keys, so F5 is VK_F1 + 4, in the same way that F12 is
    // VK_F1 + 11 further down.
    const std::vector<std::pair<Qt::Key, int>> keys = {
        {Qt::Key_A, 'A'},
        {Qt::Key_7, '7'},
        {Qt::Key_F5, VK_F1 + 4},
        {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},
    };
    for (const auto& [key, virtualKey] : keys) {
        SCOPED_TRACE(virtualKey);
        // Every key must start out up. This also shows that the release in the previous round was
        // registered.
        EXPECT_FALSE(IsKeyDown(virtualKey));
        QTest::keyPress(&FWidget, key);
        EXPECT_TRUE(IsKeyDown(virtualKey));
        QTest::keyRelease(&FWidget, key);
        EXPECT_FALSE(IsKeyDown(virtualKey));
    }
}

// While the left button, Control and Shift are held, their MK_ bits are ORed together; once all
// three are released the result falls back to 0.
TEST_F(InputStateTest, MouseKeyFlagsAddUp) {
    EXPECT_EQ(GetMouseKeyFlags(), 0u);
    QTest::mousePress(&FWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(IsKeyDown(VK_LBUTTON));
    QTest::keyPress(&FWidget, Qt::Key_Control);
    EXPECT_EQ(GetMouseKeyFlags(), MK_LBUTTON | MK_CONTROL);
    QTest::keyPress(&FWidget, Qt::Key_Shift);
    EXPECT_EQ(GetMouseKeyFlags(), MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    QTest::keyRelease(&FWidget, Qt::Key_Shift);
    QTest::keyRelease(&FWidget, Qt::Key_Control);
    QTest::mouseRelease(&FWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(GetMouseKeyFlags(), 0u);
    EXPECT_FALSE(IsKeyDown(VK_LBUTTON));
}

// Virtual keys 0 and 0xFF are never reported as down.
TEST_F(InputStateTest, UnknownVirtualKeyIsNeverDown) {
    EXPECT_FALSE(IsKeyDown(0));
    EXPECT_FALSE(IsKeyDown(0xFF));
}

TEST(InputStateKeysTest, QtKeysHaveTheirVirtualKeys) {
    const std::vector<std::pair<int, int>> cases = {
        {Qt::Key_A, 'A'},
        {Qt::Key_Z, 'Z'},
        {Qt::Key_0, '0'},
        {Qt::Key_F1, VK_F1},
        {Qt::Key_F12, VK_F1 + 11},
        {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Left, VK_LEFT},
        {Qt::Key_Return, VK_RETURN},
        {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL},
        {Qt::Key_Alt, VK_MENU},
        {Qt::Key_PageUp, VK_PRIOR},
        {Qt::Key_Period, 0},
        {Qt::Key_F13, 0},
    };
    // Key_Return and Key_Enter both map to VK_RETURN, while Key_Period and Key_F13 have no virtual
    // key and give 0.
    for (const auto& [qtKey, virtualKey] : cases) {
        SCOPED_TRACE(qtKey);
        EXPECT_EQ(VirtualKeyOf(qtKey), virtualKey);
    }
}

} // namespace
