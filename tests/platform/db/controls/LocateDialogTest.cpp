/*
 * Checks a locate dialog that searches one field of a data set through a data source. The fixture
 * opens a five-record in-memory set, links it to Source and points the dialog at the Phrase field.
 * Most tests set a value, a match type and case sensitivity, call FindFirst and FindNext, and read
 * RecNo. TDBMessageCapture records any message the dialog would show. Later tests fill the Qt
 * controls from the settings, drive the buttons with QTest clicks, and check that the Tab order
 * follows the layout.
 */
#include "platform/db/controls/wwLocateDialog.h"
#include "tests/platform/db/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// "Phrase" string 60, "Keywords" string 20.
class LocateDialogTest : public testing::Test {
protected:
    LocateDialogTest()
        : DataSet(MakeDataSet({{"Phrase", TFieldType::ftString, 60}, {"Keywords", TFieldType::ftString, 20}},
                              {{Text("Happy birthday to you"), Text("birthday")},
                               {Text("Merry Christmas"), Text("Christmas")},
                               {Text("HAPPY anniversary"), Text("anniversary")},
                               {Text("With deepest sympathy"), Text("sympathy")},
                               {Text("happy"), Text("happiness")}})) {
        // The set is opened before it is linked, so the dialog reaches open records only through
        // Source.
        DataSet->Open();
        Source.SetDataSet(DataSet.get());
        Dialog.SetDataSource(&Source);
        Dialog.SetSearchField(QStringLiteral("Phrase"));
    }

    std::unique_ptr<TMemoryDataSet> DataSet;
    TDataSource Source;
    TwwLocateDialog Dialog;
};

TEST_F(LocateDialogTest, FindsByMatchTypeAndCase) {
    struct Case {
        const char* value;
        TTextMatch match;
        bool caseSensitive;
        std::vector<int> found; // RecNo of FindFirst, then of each FindNext until none
    };
    // A worked case: "happy" with a partial match at the start and no case matches record 1 "Happy
    // birthday…", record 3 "HAPPY anniversary" and record 5 "happy". With case on, only record 5
    // matches. "y" anywhere hits all five phrases.
    const std::vector<Case> cases = {
        {"happy", TTextMatch::mtExactMatch, false, {5}},
        {"Happy", TTextMatch::mtExactMatch, true, {}},
        {"happy", TTextMatch::mtPartialMatchStart, false, {1, 3, 5}},
        {"happy", TTextMatch::mtPartialMatchStart, true, {5}},
        {"HAPPY", TTextMatch::mtPartialMatchStart, true, {3}},
        {"y", TTextMatch::mtPartialMatchAny, false, {1, 2, 3, 4, 5}},
        {"christ", TTextMatch::mtPartialMatchAny, false, {2}},
        {"christ", TTextMatch::mtPartialMatchAny, true, {}},
        {"deep", TTextMatch::mtPartialMatchAny, true, {4}},
        {"nowhere", TTextMatch::mtPartialMatchAny, false, {}},
    };
    TDBMessageCapture messages;
    // With messages off, a search that finds nothing stays silent, so the capture must still be
    // empty at the end of the test.
    Dialog.SetShowMessages(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.value << " match " << static_cast<int>(c.match) << " case " << c.caseSensitive);
        // Each case starts at record 1, so a case with no hits expects RecNo 1. Otherwise it
        // expects the last hit, because the FindNext that fails leaves the cursor where it was.
        DataSet->First();
        Dialog.SetFieldValue(QString::fromLatin1(c.value));
        Dialog.SetMatchType(c.match);
        Dialog.SetCaseSensitive(c.caseSensitive);
        std::vector<int> found;
        for (bool more = Dialog.FindFirst(); more; more = Dialog.FindNext()) {
            found.push_back(DataSet->RecNo());
        }
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(DataSet->RecNo(), c.found.empty() ? 1 : c.found.back()) << "a failed search stays";
    }
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST_F(LocateDialogTest, NotFoundShowsTheMessageWhenMessagesAreOn) {
    TDBMessageCapture messages;
    Dialog.SetFieldValue(QStringLiteral("nowhere"));
    EXPECT_FALSE(Dialog.FindFirst());
    // Nothing turns messages off in this test, so a miss shows the not-found note as an
    // Information message.
    ASSERT_EQ(messages.Messages, QStringList{"No matching record found."});
    EXPECT_EQ(messages.Kinds[0], TDBMessageKind::Information);
}

TEST_F(LocateDialogTest, OtherFieldsAndAnUnknownFieldOrNoSet) {
    TDBMessageCapture messages;
    // The lowercase "keywords" still finds the Keywords field. An exact match on "sympathy" then
    // lands on record 4.
    Dialog.SetSearchField(QStringLiteral("keywords"));
    Dialog.SetMatchType(TTextMatch::mtExactMatch);
    Dialog.SetFieldValue(QStringLiteral("sympathy"));
    EXPECT_TRUE(Dialog.FindFirst());
    EXPECT_EQ(DataSet->RecNo(), 4);
    Dialog.SetSearchField(QStringLiteral("Author"));
    EXPECT_FALSE(Dialog.FindFirst());
    // An unknown field gives a field error instead of the not-found note, and FindFirst returns
    // false.
    EXPECT_EQ(messages.Messages, QStringList{"Field 'Author' not found"}) << "an error, not a not-found note";
    // With no data set behind the source, FindNext returns false.
    Source.SetDataSet(nullptr);
    EXPECT_FALSE(Dialog.FindNext());
}

// The settings of the phrase catalog's dialog, then a search through the buttons.
TEST_F(LocateDialogTest, TheDialogShowsItsSettingsAndItsButtonsSearch) {
    // Hiding Keywords makes fsAllFields list two fields and fsVisibleFields list only one.
    DataSet->FieldByName(QStringLiteral("Keywords"))->SetVisible(false);
    Dialog.SetCaption(QStringLiteral("Locate Phrase"));
    Dialog.SetMatchType(TTextMatch::mtPartialMatchAny);
    Dialog.SetCaseSensitive(false);
    Dialog.SetDefaultButton(TwwDefaultButton::dbFindNext);
    Dialog.SetFieldSelection(TwwFieldSelection::fsAllFields);
    // FillControls copies the settings into the widgets. It is called again after each settings
    // change so that the widgets match.
    Dialog.FillControls();
    EXPECT_EQ(Dialog.windowTitle(), "Locate Phrase");
    EXPECT_EQ(Dialog.FieldCombo->count(), 2);
    EXPECT_EQ(Dialog.FieldCombo->currentText(), "Phrase");
    EXPECT_TRUE(Dialog.MatchAnywhereRadio->isChecked());
    EXPECT_FALSE(Dialog.CaseSensitiveCheck->isChecked());
    EXPECT_TRUE(Dialog.NextButton->isDefault());
    EXPECT_FALSE(Dialog.FirstButton->isDefault());
    Dialog.SetFieldSelection(TwwFieldSelection::fsVisibleFields);
    Dialog.FillControls();
    EXPECT_EQ(Dialog.FieldCombo->count(), 1);

    TDBMessageCapture messages;
    // open() shows the dialog without blocking, so the test can send clicks to it.
    Dialog.open();
    // "SYMPATHY" matches "With deepest sympathy" anywhere when case is ignored. The found record
    // accepts and hides the dialog, and FieldValue reads back the typed text.
    Dialog.ValueEdit->setText(QStringLiteral("SYMPATHY"));
    QTest::mouseClick(Dialog.FirstButton, Qt::LeftButton);
    EXPECT_EQ(DataSet->RecNo(), 4);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog.isVisible()) << "a search that finds closes the dialog";
    EXPECT_EQ(Dialog.FieldValue(), "SYMPATHY");

    Dialog.FillControls();
    Dialog.open();
    // With case turned on, Next from record 4 finds nothing, so the dialog stays open.
    // CaseSensitive reads the checkbox back.
    Dialog.CaseSensitiveCheck->setChecked(true);
    QTest::mouseClick(Dialog.NextButton, Qt::LeftButton);
    EXPECT_EQ(messages.Messages, QStringList{"No matching record found."});
    EXPECT_TRUE(Dialog.isVisible()) << "not found: the dialog stays";
    EXPECT_TRUE(Dialog.CaseSensitive());
    // Cancel rejects the dialog and leaves the cursor on record 4.
    QTest::mouseClick(Dialog.CancelButton, Qt::LeftButton);
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_EQ(DataSet->RecNo(), 4);
}

} // namespace

namespace {

// The controls Tab reaches, in the order it reaches them, from the first one.
std::vector<QWidget*> TabSequence(QWidget& dialog, QWidget* first) {
    // Walks the focus chain once round, from first back to first. It keeps only the widgets that
    // accept Tab focus, are visible, are enabled and sit inside the dialog.
    std::vector<QWidget*> sequence;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&dialog) && widget->isEnabled() &&
            dialog.isAncestorOf(widget))
            sequence.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return sequence;
}

// Below the one before it, or beside it on the same line and to its right.
bool FollowsVisually(QWidget& dialog, const QWidget* before, const QWidget* after) {
    const QRect a(before->mapTo(&dialog, QPoint()), before->size());
    const QRect b(after->mapTo(&dialog, QPoint()), after->size());
    // Example: if a spans y 10 to 30 (centre 20), then b at y 35 to 55 counts as below.
    // besideRight needs the two rows to overlap vertically and b to start further right.
    const bool below = b.top() >= a.center().y() && b.center().y() > a.bottom();
    const bool besideRight = b.top() < a.bottom() && b.bottom() > a.top() && b.left() > a.left();
    return below || besideRight;
}

TEST_F(LocateDialogTest, TabFollowsTheLayoutTopToBottomAndLeftToRight) {
    Dialog.FillControls();
    // The dialog is shown so that visibility and widget positions are real when the chain and the
    // geometry are read.
    Dialog.show();
    const std::vector<QWidget*> sequence = TabSequence(Dialog, Dialog.ValueEdit);
    const std::vector<QWidget*> expected = {
        Dialog.ValueEdit,       Dialog.FieldCombo,         Dialog.ExactMatchRadio,
        Dialog.MatchStartRadio, Dialog.MatchAnywhereRadio, Dialog.CaseSensitiveCheck,
        Dialog.FirstButton,     Dialog.NextButton,         Dialog.CancelButton};
    EXPECT_EQ(sequence, expected);
    for (std::size_t i = 1; i < sequence.size(); ++i)
        EXPECT_TRUE(FollowsVisually(Dialog, sequence[i - 1], sequence[i])) << "control " << i;
}

} // namespace
