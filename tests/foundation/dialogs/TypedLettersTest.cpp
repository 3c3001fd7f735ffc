/*
 * Tests the check that refuses text a control's target cannot hold: SetTextForFile marks a control
 * whose text goes to a document, SetTextForTable marks one for a table with a code page, and OK in
 * a TDialog examines marked controls and names the letters lost. TTargetsDialog gathers such
 * controls, some on tab pages and stacked sheets; NotKept and NotStored build the expected refusal
 * texts for documents and for tables. The tests check refusal, focus and retry, then that the
 * cancelling paths skip the check, then the marking and query functions on a lone line edit.
 */
#include "foundation/dialogs/TypedLetters.h"

#include "foundation/dialogs/Dialog.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/core/CodePages.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeLetters.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Code page passed to SetTextForTable for the Cyrillic table; Utf8CodePage marks the other table.
constexpr int WindowsCyrillic = 1251;

// A dialog whose texts go to different places: a name to a document, a town to a
// Windows-1251 table (an editable list) on the first tab page, notes to a
// document on the second, tags to a UTF-8 table; and, on the hidden sheet of a
// choice not made, a line that goes to a document too.
class TTargetsDialog : public TDialog {
public:
    // Town, Notes and Unchosen are created without a parent; addTab and addWidget reparent them
    // into their containers.
    TTargetsDialog() {
        auto* layout = new QVBoxLayout(this);
        Name = new QLineEdit(this);
        SetTextForFile(Name);
        Pages = new QTabWidget(this);
        Town = new QComboBox;
        Town->setEditable(true);
        SetTextForTable(Town, WindowsCyrillic);
        Pages->addTab(Town, QStringLiteral("Town"));
        Notes = new QPlainTextEdit;
        SetTextForFile(Notes);
        Pages->addTab(Notes, QStringLiteral("Notes"));
        Tags = new QLineEdit(this);
        SetTextForTable(Tags, Utf8CodePage);
        Sheets = new QStackedWidget(this);
        // An empty page goes first, so Sheets shows index 0 and Unchosen on index 1 is never
        // current.
        Sheets->addWidget(new QWidget);
        Unchosen = new QLineEdit;
        SetTextForFile(Unchosen);
        Sheets->addWidget(Unchosen);
        OK = new TOKButton(this);
        Cancel = new TCancelButton(this);
        // Town, Notes and Unchosen are reached through their containers, so only the top-level
        // controls go into the layout.
        for (QWidget* control : std::initializer_list<QWidget*>{Name, Pages, Tags, Sheets, OK, Cancel})
            layout->addWidget(control);
    }

    QLineEdit* Name = nullptr;
    QTabWidget* Pages = nullptr;
    QComboBox* Town = nullptr;
    QPlainTextEdit* Notes = nullptr;
    QLineEdit* Tags = nullptr;
    QStackedWidget* Sheets = nullptr;
    QLineEdit* Unchosen = nullptr;
    TOKButton* OK = nullptr;
    TCancelButton* Cancel = nullptr;
};

// processEvents after the click lets whatever it queued run before the caller looks at the dialog.
void PressButton(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// %1 receives the refused letters exactly as the caller writes them, comma separated.
QString NotKept(const char* letters) {
    return QString::fromUtf8("These letters cannot be saved: %1. Please type the text without them.")
        .arg(QString::fromUtf8(letters));
}

QString NotStored(const char* letters) {
    return QString::fromUtf8("This table cannot store these letters: %1. Please type the text without them.")
        .arg(QString::fromUtf8(letters));
}

// Each control with a text its target cannot keep: OK shows the control (its tab
// page too), gives it the focus and names exactly the letters lost; the dialog
// stays open until the text is changed. Text every target keeps closes it.
TEST(TypedLettersTest, OKRefusesATextItsTargetCannotKeepNamingTheLetters) {
    struct Case {
        const char* Name;
        std::function<QWidget*(TTargetsDialog&)> Control;
        const char* Text;
        QString Message;
    };
    const std::vector<Case> cases = {
        {"document line", [](TTargetsDialog& d) { return d.Name; }, "Zoë & Иван", NotKept("И, в, а, н")},
        {"Windows-1251 list", [](TTargetsDialog& d) { return d.Town; }, "Łódź", NotStored("Ł, ó, ź")},
        {"document memo behind a tab", [](TTargetsDialog& d) { return d.Notes; }, "Привет\n山田",
         NotKept("П, р, и, в, е, т, 山, 田")},
    };
    // Per row only the letters the target cannot hold are named: a document keeps "ë" and "&" but
    // not the Cyrillic; the Windows-1251 list refuses Ł, ó and ź; the memo refuses both the
    // Cyrillic and the two CJK characters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTargetsDialog dialog;
        // What each target keeps: Cyrillic in the Windows-1251 table, anything in
        // the UTF-8 one; the sheet of the choice not made is not looked at.
        dialog.Name->setText(QString::fromUtf8("Café"));
        dialog.Town->setEditText(QString::fromUtf8("Москва"));
        dialog.Notes->setPlainText(QString::fromUtf8("Café"));
        dialog.Tags->setText(QString::fromUtf8("山田 Łódź"));
        dialog.Unchosen->setText(QString::fromUtf8("Привет"));
        // Picked after the starting texts are set; the callback then writes c.Text into it and
        // later "Ann".
        QWidget* control = c.Control(dialog);
        TMessageCapture messages;
        bool stayedOpen = false;
        bool focused = false;
        WhenModalShown([&](QWidget*) {
            // Shows the tab page that does not hold the control (page 0 when it is Notes, else
            // page 1), so OK has to switch pages to show it.
            dialog.Pages->setCurrentIndex(dialog.Notes == control ? 0 : 1);
            if (auto* line = qobject_cast<QLineEdit*>(control))
                line->setText(QString::fromUtf8(c.Text));
            else if (auto* list = qobject_cast<QComboBox*>(control))
                list->setEditText(QString::fromUtf8(c.Text));
            else
                qobject_cast<QPlainTextEdit*>(control)->setPlainText(QString::fromUtf8(c.Text));
            // Focus is moved away first, so finding it on the control afterwards shows OK put it
            // there.
            dialog.Tags->setFocus();
            PressButton(dialog.OK);
            stayedOpen = dialog.isVisible();
            // isAncestorOf covers the editable combo box, whose inner line edit takes the focus.
            focused = control->hasFocus() || control->isAncestorOf(QApplication::focusWidget());
            if (auto* line = qobject_cast<QLineEdit*>(control))
                line->setText(QStringLiteral("Ann"));
            else if (auto* list = qobject_cast<QComboBox*>(control))
                list->setEditText(QStringLiteral("Ann"));
            else
                qobject_cast<QPlainTextEdit*>(control)->setPlainText(QStringLiteral("Ann"));
            // Every target keeps "Ann", so this second OK closes the dialog with mrOk.
            PressButton(dialog.OK);
        });
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        // Exactly one message: only the first OK was refused, naming only the changed control's
        // letters.
        EXPECT_EQ(messages.Messages, QStringList{c.Message});
    }
}

TEST(TypedLettersTest, CancelEscapeAndTheCloseBoxCloseWithoutLookingAtTheLetters) {
    const std::vector<std::pair<const char*, std::function<void(TTargetsDialog&)>>> ways = {
        {"Cancel button", [](TTargetsDialog& d) { PressButton(d.Cancel); }},
        {"Escape", [](TTargetsDialog& d) { QTest::keyClick(d.Name, Qt::Key_Escape); }},
        {"close box", [](TTargetsDialog& d) { d.close(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        TTargetsDialog dialog;
        TMessageCapture messages;
        // The init-capture copies end into the lambda; before C++20 a structured binding cannot be
        // captured directly.
        WhenModalShown([&, end = end](QWidget*) {
            dialog.Name->setFocus();
            // Cyrillic in the document line would be refused on OK, so an empty message list shows
            // these ways skip the check.
            TypeLetters(dialog.Name, QString::fromUtf8("Привет"));
            end(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), mrCancel);
        EXPECT_TRUE(messages.Messages.isEmpty());
    }
}

TEST(TypedLettersTest, AControlNamesItsTargetAndOnlyAMarkedControlIsChecked) {
    QLineEdit line;
    line.setText(QString::fromUtf8("Zoë & Иван"));
    // Unmarked, nothing is limited and no refusal is produced though the text holds Cyrillic.
    EXPECT_FALSE(TextLimited(&line));
    EXPECT_EQ(LettersRefusal(&line), QString());
    // As a Windows-1251 table target the line is limited but not a file target; the code page
    // holds the Cyrillic and refuses only ë.
    SetTextForTable(&line, WindowsCyrillic);
    EXPECT_TRUE(TextLimited(&line));
    EXPECT_FALSE(TextGoesToFile(&line));
    EXPECT_EQ(LettersRefusal(&line), NotStored("ë"));
    // Each mark replaces the previous one: as a document target the Cyrillic is refused instead.
    SetTextForFile(&line);
    EXPECT_TRUE(TextGoesToFile(&line));
    EXPECT_EQ(LettersRefusal(&line), NotKept("И, в, а, н"));
    // UTF-8 holds every letter, so there is no refusal.
    SetTextForTable(&line, Utf8CodePage);
    EXPECT_EQ(LettersRefusal(&line), QString());
    SetTextUnlimited(&line);
    EXPECT_FALSE(TextLimited(&line));
    // Once unlimited, the check passes on the same Cyrillic text.
    EXPECT_TRUE(CheckTypedLetters(&line));
}

} // namespace
