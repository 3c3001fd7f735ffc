#include "foundation/winutil/InputState.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace {

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartInputStateTracking();
        FWidget.resize(100, 100);
        FWidget.show();
    }

    QWidget FWidget;
};

TEST_F(InputStateTest, KeysAreDownBetweenPressAndRelease) {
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
        EXPECT_FALSE(IsKeyDown(virtualKey));
        QTest::keyPress(&FWidget, key);
        EXPECT_TRUE(IsKeyDown(virtualKey));
        QTest::keyRelease(&FWidget, key);
        EXPECT_FALSE(IsKeyDown(virtualKey));
    }
}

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

TEST_F(InputStateTest, UnknownVirtualKeyIsNeverDown) {
    EXPECT_FALSE(IsKeyDown(0));
    EXPECT_FALSE(IsKeyDown(0xFF));
}

} // namespace
