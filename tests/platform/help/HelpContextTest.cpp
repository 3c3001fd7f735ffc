// Help contexts of controls and F1: the part of the focused control, or of its
// nearest parent that has one, opens; an error on the way reaches the application's
// exception handler with the message that names the help file.
#include "platform/help/HelpContext.h"

#include "platform/help/Help.h"
#include "tests/support/FakeHelpBrowser.h"
#include "tests/support/HelpContexts.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class ContextHelp : public ::testing::Test {
protected:
    // Builds a window holding a group box with two edits and a third edit outside it; only the
    // group (5) and the first edit (7) get contexts, so the second edit can find one only through
    // its parent. Parents own the widgets, so the raw pointers need no deleting.
    ContextHelp() {
        auto* layout = new QVBoxLayout(&FWindow);
        FGroup = new QGroupBox(&FWindow);
        auto* groupLayout = new QVBoxLayout(FGroup);
        FEdit = new QLineEdit(FGroup);
        FPlainEdit = new QLineEdit(FGroup);
        groupLayout->addWidget(FEdit);
        groupLayout->addWidget(FPlainEdit);
        FOutsideEdit = new QLineEdit(&FWindow);
        layout->addWidget(FGroup);
        layout->addWidget(FOutsideEdit);
        SetHelpContext(FGroup, 5);
        SetHelpContext(FEdit, 7);
        InstallContextHelp(&FWindow);
        FWindow.show();
    }

    // Members are built in declaration order: the folder, then the pages written into it, then the
    // browser given that file, and the window last, so the window is destroyed before the browser
    // and the folder.
    TempDir FDir;
    QString FHelpFile = WriteHelpPages(FDir, QStringLiteral("program.htm"),
                                       {HelpContextAnchor(5), HelpContextAnchor(7), HelpContextAnchor(9)});
    TFakeHelpBrowser FBrowser{FHelpFile};
    QWidget FWindow;
    QGroupBox* FGroup = nullptr;
    QLineEdit* FEdit = nullptr;
    QLineEdit* FPlainEdit = nullptr;
    QLineEdit* FOutsideEdit = nullptr;
};

TEST_F(ContextHelp, F1OpensThePartOfTheFocusedControlOrOfItsNearestParent) {
    struct TCase {
        const char* Name;
        QWidget* Focus;
        int WindowContext;
        // 0: the contents, the page without an anchor.
        int Context;
    };
    const TCase cases[] = {
        {"control with its own", FEdit, 0, 7},
        {"control in a group that has one", FPlainEdit, 0, 5},
        {"control without one: the contents", FOutsideEdit, 0, 0},
        {"control without one: the window's", FOutsideEdit, 9, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set anew in each case so the window's context from the previous case does not carry
        // over; 0 leaves the window without one.
        SetHelpContext(&FWindow, c.WindowContext);
        c.Focus->setFocus();
        EXPECT_EQ(FocusHelpContext(&FWindow), c.Context);
        FBrowser.Opened.clear();
        PressF1(FWindow);
        ASSERT_EQ(FBrowser.Opened.size(), 1);
        // Context 0 opens the help file itself, without an anchor; any other opens the page of its
        // part.
        const QString anchor = c.Context != 0 ? HelpContextAnchor(c.Context) : QString();
        EXPECT_EQ(FBrowser.Opened[0].toLocalFile(),
                  anchor.isEmpty() ? FHelpFile : HelpPartFileName(FHelpFile, anchor));
        EXPECT_EQ(FBrowser.LastAnchor(), anchor);
    }
    // None of the four presses may reach the application's exception handler.
    EXPECT_EQ(FBrowser.HandledErrors, QStringList());
}

TEST_F(ContextHelp, F1WithoutABrowserHandsTheErrorNamingTheFileToTheApplication) {
    // A failing browser is still offered the page once, and its failure arrives as a handled error
    // naming the page of context 7, not the help file.
    FBrowser.SetWorks(false);
    FEdit->setFocus();
    PressF1(FWindow);
    EXPECT_EQ(FBrowser.Opened.size(), 1);
    EXPECT_EQ(FBrowser.HandledErrors, QStringList{QStringLiteral("Cannot show the help file ") +
                                                  HelpPartFileName(FHelpFile, HelpContextAnchor(7))});
}

} // namespace
