/*
 * Checks three small controls: a label that keeps itself centred in its parent, a read-only text
 * display that neither takes focus nor swallows clicks, and a string list whose Strings can be
 * changed in place.
 */
#include "foundation/dialogs/CenteredLabel.h"
#include "foundation/dialogs/DataStringList.h"
#include "foundation/dialogs/TextDisplay.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

TEST(CenteredLabelTest, ALabelStaysCentredWhenItsCaptionOrItsParentChanges) {
    QWidget window;
    auto* parent = new QWidget(&window);
    parent->resize(300, 100);
    auto* label = new TCenteredLabel(parent);
    window.show();
    for (const QString& caption :
         {QStringLiteral("Short"), QStringLiteral("A much longer caption than before")}) {
        SCOPED_TRACE(caption.toStdString());
        label->SetCaption(caption);
        EXPECT_EQ(label->width(), label->sizeHint().width());
        // For a 300-pixel parent and a 100-pixel label, x is (300 - 100) / 2 = 100.
        EXPECT_EQ(label->x(), (300 - label->width()) / 2);
    }
    parent->resize(500, 100);
    EXPECT_EQ(label->x(), (500 - label->width()) / 2);
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
}

TEST(TextDisplayTest, TheTextIsReadOnlyAndTakesNeitherFocusNorClicks) {
    QWidget parent;
    auto* display = new TTextDisplay(&parent);
    display->SetLines({"first", "second"});
    EXPECT_EQ(display->Lines(), (QStringList{"first", "second"}));
    EXPECT_TRUE(display->isReadOnly());
    EXPECT_EQ(display->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(display->WordWrap());
    display->SetWordWrap(false);
    EXPECT_FALSE(display->WordWrap());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Accepted beforehand, so a false isAccepted afterwards shows that the display ignored the
    // press and left it for its parent.
    press.accept();
    QCoreApplication::sendEvent(display->viewport(), &press);
    EXPECT_FALSE(press.isAccepted());
    EXPECT_FALSE(display->textCursor().hasSelection());
}

TEST(DataStringListTest, StringsAreAssignedAndKept) {
    TDataStringList list;
    list.SetStrings({"a", "b"});
    // Strings() gives back the stored list itself, since the appended string is kept.
    list.Strings().append("c");
    EXPECT_EQ(list.Strings(), (QStringList{"a", "b", "c"}));
}

} // namespace
