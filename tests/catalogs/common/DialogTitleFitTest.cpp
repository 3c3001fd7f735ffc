/*
 * Tests TDialogTitleFit, an application-wide event filter that widens a dialog when it is shown,
 * so its title fits. The fixture installs the filter before each test and removes it after, so
 * only these tests see it. TitleWidth measures the title in bold and adds room beyond the text.
 * Dialogs that are shown are checked against that width, both at first and after being shrunk. A
 * plain window must keep its size.
 */
#include "catalogs/common/DialogTitleFit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace catalogs {

namespace {

class DialogTitleFit : public ::testing::Test {
protected:
    void SetUp() override { qApp->installEventFilter(&FFit); }
    void TearDown() override { qApp->removeEventFilter(&FFit); }

    // Owned by the fixture, so it must be removed from qApp in TearDown before the fixture is
    // destroyed.
    TDialogTitleFit FFit;
};

TEST_F(DialogTitleFit, TheTitleNeedsItsTextAndTheTitleBarsButtons) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Master installed font display"));
    QFont bold = dialog.font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
    // The needed width must exceed the bold text's advance plus four bold line heights, which is
    // room for the title bar's buttons.
    EXPECT_GT(TDialogTitleFit::TitleWidth(dialog), text + 4 * QFontMetrics(bold).height());
    dialog.setWindowTitle(QString());
    // Even an empty title needs a positive width.
    EXPECT_GT(TDialogTitleFit::TitleWidth(dialog), 0);
}

struct TTitleCase {
    const char* Title;
    QSize Size;
};

// Shown, a dialog is at least as wide as its title needs, and it stays so; a
// dialog already wide enough keeps its size.
TEST_F(DialogTitleFit, ShownDialogsAreAtLeastAsWideAsTheirTitles) {
    // The first two sizes are too narrow for their titles; "About" at 400 pixels is already wide
    // enough and must keep its width.
    const std::vector<TTitleCase> cases{
        {"Master installed font display of every font the computer has", QSize(120, 100)},
        {"Locate Phrase", QSize(60, 60)},
        {"About", QSize(400, 200)},
    };
    for (const TTitleCase& c : cases) {
        SCOPED_TRACE(c.Title);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Text"), &dialog));
        dialog.setWindowTitle(QString::fromLatin1(c.Title));
        dialog.resize(c.Size);
        dialog.show();
        const int needed = TDialogTitleFit::TitleWidth(dialog);
        // For example, for "About" the result is max(needed, 400), so the dialog stays 400 pixels
        // wide if that is enough.
        EXPECT_EQ(dialog.width(), std::max(needed, c.Size.width()));
        // Shrinking a shown dialog to 10 x 10 must still leave it at least as wide as its title
        // needs.
        dialog.resize(10, 10);
        EXPECT_GE(dialog.width(), needed);
    }
}

TEST_F(DialogTitleFit, WindowsThatAreNoDialogsAreLeftAlone) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("A main window with a long title that is not a dialog"));
    window.resize(100, 100);
    window.show();
    // A plain QWidget window is not widened, even with a long title.
    EXPECT_EQ(window.width(), 100);
}

} // namespace

} // namespace catalogs
