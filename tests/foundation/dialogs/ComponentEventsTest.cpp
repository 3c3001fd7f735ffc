/*
 * Checks that an exception thrown from a component event handler reaches the application's
 * handler. That handler shows the message in a box titled with the application's name, and the
 * component keeps working afterwards. A button's click handler runs again on the next click, and a
 * close query that throws leaves the dialog open until a later query passes.
 */
#include "foundation/dialogs/Dialog.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/Application.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Component events that Qt runs hand their errors to the application's exception
// handler, as the program's TApplication routes them; the boxes are captured.
class ComponentEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The display name becomes the caption of each message box, as the Captions check expects.
        QApplication::setApplicationDisplayName(QStringLiteral("Brevanto"));
        TApplication::RouteEventExceptions();
    }
    // Clears the handler so later tests do not route their exceptions here.
    void TearDown() override { SetEventExceptionHandler({}); }

    TMessageCapture Messages;
};

TEST_F(ComponentEventsTest, AFailingClickHandlerShowsItsMessageOnceAndTheButtonGoesOnWorking) {
    QWidget window;
    auto* button = new TBitBtn(&window);
    int clicks = 0;
    button->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
        throw Exception(QStringLiteral("Cannot open file x"));
    };
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The shown message gains a closing full stop.
    EXPECT_EQ(Messages.Messages, QStringList{QStringLiteral("Cannot open file x.")});
    EXPECT_EQ(Messages.Captions, QStringList{QStringLiteral("Brevanto")});
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Messages.Messages.size(), 2);
}

TEST_F(ComponentEventsTest, AFailingCloseQueryIsShownAndKeepsTheDialogOpen) {
    TDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* ok = new TOKButton(&dialog);
    layout->addWidget(ok);
    int queries = 0;
    dialog.OnCloseQuery = [&](QObject*, bool&) {
        if (++queries == 1)
            throw Exception(QStringLiteral("Not yet"));
    };
    bool stayedOpen = false;
    WhenModalShown([&](QWidget*) {
        QTest::mouseClick(ok, Qt::LeftButton);
        // Lets the dialog act on the click before its visibility is read.
        QApplication::processEvents();
        stayedOpen = dialog.isVisible();
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // The second click passes the close query, so the dialog ends with OK after a single message.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(Messages.Messages, QStringList{QStringLiteral("Not yet.")});
}

} // namespace
